// The potential menus (the own character's potential tab, a disciple's information tab), the
// disciple's orders, the main type's functions list with the text pages it opens, and the
// openers the list uses.
#include <algorithm>
#include <string>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/VargoUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "media/FontStyle.h"
#include "media/TextFlagRecord.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "start/RadarScreen.h"
#include "ui2/GameSettings.h"
#include "ui2/SettingsPanel.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

// Shown by both the potential menu and the zone row of the functions list, which refuse to act for
// a dead character.
constexpr const char* kExhausted = "Không thể thực hiện khi đang kiệt sức";
// These codes tell apart whose points are spent. potentialStatRow puts the code into the text of
// its last menu entry, and the pet menus also pass theirs as the commands' argument.
constexpr int32_t kOwnCode = 16, kPetCode = 18, kPet2Code = 20;
constexpr int32_t kInfoFont = 14, kInfoRowHeight = 16;

RequestSender& requests() { return RequestSender::getInstance(); }

// a * m + b, held at the largest value instead of wrapping.
int64_t mulAdd(int64_t a, int64_t m, int64_t b) {
    // The overflow built-ins return true when the exact result does not fit, and the signs of a
    // and m then pick the limit. A huge cost thus sticks at the maximum through nested calls
    // instead of wrapping to a small or negative price that would look affordable.
    int64_t product = 0, sum = 0;
    if (__builtin_mul_overflow(a, m, &product) || __builtin_add_overflow(product, b, &sum))
        return (a < 0) != (m < 0) ? INT64_MIN : INT64_MAX;
    return sum;
}

std::string plain(int64_t v) { return std::to_string(v); }
std::string fine(int64_t v) { return GameUtil::compactAmountText(v); }

// The message dialog with "Hủy" only.
void cancelDialog(const std::string& text) {
    // The dialog has to be set up first, since the spinner is then switched off on that same
    // shared dialog.
    GameCanvas::showWaitDialog(text);
    GameCanvas::messageDialog->showSpinner = false;
}

// With the font present the text is split to the given width. Without it the text is cut at its
// line breaks alone, so long lines stay long.
std::vector<std::string> infoLinesOf(const std::string& text, int32_t width) {
    if (const FontStyle* font = TabPanel::colourFont(kInfoFont)) return font->splitToLineArray(text, width);
    return VargoUtil::split(text, "\n");
}

std::string yesNo(bool on) { return on ? "Có" : "Không"; }

}  // namespace

// ---------------------------------------------------------------- menus beside a row

void TabPanel::openRowMenu(ObjectList<std::shared_ptr<Command>> commands, int32_t y) {
    GameCanvas::menu->showAt(std::move(commands), panelX, y);
}

void TabPanel::openRowMenu(ObjectList<std::shared_ptr<Command>> commands) {
    // The menu's y is the bottom edge of the selected row on screen. Row 2 of 30 pixel rows with
    // scrollY 10 gives listY + 30 * 3 - 10 = listY + 80.
    openRowMenu(std::move(commands), rowHeight * (selectedRow + 1) + listY - scrollY);
}

// ---------------------------------------------------------------- potential

void TabPanel::showPotentialMenu() {
    // The row number picks the branch: 0 to 4 are the stats, 5 sends a stat action straight to the
    // server, and from 6 on come the skills. sizeSkillList counts the same six leading rows, so
    // both must change together.
    const int32_t r = selectedRow;
    if (r < 0) return;
    const auto me = Char::me();
    if (me->state == Char::STATE_DEAD) {
        GameCanvas::showOkDialog(kExhausted);
        return;
    }
    if (r >= 6) showSkillRowMenu(r);
    else if (r == 5) requests().statAction(0);
    else potentialStatRow(r, *me, {}, kOwnCode, true);
}

void TabPanel::showPetPotentialMenu() {
    // The pet list has skill rows below its five stat rows, and these open no menu here.
    const int32_t r = selectedRow;
    if (r < 0 || r > 4) return;
    const bool second = panelType == PET2;
    const int32_t code = second ? kPet2Code : kPetCode;
    // The pet's code is used twice: as the argument its raise commands carry and as the code in
    // the "raise to" text. The own menu passes an empty argument instead.
    potentialStatRow(r, *(second ? Char::pet2() : Char::pet()), std::any(code), code, false);
}

void TabPanel::potentialStatRow(int32_t row, const Char& c, const std::any& statArgument, int32_t autoCode, bool ownMenu) {
    // The gains and the attack's cost factor are always the own character's.
    const Char& me = *Char::me();
    const int64_t p = c.potential;
    const auto notEnough = [&](const std::string& have, const std::string& cost) {
        // Only rows 1 to 4 of the own menu use the OK dialog. The own HP row and the pets' rows
        // get the dialog with the cancel button.
        const std::string text = "Bạn chỉ có " + have + " điểm tiềm năng. Hãy luyện tập thêm để có đủ " + cost;
        if (!ownMenu || row == 0) cancelDialog(text);
        else GameCanvas::showOkDialog(text);
    };
    const auto ask = [&](const std::string& cost, int32_t gain, const char* what) {
        // Nothing is spent here. Command 9000 raises by one step once confirmed, and it carries
        // statArgument so that its handler can tell a pet from the own character.
        GameCanvas::showDialog("Bạn có muốn dùng " + cost + " tiềm năng để tăng vào " + std::to_string(gain) + what,
                               std::make_shared<Command>("Tăng", this, 9000, statArgument),
                               std::make_shared<Command>("Hủy", this, 4007));
    };
    ObjectList<std::shared_ptr<Command>> menu;
    const auto add = [&](const std::string& caption, int32_t id) {
        menu.add(std::make_shared<Command>(caption, this, id, statArgument));
    };
    const auto open = [&] {
        // The entry's argument is the row and the code joined by a dash: the KI row gives "1-16"
        // for the own character and "1-18" for the first pet.
        menu.add(std::make_shared<Command>(ModSettings::raiseToCaption, &ModSettings::getInstance(), 100,
                                           std::any(std::to_string(row) + "-" + std::to_string(autoCode))));
        openRowMenu(std::move(menu));
        showPotentialInfo(row, c);
    };
    switch (row) {
        case 0:
        case 1: {
            const int32_t gain = row == 0 ? me.hpStep : me.mpStep;
            const std::string label = row == 0 ? "HP" : "KI";
            // Each point costs its base + 1000 and raises the base by 20.
            const int64_t c1 = mulAdd(row == 0 ? c.baseHp : c.baseMp, 1, 1000);
            // Ten points cost 10 * c1 plus 20 * (0 + 1 + ... + 9) = 900, and a hundred add 20 *
            // 4950 = 99000. With a base of 200, c1 is 1200, c10 is 12900 and c100 is 219000.
            const int64_t c10 = mulAdd(c1, 10, 900), c100 = mulAdd(c1, 100, 99000);
            // The balance decides the form: below one point a refusal, below ten a plain yes or no
            // question, and from ten on a menu whose entry for a hundred appears only when it can
            // be paid.
            if (p < c1) {
                notEnough(plain(p), plain(c1));
            } else if (p < c10) {
                ask(plain(c1), gain, row == 0 ? " HP không?" : " KI không?");
            } else {
                add("Tăng\n" + std::to_string(gain) + label + "\n-" + fine(c1), 9000);
                add("Tăng\n" + std::to_string(10 * gain) + label + "\n-" + fine(c10), 9006);
                if (p >= c100) add("Tăng\n" + std::to_string(100 * gain) + label + "\n-" + fine(c100), 9007);
                open();
            }
            break;
        }
        case 2: {
            const int64_t a = c.baseDamage, f = me.potentialLimit;
            // A point costs the base times f and raises the base by 1, so ten cost (10a + 45) * f
            // and a hundred (100a + 4950) * f. With a = 50 and f = 100 these are 54500 and 995000.
            const int64_t c1 = mulAdd(a, f, 0), c10 = mulAdd(mulAdd(a, 10, 45), f, 0),
                          c100 = mulAdd(mulAdd(a, 100, 4950), f, 0), shown = mulAdd(a, 100, 0);
            const int32_t gain = me.damageStep;
            if (p < c1) {
                notEnough(plain(p), plain(shown));
            } else if (p < c10) {
                ask(plain(shown), gain, " sức đánh không?");
            } else {
                add("Tăng\n" + std::to_string(gain) + "\nSức đánh\n-" + fine(shown), 9000);
                add("Tăng\n" + std::to_string(10 * gain) + "\nSức đánh\n-" + fine(c10), 9006);
                if (p >= c100) add("Tăng\n" + std::to_string(100 * gain) + "\nSức đánh\n-" + fine(c100), 9007);
                open();
            }
            break;
        }
        case 3: {
            const int64_t a = c.baseDefence;
            // The threshold is not the cost of one point: the menu opens from it on.
            const int64_t threshold = mulAdd(a, 1000, 50000);
            if (p < threshold) {
                notEnough(VargoUtil::dottedAmount(p), VargoUtil::dottedAmount(threshold));
            } else {
                // A point of armour costs (a + 5) * 100000 and raises a by 1. Ten therefore sum to
                // 10a + 50 + 45 and a hundred to 100a + 500 + 4950, each times 100000. With a = 3,
                // ten cost 125 * 100000 = 12500000.
                add("Tăng\n1 Giáp\n" + fine(mulAdd(mulAdd(a, 1, 5), 100000, 0)), 9000);
                add("Tăng\n10 Giáp\n" + fine(mulAdd(mulAdd(a, 10, 95), 100000, 0)), 9006);
                add("Tăng\n100 Giáp\n" + fine(mulAdd(mulAdd(a, 100, 5450), 100000, 0)), 9007);
                open();
            }
            break;
        }
        case 4: {
            // Critical is raised one step at a time, so there is a question but no menu, and no
            // detail text is shown.
            const int64_t cost = criticalCost(c.baseCritical);
            if (p >= cost) ask(GameUtil::bigAmountText(cost), me.criticalStep, " chí mạng không?");
            else notEnough(fine(p), fine(cost));
            break;
        }
        default: break;
    }
}

void TabPanel::showPotentialInfo(int32_t row, const Char& c) {
    // The price of a single point, by the same formulas as the menu: for armour, a * 100000 +
    // 500000 equals (a + 5) * 100000.
    int64_t cost = 0;
    switch (row) {
        case 0: cost = mulAdd(c.baseHp, 1, 1000); break;
        case 1: cost = mulAdd(c.baseMp, 1, 1000); break;
        case 2: cost = mulAdd(c.baseDamage, Char::me()->potentialLimit, 0); break;
        case 3: cost = mulAdd(c.baseDefence, 100000, 500000); break;
        default: break;
    }
    static constexpr const char* kGains[] = {"để tăng 20 HP gốc", "để tăng 20 MP gốc", "để tăng 1 sức mạnh gốc",
                                             "để tăng 1 sức mạnh gốc"};
    std::string text = "|5|2|Sử dụng " + plain(cost) + " tiềm năng";
    if (row >= 0 && row <= 3) text += std::string("\n|5|2|") + kGains[row];
    // Drops the item and entry chosen before, so that the detail text does not stay tied to them.
    selectedItem.reset();
    entryIndex = -1;
    showDetail(text, {-1, -1, -1}, 0);
}

void TabPanel::showSkillRowMenu(int32_t row) {
    const auto me = Char::me();
    // Without a class the list is empty and the bounds check below returns. The conditional yields
    // a temporary vector, which the const reference keeps alive to the end of the method.
    const auto& templates = me->charClass ? me->charClass->templates : std::vector<std::shared_ptr<SkillTemplate>>{};
    // A row below 6 would turn into a huge unsigned index and be rejected by the same size check.
    const size_t k = size_t(row - 6);
    if (k >= templates.size() || !templates[k]) return;
    const auto skill = templates[k];
    const auto learnt = me->findSkill(skill);
    const auto level = [&](int32_t i) {
        // A level outside the skill's list gives null, so next may be null even when a command
        // carries it.
        return i >= 0 && size_t(i) < skill->levels.size() ? skill->levels[size_t(i)] : nullptr;
    };
    ObjectList<std::shared_ptr<Command>> menu;
    std::shared_ptr<Skill> next;
    if (!learnt) {
        next = level(0);
        menu.add(std::make_shared<Command>("Học", this, 9004, std::any(next)));
    } else if (learnt->level >= skill->maxLevel) {
        // Command 9003 carries the skill template, while 9002 and 9004 carry a Skill. std::any
        // hands a value back only as the exact type stored, so the handlers must ask for these
        // types.
        menu.add(std::make_shared<Command>("Gán ô\nphím tắt", this, 9003, std::any(skill)));
        // Without a listener: the game screen closes the menu.
        menu.add(std::make_shared<Command>("Đóng", 2));
    } else {
        // Levels count from 1: the next one is at the learnt level's number.
        next = level(learnt->level);
        // For example, a skill learnt at level 3 offers levels[3], which is its level 4.
        menu.add(std::make_shared<Command>("Nâng cấp", this, 9002, std::any(next)));
        menu.add(std::make_shared<Command>("Gán ô\nphím tắt", this, 9003, std::any(skill)));
    }
    openRowMenu(std::move(menu));
    // The learnt skill is null when it has not been learnt yet, and next is null at the maximum
    // level. The detail receives both as they are.
    showSkillDetail(*skill, learnt.get(), next.get());
}

void TabPanel::doPetOrder() {
    const int32_t r = selectedRow;
    if (r < 0) return;
    const bool second = panelType == PET2;
    // Row 5 is the permanent fusion, which openDisciple adds for one race only. It cannot be
    // undone, so it asks first, and the chosen command's id tells the two pets apart.
    if (r == 5) {
        GameCanvas::showDialog(
            "Bạn có chắc muốn kết hợp vĩnh viễn với đệ tử của mình không? Bạn sẽ mất đệ tử và toàn bộ trang bị đệ tử "
            "đang mặc, toàn bộ sức mạnh của đệ tử sẽ chuyển thành tiềm năng của bạn",
            std::make_shared<Command>("Có", second ? 888352 : 888351), std::make_shared<Command>("Không", 2001));
        return;
    }
    // The row number itself is sent as the order, so the sequence of petOrders is part of what the
    // server is told.
    if (second) requests().pet2Order(int8_t(r));
    else requests().petOrder(int8_t(r));
    // Follow, protect, attack and go home show at once; the fusion waits for the server.
    if (r <= 3) (second ? Char::pet2() : Char::pet())->petMode = int8_t(r);
}

// ---------------------------------------------------------------- the functions list

void TabPanel::doFunctionRow() {
    const int32_t r = selectedRow;
    if (r < 0 || r >= int32_t(functionNames.size())) return;
    // The rows are those the settings built for the character's companions and login.
    const std::string& row = functionNames[size_t(r)];
    auto& rs = requests();
    // This row is recognised by its position at the end, not by its caption, and is tested before
    // the captions. A row appended after it would be taken for it.
    if (GameSettings::getInstance().deleteAccountRow && r + 1 == int32_t(functionNames.size())) {
        rs.deleteAccount();
        return;
    }
    // Rows are matched by their full caption, so a caption changed where the list is built must be
    // changed here too. A row that matches nothing does nothing.
    if (row == "Thông báo Boss") {
        close();
        rs.requestBossNotices();
    } else if (row == ModSettings::modFunctionsCaption) {
        panelType = AUTO_SWITCHES;
        setType(0);
        refreshAutoList();
        // Equal target and offset leave updateSlideAndScroll nothing to move, so the new list
        // stands in place at once instead of sliding in.
        slideTarget = slideOffset = 0;
    } else if (row == ModSettings::playerInfoCaption) {
        openCharInfo();
    } else if (row == "Sổ sưu tầm") {
        openRadar();
    } else if (row == "Đệ tử") {
        requestDiscipleInfo();
    } else if (row == ModSettings::belovedCaption) {
        requestPartnerInfo();
    } else if (row == "Đổi cờ") {
        rs.changeFlag(0, -1);
        NoticeBox::showWait();
    } else if (row == "Đổi khu vực") {
        if (Char::me()->state == Char::STATE_DEAD) {
            GameCanvas::showOkDialog(kExhausted);
            return;
        }
        // Raised before the request goes out, so it is already set whenever the answer arrives.
        ModSettings::getInstance().zoneListRequested = true;
        rs.requestZoneList();
    } else if (row == "Chat thế giới") {
        ModSettings::getInstance().openWorldChatPrompt();
    } else if (row == "Tài khoản") {
        panelType = ACCOUNT;
        setType(0);
        refreshAccountList();
        slideTarget = slideOffset = 0;
    } else if (row == "Cấu hình") {
        openSettings();
    } else if (row == "Đổi tài khoản") {
        // The login screen may not exist yet, and changeAccount needs one to run on.
        if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
        GameCanvas::loginScr->changeAccount();
    } else if (row == "Đăng kí để bảo vệ tài khoản") {
        // Acts for a guest login only. Without a login screen or outside guest mode the row has no
        // effect.
        if (GameCanvas::loginScr && GameCanvas::loginScr->guestMode) GameSettings::getInstance().goToLoginScreen();
    }
}

void TabPanel::requestDiscipleInfo() {
    NoticeBox::showWait();
    requests().requestPetInfo();
    // The answer opens the disciple on this panel: no close in between.
    openingTicks = 20;
}

void TabPanel::requestPartnerInfo() {
    NoticeBox::showWait();
    requests().requestPet2Info();
    // updateSlideAndScroll lowers this by one per call, so it is back at zero after 20 calls
    // unless it is set again.
    openingTicks = 20;
}

void TabPanel::openCharInfo() {
    const Char& me = *Char::me();
    const char* race = me.race == Char::RACE_EARTH ? "Trái Đất" : me.race == Char::RACE_VELTAR ? "Veltar" : "Korvan";
    const auto grouped = [](int64_t v) { return VargoUtil::dottedAmount(v); };
    // The values are copied into the text once, when the page opens. Later changes to the
    // character show only after opening it again.
    const std::string text =
        std::string("Tộc: ") + race + "\nHP: " + grouped(me.hp) + " / " + grouped(me.hpFull) + "\nKI: " + grouped(me.mp) +
        " / " + grouped(me.mpFull) + "\nSĐ: " + grouped(me.damage) + "\nChí mạng: " + plain(me.critical) +
        "%\nGiảm sát thương: " + plain(me.damageReduction) + "%\nPhản sát thương: " + plain(me.damageReflect) +
        "%\nNé đòn: " + plain(me.dodge) + "%\nHút HP: " + plain(me.hpDrain) + "%\nHút KI: " + plain(me.mpDrain) +
        "%\nGiảm ZIDE: " + plain(me.flareReduction) + "%\nGiảm ZIDE: " + plain(me.flareReductionSeconds) +
        " giây\nKháng ZIDE: " + yesNo(me.flareImmune) + "\nKháng lạnh: " + yesNo(me.frostImmune) +
        "\nVô hình: " + yesNo(me.invisibilityItem) + "\nDịch chuyển: " + yesNo(me.teleportItem) + "\n";
    panelType = STATS_TEXT;
    setType(0);
    // The wrapping reads listW, so it has to come after setType has laid the panel out. The row
    // count then follows from the wrapped lines, not from the text.
    infoLines = infoLinesOf(text, listW - 40);
    sizeRows(int32_t(infoLines.size()), kInfoRowHeight, AboveMax::Max, true);
}

void TabPanel::openNoticeList() {
    panelType = NOTICES;
    setType(0);
    sizeRows(bossNotices.size(), 24, AboveMax::Max, true);
}

void TabPanel::openNoticeDetail() {
    const auto notice = bossNotices.get(noticeIndex);
    // Returning before panelType changes leaves the current panel as it was when the index has no
    // notice.
    if (!notice) return;
    panelType = NOTICE_TEXT;
    setType(0);
    infoLines = infoLinesOf(notice->body, listW - 40);
    sizeRows(int32_t(infoLines.size()), kInfoRowHeight, AboveMax::Max, true);
}

void TabPanel::openSettings() {
    // With the new interface the settings are a screen of their own, so this panel closes instead
    // of changing type.
    if (GameCanvas::isNewInterface) {
        close();
        SettingsPanel::getInstance().show();
        return;
    }
    panelType = SETTINGS;
    setType(0);
    refreshSettingsList();
    slideTarget = slideOffset = 0;
}

void TabPanel::openRadar() {
    close();
    // The cards are requested only while none are held, and the screen opens without waiting for
    // the answer.
    if (RadarScreen::allCards.size() == 0) requests().radarAction(0, -1);
    RadarScreen::getInstance().show();
}

void TabPanel::pickPageAtPointer(int32_t count) {
    // Rounds up to pages of 20: 45 items give 64 / 20 = 3 pages.
    const int32_t pages = (std::max(0, count) + 19) / 20;
    // An empty list keeps its only page.
    int32_t page = 0;
    // The list's width is shared evenly among the pages: 3 pages on 240 pixels take 80 each, so a
    // pointer 170 pixels in picks page 2. Pixels left over by the division fall to the last page
    // through the upper bound, and the inner max prevents a division by zero.
    if (pages > 0 && GameCanvas::pointerX >= listX) page = std::min(pages - 1, (GameCanvas::pointerX - listX) / std::max(1, listW / pages));
    slotPage = page;
    // sizeCurrentTab may reset the selection, so the row is saved first and put back after. It is
    // capped because the new page can be shorter.
    const int32_t row = selectedRow;
    sizeCurrentTab();
    selectedRow = std::min(row, rowCount - 1);
}
