#pragma once
// The lucky wheel panel of the new interface. Completed later with the service panels; for now the
// singleton, its hide and the reader of the wheel replies (command -48 sub-kind 7), which reads the
// reply's head within its bounds and drops it.
#include <memory>

#include "core/ScreenBase.h"

class Message;

class LuckyWheelPanel : public ScreenBase {
public:
    inline static std::shared_ptr<LuckyWheelPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static LuckyWheelPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Reads a -48 sub-kind 7 reply: its action and request number; then drops it with a log line.
    void onWheelReply(Message& message);
    // Closes its views and forgets its state without changing the screen. Completed later.
    void hide() override {}
    // The launcher's entry. Completed later with the service panels: nothing opens yet.
    void show() override {}
};
