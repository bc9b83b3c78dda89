/*
 * Places text boxes above points of the map, decides on each tick whether they can be seen, and
 * draws them; paintFrame is a separate painter that touches no popup. The constructor and setLines
 * both fix lines and wrapWidth first and then call layout, which derives the box from them. From
 * then on updateAll sets the visibility flags that paintAll reads, so a tick's update belongs
 * before its painting. The popup list and the frame images are shared by the whole class until
 * resetState drops them.
 */
#include "world/WorldPopup.h"

#include <algorithm>
#include <climits>

#include "base/Utf8.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "world/Char.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

// An image whose load came back empty is tried again on the next call, since only the pointer is
// tested.
void WorldPopup::loadImages() {
    if (!frameCornerImage) frameCornerImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbd3.png");
    if (!frameImage) frameImage = GameCanvas::loadImageX4("/mainImage/myTexture2dimgPopup.png");
    if (!frameImage2) frameImage2 = GameCanvas::loadImageX4("/mainImage/myTexture2dimgPopup2.png");
}

void WorldPopup::paintFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour, bool tiled) {
    constexpr int32_t topLeft = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
    if (!tiled) {
        // The black shapes go down first and the colour is then laid one pixel further in, so the
        // black that stays uncovered is the outline. The corner image comes last, over the notches
        // left by the two crossing rectangles.
        g.setColor(0x000000);
        g.fillRect(x + 6, y, w - 13, h);
        g.fillRect(x, y + 6, w, h - 11);
        g.setColor(colour);
        g.fillRect(x + 6, y + 1, w - 12, h - 2);
        g.fillRect(x + 1, y + 6, w - 2, h - 12);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 0, x, y, topLeft);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 2, x + w - 7, y, topLeft);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 1, x, y + h - 6, topLeft);
        g.drawRegion(frameCornerImage, 0, 0, 7, 6, 3, x + w - 7, y + h - 6, topLeft);
        return;
    }
    const std::shared_ptr<Image>& image = colour == 1 ? frameImage2 : frameImage;
    const int32_t iw = w - 20, ih = h - 20;
    // Rounds up so that the edges have no gap: w = 45 gives iw = 25 and three tiles, the last
    // ending at x + 40, over the right corner's start at x + 35. At 20 or less there are no edge
    // tiles, only corners.
    const int32_t nw = iw > 0 ? (iw + 9) / 10 : 0, nh = ih > 0 ? (ih + 9) / 10 : 0;
    const auto tile = [&](int32_t row, int32_t tx, int32_t ty) { g.drawRegion(image, 0, row * 10, 10, 10, 0, tx, ty, topLeft); };
    for (int32_t k = 0; k < nw; ++k) tile(1, x + 10 + 10 * k, y);
    for (int32_t k = 0; k < nh; ++k) tile(3, x, y + 10 + 10 * k);
    for (int32_t k = 0; k < nw; ++k) tile(6, x + 10 + 10 * k, y + h - 10);
    for (int32_t k = 0; k < nh; ++k) tile(4, x + w - 10, y + 10 + 10 * k);
    // The corners last: an edge's last tile reaches past a width that is no multiple of 10.
    tile(0, x, y);
    tile(2, x + w - 10, y);
    tile(5, x, y + h - 10);
    tile(7, x + w - 10, y + h - 10);
    g.setColor(colour == 1 ? 0xB7E8B0 : 0xFFE5C7);
    g.fillRect(x + 10, y + 10, iw, ih);
}

namespace {

int32_t roundUpTo10(int32_t v) { return (v + 9) / 10 * 10; }

}  // namespace

WorldPopup::WorldPopup(const std::string& text, int32_t ax, int32_t ay) {
    if (GameCanvas::width == 128) wrapWidth = 128;
    else wrapWidth = utf8::length(text) < 10 ? 60 : 100;
    // Without the font the text stays one unwrapped line. An empty text then leaves no lines, and
    // paint draws nothing.
    if (FontStyle::brownMedium) lines = FontStyle::brownMedium->splitToLineArray(text, wrapWidth - 10);
    else if (!text.empty()) lines = {text};
    layout(ax, ay);
}

void WorldPopup::setLines(std::vector<std::string> newLines, int32_t ax, int32_t ay) {
    lines = std::move(newLines);
    int32_t widest = 0;
    if (FontStyle::brownMedium)
        for (const auto& l : lines) widest = std::max(widest, FontStyle::brownMedium->getWidth(l));
    wrapWidth = widest + 20;
    layout(ax, ay);
}

// Works in 64 bits and clamps at the end, so an extreme anchor can't overflow. With wrapWidth 100
// the box is 110 wide and starts 51 left of the anchor, before the shifts near the map's edges.
void WorldPopup::layout(int32_t ax, int32_t ay) {
    anchorX = ax;
    anchorY = ay;
    const int32_t n = int32_t(lines.size());
    int64_t left = int64_t(ax) - wrapWidth / 2 - 1;
    width = roundUpTo10(wrapWidth + 2);
    // Together with the rounded height this keeps the bottom edge near the anchor: one line gives
    // y = ay - 30 and height 30, ending at ay; four lines give ay - 66 and 70, ending at ay + 4.
    y = int32_t(std::clamp<int64_t>(int64_t(ay) - 12 * n - 18, INT32_MIN, INT32_MAX));
    height = roundUpTo10(12 * n + 13);
    const int64_t mapRight = int64_t(TileMap::width) * TileMap::tileSize;
    if (ax >= 0 && ax <= 24) left += width / 2 + 30;
    if (ax >= mapRight - 24 && ax <= mapRight) left -= width / 2 + 6;
    // Two pixels at a time inside the map's margins, in closed form so that no anchor loops long.
    if (left <= 30) left += 2 * ((30 - left) / 2 + 1);
    // The right margin is applied after the left one, so on a map too narrow for both it wins. A
    // box ending exactly at the limit still moves 2 to the left.
    const int64_t limit = mapRight - 30;
    if (left + width >= limit) left -= 2 * ((left + width - limit) / 2 + 1);
    x = int32_t(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
}

void WorldPopup::updateAll() {
    for (int32_t i = 0; i < popups.size(); ++i)
        if (const auto p = popups.get(i)) p->update();
}

void WorldPopup::paintAll(DrawContext& g) {
    for (int32_t i = 0; i < popups.size(); ++i)
        if (const auto p = popups.get(i)) p->paint(g);
}

void WorldPopup::resetState() {
    popups.clear();
    frameCornerImage.reset();
    frameImage.reset();
    frameImage2.reset();
}

// During task 0 the camera's view decides; otherwise the box's centre must lie within 100 pixels
// of the own character horizontally, 100 itself included. Touching the view's edge counts as
// visible.
void WorldPopup::update() {
    const auto me = Char::me();
    const auto& task = me->task;
    const int64_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    const bool outVertically = int64_t(y) + height < cy || y > cy + GameCanvas::height;
    if (task && task->taskId == 0) {
        offScreen = int64_t(x) + width < cx || x > cx + GameCanvas::width || outVertically;
    } else {
        const int64_t centre = int64_t(x) + width / 2;
        offScreen = centre - me->x > 100 || me->x - centre > 100 || outVertically;
    }
    if (!taskBound) return;
    if (task && task->taskId == 0) {
        const int32_t step = task->stepIndex;
        // A step outside 0 to 5 leaves the flag as it was.
        if (step == 1) shown = true;
        else if (step == 0 || (step >= 2 && step <= 5)) shown = false;
        return;
    }
    if (shown) return;
    // The count isn't restarted here: a popup that task 0 hides after its ten ticks are used up
    // returns on the first tick under another task.
    ++taskTicks;
    if (!task) GuideArrow::showHand = false;
    if (taskTicks < 10) return;
    shown = true;
    if (!task) GuideArrow::showHand = true;
}

void WorldPopup::paint(DrawContext& g) {
    if (!shown || offScreen || lines.empty() || ChatPopup::current) return;
    const int32_t lift = GameCanvas::mapOffsetY;
    g.fillRectTranslucent(x, y - lift, width, height, 0x000000, 0);
    // Centres the block of 12-pixel rows: two lines in a box 40 high start at y + 8 and y + 20,
    // before the lift.
    const int32_t n = int32_t(lines.size());
    for (int32_t i = 0; i < n; ++i)
        FontStyle::whiteMedium->drawString(g, lines[size_t(i)], x + width / 2,
                                           y + height / 2 - (12 * n) / 2 - lift + 12 * i, FontStyle::CENTER);
}
