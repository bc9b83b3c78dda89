#include "dispatch/IvraHandlers.h"

#include "dispatch/DispatchTable.h"
#include "net/Cmd.h"
#include "ui2/IvraRouter.h"

void IvraHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::PANEL, "PANEL", IvraRouter::onMessage);
}
