#pragma once
// One queued text of a message bubble: a notice, a character's speech or another player's chat
// line (with its speaker and, for a timed line, its time steps).
#include <cstdint>
#include <memory>
#include <string>

#include "base/Checked.h"

class Char;
class FontStyle;

class InfoMessage {
public:
    explicit InfoMessage(std::string text, int32_t duration = 20) : text(std::move(text)), duration(duration) {}
    InfoMessage(std::string text, Ref<FontStyle> font, int32_t duration)
        : text(std::move(text)), font(std::move(font)), duration(duration) {}

    // A line may start with a colour code: "|", a number, "|".
    std::string text;
    // Style 12 when absent.
    Ref<FontStyle> font;
    // Ticks the message stays at the head of its queue.
    int32_t duration = 20;
    // Who said it; none for a plain notice.
    std::shared_ptr<Char> speaker;
    bool senderFlag = false;
    // Set for entries of the classic panel's message and friend lists.
    bool online = false;
    // Time steps left of a timed chat line (0 = untimed) and at its creation.
    int32_t remaining = 0;
    int32_t totalSteps = 0;
    int64_t lastStepTime = 0;
    int64_t lastSeenTime = 0;
};
