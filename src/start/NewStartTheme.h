#pragma once
// The look and the input model shared by the new start screens: warm brown and gold panels, a logo
// above the panel, buttons that answer a tap on release, arrow keys moving a focus that wraps, fire
// taking the focused item, and a title and version footer. Every painter has a drawn form for a
// missing image. On phones the panels keep to the platform's safe area.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/IntRect.h"

class DrawContext;
class Image;
class IvraFont;

class NewStartTheme {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The one font of the theme, made by the first drawText.
    inline static std::shared_ptr<IvraFont> themeFont;
    inline static bool keyFocusShown = false;
    inline static int32_t lastPointerX = 0, lastPointerY = 0;
    inline static bool imagesLoaded = false;
    // The panel frame "44.png"; the logo "/logo/logo.png"; primary button "17", "18", "19"; plain button "43F", "43G", "43T".
    inline static std::shared_ptr<Image> panelFrame, logo, primaryLeft, primaryMiddle, primaryRight, plainLeft, plainMiddle,
        plainRight;

    // Requests the images once.
    static void loadImages();

    // Logical canvas pixels: the whole canvas on desktop or without a platform safe area, else the
    // platform's area scaled to the canvas (edges rounded inwards).
    static IntRect safeArea();
    // The selected server's name, "---" without a list or with an index outside it.
    static std::string selectedServerName();
    // width at most the safe width - 24, height at most the safe height - 20; centred, 12 lower.
    static IntRect centeredPanel(int32_t height, int32_t width);
    static void paintBackground(DrawContext& g);
    static void paintPanel(DrawContext& g, const IntRect& r);
    // The logo above the panel rectangle r, at most 104 wide.
    static void paintLogo(DrawContext& g, const IntRect& r);
    // The theme font's line height at that size, in logical pixels.
    static int32_t lineHeight(int32_t size);
    // Alignment 0 left, 1 right, 2 centre; y is the top of the text.
    static void drawText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t size, int32_t rgb,
                         int32_t alignment);
    static void paintButton(DrawContext& g, const IntRect& r, std::string_view caption, bool primary, bool selected,
                            int32_t textScale = 100);
    // "ORVANTE" and "v" + the client version along the bottom of the safe area.
    static void paintFooter(DrawContext& g);
    // A dialog, the menu or a chat popup is open.
    static bool isInputBlocked();
    // A press released inside r (edges included): consumes the pointer and the keys, clicks.
    static bool wasTapped(const IntRect& r);
    // Up (or "2") steps back, down ("8", tab) forward, wrapping within count; true when a key moved it.
    static bool moveFocus(int32_t& index, int32_t count);
    // Fire (enter on desktop, "5" on phones); the keys are consumed.
    static bool isFirePressed();
};
