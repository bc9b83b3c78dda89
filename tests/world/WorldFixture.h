#pragma once
// The records' tests run over a headless harness with every class-level table of the records as a
// fresh process has it, before and after each test; messages are built with the test server's own
// writer and handed to the dispatcher on the test thread (which plays "Main").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LogCapture.h"
#include "base/Rms.h"
#include "core/Main.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/RecordHandlers.h"
#include "game/GameScr.h"
#include "host/Thread.h"
#include "net/Message.h"
#include "support/Harness.h"
#include "testserver/Wire.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/ItemTemplateTable.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/SkillTable.h"

namespace worldtest {

// Storage is emptied too unless keepStore (a test that restarts the client over it).
inline void resetRecords(bool keepStore = false) {
    if (!keepStore) Rms::clearAll(false);
    Char::resetState();
    Mob::resetState();
    Npc::resetState();
    GroundItem::resetState();
    SkillTable::resetState();
    ItemTemplateTable::resetState();
    GameScr::resetRecordTables();
    GameScr::npcs.clear();
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = GameScr::viewHeight = 0;
    RecordHandlers::resetState();
    for (int8_t k = 0; k < DataSets::kKinds; ++k) DataSets::clearSetReaders(k);
}

inline void dispatch(int cmd, const testserver::Body& body) {
    Message m(static_cast<int8_t>(cmd), std::vector<int8_t>(body.bytes.begin(), body.bytes.end()));
    Controller::getInstance().onMessage(m);
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        resetRecords();
    }
    void TearDown() override { resetRecords(); }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.level == host::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    test::Harness harness{{.width = 320, .height = 240, .fixedMetricsText = true}};
    LogCapture log;
};

}  // namespace worldtest
