#include "start/LoginScr.h"

#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "net/RequestSender.h"

void LoginScr::doLogin() { GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000; }

void LoginScr::update() {
    if (answerPending && !versionPending && !itemPending && !mapPending && !skillPending) {
        answerPending = false;
        SystemUtil::freeMemory();
        RequestSender::getInstance().sendChallengeAnswer();
    }
}
