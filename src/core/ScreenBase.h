#pragma once
// The base of all screens. Completed later with the application core (commands, soft keys, the
// action handler); for now only the screen operations in slot order.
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
};
