#pragma once
// The base of dialogs: three commands drawn as the soft-key bar, keys recorded into the canvas's
// key slots, and the commands performed by their keys or a tap on their area.
#include <cstdint>
#include <memory>

class Command;
class DrawContext;

class DialogBase : public std::enable_shared_from_this<DialogBase> {
public:
    std::shared_ptr<Command> cmdLeft, cmdCenter, cmdRight;

    virtual ~DialogBase() = default;
    virtual void paint(DrawContext& g);
    virtual void keyPress(int32_t keyCode);
    virtual void update();
    virtual void show() {}
};
