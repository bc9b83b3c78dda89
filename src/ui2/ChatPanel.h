#pragma once
// The chat panel of the new interface, also its chat store. Completed later with the chat panel;
// for now the singleton and the resets.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ScreenBase.h"

class Char;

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
    // A message of a channel (0 to 5) into the store. Completed later: nothing is kept yet.
    void addMessage(int32_t /*channel*/, const std::string& /*text*/, const std::string& /*senderName*/,
                    int32_t /*clanRole*/, const std::shared_ptr<Char>& /*sender*/, int32_t /*senderId*/,
                    int32_t /*unused*/) {}
    // A System or Server line of the chat box. Completed later: nothing is kept yet.
    static void addSystemLine(const std::string& /*text*/) {}
    static void addServerLine(const std::string& /*text*/) {}
    // The launcher's entry. Completed later with the chat panel: nothing opens yet.
    void show() override {}
};
