// The text utility's one operation over the screens; the rest of VargoUtil is in base/.
#include "base/VargoUtil.h"
#include "core/GameCanvas.h"

void VargoUtil::closeDialog() { GameCanvas::endDialog(); }
