#pragma once
// The request and reply layer of the clan panel over command -48 sub-kind 12. Completed later with
// the service panels; for now its reset and the reader of the clan replies, which reads the reply's
// kind and drops it.
class Message;

class IvraClanRequests {
public:
    // Reads a -48 sub-kind 12 reply's kind; then drops it with a log line.
    static void onClanReply(Message& message);
    // Forgets the pending request and the upgrade entries. Completed later.
    static void resetClanRequests() {}
    static void resetState() { resetClanRequests(); }
};
