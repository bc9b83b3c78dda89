#pragma once
// The small yes-prompt in the top-right corner of the game screen: one line of text, an accept
// button on touch screens or a key hint on keyboard devices, and a countdown in seconds after
// which it closes by itself. The game screen holds at most one (its invite slot), updates it every
// tick and performs its accept command; the canvas paints it over the screen.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"

class Command;
class DrawContext;

class TimedInvite : public ActionHandler {
public:
    // Only accept is shown and performed.
    std::shared_ptr<Command> accept, decline;
    // One line.
    std::vector<std::string> text;
    // Top-left of the box in screen pixels.
    int32_t x = 0, y = 0;
    int32_t width = 120, height = 29;
    int32_t secondsLeft = 0;
    // Wall-clock milliseconds of the countdown's last step.
    int64_t lastSecond = 0;

    // Called by the game screen right after construction: the text, the accept command without
    // its caption, both commands with the screen's two button images and the first one's size, a
    // countdown of 15 s (a text of 45 characters or more: its length / 3) from now.
    void setup(const std::string& text, std::shared_ptr<Command> accept, std::shared_ptr<Command> decline);
    // Places the box and its button by the screen width; steps the countdown at most one second per
    // tick; at 0 it leaves the game screen's slot without performing anything.
    void update();
    void paint(DrawContext& g);
    // Does nothing.
    void onAction(int32_t /*actionId*/, const std::any& /*argument*/) override {}

private:
    // The key hint, rebuilt when the seconds or the keyboard mode change.
    std::string hint;
    int32_t hintSeconds = -1;
    bool hintFullKeyboard = false;
};
