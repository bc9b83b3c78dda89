#include "ui2/SeedTimer.h"

#include <string>

#include "base/DataReader.h"
#include "host/Log.h"
#include "net/Message.h"

void SeedTimer::onSeedReply(Message& message) {
    DataReader& r = message.reader();
    const int32_t status = r.readUnsignedByte();
    if (status == 0) {
        r.readLong();
        r.readLong();
    }
    host::Log::info("seed reply " + std::to_string(status) + " dropped: the seed timer is completed later");
}

void SeedTimer::clearTimes() {
    shown = pending = valid = failed = false;
    requestTime = startTime = endTime = receivedAt = 0;
}
