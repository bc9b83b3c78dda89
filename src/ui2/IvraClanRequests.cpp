#include "ui2/IvraClanRequests.h"

#include <string>

#include "base/DataReader.h"
#include "host/Log.h"
#include "net/Message.h"

void IvraClanRequests::onClanReply(Message& message) {
    const int32_t kind = message.reader().readByte();
    host::Log::info("clan reply " + std::to_string(kind) + " dropped: the clan requests are completed later");
}
