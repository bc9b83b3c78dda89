/*
 * Runs a lucky wheel whose outcome comes from the server: the panel asks for the wheel's items or
 * for a spin, and the reply names the prizes and the stopping cell. The animation only delays
 * showing them, stepping a highlight along path until finishSpin lists the winnings. One request
 * is outstanding at a time, matched by its number, and clearing that number makes late replies
 * harmless to the panel's state. Input, layout and painting share the rectangles set by
 * updateLayout, and result text is wrapped again only when its revision or width changes.
 */
#include "ui2/LuckyWheelPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/RevealItem.h"
#include "ui2/RewardReveal.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"

namespace {

// Monotonic time keeps the request timeout independent of changes to the device's date.
int64_t nowMs() { return host::clock().monotonicMillis(); }

void notice(const std::string& text) {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
}

// Falls back to a generic name when the item, its template or the template's name is missing, so
// result lines are never left without one.
std::string nameOf(const Item* item) {
    return item && item->template_ && !item->template_->name.empty() ? item->template_->name : "Vật phẩm";
}

constexpr int32_t kTopRight = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;

}  // namespace

LuckyWheelPanel& LuckyWheelPanel::getInstance() {
    if (!instance) instance = std::make_shared<LuckyWheelPanel>();
    return *instance;
}

LuckyWheelPanel::LuckyWheelPanel() : font(IvraFont::create(8, 0xFFFFFF)) {}

// ---------------------------------------------------------------- requests

void LuckyWheelPanel::clearPending() {
    // A pendingId of 0 means no request is outstanding, and onWheelReply drops whatever arrives in
    // that state. This is how a timeout or a closed panel cancels a request already sent.
    pending = false;
    pendingId = 0;
    pendingAction = NONE;
    pendingCount = 0;
    sendTime = 0;
}

// Returns true once the message has been handed to the session. The pending fields are set before
// sending and cleared again if building or sending throws, so a failed send does not leave the
// panel waiting for a reply.
bool LuckyWheelPanel::sendWheelRequest(uint8_t action, int32_t count) {
    if (!GameCanvas::isNewInterface || !visible || busy()) return false;
    // Numbers run from 1 to the int32 maximum and then start at 1 again. A stored 0 gives id 1 and
    // next 2; the maximum is used once and followed by 1. So 0 stays free to mean none, and the
    // increment cannot overflow.
    const int32_t id = nextRequestId >= 2 ? nextRequestId : 1;
    nextRequestId = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    pendingAction = action;
    pending = true;
    pendingCount = action == ACTION_SPIN ? count : 0;
    pendingId = id;
    // 0 means none: a clock that starts at 0 still times out.
    sendTime = std::max<int64_t>(1, nowMs());
    try {
        Message m(Cmd::PANEL);
        DataWriter& w = m.writer();
        w.writeByte(Cmd::Panel::LUCKY_WHEEL);
        w.writeByte(int8_t(action));
        w.writeInt(id);
        // Only a spin carries the count byte; an info request ends after its number.
        if (action == ACTION_SPIN) w.writeByte(int8_t(count));
        GameSession::getInstance().sendMessage(m);
        return true;
    } catch (const std::exception& e) {
        clearPending();
        host::Log::warning(std::string("VongQuay request: ") + e.what());
        return false;
    }
}

void LuckyWheelPanel::requestInfo() { sendWheelRequest(ACTION_INFO, 0); }

void LuckyWheelPanel::requestSpin(int32_t count) {
    // These checks come before the popup and the selection are touched, so a refused request
    // leaves both as they were. Counts other than 1 and 20 are dropped here.
    if (!GameCanvas::isNewInterface || !visible || busy() || (count != 1 && count != 20)) return;
    detailPopup.close();
    selectedCell = -1;
    sendWheelRequest(ACTION_SPIN, count);
}

// ---------------------------------------------------------------- reply

std::shared_ptr<Item> LuckyWheelPanel::readWheelItem(DataReader& r) {
    // Reads one item in wire order: short id, int quantity, lock byte, unsigned option count, then
    // an int pair for each option. Items follow each other without separators, so reading a field
    // too many or too few would shift all that come after.
    const int16_t id = r.readShort();
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplateTable::getTemplate(id);
    // An id without a template gets a generic one, so the item still has a name and description to
    // show.
    if (!item->template_)
        item->template_ = std::make_shared<ItemTemplate>(id, 0, 0, "Vật phẩm", "Vật phẩm vòng quay may mắn", 0, 0, id, 0,
                                                         false);
    item->quantity = r.readInt();
    item->isLocked = r.readByte() > 0;
    const int32_t n = r.readUnsignedByte();
    if (n > kMaxOptions) throw std::runtime_error("Số option vòng quay không hợp lệ.");
    // One option takes 8 bytes, two ints.
    bounded::count(r, n, 8);
    for (int32_t i = 0; i < n; ++i) {
        // Both ints are consumed before the constructor can throw, so skipping an unknown option
        // leaves the reader at the start of the next one.
        const int32_t option = r.readInt(), param = r.readInt();
        try {
            item->options.emplace_back(option, param);
        } catch (const CheckError&) {
            host::Log::info("VongQuay option " + std::to_string(option) + " unknown, skipped");
        }
    }
    return item;
}

// Accepts a reply only for the outstanding request. An info reply fills the cells; a spin reply
// fills them and starts the animation. Errors end the request and the spin and are logged rather
// than passed to the caller.
void LuckyWheelPanel::onWheelReply(Message& message) {
    if (!GameCanvas::isNewInterface || !visible) return;
    DataReader& r = message.reader();
    uint8_t action = 0;
    int32_t id = 0;
    try {
        action = uint8_t(r.readUnsignedByte());
        id = r.readInt();
    } catch (const std::exception& e) {
        host::Log::warning(std::string("VongQuay response: ") + e.what());
        return;
    }
    // A late reply to a request that timed out, or to an earlier number, stops here without
    // disturbing the current one.
    if (pendingId == 0 || id != pendingId) return;
    // The number matched, so this is the answer to our request, but it is a refusal or names
    // another action. The request is over either way and the panel becomes free for a new one.
    if (action >= ACTION_REFUSED || action != pendingAction) {
        clearPending();
        resetSpin();
        return;
    }
    try {
        // Read whole before anything changes.
        if (r.readUnsignedByte() != kWheel) throw std::runtime_error("Số ô vòng quay không hợp lệ.");
        std::vector<std::shared_ptr<Item>> read;
        for (int32_t i = 0; i < kWheel; ++i) read.push_back(readWheelItem(r));
        if (action == ACTION_INFO) {
            setCells(read);
            clearPending();
            return;
        }
        const int32_t count = r.readUnsignedByte();
        // The reply must hold as many prizes as were asked for: a request for 20 answered with 1
        // is rejected.
        if (count != pendingCount || (count != 1 && count != 20))
            throw std::runtime_error("Số phần thưởng vòng quay không hợp lệ.");
        const int32_t stop = r.readUnsignedByte();
        if (stop >= kWheel) throw std::runtime_error("Ô dừng vòng quay không hợp lệ.");
        std::vector<std::shared_ptr<Item>> won;
        for (int32_t i = 0; i < count; ++i) won.push_back(readWheelItem(r));
        // Reached only when the cells, count, stop and prizes have all been read, so a reply cut
        // short leaves the ring's previous items in place.
        setCells(read);
        clearPending();
        startSpin(stop, std::move(won));
    } catch (const std::exception& e) {
        clearPending();
        resetSpin();
        host::Log::warning(std::string("VongQuay response: ") + e.what());
    }
}

// The reply lists items in the order the highlight travels; path maps that order to grid cells.
// The centre is emptied because it holds the winner of the last finished spin.
void LuckyWheelPanel::setCells(const std::vector<std::shared_ptr<Item>>& items) {
    if (items.size() != size_t(kWheel)) return;
    for (size_t i = 0; i < items.size(); ++i) cells[size_t(path[i])] = items[i];
    cells[kCentre] = nullptr;
}

// ---------------------------------------------------------------- spin

int32_t LuckyWheelPanel::delayFor(int32_t remaining) {
    // Gives the updates to wait before the next step: a constant 3 while more than 17 steps
    // remain, then a cubic rise. With 9 remaining, t is 0.5 and the wait is 3 + 5 = 8; with 1
    // remaining it is 3 + 31 = 34.
    if (remaining > 17) return 3;
    const float t = 1.0f - float(remaining) / 18.0f;
    return 3 + int32_t(0.5f + 37.0f * t * t * t);
}

void LuckyWheelPanel::startSpin(int32_t stop, std::vector<std::shared_ptr<Item>> won) {
    if (stop < 0 || stop >= kWheel || won.empty()) return;
    // stop is a position along path, not a grid index, so it is translated before being kept as
    // the target.
    targetCell = path[size_t(stop)];
    stepsDone = stepTicks = 0;
    // A stop of 5 makes 53 steps, so even stop 0 travels 48 steps before ending.
    totalSteps = stop + 48;
    stepDelay = 3;
    highlightedCell = path[0];
    rewards = std::move(won);
    spinning = true;
}

void LuckyWheelPanel::stepSpin() {
    if (!spinning) return;
    // Called once per update; the highlight moves only when stepDelay updates have passed, so the
    // delays are measured in updates, not milliseconds.
    if (++stepTicks < stepDelay) return;
    stepTicks = 0;
    ++stepsDone;
    // The delay is taken from the steps still left after this one. The last step finishes the spin
    // at once, so the longest wait is the one before it, 34 updates.
    stepDelay = delayFor(totalSteps - stepsDone);
    if (stepsDone <= totalSteps) highlightedCell = path[size_t(stepsDone % kWheel)];
    if (stepsDone >= totalSteps) finishSpin();
}

void LuckyWheelPanel::finishSpin() {
    spinning = false;
    // The target named by the server decides the end, whatever cell the step count reached. Its
    // item is then copied to the centre as the winner.
    highlightedCell = targetCell;
    if (targetCell >= 0) cells[kCentre] = cells[size_t(targetCell)];
    // A heading separates the rows of a multiple spin; a single spin adds just its own row.
    if (rewards.size() > 1) addResultLine({"=== Kết quả quay " + std::to_string(rewards.size()) + " lần ===", true, {}});
    bool anyItem = false;
    for (const auto& item : rewards) {
        WheelReward row;
        row.item = item;
        row.noItem = !item;
        if (!item) {
            row.text = "Chúc bạn may mắn lần sau";
        } else {
            anyItem = true;
            // Quantities below 2 are worded as 1; larger ones are written with grouped digits.
            row.text = item->quantity < 2 ? "Bạn vừa nhận được 1 " + nameOf(item.get())
                                          : "Bạn vừa nhận được " + IvraItemGrid::formatGrouped(item->quantity) + " " +
                                                nameOf(item.get());
        }
        addResultLine(std::move(row));
    }
    // Must run after the rows are added and before maxY is read: it wraps the new text and
    // reconfigures the scroll when the number of lines changes. Setting both target and offset
    // jumps straight to the newest line instead of gliding there.
    countLines();
    resultScroll.targetY = resultScroll.offsetY = resultScroll.maxY;
    // The reveal effect needs at least one real item; empty prizes appear only as text rows.
    if (anyItem && GameCanvas::showRewardEffect && GameCanvas::isNewInterface) {
        std::vector<RevealItem> list;
        for (const auto& item : rewards) {
            if (!item) continue;
            RevealItem ri;
            ri.item = item;
            ri.text = nameOf(item.get());
            list.push_back(std::move(ri));
        }
        RewardReveal::getInstance().show(list, "reward", nullptr);
    }
}

void LuckyWheelPanel::addResultLine(WheelReward row) {
    // The revision tells countLines to wrap again. The number of rows could not serve for that,
    // since it stays the same once the list is full and old rows are dropped.
    ++resultRevision;
    resultRows.push_back(std::move(row));
    if (resultRows.size() > size_t(kMaxRows))
        resultRows.erase(resultRows.begin(), resultRows.begin() + ptrdiff_t(resultRows.size() - size_t(kMaxRows)));
}

// Ends a spin and empties the centre but keeps the ring's items and the result rows, so after a
// timeout or an error the panel still shows what it had.
void LuckyWheelPanel::resetSpin() {
    stepsDone = totalSteps = stepTicks = 0;
    spinning = false;
    targetCell = highlightedCell = -1;
    rewards.clear();
    cells[kCentre] = nullptr;
}

void LuckyWheelPanel::resetAll() {
    clearPending();
    resetSpin();
    cells.fill(nullptr);
    selectedCell = -1;
    resultRows.clear();
    // Counted up rather than set to 0, so it differs from the revision last wrapped and the cached
    // lines are rebuilt.
    ++resultRevision;
    resultScroll.reset();
    pointerDown = dragging = false;
    dragTarget = WheelDragTarget::None;
    // No real count is -1, so the next countLines configures the scroll even when there are no
    // lines.
    lineCount = -1;
}

// Keeps two caches: the wrapped lines, valid for one revision and width, and the scroll setup,
// valid for one line count. Calling it on every update is therefore cheap while nothing changes.
int32_t LuckyWheelPanel::countLines() {
    if (wrappedRevision != resultRevision || wrappedWidth != columnW) {
        wrappedRevision = resultRevision;
        wrappedWidth = columnW;
        // The font object is shared with the title, which is painted at size 8; wrapping must
        // measure at 7, the size the result lines are painted with.
        font->setSize(7);
        resultLines.clear();
        for (const WheelReward& row : resultRows)
            for (std::string& line : font->splitToWidth(row.text, columnW - 14)) resultLines.push_back(std::move(line));
    }
    const int32_t n = int32_t(resultLines.size());
    if (n != lineCount) {
        lineCount = n;
        resultScroll.configure(n, kLineHeight, columnX + 4, columnY + 32, columnW - 8, 110, true, 1);
    }
    return n;
}

// ---------------------------------------------------------------- screen

void LuckyWheelPanel::show() {
    if (!GameCanvas::isNewInterface) return;
    IvraSkin::ensureLoaded();
    IvraItemGrid::loadImages();
    resetAll();
    // The order matters here: sendWheelRequest refuses while the panel is not visible, and a
    // resetAll after requestInfo would forget the request's number and so drop its reply.
    visible = true;
    GameScr::isLoadingMap = true;
    detailPopup.close();
    updateLayout(true);
    requestInfo();
    ScreenBase::show();
}

void LuckyWheelPanel::hide() {
    visible = false;
    detailPopup.close();
    // Clears the pending number as well, so a reply that arrives after hiding finds no request.
    resetAll();
}

// Unlike hide, this also closes a visible reward reveal and makes the game screen current again.
void LuckyWheelPanel::close() {
    visible = false;
    detailPopup.close();
    if (RewardReveal::exists() && RewardReveal::getInstance().visible) RewardReveal::getInstance().close();
    resetAll();
    GameScr::getInstance().show();
}

// Recomputes the rectangles only when the screen's centre has moved, unless forced. Without a
// background image the frame is 370 by 227: the column is 102 wide and ends at left + 164, the
// grid starts at left + 170, and the two 42-wide buttons start at left + 68 and left + 116, 6
// apart.
void LuckyWheelPanel::updateLayout(bool forced) {
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    if (!forced && cx == lastCentreX && cy == lastCentreY) return;
    lastCentreX = cx;
    lastCentreY = cy;
    const auto& bg = IvraSkin::panelBackground;
    frameW = bg ? bg->getWidth() : 370;
    frameH = bg ? bg->getHeight() : 227;
    const int32_t top = cy - frameH / 2, left = cx - frameW / 2;
    frameX = left + 10;
    frameY = top - 8;
    gridX = left + frameW - 200;
    gridY = top + 32;
    columnX = left + 62;
    columnY = top + 32;
    columnW = frameW - 268;
    columnH = 186;
    buttonY = top + 194;
    buttonW = (frameW - 286) / 2;
    button1X = left + 68;
    button20X = left + buttonW + 74;
    // Makes the next countLines configure the scroll for the new position even if the number of
    // lines stays the same.
    lineCount = -1;
}

// Grid cells that are neither on the path nor the centre are gaps: painting and tapping both skip
// them through this test.
bool LuckyWheelPanel::isDrawnCell(int32_t cell) {
    if (cell == kCentre) return true;
    return std::find(path.begin(), path.end(), cell) != path.end();
}

int32_t LuckyWheelPanel::closeW() const { return IvraSkin::closeButton ? IvraSkin::closeButton->getWidth() : 24; }
int32_t LuckyWheelPanel::closeH() const { return IvraSkin::closeButton ? IvraSkin::closeButton->getHeight() : 24; }

// Sits 4 inside the frame's right edge but is kept on the screen. With frameX 100, frameW 370 and
// a 24-wide button it is at 442; on a screen 460 wide it moves to 434.
int32_t LuckyWheelPanel::closeX() const {
    return std::max(0, std::min(frameX + frameW - closeW() - 4, GameCanvas::width - closeW() - 2));
}

int32_t LuckyWheelPanel::closeY() const { return std::max(frameY + 3, 2); }

void LuckyWheelPanel::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    updateLayout(false);
    // The game keeps running behind the panel, which paints over it.
    GameScr::getInstance().update();
    resultScroll.updateMotion();
    countLines();
    // Clearing the request before the notice frees the panel for another try, and the late reply
    // will no longer match.
    if (pending && sendTime != 0 && nowMs() - sendTime > kTimeoutMs) {
        clearPending();
        resetSpin();
        notice(kTimeoutNotice);
    }
    stepSpin();
}

// While busy() holds the player gets a notice instead of a closed panel.
void LuckyWheelPanel::tryClose() {
    if (busy()) notice(kBusyNotice);
    else close();
}

void LuckyWheelPanel::updateKey() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    try {
        const size_t confirm = Main::isPC ? 25 : 5;
        if (GameCanvas::keysPressed[confirm] || GameCanvas::keysPressed[4]) {
            // Both keys are consumed before closing, so the same press does not act on the screen
            // that follows.
            GameCanvas::keysPressed[confirm] = GameCanvas::keysPressed[4] = false;
            tryClose();
            GameCanvas::clearKeysPressed();
            return;
        }
        // The popup sees the pointer before the panel does. When it takes the event, the panel's
        // own drag state is dropped so the same gesture cannot also scroll the list or count as a
        // tap.
        if (detailPopup.handlePointer()) {
            pointerDown = dragging = false;
            dragTarget = WheelDragTarget::None;
            if (GameCanvas::releasePending) GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
            return;
        }
        if (GameCanvas::pointerDown) {
            if (!pointerDown) {
                pointerDown = true;
                dragStartX = GameCanvas::pointerX;
                dragStartY = GameCanvas::pointerY;
                // The target is fixed where the press begins: a drag that starts outside the
                // result box never scrolls it, even if it passes over the box later.
                dragTarget = GameCanvas::isPointerIn(columnX + 4, columnY + 32, columnW - 8, kBoxHeight)
                                 ? WheelDragTarget::ResultList
                                 : WheelDragTarget::None;
            } else if (dragTarget == WheelDragTarget::ResultList && std::abs(GameCanvas::pointerY - dragStartY) > 6) {
                // Movement of up to 6 pixels still counts as a tap: from y 100, 106 is a tap and
                // 107 a drag. Once set, it holds until the release, even if the pointer returns.
                dragging = true;
            }
        }
        if (dragging && dragTarget == WheelDragTarget::ResultList) resultScroll.handlePointer();
        if (GameCanvas::pressValid && GameCanvas::releasePending) {
            // Taps act on release, and a release that ends a drag is swallowed.
            if (!dragging) handleTap();
            pointerDown = dragging = false;
            dragTarget = WheelDragTarget::None;
            GameCanvas::clearPointer();
        } else if (!GameCanvas::pointerDown) {
            // The pointer is up without a valid release, so leftover drag state is forgotten
            // before the next press.
            pointerDown = dragging = false;
            dragTarget = WheelDragTarget::None;
        }
        GameCanvas::clearKeysPressed();
    } catch (const std::exception& e) {
        host::Log::warning(std::string("-key-vongquay: ") + e.what());
        GameCanvas::clearKeysPressed();
    }
}

// Tests targets from the top layer down: popup, close button, frame contents, then the area
// outside.
void LuckyWheelPanel::handleTap() {
    if (detailPopup.isOpen()) {
        const bool inside = GameCanvas::isPointerIn(detailPopup.x, detailPopup.y, detailPopup.width, detailPopup.height);
        detailPopup.close();
        selectedCell = -1;
        // A tap inside the popup only closes it; one outside closes it and still acts on whatever
        // lies beneath.
        if (inside) return;
    }
    // Checked before the grid because on a narrow screen the button can overlap it.
    if (GameCanvas::isPointerIn(closeX(), closeY(), closeW(), closeH())) {
        tryClose();
        return;
    }
    if (GameCanvas::isPointerIn(frameX, frameY, frameW, frameH)) {
        if (busy()) return;
        if (tapCell()) return;
        if (GameCanvas::isPointerIn(button1X, buttonY, buttonW, 20)) requestSpin(1);
        else if (GameCanvas::isPointerIn(button20X, buttonY, buttonW, 20)) requestSpin(20);
        return;
    }
    // A tap outside the frame closes the panel, but while busy it is ignored without the notice
    // tryClose gives.
    if (!busy()) close();
}

// Returns true only when a popup was opened. An empty cell becomes selected yet returns false, so
// handleTap goes on to test the buttons.
bool LuckyWheelPanel::tapCell() {
    for (int32_t cell = 0; cell < kCells; ++cell) {
        if (!isDrawnCell(cell) || !GameCanvas::isPointerIn(cellX(cell), cellY(cell), kCell, kCell)) continue;
        selectedCell = cell;
        if (!cells[size_t(cell)]) return false;
        detailPopup.show(cells[size_t(cell)], cellX(cell), cellY(cell), kCell, kCell);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- paint

void LuckyWheelPanel::paint(DrawContext& g) {
    if (!visible || !GameCanvas::isNewInterface) return;
    try {
        GameScr::getInstance().paint(g);
        // Undoes whatever drawing state the game screen left before the dimming layer and the
        // panel are drawn.
        GameCanvas::resetDrawContext(g);
        g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
        updateLayout(false);
        paintPanel(g);
        detailPopup.paint(g);
        GameCanvas::resetDrawContext(g);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("-pnt-vongquay: ") + e.what());
    }
}

void LuckyWheelPanel::paintButton(DrawContext& g, const std::string& caption, int32_t x, int32_t y, int32_t w) {
    // The pressed look is withheld while busy, matching handleTap, which ignores the buttons then.
    const bool pressed = !busy() && GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, w, 20);
    const auto& left = pressed ? IvraSkin::pressedLeft : IvraSkin::buttonLeft;
    const auto& middle = pressed ? IvraSkin::pressedMiddle : IvraSkin::buttonMiddle;
    const auto& right = pressed ? IvraSkin::pressedRight : IvraSkin::buttonRight;
    // The bar needs all three pieces; if one is missing, a plain rounded rectangle of the same
    // width takes its place.
    if (left && middle && right) {
        IvraImages::drawBar(left, middle, right, x, y, w, g);
    } else {
        g.setColor(pressed ? 0xB85010 : 0xE06020);
        g.fillRoundRect(x, y, w, 20, 6, 6);
    }
    font->setSize(7).setColor(0xFFFFFF);
    font->drawString(g, caption, x + w / 2, y + (20 - font->getHeight()) / 2 - 3, FontStyle::CENTER);
}

void LuckyWheelPanel::paintPanel(DrawContext& g) {
    if (IvraSkin::panelBackground) g.drawImage(IvraSkin::panelBackground, frameX, frameY, 0);
    else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintPopupFrame(frameX, frameY, frameW, frameH, g);

    if (IvraSkin::boxFrame) {
        IvraImages::drawNineSlice(g, IvraSkin::boxFrame, columnX, columnY, columnW, columnH, 8, 0x6B4A2A, true);
    } else {
        g.fillRectAlpha(columnX, columnY, columnW, columnH, 0x6B4A2A, 0.85f);
    }
    const int32_t bx = columnX + 4, by = columnY + 32, bw = columnW - 8;
    if (const auto box = IvraItemGrid::slotFrameFocus()) IvraItemGrid::drawBox(g, box, bx, by, bw, kBoxHeight, 6, 0x3D2510, true);
    else g.fillRectAlpha(bx, by, bw, kBoxHeight, 0x3D2510, 0.9f);

    // Result lines, clipped to the box.
    g.setClip(bx, by, bw, kBoxHeight);
    font->setSize(7).setColor(0xFFFFFF);
    int32_t y = by - resultScroll.offsetY + 3;
    for (const std::string& line : resultLines) {
        // Lines come in order from top to bottom, so the first one below the box ends the loop.
        // Lines wholly above it are skipped, and the clip cuts those partly visible.
        if (y >= by + kBoxHeight) break;
        if (y + kLineHeight > by) font->drawString(g, line, bx + 3, y, FontStyle::LEFT);
        y += kLineHeight;
    }
    // Widens the clip to the whole screen again; otherwise the buttons and the grid would be cut
    // to the result box.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    const int32_t content = std::max(0, lineCount) * kLineHeight;
    if (content > kBoxHeight) {
        const int32_t h = kBoxHeight;
        g.setColor(0x564B3E);
        g.fillRect(bx + bw - 1, by, 1, h);
        // The thumb's share of the box equals the visible share of the text, but at least 10
        // pixels. For a box of 100 and content of 400 it is 25 high; at offset 150 it starts at
        // 150 * 75 / 300 = 37. The outer test keeps the divisor above 0.
        const int32_t thumb = std::min(h, std::max(10, h * h / content));
        const int32_t at = std::clamp(int32_t(int64_t(resultScroll.offsetY) * (h - thumb) / (content - h)), 0, h - thumb);
        g.setColor(0xD4935F);
        g.fillRect(bx + bw - 1, by + at, 1, thumb);
    }

    paintButton(g, "Quay 1 lần", button1X, buttonY, buttonW);
    paintButton(g, "Quay 20 lần", button20X, buttonY, buttonW);

    for (int32_t cell = 0; cell < kCells; ++cell) {
        if (!isDrawnCell(cell)) continue;
        const int32_t x = cellX(cell), cy = cellY(cell);
        // Selection takes precedence over the spin highlight, and the centre is never highlighted.
        if (cell == selectedCell && IvraItemGrid::slotFrameSelected()) {
            IvraItemGrid::drawBox(g, IvraItemGrid::slotFrameSelected(), x - 1, cy - 1, 37, 37, 6, 0x7B5228, true);
        } else if (spinning && cell == highlightedCell && cell != kCentre && IvraSkin::slotHighlight) {
            IvraItemGrid::drawSlotFrame(g, x, cy, kCell, kCell, false, false);
            IvraImages::drawNineSlice(g, IvraSkin::slotHighlight, x, cy, 35, 35, 6, 0, false);
        } else {
            IvraItemGrid::drawSlotFrame(g, x, cy, kCell, kCell, false, false);
        }
        const auto& item = cells[size_t(cell)];
        if (!item) continue;
        // Drawn from back to front: the glow lies under the icon, the quantity and lock on top.
        IvraItemGrid::drawGlow(g, item.get(), x, cy, kCell, kCell, false);
        IvraItemGrid::drawIcon(g, item.get(), x + kCell / 2, cy + kCell / 2);
        IvraItemGrid::drawQuantity(g, item.get(), x, cy, kCell, kCell, false);
        IvraItemGrid::drawLock(g, item.get(), x, cy);
    }

    if (const auto box = IvraItemGrid::moneyBox())
        IvraItemGrid::drawMoneyRow(g, frameX + (frameW - 3 * box->getWidth() - 16) / 2, frameY + frameH - 8, 8);

    font->setSize(8).setColor(0xFFFFFF);
    // Read after setSize, since the height belongs to the current size and centres both title
    // lines.
    const int32_t th = font->getHeight();
    font->drawStringShadowColor(g, "Vòng quay", columnX + columnW / 2 + 1, columnY + (8 - th) / 2 + 3, FontStyle::CENTER,
                                0x303030);
    static const std::string prices = "Quay 1 lần (" + std::to_string(kSinglePrice) + " Ngọc)  -  Quay 20 lần (" +
                                      std::to_string(kTwentyPrice) + " Ngọc)";
    font->drawStringShadowColor(g, prices, columnX + columnW / 2 + 1, columnY + (8 - th) / 2 + 15, FontStyle::CENTER,
                                0x303030);
    // Last: on a narrow screen it lies over the grid.
    if (IvraSkin::closeButton) g.drawImage(IvraSkin::closeButton, closeX() + closeW(), closeY() + 1, kTopRight);
}
