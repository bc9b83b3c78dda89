#pragma once
// The welfare panel of the new interface. Completed later with the service panels; for now the
// singleton, its reset and the reader of the welfare replies (command -48 sub-kind 8), which reads
// the reply's head within its bounds and drops it.
#include <memory>

#include "core/ScreenBase.h"

class Message;

class PhucLoiPanel : public ScreenBase {
public:
    inline static std::shared_ptr<PhucLoiPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static PhucLoiPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Reads a -48 sub-kind 8 reply: request number, action and result; then drops it with a log line.
    void onWelfareReply(Message& message);
    // Forgets its selection and closes its popups. Completed later.
    void reset() {}
    // The launcher's entry. Completed later with the service panels: nothing opens yet.
    void show() override {}
};
