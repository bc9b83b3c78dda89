// The own clan view: the tab bar, the information tab with its info commands and dialogs, the
// members tab with the member popup, the requests tab (join and bean requests) and the placeholder
// tab.
#include <algorithm>
#include <string>

#include "base/GameUtil.h"
#include "base/VargoUtil.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/InputDialog.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clock.h"
#include "host/Services.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// The reference is to the object that ivraWhite() hands out, not a copy, so the size and colour
// stay set on it after the call. Code that draws with it again has to set both for itself.
IvraFont& font(int32_t size, int32_t colour) {
    IvraFont& f = *FontStyle::ivraWhite();
    f.setSize(size).setColor(colour);
    return f;
}

// The message is dropped silently while there is no info box.
void notice(const std::string& text, int32_t kind) {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, kind);
}

// The head part's first image with its offsets; the small avatar image instead when it has one.
void drawHead(DrawContext& g, int32_t avatarId, int32_t headId, int32_t x, int32_t y) {
    // An avatar id of -1 means no avatar, so the head part is used. The request rows pass -1 on
    // purpose to get this path.
    if (avatarId != -1) {
        ImageLoader::drawSmallImage(g, avatarId, x + 5, y + 3, 0, 0);
        return;
    }
    const auto part = GameScr::partById(headId);
    // An unknown head id or a part without images leaves the space empty; the rest of the row is
    // still drawn.
    if (!part || part->images.empty()) return;
    const auto& pic = part->images[0];
    ImageLoader::drawSmallImage(g, pic.imageId, x + pic.dx + 5, y + pic.dy + 6, 0, 0);
}

// Role 0 leads, role 1 is the deputy, and any other number falls through to the plain member
// title. memberCommands() relies on the same numbering.
std::string roleName(int32_t role) {
    switch (role) {
        case 0: return "Bang chủ";
        case 1: return "Phó Bang";
        default: return "Thành viên";
    }
}

}  // namespace

// ---- info commands --------------------------------------------------------------------------------

void ClanPanel::buildInfoCommands() {
    // Clearing comes before the clan check, so a player without a clan ends up with an empty list
    // instead of the buttons of an earlier one. What is added after that depends on the role: role
    // 0 gets slogan, disband, skill and icon commands, while other roles get the leave command in
    // their place.
    infoCommands.clear();
    if (!hasClan()) return;
    const int32_t role = ownRole();
    // These commands are built without a listener, unlike the popup and dialog ones that receive
    // this panel. tapInfoButtons() looks them up by id and acts on them itself. Their size starts
    // at zero, and paintInfoTab() passes the place and size of the button row when it draws them.
    const auto add = [this](const char* caption, int32_t id) {
        auto c = std::make_shared<Command>(caption, id);
        c->w = c->h = 0;
        infoCommands.push_back(std::move(c));
    };
    add("Hiến vàng", CMD_GOLD);
    add("Hiến ngọc", CMD_GEMS);
    if (role == 0) {
        add("Khẩu hiệu", CMD_SLOGAN);
        add("Giải tán", CMD_DISBAND);
    } else {
        add("Rời Bang", CMD_LEAVE);
    }
    if (role == 0) {
        add("Chưa mở", CMD_SKILL_DEV);
        add("Chưa mở", CMD_SKILL);
        add("Biểu tượng", CMD_ICON);
    }
    add("Xin đậu", CMD_BEANS);
}

// Null means that the current role was not given this command. paintInfoTab() uses that to leave a
// button out of its row, so the role test stays in buildInfoCommands().
std::shared_ptr<Command> ClanPanel::infoCommand(int32_t id) const {
    for (const auto& c : infoCommands)
        if (c->actionId == id) return c;
    return nullptr;
}

// ---- tab bar --------------------------------------------------------------------------------------

void ClanPanel::paintOwnClan(DrawContext& g) {
    paintTabBar(g);
    // The top 27 pixels belong to the tab bar. The information and upgrade tabs get the remaining
    // rectangle as arguments, while the member and request lists work theirs out through
    // tabListRect().
    const int32_t x = contentX, y = contentY + 27, w = contentW, h = contentH - 27;
    switch (currentTab) {
        case 0: paintInfoTab(g, x, y, w, h); break;
        case 1: paintMembers(g); break;
        case 2: paintRequests(g); break;
        case 3: paintChest(g); break;
        case 5: paintUpgradeTab(g, x, y, w, h); break;
        default: {
            static const std::string later = "Tinh Linh Bang Hội đang được cập nhật.";
            drawEmptyText(g, x, y, w, h, later);
        }
    }
}

void ClanPanel::paintTabBar(DrawContext& g) {
    // The width rarely divides by six, so the last tab takes the remainder: with W = 400, e is 66
    // and the last tab is 400 - 330 = 70 wide. tapTabBar() splits the width in the same way, and
    // the two must stay in step.
    const int32_t x = contentX, y = contentY + 8, W = contentW, e = W / 6;
    const Images& im = images();
    if (im.box) IvraImages::drawNineSlice(g, im.box, x, y, W, 20, 6, 0, false);
    for (int32_t t = 0; t < 6; ++t) {
        const int32_t tw = t == 5 ? W - 5 * e : e;
        if (t == currentTab && im.tabHighlight)
            IvraImages::drawNineSlice(g, im.tabHighlight, x + e * t + 1, y + 1, tw - 2, 18, 6, 0, false);
        IvraFont& f = font(9, t == currentTab ? kTabText : 0xFFFFFF);
        f.drawString(g, tabTitles[size_t(t)], x + e * t + tw / 2, y + (20 - f.getHeight()) / 2 - 2, FontStyle::CENTER);
    }
}

// Returns true for a tap on any tab, including the one already open, so that the tap goes no
// further. Tapping the open tab changes nothing and sends no request.
bool ClanPanel::tapTabBar() {
    const int32_t e = contentW / 6;
    for (int32_t t = 0; t < 6; ++t) {
        const int32_t tw = t == 5 ? contentW - 5 * e : e;
        if (!isHeld(contentX + e * t, contentY + 5, tw, 20)) continue;
        if (t == currentTab) return true;
        // The item detail belongs to the tab being left, so it is closed before the switch. The
        // layouts are marked stale so that the next tab does not rely on old ones. Tabs 3 and 5
        // also request clan data each time they are entered from another tab.
        closeItemDetail();
        markOwnLayoutsStale();
        currentTab = t;
        if (t == 3 || t == 5) IvraClanRequests::requestClanData();
        return true;
    }
    return false;
}

bool ClanPanel::tapOwnClan() {
    switch (currentTab) {
        // The order matters: a tap taken by a skill slot is not offered to the buttons.
        case 0: return tapSkillSlot() || tapInfoButtons();
        case 1: return tapMemberRow();
        case 2: return tapRequestRow();
        case 3: return tapChestTab();
        case 5: return tapUpgradeTab();
        default: return false;
    }
}

// ---- information tab ------------------------------------------------------------------------------

int32_t ClanPanel::iconOptionCount(const ClanRecord& clan) {
    if (!clan.iconItem) return 0;
    int32_t n = 0;
    for (const ItemOption& o : clan.iconItem->options)
        if (!o.optionTemplate || o.optionTemplate->optionId != 93) ++n;
    return n;
}

// Fits the scroll range to the text that paintInfoTab() draws. Six lines of 10 pixels make 60, the
// heading adds 10, the options 9 each, and 8 are spare: three options give 60 + 10 + 27 + 8 = 105.
// Without options the heading goes too, leaving 68.
void ClanPanel::layoutInfo() {
    const auto clan = ownClan();
    const int32_t n = clan ? iconOptionCount(*clan) : 0;
    const int32_t height = std::max(1, n == 0 ? 68 : 9 * n + 78);
    const Rect r = infoTextRect();
    // The scroll is configured again only when the rectangle or the height changes. In this layout
    // the count field holds the height in pixels, not a number of rows.
    if (!(infoLayout.valid && infoLayout.x == r.x && infoLayout.y == r.y && infoLayout.w == r.w && infoLayout.h == r.h &&
          infoLayout.count == height)) {
        // The position is saved and put back around configure(), so a change in the clan's text
        // does not throw the reader back to the top.
        const int32_t kept = infoScroll.offsetY, keptTarget = infoScroll.targetY;
        infoScroll.configure(height, 1, r.x, r.y, r.w, r.h, true, 1);
        infoScroll.offsetY = kept;
        infoScroll.targetY = keptTarget;
        infoLayout = {true, r.x, r.y, r.w, r.h, height};
    }
    // The restored position may lie past the end when the text has become shorter, for example
    // after icon options disappear, so both values are pulled back into range.
    infoScroll.offsetY = std::clamp(infoScroll.offsetY, 0, std::max(0, infoScroll.maxY));
    infoScroll.targetY = std::clamp(infoScroll.targetY, 0, std::max(0, infoScroll.maxY));
    // Leaves at least 9 pixels of scroll range even when the text fits its box. The raised value
    // stays in maxY, so a later call that does not reconfigure clamps against it.
    infoScroll.maxY = std::max(infoScroll.maxY, 9);
}

std::string ClanPanel::formatTimeLeft(int64_t expirySeconds) {
    // The clock gives milliseconds and the expiry is in seconds, hence the division. The overload
    // below takes the current time as an argument and does not read a clock.
    return formatTimeLeft(expirySeconds, host::clock().wallMillisUtc() / 1000);
}

// An expiry below 1 means permanent and has to be tested first, or it would count as long expired.
// Exactly 0 seconds left is already expired. With 90000 seconds left the result is 1 day 1 hour;
// with 5400 it is 1 hour 30 minutes. Minutes are shown only below one day, and seconds are
// dropped.
std::string ClanPanel::formatTimeLeft(int64_t expirySeconds, int64_t nowSeconds) {
    if (expirySeconds < 1) return "Vĩnh viễn";
    const int64_t left = expirySeconds - nowSeconds;
    if (left <= 0) return "Đã hết hạn";
    if (left >= 86400) return std::to_string(left / 86400) + " ngày " + std::to_string(left % 86400 / 3600) + " giờ";
    return std::to_string(left % 86400 / 3600) + " giờ " + std::to_string(left % 3600 / 60) + " phút";
}

// Draws one character at a time because the colour changes within the text: in "HP +5%" the last
// three characters are gold and the letters white. x moves on by the width of each character
// drawn.
void ClanPanel::drawOptionText(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t size) {
    if (text.empty()) return;
    IvraFont& f = *FontStyle::ivraWhite();
    f.setSize(size);
    size_t i = 0;
    while (i < text.size()) {
        // The first byte of a UTF-8 character tells its length. Vietnamese letters can take two or
        // three bytes, and stepping by single bytes would cut them apart.
        size_t n = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        // The length is capped at the bytes that remain, so a character cut off at the end of the
        // text does not read past it.
        const std::string_view ch(text.data() + i, std::min(n, text.size() - i));
        const bool figure = n == 1 && ((c >= '0' && c <= '9') || std::string_view("+%-,.:()").find(char(c)) != std::string_view::npos);
        f.setColor(figure ? 0xFFD700 : 0xFFFFFF);
        f.drawStringShadowColor(g, ch, x, y, FontStyle::LEFT, kShadow);
        x += f.getWidth(ch);
        i += ch.size();
    }
}

void ClanPanel::paintInfoTab(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    const auto clan = ownClan();
    if (!clan) return;
    drawBox(g, x, y + 3, 183, h - 38);
    drawBox(g, x + 184, y + 3, w - 184, 64);
    drawBox(g, x + 184, y + 68, w - 184, h - 103);
    // The icon item wins when it has a template; otherwise the clan's fallback id is used. A
    // negative id is drawn like 7280, through drawClanIcon().
    const int32_t iconId = clan->iconItem && clan->iconItem->template_ ? clan->iconItem->template_->iconId
                                                                        : clan->fallbackIconId;
    if (iconId < 0 || iconId == 7280) drawClanIcon(g, 7280, x + 20, y + 18);
    else ImageLoader::drawSmallImage(g, iconId, x + 20, y + 18, 0, kCentre);
    drawShadowText(g, "Thông tin bang hội ", x + 43, y + 3, 11, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g, "Tên bang hội " + clan->name, x + 43, y + 21, 9, 0xFFFF00, FontStyle::LEFT);

    // This must run before the offset is read, because it may clamp it. The clip then keeps
    // scrolled lines inside the text box, and it has to be reset before the funds and buttons,
    // which lie outside that box.
    layoutInfo();
    const Rect tr = infoTextRect();
    g.setClip(tr.x, tr.y, tr.w, tr.h);
    const int32_t o = infoScroll.offsetY;
    const std::string lines[] = {
        "Bang Chủ: " + clan->leaderName,
        "Thành viên: " + std::to_string(clan->memberCount) + "/" + std::to_string(clan->maxMembers),
        "Cấp độ: " + std::to_string(clan->level),
        "Cống Hiến Bang: " + std::to_string(clan->contribution),
        "Khẩu hiệu: " + clan->slogan,
        "Hiệu lực biểu tượng bang : " + (clan->iconItem ? formatTimeLeft(clan->iconExpiry) : std::string("Vĩnh viễn")),
    };
    for (int32_t i = 0; i < 6; ++i) drawShadowText(g, lines[i], x + 5, y + 43 + 10 * i - o, 8, 0xFFFFFF, FontStyle::LEFT);
    if (iconOptionCount(*clan) > 0) {
        drawShadowText(g, "Chỉ số", x + 5, y + 103 - o, 8, 0xFFFFFF, FontStyle::LEFT);
        int32_t k = 0;
        for (const ItemOption& opt : clan->iconItem->options) {
            if (opt.optionTemplate && opt.optionTemplate->optionId == 93) continue;
            drawOptionText(g, opt.text(), x + 8, y + 113 + 9 * k - o, 8);
            ++k;
        }
    }
    GameScr::resetClip(g);

    // The funds.
    const int32_t fy = y + h - 66;
    const auto frame = IvraItemGrid::slotFrame();
    const auto& moneyIcon = IvraItemGrid::goldIcon;
    const auto& gemIcon = IvraItemGrid::gemIcon;
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t bx = i == 0 ? x + 2 : x + 93;
        if (frame) IvraImages::drawNineSlice(g, frame, bx, fy, 89, 14, 6, 0, false);
        if (const auto& icon = i == 0 ? moneyIcon : gemIcon) g.drawImage(icon, bx + 9, fy + 7, kCentre);
        IvraFont& f = font(8, i == 0 ? 0xFFFF00 : 0xACE93C);
        f.drawString(g, VargoUtil::dottedAmount(i == 0 ? clan->clanGold : clan->clanGems), bx + 86,
                     fy + (14 - f.getHeight()) / 2 - 2, FontStyle::RIGHT);
    }

    // The command row.
    std::vector<std::shared_ptr<Command>> row;
    // The order of the ids is the order on screen. Role 0 gets four buttons here and other roles
    // three, since infoCommand() returns null for the rest.
    for (const int32_t id : {CMD_GOLD, CMD_GEMS, CMD_SLOGAN, CMD_DISBAND, CMD_LEAVE})
        if (auto c = infoCommand(id)) row.push_back(std::move(c));
    const auto n = int32_t(row.size());
    if (n > 0) {
        // The buttons share the 179 pixels between them, with gaps of 2. Four buttons are (181 -
        // 8) / 4 = 43 wide and three are (181 - 6) / 3 = 58; both rows come to 178 pixels. The
        // check on n also guards the division.
        const int32_t c = (181 - 2 * n) / n;
        int32_t cx = x + 2 + (179 - (2 * n - 2) - n * c) / 2;
        for (const auto& cmd : row) {
            drawCommand(g, *cmd, cx, y + h - 50, c, 18);
            cx += c + 2;
        }
    }
    paintSkills(g, x, y, w, h);
}

// Returns true once a button has taken the tap. Donations, the slogan, disbanding and leaving only
// open a dialog here.
bool ClanPanel::tapInfoButtons() {
    const auto held = [this](int32_t id) { return isCommandTapped(infoCommand(id)); };
    if (held(CMD_GOLD) || held(CMD_GEMS)) {
        // The gold button is asked about a second time to tell the two apart, so isCommandTapped()
        // must give the same answer twice for one press.
        const bool gold = held(CMD_GOLD);
        GameCanvas::endDialog();
        askDonation(gold);
        return true;
    }
    if (held(CMD_SLOGAN)) {
        GameCanvas::endDialog();
        if (GameCanvas::inputDialog) {
            // The limit of 30 is set before the dialog opens. The confirm command reports back to
            // this panel as ACT_SLOGAN, and nothing is sent from here.
            GameCanvas::inputDialog->field.maxLength = 30;
            GameCanvas::inputDialog->open("Nhập khẩu hiệu mới", std::make_shared<Command>("Xác nhận", this, ACT_SLOGAN),
                                          TextInput::INPUT_TEXT);
        }
        return true;
    }
    if (held(CMD_DISBAND)) {
        // Any open dialog is closed before the question is shown. Disbanding goes on only through
        // ACT_DISBAND, when the player confirms.
        GameCanvas::endDialog();
        GameCanvas::showDialog("Bạn có chắc muốn giải tán bang hội? Hành động này không thể hoàn tác!",
                               std::make_shared<Command>("Xác nhận", this, ACT_DISBAND),
                               std::make_shared<Command>("Hủy", this, ACT_CANCEL));
        return true;
    }
    if (held(CMD_LEAVE)) {
        GameCanvas::endDialog();
        GameCanvas::showDialog("Bạn có chắc muốn rời bang hội?", std::make_shared<Command>("Xác nhận", this, ACT_LEAVE),
                               std::make_shared<Command>("Hủy", this, ACT_CANCEL));
        return true;
    }
    static const std::string inactive = "Hiệu ứng kỹ năng bang chưa hoạt động. Quỹ bang chưa bị trừ.";
    if (selectedSkillSlot == 0 && held(CMD_SKILL_DEV)) {
        GameCanvas::endDialog();
        notice(inactive, 0);
        return true;
    }
    // Slot 0 has its own command above, so the remaining slots are shifted by one: slot 1 looks up
    // skill index 0. An empty slot takes the tap without a message.
    if (selectedSkillSlot > 0 && held(CMD_SKILL)) {
        const auto clan = ownClan();
        if (skillInSlot(clan.get(), selectedSkillSlot - 1)) {
            GameCanvas::endDialog();
            notice(inactive, 0);
        }
        return true;
    }
    if (held(CMD_ICON)) {
        openPicker("");
        return true;
    }
    if (held(CMD_BEANS)) {
        // The bean request goes out at once, without a confirmation dialog.
        RequestSender::getInstance().clanChat(1, "", 0);
        return true;
    }
    return false;
}

// ---- members --------------------------------------------------------------------------------------

void ClanPanel::layoutMembers() { layoutList(memberScroll, memberLayout, tabListRect(), int32_t(members.size())); }

void ClanPanel::paintMembers(DrawContext& g) {
    const Rect r = tabListRect();
    // An empty list is taken to mean that the members have not arrived yet, so the loading text is
    // shown.
    if (members.empty()) {
        static const std::string loading = "Đang tải danh sách thành viên...";
        drawEmptyText(g, r.x, r.y, r.w, r.h, loading);
        return;
    }
    layoutMembers();
    g.setClip(r.x, r.y, r.w, r.h);
    for (size_t i = 0; i < members.size(); ++i) {
        const int32_t y = r.y + kRowPitch * int32_t(i) - memberScroll.offsetY;
        // Rows wholly outside the list are skipped. A null entry is skipped too but keeps its
        // place, so the index still matches the row found by tapMemberRow().
        if (y > r.y + r.h || y + kRowHeight < r.y || !members[i]) continue;
        paintMemberRow(g, *members[i], r.x, y, r.w, int32_t(i) == selectedMember);
    }
    GameScr::resetClip(g);
}

void ClanPanel::paintMemberRow(DrawContext& g, const MemberInfo& m, int32_t x, int32_t y, int32_t w, bool selected) {
    drawRowBox(g, x, y, w, selected);
    drawHead(g, m.avatarId, m.headId, x, y);
    drawShadowText(g, m.memberName, x + 34, y, 9, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g, roleName(m.role), x + w - 5, y, 8, 0xFFFFFF, FontStyle::RIGHT);
    // drawTextRun() returns the x where the next piece starts, which lets one line carry several
    // colours. The pieces must therefore be drawn in reading order.
    int32_t rx = drawTextRun(g, "Đóng góp: ", x + 34, y + 12, 8, 0xFFFFFF);
    rx = drawTextRun(g, GameUtil::compactAmountText(m.goldDonated) + " Vàng", rx, y + 12, 8, 0xFFD700);
    rx = drawTextRun(g, " - ", rx, y + 12, 8, 0xFFFFFF);
    rx = drawTextRun(g, GameUtil::compactAmountText(m.gemsDonated) + " ngọc", rx, y + 12, 8, 0x00FF00);
    drawTextRun(g, ". Cống hiến " + GameUtil::compactAmountText(m.contribution), rx, y + 12, 8, 0xFFFFFF);
}

bool ClanPanel::tapMemberRow() {
    const Rect r = tabListRect();
    // The layout is refreshed before the pointer is turned into a row, so the lookup uses a valid
    // offset for the current number of members.
    layoutMembers();
    const int32_t row = rowAtPointer(r.x, r.y, r.w, r.h, memberScroll.offsetY, int32_t(members.size()));
    if (row < 0) return false;
    selectedMember = row;
    openMemberPopup(members[size_t(row)]);
    return true;
}

// The position and size are set before the commands are laid out, because layoutPopupCommands()
// computes from them. The commands are chosen once, at opening, so a role change while the popup
// is open does not alter its buttons.
void ClanPanel::openMemberPopup(const std::shared_ptr<MemberInfo>& member) {
    memberPopup.member = member;
    memberPopup.isShow = true;
    memberPopup.w = 180;
    memberPopup.h = 150;
    memberPopup.x = GameCanvas::halfWidth - 90;
    memberPopup.y = GameCanvas::halfHeight - 75;
    memberPopup.commands = memberCommands(member);
    layoutPopupCommands();
}

// The commands hold a reference to the member as well, so they are cleared along with it.
void ClanPanel::closeMemberPopup() {
    memberPopup.isShow = false;
    memberPopup.member.reset();
    memberPopup.commands.clear();
}

// The leader may demote, hand over to or kick a deputy, and promote or kick a plain member. A
// deputy may only kick plain members. For oneself, or someone of equal or higher rank, just the
// close button remains. Each command carries the member, so its handler knows whom it concerns.
std::vector<std::shared_ptr<Command>> ClanPanel::memberCommands(const std::shared_ptr<MemberInfo>& member) {
    std::vector<std::shared_ptr<Command>> list;
    const auto me = Char::me();
    if (!member || !me) return list;
    const int32_t role = ownRole();
    const auto add = [&](const std::string& caption, int32_t id) {
        list.push_back(std::make_shared<Command>(caption, this, id, std::any(member)));
    };
    if (role <= 1 && member->charId != me->charId) {
        if (member->role == 1 && role == 0) {
            add("Cắt chức", ACT_DEMOTE);
            add("Nhường", ACT_LEADER);
            add("Kick", ACT_KICK);
        } else if (member->role == 2) {
            if (role == 0) add("Phong", ACT_PROMOTE);
            add("Kick", ACT_KICK);
        }
    }
    add(TextTable::close(), ACT_POPUP_CLOSE);
    return list;
}

void ClanPanel::layoutPopupCommands() {
    auto& p = memberPopup;
    const auto n = int32_t(p.commands.size());
    if (n == 0) return;
    const int32_t y = p.y + p.h - 28;
    if (n == 1) {
        Command& c = *p.commands[0];
        c.x = p.x + (p.w - 60) / 2;
        c.y = y;
        c.w = 60;
        c.h = 20;
        return;
    }
    // Leaves a margin of 10 and gaps of 4. Four buttons in a popup 180 wide get (180 - 16 - 16) /
    // 4 = 37 each, and the last one ends at 10 + 3 * 41 + 37 = 170.
    const int32_t cw = (p.w - 4 * n - 16) / n;
    for (int32_t i = 0; i < n; ++i) {
        Command& c = *p.commands[size_t(i)];
        c.x = p.x + 10 + i * (cw + 4);
        c.y = y;
        c.w = cw;
        c.h = 20;
    }
}

void ClanPanel::paintMemberPopup(DrawContext& g) {
    const auto& p = memberPopup;
    if (!p.isShow || !p.member) return;
    if (const auto& bg = images().popup) IvraImages::drawNineSlice(g, bg, p.x, p.y, p.w, p.h, 18, 0, false);
    const MemberInfo& m = *p.member;
    // Only the head is drawn: it stands where the whole figure's head would, clear of the lines.
    drawHead(g, m.avatarId, m.headId, p.x + 20, p.y + 10);
    IvraFont& name = font(10, 0x7B5438);
    name.drawString(g, m.memberName, p.x + 50, p.y + 7, FontStyle::LEFT);
    // The role title follows the name, 5 pixels after its measured end, so a longer name pushes it
    // to the right.
    const int32_t after = p.x + 55 + name.getWidth(m.memberName);
    const int32_t roleColour = m.role == 0 ? 0xFF0000 : m.role == 1 ? 0x70B474 : 0x005325;
    font(10, roleColour).drawString(g, "(" + MemberInfo::roleTitle(m.role) + ")", after, p.y + 7, FontStyle::LEFT);
    IvraFont& f = font(9, 0x7B5438);
    f.drawString(g, "Sức mạnh: " + m.powerText, p.x + 50, p.y + 22, FontStyle::LEFT);
    f.drawString(g, "Cống hiến: " + GameUtil::compactAmountText(m.contribution), p.x + 18, p.y + 47, FontStyle::LEFT);
    f.drawString(g, "Hiến vàng: " + GameUtil::compactAmountText(m.goldDonated), p.x + 18, p.y + 62, FontStyle::LEFT);
    f.drawString(g, "Hiến ngọc: " + GameUtil::compactAmountText(m.gemsDonated), p.x + 18, p.y + 77, FontStyle::LEFT);
    f.drawString(g, "Gia nhập: " + m.joinedText, p.x + 18, p.y + 92, FontStyle::LEFT);
    for (const auto& c : p.commands) drawActionButton(g, c->x, c->y, c->w, c->h, c->caption, 8, -5);
}

// An open popup takes every tap. A tap outside closes it, and one on its blank area does nothing,
// so the list beneath does not react.
bool ClanPanel::tapMemberPopup() {
    auto& p = memberPopup;
    if (!p.isShow) return false;
    for (const auto& c : p.commands) {
        if (isCommandTapped(c)) {
            // The command may close the popup, which clears the vector that c refers into. The
            // copy keeps the command alive until perform() ends, and the immediate return avoids
            // going on with a loop over a changed vector.
            const std::shared_ptr<Command> keep = c;
            keep->perform();
            return true;
        }
    }
    if (!isHeld(p.x, p.y, p.w, p.h)) closeMemberPopup();
    return true;
}

// ---- requests -------------------------------------------------------------------------------------

bool ClanPanel::isRequestShown(const ClanMessage& m) {
    // Join requests (kind 2) are shown to role 0 alone. Bean requests (kind 1) disappear once
    // filled: 4/5 is listed, 5/5 is not. Counting, painting and requestAt() all use this filter,
    // which keeps their row numbers the same.
    if (m.kind == 2) return ownRole() == 0;
    if (m.kind == 1) return m.received < m.needed;
    return false;
}

int32_t ClanPanel::countRequests() {
    int32_t n = 0;
    for (const auto& m : ClanMessage::messages)
        if (m && isRequestShown(*m)) ++n;
    return n;
}

// Finds the i-th visible request by counting down over visible messages only. If the second of
// three messages is hidden, i = 1 gives the third. Past the end the result is null.
std::shared_ptr<ClanMessage> ClanPanel::requestAt(int32_t i) {
    for (const auto& m : ClanMessage::messages) {
        if (!m || !isRequestShown(*m)) continue;
        if (i-- == 0) return m;
    }
    return nullptr;
}

void ClanPanel::layoutRequests() { layoutList(requestScroll, requestLayout, tabListRect(), countRequests()); }

void ClanPanel::paintRequests(DrawContext& g) {
    const Rect r = tabListRect();
    const int32_t n = countRequests();
    if (n == 0) {
        static const std::string none = "Chưa có yêu cầu.";
        drawEmptyText(g, r.x, r.y, r.w, r.h, none);
        return;
    }
    layoutRequests();
    g.setClip(r.x, r.y, r.w, r.h);
    int32_t i = 0;
    for (const auto& m : ClanMessage::messages) {
        if (!m || !isRequestShown(*m)) continue;
        const int32_t y = r.y + kRowPitch * i - requestScroll.offsetY;
        // The row number advances before the off-screen test, so rows scrolled out of view still
        // take up their place.
        ++i;
        if (y > r.y + r.h || y + kRowHeight < r.y) continue;
        paintRequestRow(g, *m, r.x, y, r.w);
    }
    GameScr::resetClip(g);
}

void ClanPanel::paintRequestRow(DrawContext& g, const ClanMessage& m, int32_t x, int32_t y, int32_t w) {
    drawRowBox(g, x, y, w, false);
    drawHead(g, -1, m.senderHeadId, x, y);
    const std::string text = m.lines.empty() ? m.senderName : m.lines.front();
    const auto me = Char::me();
    if (m.kind == 1) {
        drawShadowText(g, text + " (" + std::to_string(m.received) + "/" + std::to_string(m.needed) + ")", x + 34,
                       y + 4, 9, 0xFFFFFF, FontStyle::LEFT);
        // The message time is in seconds. If it lies ahead of the local clock the difference is
        // negative, and it is shown as 0.
        const int64_t elapsed = host::clock().wallMillisUtc() / 1000 - m.time;
        drawShadowText(g, "Xin đậu " + VargoUtil::durationText(std::max<int64_t>(0, elapsed)) + " trước", x + 34,
                       y + 16, 7, 0xFFFFFF, FontStyle::LEFT);
        // Players get no give button on their own request. tapRequestRow() repeats this test, so a
        // tap at that spot does nothing there.
        if (me && m.senderId != me->charId && m.received < m.needed)
            drawButton(g, x + w - 51, y + 7, 46, 16, "Cho", true, 7, -3);
        return;
    }
    drawShadowText(g, text, x + 34, y + 4, 9, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g, "Xin vào", x + 34, y + 16, 7, 0xFFFFFF, FontStyle::LEFT);
    // The buttons are 46 wide, with 5 pixels to the right edge and 3 between them. tapRequestRow()
    // uses the same numbers, so moving a button means changing both.
    drawButton(g, x + w - 51, y + 7, 46, 16, "Nhận", true, 7, -3);
    drawButton(g, x + w - 100, y + 7, 46, 16, "Hủy", true, 7, -3);
}

bool ClanPanel::tapRequestRow() {
    const Rect r = tabListRect();
    layoutRequests();
    const int32_t row = rowAtPointer(r.x, r.y, r.w, r.h, requestScroll.offsetY, countRequests());
    if (row < 0) return false;
    const auto m = requestAt(row);
    if (!m) return false;
    // This is the top of the buttons: the row's y as painted, plus the same 7 pixels.
    const int32_t by = r.y + kRowPitch * row - requestScroll.offsetY + 7;
    auto& requests = RequestSender::getInstance();
    if (m->kind == 2) {
        // The answer code is 0 for the accept button and 1 for the refuse button to its left. A
        // tap elsewhere on the row is taken but sends nothing.
        if (isHeld(r.x + r.w - 51, by, 46, 16)) requests.clanJoinAnswer(m->messageId, 0);
        else if (ownRole() == 0 && isHeld(r.x + r.w - 100, by, 46, 16)) requests.clanJoinAnswer(m->messageId, 1);
        return true;
    }
    const auto me = Char::me();
    if (me && m->senderId != me->charId && m->received < m->needed && isHeld(r.x + r.w - 51, by, 46, 16))
        requests.clanGiveBeans(m->messageId);
    return true;
}
