#include "dispatch/Controller.h"

#include "base/SystemUtil.h"
#include "net/Message.h"

namespace {

// SystemUtil's connection events land on the dispatcher's flags.
void raiseFlag(SystemUtil::ConnectionEvent e) {
    switch (e) {
        case SystemUtil::ConnectionEvent::Connected: Controller::connectedEvent = true; break;
        case SystemUtil::ConnectionEvent::ConnectFailed: Controller::connectFailedEvent = true; break;
        case SystemUtil::ConnectionEvent::Disconnected: Controller::connectionLostEvent = true; break;
    }
}

}  // namespace

Controller& Controller::getInstance() {
    static Controller controller;
    return controller;
}

Controller::Controller() { SystemUtil::setConnectionEventHook(&raiseFlag); }

// The dispatcher's handlers come later; until then every message is released unread.
void Controller::onMessage(Message& message) { message.release(); }

// Session threads: only flags are set here; the canvas serves them on the main thread.
void Controller::onConnectOK(bool fromMain) {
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
