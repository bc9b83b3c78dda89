#include "start/LoginScr.h"

#include "base/SystemUtil.h"
#include "core/GameCanvas.h"

void LoginScr::doLogin() { GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000; }
