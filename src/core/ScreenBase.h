#pragma once
// The base of every screen: three soft-key commands, the screen operations in slot order, and the
// soft-key areas along the bottom edge. Screens are owned by shared pointers (the canvas holds the
// current one), so show() can make this screen current.
#include <cstdint>
#include <memory>

class Command;
class DrawContext;

class ScreenBase : public std::enable_shared_from_this<ScreenBase> {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    std::shared_ptr<Command> cmdLeft, cmdCenter, cmdRight;

    inline static int32_t textFieldHeight = 0;
    inline static int32_t softKeyWidth = 68;
    inline static int32_t softKeyHeight = 26;
    // Soft key under the pointer: 0 left, 1 centre, 2 right, -1 none (the game screen stores its
    // own button numbers here too).
    inline static int32_t focusedSoftKey = -1;
    inline static int32_t pressedButton = -1;

    virtual ~ScreenBase() = default;
    // Closes the keyboard, clears the keys, hides the current screen and makes this one current.
    virtual void show();
    virtual void hide() {}
    virtual void keyPress(int32_t /*keyCode*/) {}
    virtual void update() {}
    // The soft keys: fire or a tap on the centre area, the left and the right soft key.
    virtual void updateKey();
    // The soft-key bar, unless a dialog or the menu shows.
    virtual void paint(DrawContext& g);

    // Whether cmd was clicked: at its own position, or on its soft-key area (the open dialog's
    // commands first). Moves focusedSoftKey to the area under the pointer.
    static bool isSoftKeyHit(const std::shared_ptr<Command>& cmd);

private:
    // The soft-key areas: top at H - softKeyHeight - 5, softKeyWidth by softKeyHeight + 10.
    static bool pointerInArea(int32_t x);
    // A tap: the press has not become a drag and its release is pending.
    static bool clickComplete();
};
