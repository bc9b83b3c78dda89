#pragma once
// One queued text of a message bubble. Completed later with the bubbles (speaker, timed chat lines).
#include <cstdint>
#include <string>

class InfoMessage {
public:
    explicit InfoMessage(std::string text, int32_t duration = 20) : text(std::move(text)), duration(duration) {}
    std::string text;
    // Ticks the message stays at the head of its queue.
    int32_t duration = 20;
};
