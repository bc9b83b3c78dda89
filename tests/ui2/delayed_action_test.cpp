// The delayed action: one slot, delivered to the game screen's command handler (which offers it to
// the automation first: action 58 saves the settings and says so) once the clock is past its due
// time, at most once.
#include <gtest/gtest.h>

#include <string>

#include "auto/ModSettings.h"
#include "core/CoreFixture.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "host/testing/ManualClock.h"
#include "ui2/DelayedAction.h"

namespace {

class DelayedActionTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        start();
        GameScr::infoBox->clear();
        DelayedAction::armed = false;
    }
    int32_t delivered() const { return GameScr::infoBox->list->messages.size(); }
};

TEST_F(DelayedActionTest, ADelayOfZeroFiresOnceTheClockHasMovedPastTheSchedulingTime) {
    DelayedAction::schedule(nullptr, 58, 0);
    h.tick();  // the clock has not moved
    EXPECT_TRUE(DelayedAction::armed);
    EXPECT_EQ(delivered(), 0);
    h.clock().advanceMs(1);
    h.tick();
    EXPECT_FALSE(DelayedAction::armed);
    ASSERT_EQ(delivered(), 1);
    EXPECT_EQ(GameScr::infoBox->list->messages.last()->text, "Đã lưu toàn bộ cài đặt");
    h.clock().advanceMs(1000);
    h.tick(5);
    EXPECT_EQ(delivered(), 1);
}

TEST_F(DelayedActionTest, ASecondScheduleReplacesTheFirstAndKeepsItsOwnDueTime) {
    DelayedAction::schedule(nullptr, 59, 100);
    DelayedAction::schedule(nullptr, 58, 500);
    h.clock().advanceMs(300);
    h.tick();
    EXPECT_EQ(delivered(), 0);
    h.clock().advanceMs(201);
    h.tick();
    ASSERT_EQ(delivered(), 1);
    EXPECT_EQ(GameScr::infoBox->list->messages.last()->text, "Đã lưu toàn bộ cài đặt");
}

TEST_F(DelayedActionTest, AnActionOfZeroOrBelowDisarmsAndDeliversNothing) {
    for (const int32_t id : {0, -3}) {
        DelayedAction::schedule(nullptr, id, 0);
        h.clock().advanceMs(1);
        h.tick();
        EXPECT_FALSE(DelayedAction::armed);
    }
    EXPECT_EQ(delivered(), 0);
    // A huge delay saturates instead of wrapping into the past.
    DelayedAction::schedule(nullptr, 58, INT64_MAX);
    h.clock().advanceMs(1000);
    h.tick();
    EXPECT_TRUE(DelayedAction::armed);
}

}  // namespace
