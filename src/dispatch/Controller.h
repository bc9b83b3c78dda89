#pragma once
// The message dispatcher. For now its least form: the connection-event flags that the sessions
// raise (through SystemUtil's hook) and the canvas serves, the hold flag, and a handler that
// releases every message. Completed with the dispatcher's handlers later.
#include <atomic>

#include "net/MessageHandler.h"

class Controller final : public MessageHandler {
public:
    static Controller& getInstance();

    inline static std::atomic<bool> connectedEvent{false};
    inline static std::atomic<bool> connectFailedEvent{false};
    inline static std::atomic<bool> connectionLostEvent{false};
    // True when the last connection event came from the main session.
    inline static std::atomic<bool> eventFromMain{false};
    inline static std::atomic<bool> restartRequired{false};
    // While set, queued messages stay queued.
    inline static std::atomic<bool> holdMessages{false};

    void onMessage(Message& message) override;
    void onConnectOK(bool fromMain) override;
    void onConnectFail(bool fromMain) override;
    void onDisconnected(bool fromMain) override;

private:
    Controller();
};
