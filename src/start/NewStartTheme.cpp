/*
 * Lays out, paints and reads input for screens that share one look, through static methods and
 * class-level state. safeArea and centeredPanel give the rectangles, the painters draw into them,
 * and wasTapped, moveFocus and isFirePressed report what the user did. Pictures are requested by
 * the first painter that needs them. keyFocusShown and the last pointer position link input and
 * painting: a focus key turns the highlight on, and pointer activity seen by paintButton turns it
 * off again.
 */
#include "start/NewStartTheme.h"

#include <algorithm>
#include <cmath>

#include "auto/ModSettings.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/Midlet.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "host/Device.h"
#include "host/Services.h"
#include "start/ServerSelectScr.h"
#include "ui2/GameSettings.h"
#include "ui2/IvraImages.h"

void NewStartTheme::loadImages() {
    // The flag goes up before the requests, so a picture that failed to load is not requested
    // again on every frame; it stays up until resetState.
    if (imagesLoaded) return;
    imagesLoaded = true;
    panelFrame = IvraImages::getImage("44.png");
    // The loading screen's logo is the same picture: its scaled copy serves here too, rather than
    // the picture decoded and scaled a second time.
    logo = ModSettings::logoImage ? ModSettings::logoImage : GameCanvas::loadImageX4("/logo/logo.png");
    primaryLeft = IvraImages::getImage("17.png");
    primaryMiddle = IvraImages::getImage("18.png");
    primaryRight = IvraImages::getImage("19.png");
    plainLeft = IvraImages::getImage("43F.png");
    plainMiddle = IvraImages::getImage("43G.png");
    plainRight = IvraImages::getImage("43T.png");
}

IntRect NewStartTheme::safeArea() {
    const IntRect whole(0, 0, GameCanvas::width, GameCanvas::height);
    if (Main::isPC) return whole;
    const host::RectF safe = host::device().safeArea();
    if (safe.w <= 0 || safe.h <= 0) return whole;
    const host::Vec2 screen = host::device().screenSizePx();
    const float screenW = screen.x < 2 ? 1.f : screen.x, screenH = screen.y < 2 ? 1.f : screen.y;
    // Factors from device pixels to canvas pixels. With a canvas 400 wide on a screen of 800, sx
    // is 0.5: a left edge at 45 becomes ceil(22.5) = 23 and a width of 711 becomes floor(355.5) =
    // 355.
    const float sx = float(GameCanvas::width) / screenW, sy = float(GameCanvas::height) / screenH;
    // The platform gives the area top-left based, so its top is already the distance from the top.
    return IntRect(int32_t(std::ceil(safe.x * sx)), int32_t(std::ceil(sy * safe.y)), int32_t(std::floor(safe.w * sx)),
                   int32_t(std::floor(safe.h * sy)));
}

std::string NewStartTheme::selectedServerName() {
    const auto& names = ServerSelectScr::serverNames;
    const int32_t i = ServerSelectScr::selectedServer;
    if (i < 0 || size_t(i) >= names.size()) return "---";
    return names[size_t(i)];
}

IntRect NewStartTheme::centeredPanel(int32_t height, int32_t width) {
    const IntRect s = safeArea();
    const int32_t w = std::min(width, s.w - 24);
    const int32_t x = s.x + (s.w - w) / 2;
    // In a safe area 240 high from 0, a height of 180 gives y = (240 - 180 + 24) / 2 = 42. A
    // height of 300 is cut to 220, where the formula gives 22 and the limit pulls it back to 8,
    // leaving 12 below.
    const int32_t h = std::min(height, std::max(s.h - 20, 1));
    int32_t y = s.y + (s.h - h + 24) / 2;
    y = std::min(y, std::max(s.y + s.h - h - 12, s.y + 8));
    y = std::max(y, s.y + 8);
    return IntRect(x, y, w, h);
}

void NewStartTheme::paintBackground(DrawContext& g) {
    loadImages();
    GameCanvas::resetDrawContext(g);
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x24170F, 1.f);
    if (ModSettings::logoBackground)
        g.drawImageStretched(ModSettings::logoBackground, 0, 0, GameCanvas::width, GameCanvas::height, 0);
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x140C07, 0.12f);
}

void NewStartTheme::paintPanel(DrawContext& g, const IntRect& r) {
    if (panelFrame) {
        IvraImages::drawNineSlice(g, panelFrame, r.x, r.y, r.w, r.h, 24, 0xF1D3A0, true);
        return;
    }
    g.fillRectAlpha(r.x + 3, r.y + 4, r.w, r.h, 0x090603, 0.45f);
    g.fillRectAlpha(r.x, r.y, r.w, r.h, 0x382519, 0.96f);
    g.setColor(0x9E7238);
    g.drawRect(r.x, r.y, r.w, r.h);
    g.setColor(0x634727);
    g.drawRect(r.x + 4, r.y + 4, r.w - 8, r.h - 8);
    for (const int32_t y : {r.y, r.y + r.h - 1}) {
        g.fillRectAlpha(r.x, y, 22, 2, 0xC96A1A, 1.f);
        g.fillRectAlpha(r.x + r.w - 22, y, 22, 2, 0xC96A1A, 1.f);
    }
}

void NewStartTheme::paintLogo(DrawContext& g, const IntRect& r) {
    loadImages();
    const auto& image = logo ? logo : ModSettings::logoImage;
    if (!image) return;
    // The logo sits 4 above the panel, so taking 6 off the gap keeps at least 2 free at the top.
    // With less than 18 left it is not drawn.
    const int32_t room = r.y - safeArea().y - 6;
    if (room < 18) return;
    int32_t lw = std::min(104, r.w - 34);
    const int32_t iw = image->getWidth() < 2 ? 1 : image->getWidth();
    int32_t lh = lw * image->getHeight() / iw;
    // Fits the height and keeps the proportions, so lw must be worked out before lh is
    // overwritten. At 104 x 52 with room for 30, the logo becomes 30 * 104 / 52 = 60 wide.
    if (lh > room && lh > 0) {
        lw = room * lw / lh;
        lh = room;
    }
    g.drawImageStretched(image, r.x + (r.w - lw) / 2, r.y - lh - 4, lw, lh, 0);
}

void NewStartTheme::drawText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t size, int32_t rgb,
                             int32_t alignment) {
    if (!themeFont) themeFont = IvraFont::create(size, rgb);
    // Size and colour are set on every call because the shared font keeps whatever the last
    // drawText or lineHeight gave it.
    themeFont->setSize(size).setColor(rgb);
    themeFont->drawString(g, text, x, y, alignment);
}

int32_t NewStartTheme::lineHeight(int32_t size) {
    if (!themeFont) themeFont = IvraFont::create(size, 0x5A321B);
    return themeFont->setSize(size).getHeight();
}

void NewStartTheme::paintButton(DrawContext& g, const IntRect& r, std::string_view caption, bool primary,
                                bool selected, int32_t textScale) {
    loadImages();
    // The first button painted after the pointer moved or went down ends key focus for the whole
    // screen. moveFocus records the pointer position, so a pointer at rest does not end it.
    if (GameCanvas::pointerX != lastPointerX || GameCanvas::pointerY != lastPointerY || GameCanvas::pointerDown)
        keyFocusShown = false;
    lastPointerX = GameCanvas::pointerX;
    lastPointerY = GameCanvas::pointerY;
    const bool blocked = isInputBlocked();
    const auto inside = [&](int32_t px, int32_t py) {
        return r.x <= px && px <= r.x + r.w && r.y <= py && py <= r.y + r.h;
    };
    const bool hover = !blocked && !keyFocusShown && Main::isPC && inside(GameCanvas::mouseX, GameCanvas::mouseY);
    // Tests the press position like wasTapped does, so the button drawn as pressed is the one that
    // will answer the release.
    const bool pressed = !blocked && GameCanvas::pointerDown && inside(GameCanvas::pressX, GameCanvas::pressY);
    const bool highlight = hover || (selected && !blocked && keyFocusShown);
    const bool bright = primary || hover;

    const auto& left = bright ? primaryLeft : plainLeft;
    const auto& middle = bright ? primaryMiddle : plainMiddle;
    const auto& right = bright ? primaryRight : plainRight;
    if (left && middle && right) {
        // The end caps are half the height, within 10 to 18: a button of 100 x 24 gets caps of 12
        // and a middle of 76.
        const int32_t cw = std::clamp(r.h / 2, 10, 18);
        g.drawImageStretched(left, r.x, r.y, cw, r.h, 0);
        g.drawImageStretched(middle, r.x + cw, r.y, std::max(r.w - 2 * cw, 1), r.h, 0);
        g.drawImageStretched(right, r.x + r.w - cw, r.y, cw, r.h, 0);
    } else {
        g.fillRectAlpha(r.x, r.y, r.w, r.h, primary ? 0xC96A1A : (hover ? 0x725332 : 0x513A26), 1.f);
        g.setColor(primary ? 0xFFE49C : 0xBB8B48);
        g.drawRect(r.x, r.y, r.w, r.h);
    }
    if (pressed || highlight) {
        g.fillRectAlpha(r.x + 2, r.y + 2, r.w - 4, r.h - 4, pressed ? 0x321A08 : 0xFFF1B8, pressed ? 0.24f : 0.28f);
        g.setColor(pressed ? 0x5A321B : 0xFFE49C);
        g.drawRect(r.x + 1, r.y + 1, r.w - 3, r.h - 3);
    }
    // For height 24 and textScale 120 the size is 9 * 1.2 = 10.8, rounded to 11. The text line of
    // 14 scales to 17, so the caption starts (24 - 17) / 2 = 3 below the top.
    const int32_t size = std::max(6, int32_t(std::nearbyint((r.h < 28 ? 9 : 10) * textScale / 100.0)));
    const int32_t offset = (r.h - int32_t(std::nearbyint(14 * textScale / 100.0))) / 2;
    drawText(g, caption, r.x + r.w / 2, r.y + offset, size, bright ? 0x5A321B : 0xF5D9A7, 2);
}

void NewStartTheme::paintFooter(DrawContext& g) {
    const IntRect s = safeArea();
    const int32_t bottom = s.y + s.h;
    drawText(g, "ORVANTE", s.x + 8, bottom - 13, 7, 0xF1D3A0, 0);
    drawText(g, "v" + Midlet::version, s.x + s.w - 8, bottom - 13, 7, 0xF1D3A0, 1);
}

bool NewStartTheme::isInputBlocked() {
    return GameCanvas::currentDialog != nullptr || (GameCanvas::menu && GameCanvas::menu->showing) ||
           ChatPopup::current != nullptr || ChatPopup::serverPopup != nullptr;
}

bool NewStartTheme::wasTapped(const IntRect& r) {
    if (isInputBlocked()) return false;
    if (!(GameCanvas::pressValid && GameCanvas::releasePending)) return false;
    const int32_t px = GameCanvas::pressX, py = GameCanvas::pressY;
    if (!(r.x <= px && px <= r.x + r.w && r.y <= py && py <= r.y + r.h)) return false;
    // Consuming the pointer lets one release trigger only one button, even where two rectangles
    // share an edge, which counts as inside both.
    GameCanvas::clearPointer();
    GameCanvas::clearKeysPressed();
    keyFocusShown = false;
    GameSettings::getInstance().playButtonClick();
    return true;
}

bool NewStartTheme::moveFocus(int32_t& index, int32_t count) {
    auto& k = GameCanvas::keysPressed;
    const bool back = k[21] || k[2];
    const bool next = k[22] || k[8] || k[16];
    if (!back && !next) return false;
    const int32_t n = std::max(count, 1);
    // Adding count - 1 steps back without going below zero: with 3 items, index 0 goes to 2. A
    // count of 0 is treated as one item and gives index 0.
    const int32_t step = back ? count - 1 : 1;
    index = ((index + step) % n + n) % n;
    keyFocusShown = true;
    lastPointerX = GameCanvas::pointerX;
    lastPointerY = GameCanvas::pointerY;
    GameCanvas::clearKeysPressed();
    return true;
}

bool NewStartTheme::isFirePressed() {
    const bool fire = Main::isPC ? GameCanvas::keysPressed[25] : GameCanvas::keysPressed[5];
    if (fire) GameCanvas::clearKeysPressed();
    return fire;
}

void NewStartTheme::resetState() {
    themeFont = {};
    keyFocusShown = false;
    lastPointerX = 0;
    lastPointerY = 0;
    // Must be lowered together with dropping the images, or loadImages would return at once and
    // the painters would find none.
    imagesLoaded = false;
    panelFrame = {};
    logo = {};
    primaryLeft = {};
    primaryMiddle = {};
    primaryRight = {};
    plainLeft = {};
    plainMiddle = {};
    plainRight = {};
}
