#include "start/LoginScr.h"

#include "base/SystemUtil.h"
#include "net/RequestSender.h"

void LoginScr::update() {
    if (answerPending && !versionPending && !itemPending && !mapPending && !skillPending) {
        answerPending = false;
        SystemUtil::freeMemory();
        RequestSender::getInstance().sendChallengeAnswer();
    }
}
