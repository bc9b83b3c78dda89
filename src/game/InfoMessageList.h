#pragma once
// A queue of messages shown one at a time as one bubble: a character's speech queue, or the queue
// of one of the game screen's two boxes over the own character. Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ObjectList.h"
#include "core/ActionHandler.h"
#include "game/InfoMessage.h"

class Char;
class DrawContext;
class FontStyle;
class Image;

class InfoMessageList : public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() { imgTail.reset(); }

    // The bubble's pointed tail, a 9 x 8 region.
    static constexpr const char* kTailImage = "/mainImage/myTexture2dgocnhon.png";
    inline static std::shared_ptr<Image> imgTail;
    // More than this many queued drop the head.
    static constexpr int32_t kMaxQueued = 10;

    ObjectList<std::shared_ptr<InfoMessage>> messages;
    // The head while something is shown.
    std::shared_ptr<InfoMessage> current;
    int32_t kind = 5;
    int32_t bubbleWidth = 100;
    int32_t lineOffset = 7;
    // Wrapped lines of current; empty when nothing is laid out.
    std::vector<std::string> lines;
    int32_t anchorX = 0, anchorY = 0, anchorLift = 0;
    bool followCamera = false;
    // Ticks the head has been shown.
    int32_t shownTicks = 0;
    int32_t hideCountdown = 0;
    int32_t lastMode = 0;
    // The laid-out bubble, relative to the anchor.
    int32_t boxX = 0, boxY = 0, boxW = 0, boxH = 0;

    // Mode 0 lasts the text's length, every mode at least 70 ticks, mode 3 (a timed chat line)
    // 300 and 80 time steps, mode 1 stays (10,000,000). More than 10 queued drop the head. A
    // message with a speaker also goes to the classic panel's message list, and is queued only
    // while the chat view is on.
    void addMessage(const std::string& text, int32_t mode, std::shared_ptr<Char> speaker = nullptr,
                    bool senderFlag = false);
    void addStyled(const std::string& text, int32_t duration, Ref<FontStyle> font);
    // A character's queue: the head leaves after its duration, the next one is laid out.
    void update();
    void layoutCurrent();
    // The current bubble with its anchor at (x, y); side 1 puts the tail on the left.
    void paint(DrawContext& g, int32_t x, int32_t y, int32_t side);
    void clear() {
        messages.clear();
        current.reset();
        lines.clear();
    }
    bool isIdle() const { return kind == 5 && messages.size() == 0; }
    // Action 1000: the chat input line for a private reply to the last speaker.
    void onAction(int32_t actionId, const std::any& argument) override;

    // A line's colour code: "|f|text" or "|f|n|text" gives text and f; a code that is not a number
    // ("|x|a", "|a", "||") leaves the whole line as it is in the default style (-1).
    // The hint under a chat line: the key that answers it.
    static std::string chatHint();
    static std::string stripColourCode(std::string_view line, int32_t& code);
    // The font style of a colour code (-1 and unknown codes: style 10).
    static int32_t styleOfCode(int32_t code);
    // One time step of a timed message per 100 ms of wall clock.
    static void timeStep(InfoMessage& m);
};
