/*
 * Draws nothing itself here: this code places the mailbox panel, keeps its lists, selection and
 * scroll areas in step, and turns keys, taps and drags into mail requests. update() lays out first
 * and then moves the scroll areas, while updateKey() decides whether the pointer belongs to a
 * dialog, a popup, a tap or a drag. listTab chooses the list that currentList() returns, so it has
 * to be set before the selection is reset. Rectangles, wrapped text and scroll ranges are cached,
 * and whatever changes their source must invalidate them through the sentinel values.
 */
#include "ui2/MailPanel.h"

#include <algorithm>
#include <cstdlib>

#include "base/Guard.h"
#include "base/Utf8.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "ui2/IvraImages.h"
#include "world/Item.h"

namespace {

// The fallback keeps the layout usable when an image is missing.
int32_t widthOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getHeight() : fallback; }

bool pointerIn(const IntRect& r) { return GameCanvas::isPointerIn(r.x, r.y, r.w, r.h); }

// Clears the fling as well, or leftover speed would move the area away from zero on the next
// updateMotion(). The configured range stays.
void resetOffsets(ScrollState& s) {
    s.offsetX = s.targetX = s.offsetY = s.targetY = 0;
    s.fling = 0;
}

}  // namespace

MailPanel& MailPanel::getInstance() {
    // Must be owned by a shared_ptr, because open() calls shared_from_this().
    if (!instance) instance = std::make_shared<MailPanel>();
    return *instance;
}

MailPanel::MailPanel()
    : request({.storageKey = "IvraMailRequest",
               .match = TrackedRequest::Match::IdAndKind,
               .restart = TrackedRequest::Restart::BelowOne,
               .maySend = [this] {
                   // Reads the state at the moment of the call: interface on, this panel in front,
                   // session connected. Capturing this is enough, since the request is a member of
                   // the panel.
                   return GameCanvas::isNewInterface && isCurrent() && GameSession::getInstance().isConnected();
               },
               .afterResend = {},
               .buildFailurePrefix = "Mail request: ",
               .sendFailurePrefix = "Mail retry: "}) {
    itemPopup.height = 188;
    makeTextInput(recipientInput, kRecipientMax, false);
    makeTextInput(subjectInput, kSubjectMax, false);
    makeTextInput(bodyInput, kBodyMax, true);
    // Zero is a valid bag index, so empty slots need an explicit -1.
    attachmentIndex.fill(-1);
}

bool MailPanel::isCurrent() const { return GameCanvas::currentScreen.get() == this; }

void MailPanel::loadImages() {
    // The flag is set before loading, so an image that is missing is not asked for again at each
    // show; widthOr() and heightOr() cover the null pointers.
    if (imagesLoaded) return;
    imagesLoaded = true;
    imgPanel = IvraImages::getImage("72.png");
    imgClose = IvraImages::getImage("65.png");
    imgBox = IvraImages::getImage("46f.png");
    imgRowSelected = IvraImages::getImage("63.png");
    imgTabSegment = IvraImages::getImage("50f.png");
    imgSideTab = IvraImages::getImage("74.png");
    imgSideTabActive = IvraImages::getImage("75.png");
    imgCheck = IvraImages::getImage("bgcheckbox.png");
    imgChecked = IvraImages::getImage("bgcheckboxchecked.png");
    imgUnread = IvraImages::getImage("red_dot.png");
    imgPaneTop = IvraImages::getImage("123.png");
    imgPaneRule = IvraImages::getImage("124.png");
    imgInput = IvraImages::getImage("input.png");
    imgInputFocused = IvraImages::getImage("input-f.png");
    for (size_t i = 0; i < tabIcons.size(); ++i) tabIcons[i] = IvraImages::getTabIcon(sideTabIcons[i]);
}

// ---- lifecycle ------------------------------------------------------------------------------------

void MailPanel::open() {
    if (!GameCanvas::isNewInterface) return;
    requestMail(KIND_STATE, 0);
    GameCanvas::currentScreen = shared_from_this();
    show();
}

void MailPanel::show() {
    if (!GameCanvas::isNewInterface) return;
    loadImages();
    GameScr::isLoadingMap = true;
    // Has to follow loadImages(), since the panel, close button and tab sizes come from the
    // images.
    layout(true);
    ScreenBase::show();
}

// Lists, the typed form, attachments and a pending request are not cleared here; reset() is what
// drops them.
void MailPanel::close() {
    // Taken before listTab is overwritten. resetListView() in turn needs the new listTab, because
    // it selects in currentList().
    const bool listChanged = listTab != 0;
    listTab = 0;
    sideTab = 0;
    // The selection is an index into the list shown: it does not carry over to the other list.
    if (listChanged) resetListView();
    closeSendPopups();
    GameScr::getInstance().show();
}

void MailPanel::reset() {
    request.reset();
    snapshotAtSend.clear();
    // With no stored action, a confirmation that still arrives from an open dialog runs nothing in
    // onAction().
    pendingConfirmation = nullptr;
    sendableItems.clear();
    loaded = false;
    received.clear();
    sent.clear();
    sideTab = 0;
    listTab = 0;
    selectedMail = -1;
    selectedItem = -1;
    itemPopup.close();
    closeSendPopups();
    clearSendForm();
    listScroll.reset();
    bodyScroll.reset();
    stripScroll.reset();
    resetDrag();
    listedCount = -1;
    // No real index, tab or item count equals INT32_MIN, so the next updateDetailCache() must
    // rebuild. The -1 in listedCount does the same for the list scroll.
    cachedMail = cachedTab = cachedItemCount = INT32_MIN;
}

void MailPanel::notify(const std::string& text) {
    if (!text.empty()) GameCanvas::showOkDialog(text);
}

// The pointer goes into the list's vector and is valid until that list changes, so it must not be
// stored. The range check covers both -1 and an index left over from a longer list.
const MailEntry* MailPanel::selectedEntry() {
    const std::vector<MailEntry>& list = currentList();
    if (selectedMail < 0 || size_t(selectedMail) >= list.size()) return nullptr;
    return &list[size_t(selectedMail)];
}

// ---- layout ---------------------------------------------------------------------------------------

void MailPanel::layout(bool force) {
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    const bool first = layoutCentreX == INT32_MIN;
    // INT32_MIN in layoutCentreX marks a panel that was never laid out. Otherwise nothing is
    // recomputed until the canvas centre moves or the caller forces it.
    if (!force && !first && cx == layoutCentreX && cy == layoutCentreY) {
        if (!stripConfigured) layout(true);
        return;
    }
    layoutCentreX = cx;
    layoutCentreY = cy;
    // With the fallback 450 x 260 the list column ends at left + 227 and the reading pane runs
    // from left + 238 to left + 432. Most offsets are fixed, so an image of another size shifts
    // the pane but not the list.
    const int32_t W = widthOr(imgPanel, kFallbackWidth), H = heightOr(imgPanel, kFallbackHeight);
    panelW = W;
    panelH = H;
    left = cx - W / 2;
    top = cy - H / 2;
    const int32_t L = left, T = top;
    panelRect = IntRect(L + 10, T - 8, W, H);
    listTabBar = IntRect(L + 62, T + 30, 165, 18);
    mailListRect = IntRect(L + 62, T + 50, 165, 130);
    paneRect = IntRect(L + W - 212, T + 30, 194, 188);
    bodyRect = IntRect(L + W - 208, T + 65, 178, 110);
    claimButton = IntRect(paneRect.x + 108, T + H - 72, 40, 22);
    deleteButton = IntRect(paneRect.x + 150, T + H - 72, 40, 22);
    checkAllBox = IntRect(L + 62, T + 207, 17, 17);
    deleteCheckedButton = IntRect(L + 132, T + 204, 46, 22);
    claimAllButton = IntRect(L + 180, T + 204, 46, 22);
    const int32_t cw = widthOr(imgClose, 20), ch = heightOr(imgClose, 20);
    // On a screen narrower than the panel the button stays where a finger reaches it.
    closeRect = IntRect(std::min(L + 6 + W - cw, GameCanvas::width - cw), std::max(T - 5, 0), cw, ch);

    // The send tab: the form column and the bag box.
    const int32_t px = panelRect.x, py = panelRect.y;
    // For 450 x 260: d = 188, f = 188 and g = 36. The bag box then starts at panelRect.x + 237 and
    // the form box at panelRect.x + 59 with width 173, which puts formX at panelRect.x + 53. The
    // max keeps g from going negative on a low panel.
    const int32_t d = std::min(W - 10, 188), f = std::min(188, H - 10), g = std::max(0, (H - f) / 2);
    SendMailLayout& s = sendLayout;
    s.RightX = px + W - d - 25;
    s.RightW = d;
    s.RightH = f;
    s.LeftX = s.RightX - d + 10;
    s.LeftW = d - 15;
    s.LeftH = f;
    s.LeftY = s.RightY = py + g - 4;
    formX = s.LeftX + (s.LeftW - 175) / 2 - 5;
    // The same rectangle is tested in dragAreaAt(); the two must change together.
    attachmentScroll.configure(kAttachments, kSlotPitch, formX, s.LeftY + 143, 175, 46, false, kAttachments);
    // A position from before the new layout may lie beyond the new range, so target and offset are
    // both brought back into it.
    attachmentScroll.targetX = std::clamp(attachmentScroll.targetX, 0, attachmentScroll.maxX);
    attachmentScroll.offsetX = std::clamp(attachmentScroll.offsetX, 0, attachmentScroll.maxX);
    stripConfigured = true;
    // The rectangles may have moved while mail and count stayed the same. Dropping the cache keys
    // makes the body, strip and list scrolls take the new positions.
    cachedMail = cachedTab = cachedItemCount = INT32_MIN;
    listedCount = -1;
}

IntRect MailPanel::stripRect() const {
    // The received list has a claim button at paneRect.x + 108, so its strip ends at 6 + 96 = 102.
    // Sent mails have none, and the strip may run to 6 + 138 = 144, just short of the delete
    // button at 150.
    return IntRect(paneRect.x + 6, paneRect.y + 150, listTab == 0 ? 96 : 138, kSlot);
}

IntRect MailPanel::sideTabRect(int32_t tab) const {
    const bool current = tab == sideTab;
    const std::shared_ptr<Image>& image = current ? imgSideTabActive : imgSideTab;
    // The right edge stays at left + 50 and the active tab grows to the left: at the fallback
    // sizes it starts at left - 32, the inactive one at left + 12.
    const int32_t w = widthOr(image, current ? 82 : 38), h = heightOr(image, 34);
    // Measured on the active image for both tabs, so switching does not move them vertically. With
    // height 34 the step is 44.
    const int32_t step = heightOr(imgSideTabActive, 34) + 10;
    return IntRect(left + 50 - w, top + 47 + tab * step, w, h);
}

void MailPanel::resetListView() {
    const std::vector<MailEntry>& list = currentList();
    // Selects the last row; an empty list gives -1, which is also the value for no selection.
    selectedMail = int32_t(list.size()) - 1;
    resetOffsets(bodyScroll);
    resetOffsets(stripScroll);
    selectedItem = -1;
    itemPopup.close();
    // Needed even when the same index is selected again: another mail there with the same number
    // of items would match the old keys and leave the old text showing.
    cachedMail = cachedTab = cachedItemCount = INT32_MIN;
}

void MailPanel::updateListScroll() {
    const int32_t n = int32_t(currentList().size());
    if (n == listedCount) return;
    // The offset is carried across configure(), so a count going from 5 to 6 does not make the
    // list jump.
    const int32_t kept = listScroll.offsetY;
    listScroll.configure(n, kRowHeight, mailListRect.x, mailListRect.y, mailListRect.w, mailListRect.h, true, 1);
    listScroll.offsetY = kept;
    listedCount = n;
}

void MailPanel::updateDetailCache(const MailEntry& mail) {
    const int32_t items = int32_t(mail.items.size());
    // The text itself is not compared. Code that replaces a mail's content without changing these
    // three values has to invalidate the keys.
    if (selectedMail == cachedMail && listTab == cachedTab && items == cachedItemCount) return;
    const auto font = FontStyle::ivraWhite();
    // Must come before the wrapping and before ellipsize(), which measures with this same font at
    // its current size.
    font->setSize(7);
    // Lines start 3 pixels into the 178-pixel area: they are wrapped to what is left of it.
    bodyLines = font->splitToWidth(mail.note.empty() ? mail.content : mail.content + "\n" + mail.note, bodyRect.w - 3);
    // The 20 characters include the label. "Người gửi: " takes 11, so a line that is too wide
    // keeps 9 characters of the sender; the subject line keeps 12 after its label of 8.
    senderLine = ellipsize("Người gửi: " + mail.sender, 180, 20);
    subjectLine = ellipsize("Chủ đề: " + mail.subject, 180, 20);
    bodyScroll.configure(int32_t(bodyLines.size()), kLineHeight, bodyRect.x, bodyRect.y, bodyRect.w, bodyRect.h, true, 1);
    const IntRect strip = stripRect();
    stripScroll.configure(items, kSlotPitch, strip.x, strip.y, strip.w, strip.h, false, items);
    stripScroll.targetX = std::clamp(stripScroll.targetX, 0, stripScroll.maxX);
    stripScroll.offsetX = std::clamp(stripScroll.offsetX, 0, stripScroll.maxX);
    cachedMail = selectedMail;
    cachedTab = listTab;
    cachedItemCount = items;
}

std::string MailPanel::ellipsize(const std::string& text, int32_t width, int32_t count) {
    // The width decides whether to cut, the count decides where. A text that fits is returned
    // whole even when it has more than count characters.
    if (FontStyle::ivraWhite()->getWidth(text) <= width) return text;
    return utf8::prefix(text, count) + "...";
}

// ---- update ---------------------------------------------------------------------------------------

void MailPanel::update() {
    guard::run("-upd-thu", [&] {
        if (!GameCanvas::isNewInterface) return;
        // Checked from this update, after the interface test, so the tracked request is not looked
        // at while the new interface is off.
        request.check();
        GameScr::getInstance().update();
        // Comes before the scroll and input steps, which work with the rectangles it sets.
        layout(false);
        if (sideTab == 1) layoutBagGrid();
        listScroll.updateMotion();
        bodyScroll.updateMotion();
        stripScroll.updateMotion();
        bagScroll.updateMotion();
        attachmentScroll.updateMotion();
        placeInputs();
        updateListScroll();
    });
}

// ---- input ----------------------------------------------------------------------------------------

void MailPanel::keyPress(int32_t keyCode) {
    if (sideTab != 1) return;
    // At most one input takes the key: the first one found with focus, in the order recipient,
    // subject, body.
    for (TextInput* input : {&recipientInput, &subjectInput, &bodyInput}) {
        if (input->focused) {
            input->keyPressed(keyCode);
            return;
        }
    }
}

MailDragArea MailPanel::dragAreaAt() const {
    if (sideTab == 0) {
        if (pointerIn(mailListRect)) return MailDragArea::Mail;
        if (pointerIn(bodyRect)) return MailDragArea::Content;
        if (pointerIn(stripRect())) return MailDragArea::Item;
        return MailDragArea::None;
    }
    if (GameCanvas::isPointerIn(formX, sendLayout.LeftY + 143, 175, 46)) return MailDragArea::SendMailAttachment;
    if (pointerIn(bagView())) return MailDragArea::SendMailInventory;
    return MailDragArea::None;
}

void MailPanel::trackDrag() {
    if (!GameCanvas::pointerDown) return;
    // The first call of a press just records where it began. The area is fixed here, so a drag
    // that leaves its area still scrolls the one it started in.
    if (!tracking) {
        tracking = true;
        draggingArea = false;
        trackX = GameCanvas::pointerX;
        trackY = GameCanvas::pointerY;
        dragArea = dragAreaAt();
        return;
    }
    // Once a press counts as a drag it stays one until resetDrag(); moving back to the start does
    // not make it a tap again.
    if (draggingArea || dragArea == MailDragArea::None) return;
    const bool across = dragArea == MailDragArea::Item || dragArea == MailDragArea::SendMailAttachment;
    const int64_t moved = across ? int64_t(GameCanvas::pointerX) - trackX : int64_t(GameCanvas::pointerY) - trackY;
    // Movement counts along the area's own scroll direction, and 6 pixels are still a tap while 7
    // are a drag. Sideways movement over the mail list therefore never starts a drag.
    if (std::llabs(moved) > 6) draggingArea = true;
}

void MailPanel::resetDrag() {
    tracking = false;
    draggingArea = false;
    dragArea = MailDragArea::None;
}

void MailPanel::updateKey() {
    const bool done = guard::run("-key-thu", [&] {
        if (!GameCanvas::isNewInterface) {
            close();
            return;
        }
        // The two key slots depend on the platform flag. The first closes the panel; the second is
        // consumed without any action.
        const size_t select = Main::isPC ? 25 : 5, soft = Main::isPC ? 13 : 10;
        if (GameCanvas::keysPressed[select]) {
            GameCanvas::keysPressed[select] = false;
            close();
            return;
        }
        if (GameCanvas::keysPressed[soft]) {
            GameCanvas::keysPressed[soft] = false;
            return;
        }
        // A dialog over the panel (a notice, the send confirmation) is modal: the pointer is its.
        if (GameCanvas::currentDialog) {
            resetDrag();
            GameCanvas::clearKeysPressed();
            return;
        }
        // The first popup that uses the pointer ends the chain, so the later ones and the panel
        // beneath do not see it.
        if (itemPopup.handlePointer() || inventoryPopup.handlePointer() || attachmentPreview.handlePointer()) {
            resetDrag();
            // Cleared on release alone, so a press still being held stays available to the popup
            // in the following calls.
            if (GameCanvas::releasePending) GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
            return;
        }
        if (sideTab == 1 && !inventoryPopup.isOpen() && !attachmentPreview.isOpen()) {
            const IntRect v = bagView();
            IvraItemGrid::handleWheel(&bagScroll, v.x, v.y, v.w, v.h);
        }
        if (GameCanvas::pressValid && GameCanvas::releasePending) {
            trackDrag();
            // A release that ends a drag skips the tap tests and goes on to the scroll area below.
            if (!draggingArea) {
                if (pointerIn(closeRect)) {
                    resetDrag();
                    close();
                    GameCanvas::clearPointer();
                    return;
                }
                if (handleTap()) {
                    resetDrag();
                    GameCanvas::clearPointer();
                    return;
                }
                // Tested after handleTap(), because the active side tab reaches left of panelRect
                // (left - 32 against left + 10) and a tap there would otherwise close the panel.
                if (!pointerIn(panelRect)) {
                    resetDrag();
                    close();
                    // The tap that closed the panel is not the game screen's too.
                    GameCanvas::clearPointer();
                    return;
                }
            }
        } else {
            trackDrag();
        }
        if (draggingArea) {
            switch (dragArea) {
                case MailDragArea::Mail: listScroll.handlePointer(); break;
                case MailDragArea::Content: bodyScroll.handlePointer(); break;
                case MailDragArea::Item: stripScroll.handlePointer(); break;
                case MailDragArea::SendMailInventory:
                    IvraItemGrid::settleScroll(&bagScroll, bagScroll.handlePointer());
                    break;
                case MailDragArea::SendMailAttachment: attachmentScroll.handlePointer(); break;
                case MailDragArea::None: break;
            }
        }
        // Has to follow the switch: the scroll area still needs dragArea to receive the release.
        if (!GameCanvas::pointerDown) resetDrag();
        GameCanvas::clearKeysPressed();
    });
    // When the guarded body did not finish, its own clearing may have been skipped, and the same
    // key presses would be handled again.
    if (!done) GameCanvas::clearKeysPressed();
}

bool MailPanel::tapSideTabs() {
    if (!GameCanvas::releasePending) return false;
    for (int32_t tab = 0; tab < 2; ++tab) {
        if (!pointerIn(sideTabRect(tab))) continue;
        // A tap on the current tab is used up but keeps the selection and the popups.
        if (tab == sideTab) return true;
        sideTab = tab;
        // Set before resetListView(), which selects the last mail of the list that listTab names.
        listTab = 0;
        resetListView();
        closeSendPopups();
        return true;
    }
    return false;
}

void MailPanel::closeSendPopups() {
    inventoryPopup.close();
    inventoryBagIndex = -1;
    attachmentPreview.close();
    previewSlot = -1;
}

int32_t MailPanel::stripSlotAt(const IntRect& strip, int32_t offset, int32_t count) {
    if (!pointerIn(strip)) return -1;
    const int64_t along = int64_t(GameCanvas::pointerX) - strip.x + offset;
    // Division rounds toward zero, so a small negative distance would otherwise count as slot 0.
    if (along < 0) return -1;
    const int64_t slot = along / kSlotPitch;
    // Remainders 35 and 36 are the gap between slots. With strip.x 100, offset 20 and the pointer
    // at 120, along is 40: slot 1, remainder 3, a hit.
    if (slot >= count || along % kSlotPitch > kSlot) return -1;
    // Only a slot that overlaps the strip counts.
    const int64_t x = int64_t(strip.x) + kSlotPitch * slot - offset;
    if (x + kSlot <= strip.x || x >= int64_t(strip.x) + strip.w) return -1;
    return int32_t(slot);
}

bool MailPanel::hasTappableItems(const MailEntry& mail) const {
    // The claimed mark blocks taps in the received list; in the sent list the items can be looked
    // at either way.
    return mail.hasItems() && (listTab == 1 || !mail.claimed);
}

bool MailPanel::tapPopup(ItemDetailPopup& popup, bool insideUsed, const std::function<void()>& onClose) {
    if (!popup.isOpen()) return false;
    bool performed = false;
    for (const auto& command : {popup.firstCommand, popup.secondCommand}) {
        if (command && GameCanvas::isPointerIn(command->x, command->y, command->w, command->h)) {
            // An own reference keeps the command alive while it runs, even if performing it resets
            // the popup's commands.
            const std::shared_ptr<Command> keep = command;
            keep->perform();
            performed = true;
            break;
        }
    }
    if (!performed && GameCanvas::isPointerIn(popup.x, popup.y, popup.width, popup.height)) return insideUsed;
    // Reached by a tap outside and also after a performed command, so a command closes its popup
    // and runs onClose too.
    popup.close();
    if (onClose) onClose();
    return true;
}

// Returns true when the tap was used. The order of the tests is the priority, and false lets
// updateKey() go on to its test for a tap outside the panel.
bool MailPanel::handleTap() {
    if (tapSideTabs()) return true;
    if (sideTab == 1) return handleSendTap();
    for (int32_t tab = 0; tab < 2; ++tab) {
        // The 165-pixel bar does not halve evenly: 82 for the first tab and 83 for the second.
        const IntRect half = tab == 0 ? IntRect(listTabBar.x, listTabBar.y, 82, listTabBar.h)
                                      : IntRect(listTabBar.x + 82, listTabBar.y, 83, listTabBar.h);
        if (!pointerIn(half)) continue;
        // Unlike a side tab, tapping the list tab already shown does reset the selection to the
        // last mail.
        listTab = tab;
        resetListView();
        return true;
    }
    std::vector<MailEntry>& list = currentList();
    if (pointerIn(checkAllBox)) {
        selectAll = !selectAll;
        for (MailEntry& m : list) m.checked = selectAll;
        return true;
    }
    // The sent list has no claim-all button, so deletion takes both places: 46 + 2 + 46 = 94
    // pixels.
    const IntRect deleteArea = listTab == 0 ? deleteCheckedButton : IntRect(deleteCheckedButton.x, deleteCheckedButton.y, 94, 22);
    if (pointerIn(deleteArea)) {
        std::vector<int32_t> ids;
        for (const MailEntry& m : list)
            if (m.checked) ids.push_back(m.id);
        if (!ids.empty()) sendIdList(KIND_DELETE, ids);
        return true;
    }
    if (listTab == 0 && pointerIn(claimAllButton)) {
        claimAll();
        return true;
    }
    if (const MailEntry* mail = selectedEntry()) {
        const int32_t id = mail->id;
        if (hasTappableItems(*mail)) {
            const IntRect strip = stripRect();
            const int32_t slot = stripSlotAt(strip, stripScroll.offsetX, int32_t(mail->items.size()));
            // Tested before the popup, so a tap on another slot shows that item at once instead of
            // just closing the open popup.
            if (slot >= 0) {
                selectedItem = slot;
                itemPopup.show(mail->items[size_t(slot)], strip.x + kSlotPitch * slot - stripScroll.offsetX, strip.y,
                               kSlot, kSlot);
                // The item detail is for reading here; clearing both commands leaves tapPopup()
                // nothing to perform.
                itemPopup.firstCommand.reset();
                itemPopup.secondCommand.reset();
                return true;
            }
        }
        // With insideUsed false, a tap inside the popup falls through to the buttons and rows
        // below. A tap outside closes it and is used, so it does not select a mail as well.
        if (tapPopup(itemPopup, false, [this] { selectedItem = -1; })) return true;
        if (listTab == 0 && pointerIn(claimButton)) {
            requestMail(KIND_CLAIM, id);
            return true;
        }
        if (pointerIn(deleteButton)) {
            sendIdList(KIND_DELETE, {id});
            return true;
        }
    }
    if (!pointerIn(mailListRect)) return false;
    // With offsetY 54 and the pointer 10 pixels below the list's top, 64 / 27 gives row 2. The
    // check that follows rejects the empty space under the last row.
    const int64_t row = (int64_t(listScroll.offsetY) + GameCanvas::pointerY - mailListRect.y) / kRowHeight;
    if (row < 0 || row >= int64_t(list.size())) return false;
    MailEntry& mail = list[size_t(row)];
    // The first 24 pixels of a row, with the boundary pixel, toggle its check mark; the rest
    // selects the mail.
    if (GameCanvas::pointerX > mailListRect.x + 24) {
        selectedMail = int32_t(row);
        if (!mail.read) requestMail(KIND_READ, mail.id);
        // The scroll positions belong to the mail shown before and would otherwise carry over to
        // the new one.
        resetOffsets(bodyScroll);
        resetOffsets(stripScroll);
        selectedItem = -1;
    } else {
        mail.checked = !mail.checked;
        // Keeps the common box in step with the rows: clearing one mark clears it, setting the
        // last missing one sets it.
        selectAll = std::all_of(list.begin(), list.end(), [](const MailEntry& m) { return m.checked; });
    }
    return true;
}

void MailPanel::claimAll() {
    std::vector<int32_t> ids;
    // Goes by the claimed flag and the items, not by the check marks.
    for (const MailEntry& m : received)
        if (!m.claimed && m.hasItems()) ids.push_back(m.id);
    if (ids.empty()) {
        notify("Không có vật phẩm trong thư để nhận.");
        return;
    }
    sendIdList(KIND_CLAIM_ALL, ids);
}

void MailPanel::onAction(int32_t actionId, const std::any& argument) {
    if (actionId == ACTION_CONFIRM || actionId == ACTION_CANCEL) {
        // Taken out and cleared before it runs, so a repeated confirmation finds nothing and the
        // action may store a new one. A moved-from function has no specified content, hence the
        // explicit null.
        std::function<void()> taken = std::move(pendingConfirmation);
        pendingConfirmation = nullptr;
        // Ends the dialog before the action runs, so a notice raised by the action is not the one
        // closed.
        GameCanvas::endDialog();
        // A confirmation that arrives while another request is pending is dropped without a
        // notice.
        if (actionId == ACTION_CONFIRM && taken && !request.isPending()) taken();
        return;
    }
    // Attachments cannot be toggled while a request waits for its result. Cancel and confirm are
    // handled above, so the dialog can still be closed meanwhile.
    if (request.isPending()) {
        notify("Đang chờ kết quả thư.");
        return;
    }
    if (actionId == ACTION_TOGGLE) toggleAttachment(argument);
}
