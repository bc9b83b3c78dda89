#pragma once
// The shared painters of the classic interface: the soft-key bar, the popup frame of message
// dialogs and notice boxes, the panel frame of lists and panels, a plain box and a framed block of
// centred lines. They only draw and keep no state between calls. Coordinates are logical.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Command;
class DrawContext;
class Image;

class UiPainter {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Pieces of the popup frame: "/mainImage/myTexture2dgoc1.png" to "...goc6.png".
    inline static std::array<std::shared_ptr<Image>, 6> cornerImages;
    static constexpr int32_t popupFillColour = 0xF0E6C3;
    // Read by the game screen's notice box.
    static constexpr int32_t noticeFillColour = 0x3C1400;
    static constexpr int32_t noticeBorderColour = 0xE84F00;
    static constexpr int32_t noticeBorderPlainColour = 0xFFFFFF;
    // Height of the menu's strip; 15 on canvases at most 160 high.
    inline static int32_t menuBarHeight = 24;

    // Loads the six corner images through the canvas; once, during start-up.
    static void loadCornerImages();

    // The soft-key bar with up to three commands (each may be absent). A command with its own place
    // paints itself; the others get the standard button along the bottom edge.
    void paintSoftKeys(DrawContext& g, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& centre,
                       const std::shared_ptr<Command>& right);
    void paintPopupFrame(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g);
    void paintPanelFrame(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g);
    void paintBox(int32_t x, int32_t y, int32_t w, int32_t h, DrawContext& g);
    // The panel frame with the lines centred in it, one line height apart; lines beyond h are drawn
    // all the same.
    void paintTextBlock(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h,
                        const std::vector<std::string>& lines);
};
