/*
 * Presents granted rewards as a small state machine driven once per frame. show() copies the list,
 * lays out one slot per entry and starts the animation; the end of the animation or a tick limit,
 * whichever comes first, moves it on to uncovering slots. update() advances that, while paint()
 * and the input code only read which slots are uncovered and where shownX() puts them. Every way
 * out goes through close(), which empties the state before it tells the caller.
 */
#include "ui2/RewardReveal.h"

#include <algorithm>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/OsselUi.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kTopRight = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;

// Owns the one instance; null until getInstance() makes it and again after resetState(), so a
// reference must not be kept across a reset.
std::unique_ptr<RewardReveal>& slot() {
    static std::unique_ptr<RewardReveal> instance;
    return instance;
}

bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

int32_t confirmKey() { return Main::isPC ? 25 : 5; }

}  // namespace

bool RewardReveal::exists() { return slot() != nullptr; }

void RewardReveal::resetState() { slot().reset(); }

RewardReveal& RewardReveal::getInstance() {
    if (!slot()) slot() = std::make_unique<RewardReveal>();
    return *slot();
}

// With n = 6 the order is 3, 2, 1, 0, 4, 5; with n = 2 it is 1, 0; with 0 it is empty. Each index
// below n comes exactly once, which lets update() take the end of this list as the end of the
// reveal.
std::vector<int32_t> RewardReveal::buildRevealOrder(int32_t n) {
    std::vector<int32_t> order;
    if (n >= 4) order.push_back(3);
    for (int32_t i = 2; i >= 0; --i)
        if (i < n) order.push_back(i);
    for (int32_t i = 4; i < n; ++i) order.push_back(i);
    return order;
}

// Falls back to a 480 x 250 panel and a 24 x 24 button while the images are missing. With those
// sizes and halfWidth 400, x is 400 + 240 - 24 + 6 = 622, so the button reaches 6 pixels past the
// panel's right edge at 640.
IntRect RewardReveal::closeButtonRect() {
    const auto& frame = IvraSkin::panelBackground;
    const auto& button = IvraSkin::closeButton;
    const int32_t W = frame ? frame->getWidth() : 480, H = frame ? frame->getHeight() : 250;
    const int32_t w = button ? button->getWidth() : 24, h = button ? button->getHeight() : 24;
    // Kept on a screen smaller than the panel frame it belongs to.
    const int32_t x = std::clamp(GameCanvas::halfWidth + W - W / 2 - w + 6, 0, std::max(0, GameCanvas::width - w));
    // The inner max keeps the upper bound from falling below 0 on a screen smaller than the
    // button; std::clamp needs ordered bounds.
    const int32_t y = std::clamp(GameCanvas::halfHeight - H / 2 - 5, 0, std::max(0, GameCanvas::height - h));
    return IntRect(x, y, w, h);
}

void RewardReveal::layoutSlots() {
    slots.clear();
    const int32_t n = int32_t(items.size());
    if (n == 0) return;
    // The last slot needs no gap after it: 3 entries take 3 * 38 - 4 = 110 pixels. The fixed 300
    // is the width of 8 entries.
    listWidth = n <= kMaxUnscrolled ? n * kPitch - 4 : 300;
    listX = GameCanvas::halfWidth - listWidth / 2;
    listY = GameCanvas::halfHeight - 27;
    // For 10 entries the range is 38 * 10 - 300 = 80 pixels. With 8 or fewer the scroll position
    // is ignored by shownX().
    scroll.configure(n, kPitch, listX, listY, listWidth, kRowHeight, false, std::max(n, kMaxUnscrolled));
    // configure() leaves the old position alone, so it is brought into the new range here.
    scroll.offsetX = std::clamp(scroll.offsetX, 0, scroll.maxX);
    scroll.targetX = std::clamp(scroll.targetX, 0, scroll.maxX);
    for (int32_t i = 0; i < n; ++i) slots.push_back({i, listX + kPitch * i, listY, false});
}

void RewardReveal::show(const std::vector<RevealItem>& list, const std::string& skeletonName,
                        std::function<void()> closed) {
    if (!GameCanvas::isNewInterface || list.empty() || !GameCanvas::showRewardEffect) return;
    // Must come before the new list and callback are stored, since close() clears items and uses
    // up onClosed.
    if (visible) close();
    items = list;
    onClosed = std::move(closed);
    detailPopup.close();
    selectedIndex = -1;
    layoutSlots();
    revealOrder = buildRevealOrder(int32_t(items.size()));
    ticks = 0;
    revealIndex = 0;
    // Set before the sequence starts, so that an end reported during the call is accepted, and the
    // check after it does not start the reveal twice.
    state = RevealState::WaitAppear;
    visible = true;
    OsselUi& display = OsselUi::getInstance();
    display.resetView();
    // The callback captures nothing and looks the instance up, so an animation ending after
    // resetState() neither touches a destroyed object nor creates a new one.
    const bool playing = display.showSequence(skeletonName, "appear", "idle", [] {
        if (exists()) getInstance().onAppearFinished();
    });
    // Without the animation the rewards come at once.
    if (!playing && state == RevealState::WaitAppear) startReveal();
}

void RewardReveal::startReveal() {
    state = RevealState::RevealItems;
    ticks = 0;
    revealIndex = 0;
}

// An end that arrives after the tick limit has already started the reveal is ignored; otherwise
// the count would begin again.
void RewardReveal::onAppearFinished() {
    if (state == RevealState::WaitAppear) startReveal();
}

void RewardReveal::close() {
    state = RevealState::Hidden;
    visible = false;
    items.clear();
    slots.clear();
    detailPopup.close();
    selectedIndex = -1;
    scroll.reset();
    if (OsselUi::hasInstance()) OsselUi::getInstance().hide();
    if (onClosed) {
        // Moved out first, so the callback may call show() or close() itself: it cannot run twice,
        // and a new onClosed is not overwritten.
        const auto closed = std::move(onClosed);
        onClosed = nullptr;
        closed();
    }
}

void RewardReveal::update() {
    if (!GameCanvas::isNewInterface) {
        if (visible) close();
        return;
    }
    if (!visible) return;
    scroll.updateMotion();
    if (state == RevealState::WaitAppear) {
        if (++ticks >= kAppearTicks) startReveal();
    } else if (state == RevealState::RevealItems) {
        ++ticks;
        // The first entry does not wait. Three entries appear on updates 1, 11 and 21 of this
        // state, and the last of these also sets Done.
        if (revealIndex < int32_t(revealOrder.size()) && (ticks >= kRevealTicks || revealIndex == 0)) {
            ticks = 0;
            const int32_t s = revealOrder[size_t(revealIndex)];
            if (s >= 0 && s < int32_t(slots.size())) {
                // The target is the slot's place in the row less half the view plus half a slot.
                // With 10 entries slot 5 gives 190 - 150 + 17 = 57; slot 9 gives 209, cut to the
                // maximum of 80.
                RevealSlot& shown = slots[size_t(s)];
                shown.revealed = true;
                // The newest slot in the middle of the row.
                if (int32_t(items.size()) > kMaxUnscrolled)
                    scroll.targetX = std::clamp(shown.slotX - listX - listWidth / 2 + 17, 0, scroll.maxX);
            }
            ++revealIndex;
        }
        if (revealIndex >= int32_t(revealOrder.size())) state = RevealState::Done;
    }
}

int32_t RewardReveal::shownX(const RevealSlot& s) const {
    return int32_t(items.size()) > kMaxUnscrolled ? s.slotX - scroll.offsetX : s.slotX;
}

bool RewardReveal::handleInput() {
    if (!GameCanvas::isNewInterface) {
        if (visible) close();
        return false;
    }
    if (!visible) return false;
    // The detail popup gets the pointer first; what it takes never reaches the row or the buttons
    // below it.
    if (detailPopup.handlePointer()) {
        if (GameCanvas::releasePending) GameCanvas::clearPointer();
        return true;
    }
    const size_t confirm = size_t(confirmKey());
    if (GameCanvas::keysPressed[confirm] || GameCanvas::keysPressed[4]) {
        // Cleared before close(), because onClosed may run code that reads the same keys.
        GameCanvas::keysPressed[confirm] = GameCanvas::keysPressed[4] = false;
        close();
        return true;
    }
    // The row's drag takes the release of a tap too; the tap stays the reveal's.
    const bool tap = tapped();
    scroll.handlePointer();
    if (!tap) return true;
    // The scroll clears this flag when it ends a drag; it is set again for tapAt(), then
    // everything is cleared.
    GameCanvas::releasePending = true;
    tapAt();
    GameCanvas::clearPointer();
    return true;
}

// The order matters: closing wins over an open detail, and a tap elsewhere with a detail open only
// closes that detail, without choosing the slot under it. The OK area is larger than the drawn 60
// x 22 button by 6 pixels at each side and 4 above and below.
void RewardReveal::tapAt() {
    const IntRect c = closeButtonRect();
    // The OK area takes a tap in every state, also before the button is drawn.
    if (GameCanvas::isPointerIn(c.x, c.y, c.w, c.h) ||
        GameCanvas::isPointerIn(GameCanvas::halfWidth - 36, listY + 40, 72, 30)) {
        close();
        return;
    }
    if (detailPopup.isOpen()) {
        detailPopup.close();
        selectedIndex = -1;
        return;
    }
    for (const RevealSlot& s : slots) {
        const int32_t x = shownX(s);
        // A slot not yet uncovered does not react, so its content cannot be read early.
        if (!s.revealed || !GameCanvas::isPointerIn(x, s.slotY, kSlot, kSlot)) continue;
        selectedIndex = s.index;
        const RevealItem& entry = items[size_t(s.index)];
        if (entry.item) {
            detailPopup.show(entry.item, x, s.slotY, kSlot, kSlot);
        } else if (entry.amount > 0) {
            detailPopup.showItemOrText(nullptr, x, s.slotY, kSlot, kSlot,
                                       IvraItemGrid::formatGrouped(entry.amount) + " " +
                                           (entry.text.empty() ? "Tiền tệ" : entry.text));
        }
        return;
    }
}

void RewardReveal::paint(DrawContext& g) {
    if (!GameCanvas::isNewInterface || !visible) return;
    IvraSkin::ensureLoaded();
    // Made here because paintSlot() and paintOkButton() use the font without a check.
    if (!font) font = IvraFont::create(10, 0x7B5438);
    const IntRect c = closeButtonRect();
    if (IvraSkin::closeButton) g.drawImage(IvraSkin::closeButton, c.x + c.w, c.y, kTopRight);
    if (state == RevealState::Hidden || state == RevealState::WaitAppear) return;
    // Size and colour are set before each use, as the heading, the amounts and the button share
    // one font object.
    font->setSize(10).setColor(0x7B5438);
    font->drawString(g, "Bạn vừa nhận được", GameCanvas::halfWidth, listY - 18, FontStyle::CENTER);
    const bool scrolled = int32_t(items.size()) > kMaxUnscrolled;
    if (scrolled) g.setClip(listX, listY, listWidth, kRowHeight);
    for (const RevealSlot& s : slots)
        if (s.revealed) paintSlot(g, s);
    // Back to the whole screen, or the button and the detail popup would be cut to the row.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    if (state == RevealState::Done) paintOkButton(g);
    detailPopup.paint(g);
}

void RewardReveal::paintSlot(DrawContext& g, const RevealSlot& s) {
    const int32_t x = shownX(s), y = s.slotY;
    const bool chosen = s.index == selectedIndex;
    const RevealItem& entry = items[size_t(s.index)];
    if (entry.item) {
        IvraItemGrid::drawSlot(g, entry.item, x, y, kSlot, kSlot, chosen, false);
        return;
    }
    IvraItemGrid::drawSlotFrame(g, x, y, kSlot, kSlot, chosen, false);
    if (entry.amount <= 0 || !entry.image) return;
    g.drawImage(entry.image, x + kSlot / 2, y + kSlot / 2, kCentre);
    // An amount of 1 shows the picture alone.
    if (entry.amount < 2) return;
    font->setSize(7).setColor(0xFFFFFF);
    font->drawStringShadowColor(g, IvraItemGrid::formatShort(entry.amount), x + 30, y - font->getHeight() + 32,
                                FontStyle::RIGHT, 0x303030);
}

void RewardReveal::paintOkButton(DrawContext& g) {
    const int32_t x = GameCanvas::halfWidth - 30, y = listY + 44;
    const bool pressed = GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, 60, 22);
    const auto& left = pressed ? IvraSkin::pressedLeft : IvraSkin::buttonLeft;
    const auto& middle = pressed ? IvraSkin::pressedMiddle : IvraSkin::buttonMiddle;
    const auto& right = pressed ? IvraSkin::pressedRight : IvraSkin::buttonRight;
    // The bar needs all three parts; if one is missing, a plain rounded rectangle of the same size
    // stands in.
    if (left && middle && right) {
        IvraImages::drawBar(left, middle, right, x, y, 60, g);
    } else {
        g.setColor(pressed ? 0xB85010 : 0xE06020);
        g.fillRoundRect(x, y, 60, 22, 6, 6);
    }
    font->setSize(7).setColor(0xFFFFFF);
    font->drawString(g, "Đồng ý", x + 30, y + (22 - font->getHeight()) / 2 - 4, FontStyle::CENTER);
}
