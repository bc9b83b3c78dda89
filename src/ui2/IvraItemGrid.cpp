/*
 * Draws item slots and scrolling grids of them, and turns pointer and wheel input into a slot
 * index or a scroll position. A grid is laid out with layoutGrid, drawn with paintGrid and probed
 * with hitTest; drawing and probing rest on the same CELL, TOP and offset, so they must change
 * together. On PC the drawn offset is smoothed: paintOffset advances it in a cache keyed by the
 * ScrollState, and hitOffset and settleScroll read that entry so that taps match what is on
 * screen. paintBag joins these parts into the bag view. Images, glow frames and the smoothing
 * cache are static and last until resetState.
 */
#include "ui2/IvraItemGrid.h"

#include <algorithm>
#include <cmath>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "host/Clock.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "net/RequestSender.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kOptionLocked = 30;

// The parameter of the item's first option of that kind, or none.
const ItemOption* firstOption(const Item* item, int32_t optionId) {
    if (!item) return nullptr;
    for (const ItemOption& o : item->options)
        if (o.optionTemplate && o.optionTemplate->optionId == optionId) return &o;
    return nullptr;
}

int32_t roundHalfEven(double v) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined.
    return int32_t(std::clamp(std::nearbyint(v), double(INT32_MIN), double(INT32_MAX)));
}

int32_t sizeOf(const std::vector<std::shared_ptr<Item>>& items) {
    return int32_t(std::min<size_t>(items.size(), size_t(INT32_MAX)));
}

}  // namespace

// ---------------------------------------------------------------- images

void IvraItemGrid::loadImages() {
    // The slot frame doubles as the loaded mark. While it is missing, the whole set is asked for
    // on each call; once it is there, other pictures that failed stay missing until resetState.
    if (slotFrameImage) return;
    slotFrameImage = IvraImages::getImage("99.png");
    selectedFrameImage = IvraImages::getImage("103.png");
    pickedFrameImage = IvraImages::getImage("99F.png");
    disabledImage = IvraImages::getImage("slotitem_disabled.png");
    lockImage = IvraImages::getImage("Lock.png");
    moneyBoxImage = IvraImages::getImage("116.png");
    popupImage = IvraImages::getImage("140.png");
}

IvraItemGrid::ImagePtr IvraItemGrid::slotFrame() {
    loadImages();
    return slotFrameImage;
}
IvraItemGrid::ImagePtr IvraItemGrid::slotFrameSelected() {
    loadImages();
    return selectedFrameImage;
}
IvraItemGrid::ImagePtr IvraItemGrid::slotFrameFocus() {
    loadImages();
    return pickedFrameImage;
}
IvraItemGrid::ImagePtr IvraItemGrid::slotDisabled() {
    loadImages();
    return disabledImage;
}
IvraItemGrid::ImagePtr IvraItemGrid::moneyBox() {
    loadImages();
    return moneyBoxImage;
}

// ---------------------------------------------------------------- slots

void IvraItemGrid::drawBox(DrawContext& g, const ImagePtr& image, int32_t x, int32_t y, int32_t w, int32_t h,
                           int32_t corner, int32_t fillColour, bool fill) {
    IvraImages::drawNineSlice(g, image, x, y, w, h, corner, fillColour, fill);
}

void IvraItemGrid::drawSlotFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, bool selected,
                                 bool picked) {
    loadImages();
    // Selection wins over the picked mark when a slot has both.
    const ImagePtr& image = selected ? selectedFrameImage : (picked ? pickedFrameImage : slotFrameImage);
    if (!image) return;
    const int32_t s = selected ? FRAME_SELECTED : FRAME;
    // The frame is centred in the slot, so a selected frame of another size changes evenly on all
    // sides. A picked slot stays unfilled, even when it is drawn with the selected picture.
    drawBox(g, image, x + (w - s) / 2, y + (h - s) / 2, s, s, 6, selected ? 0x7B5228 : 0x9B704B, !picked);
}

int32_t IvraItemGrid::gradeOf(const Item* item) {
    const ItemOption* o = firstOption(item, Item::OPTION_STARS_FILLED);
    // A missing option and a value below 1 both count as no grade.
    return o && o->param >= 1 ? o->param : 0;
}

int32_t IvraItemGrid::gradeGroup(int32_t grade) {
    if (grade < 1) return -1;
    // Grades 1 and 2 give group 0, 3 and 4 give 1, 5 and 6 give 2, 7 and 8 give 3, and 9 upwards
    // gives 4. The -1 for no grade must be checked before the result is used as an index.
    return std::min(4, (grade - 1) / 2);
}

bool IvraItemGrid::isPicked(const Item* item) { return item && item->panelMark; }

bool IvraItemGrid::isLockedItem(const Item* item) {
    return item && (item->isLocked || item->hasOption(kOptionLocked));
}

void IvraItemGrid::loadNextGlowFrame() {
    const int32_t frame = host::loop().frameCount();
    // Each glowing slot calls this while painting, so the check limits loading to one picture per
    // frame and spreads the cost of an animation over several frames.
    if (frame == glowLoadFrame) return;
    for (int32_t tries = 0; tries < 40; ++tries) {
        // The 40 pictures are 5 groups of 8: index 19 is group 2, picture 3. The cursor carries on
        // where the last call stopped, so one missing picture cannot hold up the rest, and 40
        // tries are exactly one full round.
        const int32_t index = glowCursor;
        glowCursor = (glowCursor + 1) % 40;
        if (!glowNeeded[size_t(index / 8)] || glowFrames[size_t(index)]) continue;
        glowFrames[size_t(index)] = IvraImages::getEffect(GLOW_FIRST_EFFECT + index);
        // Also after a failed load: a missing frame costs at most one try per frame.
        glowLoadFrame = frame;
        return;
    }
}

void IvraItemGrid::preloadGlows() {
    const std::shared_ptr<Char> me = Char::me();
    if (me) {
        // Marks the groups of everything worn, in the bag and in the box, so their pictures can
        // load before a slot shows them. One call loads at most one picture, so it has to be
        // repeated over many frames. Marks last until resetState.
        for (const auto* list : {&me->worn, &me->bag, &me->box})
            for (const auto& item : *list)
                if (const int32_t group = gradeGroup(gradeOf(item.get())); group >= 0) glowNeeded[size_t(group)] = true;
    }
    loadNextGlowFrame();
}

void IvraItemGrid::drawSlot(DrawContext& g, const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h,
                            bool selected, bool picked) {
    // The order is the stacking: frame, glow, icon, then the amount and the lock on top. An empty
    // slot ends after the frame.
    drawSlotFrame(g, x, y, w, h, selected, picked);
    if (!item) return;
    drawGlow(g, item.get(), x, y, w, h, selected);
    drawIcon(g, item.get(), x + w / 2, y + h / 2);
    drawQuantity(g, item.get(), x, y, w, h, false);
    // The lock is placed by the plain FRAME size, so it does not move when the slot becomes
    // selected.
    drawLock(g, item.get(), x + (w - FRAME) / 2 + 2, y + (h - FRAME) / 2 + 2);
}

void IvraItemGrid::drawGlow(DrawContext& g, const Item* item, int32_t x, int32_t y, int32_t w, int32_t h,
                            bool selected) {
    const int32_t group = gradeGroup(gradeOf(item));
    if (group < 0) return;
    // Marked here too, because an item being drawn need not be in one of the lists that
    // preloadGlows walks.
    glowNeeded[size_t(group)] = true;
    loadNextGlowFrame();
    const int32_t s = selected ? FRAME_SELECTED : FRAME;
    g.fillRectAlpha(x + (w - s) / 2, y + (h - s) / 2, s, s, glowColours[size_t(group)], 1.f);
    const int32_t first = group * 8;
    // Each picture stays for 5 ticks, so a round takes 40. At tick 57, 57 / 5 = 11 and 11 % 8 = 3,
    // so group 2 shows index 19. The max keeps a negative tick from giving a negative index.
    const ImagePtr* shown = &glowFrames[size_t(first + (std::max(0, GameCanvas::gameTick) / 5) % 8)];
    if (!*shown) {
        // Until the due picture is loaded, the group's first loaded one stands in. With none
        // loaded, only the colour shows.
        for (int32_t i = 0; i < 8 && !*shown; ++i) shown = &glowFrames[size_t(first + i)];
    }
    if (*shown) g.drawImage(*shown, x + w / 2, y + h / 2, kCentre);
}

void IvraItemGrid::drawIcon(DrawContext& g, const Item* item, int32_t cx, int32_t cy) {
    if (item && item->template_) ImageLoader::drawSmallImage(g, item->template_->iconId, cx, cy, 0, kCentre);
}

void IvraItemGrid::drawQuantity(DrawContext& g, const Item* item, int32_t x, int32_t y, int32_t w, int32_t h,
                                bool exact) {
    if (!item || item->quantity <= 1) return;
    const int32_t sx = x + (w - FRAME) / 2, sy = y + (h - FRAME) / 2;
    // The fonts are shared, so the size has to be set before the height is measured below.
    prepareFonts(7);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, formatShort(item->quantity, exact), sx + FRAME - 3, sy + FRAME - white->getHeight() - 1,
                            FontStyle::RIGHT, FontStyle::ivraDark());
}

void IvraItemGrid::drawLock(DrawContext& g, const Item* item, int32_t x, int32_t y) {
    // This does not load images itself: it relies on an earlier loadImages, which drawSlot gets
    // through drawSlotFrame.
    if (isLockedItem(item) && lockImage) g.drawImage(lockImage, x, y, 0);
}

void IvraItemGrid::defaultSlotPainter(DrawContext& g, const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h,
                                      bool selected, bool picked) {
    drawSlot(g, item, x, y, w, h, selected, picked);
}

void IvraItemGrid::prepareFonts(int32_t size) {
    // Size and colour stay on these shared fonts after the call, so each painter sets them before
    // it measures or draws.
    FontStyle::ivraWhite()->setSize(size).setColor(0xFFFFFF);
    FontStyle::ivraDark()->setSize(size).setColor(0x303030);
}

int32_t IvraItemGrid::nameColor(const Item* item) {
    const ItemOption* o = firstOption(item, Item::OPTION_NAME_COLOUR);
    if (!o) return BROWN;
    switch (o->param) {
        case 2: return BLUE;
        case 3: return ORANGE;
        case 4: return RED;
        default: return BROWN;
    }
}

// Unlike std::clamp this allows low above high, in which case low wins.
int32_t IvraItemGrid::clamp(int32_t value, int32_t low, int32_t high) { return std::max(low, std::min(high, value)); }

void IvraItemGrid::addWrapped(std::vector<std::string>& lines, std::vector<int32_t>& colours, std::string_view text,
                              int32_t colour, int32_t width) {
    if (text.empty()) return;
    // The split is measured with the white font's current size, so prepareFonts must have run with
    // the size used for drawing. Both vectors grow together, one colour for each line.
    for (std::string& line : FontStyle::ivraWhite()->splitToWidth(text, width)) {
        lines.push_back(std::move(line));
        colours.push_back(colour);
    }
}

// ---------------------------------------------------------------- amounts

std::string IvraItemGrid::formatShort(int64_t value, bool exact) {
    // Larger amounts are cut, not rounded: 99999 stays as it is, 100000 gives "100K" and 1999999
    // gives "1M". Negative values are written in full.
    if (exact || value < 100000) return std::to_string(value);
    if (value < 1000000) return std::to_string(value / 1000) + "K";
    if (value < 1000000000) return std::to_string(value / 1000000) + "M";
    return std::to_string(value / 1000000000) + "B";
}

std::string IvraItemGrid::formatGrouped(int64_t value) {
    // The magnitude in unsigned arithmetic, so the lowest value has one too.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 has 6 left at i =
        // 1 and 3 left at i = 4, giving "1,234,567". The i > 0 test stops "123" from starting with
        // one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void IvraItemGrid::drawMoneyBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const ImagePtr& icon,
                                std::string_view text) {
    const ImagePtr box = moneyBox();
    // The box is drawn at its own size; w and h only place the icon and the text, which appear
    // even without the box.
    if (box) g.drawImage(box, x, y, 0);
    if (icon) g.drawImage(icon, x + 10, y + h / 2, kCentre);
    prepareFonts(7);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, text, x + w - 4, y + (h - white->getHeight()) / 2 - 1, FontStyle::RIGHT,
                            FontStyle::ivraDark());
}

void IvraItemGrid::drawMoneyRow(DrawContext& g, int32_t x, int32_t y, int32_t spacing) {
    const ImagePtr box = moneyBox();
    const std::shared_ptr<Char> me = Char::me();
    // The box picture's size sets the layout of the row, so without it nothing is drawn.
    if (!box || !me) return;
    if (!moneyIconsTried) {
        // Tried once: a missing icon is left out rather than looked for on every frame.
        moneyIconsTried = true;
        goldIcon = GameCanvas::loadImageX4("/mainImage/myTexture2dimgMoney.png");
        gemIcon = GameCanvas::loadImageX4("/mainImage/myTexture2dimgDiamond.png");
        rubyIcon = GameCanvas::loadImageX4("/mainImage/luongkhoa.png");
    }
    const int32_t w = box->getWidth(), h = box->getHeight();
    drawMoneyBox(g, x, y, w, h, goldIcon, formatGrouped(me->gold));
    drawMoneyBox(g, x + w + spacing, y, w, h, gemIcon, formatGrouped(me->gems));
    drawMoneyBox(g, x + 2 * (w + spacing), y, w, h, rubyIcon, formatGrouped(me->rubies));
}

// ---------------------------------------------------------------- grids

int32_t IvraItemGrid::gridHeight(int32_t rows) { return rows * CELL - 2; }

int32_t IvraItemGrid::gridLeft(int32_t x, int32_t width, int32_t columns) {
    // The last column has no gap of 2 after it, so the grid is columns * CELL - 2 wide. A grid
    // wider than its area starts at x instead of being pushed out to the left.
    return x + std::max(0, (width - columns * CELL + 2) / 2);
}

int32_t IvraItemGrid::bagGridWidth() { return BAG_COLUMNS * CELL - 2; }

int32_t IvraItemGrid::bagCapacity() {
    const std::shared_ptr<Char> me = Char::me();
    return me ? sizeOf(me->bag) : 0;
}

// The view can show more slots than the bag has; bagItem returns none for the extra ones.
int32_t IvraItemGrid::bagSlotCount() { return std::max(BAG_MIN_SLOTS, bagCapacity()); }

IvraItemGrid::ItemPtr IvraItemGrid::bagItem(int32_t index) {
    const std::shared_ptr<Char> me = Char::me();
    if (!me || index < 0 || size_t(index) >= me->bag.size()) return nullptr;
    return me->bag[size_t(index)];
}

int32_t IvraItemGrid::bagUsedCount() {
    const std::shared_ptr<Char> me = Char::me();
    if (!me) return 0;
    // Entries without a template or with no quantity count as free slots.
    return int32_t(std::count_if(me->bag.begin(), me->bag.end(),
                                 [](const ItemPtr& it) { return it && it->template_ && it->quantity > 0; }));
}

void IvraItemGrid::layoutGrid(ScrollState* scroll, int32_t count, int32_t x, int32_t y, int32_t w, int32_t h,
                              Layout& remembered, int32_t columns) {
    if (!scroll) return;
    // The scroll state is rebuilt only when the area or the count changes, so its position
    // survives ordinary frames. The column count is not compared, so one Layout should be used
    // with one column count.
    if (count != remembered.count || x != remembered.x || y != remembered.y || w != remembered.w ||
        h != remembered.h) {
        const int32_t per = std::max(1, columns);
        // Rounds up: 21 slots in 5 columns give 25 / 5 = 5 rows. The 64-bit sum cannot overflow
        // for a huge count.
        const int64_t rows = (std::max<int64_t>(0, count) + per - 1) / per;
        scroll->columns = columns;
        scroll->itemSize = CELL;
        scroll->viewWidth = w;
        scroll->viewHeight = h;
        scroll->vertical = true;
        scroll->viewX = x;
        scroll->viewY = y;
        scroll->itemCount = count;
        // rows * CELL - 2 is the content height, as in gridHeight. Content that fits the view
        // gives 0, so it cannot scroll.
        scroll->maxY = int32_t(std::clamp<int64_t>(rows * CELL - h - 2, 0, INT32_MAX));
        remembered = {count, x, y, w, h};
        // The smoothed position belongs to the old layout; without it, the next paintOffset starts
        // at offsetY.
        forgetScroll(scroll);
    }
    scroll->offsetY = std::min(scroll->offsetY, scroll->maxY);
    scroll->targetY = std::min(scroll->targetY, scroll->maxY);
}

void IvraItemGrid::paintGrid(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, ScrollState* scroll,
                             int32_t itemCount, int32_t slotCount, const ItemAt& itemAt, const SlotPainter& painter,
                             int32_t selected, int32_t margin, int32_t columns) {
    if (!scroll || columns < 1 || slotCount <= 0 || !painter) return;
    // Read once and used for both the translation and the choice of rows, so the two agree.
    const int32_t off = paintOffset(scroll);
    const int32_t left = gridLeft(scroll->viewX, scroll->viewWidth, columns);
    const int32_t clipLeft = std::max(x, scroll->viewX - margin);
    const int32_t clipTop = std::max(y, scroll->viewY - margin + TOP);
    const int32_t clipRight = std::min(x + w, scroll->viewX + scroll->viewWidth + margin);
    const int32_t clipBottom = std::min(y + h, scroll->viewY + scroll->viewHeight + margin);
    // Nothing of the drawing context has been changed yet, so leaving here needs no undoing.
    if (clipRight <= clipLeft || clipBottom <= clipTop) return;
    g.setClip(clipLeft, clipTop, clipRight - clipLeft, clipBottom - clipTop);
    g.translate(0, -off);
    const int32_t lastRow = (slotCount + columns - 1) / columns - 1;
    // Only rows that touch the view are painted, so the cost follows the view and not slotCount.
    // With margin 0 and an offset of 2 * CELL + 5, painting starts at row 2, which is partly
    // scrolled out.
    const int32_t firstVisible = std::max(0, (off - margin) / CELL);
    const int32_t lastVisible = std::min(lastRow, (off + margin + scroll->viewHeight - TOP) / CELL);
    const int32_t end = std::min(slotCount, (lastVisible + 1) * columns);
    for (int32_t n = firstVisible * columns; n < end; ++n) {
        // Slots from itemCount on are still painted, as empty ones.
        const ItemPtr item = n < itemCount && itemAt ? itemAt(n) : nullptr;
        painter(g, item, left + (n % columns) * CELL, scroll->viewY + TOP + (n / columns) * CELL, SLOT, SLOT,
                n == selected, isPicked(item.get()));
    }
    g.translate(0, off);
    // The clip goes back to the whole screen, not to what it was before; a caller with its own
    // clip must set it again.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

int32_t IvraItemGrid::hitTest(ScrollState* scroll, int32_t count, int32_t left, int32_t columns) {
    if (!scroll) return -1;
    const ScrollHit hit = scroll->handlePointer();
    // A drag is settled before the offset is read, so the scroll state and the tapped position
    // agree.
    settleScroll(scroll, hit);
    if (!hit.isSelect || columns < 1) return -1;
    // left must be the value gridLeft gives for this grid, or the columns will not match the drawn
    // ones.
    const int64_t cx = int64_t(GameCanvas::pointerX) - left;
    const int64_t cy = int64_t(hitOffset(scroll)) + GameCanvas::pointerY - (int64_t(scroll->viewY) + TOP);
    // Negative distances are refused first because integer division rounds toward zero and would
    // put them in row or column 0. The remainder tests reject taps in the gaps between slots.
    if (cx < 0 || cy < 0 || cx / CELL >= columns || cx % CELL > FRAME || cy % CELL > FRAME) return -1;
    // Column 3 of row 2 in a 5 column grid is 3 + 5 * 2 = 13. An empty place in the last row falls
    // to the count check below.
    const int64_t index = cx / CELL + int64_t(columns) * (cy / CELL);
    return index < count ? int32_t(index) : -1;
}

bool IvraItemGrid::handleWheel(ScrollState* scroll, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!scroll || GameCanvas::scrollDelta == 0) return false;
    const bool over = Main::isPC ? GameCanvas::isMouseIn(x, y, w, h) : GameCanvas::isPointerIn(x, y, w, h);
    if (!over) return false;
    // One unit of wheel movement is one row, and a positive one goes toward the top. Only the
    // target changes, so on PC paintOffset glides there.
    scroll->targetY = int32_t(
        std::clamp<int64_t>(int64_t(scroll->targetY) - int64_t(GameCanvas::scrollDelta) * CELL, 0, scroll->maxY));
    // Used up here, so a second grid asked in the same frame does not scroll as well. When the
    // pointer is elsewhere the delta is left for others.
    GameCanvas::scrollDelta = 0;
    return true;
}

int32_t IvraItemGrid::paintOffset(ScrollState* scroll) {
    if (!scroll) return 0;
    if (!Main::isPC) return scroll->offsetY;
    // The entry is keyed by the state's address, so it should be forgotten before that state is
    // destroyed, or another state at the same address could pick it up.
    GridScrollCache& rec = smoothing[scroll];
    const double now = host::clock().realtimeSeconds();
    const int32_t frame = host::loop().frameCount();
    // On first use, or after more than 0.25 s without painting, the view jumps straight to offsetY
    // instead of gliding from an old position.
    if (!rec.active || now - rec.lastTime > 0.25) {
        rec.shown = scroll->offsetY;
        rec.lastPointerY = GameCanvas::pointerY;
        rec.active = true;
        rec.wasDragging = scroll->dragging;
        rec.lastFrame = frame;
        rec.lastTime = now;
        return scroll->offsetY;
    }
    // The position advances once per frame; further calls in that frame return the same value.
    if (rec.lastFrame != frame) {
        double low = 0, high = scroll->maxY;
        if (scroll->dragging) {
            // While dragging, the content follows the pointer one to one. The first drag frame
            // only records the pointer, which avoids a jump, and the limits below allow one cell
            // beyond either end.
            if (rec.wasDragging) rec.shown -= double(GameCanvas::pointerY) - rec.lastPointerY;
            rec.lastPointerY = GameCanvas::pointerY;
            low = -CELL;
            high = double(scroll->maxY) + CELL;
        } else {
            if (rec.wasDragging) {
                // On the first frame after a drag the shown position becomes both offset and
                // target, so the view stays where it was let go, apart from returning from beyond
                // an end.
                scroll->targetY = scroll->offsetY = roundHalfEven(std::clamp(rec.shown, 0.0, double(scroll->maxY)));
            }
            double dt = now - rec.lastTime;
            if (dt <= 0) dt = host::loop().unscaledDeltaSeconds();
            // The cap keeps a long frame from finishing the whole glide in one jump.
            dt = std::clamp(dt, 0.0, 0.05);
            const double goal = std::clamp(double(scroll->targetY), 0.0, double(scroll->maxY));
            // The share covered depends on elapsed time, not on the frame rate: at 1/60 s it is 1
            // - exp(-0.75), about 53 percent, so 100 pixels shrink to about 47.
            rec.shown += (1.0 - std::exp(-45.0 * dt)) * (goal - rec.shown);
            // The approach alone would never quite arrive, so the last fraction of a pixel is
            // skipped.
            if (std::fabs(rec.shown - goal) < 0.35) rec.shown = goal;
        }
        rec.shown = std::clamp(rec.shown, low, high);
        rec.wasDragging = scroll->dragging;
        rec.lastFrame = frame;
        rec.lastTime = now;
    }
    // Only the result is rounded; the cache keeps the fraction, so slow movement is not lost.
    return roundHalfEven(rec.shown);
}

int32_t IvraItemGrid::hitOffset(ScrollState* scroll) {
    if (!scroll) return 0;
    if (Main::isPC) {
        // Looks the entry up without creating or advancing it, so a tap is matched against the
        // rows last painted.
        if (const auto it = smoothing.find(scroll); it != smoothing.end() && it->second.active)
            return roundHalfEven(it->second.shown);
    }
    return scroll->offsetY;
}

void IvraItemGrid::settleScroll(ScrollState* scroll, const ScrollHit& hit) {
    if (!scroll || !Main::isPC || !hit.isSelect) return;
    const auto it = smoothing.find(scroll);
    if (it == smoothing.end() || !it->second.active || !it->second.wasDragging) return;
    scroll->targetY = scroll->offsetY = roundHalfEven(std::clamp(it->second.shown, 0.0, double(scroll->maxY)));
    // Cleared so that the next paintOffset does not settle the same drag again and overwrite a
    // target set in the meantime.
    it->second.wasDragging = false;
}

void IvraItemGrid::resetScroll(ScrollState* scroll) {
    if (!scroll) return;
    scroll->reset();
    // Without this the PC view would glide back from its old position instead of starting at the
    // reset one.
    forgetScroll(scroll);
}

void IvraItemGrid::forgetScroll(const ScrollState* scroll) { smoothing.erase(scroll); }

void IvraItemGrid::paintBag(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const ImagePtr& frame,
                            ScrollState* scroll, Layout& remembered, int32_t& selected, int32_t margin,
                            int32_t sortKind, bool sortEnabled) {
    if (frame) IvraImages::drawNineSlice(g, frame, x, y, w, h, 6, 0, false);
    // The lowest 18 pixels are kept for the counter and the sort button.
    const int32_t gridH = std::max(0, h - 18);
    const int32_t slots = bagSlotCount();
    layoutGrid(scroll, slots, x, y, w, gridH, remembered, BAG_COLUMNS);
    // selected is the caller's own variable, so a selection beyond a shrunken bag is dropped there
    // too.
    if (selected >= slots) selected = -1;
    // Static, so the two callbacks are built once and not on each paint.
    static const ItemAt bagItems = [](int32_t n) { return bagItem(n); };
    static const SlotPainter painter = defaultSlotPainter;
    paintGrid(g, x, y, w, gridH, scroll, bagCapacity(), slots, bagItems, painter, selected, margin, BAG_COLUMNS);
    prepareFonts(7);
    const int32_t used = bagUsedCount(), capacity = bagCapacity();
    // The text is rebuilt only when a number changes. resetState sets both to -1, which no real
    // count equals, so the next paint builds it.
    if (used != countUsed || capacity != countCapacity) {
        countLine = "Số lượng " + std::to_string(used) + "/" + std::to_string(capacity);
        countUsed = used;
        countCapacity = capacity;
    }
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, countLine, x + 7, y + gridH + (18 - white->getHeight()) / 2, FontStyle::LEFT,
                            FontStyle::ivraDark());
    // For w = 200 the button runs from x + 149 to x + 195, 5 short of the right edge.
    const int32_t bx = x + w - 51, by = y + gridH + 2;
    drawSortButton(g, bx, by, 46, 16, 7);
    // The sort tap is handled while painting, so the pointer state must still be intact then.
    // Clearing the two flags keeps code that runs later from using the same tap.
    if (sortEnabled && GameCanvas::pressValid && GameCanvas::releasePending && GameCanvas::isPointerIn(bx, by, 46, 16)) {
        RequestSender::getInstance().sortContainer(int8_t(sortKind));
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
    }
}

void IvraItemGrid::drawButtonBar(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Must run before the skin's pieces are read below.
    IvraSkin::ensureLoaded();
    const bool pressed = GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, w, h);
    const ImagePtr& left = pressed ? IvraSkin::pressedLeft : IvraSkin::buttonLeft;
    const ImagePtr& middle = pressed ? IvraSkin::pressedMiddle : IvraSkin::buttonMiddle;
    const ImagePtr& right = pressed ? IvraSkin::pressedRight : IvraSkin::buttonRight;
    if (left && middle && right) IvraImages::drawBar(left, middle, right, x, y, w, g);
}

void IvraItemGrid::drawSortButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t fontSize) {
    drawButtonBar(g, x, y, w, h);
    prepareFonts(fontSize);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, "Sắp xếp", x + w / 2, y + (h - white->getHeight()) / 2 - 3, FontStyle::CENTER,
                            FontStyle::ivraDark());
}

void IvraItemGrid::resetState() {
    slotFrameImage.reset();
    selectedFrameImage.reset();
    pickedFrameImage.reset();
    disabledImage.reset();
    lockImage.reset();
    moneyBoxImage.reset();
    popupImage.reset();
    glowFrames = {};
    glowNeeded = {};
    glowCursor = 0;
    // -1 differs from any real frame number, so loading can start in the first frame.
    glowLoadFrame = -1;
    starImages = {};
    plainStar.reset();
    starTried = {};
    plainStarTried = false;
    goldIcon.reset();
    gemIcon.reset();
    rubyIcon.reset();
    // Reset together with the icons, or drawMoneyRow would never look for them again.
    moneyIconsTried = false;
    smoothing.clear();
    countLine.clear();
    countUsed = countCapacity = -1;
}
