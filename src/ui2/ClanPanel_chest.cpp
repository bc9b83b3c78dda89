// The clan's shared resources in the clan panel: the donation dialogs, the chest tab (40 slots, the
// item detail with "Rút ra", the deposit menu and its questions) and the upgrade tab. Every change
// goes to the server through IvraClanRequests.
#include <algorithm>
#include <string>

#include "base/GameUtil.h"
#include "base/ObjectList.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/InputDialog.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

// Does nothing until the game screen has its info box, so callers need no check of their own.
void notice(const std::string& text, int32_t kind) {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, kind);
}

// Opens the shared number dialog; its confirm command brings the panel back through `action`.
// Without a dialog the call returns silently and no question appears.
void openInput(const std::string& prompt, int32_t maxLength, ClanPanel* panel, int32_t action) {
    if (!GameCanvas::inputDialog) return;
    // The dialog object is shared, so the length limit is set before each opening; otherwise the
    // one left by the previous question would apply.
    GameCanvas::inputDialog->field.maxLength = maxLength;
    GameCanvas::inputDialog->open(prompt, std::make_shared<Command>("Xác nhận", panel, action),
                                  TextInput::INPUT_NUMBER);
}

}  // namespace

// ---- donations ------------------------------------------------------------------------------------

void ClanPanel::askDonation(bool gold) {
    // Twelve digits allow up to 999,999,999,999, more than 32 bits hold, which is why
    // confirmDonation takes the amount as int64_t.
    openInput(std::string("Nhập số ") + (gold ? "vàng" : "ngọc") + " muốn hiến", 12, this,
              gold ? ACT_DONATE_GOLD : ACT_DONATE_GEMS);
}

// The "Có" command carries no argument, so the currency and the amount wait in the two pending
// fields until ACT_DONATE arrives. They must be set before the dialog is shown.
void ClanPanel::confirmDonation(bool gold, int64_t amount) {
    pendingDonationGold = gold;
    pendingDonation = amount;
    GameCanvas::showDialog("Bạn có muốn hiến " + GameUtil::compactAmountText(amount) + " " + (gold ? "vàng" : "ngọc") +
                               " cho bang hội?",
                           std::make_shared<Command>("Có", this, ACT_DONATE),
                           std::make_shared<Command>("Không", this, ACT_NO));
}

// ---- chest ----------------------------------------------------------------------------------------

ClanPanel::Rect ClanPanel::chestRect() const {
    // The height is also capped by the bag grid's width less 7, so a tall window leaves room below
    // the chest instead of stretching it.
    return {contentX, contentY + 30, contentW, std::min(contentH - 30, IvraItemGrid::bagGridWidth() - 7)};
}

// Works out the ten-column grid that painting, scrolling and tapping all share, so the three agree
// on where a slot lies. Slots are 2 px apart: ten slots and nine gaps give 10 * slot + 18. With
// r.w = 370 the slot is 342 / 10 = 34, the grid 358 wide, and it starts 6 px inside the rectangle.
// Below a width of 208 the slot stays at 18.
ClanPanel::ChestGrid ClanPanel::chestGridGeometry() const {
    const Rect r = chestRect();
    ChestGrid c;
    c.slot = std::max(18, (r.w - 28) / 10);
    c.w = 10 * c.slot + 18;
    c.x = r.x + (r.w - 10 * c.slot - 28) / 2 + 5;
    c.y = r.y + 5;
    // Takes off 5 px above the grid and 25 below it. The count and the deposit button sit in that
    // lower strip: the button ends at bottom + 18, just inside the frame, which ends at bottom +
    // 19.
    c.h = r.h - 30;
    c.bottom = c.y + c.h;
    return c;
}

// The result has exactly kChestSlots entries: without a clan, or with a chest of another size,
// they are all empty. Callers can therefore index 0 to 39 without checking the size.
std::vector<std::shared_ptr<Item>> ClanPanel::chestItems() {
    const auto clan = ownClan();
    if (clan && clan->chest.size() == size_t(kChestSlots)) return clan->chest;
    return std::vector<std::shared_ptr<Item>>(size_t(kChestSlots));
}

void ClanPanel::layoutChest() {
    const ChestGrid c = chestGridGeometry();
    ListLayout& l = chestLayout;
    // The number of slots is fixed, so the layout's count field holds the slot size here.
    if (l.valid && l.x == c.x && l.y == c.y && l.w == c.w && l.h == c.h && l.count == c.slot) return;
    // The scroll position is saved and put back around configure, so a layout marked stale by new
    // clan data does not move the list under the player.
    const int32_t kept = chestScroll.offsetY, keptTarget = chestScroll.targetY;
    chestScroll.configure(kChestSlots, c.slot + 2, c.x, c.y, c.w, c.h, true, 10);
    chestScroll.offsetY = kept;
    chestScroll.targetY = keptTarget;
    l = {true, c.x, c.y, c.w, c.h, c.slot};
}

void ClanPanel::paintChest(DrawContext& g) {
    const Rect r = chestRect();
    const ChestGrid c = chestGridGeometry();
    layoutChest();
    if (const auto& box = images().chestBox) IvraImages::drawNineSlice(g, box, r.x, r.y, r.w, r.h - 6, 6, 0, false);
    g.setClip(c.x, c.y, c.w + c.slot, c.h);
    const auto clan = ownClan();
    // Reads the chest in place rather than through chestItems, which would copy forty pointers on
    // every paint. The static empty pointer gives the reference below something lasting to bind
    // to.
    const bool whole = clan && clan->chest.size() == size_t(kChestSlots);
    static const std::shared_ptr<Item> none;
    int32_t used = 0;
    for (int32_t i = 0; i < kChestSlots; ++i) {
        const std::shared_ptr<Item>& item = whole ? clan->chest[size_t(i)] : none;
        // Counted before the visibility test, so slots scrolled out of view are part of the total
        // too.
        if (item) ++used;
        // With a slot of 34, index 23 is column 3, row 2: 108 px right of the grid's edge and 72
        // px down, less the scroll offset.
        const int32_t sx = c.x + (c.slot + 2) * (i % 10), sy = c.y + (c.slot + 2) * (i / 10) - chestScroll.offsetY;
        if (sy > c.y + c.h || sy + c.slot < c.y) continue;
        IvraItemGrid::drawSlot(g, item, sx, sy, c.slot, c.slot, i == selectedChestSlot, false);
    }
    GameScr::resetClip(g);
    // The text is rebuilt when the count differs from the one last shown; the initial -1 forces
    // the first build.
    if (used != chestCountShown) {
        chestCountText = "Số lượng " + std::to_string(used) + "/" + std::to_string(kChestSlots);
        chestCountShown = used;
    }
    drawShadowText(g, chestCountText, r.x + 6, c.bottom + 2, 7, 0xFFFFFF, FontStyle::LEFT);
    static const std::string deposit = "Gửi vào";
    // tapChestTab tests this same rectangle, so a change of place or size has to be made in both.
    drawActionButton(g, r.x + r.w - 57, c.bottom + 2, 52, 16, deposit, 7, -3);
}

// Handles one frame of chest input in a fixed order: wheel, slot tap, then drag. True means a tap
// was used up and the caller should not offer it to anything else; a wheel step alone still
// returns false.
bool ClanPanel::updateChestInput() {
    layoutChest();
    const ChestGrid c = chestGridGeometry();
    if (GameCanvas::scrollDelta != 0 && isHeld(c.x, c.y, c.w, c.h)) {
        // One wheel step moves one row. maxY is raised to at least 0 because std::clamp needs its
        // lower bound not to exceed the upper one.
        chestScroll.targetY = std::clamp(chestScroll.targetY + GameCanvas::scrollDelta * (c.slot + 2), 0,
                                         std::max(0, chestScroll.maxY));
        // The offset jumps straight to the target, and the wheel step is cleared so that no other
        // list scrolls by it as well.
        chestScroll.offsetY = chestScroll.targetY;
        GameCanvas::scrollDelta = 0;
    }
    // tapChestSlot changes the selection, so it stands last in the condition and runs just for a
    // valid press that has been released.
    if (GameCanvas::pressValid && GameCanvas::releasePending && tapChestSlot()) {
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
        // The press began the grid's drag: it ends with the tap, or the next press would scroll.
        chestScroll.dragging = false;
        return true;
    }
    // The open item detail lies over the grid: its taps are its own.
    if (itemDetail.item) return false;
    // A chest that fits its view has nothing to drag, so the pointer is passed to the scroll state
    // just when there is a range to scroll.
    if (chestScroll.maxY > 0 && chestScroll.handlePointer().isSelect) {
        dispatchListTap(&ClanPanel::tapChestTab);
        return true;
    }
    return false;
}

// The deposit button lies below the grid, so it is tested on its own before the tap is tried as a
// slot.
bool ClanPanel::tapChestTab() {
    const Rect r = chestRect();
    const ChestGrid c = chestGridGeometry();
    if (isHeld(r.x + r.w - 57, c.bottom + 2, 52, 16)) {
        openDepositMenu();
        return true;
    }
    return tapChestSlot();
}

// Turns the pointer into a slot index, then selects the slot and opens its item. With a slot of 34
// the pitch is 36: a pointer 80 px right and 40 px down, unscrolled, gives column 2, row 1, index
// 12. Returns true for an empty slot too, since the tap was still used.
bool ClanPanel::tapChestSlot() {
    const ChestGrid c = chestGridGeometry();
    if (!isHeld(c.x, c.y, c.w, c.h)) return false;
    const int32_t pitch = c.slot + 2;
    const int32_t column = (GameCanvas::pointerX - c.x) / pitch;
    // The scroll offset is added back to get the position within the whole chest; 64 bits keep the
    // sum from overflowing.
    const int64_t along = int64_t(GameCanvas::pointerY) + chestScroll.offsetY - c.y;
    if (column < 0 || column > 9 || along < 0) return false;
    const auto row = int32_t(along / pitch);
    const int32_t sx = c.x + pitch * column, sy = c.y + pitch * row - chestScroll.offsetY;
    // Rejects the 2 px gaps: at 71 px the division gives column 1, but that slot covers 36 to 70.
    if (!isHeld(sx, sy, c.slot, c.slot)) return false;
    const int32_t index = column + 10 * row;
    if (index < 0 || index >= kChestSlots) return false;
    selectedChestSlot = index;
    const std::shared_ptr<Item> item = chestItems()[size_t(index)];
    if (!item) {
        // Restoring the index after closeItemDetail keeps the empty slot highlighted while no
        // popup is open.
        const int32_t kept = selectedChestSlot;
        closeItemDetail();
        selectedChestSlot = kept;
        return true;
    }
    itemDetail.showTagged(item, sx, sy, c.slot, c.slot, std::any(kChestTag), false);
    // Commands the popup may have set up itself are dropped, so the chest offers nothing but its
    // own "Rút ra".
    itemDetail.firstCommand.reset();
    itemDetail.secondCommand.reset();
    chestPopupItem = item;
    chestPopupTemplate = item->template_ ? item->template_->templateId : -1;
    // Members with a role number above 1 see the item's details without the withdraw command.
    if (ownRole() <= 1) {
        auto withdraw = std::make_shared<Command>("Rút ra", this, ACT_WITHDRAW);
        // Places the button in the popup's lower right corner, 8 px from the right edge and 4 px
        // from the bottom.
        withdraw->x = itemDetail.x + itemDetail.width - 56;
        withdraw->y = itemDetail.y + itemDetail.height - 24;
        withdraw->w = 48;
        withdraw->h = 20;
        if (itemDetail.firstCommand) itemDetail.secondCommand = withdraw;
        else itemDetail.firstCommand = withdraw;
    }
    return true;
}

// Tells whether the popup still describes what lies in the slot. An item without a template does
// not match, so the stored -1 cannot pass for a kind. Quantity is not compared: a stack that
// shrank from 10 to 4 still matches.
bool ClanPanel::chestPopupMatches() const {
    if (selectedChestSlot < 0 || !chestPopupItem) return false;
    const auto clan = ownClan();
    if (!clan || clan->chest.size() != size_t(kChestSlots)) return false;
    // Relies on selectedChestSlot being below kChestSlots, as tapChestSlot ensures before storing
    // it.
    const auto& now = clan->chest[size_t(selectedChestSlot)];
    if (!now || !now->template_) return false;
    // A data reply makes new records: the same slot with the same kind of item still matches.
    return now->template_->templateId == chestPopupTemplate;
}

void ClanPanel::paintItemDetailCommands(DrawContext& g) {
    for (const auto& c : {itemDetail.firstCommand, itemDetail.secondCommand}) {
        if (!c) continue;
        // The button is drawn without a caption, and the text is then centred over it by hand, 3
        // px above the middle.
        drawButton(g, c->x, c->y, c->w, c->h, "", false, 7, -3);
        IvraItemGrid::prepareFonts(7);
        const auto white = FontStyle::ivraWhite();
        white->drawStringShadow(g, c->caption, c->x + c->w / 2, c->y + (c->h - white->getHeight()) / 2 - 3,
                                FontStyle::CENTER, FontStyle::ivraDark());
    }
}

bool ClanPanel::tapItemDetailCommands() {
    for (const auto& c : {itemDetail.firstCommand, itemDetail.secondCommand}) {
        if (!isCommandTapped(c)) continue;
        // The extra reference keeps the command alive while it runs, even if its action closes the
        // popup and drops the popup's commands.
        const std::shared_ptr<Command> keep = c;
        keep->perform();
        return true;
    }
    return false;
}

// Starts a deposit: menu, then chooseDepositItem, then the quantity question for a stack, then
// confirmDeposit. The previous choice is cleared first, so an abandoned deposit cannot leak into
// this one.
void ClanPanel::openDepositMenu() {
    clearDeposit();
    const auto me = Char::me();
    if (!me) return;
    ObjectList<std::shared_ptr<Command>> commands;
    // Bag slots beyond index 255 are not offered.
    for (size_t i = 0; i < me->bag.size() && i <= 255; ++i) {
        const auto& item = me->bag[i];
        if (!item || !item->template_ || item->quantity <= 0) continue;
        const std::string name = item->template_->name.empty() ? "Vật phẩm" : item->template_->name;
        // The command carries the bag index, not the menu position: with items in slots 0 and 2,
        // the second entry holds 2. It is stored as int32_t, and std::any needs that exact type to
        // read it back.
        commands.add(std::make_shared<Command>(name + " x" + std::to_string(item->quantity), this, ACT_DEPOSIT_ITEM,
                                               std::any(int32_t(i))));
    }
    if (commands.size() == 0) {
        notice("Hành trang không có vật phẩm để gửi", 1);
        return;
    }
    GameCanvas::menu->show(std::move(commands), 0);
}

void ClanPanel::chooseDepositItem(int32_t bagIndex) {
    const auto me = Char::me();
    const bool inBag = me && bagIndex >= 0 && size_t(bagIndex) < me->bag.size();
    // The bag is read again because it can change while the menu is open.
    const auto item = inBag ? me->bag[size_t(bagIndex)] : nullptr;
    if (!item) {
        clearDeposit();
        notice("Vật phẩm đã thay đổi, vui lòng chọn lại", 1);
        return;
    }
    // These fields must be set before either branch below, since confirmDeposit checks the bag
    // against them.
    depositIndex = bagIndex;
    depositItem = item;
    depositTemplate = item->template_ ? item->template_->templateId : -1;
    // A single item needs no quantity question and goes straight to the confirmation.
    if (item->quantity < 2) {
        confirmDeposit(1);
        return;
    }
    // Nine digits at most, 999,999,999, still fit an int32_t quantity.
    openInput("Nhập số lượng muốn gửi (tối đa " + std::to_string(item->quantity) + ")", 9, this, ACT_DEPOSIT_QUANTITY);
}

// Checks the choice once more, because the bag may have changed during the quantity question. From
// a stack of 5, a quantity of 5 passes while 0 and 6 are refused.
void ClanPanel::confirmDeposit(int32_t quantity) {
    const auto me = Char::me();
    const bool inBag = me && depositIndex >= 0 && size_t(depositIndex) < me->bag.size();
    const auto item = inBag ? me->bag[size_t(depositIndex)] : nullptr;
    // Compares the item object itself, not its kind: if another object now fills the slot, even
    // one of the same template, the deposit is dropped.
    if (!item || item != depositItem || quantity <= 0 || quantity > item->quantity) {
        clearDeposit();
        GameCanvas::endDialog();
        notice("Số lượng gửi không hợp lệ", 1);
        return;
    }
    // Kept for ACT_DEPOSIT, whose command carries no argument.
    depositQuantity = quantity;
    const std::string name = item->template_ && !item->template_->name.empty() ? item->template_->name : "Vật phẩm";
    GameCanvas::showDialog("Gửi " + std::to_string(quantity) + " x " + name + " vào rương bang?",
                           std::make_shared<Command>("Có", this, ACT_DEPOSIT),
                           std::make_shared<Command>("Không", this, ACT_NO));
}

// ---- upgrade --------------------------------------------------------------------------------------

std::string ClanPanel::upgradeKindName(int32_t kind) {
    // The numbers are also the tab's button positions, 0 to 3; 3 falls to the default.
    switch (kind) {
        case 0: return "Cấp bang";
        case 1: return "Sức đánh";
        case 2: return "HP";
        default: return "KI";
    }
}

void ClanPanel::paintUpgradeTab(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    drawBox(g, x, y + 3, w, h - 35);
    const auto clan = ownClan();
    const auto& entries = IvraClanRequests::upgrades;
    // The figures are shown once they belong to the current clan and all four kinds are present.
    // After a change of clan, the former clan's costs are thus not displayed.
    if (!clan || IvraClanRequests::upgradesClanId != clan->id || entries.size() != 4) {
        drawEmptyText(g, x, y, w, h, "Đang tải cấp nâng từ máy chủ...");
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        const std::string caption = (i == selectedUpgradeKind ? "> " : "") + upgradeKindName(i);
        // The step is (w - 8) / 4 and the width (w - 12) / 4: for w = 370 that is 90 and 89, a gap
        // of 1 px. tapUpgradeTab repeats the formula.
        drawActionButton(g, x + 4 + i * ((w - 8) / 4), y + 7, (w - 12) / 4, 20, caption, 8, -3);
    }
    const ClanUpgradeEntry& e = entries[size_t(std::clamp(selectedUpgradeKind, 0, 3))];
    // The clan level is a plain number, while the other three kinds are percentages.
    const std::string pc = e.kind == 0 ? "" : "%";
    const int32_t tx = x + 8;
    drawShadowText(g,
                   "Hiện tại: " + std::to_string(e.level) + pc + "  ->  Kế tiếp: " + std::to_string(e.nextLevel) + pc +
                       "  (Tối đa " + std::to_string(e.maxLevel) + pc + ")",
                   tx, y + 32, 8, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g,
                   "Phí: " + std::to_string(e.capsuleCost) + " Capsule Bang + " + std::to_string(e.cardCost) +
                       " Thẻ Bang Hội",
                   tx, y + 45, 8, 0xFFD700, FontStyle::LEFT);
    drawShadowText(g,
                   "Đang có: " + std::to_string(IvraClanRequests::clanCapsules) + " Capsule Bang; " +
                       std::to_string(IvraClanRequests::clanCards) + " thẻ",
                   tx, y + 58, 8, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g,
                   "Điểm cá nhân: " + std::to_string(IvraClanRequests::personalPoints) +
                       " / Cống hiến: " + std::to_string(IvraClanRequests::contribution),
                   tx, y + 71, 8, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g, e.kind == 0 ? "Tăng giới hạn thành viên thêm 1." : "Buff áp dụng cho tất cả thành viên trong bang.",
                   tx, y + 84, 8, 0xFFFFFF, FontStyle::LEFT);
    // An empty blockedText means the upgrade is allowed; otherwise it holds the reason, which
    // tapUpgradeTab also shows as a notice.
    drawShadowText(g, e.blockedText.empty() ? std::string("Đủ điều kiện nâng cấp.") : e.blockedText, tx, y + 97, 8,
                   0xFFD700, FontStyle::LEFT);
    drawActionButton(g, x + 8, y + 116, 92, 20, IvraClanRequests::isRequestPending() ? "Đang xử lý..." : "Nâng cấp", 8,
                     -3);
    drawActionButton(g, x + 108, y + 116, 70, 20, "Làm mới", 8, -3);
}

// Its rectangles match the painted ones when paintUpgradeTab gets y = contentY + 27: 7 + 27 = 34
// for the kind buttons and 116 + 27 = 143 for the lower two. Moving a button means changing both
// methods.
bool ClanPanel::tapUpgradeTab() {
    const int32_t x = contentX, y = contentY, w = contentW;
    for (int32_t i = 0; i < 4; ++i) {
        if (!isHeld(x + 4 + i * ((w - 8) / 4), y + 34, (w - 12) / 4, 20)) continue;
        selectedUpgradeKind = i;
        return true;
    }
    // Tested before the pending check, so the data can be refreshed even while a request is
    // running.
    if (isHeld(x + 108, y + 143, 70, 20)) {
        IvraClanRequests::requestClanData();
        return true;
    }
    if (!isHeld(x + 8, y + 143, 92, 20)) return false;
    const auto& entries = IvraClanRequests::upgrades;
    // The tap is used up without effect while a request is pending or the entries are incomplete.
    if (IvraClanRequests::isRequestPending() || entries.size() != 4) return true;
    const ClanUpgradeEntry& e = entries[size_t(std::clamp(selectedUpgradeKind, 0, 3))];
    if (!e.blockedText.empty()) {
        notice(e.blockedText, 0);
        return true;
    }
    // A copy of the entry and its clan id are kept, because a data reply can replace the list
    // while the question is open. ACT_UPGRADE can then work from the level and costs the player
    // was shown.
    pendingUpgrade = e;
    pendingUpgradeClanId = IvraClanRequests::upgradesClanId;
    hasPendingUpgrade = true;
    GameCanvas::showDialog("Nâng " + upgradeKindName(e.kind) + " " + std::to_string(e.level) + " -> " +
                               std::to_string(e.nextLevel) + "?\nTiêu " + std::to_string(e.capsuleCost) +
                               " Capsule Bang và " + std::to_string(e.cardCost) + " Thẻ Bang Hội.",
                           std::make_shared<Command>("Xác nhận", this, ACT_UPGRADE),
                           std::make_shared<Command>("Hủy", this, ACT_NO));
    return true;
}
