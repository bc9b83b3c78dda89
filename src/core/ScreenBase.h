#pragma once
// The base of every screen. Completed later with the screen framework; for now only the screen
// operations in slot order, and the sizes and the soft-key state that the painters and the text
// input read.
#include <cstdint>

class DrawContext;

class ScreenBase {
public:
    virtual ~ScreenBase() = default;
    virtual void show() {}
    virtual void hide() {}
    virtual void keyPress(int /*keyCode*/) {}
    virtual void update() {}
    virtual void updateKey() {}
    virtual void paint(DrawContext& /*g*/) {}

    // Height of a text field: the canvas sets the line height of maroonMedium plus 8.
    inline static int32_t textFieldHeight = 0;
    inline static int32_t softKeyWidth = 68;
    // 26, or 17 on canvases at most 160 high.
    inline static int32_t softKeyHeight = 26;
    // The soft key under the pointer: 0 left, 1 centre, 2 right, -1 none.
    inline static int32_t focusedSoftKey = -1;
};
