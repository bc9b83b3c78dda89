#include "ui2/AuctionPanel.h"

#include <string>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "host/Log.h"
#include "net/Message.h"

AuctionPanel& AuctionPanel::getInstance() {
    if (!instance) instance = std::make_shared<AuctionPanel>();
    return *instance;
}

void AuctionPanel::onAuctionMessage(Message& message) {
    const int32_t kind = message.reader().readUnsignedByte();
    host::Log::info("auction reply " + std::to_string(kind) + " dropped: the auction panel is completed later");
}
