/*
 * Routes each server message to a handler and turns connection callbacks into flags. onMessage
 * offers a message to Controller2 first and then to the stage 1 table through dispatch, which runs
 * the handler, keeps its exceptions from reaching the caller and releases the message. Both tables
 * live in one object built on first use, and registerHandler adds to stage 1. Handlers name the
 * step they are at with markStep; a failure is logged with the last name given. The connection
 * callbacks go through SystemUtil, whose hook sets the flags.
 */
#include "dispatch/Controller.h"

#include <exception>

#include "base/DataReader.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/BossHandlers.h"
#include "dispatch/Bounded.h"
#include "dispatch/ActionHandlers.h"
#include "dispatch/CharHandlers.h"
#include "dispatch/Controller2.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/EffectHandlers.h"
#include "dispatch/FightHandlers.h"
#include "dispatch/GameScrHandlers.h"
#include "dispatch/ImageHandlers.h"
#include "dispatch/InputHandlers.h"
#include "dispatch/IvraHandlers.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/RecordHandlers.h"
#include "dispatch/MapHandlers.h"
#include "dispatch/MobHandlers.h"
#include "dispatch/SceneryHandlers.h"
#include "dispatch/NpcHandlers.h"
#include "dispatch/PanelHandlers.h"
#include "dispatch/NoticeHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "dispatch/ServerDialogHandlers.h"
#include "dispatch/ServerTextHandlers.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "net/Message.h"
#include "ui2/ChatPanel.h"

namespace {

// SystemUtil's connection events land on the dispatcher's flags.
void raiseFlag(SystemUtil::ConnectionEvent e) {
    switch (e) {
        case SystemUtil::ConnectionEvent::Connected: Controller::connectedEvent = true; break;
        case SystemUtil::ConnectionEvent::ConnectFailed: Controller::connectFailedEvent = true; break;
        case SystemUtil::ConnectionEvent::Disconnected: Controller::connectionLostEvent = true; break;
    }
}

// Both stages' tables, made on first use with the handlers of this subsystem in them.
struct Tables {
    DispatchTable stage1;
    DispatchTable stage2;
    // The install calls get the two tables as arguments and must not reach them through
    // Controller::table() or registerHandler: tables() would be entered again while its static is
    // still being made, which C++ leaves undefined.
    Tables() {
        LoginHandlers::install(stage1, stage2);
        ScreenHandlers::install(stage1, stage2);
        ImageHandlers::install(stage1, stage2);
        RecordHandlers::install(stage1, stage2);
        MapHandlers::install(stage1, stage2);
        ServerDialogHandlers::install(stage1, stage2);
        IvraHandlers::install(stage1, stage2);
        EffectHandlers::install(stage1, stage2);
        CharHandlers::install(stage1, stage2);
        MobHandlers::install(stage1, stage2);
        BossHandlers::install(stage1, stage2);
        FightHandlers::install(stage1, stage2);
        NpcHandlers::install(stage1, stage2);
        GameScrHandlers::install(stage1, stage2);
        SceneryHandlers::install(stage1, stage2);
        NoticeHandlers::install(stage1, stage2);
        ServerTextHandlers::install(stage1, stage2);
        InputHandlers::install(stage1, stage2);
        ActionHandlers::install(stage1, stage2);
        PanelHandlers::install(stage1, stage2);
    }
};

Tables& tables() {
    static Tables t;
    return t;
}

// Only the pointer is kept, so a step name must outlive the handler; string literals do. One
// variable serves both dispatch and readClanMessage.
const char* currentStep = "start";

// The guard's line: code, name, sub-command and step. The exception's text is the reader's or the
// checked form's own (never message bytes).
void logFailure(const char* stage, const Message& m, const DispatchTable::Entry& e, const char* what) {
    std::string line = std::string("dispatch: ") + stage + " message " + std::to_string(m.command()) + " " + e.name;
    if (e.sub != DispatchTable::kWhole) line += " sub " + std::to_string(e.sub);
    line += " failed at ";
    line += currentStep;
    line += ": ";
    line += std::string(what).substr(0, 160);
    host::Log::error(line);
}

}  // namespace

DispatchTable& Controller::table() { return tables().stage1; }
DispatchTable& Controller2::table() { return tables().stage2; }

Controller& Controller::getInstance() {
    static Controller controller;
    return controller;
}

// The hook is set once with the single instance; resetState sets it again, since this constructor
// does not run twice.
Controller::Controller() { SystemUtil::setConnectionEventHook(&raiseFlag); }

void Controller::registerHandler(int8_t cmd, std::string name, Handler fn) {
    table().add(cmd, std::move(name), std::move(fn));
}

void Controller::registerSubHandler(int8_t cmd, int8_t sub, std::string name, Handler fn) {
    table().addSub(cmd, sub, std::move(name), std::move(fn));
}

void Controller::unregisterHandlers(int8_t cmd) { table().remove(cmd); }

void Controller::markStep(const char* step) { currentStep = step ? step : "?"; }

// False means that no entry matched and the message is still the caller's to release. True means
// that it was handled and released, also when the handler threw.
bool Controller::dispatch(const DispatchTable& table, Message& m, const char* stage) {
    const DispatchTable::Lookup found = table.find(m);
    if (!found.entry) return false;
    const DispatchTable::Entry& e = *found.entry;
    currentStep = "start";
    try {
        // A handler registered for a sub-command starts after that byte: for sub 3 the 3 is taken
        // here and the handler's first read gives the field behind it.
        if (e.sub != DispatchTable::kWhole) m.reader().readByte();
        e.fn(m);
    } catch (const std::exception& ex) {
        logFailure(stage, m, e, ex.what());
    } catch (...) {
        logFailure(stage, m, e, "unknown failure");
    }
    m.release();
    return true;
}

void Controller::onMessage(Message& message) {
    // Stage 1 sees a message only when this returns false, so its handler cannot add to what stage
    // 2 has taken.
    if (Controller2::getInstance().handle(message)) return;
    if (dispatch(table(), message, "stage 1")) return;
    // A command read by sub-command that came without one is malformed; anything else unknown is
    // released silently.
    if (table().find(message).noSubCommand || Controller2::table().find(message).noSubCommand)
        host::Log::error("dispatch: message " + std::to_string(message.command()) + " has no sub-command");
    message.release();
}

// Session threads: only flags are set here; the canvas serves them on the main thread.
void Controller::onConnectOK(bool fromMain) {
    // Set before the event is marked, so that the origin already belongs to this event when its
    // flag goes up.
    eventFromMain = fromMain;
    SystemUtil::markConnected();
}

void Controller::onConnectFail(bool fromMain) {
    eventFromMain = fromMain;
    SystemUtil::markConnectFailed();
}

void Controller::onDisconnected(bool fromMain) {
    eventFromMain = fromMain;
    SystemUtil::markDisconnected();
}

void Controller::resetMapState(int32_t /*kind*/) {}

// Reads one clan message at the reader's place and hands it to the sink. Errors are caught here
// and not passed on, so the caller continues after a failure, with the reader wherever it stopped.
void Controller::readClanMessage(Message& message, int32_t position) {
    try {
        DataReader& r = message.reader();
        ClanMessageFields f;
        markStep("clan message head");
        f.kind = r.readByte();
        f.messageId = r.readInt();
        f.senderId = r.readInt();
        f.senderName = bounded::userText(r);
        f.senderRole = r.readByte();
        // The field counts from 1,000,000,000 s; the sum wraps as a 32-bit value.
        const uint32_t raw = static_cast<uint32_t>(r.readInt()) + 1000000000u;
        // A sent 700,000,000 gives 1,700,000,000. A sent 1,500,000,000 gives 2,500,000,000, which
        // becomes -1,794,967,296; the addition is unsigned because signed overflow is undefined.
        f.time = static_cast<int32_t>(raw);
        markStep("clan message body");
        if (f.kind == 0) {
            f.text = bounded::userText(r);
            f.highlight = r.readByte();
        } else if (f.kind == 1) {
            f.received = r.readByte();
            f.needed = r.readByte();
            f.moveToTop = r.readByte() == 1;
        }
        // A kind other than 0 or 1 arrives with its head fields only. The sink may be unset, as it
        // is after resetState.
        if (clanMessageSink) clanMessageSink(f, position);
        // A new chat line (not the board the clan information lists again) is the Guild channel's.
        if (f.kind == 0 && position == 0 && GameCanvas::isNewInterface)
            ChatPanel::getInstance().addMessage(ChatPanel::GUILD, f.text, f.senderName, f.senderRole,
                                                GameScr::findPlayer(f.senderId), f.senderId);
    } catch (const std::exception& e) {
        host::Log::error(std::string("dispatch: readClanMessage failed at ") + currentStep + ": " + e.what());
    }
}

// Must not run from inside a handler: dispatch still holds a reference to the table entry it is
// running, and the tables are replaced here.
void Controller::resetState() {
    connectedEvent = false;
    connectFailedEvent = false;
    connectionLostEvent = false;
    eventFromMain = false;
    restartRequired = false;
    extraFlag = false;
    frameTables = {};
    clanMessageSink = {};
    // The dispatch tables again as first made (this subsystem's handlers; the others register
    // theirs when they start), and the connection events raised to these flags once more.
    tables() = Tables{};
    currentStep = "start";
    SystemUtil::setConnectionEventHook(&raiseFlag);
}
