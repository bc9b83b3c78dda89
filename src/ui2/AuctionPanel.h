#pragma once
// The auction panel of the new interface. Completed later with the auction panel; for now the
// singleton, its reset and the reader of the auction replies (command -48 sub-kind 10), which reads
// the reply's kind and drops it.
#include <memory>

#include "core/ScreenBase.h"

class Message;

class AuctionPanel : public ScreenBase {
public:
    inline static std::shared_ptr<AuctionPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static AuctionPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Reads a -48 sub-kind 10 reply's kind; then drops it with a log line.
    void onAuctionMessage(Message& message);
    // Forgets lists, selection and scroll. Completed later.
    void resetPanel() {}
    // The launcher's entry. Completed later with the auction panel: nothing opens yet.
    void openPanel() {}
};
