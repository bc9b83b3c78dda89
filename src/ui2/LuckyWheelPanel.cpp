#include "ui2/LuckyWheelPanel.h"

#include <string>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "host/Log.h"
#include "net/Message.h"

LuckyWheelPanel& LuckyWheelPanel::getInstance() {
    if (!instance) instance = std::make_shared<LuckyWheelPanel>();
    return *instance;
}

void LuckyWheelPanel::onWheelReply(Message& message) {
    DataReader& r = message.reader();
    const int32_t action = r.readUnsignedByte();
    r.readInt();
    host::Log::info("lucky wheel reply " + std::to_string(action) + " dropped: the panel is completed later");
}
