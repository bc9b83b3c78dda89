#pragma once
// One confirmed send of the mail panel in preparation: the form snapshot taken when its
// confirmation dialog opened; on "Xác nhận" it checks the form and the bag once more and sends
// request kind 11, whose payload it writes. Main thread only.
#include <string>

class DataWriter;
class MailPanel;

class MailSendRequest {
public:
    MailSendRequest(MailPanel& panel, std::string snapshot) : panel(panel), snapshot(std::move(snapshot)) {}

    MailPanel& panel;
    std::string snapshot;

    // Refuses a form changed since the dialog opened or a bag that no longer holds the
    // attachments; else sends kind 11.
    void confirm() const;
    // The trimmed recipient, subject and body, then u8 n and per attachment its bag index and
    // signature.
    void writePayload(DataWriter& w) const;
};
