#pragma once
// The one button type of the client: a caption, an action id with its argument and the handler
// that receives them. Completed later with the screen framework; for now only what the text input
// and the classic painter use.
#include <any>
#include <cstdint>
#include <string>

#include "core/ScreenBase.h"

class ActionHandler;
class DrawContext;

class Command {
public:
    Command() = default;
    Command(std::string caption, ActionHandler* handler, int32_t actionId, std::any argument = {});

    std::string caption;
    // Not owned: a handler outlives the commands that name it.
    ActionHandler* handler = nullptr;
    int32_t actionId = 0;
    std::any argument;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = ScreenBase::softKeyWidth;
    int32_t h = ScreenBase::softKeyHeight;

    // Hands the action id (when above 0) and the argument to the handler. Completed later: the
    // pointer reset, the click sound and the game screen as handler of last resort.
    void perform();
    // Paints the command at its own place. Completed later with the screen framework.
    void paint(DrawContext& g);
};
