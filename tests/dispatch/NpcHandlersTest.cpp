// The NPCs' messages over the dispatcher: the NPC template table of the map set, the NPCs and the
// magic tree of the map information, the tree's information, menu and picking with the tree's own
// requests, the companion overlay attached and vanishing, the picture countdown and the speech.
#include <gtest/gtest.h>

#include "core/ChatPopup.h"
#include "media/FontStyle.h"
#include "core/GameCanvas.h"
#include "dispatch/DispatchFixture.h"
#include "dispatch/NpcHandlers.h"
#include "base/VargoUtil.h"
#include "host/testing/ManualClock.h"
#include "core/Command.h"
#include "dispatch/MapHandlers.h"
#include "net/Cmd.h"
#include "world/Char.h"
#include "world/CharOverlay.h"
#include "world/HitList.h"
#include "world/MagicTree.h"
#include "world/MapEffect.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;

namespace {

// Each record is a name, three shorts and a count of menu rows. Only record 0 has rows: the count
// 2 is followed by a row of length 2 with its two labels, then a row of length 1 with one label.
// The other four end at a count of 0.
ByteVec templates() {
    Body b;
    b.i8(5);
    const char* names[] = {"Ông Gió", "Bà Mây", "Cô Sương", "Biển Báo", "Cây Đậu"};
    for (int i = 0; i < 5; ++i) {
        b.utf(names[i]).i16(64).i16(1).i16(2).i8(i == 0 ? 2 : 0);
        if (i == 0) {
            b.i8(2).utf("Nói chuyện").utf("Mua");
            b.i8(1).utf("Đóng");
        }
    }
    return b.bytes;
}

// A tree's information: image 120, 3 of 5 beans at three positions, seconds left.
ByteVec treeInfo(int peas, int maxPeas, int seconds, int positions = 3, bool upgrading = false) {
    // The leading 0 marks the information among the tree's messages; the tests below send 1 for
    // the menu and 2 for a pick.
    Body b;
    b.i8(0).i16(120).utf("Cây Đậu Thần").i16(1).i16(2).i8(3).i16(peas).i16(maxPeas).utf("không dùng").i32(seconds);
    b.i8(positions);
    // Each position is a pair of bytes, x then y. Three positions give (0, 20), (10, 21) and (20,
    // 22), the values the information test expects back.
    for (int i = 0; i < positions; ++i) b.i8(10 * i).i8(20 + i);
    b.flag(upgrading);
    return b.bytes;
}

class NpcHandlersTest : public dispatchtest::DispatchTest {
protected:
    // The base SetUp runs first, since the lines after it build on the fixture's harness. The
    // template table is read before the tree is made, because the tree is given template 4, the
    // last of the five rows.
    void SetUp() override {
        DispatchTest::SetUp();
        FontStyle::loadStyles();
        harness.clock().setWallMs(1'000'000);
        const auto table = templates();
        NpcHandlers::readTemplates(std::vector<int8_t>(table.begin(), table.end()));
        TileMap::pixelWidth = 2000;
        TileMap::pixelHeight = 500;
        // Each id gets a HitList of its own with four default frames, so no two entries share
        // state.
        for (int32_t n = 1; n <= 120; ++n) {
            auto a = std::make_shared<HitList>();
            a->id = n;
            a->frames.assign(4, HitEntry{});
            GameScr::effectTable.push_back(a);
        }
        // One tree is shared by this fixture, GameScr's magicTree and the NPC list. A dispatched
        // message therefore changes the very object the tests read through this member.
        tree = std::make_shared<MagicTree>(0, 0, 300, 240, 4, -1);
        GameScr::getInstance().magicTree = tree;
        GameScr::npcs.add(tree);
    }
    void TearDown() override {
        // This gives up only the fixture's share of the tree, before the base class tears down, in
        // the reverse order of SetUp.
        tree.reset();
        DispatchTest::TearDown();
    }
    // Ticks of the tree with the canvas tick; the clock does not move.
    void ticks(int n) {
        // The tick rises before update(), so the tree sees the new value. Nothing but the tree is
        // updated, and a test of the countdown has to advance the clock itself.
        for (int i = 0; i < n; ++i) {
            ++GameCanvas::gameTick;
            tree->update();
        }
    }
    size_t treeRequests(int8_t action) const {
        size_t n = 0;
        // A request is a MAGIC_TREE message of exactly one byte, the action: 1 asks for the menu
        // and 2 for the information. The comparison yields 0 or 1, which is added to the count.
        for (const auto& s : sent) n += s.cmd == Cmd::MAGIC_TREE && s.bytes.size() == 1 && s.bytes[0] == action;
        return n;
    }
    size_t mapEffects() const {
        size_t n = 0;
        // The world popups are of mixed types, and the cast gives null for those that are no
        // MapEffect, so they are not counted.
        for (const auto& p : PopupBase::worldPopups) n += dynamic_cast<MapEffect*>(p.get()) != nullptr;
        return n;
    }

    std::shared_ptr<MagicTree> tree;
};

}  // namespace

TEST_F(NpcHandlersTest, TheTemplateTableGivesNamesPartsAndMenuRowsAndBrokenTablesKeepNothingHalfRead) {
    ASSERT_EQ(Npc::templates.size(), 5u);
    EXPECT_EQ(Npc::templates[0]->name, "Ông Gió");
    EXPECT_EQ(Npc::templates[0]->menu, (std::vector<std::vector<std::string>>{{"Nói chuyện", "Mua"}, {"Đóng"}}));
    EXPECT_EQ(Npc::templates[4]->templateId, 4);
    // Every template is sent with the shorts 64, 1 and 2, and the leg is the third of them.
    EXPECT_EQ(Npc::templates[2]->legId, 2);
    // A count beyond the bytes is refused before it sizes anything.
    EXPECT_ANY_THROW(NpcHandlers::readTemplates({100, 0}));
    // The table read in SetUp survives the refused one, so a failed read leaves the earlier
    // templates in use.
    EXPECT_EQ(Npc::templates.size(), 5u);
}

TEST_F(NpcHandlersTest, TheMapsNpcsComeWithTheirTemplatesAndTheTreeAsksForItsInformation) {
    // Without this the tree from SetUp would hold index 0, and the three records below would not
    // be found at 0, 1 and 2.
    GameScr::npcs.clear();
    Body b;
    b.i8(3);
    // After the status byte come x, y, the template id and one more short.
    b.i8(1).i16(100).i16(200).i8(0).i16(7);
    b.i8(0).i16(300).i16(240).i8(4).i16(-1);
    // A template the table lacks: kept, without a template, and painted as nothing.
    b.i8(0).i16(500).i16(240).i8(90).i16(-1);
    Message m = dispatchtest::message(Cmd::MAP_INFO, b.bytes);
    MapHandlers::readNpcs(m);
    ASSERT_EQ(GameScr::npcs.size(), 3);
    EXPECT_EQ(GameScr::npcs.get(0)->template_->name, "Ông Gió");
    // The record says 200; the NPC stands at that y plus 3.
    EXPECT_EQ(GameScr::npcs.get(0)->y, 203);
    // Template 4 makes a MagicTree instead of a plain Npc. It also replaces the tree that SetUp
    // stored in GameScr, which still held the old one after the list was cleared.
    const auto t = std::dynamic_pointer_cast<MagicTree>(GameScr::npcs.get(1));
    ASSERT_TRUE(t);
    EXPECT_EQ(GameScr::getInstance().magicTree, t);
    EXPECT_EQ(treeRequests(2), 1u);
    const auto orphan = GameScr::npcs.get(2);
    // The record names template 90 and the table ends at 4.
    EXPECT_FALSE(orphan->template_);
    // Its update skips the template step and does not fail.
    GameScr::updateNpcs();
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(NpcHandlersTest, TheTreesInformationShowsTheCountAndTimeAndATapAsksForTheMenu) {
    dispatch(Cmd::MAGIC_TREE, treeInfo(3, 5, 65));
    EXPECT_EQ(tree->imageId, 120);
    EXPECT_EQ(tree->treeName, "Cây Đậu Thần");
    EXPECT_EQ(tree->peas, 3);
    EXPECT_EQ(tree->maxPeas, 5);
    EXPECT_EQ(tree->peaX, (std::vector<int32_t>{0, 10, 20}));
    EXPECT_EQ(tree->peaY, (std::vector<int32_t>{20, 21, 22}));
    // The clock stands still during the tick, so the popup still shows the full 65 seconds.
    ticks(1);
    ASSERT_EQ(tree->popup->lines.size(), 2u);
    EXPECT_EQ(tree->popup->lines[0], "3/5");
    EXPECT_EQ(tree->popup->lines[1], VargoUtil::durationText(65));

    // Performing the popup's command stands for the tap. It sends action 1, and the message
    // dispatched next plays the server's answer with two menu rows.
    ASSERT_TRUE(tree->popup->command);
    tree->popup->command->perform();
    EXPECT_EQ(treeRequests(1), 1u);

    Body menu;
    menu.i8(1).i8(2).utf("Thu hoạch").utf("Nâng cấp");
    dispatch(Cmd::MAGIC_TREE, menu.bytes);
    EXPECT_EQ(Char::me()->npcTalking, tree);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(NpcHandlersTest, ACountdownReachingZeroAsksAgainTwentyTicksLaterUnlessTheTreeIsFull) {
    // The tree is full at 5 of 5 with one second left. After the clock moves by 1000 ms the count
    // is 0, and 40 ticks are twice the wait after which a tree that is not full would ask.
    dispatch(Cmd::MAGIC_TREE, treeInfo(5, 5, 1));
    harness.clock().advanceMs(1000);
    ticks(40);
    EXPECT_EQ(tree->secondsLeft, 0);
    EXPECT_EQ(treeRequests(2), 0u) << "a full tree asks nothing";
    // On a full tree the harvest text comes first and the count second, whereas a growing tree
    // shows the count first and the time second.
    EXPECT_EQ(tree->popup->lines, (std::vector<std::string>{"Có thể thu hoạch", "5/5"}));

    dispatch(Cmd::MAGIC_TREE, treeInfo(2, 5, 1));
    harness.clock().advanceMs(1000);
    // The edge of the wait: 19 ticks send nothing, and the 20th sends exactly one request.
    ticks(19);
    EXPECT_EQ(treeRequests(2), 0u);
    ticks(1);
    EXPECT_EQ(treeRequests(2), 1u);
}

TEST_F(NpcHandlersTest, PickingTakesOneBeanPerTickToTheCountAfterThePickAndNeverBelowZero) {
    dispatch(Cmd::MAGIC_TREE, treeInfo(5, 5, 0, 5));
    ticks(1);
    Body pick;
    // The short is the number of beans left after the pick, not the number taken: from 5 down to 2
    // takes three ticks.
    pick.i8(2).i16(2).i32(300);
    dispatch(Cmd::MAGIC_TREE, pick.bytes);
    ASSERT_TRUE(tree->picking);
    // Counted after the message but before the first tick, so the difference holds just the
    // effects of the beans taken.
    const size_t before = mapEffects();
    for (int expected : {4, 3, 2}) {
        ticks(1);
        EXPECT_EQ(tree->peas, expected);
        // The popup must stay hidden while beans are being taken. After the last bean picking is
        // already false, so this check no longer says anything about the popup.
        EXPECT_FALSE(tree->popup->shown && tree->picking);
    }
    EXPECT_EQ(mapEffects() - before, 3u) << "one map effect per bean";
    EXPECT_FALSE(tree->picking);
    ticks(1);
    EXPECT_TRUE(tree->popup->shown);
    EXPECT_EQ(tree->popup->lines[0], "2/5");

    // A pick below 0 with more beans than positions: it stops at 0, and the beans without a
    // position show no effect.
    dispatch(Cmd::MAGIC_TREE, treeInfo(4, 9, 10, 1));
    Body deep;
    deep.i8(2).i16(-3).i32(300);
    dispatch(Cmd::MAGIC_TREE, deep.bytes);
    const size_t effects = mapEffects();
    // Four beans are gone after four ticks; the other six would reveal a count that ran on towards
    // -3.
    ticks(10);
    EXPECT_EQ(tree->peas, 0);
    EXPECT_FALSE(tree->picking);
    EXPECT_EQ(mapEffects() - effects, 1u);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(NpcHandlersTest, AnOverlayAttachesWithItsFramesOrTheDefaultLookAndVanishesWithAMapEffect) {
    const auto other = std::make_shared<Char>();
    other->charId = 41;
    other->x = 400;
    other->y = 240;
    GameScr::players.add(other);
    Body withFrames;
    // The parts are the character's id, 1 to attach, the image, the frame count 3, a sequence
    // length 3 with 2, 1, 0, and then the frame's width and height.
    withFrames.i32(41).i8(1).i16(900).i8(3).i8(3).i8(2).i8(1).i8(0).i16(20).i16(24);
    dispatch(Cmd::CHAR_OVERLAY, withFrames.bytes);
    ASSERT_TRUE(other->overlay);
    EXPECT_EQ(other->overlay->imageId, 900);
    EXPECT_EQ(other->overlay->frameCount, 3);
    EXPECT_EQ(other->overlay->sequence, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(other->overlay->frameWidth, 20);

    Body plain;
    // With a frame count of 0 no sequence follows, and width and height come straight after it.
    plain.i32(41).i8(1).i16(901).i8(0).i16(0).i16(0);
    dispatch(Cmd::CHAR_OVERLAY, plain.bytes);
    EXPECT_EQ(other->overlay->imageId, 901);
    // Nothing is left of the first overlay's three frames, so a second message does not mix with
    // the look before it.
    EXPECT_EQ(other->overlay->frameCount, -1) << "frame count 0 keeps the default look";

    const size_t before = PopupBase::worldPopups.size();
    Body gone;
    // Removal carries only the id and the 0.
    gone.i32(41).i8(0);
    dispatch(Cmd::CHAR_OVERLAY, gone.bytes);
    EXPECT_FALSE(other->overlay);
    EXPECT_EQ(PopupBase::worldPopups.size(), before + 1);
    // A character not on the map changes nothing.
    Body stranger;
    stranger.i32(999).i8(1).i16(900).i8(0).i16(0).i16(0);
    dispatch(Cmd::CHAR_OVERLAY, stranger.bytes);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(NpcHandlersTest, ThePictureCountdownDropsOnePerSecondOfWallTimeAndStaysAtZero) {
    auto sign = std::make_shared<Npc>(1, 0, 600, 240, 51, -1);
    GameScr::npcs.add(sign);
    Body b;
    // The NPC is addressed by its template id 51. Two picture ids follow, then the index of the
    // one shown and the seconds.
    b.i16(51).i8(2).i16(700).i16(701).i8(1).i32(2);
    dispatch(Cmd::NPC_COUNTDOWN, b.bytes);
    EXPECT_EQ(sign->pictureIds, (std::vector<int32_t>{700, 701}));
    EXPECT_EQ(sign->pictureIndex, 1);
    EXPECT_EQ(sign->countdownSeconds, 2);
    for (int i = 0; i < 30; ++i) sign->update();
    EXPECT_EQ(sign->countdownSeconds, 2) << "ticks alone do not count";
    // Two seconds are left and four pass: 2, 1, 0, 0, 0. The last two rounds check that the count
    // does not go negative.
    for (int s = 0; s < 4; ++s) {
        harness.clock().advanceMs(1000);
        sign->update();
    }
    EXPECT_EQ(sign->countdownSeconds, 0);

    Body event;
    event.i16(51);
    dispatch(Cmd::NPC_EVENT, event.bytes);
    EXPECT_TRUE(Npc::eventActive);
}

TEST_F(NpcHandlersTest, AnNpcsSpeechOpensThePopupWithTheNpcAsTheOneTalking) {
    auto npc = std::make_shared<Npc>(1, 0, 200, 240, 0, -1);
    GameScr::npcs.add(npc);
    Body b;
    // The 0 is the template id, not a place in the list: the tree with template 4 was added before
    // this NPC.
    b.i16(0).utf("Chào cháu, hôm nay trời đẹp.").i8(0);
    dispatch(Cmd::NPC_TALK, b.bytes);
    EXPECT_EQ(Char::me()->npcTalking, npc);
    EXPECT_TRUE(ChatPopup::current);
    EXPECT_TRUE(errors().empty()) << errorText();
}
