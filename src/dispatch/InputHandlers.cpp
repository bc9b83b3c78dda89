/*
 * Unpacks a flag change and two kinds of invite from other players and hands the values to
 * GameScr, keeping no state of its own.
 */
#include "dispatch/InputHandlers.h"

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"

namespace {

void flagChange(Message& m) {
    DataReader& r = m.reader();
    // Each field is read in its own statement because C++ does not fix the order in which call
    // arguments are evaluated.
    const int32_t charId = r.readInt();
    const int8_t flag = r.readByte();
    GameScr::applyCharFlag(charId, flag);
}

void playerInvite(Message& m) {
    DataReader& r = m.reader();
    const int32_t charId = r.readInt();
    const int8_t kind = r.readByte();
    const std::string text = bounded::userText(r);
    GameScr::getInstance().showInvite(charId, 0, text, kind);
}

void tradeInvite(Message& m) { GameScr::getInstance().showTradeInvite(m.reader().readInt()); }

}  // namespace

void InputHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage2.addSub(Cmd::FLAG, 1, "FLAG", flagChange);
    stage1.add(Cmd::PLAYER_INVITE, "PLAYER_INVITE", playerInvite);
    stage1.add(Cmd::TRADE_INVITE, "TRADE_INVITE", tradeInvite);
}
