#pragma once
// The chat input line. Completed later with the chat input line; for now what the soft keys and
// the canvas's paint read.
#include <memory>

class Command;
class DrawContext;

class ChatTextField {
public:
    static ChatTextField& getInstance() {
        if (!instance) instance = std::make_shared<ChatTextField>();
        return *instance;
    }

    bool showing = false;
    std::shared_ptr<Command> sendCommand;
    std::shared_ptr<Command> closeCommand;
    void paint(DrawContext& /*g*/) {}

private:
    inline static std::shared_ptr<ChatTextField> instance;
};
