// Against the test server process: a player registers, logs in (the data sets are downloaded),
// selects the character and finds the own record back (name, level text, bag, worn items, skills
// found by id, task); a second start of the client logs in with the stored sets, which are read
// from storage and not downloaded again.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/CharSelectPanel.h"
#include "net/Cmd.h"
#include "start/RegistrationDoneDialog.h"
#include "start/StartFixture.h"
#include "testserver/world/RecordsPart.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MissionEntry.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"

using starttest::ClientRun;
using starttest::dialogText;
using testsupport::TestServerProcess;

namespace {

class RecordsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        starttest::resetStartState();
        CharSelectPanel::characters.clear();
        worldtest::resetRecords(true);
    }
    void TearDown() override {
        CharSelectPanel::characters.clear();
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
        starttest::resetStartState();
        worldtest::resetRecords(true);
    }

    using Pointed = starttest::PointedAt;

    // From the launch scene to the connected start menu, the classic interface chosen earlier.
    static void reachTheStartMenu(ClientRun& run) {
        Rms::saveInt("NewInterface", 0);
        run.h.load("Start");
        ASSERT_TRUE(run.runUntil([] { return ClientRun::startMenuIsCurrent() && ServerSelectScr::connectionState == 2; }))
            << "no connected start menu; dialog: " << dialogText();
        run.frames(3);
    }
    static bool atCharacterSelection() { return starttest::atCharacterSelection(); }
    // Requests of that command sent since line `from` of the log.
    size_t sends(int8_t cmd, size_t from = 0) const {
        const auto lines = log.lines();
        size_t n = 0;
        for (size_t i = from; i < lines.size(); ++i) n += lines[i].text == "SEND MSG: " + std::to_string(cmd);
        return n;
    }

    // Selects the first character and waits until its task (the last record of the world) is in.
    static void selectAndWaitForTheRecords(ClientRun& run) {
        ASSERT_FALSE(CharSelectPanel::characters.empty());
        selectedId = CharSelectPanel::characters[0].id;
        selected = CharSelectPanel::characters[0];
        GameCanvas::charSelectPanel->onAction(1, {});
        ASSERT_TRUE(run.runUntil([] {
            const auto me = Char::me();
            return me->missions.size() == 2 && me->task;
        })) << dialogText();
    }

    static void expectTheOwnRecord() {
        const auto me = Char::me();
        EXPECT_EQ(me->charId, selectedId);
        // The world plays the character that was chosen, with its name and head.
        EXPECT_EQ(me->name, selected.name);
        EXPECT_EQ(me->headId, selected.part1);
        EXPECT_EQ(me->levelText(), "Đấu sĩ cấp 3+50.00%");
        ASSERT_EQ(me->bag.size(), 20u);
        ASSERT_TRUE(me->bag[0] && me->bag[0]->template_);
        EXPECT_EQ(me->bag[0]->template_->name, "Hạt Sương Lam");
        EXPECT_EQ(me->bag[0]->quantity, 5);
        EXPECT_EQ(me->bag[1], nullptr);
        ASSERT_EQ(me->worn.size(), 6u);
        ASSERT_TRUE(me->worn[0] && me->worn[1]);
        EXPECT_EQ(me->worn[0]->template_->name, "Áo Vải Mây");
        EXPECT_EQ(me->worn[0]->options[0].text(), "Phòng thủ +20");
        EXPECT_EQ(me->bodyId, 1);
        EXPECT_EQ(me->legId, 2);
        // The skills, found in the table by their ids.
        const auto skill = SkillTable::getSkill(23);
        ASSERT_TRUE(skill);
        ASSERT_TRUE(skill->getTemplate());
        EXPECT_EQ(skill->getTemplate()->name, "Bước Chân Lướt");
        EXPECT_EQ(skill->cooldownText(), "2.75");
        ASSERT_EQ(me->skills.size(), 3);
        EXPECT_EQ(me->skills.get(2), skill);
        EXPECT_EQ(me->currentSkill, SkillTable::getSkill(1));
        EXPECT_EQ(me->task->taskId, 3);
        EXPECT_EQ(me->messages.get(0)->count, 4);
        EXPECT_EQ(me->missions[1]->title, "2. Đăng nhập 3 ngày");
    }

    // The id of the character the selection chose.
    inline static int32_t selectedId = 0;
    inline static ListingEntry selected;
    LogCapture log;
};

TEST_F(RecordsEndToEnd, TheSelectedCharacterArrivesWithItsRecordsAndASecondStartUsesTheStoredSets) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    Pointed pointed(server);
    {
        ClientRun run;
        reachTheStartMenu(run);
        run.tap(*ClientRun::menuEntry(7));
        ASSERT_TRUE(ClientRun::loginScreenIsCurrent()) << dialogText();
        auto login = GameCanvas::loginScr;
        login->onAction(2004, {});
        login->accountField.setText("lukhachmay");
        login->passwordField.setText("matkhau321");
        login->onAction(2002, {});
        login->onAction(4000, {});
        ASSERT_TRUE(run.runUntil([] { return Registration::isDoneDialogOpen(); })) << dialogText();
        Registration::doneDialog->onAction(4001, {});
        ASSERT_TRUE(starttest::createCharacter(run, "Lục Khách"));
        EXPECT_EQ(sends(Cmd::REQUEST_DATA), 1u);
        selectAndWaitForTheRecords(run);
        expectTheOwnRecord();
        for (const auto& e : log.lines()) EXPECT_NE(e.level, host::LogLevel::Error) << e.text;
        GameSession::getInstance().close();
    }

    // A fresh start over the same storage: the stored sets fill the tables again, the login finds
    // them at the announced versions and nothing is asked for.
    CharSelectPanel::characters.clear();
    starttest::resetStartState();
    worldtest::resetRecords(true);
    const size_t secondStart = log.size();
    ClientRun run({.clearStore = false});
    reachTheStartMenu(run);
    EXPECT_GT(ItemTemplateTable::count(), 0) << "the stored item set is read at start";
    auto play = ClientRun::menuEntry(3);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->caption, "Chơi Tài Khoản: lukhachmay");
    run.tap(*play);
    ASSERT_TRUE(run.runUntil(atCharacterSelection)) << dialogText();
    EXPECT_EQ(sends(Cmd::REQUEST_DATA, secondStart), 0u);
    selectAndWaitForTheRecords(run);
    expectTheOwnRecord();
}

}  // namespace
