#pragma once
// The zone window of the new interface: a window over the game screen, which keeps running under
// it, listing the zones of the game screen's last zone list two per row (state icon, number, load);
// a tap on another zone asks the server to move there. Made once and reused; it is current only
// between show and close, and every way out (the down key, a tap outside or on the close button, a
// zone chosen, the classic interface) shows the game screen again. Any of its images may be
// missing: the layout and the paint fall back to fixed sizes. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ScreenBase.h"
#include "ui2/ScrollState.h"

class DrawContext;
class Image;
class IvraFont;

class UIZone : public ScreenBase {
public:
    static constexpr int32_t kRowPitch = 32, kRowHeight = 28;

    inline static std::shared_ptr<UIZone> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static UIZone& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    ScrollState scroll;
    // Size 11, 0x7B5438.
    std::shared_ptr<IvraFont> font;
    // "44.png" window, "65.png" close button, "47.png" title plate; the row frame's caps and middle
    // "51.png", "52.png", "53.png"; the state icons "48.png", "49.png", "50.png".
    std::shared_ptr<Image> imgPanel, imgClose, imgTitle, imgRowLeft, imgRowMiddle, imgRowRight, imgState0, imgState1,
        imgState2;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t closeX = 0, closeY = 0, titleX = 0, titleY = 0;
    int32_t columnW = 1, listX = 0, listY = 0, listW = 1, listH = 1;
    // The screen size of the last layout and the zone count of the last list set-up.
    int32_t layoutWidth = -1, layoutHeight = -1, listedCount = -1;

    // The game screen instead while the new interface is off; else laid out with the scroll at the
    // top, the classic panels closed, and current.
    void show() override;
    // The game screen's update, the layout when the screen size changed, the list and the scroll.
    void update() override;
    // Touch input, then the down key closes.
    void updateKey() override;
    // The game screen, then the window over it.
    void paint(DrawContext& g) override;
    // The screen dimmed, the window, its title and current zone, then the rows within the list.
    void paintWindow(DrawContext& g);
    // Clears the pointer and shows the game screen again.
    void close();

    // The window from the screen size and the image sizes.
    void layout();
    // Configures the scroll for the zone count: forced, or when the count changed.
    void setUpList(bool forced);
    // The zone index in the list under the point (the list scrolled as shown), or -1 in a gap,
    // outside both columns or past the last zone.
    int32_t zoneIndexAt(int32_t x, int32_t y) const;

private:
    void loadImages();
    void handlePointer();
    void paintRow(DrawContext& g, int32_t index, int32_t rowX, int32_t rowY);
    // The texts of the window, composed in one buffer reused from frame to frame.
    std::string_view compose(std::string_view label, int32_t a);
    std::string_view compose(std::string_view label, int32_t a, int32_t b);
    std::string text;
};
