#pragma once
// The tests of the new interface's small panels and presentations: the game screen's fixture at
// zoom 1 with the new interface and touch on, and the replies of command -48 handed to the router
// with their sub-kind.
#include "game/GameFixture.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "ui2/IvraRouter.h"

namespace ivratest {

class IvraPanelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawContext::zoom = 1;
        GameCanvas::isNewInterface = true;
        GameCanvas::isTouch = true;
    }
    static void route(int8_t subKind, const testserver::Body& rest) {
        testserver::Body b;
        b.i8(subKind).raw(rest.bytes);
        Message m(Cmd::PANEL, gametest::signedBytes(b.bytes));
        IvraRouter::onMessage(m);
    }
};

}  // namespace ivratest
