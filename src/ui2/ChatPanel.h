#pragma once
// The chat panel of the new interface, also its chat store. Completed later with the chat panel;
// for now the singleton and the resets.
#include <memory>

#include "core/ScreenBase.h"

class ChatPanel : public ScreenBase {
public:
    inline static std::shared_ptr<ChatPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static ChatPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Resets the shared chat store and the chat box. Completed later.
    static void resetShared() {}
    // Forgets its channels, input and scroll. Completed later.
    void reset() {}
    // Takes the focus from its input line. Completed later.
    static void releaseInput() {}
    // The launcher's entry. Completed later with the chat panel: nothing opens yet.
    void show() override {}
};
