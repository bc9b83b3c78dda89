#include "ui2/MailPanel.h"

#include <string>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "host/Log.h"
#include "net/Message.h"

MailPanel& MailPanel::getInstance() {
    if (!instance) instance = std::make_shared<MailPanel>();
    return *instance;
}

void MailPanel::onMailMessage(Message& message) {
    DataReader& r = message.reader();
    const int32_t kind = r.readUnsignedByte();
    if (kind == 1) {
        r.readInt();
        r.readUnsignedByte();
        r.readBool();
        bounded::userText(r);
    }
    host::Log::info("mail reply " + std::to_string(kind) + " dropped: the mail panel is completed later");
}
