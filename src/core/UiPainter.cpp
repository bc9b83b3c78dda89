/*
 * Draws the shared interface parts: the soft-key bar, the popup and panel frames, a plain box and
 * a centred text block. Each painter works straight on the given DrawContext and leaves its last
 * colour set there. The popup frame depends on images that loadCornerImages must have loaded
 * first, while the panel frame takes its corner from GameCanvas.
 */
#include "core/UiPainter.h"

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/ScreenBase.h"
#include "game/GameScr.h"
#include "media/AnchorFlags.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TransformCodes.h"

void UiPainter::loadCornerImages() {
    // File numbers start at 1, so index 0 holds image 1.
    for (size_t i = 0; i < cornerImages.size(); ++i)
        cornerImages[i] = GameCanvas::loadImageX4("/mainImage/myTexture2dgoc" + std::to_string(i + 1) + ".png");
}

void UiPainter::paintSoftKeys(DrawContext& g, const std::shared_ptr<Command>& left,
                              const std::shared_ptr<Command>& centre, const std::shared_ptr<Command>& right) {
    const std::shared_ptr<Command>* slots[3] = {&left, &centre, &right};
    const int32_t buttonX[3] = {1, GameCanvas::halfWidth - 35, GameCanvas::width - 71};
    const int32_t captionX[3] = {35, GameCanvas::halfWidth, GameCanvas::width - 35};
    for (int32_t s = 0; s < 3; ++s) {
        Command* c = slots[s]->get();
        if (!c || !FontStyle::brownMedium) continue;
        // A command without a visible caption gets no button either.
        if (FontStyle::brownMedium->getWidth(c->caption) <= 0) continue;
        // A command with a position of its own paints itself there; the others go into the bar.
        // The left slot also accepts x 0, but y must be at least 1 in every slot.
        const bool ownPlace = s == 0 ? (c->x >= 0 && c->y >= 1) : (c->x >= 1 && c->y >= 1);
        if (ownPlace) {
            c->paint(g);
            continue;
        }
        const std::shared_ptr<Image>& button =
            ScreenBase::focusedSoftKey == s ? GameScr::imgButtonLF : GameScr::imgButtonL;
        g.drawImage(button, buttonX[s], GameCanvas::height - ScreenBase::softKeyHeight - 1, 0);
        FontStyle::brownMedium->drawString(g, c->caption, captionX[s],
                                           GameCanvas::height - ScreenBase::softKeyHeight + 6, FontStyle::CENTER);
    }
}

void UiPainter::paintPopupFrame(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g) {
    // Half the width left after the 18 pixels at each side. With w 200 it is 82, so the upper
    // outline runs from x + 18 to x + 68 and again from x + 132; the gap is left for the ornament
    // centred at x + 100.
    const int32_t half = (w - 36) / 2;
    g.setColor(0x8E855B);
    g.drawRect(x + 18, y, half - 32, h);
    g.drawRect(x + half + 50, y, half - 22, h);
    g.drawRect(x, y + 8, w, h - 17);
    g.setColor(popupFillColour);
    g.fillRect(x + 18, y + 3, half - 32, h - 4);
    g.fillRect(x + half + 49, y + 3, (w - 38) / 2 - 22, h - 4);
    g.fillRect(x + 1, y + 6, w - 1, h - 11);
    g.setColor(0xDFD08F);
    g.fillRect(x + 18, y + 1, half - 32, 2);
    g.fillRect(x + half + 50, y + 1, half - 12, 2);
    g.fillRect(x + 18, y + h - 2, half - 31, 2);
    g.fillRect(x + half + 50, y + h - 2, half - 31, 2);
    g.fillRect(x + 1, y + 11, 2, h - 18);
    g.fillRect(x + w - 2, y + 11, 2, h - 18);
    // Drawn last, so the images cover the line ends. The order is top left, bottom left, top
    // right, bottom right, then the top and bottom centre.
    g.drawImage(cornerImages[0], x - 3, y - 2, AnchorFlags::ANCHOR_TOP_LEFT);
    g.drawImage(cornerImages[2], x + w + 3, y - 2, AnchorFlags::ANCHOR_TOP_RIGHT);
    g.drawImage(cornerImages[1], x - 3, y + h + 3, AnchorFlags::ANCHOR_BOTTOM_LEFT);
    g.drawImage(cornerImages[3], x + w + 4, y + h + 2, AnchorFlags::ANCHOR_BOTTOM_RIGHT);
    g.drawImage(cornerImages[4], x + w / 2, y, AnchorFlags::ANCHOR_TOP_CENTER);
    g.drawImage(cornerImages[5], x + w / 2, y + h + 1, AnchorFlags::ANCHOR_BOTTOM_CENTER);
}

void UiPainter::paintPanelFrame(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g) {
    // Two crossing rectangles, each outlined twice, leave the corners open for the corner image.
    g.setColor(0xCE5E0C);
    g.drawRect(x + 6, y, w - 12, h);
    g.drawRect(x, y + 6, w, h - 12);
    g.drawRect(x + 7, y + 1, w - 14, h - 2);
    g.drawRect(x + 1, y + 7, w - 2, h - 14);
    g.setColor(0xDAC9B4);
    g.fillRect(x + 8, y + 2, w - 16, h - 3);
    g.fillRect(x + 2, y + 8, w - 3, h - 14);
    // One 16 x 16 image serves all four corners, mirrored, flipped or turned by 180 degrees.
    const std::shared_ptr<Image>& corner = GameCanvas::frameImages[2];
    g.drawImage(corner, x, y, AnchorFlags::ANCHOR_TOP_LEFT);
    g.drawRegion(corner, 0, 0, 16, 16, TransformCodes::TRANSFORM_MIRROR, x + w + 1, y, AnchorFlags::ANCHOR_TOP_RIGHT);
    g.drawRegion(corner, 0, 0, 16, 16, TransformCodes::TRANSFORM_FLIP_VERTICAL, x, y + h + 1,
                 AnchorFlags::ANCHOR_BOTTOM_LEFT);
    g.drawRegion(corner, 0, 0, 16, 16, TransformCodes::TRANSFORM_ROTATE_180, x + w + 1, y + h + 1,
                 AnchorFlags::ANCHOR_BOTTOM_RIGHT);
}

// The border is the one-pixel rim of the first fill that the second leaves uncovered.
void UiPainter::paintBox(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g) {
    g.setColor(0x664400);
    g.fillRect(x, y, w, h);
    g.setColor(0xDAC9B4);
    g.fillRect(x + 1, y + 1, w - 2, h - 2);
}

void UiPainter::paintTextBlock(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h,
                               const std::vector<std::string>& lines) {
    paintPanelFrame(x, y, w, h, g);
    if (!FontStyle::maroonMedium) return;
    const int32_t lh = FontStyle::maroonMedium->getHeight();
    // The first line starts at y + 20 less one line height: y + 8 for a height of 12. Lines are
    // neither wrapped nor cut to h, so the caller must size the block.
    int32_t ly = y - lh + 20;
    for (const std::string& line : lines) {
        FontStyle::maroonMedium->drawString(g, line, x + w / 2, ly, FontStyle::CENTER);
        ly += lh;
    }
}

// After this, loadCornerImages has to run again before a popup frame is painted.
void UiPainter::resetState() {
    cornerImages = {};
    menuBarHeight = 24;
}
