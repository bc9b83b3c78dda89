#pragma once
// The mail panel of the new interface. Completed later with the mail panel; for now the singleton,
// its reset and the reader of the mail replies (command -48 sub-kind 6), which reads the reply's
// head within its bounds and drops it.
#include <memory>

#include "core/ScreenBase.h"

class Message;

class MailPanel : public ScreenBase {
public:
    inline static std::shared_ptr<MailPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static MailPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Reads a -48 sub-kind 6 reply (the reader after the sub-kind): its kind and, for a result, the
    // request number, kind, success flag and text; then drops it with a log line.
    void onMailMessage(Message& message);
    // Forgets its lists, selection and popups. Completed later.
    void reset() {}
    // The launcher's entry. Completed later with the mail panel: nothing opens yet.
    void open() {}
};
