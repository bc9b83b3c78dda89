#include "ui2/PhucLoiPanel.h"

#include <string>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "host/Log.h"
#include "net/Message.h"

PhucLoiPanel& PhucLoiPanel::getInstance() {
    if (!instance) instance = std::make_shared<PhucLoiPanel>();
    return *instance;
}

void PhucLoiPanel::onWelfareReply(Message& message) {
    DataReader& r = message.reader();
    r.readInt();
    const int32_t action = r.readByte();
    const int32_t result = r.readByte();
    host::Log::info("welfare reply " + std::to_string(action) + "/" + std::to_string(result) +
                    " dropped: the panel is completed later");
}
