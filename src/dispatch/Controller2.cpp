/*
 * Edits the second stage's handler table and decodes the lucky wheel message. Registration changes
 * the table that handle passes to Controller::dispatch, so this stage runs under the same guard as
 * the first. readLuckyWheel passes what it decodes to ScreenHandlers callbacks.
 */
#include "dispatch/Controller2.h"

#include <exception>
#include <vector>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/ScreenHandlers.h"
#include "host/Log.h"
#include "net/Message.h"

Controller2& Controller2::getInstance() {
    static Controller2 stage;
    return stage;
}

void Controller2::registerHandler(int8_t cmd, std::string name, Handler fn) {
    table().add(cmd, std::move(name), std::move(fn));
}

void Controller2::registerSubHandler(int8_t cmd, int8_t sub, std::string name, Handler fn) {
    table().addSub(cmd, sub, std::move(name), std::move(fn));
}

void Controller2::unregisterHandlers(int8_t cmd) { table().remove(cmd); }

bool Controller2::handle(Message& message) { return Controller::dispatch(table(), message, "stage 2"); }

namespace {

// The count is a signed byte, so 0x80 and above arrive negative at bounded::count; the 2 matches
// the bytes readShort takes per icon.
std::vector<int16_t> readIcons(DataReader& r) {
    const int32_t n = bounded::count(r, r.readByte(), 2);
    std::vector<int16_t> icons;
    icons.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) icons.push_back(r.readShort());
    return icons;
}

}  // namespace

// Catches its own read and callback failures, so the caller sees a normal return and the guard in
// dispatch logs nothing for them.
void Controller2::readLuckyWheel(Message& message) {
    try {
        DataReader& r = message.reader();
        Controller::markStep("lucky wheel kind");
        const int8_t first = r.readByte();
        if (first == 0) {
            Controller::markStep("lucky wheel round");
            std::vector<int16_t> icons = readIcons(r);
            const int8_t currencyKind = r.readByte();
            const int32_t price = r.readInt();
            const int16_t ticketTemplate = r.readShort();
            // An unset callback drops the round; calling an empty std::function would throw.
            if (ScreenHandlers::onLuckyWheelRound)
                ScreenHandlers::onLuckyWheelRound(std::move(icons), currencyKind, price, ticketTemplate);
        } else if (first == 1) {
            Controller::markStep("lucky wheel prizes");
            std::vector<int16_t> icons = readIcons(r);
            if (ScreenHandlers::onLuckyWheelPrizes) ScreenHandlers::onLuckyWheelPrizes(std::move(icons));
        }
    } catch (const std::exception& e) {
        host::Log::error(std::string("dispatch: readLuckyWheel failed: ") + e.what());
    }
}
