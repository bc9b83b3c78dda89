// The header painters: up to four lines beside the avatar of the 50-pixel box above the tabs, by
// panel type and tab (the own character, its stats, its potential, its clan, the account, the shop,
// the chest, the zones, the map, the trade, the combine and the disciples), and the wrapped text of
// the quest tab.
#include <algorithm>
#include <array>
#include <charconv>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/VargoUtil.h"
#include "core/GameCanvas.h"
#include "core/Midlet.h"
#include "game/GameScr.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FlashText.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

// The text column and the four line positions of the box.
constexpr int32_t kColumn = 60;
// The upper edges of the four lines, 11 or 12 pixels apart, so that they fit in the 50-pixel box.
constexpr int32_t kLines[4] = {4, 16, 27, 38};

// The title lines (white with a brown shadow) and the value lines (yellow with a grey shadow).
void shadowed(DrawContext& g, int32_t style, int32_t shadow, std::string_view s, int32_t x, int32_t y) {
    // The text is skipped if either font is missing, because the shadow is drawn with a font of
    // its own.
    FontStyle* f = TabPanel::colourFont(style);
    FontStyle* under = TabPanel::colourFont(shadow);
    if (f && under) f->drawStringShadowed(g, s, x, y, FontStyle::LEFT, *under);
}
void titleLine(DrawContext& g, std::string_view s, int32_t x, int32_t y) { shadowed(g, 3, 5, s, x, y); }
void valueLine(DrawContext& g, std::string_view s, int32_t x, int32_t y) { shadowed(g, 13, 14, s, x, y); }

// label, a, sep and b composed into line (a value and its maximum).
std::string& ratio(std::string& line, std::string_view label, int64_t a, std::string_view sep, int64_t b) {
    // The line is overwritten first, so label and sep must not point into it. It is also returned,
    // which lets the call stand directly as an argument: "HP: ", 120, " / " and 300 give "HP: 120
    // / 300". The digits buffer can serve twice because the first number is already appended when
    // the second is written.
    line.assign(label);
    std::array<char, 24> digits{};
    line.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), a).ptr);
    line += sep;
    line.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), b).ptr);
    return line;
}

// The sideways shake of a value that asks to be looked at.
int32_t shake() {
    const int32_t t = GameCanvas::gameTick;
    // The value rests for ticks 0 to 10 of every 20, then moves between 0 and 1 pixel: tick 11
    // gives 3 / 2 = 1, tick 12 gives 0 and tick 14 gives 1. It depends on the tick alone, so
    // values painted in one frame shake together.
    return t % 20 >= 11 ? (t % 4) / 2 : 0;
}

}  // namespace

void TabPanel::paintOwnCharHeader(DrawContext& g) { paintCharHeader(g, *Char::me()); }

void TabPanel::paintCharHeader(DrawContext& g, Char& c) {
    const int32_t x = panelX + kColumn;
    std::string& line = lineText[0];
    const bool ranked = c.redTick || c.blueTick;
    // The spaces in front of the name leave room for the tick picture, which is drawn over them
    // afterwards. If both ticks are set the red one is shown.
    line.assign(ranked ? "      " : "");
    line += c.name;
    titleLine(g, line, x, kLines[0]);
    if (c.redTick) ModSettings::drawTick(g, false, x - 1, 4);
    else if (c.blueTick) ModSettings::drawTick(g, true, x, 4);
    // A character without a stamina maximum gets neither the label nor the bar, and the second
    // line stays empty.
    if (c.staminaMax > 0) {
        valueLine(g, "Thể lực", x, kLines[1]);
        paintStaminaBar(g, c, panelX + 95, 19);
    }
    // The level line needs a power above 0, while the power line below is drawn even for 0.
    if (c.power > 0) valueLine(g, c.levelText(), x, kLines[2]);
    line.assign("Sức mạnh: ");
    line += VargoUtil::dottedAmount(c.power);
    valueLine(g, line, x, kLines[3]);
}

void TabPanel::paintStaminaBar(DrawContext& g, const Char& c, int32_t x, int32_t y) {
    // The game screen has the full bar only: the empty one is its outline filled dark.
    const auto& full = GameScr::imgSp;
    g.setColor(0x3A2A1A);
    // The dark shape has the full picture's size, so the part that the bar doesn't cover shows the
    // stamina that is missing.
    g.fillRect(x, y, DrawContext::imageWidth(full), DrawContext::imageHeight(full));
    if (c.staminaMax > 0) {
        // The product is made in 64 bits so that a large stamina can't overflow. A picture 40 wide
        // with 30 of 100 gives a width of 12. A negative stamina counts as 0, and the test above
        // keeps a zero maximum out of the division.
        const int32_t w = int32_t(int64_t(std::max(0, c.stamina)) * DrawContext::imageWidth(full) / c.staminaMax);
        // The bar is shortened by clipping the full picture, not by scaling it, so its pattern
        // stays the same at any length.
        g.setClip(x, y, w, 20);
        g.drawImage(full, x, y, 0);
    }
    // This opens the clip to the whole screen, not back to the header box, so whatever the caller
    // paints afterwards is no longer cut at the box.
    clipToScreen(g);
}

void TabPanel::paintOwnStatsHeader(DrawContext& g) {
    const auto me = Char::me();
    const int32_t x = panelX + kColumn;
    std::string& line = lineText[0];
    // One buffer serves all four lines. That works because each line is drawn before the next is
    // composed in it.
    valueLine(g, ratio(line, "HP: ", me->hp, " / ", me->hpFull), x, 2);
    valueLine(g, ratio(line, "KI: ", me->mp, " / ", me->mpFull), x, 14);
    line.assign("Sức đánh: ");
    appendNumber(line, me->damage);
    valueLine(g, line, x, 26);
    line.assign("Giáp: ");
    appendNumber(line, me->defence);
    line += ", Chí mạng: ";
    appendNumber(line, me->critical);
    line += "%";
    valueLine(g, line, x, 38);
}

void TabPanel::paintPotentialHeader(DrawContext& g) {
    const auto me = Char::me();
    // This is the middle of the space beside the avatar, a little to the left: a panelW of 170
    // gives 60 + 45 = 105 pixels from panelX.
    const int32_t cx = panelX + (panelW - 50) / 2 + 45;
    std::string& line = lineText[0];
    line.assign("Top ");
    appendNumber(line, me->topRank);
    paintText(g, 18, line, cx, 2, FontStyle::CENTER);
    paintText(g, 13, "Điểm tiềm năng", cx, 14, FontStyle::CENTER);
    // The potential and the activity points below use the same shake, while their captions stand
    // still.
    paintText(g, 18, VargoUtil::dottedAmount(me->potential), cx + shake(), 26, FontStyle::CENTER);
    line.assign("Năng động: ");
    line += VargoUtil::dottedAmount(me->activePoints);
    paintText(g, 13, line, cx + shake(), 38, FontStyle::CENTER);
}

void TabPanel::paintClanHeader(DrawContext& g) {
    const auto me = Char::me();
    // paintHeader skips its own avatar for the clan tab, so it has to be painted here, before the
    // return for a player without a clan.
    paintAvatar(g, *me);
    if (!me->clan) {
        paintText(g, 3, "Chưa vào bang", (listW - 50) / 2 + 50, 20, FontStyle::CENTER);
        return;
    }
    // The member list may belong to another clan that is being looked at. Without such a clan, or
    // outside the member list, the own clan is shown, which the test above has made sure of.
    const auto& clan = showMemberList && viewedClan ? viewedClan : me->clan;
    std::string& line = lineText[0];
    titleLine(g, clan->name, kColumn, kLines[0]);
    if (showMemberList) {
        valueLine(g, ratio(line, "Thành viên: ", clan->memberCount, "/", clan->maxMembers), kColumn, kLines[1]);
        line.assign("Bang chủ: ");
        line += clan->leaderName;
        valueLine(g, line, kColumn, kLines[2]);
    } else {
        line.assign("Điểm thành tích: ");
        line += clan->powerText;
        valueLine(g, line, kColumn, kLines[1]);
        line.assign("Capsule bang: ");
        appendNumber(line, clan->extra);
        valueLine(g, line, kColumn, kLines[2]);
        line.assign("Cấp: ");
        appendNumber(line, clan->level);
        valueLine(g, line, kColumn, kLines[3]);
    }
    if (FontStyle* f = colourFont(13)) FlashText::paint(g, clan->slogan, kColumn, 38, listW - 70, rowHeight, *f);
}

void TabPanel::paintAccountHeader(DrawContext& g) {
    const auto me = Char::me();
    std::string& line = lineText[0];
    line.assign("Ambrel ");
    line += Midlet::version;
    titleLine(g, line, kColumn, kLines[0]);
    // The spaces make room for the tick drawn below. Red is tested before blue in both places, so
    // the gap and the picture belong together.
    line.assign(me->redTick ? "      " : me->blueTick ? "     " : "");
    line += me->name;
    valueLine(g, line, kColumn, kLines[1]);
    if (me->redTick) ModSettings::drawTick(g, false, 58, 17);
    else if (me->blueTick) ModSettings::drawTick(g, true, 58, 17);
    // An empty string for the reference to bind to when there is no login screen. It is static, so
    // it isn't made again on each paint.
    static const std::string kNoUser;
    const std::string& user = GameCanvas::loginScr ? GameCanvas::loginScr->accountField.text : kNoUser;
    line.assign("Máy chủ ");
    line += LoginScr::serverName;
    line += ": ";
    // An empty account field is shown as not registered, which also covers the case without a
    // login screen.
    line += user.empty() ? "Chưa đăng ký" : user;
    valueLine(g, line, kColumn, kLines[2]);
}

void TabPanel::paintShopHeader(DrawContext& g) {
    // This is the same test as in paintHeader, where it picks the own avatar, so the picture and
    // the text change together.
    const bool lastTab = currentTab == int32_t(tabLabels.size()) - 1;
    if (lastTab && !GameCanvas::panel2) {
        paintOwnCharHeader(g);
        return;
    }
    const int32_t x = panelX + kColumn;
    // A tab without page data must not index the page arrays; it reads as page 1 of 0.
    const bool tabKnown = currentTab >= 0 && currentTab < int32_t(serverPage.size());
    std::string& page = lineText[1];
    page.assign("Trang ");
    // Pages are stored from 0 and shown from 1: a stored page 2 of 5 reads "Trang 3/5".
    appendNumber(page, tabKnown ? serverPage[size_t(currentTab)] + 1 : 1);
    page += "/";
    appendNumber(page, tabKnown ? serverPageCount[size_t(currentTab)] : 0);
    // With no row selected the box holds the greeting. A paged shop has a third line for the page,
    // so its text starts at y 5 instead of 14.
    if (selectedRow < 0) {
        if (shopKind == 2) {
            paintText(g, 18, "Xin chào!", x, 5, FontStyle::LEFT);
            paintText(g, 18, shopGreeting, x, 17, FontStyle::LEFT);
            paintText(g, 18, page, x, 29, FontStyle::LEFT);
        } else {
            paintText(g, 18, "Xin chào!", x, 14, FontStyle::LEFT);
            paintText(g, 18, shopGreeting, x, 26, FontStyle::LEFT);
        }
        return;
    }
    const auto me = Char::me();
    const auto& tabs = me->shopTabs;
    // The selection and the tab are kept apart from the goods, so each index is tested before use.
    // If one no longer fits, or the slot is empty, the box shows no text.
    if (currentTab < 0 || size_t(currentTab) >= tabs.size()) return;
    const auto& goods = tabs[size_t(currentTab)];
    if (size_t(selectedRow) >= goods.size() || !goods[size_t(selectedRow)]) return;
    const auto& item = *goods[size_t(selectedRow)];
    if (!item.template_) return;
    if (GameCanvas::panel.get() == this && currentTab <= 3 && shopKind == 2) paintText(g, 3, page, panelX + 55, 4, FontStyle::LEFT);
    paintText(g, 3, item.template_->name, panelX + 55, 24, FontStyle::LEFT);
    std::string& need = lineText[0];
    need.assign("Sức mạnh yêu cầu ");
    need += GameUtil::bigAmountText(item.template_->strengthRequired);
    // The style changes when the player's power is too low. Equal power is enough: 1500 against a
    // required 1500 takes style 17.
    paintText(g, me->power < item.template_->strengthRequired ? 13 : 17, need, panelX + 55, 35, FontStyle::LEFT);
}

void TabPanel::paintChestHeader(DrawContext& g) {
    const auto& box = Char::me()->box;
    // A null entry is a free slot, and the size of the box is its capacity: 7 items in 20 slots
    // read "7/20 ô".
    const auto used = std::count_if(box.begin(), box.end(), [](const auto& item) { return item != nullptr; });
    paintText(g, 3, "Rương đồ", kColumn, kLines[0], FontStyle::LEFT);
    std::string& line = lineText[0];
    // ratio returns the line itself, so the ending is added to the same string that is drawn next.
    ratio(line, "Đã dùng: ", used, "/", int64_t(box.size())) += " ô";
    paintText(g, 13, line, kColumn, kLines[1], FontStyle::LEFT);
}

void TabPanel::paintZoneHeader(DrawContext& g) {
    std::string& line = lineText[0];
    line.assign("Khu vực ");
    appendNumber(line, TileMap::zoneId);
    titleLine(g, line, kColumn, kLines[0]);
    valueLine(g, TileMap::mapName, kColumn, kLines[1]);
    line.clear();
    appendNumber(line, TileMap::zoneId);
    // The zone number is drawn a second time, centred over the icon. paintHeader must therefore
    // draw the icon before it calls this method.
    paintText(g, 3, line, 25, 27, FontStyle::CENTER);
}

void TabPanel::paintMapHeader(DrawContext& g) {
    const auto& planets = TextTable::planetNames();
    const int32_t planet = TileMap::planetId;
    // A planet id outside the table leaves the first line empty, and the other lines keep their
    // places.
    if (planet >= 0 && size_t(planet) < planets.size()) paintText(g, 3, planets[size_t(planet)], kColumn, kLines[0], FontStyle::LEFT);
    std::string& line = lineText[0];
    line.assign(TileMap::mapName);
    // On maps 135 to 138 the zone number is shown as a floor: zone 3 adds " tầng3" to the map's
    // name.
    if (TileMap::mapId >= 135 && TileMap::mapId <= 138) {
        line += " tầng";
        appendNumber(line, TileMap::zoneId);
    }
    paintText(g, 13, line, kColumn, kLines[1], FontStyle::LEFT);
    paintText(g, 3, "Địa điểm nhiệm vụ: ", kColumn, kLines[2], FontStyle::LEFT);
    const int32_t taskMap = GameScr::taskStepMapId();
    const auto& names = TileMap::mapNames;
    // A task step without a known map shows "Bất kì", which means any place, so a negative or too
    // large id never reaches the table.
    const bool known = taskMap >= 0 && size_t(taskMap) < names.size();
    paintText(g, 13, known ? std::string_view(names[size_t(taskMap)]) : "Bất kì", kColumn, kLines[3], FontStyle::LEFT);
}

void TabPanel::paintTradeHeader(DrawContext& g) {
    static constexpr const char* kSteps[4] = {"Chọn vật phẩm", "Khóa giao dịch", "Chờ đối thủ khóa", "Nhất nút 'Xong'"};
    // The steps are fixed text and don't follow the state of the trade. There must be as many of
    // them as there are entries in kLines.
    for (int32_t i = 0; i < 4; ++i) valueLine(g, kSteps[i], kColumn, kLines[i]);
}

void TabPanel::paintCombineHeader(DrawContext& g) {
    const int32_t cx = panelX + (panelW - 50) / 2 + 45;
    // The hint's lines are 14 pixels apart from y 5, so three lines stand at 5, 19 and 33.
    for (size_t i = 0; i < combineHint.size(); ++i)
        paintText(g, 18, combineHint[i], cx, 5 + 14 * int32_t(i), FontStyle::CENTER);
}

void TabPanel::paintPetHeader(DrawContext& g, bool second) {
    // The chosen disciple must exist, as paintHeader also requires before it calls this method.
    Char& pet = *(second ? Char::pet2() : Char::pet());
    const int32_t x = panelX + kColumn;
    std::string& line = lineText[0];
    line.assign("Sức mạnh: ");
    line += VargoUtil::dottedAmount(pet.power);
    valueLine(g, line, x, kLines[0]);
    if (pet.power > 0) valueLine(g, pet.levelText(), x, kLines[1]);
    // Lines without a value are left out, but the others don't move up, because each line has its
    // fixed place.
    if (pet.damage > 0) {
        line.assign("Sức đánh: ");
        appendNumber(line, pet.damage);
        valueLine(g, line, x, kLines[2]);
    }
    if (pet.staminaMax > 0) {
        valueLine(g, "Thể lực", x, kLines[3]);
        // The bar lies 3 pixels below the top of its label, as in paintCharHeader. It comes last
        // because it opens the clip to the whole screen.
        paintStaminaBar(g, pet, panelX + 100, 41);
    }
}

void TabPanel::paintPetStatsHeader(DrawContext& g, bool second) {
    const Char& pet = *(second ? Char::pet2() : Char::pet());
    const int32_t x = panelX + kColumn;
    std::string& line = lineText[0];
    titleLine(g, ratio(line, "HP: ", pet.hp, "/", pet.hpFull), x, kLines[0]);
    titleLine(g, ratio(line, "MP: ", pet.mp, "/", pet.mpFull), x, kLines[1]);
    line.assign("Chí mạng: ");
    appendNumber(line, pet.critical);
    line += "   Giáp: ";
    appendNumber(line, pet.defence);
    valueLine(g, line, x, kLines[2]);
    line.assign("Tiềm năng: ");
    line += VargoUtil::dottedAmount(pet.potential);
    valueLine(g, line, x, kLines[3]);
}

void TabPanel::paintPetStateHeader(DrawContext& g, bool second) {
    paintPetStatsHeader(g, second);
    const Char& pet = *(second ? Char::pet2() : Char::pet());
    std::string& line = lineText[0];
    line.assign("Trạng thái: ");
    // The mode is an index into the list of orders. A mode outside that list leaves the label
    // without a value.
    if (pet.petMode >= 0 && size_t(pet.petMode) < petOrders.size()) line += petOrders[size_t(pet.petMode)];
    valueLine(g, line, panelX + kColumn, kLines[3]);
}

void TabPanel::paintWrappedText(DrawContext& g, int32_t style, const std::string& s, int32_t x, int32_t y,
                                int32_t align) {
    // The text is wrapped 20 pixels narrower than the list on touch screens at least 320 wide, and
    // 10 narrower elsewhere. The width is part of the cache's key, so a change of screen wraps the
    // text again.
    const int32_t narrow = GameCanvas::isTouch && GameCanvas::width >= 320 ? 20 : 10;
    const auto& lines = wrappedLines(colourFont(style), s, listW - narrow);
    if (lines.empty()) return;
    // The first line is drawn whatever the scroll position and isn't added to the counters below.
    paintText(g, style, lines[0], x, y, align);
    for (int32_t i = 1; i < int32_t(lines.size()); ++i) {
        y += 12;
        if (firstVisibleLine - 15 < i && i < firstVisibleLine + 15) paintText(g, style, lines[size_t(i)], x, y, align);
        // Both counters grow for skipped lines too, so they measure the whole text and not just
        // the painted part. A text of four lines adds 3 to paintedLines and 36 to textY.
        ++paintedLines;
        textY += 12;
    }
}
