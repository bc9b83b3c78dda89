#pragma once
// The rank board of the new interface. Completed later with the service panels; for now the
// singleton, its reset and the reader of the rank replies (command -48 sub-kind 9), which reads
// the whole reply within its bounds and drops it.
#include <memory>

#include "core/ScreenBase.h"

class Message;

class RankBoard : public ScreenBase {
public:
    inline static std::shared_ptr<RankBoard> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static RankBoard& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Reads a -48 sub-kind 9 reply: action 0 with its tabs and rows, every count bounded by the
    // bytes left; then drops it with a log line.
    void readReply(Message& message);
    // Forgets its tabs and rows and resets its scroll. Completed later.
    void reset() {}
    // The launcher's entry. Completed later with the service panels: nothing opens yet.
    void open() {}
};
