#pragma once
// The one button type of the client: menu entries, soft keys, dialog buttons and panel buttons. A
// command has a caption, an action id with an argument and the handler that receives them; it
// paints itself as a framed text button or an image button and tests whether it was clicked.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"

class ActionChat;
class DrawContext;
class Image;

class Command {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    bool marked = false;
    std::shared_ptr<ActionChat> textAction;
    std::string caption;
    std::vector<std::string> captionLines;
    // Receives the action; when none was given the game screen does. Held weakly: once the handler
    // is gone (a re-created canvas, a closed screen) the command does nothing.
    HandlerRef handler;
    int32_t actionId = 0;
    bool clickSound = true;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> focusImage;
    int32_t x = 0, y = 0;
    int32_t w, h;
    int32_t captionX = 0;
    bool focused = false;
    std::any argument;
    // 0 standard (76 wide), 1 wide (160), 2 narrow (w wide).
    int32_t style = 0;
    bool centreFocusMark = false;

    // Framed-button pieces, loaded by the canvas at its creation.
    inline static std::shared_ptr<Image> frameLeft, frameMiddle, frameRight;
    inline static std::shared_ptr<Image> frameLeftFocus, frameMiddleFocus, frameRightFocus;

    Command();
    Command(std::string caption, ActionHandler* handler, int32_t actionId, std::any argument = {});
    Command(std::string caption, ActionHandler* handler, int32_t actionId, std::any argument, int32_t x, int32_t y);
    Command(std::string caption, int32_t actionId, std::any argument);
    Command(std::string caption, int32_t actionId);
    Command(std::string caption, int32_t actionId, int32_t x, int32_t y);

    // Clears the pointer, plays the click sound where it applies and sends the action (ids above 0).
    void perform();
    void performWithText(const std::string& text);
    // Wide: style 1, w 160, captionX 80.
    void setType();
    // Narrow: style 2, w 50, captionX 28.
    void setNarrow();
    void paint(DrawContext& g);
    static void paintFrame(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                           const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t w, DrawContext& g);
    // The click test on the command's own rectangle.
    bool isPressed();
};
