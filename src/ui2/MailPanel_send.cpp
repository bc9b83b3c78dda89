// The mail panel's send tab: the form's inputs, the attachments taken from the own bag by place
// and signature, the popups that attach and detach them, and the confirmed send.
#include <algorithm>
#include <memory>
#include <string>

#include "base/Utf8.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/MailPanel.h"
#include "ui2/MailSendRequest.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

// Turns input on the send form into a set of attachments and a mail that is sent only after a
// confirmation. Tapping a bag slot opens a popup whose command leads to toggleAttachment, which
// fills or frees a place in three parallel arrays: item, bag index and signature. Filled places
// stay packed at the front, because adding takes the first free one and removing closes the gap.
// Signatures are compared again on painting, attaching and sending, since the bag can change in
// between. confirmSend checks the form, stores a snapshot of it and leaves the sending to the
// dialog's answer.
void MailPanel::makeTextInput(TextInput& input, int32_t maxLength, bool multiLine) {
    input.setInputMode(TextInput::INPUT_TEXT);
    input.maxLength = maxLength;
    input.skinned = true;
    input.title.clear();
    input.placeholder.clear();
    input.backdropImage = nullptr;
    input.multiLine = multiLine;
    input.textColour = input.caretColour = 0x4A2C19;
    input.placeholderColour = 0x8C725E;
    input.fontSize = 7;
    input.textOffsetY = -2;
    input.placeholderOffsetY = -2;
    input.caretOffsetY = 3;
    input.marginLeft = 5;
    input.marginTop = 6;
    input.marginRight = multiLine ? 5 : 1;
    input.lineSpacing = multiLine ? 0 : 2;
}

// applyResult calls this after a successful send, provided the form still equals the snapshot
// taken at sending, so text typed meanwhile is kept.
void MailPanel::clearSendForm() {
    for (TextInput* input : {&recipientInput, &subjectInput, &bodyInput}) {
        input->setText("");
        input->setFocused(false);
    }
    attachments.fill(nullptr);
    // -1 marks a free place, because 0 is a valid bag index. The three attachment arrays are
    // always reset together.
    attachmentIndex.fill(-1);
    attachmentSignature.fill(std::string());
    previewSlot = selectedAttachment = inventoryBagIndex = tappedBagIndex = -1;
    selectAll = false;
    IvraItemGrid::resetScroll(&bagScroll);
    bagLayout = IvraItemGrid::Layout{};
    attachmentScroll.reset();
    stripConfigured = false;
}

// Runs down from LeftY: the recipient ends at 9 + 20 = 29, the subject spans 41 to 61 and the body
// 74 to 139, just above the attachment strip at 143.
void MailPanel::placeInputs() {
    const int32_t y = sendLayout.LeftY;
    const auto place = [](TextInput& input, int32_t x, int32_t iy, int32_t w, int32_t h) {
        input.x = x;
        input.y = iy;
        input.w = w;
        input.h = h;
    };
    place(recipientInput, formX, y + 9, 175, 20);
    place(subjectInput, formX, y + 41, 175, 20);
    place(bodyInput, formX, y + 74, 175, 65);
    // The rectangles are set on either side tab, but the inputs are updated only while the send
    // tab is showing.
    if (sideTab != 1) return;
    recipientInput.update();
    subjectInput.update();
    bodyInput.update();
}

IntRect MailPanel::bagView() const {
    const SendMailLayout& s = sendLayout;
    return IntRect(s.RightX + 5, s.RightY + 5, s.RightW - 10, s.RightH - 10);
}

void MailPanel::layoutBagGrid() {
    const SendMailLayout& s = sendLayout;
    IvraItemGrid::layoutGrid(&bagScroll, IvraItemGrid::bagSlotCount(), s.RightX, s.RightY, s.RightW,
                             std::max(0, s.RightH - 18), bagLayout, IvraItemGrid::BAG_COLUMNS);
}

// Returns true when the tap has been used up. The popups come first because they cover the form
// and would otherwise let taps through to what lies beneath.
bool MailPanel::handleSendTap() {
    if (tapPopup(attachmentPreview, true, [this] { previewSlot = -1; })) return true;
    if (tapPopup(inventoryPopup, true, [this] { inventoryBagIndex = -1; })) return true;
    const IntRect strip(formX, sendLayout.LeftY + 143, 175, 46);
    if (const int32_t slot = stripSlotAt(strip, attachmentScroll.offsetX, kAttachments); slot >= 0) {
        // A tap on a free place is swallowed without opening anything.
        if (attachmentIndex[size_t(slot)] < 0) return true;
        previewSlot = selectedAttachment = slot;
        showAttachmentPreview(slot, strip.x + kSlotPitch * slot - attachmentScroll.offsetX, strip.y);
        return true;
    }
    if (GameCanvas::isPointerIn(formX + 129, sendLayout.LeftY + 183, 46, 22)) {
        confirmSend();
        return true;
    }
    const IntRect view = bagView();
    if (!GameCanvas::isPointerIn(view.x, view.y, view.w, view.h)) return false;
    constexpr int32_t columns = IvraItemGrid::BAG_COLUMNS, cell = IvraItemGrid::CELL;
    const int32_t gridX = IvraItemGrid::gridLeft(view.x, view.w, columns);
    const int32_t offset = IvraItemGrid::hitOffset(&bagScroll);
    // Measures the tap from the grid's origin, with the scroll offset added back vertically, in 64
    // bits so that the sums can't overflow.
    const int64_t dx = int64_t(GameCanvas::pointerX) - gridX;
    const int64_t dy = int64_t(GameCanvas::pointerY) - (int64_t(sendLayout.RightY) + IvraItemGrid::TOP - offset);
    // Negative distances are refused before dividing: integer division rounds toward zero, so a
    // tap just left of the grid would otherwise count as column 0. A remainder above kSlot lies in
    // the gap between two slots.
    if (dx < 0 || dy < 0 || dx / cell >= columns || dx % cell > kSlot || dy % cell > kSlot) return false;
    // Slots are numbered row by row: in a grid of 5 columns, row 2 and column 3 give 2 * 5 + 3 =
    // 13.
    const int64_t slot = dy / cell * columns + dx / cell;
    const int64_t rowTop = int64_t(sendLayout.RightY) + cell * (dy / cell) - offset;
    // Only a row that shows in the view.
    if (rowTop + 5 > int64_t(view.y) + view.h || rowTop + 39 < view.y) return false;
    if (slot >= IvraItemGrid::bagSlotCount() || slot >= IvraItemGrid::bagCapacity()) return false;
    // Set before showInventoryItem, which copies it into inventoryBagIndex.
    tappedBagIndex = int32_t(slot);
    const int32_t x = gridX + cell * int32_t(dx / cell), y = int32_t(rowTop) + IvraItemGrid::TOP;
    if (const auto item = IvraItemGrid::bagItem(tappedBagIndex)) {
        showInventoryItem(item, x, y, kSlot, kSlot);
    } else {
        // An empty slot closes the popup but keeps tappedBagIndex, so the slot is still passed to
        // the grid as the selected one.
        inventoryPopup.close();
        inventoryBagIndex = -1;
    }
    return true;
}

// Expects tappedBagIndex to hold the item's bag place already. The signature kept here lets
// bagChanged tell whether the place still holds the same item.
void MailPanel::showInventoryItem(const std::shared_ptr<Item>& item, int32_t x, int32_t y, int32_t w, int32_t h) {
    inventoryPopup.showItemOrText(item, x, y, w, h, std::nullopt);
    inventoryBagIndex = tappedBagIndex;
    inventorySignature = itemSignature(item.get());
    makePopupCommand(inventoryPopup, isAttached(inventoryBagIndex, item) ? "Bỏ chọn" : "Chọn", ACTION_TOGGLE, item, 40,
                     22);
}

void MailPanel::showAttachmentPreview(int32_t slot, int32_t x, int32_t y) {
    attachmentPreview.showTagged(attachments[size_t(slot)], x, y, kSlot, kSlot, {}, true);
    // The argument is an int32_t slot, whereas the inventory popup passes an item;
    // toggleAttachment tells the two popups apart by that type.
    makePopupCommand(attachmentPreview, "Bỏ đính kèm", ACTION_TOGGLE, slot, 48, 22);
}

// Call it after the popup has been shown, because the button is placed from the popup's current
// rectangle and doesn't follow later moves. A popup at x 100 and 160 wide puts a 40-pixel button
// at 100 + 160 - 40 - 18 = 202.
void MailPanel::makePopupCommand(ItemDetailPopup& popup, const std::string& caption, int32_t action,
                                 std::any argument, int32_t w, int32_t h) {
    constexpr int32_t right = 18, bottom = 4, extra = 0;
    auto command = std::make_shared<Command>(caption, this, action, std::move(argument));
    command->x = popup.x + popup.width - w - right - extra;
    command->y = popup.y + popup.height - h - bottom;
    command->w = w;
    command->h = h;
    popup.firstCommand = std::move(command);
}

void MailPanel::bagChanged() {
    if (!inventoryPopup.isOpen() || inventoryBagIndex < 0) return;
    // The popup shows a bag place: it follows the item now there, or closes when that is another.
    const auto now = IvraItemGrid::bagItem(inventoryBagIndex);
    if (!now || itemSignature(now.get()) != inventorySignature) {
        inventoryPopup.close();
        inventoryBagIndex = -1;
        return;
    }
    // The same object needs no work. A new object with an equal signature is shown again, so that
    // the popup and its command hold the item now in the bag.
    if (now == inventoryPopup.item) return;
    // showInventoryItem takes the place from tappedBagIndex, which a later tap may have moved
    // elsewhere.
    tappedBagIndex = inventoryBagIndex;
    const ItemDetailPopup& p = inventoryPopup;
    showInventoryItem(now, p.anchorX, p.anchorY, p.anchorWidth, p.anchorHeight);
}

void MailPanel::toggleAttachment(const std::any& argument) {
    if (!argument.has_value()) return;
    // any_cast matches the exact type, so the slot has to be stored as int32_t to be recognised
    // here.
    if (const int32_t* slot = std::any_cast<int32_t>(&argument)) {
        removeAttachment(*slot);
        return;
    }
    const auto* item = std::any_cast<std::shared_ptr<Item>>(&argument);
    if (!item || inventoryBagIndex == -1) return;
    // Choosing an attached place again detaches it, so one bag place never fills two attachment
    // places.
    if (const int32_t slot = slotOfBagIndex(inventoryBagIndex); slot >= 0) {
        removeAttachment(slot);
        return;
    }
    if (!isSendable(*item)) {
        notify("Vật phẩm này không thể gửi qua thư.");
        return;
    }
    const auto free = std::find(attachmentIndex.begin(), attachmentIndex.end(), -1);
    if (free == attachmentIndex.end()) {
        notify("Chỉ được đính kèm tối đa " + std::to_string(kAttachments) + " vật phẩm.");
        return;
    }
    const auto s = size_t(free - attachmentIndex.begin());
    attachments[s] = *item;
    attachmentIndex[s] = inventoryBagIndex;
    attachmentSignature[s] = itemSignature(item->get());
    selectedAttachment = int32_t(s);
}

// Shifts the later attachments down by one: with A, B, C and slot 1 removed, A and C remain in
// places 0 and 1. A slot out of range is ignored.
void MailPanel::removeAttachment(int32_t slot) {
    if (slot < 0 || slot >= kAttachments) return;
    for (size_t i = size_t(slot); i + 1 < size_t(kAttachments); ++i) {
        attachments[i] = std::move(attachments[i + 1]);
        attachmentIndex[i] = attachmentIndex[i + 1];
        attachmentSignature[i] = std::move(attachmentSignature[i + 1]);
    }
    // The last place has just been moved down or was the one removed, so it is freed; otherwise
    // its bag index would be listed twice.
    attachments.back() = nullptr;
    attachmentIndex.back() = -1;
    attachmentSignature.back().clear();
    // Slot numbers have shifted, so a kept selection could point at another item.
    previewSlot = selectedAttachment = -1;
}

// Looks up the bag place of the open popup, not one derived from the item, so inventoryBagIndex
// must be set first.
bool MailPanel::isSendable(const std::shared_ptr<Item>& item) const {
    if (!loaded || inventoryBagIndex == -1) return false;
    const auto it = sendableItems.find(inventoryBagIndex);
    // A place absent from the server's list can't be sent, and neither can a refused one, which
    // applyState stores with an empty signature.
    if (it == sendableItems.end() || it->second.empty()) return false;
    // Both the item shown in the popup and the one in the bag right now must match the server's
    // signature; a stack that changed while the popup was open is refused.
    return itemSignature(item.get()) == it->second &&
           itemSignature(IvraItemGrid::bagItem(inventoryBagIndex).get()) == it->second;
}

int32_t MailPanel::slotOfBagIndex(int32_t bagIndex) const {
    for (size_t i = 0; i < attachmentIndex.size(); ++i)
        if (attachmentIndex[i] == bagIndex && bagIndex >= 0) return int32_t(i);
    return -1;
}

bool MailPanel::isAttached(int32_t bagIndex, const std::shared_ptr<Item>& item) const {
    const int32_t slot = slotOfBagIndex(bagIndex);
    return slot >= 0 && item && attachmentSignature[size_t(slot)] == itemSignature(item.get());
}

bool MailPanel::attachmentsMatchBag() const {
    for (size_t i = 0; i < attachmentIndex.size(); ++i) {
        if (attachmentIndex[i] < 0) continue;
        // The quantity is part of the signature, so an attached stack that went from 10 to 9 makes
        // the check fail.
        if (itemSignature(IvraItemGrid::bagItem(attachmentIndex[i]).get()) != attachmentSignature[i]) return false;
    }
    return true;
}

void MailPanel::confirmSend() {
    auto send = std::make_shared<MailSendRequest>(*this, std::string());
    if (!GameCanvas::isNewInterface) return;
    const std::string recipient = utf8::trim(recipientInput.text);
    if (recipient.empty() || utf8::trim(subjectInput.text).empty() || utf8::trim(bodyInput.text).empty()) {
        notify("Vui lòng nhập đủ người nhận, chủ đề và nội dung.");
        return;
    }
    if (!attachmentsMatchBag()) {
        notify("Hành trang đã thay đổi, hãy chọn lại vật phẩm đính kèm.");
        return;
    }
    // sendRequest refuses in these states too; testing them here spares the user a confirmation
    // that could not be carried out.
    if (request.isPending() || !loaded) {
        notify("Đang chờ dữ liệu hòm thư.");
        return;
    }
    // The snapshot records the form as it stands when the question is asked. The lambda shares
    // ownership of the request, which keeps it alive while the dialog is open.
    send->snapshot = formSnapshot();
    pendingConfirmation = [send] { send->confirm(); };
    GameCanvas::showDialog("Gửi thư cho " + recipient + "? Phí " + IvraItemGrid::formatGrouped(fee) +
                               " vàng. Gửi toàn bộ các stack đã chọn.",
                           std::make_shared<Command>("Xác nhận", this, ACTION_CONFIRM),
                           std::make_shared<Command>("Hủy", this, ACTION_CANCEL));
}

// Template 12, quantity 5, unlocked, with option 30 at 10 gives "12:5:False|30:10". The text is
// compared whole with the server's, so the capitalised words, the separators and the order of the
// options all count.
std::string MailPanel::itemSignature(const Item* item) {
    if (!item || !item->template_) return "";
    std::string s = std::to_string(item->template_->templateId) + ":" + std::to_string(item->quantity) + ":" +
                    (item->isLocked ? "True" : "False");
    for (const ItemOption& o : item->options) {
        if (!o.optionTemplate) return "";
        s += "|" + std::to_string(o.optionTemplate->optionId) + ":" + std::to_string(o.param);
    }
    return s;
}

// The separator keeps neighbouring fields apart, so moving a letter from the subject to the body
// changes the result.
std::string MailPanel::formSnapshot() const {
    std::string s = recipientInput.text;
    s += kSnapshotSeparator;
    s += subjectInput.text;
    s += kSnapshotSeparator;
    s += bodyInput.text;
    s += kSnapshotSeparator;
    // Free places are written too: bag places 3 and 7 followed by a free one give "3,7,-1".
    for (size_t i = 0; i < attachmentIndex.size(); ++i) s += (i ? "," : "") + std::to_string(attachmentIndex[i]);
    s += kSnapshotSeparator;
    // Signatures join the indexes so that attaching a changed stack from the same bag place counts
    // as a different form.
    for (size_t i = 0; i < attachmentSignature.size(); ++i) s += (i ? "," : "") + attachmentSignature[i];
    return s;
}
