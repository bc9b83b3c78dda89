/*
 * Reads amounts at the width chosen by one process-wide atomic switch.
 */
#include "net/Message.h"

int64_t Message::readAmount() {
    if (narrowAmounts_.load()) return reader_.readInt();
    return reader_.readLong();
}

void Message::resetState() {
    narrowAmounts_ = false;
}
