#pragma once
// What a session hands its messages and connection events to (the dispatcher). The three events
// come on the session's own threads; the message operation runs on the main thread.
class Message;

#include <atomic>

class MessageHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        holdMessages = false;
    }

    // While set, queued messages stay queued (the dispatcher, Controller::holdMessages, sets it).
    inline static std::atomic<bool> holdMessages{false};

    virtual ~MessageHandler() = default;
    virtual void onMessage(Message& message) = 0;
    virtual void onConnectOK(bool fromMain) = 0;
    virtual void onConnectFail(bool fromMain) = 0;
    virtual void onDisconnected(bool fromMain) = 0;
};
