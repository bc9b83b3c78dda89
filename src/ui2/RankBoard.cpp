#include "ui2/RankBoard.h"

#include <string>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "host/Log.h"
#include "net/Message.h"

RankBoard& RankBoard::getInstance() {
    if (!instance) instance = std::make_shared<RankBoard>();
    return *instance;
}

void RankBoard::readReply(Message& message) {
    DataReader& r = message.reader();
    const int32_t action = r.readByte();
    int32_t rows = 0;
    if (action == 0) {
        // A tab takes at least 4 + 2 + 2 + 2 bytes, a row 4 + 2 + 8 + 8.
        const int32_t tabs = bounded::count(r, r.readUnsignedByte(), 10);
        for (int32_t t = 0; t < tabs; ++t) {
            r.readInt();
            bounded::userText(r);
            bounded::userText(r);
            const int32_t n = bounded::count(r, r.readShort(), 22);
            for (int32_t i = 0; i < n; ++i) {
                r.readInt();
                bounded::userText(r);
                r.readLong();
                r.readLong();
            }
            rows += n;
        }
    }
    host::Log::info("rank reply " + std::to_string(action) + " (" + std::to_string(rows) +
                    " rows) dropped: the rank board is completed later");
}
