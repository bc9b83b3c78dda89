/*
 * Stores handlers by command byte, with a second table created on demand for sub-commands, and
 * lets find prefer a sub-command match over the whole-command handler.
 */
#include "dispatch/DispatchTable.h"

#include "net/Message.h"

void DispatchTable::add(int8_t cmd, std::string name, Handler fn) {
    whole_[slot(cmd)] = std::make_unique<Entry>(Entry{std::move(name), std::move(fn), kWhole});
}

void DispatchTable::addSub(int8_t cmd, int8_t sub, std::string name, Handler fn) {
    auto& table = subs_[slot(cmd)];
    if (!table) table = std::make_unique<SubTable>();
    (*table)[slot(sub)] = std::make_unique<Entry>(Entry{std::move(name), std::move(fn), sub});
}

void DispatchTable::remove(int8_t cmd) {
    whole_[slot(cmd)].reset();
    subs_[slot(cmd)].reset();
}

DispatchTable::Lookup DispatchTable::find(Message& m) const {
    Lookup out;
    if (const auto& table = subs_[slot(m.command())]) {
        const DataReader& r = m.reader();
        if (r.available() > 0) {
            // Peeking leaves the byte unread, so a whole-command handler chosen as the fallback
            // still starts at its first field. A byte of -46 indexes slot 210.
            if (const auto& e = (*table)[slot(r.peekByte())]) {
                out.entry = e.get();
                return out;
            }
        } else {
            out.noSubCommand = true;
        }
    }
    out.entry = whole_[slot(m.command())].get();
    if (out.entry) out.noSubCommand = false;
    return out;
}
