#pragma once
// The new interface's launcher on the game screen: three buttons at the top right (the map's name,
// its zone, the menu), the grid of eleven launcher icons that the menu button opens, and a
// floating chat button beside the game screen's chat box. The game screen offers it the pointer
// before its own handling and paints it with its chat button. Nothing is drawn or handled, and the
// grid is closed, while the new interface is off, on the home maps or in the duel view. The images
// load once, on the first paint or pointer event, and stay for the run. Class-level; main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/IntRect.h"

class DrawContext;
class Image;
class IvraFont;

class IvraHud {
public:
    static constexpr int32_t kTopY = 2, kButtonHeight = 21;
    static constexpr int32_t kMapButtonWidth = 70, kZoneButtonWidth = 35, kMenuButtonWidth = 21;
    static constexpr int32_t kCell = 30, kColumns = 4, kRows = 3, kGridY = 22;
    static constexpr int32_t kMargin = 8, kSlack = 4;
    static constexpr const char* kNotReady = "Chức năng Ivra đang được chuyển từng phần.";

    inline static bool menuOpen = false;
    // The top buttons' text: size 8, white.
    inline static std::shared_ptr<IvraFont> font;
    // The top buttons' caps and middle: "17", "18", "19", pressed "14", "15", "16".
    inline static std::shared_ptr<Image> buttonLeft, buttonMiddle, buttonRight, pressedLeft, pressedMiddle,
        pressedRight;
    // "206.png"; set last, it marks the images as loaded.
    inline static std::shared_ptr<Image> menuImage;
    // The launcher icons by row x 4 + column; the cell of row 2, column 0 has none.
    inline static std::array<std::shared_ptr<Image>, kColumns * kRows> icons{};
    // "25.png", the chat button's face, and "29.png", its symbol.
    inline static std::shared_ptr<Image> chatFace, chatSymbol;

    // Closes the launcher grid.
    static void closeMenu() { menuOpen = false; }
    // This frame's pointer for the chat button, the top buttons and the grid: true when one of them
    // used it (the game screen then skips its own handling).
    static bool updatePointer();
    static void paint(DrawContext& g);
    // The new interface is off, or the map or the view has no launcher.
    static bool isHidden();
    static void loadImages();
    // x of the map-name (0), zone (1) and menu (2) buttons.
    static int32_t topButtonX(int32_t button);
    // The grid's top left: 105 left of the menu button, at y 22.
    static IntRect menuOrigin();
    // The launcher cell of that row and column, 30 square.
    static IntRect cellRect(int32_t row, int32_t column);
    // Closes the grid and opens what the cell shows; a cell without an entry shows kNotReady.
    static void openEntry(int32_t row, int32_t column);
    // 30 square on screens narrower than 380, else 34; left of the chat box on its bottom line,
    // above the chat box when the stick's zone or the safe area's left edge is in the way; always
    // 8 inside the safe area.
    static IntRect chatButtonRect();
    // The press lies within the button widened by kSlack on each side.
    static bool isPressInChatButton(const IntRect& button);
    static void resetState();

private:
    static bool updateChatButton();
    // Drops the own character's tap target when asked, then the pointer state.
    static void endPointer(bool clearTarget);
    static void paintTopButton(DrawContext& g, int32_t x, int32_t w, const std::string& text);
    static void paintMenu(DrawContext& g);
    static void paintChatButton(DrawContext& g);
};
