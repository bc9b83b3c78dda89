#pragma once
// A queue of messages shown one at a time as one bubble. Completed later with the bubbles (layout,
// per-tick advance, paint); for now the queue with its head and the durations of the modes.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"
#include "game/InfoMessage.h"

class InfoMessageList {
public:
    ObjectList<std::shared_ptr<InfoMessage>> messages;
    // The head while something is shown.
    std::shared_ptr<InfoMessage> current;
    // Ticks the head has been shown.
    int32_t shownTicks = 0;
    int32_t lastMode = 0;

    // Mode 0 lasts the text's length, every mode at least 70 ticks, mode 3 300, mode 1 stays
    // (10,000,000). More than 10 queued drop the head.
    void addMessage(const std::string& text, int32_t mode);
    void clear() {
        messages.clear();
        current.reset();
    }
};
