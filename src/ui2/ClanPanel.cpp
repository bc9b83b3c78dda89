// The clan panel's frame: lifecycle, layout, the per-frame update and input routing, the clan list's
// taps with the join cooldown, the creation form's taps and the command handler.
#include "ui2/ClanPanel.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/Guard.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/InputDialog.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clock.h"
#include "host/Services.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/Image.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"

namespace {

double realSeconds() { return host::clock().realtimeSeconds(); }

// A text made only of spaces, tabs and line breaks comes back empty, so callers need just one
// empty test.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

ClanPanel& ClanPanel::getInstance() {
    if (!instance) instance = std::make_shared<ClanPanel>();
    return *instance;
}

ClanPanel::ClanPanel() {
    if (!sentMark) sentMark = IvraImages::getImage("13.png");
    makeSkills();
    itemDetail.close();
    makeTextField(searchField, "Tìm kiếm", 30, 0, -3, -3);
    makeTextField(nameField, "Tên bang hội", 20, 1, 1, 1);
    loadMembers();
}

// The three offsets shift text, placeholder and caret separately, because the two fields need
// different vertical corrections.
void ClanPanel::makeTextField(TextInput& field, const std::string& placeholder, int32_t maxLength, int32_t textY,
                              int32_t placeholderY, int32_t caretY) {
    field.title.clear();
    field.placeholder = placeholder;
    field.setInputMode(TextInput::INPUT_TEXT);
    field.maxLength = maxLength;
    field.skinned = true;
    field.backdropImage = nullptr;
    field.textColour = 0x4A2C19;
    field.placeholderColour = 0x8C725E;
    field.caretColour = 0x4A2C19;
    field.marginLeft = 5;
    field.marginRight = 5;
    field.marginTop = 6;
    field.fontSize = 10;
    field.textOffsetY = textY;
    field.placeholderOffsetY = placeholderY;
    field.caretOffsetY = caretY;
}

// ---- clan data ------------------------------------------------------------------------------------

std::shared_ptr<ClanRecord> ClanPanel::ownClan() {
    const auto me = Char::me();
    return me ? me->clan : nullptr;
}

bool ClanPanel::hasClan() { return ownClan() != nullptr; }

int32_t ClanPanel::ownRole() {
    const auto me = Char::me();
    return me ? me->clanRole : 2;
}

// Null means that no list has arrived yet, while an empty list is a search without results;
// requestClanListIfMissing depends on the difference. The pointer leads into the classic panel's
// own list, so fetch it anew for each use instead of storing it.
const std::vector<std::shared_ptr<ClanRecord>>* ClanPanel::clanList() const {
    if (!GameCanvas::panel || !GameCanvas::panel->clanList) return nullptr;
    return &*GameCanvas::panel->clanList;
}

void ClanPanel::loadMembers() {
    members.clear();
    if (!GameCanvas::panel) return;
    for (const auto& m : GameCanvas::panel->ownMemberList) members.push_back(m);
}

// Compares the records by identity, not content: a record changed in place counts as the same, a
// newly read one does not. The size test comes first and stops the loop from indexing past the end
// of members.
void ClanPanel::refreshMembersIfChanged() {
    if (!GameCanvas::panel) return;
    const auto& list = GameCanvas::panel->ownMemberList;
    bool same = int32_t(members.size()) == list.size();
    for (int32_t i = 0; same && i < list.size(); ++i) same = members[size_t(i)] == list.get(i);
    if (same) return;
    loadMembers();
    memberLayout.valid = false;
    // A reload replaced the records: the popup of a member that left or was read again closes.
    if (memberPopup.isShow &&
        std::find(members.begin(), members.end(), memberPopup.member) == members.end())
        closeMemberPopup();
}

void ClanPanel::markOwnLayoutsStale() {
    infoLayout.valid = chestLayout.valid = requestLayout.valid = memberLayout.valid = false;
}

// Does nothing without a panel, so arriving clan data does not create one. Popups are checked
// after the reload, because a member or chest item they show may be gone by then.
void ClanPanel::onClanDataChanged() {
    if (!instance) return;
    ClanPanel& p = *instance;
    p.markOwnLayoutsStale();
    p.buildInfoCommands();
    p.loadMembers();
    if (p.memberPopup.isShow && std::find(p.members.begin(), p.members.end(), p.memberPopup.member) == p.members.end())
        p.closeMemberPopup();
    if (p.itemDetail.isOpen() && !p.chestPopupMatches()) p.closeItemDetail();
}

// ---- lifecycle ------------------------------------------------------------------------------------

void ClanPanel::open() {
    if (!GameCanvas::isNewInterface) return;
    selectedClan = -1;
    mode = ClanPanelMode::BangHoi;
    selectedMember = -1;
    joinCooldown = false;
    selectedSkillSlot = 0;
    // The icon templates are requested early, so that they are likely there when a clan is
    // created; tapCreate handles the case where they are not.
    if (ClanIconTemplate::templates.size() == 0) RequestSender::getInstance().clanInfo(1, -1, "");
    buildInfoCommands();
    loadMembers();
    if (hasClan()) IvraClanRequests::requestClanData();
    markOwnLayoutsStale();
    clanLayout.valid = false;
    closeItemDetail();
    show();
}

void ClanPanel::show() {
    // Without the new interface the game screen is shown in place of this panel.
    if (!GameCanvas::isNewInterface) {
        GameScr::getInstance().show();
        return;
    }
    selectedClan = -1;
    shown = true;
    GameScr::isLoadingMap = true;
    // Hides the classic panel so that the two are not open together.
    if (GameCanvas::panel) GameCanvas::panel->isShown = false;
    // Forced, because the centre may be unchanged since the last time while the list layouts still
    // have to be made again.
    layout(true);
    requestClanListIfMissing();
    ScreenBase::show();
}

void ClanPanel::requestClanListIfMissing() {
    if (!clanList()) RequestSender::getInstance().clanSearch("");
}

// Drops the pending upgrade and deposit along with the view, so a late answer to an old question
// finds nothing to send.
void ClanPanel::close() {
    hasPendingUpgrade = false;
    shown = false;
    clearDeposit();
    selectedClan = -1;
    closeMemberPopup();
    closeItemDetail();
    searchField.setFocused(false);
    nameField.setFocused(false);
    GameScr::getInstance().show();
}

// Slot, item and template describe one chest choice and are cleared together; a leftover slot
// could otherwise be withdrawn by a later ACT_WITHDRAW.
void ClanPanel::closeItemDetail() {
    selectedChestSlot = -1;
    chestPopupItem.reset();
    chestPopupTemplate = -1;
    itemDetail.close();
    itemDetail.firstCommand.reset();
    itemDetail.secondCommand.reset();
}

// An index of -1 makes the check in ACT_DEPOSIT fail, so clearing these fields is enough to cancel
// a deposit.
void ClanPanel::clearDeposit() {
    depositIndex = -1;
    depositQuantity = 0;
    depositItem.reset();
    depositTemplate = -1;
}

// ---- layout ---------------------------------------------------------------------------------------

int32_t ClanPanel::buttonHeight() {
    // The image may be missing or have no height, and then 20 keeps the fields and buttons
    // touchable.
    const auto& image = images().normal[1];
    return image && image->getHeight() >= 1 ? image->getHeight() : 20;
}

// Recomputes only when the canvas centre moved, unless forced. With a background 400 wide and the
// centre at 300, panelX is 110 and the content runs from 164 to 482, inside the panel's right edge
// at 510.
void ClanPanel::layout(bool force) {
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    if (!force && cx == centreX && cy == centreY) return;
    centreX = cx;
    centreY = cy;
    const auto& bg = images().background;
    const int32_t w = bg ? bg->getWidth() : kFallbackWidth, h = bg ? bg->getHeight() : kFallbackHeight;
    panelW = w;
    panelH = h;
    panelX = cx - w / 2 + 10;
    panelY = cy - h / 2 - 8;
    contentX = cx - w / 2 + 64;
    contentY = cy - h / 2 + 21;
    contentW = w - 82;
    contentH = h - 39;
    placeSearchField();
    // All list areas are derived from the content area, so each has to be laid out again.
    clanLayout.valid = false;
    markOwnLayoutsStale();
}

void ClanPanel::placeSearchField() {
    searchField.x = contentX;
    searchField.y = contentY + 2;
    // The 122 pixels kept free hold the two buttons tested in tapClanList: 5 + 56 + 5 + 56. Change
    // both places together.
    searchField.w = contentW - 122;
    searchField.h = buttonHeight();
}

void ClanPanel::placeNameField() {
    nameField.x = contentX + (contentW - 180) / 2;
    nameField.y = contentY + 50;
    nameField.w = 180;
    nameField.h = buttonHeight();
}

ClanPanel::Rect ClanPanel::modeButtonRect(int32_t a) const {
    const bool current = int32_t(mode) == a;
    const auto& image = current ? images().modeCurrent : images().modeOther;
    const auto& active = images().modeCurrent;
    const int32_t w = image ? image->getWidth() : (current ? 82 : 38), h = image ? image->getHeight() : 34;
    // The step uses the current button's image for both places, so the buttons do not move up or
    // down when the mode changes.
    const int32_t step = (active ? active->getHeight() : 34) + 10;
    // The right edge is fixed at panelX + 40, so the wider current button reaches further left.
    // With panelX 110 and the fallback widths, the current one spans 68 to 150 and the other 112
    // to 150.
    return {panelX - w + 40, panelY + a * step + 55, w, h};
}

ClanPanel::Rect ClanPanel::clanListRect() const {
    const int32_t y = searchField.y + buttonHeight() + 5;
    // The list ends 45 pixels above the panel's bottom, but is at least 20 high even on a tiny
    // panel.
    return {contentX, y, contentW, std::max(20, panelY + panelH - y - 45)};
}

ClanPanel::Rect ClanPanel::tabListRect() const {
    const int32_t y = contentY + 30;
    return {contentX, y, contentW, std::max(20, panelY + panelH - y - 45)};
}

ClanPanel::Rect ClanPanel::infoTextRect() const {
    const int32_t y = contentY + 70;
    // The height is bounded by both the content area and the panel, whichever ends first. With
    // contentY 61, contentH 201, panelY 32 and panelH 240 the limits are 63 and 121, so the text
    // gets 63.
    return {contentX, y, std::min(183, contentW),
            std::max(20, std::min(contentY + contentH - y - 68, panelY + panelH - y - 20))};
}

ClanPanel::Rect ClanPanel::closeRect() const { return {panelX + panelW - 20, panelY, 24, 24}; }

// Does nothing while area and count match the remembered layout and valid is still set. Clearing
// valid is how the other methods force a new setup.
void ClanPanel::layoutList(ScrollState& s, ListLayout& l, const Rect& r, int32_t count) {
    if (l.valid && l.x == r.x && l.y == r.y && l.w == r.w && l.h == r.h && l.count == count) return;
    const int32_t kept = s.offsetY, keptTarget = s.targetY;
    s.configure(count, kRowPitch, r.x, r.y, r.w, r.h, true, 1);
    // The old position is put back after configure, so a changed count does not lose the reader's
    // place.
    s.offsetY = kept;
    s.targetY = keptTarget;
    // Even a list that fits its area can be scrolled by up to 9 pixels.
    s.maxY = std::max(s.maxY, 9);
    l = {true, r.x, r.y, r.w, r.h, count};
}

void ClanPanel::layoutClanList() {
    const auto* list = clanList();
    layoutList(clanScroll, clanLayout, clanListRect(), list ? int32_t(list->size()) : 0);
}

// ---- hit tests ------------------------------------------------------------------------------------

bool ClanPanel::isHeld(int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isPointerIn(x, y, w, h); }

// Gives the row under the pointer, or -1 outside the area, in the gap between rows or below the
// last row.
int32_t ClanPanel::rowAtPointer(int32_t x, int32_t y, int32_t w, int32_t h, int32_t offset, int32_t count) {
    if (!isHeld(x, y, w, h)) return -1;
    const int64_t p = int64_t(offset) + GameCanvas::pointerY - y;
    // A remainder of 31 is the gap that belongs to no row. The remainder is made positive first,
    // because p is negative when the list is pulled below its top; such small negative values
    // still divide to row 0.
    if (p < -31 || ((p % kRowPitch) + kRowPitch) % kRowPitch == 31) return -1;
    const int64_t row = p / kRowPitch;
    if (row >= count) return -1;
    return int32_t(row);
}

void ClanPanel::applyWheel(ScrollState& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t step) {
    if (GameCanvas::scrollDelta == 0) return;
    // The wheel follows the mouse position, not the last touch.
    const int32_t px = GameCanvas::mouseX, py = GameCanvas::mouseY;
    if (px < x || px > x + w || py < y || py > y + h) return;
    // Stops a running fling, which would otherwise carry the list on from the new position.
    s.fling = 0;
    s.targetY = std::clamp(s.targetY + step * GameCanvas::scrollDelta, 0, std::max(0, s.maxY));
    s.offsetY = s.targetY;
    // Consumed here, so one wheel step does not move a second list.
    GameCanvas::scrollDelta = 0;
}

bool ClanPanel::dispatchListTap(bool (ClanPanel::*handler)()) {
    // The flag is raised only while the handler runs and lowered afterwards, so a later look at it
    // does not find the same tap again.
    GameCanvas::releasePending = true;
    const bool handled = (this->*handler)();
    GameCanvas::releasePending = false;
    return handled;
}

// ---- update ---------------------------------------------------------------------------------------

void ClanPanel::update() {
    guard::run("-upd-bang", [&] {
        // Runs even while the panel is hidden, so a pending request does not depend on the panel
        // staying open.
        IvraClanRequests::tickPendingRequest();
        if (!GameCanvas::isNewInterface) {
            // Covers a change to the classic interface while the panel is open.
            if (shown) close();
            return;
        }
        if (!shown) return;
        if (joinCooldown && realSeconds() - joinCooldownSince >= kJoinCooldownSeconds) joinCooldown = false;
        layout(false);
        // The game screen goes on running under the panel.
        GameScr::getInstance().update();
        for (ScrollState* s : {&clanScroll, &memberScroll, &requestScroll, &chestScroll, &infoScroll}) s->updateMotion();
        // Must come before updateListPointer, so that a tapped row is looked up in the current
        // member list.
        refreshMembersIfChanged();
        updateListPointer();
        if (mode == ClanPanelMode::DanhSach) {
            placeSearchField();
            searchField.update();
        } else if (!hasClan()) {
            placeNameField();
            nameField.update();
        }
        if (picker) {
            if (picker->isOpen) {
                picker->update();
            } else {
                picker.reset();
                if (!pendingClanName.empty()) {
                    close();
                    return;
                }
            }
        }
        // Picks up a creation that tapCreate put on hold. The picker opens in the first frame in
        // which templates exist, and clearing the name afterwards makes it open just once.
        if (!pendingClanName.empty() && ClanIconTemplate::templates.size() > 0) {
            openPicker(pendingClanName);
            pendingClanName.clear();
        }
    });
}

void ClanPanel::openPicker(const std::string& name) {
    if (!picker) picker = std::make_shared<ClanIconPicker>();
    // The picker may be reused from an earlier opening, so the name is set each time.
    picker->clanName = name;
    picker->open(false);
}

void ClanPanel::updateListPointer() {
    // While something lies over the lists, they must neither scroll nor take taps.
    if (memberPopup.isShow || (picker && picker->isOpen) || GameCanvas::currentDialog || GameCanvas::menu->showing ||
        itemDetail.item) return;
    if (mode == ClanPanelMode::DanhSach) {
        layoutClanList();
        const ScrollHit hit = clanScroll.handlePointer();
        if (hit.isSelect) dispatchListTap(&ClanPanel::tapClanList);
        return;
    }
    if (!hasClan()) return;
    // Tab 3, the chest, is missing here because updateKey gives it its input through
    // updateChestInput.
    if (currentTab == 0) {
        layoutInfo();
        infoScroll.handlePointer();
    } else if (currentTab == 1) {
        layoutMembers();
        if (memberScroll.handlePointer().isSelect) dispatchListTap(&ClanPanel::tapMemberRow);
    } else if (currentTab == 2) {
        layoutRequests();
        if (requestScroll.handlePointer().isSelect) dispatchListTap(&ClanPanel::tapRequestRow);
    }
}

// ---- input ----------------------------------------------------------------------------------------

void ClanPanel::keyPress(int32_t keyCode) {
    if (!shown) return;
    // Keys reach a field only in the mode that shows it, so a focus left over elsewhere receives
    // nothing.
    if (mode == ClanPanelMode::DanhSach && searchField.focused) searchField.keyPressed(keyCode);
    else if (mode == ClanPanelMode::BangHoi && !hasClan() && nameField.focused) nameField.keyPressed(keyCode);
}

void ClanPanel::updateKey() {
    const bool done = guard::run("-key-bang", [&] {
        if (!shown || !GameCanvas::isNewInterface) return;
        auto& keys = GameCanvas::keysPressed;
        // An open picker takes all input, and nothing below it is looked at.
        if (picker && picker->isOpen) {
            picker->updateKeys();
            return;
        }
        // A dialog or the menu over the panel takes its own input.
        if (GameCanvas::currentDialog || GameCanvas::menu->showing) return;
        // Key 12 closes the panel otherwise, so it is dropped while a text field has the focus.
        if (searchField.focused || nameField.focused) {
            keys[12] = false;
            keys[25] = false;
        } else if (keys[12]) {
            keys[12] = false;
            // Goes back one level at a time: first the member popup, then the panel.
            if (memberPopup.isShow) closeMemberPopup();
            else close();
            return;
        }
        // The member popup is modal, so a release beside its buttons must not reach the list under
        // it.
        if (memberPopup.isShow) {
            if (GameCanvas::releasePending) tapMemberPopup();
            GameCanvas::releasePending = false;
            return;
        }
        // The item detail's commands lie over the chest grid: they come first.
        if (itemDetail.item && GameCanvas::releasePending && tapItemDetailCommands()) {
            GameCanvas::clearPointer();
            return;
        }
        const Rect cl = clanListRect(), tl = tabListRect(), it = infoTextRect();
        if (mode == ClanPanelMode::DanhSach) {
            // Laid out first, so the wheel is clamped to the current range.
            layoutClanList();
            applyWheel(clanScroll, cl.x, cl.y, cl.w, cl.h, kRowPitch);
        } else if (hasClan()) {
            if (currentTab == 1) applyWheel(memberScroll, tl.x, tl.y, tl.w, tl.h, kRowPitch);
            else if (currentTab == 2) applyWheel(requestScroll, tl.x, tl.y, tl.w, tl.h, kRowPitch);
            else if (currentTab == 3 && updateChestInput()) return;
            else if (currentTab == 0) applyWheel(infoScroll, it.x, it.y, it.w, it.h, 10);
        }
        // Everything below needs a finished tap; without one only the pressed keys are dropped.
        if (!GameCanvas::releasePending) {
            GameCanvas::clearKeysPressed();
            GameCanvas::releasePending = false;
            return;
        }
        if (routeRelease()) {
            GameCanvas::clearPointer();
            return;
        }
        // A release on an empty spot of the panel is swallowed, while one outside closes it. The
        // parts that stick out, such as the mode buttons, were already tried in routeRelease.
        if (isHeld(panelX, panelY, panelW, panelH)) {
            GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
        } else {
            GameCanvas::clearPointer();
            close();
        }
        GameCanvas::releasePending = false;
    });
    // If the guarded body did not run to its end, the keys are dropped so that the next frame does
    // not meet the same press.
    if (!done) GameCanvas::clearKeysPressed();
}

bool ClanPanel::routeRelease() {
    // Comes first because the close button reaches 4 pixels past the panel's right edge and lies
    // over other areas.
    const Rect c = closeRect();
    if (isHeld(c.x, c.y, c.w, c.h)) {
        close();
        return true;
    }
    if (tapModeButtons()) return true;
    if (mode == ClanPanelMode::DanhSach) return tapClanList();
    // Without a clan, this mode shows the creation form, so the tabs are not tested.
    if (!hasClan()) return tapCreate();
    if (itemDetail.item) {
        // A release beside the open item detail closes it.
        if (!isHeld(itemDetail.x, itemDetail.y, itemDetail.width, itemDetail.height)) closeItemDetail();
        // On the chest tab the grid still gets the release, after any closing above. Both ways out
        // count as handled, so updateKey does not go on to close the panel.
        if (currentTab != 3 || !tapChestTab()) return true;
        return true;
    }
    return tapTabBar() || tapOwnClan();
}

bool ClanPanel::tapModeButtons() {
    for (int32_t a = 0; a < 2; ++a) {
        const Rect r = modeButtonRect(a);
        if (!isHeld(r.x, r.y, r.w, r.h)) continue;
        // A tap on the current mode is used up but resets nothing.
        if (a == int32_t(mode)) return true;
        closeItemDetail();
        mode = ClanPanelMode(a);
        selectedClan = -1;
        searchField.setFocused(false);
        nameField.setFocused(false);
        if (mode == ClanPanelMode::BangHoi) markOwnLayoutsStale();
        else clanLayout.valid = false;
        return true;
    }
    return false;
}

bool ClanPanel::tapClanList() {
    // The two buttons are placed from the field's right edge, matching the room that
    // placeSearchField leaves.
    const int32_t fx = searchField.x + searchField.w, fy = searchField.y, bh = buttonHeight();
    if (isHeld(fx + 5, fy, 56, bh)) {
        RequestSender::getInstance().clanSearch(trimmed(searchField.text));
        searchField.setFocused(false);
        return true;
    }
    if (isHeld(fx + 66, fy, 56, bh)) {
        // An empty name is the same request the panel makes when it has no list yet. This button
        // also ends a running join cooldown.
        RequestSender::getInstance().clanSearch("");
        joinCooldown = false;
        selectedClan = -1;
        searchField.setFocused(false);
        return true;
    }
    if (isHeld(searchField.x, searchField.y, searchField.w, searchField.h)) {
        searchField.setFocus(true);
        return true;
    }
    const auto* list = clanList();
    if (!list || list->empty()) return false;
    const Rect r = clanListRect();
    layoutClanList();
    const int32_t row = rowAtPointer(r.x, r.y, r.w, r.h, clanScroll.offsetY, int32_t(list->size()));
    if (row < 0) return false;
    // The row's top on the screen: with r.y 100, row 0 and an offset of 10 it is 90.
    const int32_t rowY = r.y + kRowPitch * row - clanScroll.offsetY;
    // A clan member has no join button, so a tap anywhere in the row selects it. Otherwise only
    // the 40 by 16 area near the right edge asks to join.
    if (hasClan() || !isHeld(r.x + r.w - 45, rowY + 8, 40, 16)) {
        selectedClan = row;
        searchField.setFocused(false);
        return true;
    }
    // A tap during the cooldown is used up without a request; update ends the cooldown after
    // kJoinCooldownSeconds.
    if (joinCooldown) return true;
    joinCooldown = true;
    joinCooldownSince = realSeconds();
    const auto& clan = (*list)[size_t(row)];
    if (!clan) {
        // No request goes out for an empty record, so the cooldown just started is taken back.
        joinCooldown = false;
        return true;
    }
    GameCanvas::endDialog();
    RequestSender::getInstance().clanChat(2, "", clan->id);
    searchField.setFocused(false);
    return true;
}

bool ClanPanel::tapCreate() {
    // Places the field before testing it, so the button position below, which is derived from it,
    // is current as well.
    placeNameField();
    if (isHeld(nameField.x, nameField.y, nameField.w, nameField.h)) {
        nameField.setFocus(true);
        return true;
    }
    const int32_t bh = buttonHeight();
    if (!isHeld(contentX + (contentW - 60) / 2, nameField.y + bh + 20, 60, 30)) return false;
    const std::string name = trimmed(nameField.text);
    if (name.empty()) {
        if (GameScr::infoBox) GameScr::infoBox->addInfo("Tên bang hội không được để trống", 0);
        return true;
    }
    // With the templates at hand the picker opens at once. Otherwise they are requested behind a
    // wait notice and the name is kept until update sees them arrive.
    if (ClanIconTemplate::templates.size() > 0) {
        openPicker(name);
    } else {
        NoticeBox::showWait();
        RequestSender::getInstance().clanInfo(1, -1, "");
        pendingClanName = name;
    }
    nameField.setFocused(false);
    return true;
}

// ---- commands -------------------------------------------------------------------------------------

void ClanPanel::donateFromInput(bool gold) {
    const std::string text = trimmed(GameCanvas::inputDialog ? GameCanvas::inputDialog->field.text : std::string());
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would make a good
    // number look wrong.
    errno = 0;
    const long long amount = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number in range: "12a" stops at the letter and fails, and twenty
    // nines overflow and fail. "-5" does parse, but is refused by the test for more than 0.
    const bool parsed = !text.empty() && end && *end == '\0' && errno == 0;
    if (parsed && amount > 0) {
        confirmDonation(gold, int64_t(amount));
        return;
    }
    GameCanvas::endDialog();
    if (GameScr::infoBox) GameScr::infoBox->addInfo("Số lượng hiến phải lớn hơn 0", 0);
}

void ClanPanel::onAction(int32_t actionId, const std::any& argument) {
    if (!GameCanvas::isNewInterface) return;
    auto& requests = RequestSender::getInstance();
    switch (actionId) {
        case ACT_LEAVE:
            requests.clanLeave();
            GameCanvas::endDialog();
            return;
        case ACT_CANCEL:
        case ACT_NO:
            // Saying no also forgets a chosen deposit, so it cannot be confirmed later.
            clearDeposit();
            GameCanvas::endDialog();
            return;
        case ACT_SLOGAN: {
            const std::string text = GameCanvas::inputDialog ? GameCanvas::inputDialog->field.text : std::string();
            if (!text.empty()) {
                const auto clan = ownClan();
                // The request carries icon and slogan together, so the current icon id goes along
                // with the new text. An empty text sends nothing.
                requests.clanInfo(4, int8_t(clan ? clan->iconId : 0), text);
            }
            GameCanvas::endDialog();
            return;
        }
        case ACT_DISBAND:
            IvraClanRequests::requestDisband();
            GameCanvas::endDialog();
            if (GameScr::infoBox) GameScr::infoBox->addInfo("Đã gửi yêu cầu giải tán bang hội", 0);
            return;
        case ACT_DONATE_GOLD:
        case ACT_DONATE_GEMS: donateFromInput(actionId == ACT_DONATE_GOLD); return;
        case ACT_DONATE:
            IvraClanRequests::requestDonate(pendingDonationGold, pendingDonation);
            GameCanvas::endDialog();
            return;
        case ACT_WITHDRAW: {
            const int32_t slot = selectedChestSlot;
            // Only slots from 0 to 255 are sent; -1 means that none is chosen.
            if (slot >= 0 && slot <= 255) {
                // The chest may have changed while the popup was open, so the slot alone does not
                // prove that it still holds the item shown.
                if (chestPopupMatches()) {
                    IvraClanRequests::requestWithdraw(slot);
                } else if (GameScr::infoBox) {
                    GameScr::infoBox->addInfo("Vật phẩm đã thay đổi, vui lòng chọn lại", 1);
                }
            }
            closeItemDetail();
            return;
        }
        case ACT_DEPOSIT_ITEM:
            // The pointer form of any_cast gives null for another type instead of throwing, and
            // the deposit is then dropped.
            if (const auto* index = std::any_cast<int32_t>(&argument)) chooseDepositItem(*index);
            else clearDeposit();
            return;
        case ACT_DEPOSIT_QUANTITY: {
            const std::string text =
                trimmed(GameCanvas::inputDialog ? GameCanvas::inputDialog->field.text : std::string());
            char* end = nullptr;
            errno = 0;
            const long n = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
            // long has 32 or 64 bits depending on the platform. 3000000000 is caught by errno in
            // the first case and by the INT32_MAX test in the second, so the cast below cannot cut
            // off a value.
            const bool parsed = !text.empty() && end && *end == '\0' && errno == 0 && n <= INT32_MAX;
            if (parsed && n > 0) {
                confirmDeposit(int32_t(n));
                return;
            }
            clearDeposit();
            GameCanvas::endDialog();
            if (GameScr::infoBox) GameScr::infoBox->addInfo("Số lượng gửi phải lớn hơn 0", 1);
            return;
        }
        case ACT_DEPOSIT: {
            const auto me = Char::me();
            // The bag may have become shorter since the choice, so the index is checked before it
            // is used.
            const bool inBag = me && depositIndex >= 0 && size_t(depositIndex) < me->bag.size();
            const auto item = inBag ? me->bag[size_t(depositIndex)] : nullptr;
            // The bag may have changed since the question: only the very item asked about goes.
            const bool same = item && item == depositItem && item->template_ &&
                              item->template_->templateId == depositTemplate && item->quantity >= depositQuantity;
            // Having fewer than asked for is refused too: with 10 chosen and 8 left, nothing is
            // sent.
            if (!same) {
                if (GameScr::infoBox) GameScr::infoBox->addInfo("Vật phẩm đã thay đổi, vui lòng chọn lại", 1);
            } else if (depositIndex <= 255 && depositQuantity > 0) {
                IvraClanRequests::requestDeposit(depositIndex, depositQuantity);
            }
            clearDeposit();
            GameCanvas::endDialog();
            return;
        }
        case ACT_UPGRADE:
            if (hasPendingUpgrade) IvraClanRequests::requestUpgrade(pendingUpgradeClanId, pendingUpgrade);
            // Cleared after the first answer, so a repeated one does not send the upgrade twice.
            hasPendingUpgrade = false;
            GameCanvas::endDialog();
            return;
        case ACT_LEADER:
        case ACT_PROMOTE:
        case ACT_DEMOTE:
        case ACT_KICK: {
            // The argument shares ownership of the member record, so it stays readable even if the
            // member list was reloaded meanwhile.
            const auto* member = std::any_cast<std::shared_ptr<MemberInfo>>(&argument);
            if (!member || !*member) return;
            // The codes are 0 for leader, 1 for promote, 2 for demote and -1 for kick.
            const int8_t code = actionId == ACT_LEADER ? 0 : actionId == ACT_PROMOTE ? 1 : actionId == ACT_DEMOTE ? 2 : -1;
            requests.clanMemberCommand((*member)->charId, code);
            closeMemberPopup();
            // Asks for the member list again, so that the panel can show the result of the
            // command.
            if (const auto clan = ownClan()) requests.clanMembers(clan->id);
            return;
        }
        case ACT_POPUP_CLOSE: closeMemberPopup(); return;
        default: return;
    }
}
