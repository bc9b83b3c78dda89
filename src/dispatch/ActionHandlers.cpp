/*
 * Stores the server's permission for auto-fight in a static flag of the game screen; any byte
 * other than 1 withdraws it.
 */
#include "dispatch/ActionHandlers.h"

#include "base/DataReader.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"

namespace {

void autoFight(Message& m) { GameScr::autoFightAllowed = m.reader().readByte() == 1; }

}  // namespace

void ActionHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::AUTO_FIGHT, "AUTO_FIGHT", autoFight);
}
