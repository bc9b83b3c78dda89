/*
 * Lets a test drive the automation frame by frame over the game's class-level state. SetUp leaves
 * an empty map and a healthy, standing character; the makers then add objects straight to the
 * shared lists that the automation works on. A test calls step to move the manual clock and run
 * one update, and reads the outcome through notices or sentSince. Because that state outlives a
 * test object, it is cleared on both sides of each test.
 */
#pragma once
// The automation's tests: the game screen's fixture with the notice box made, the automation's
// class-level state fresh before and after each test, and small makers of map objects.
#include <memory>
#include <string>
#include <vector>

#include "auto/AutoAttack.h"
#include "auto/AutoPickup.h"
#include "auto/AutoPlay.h"
#include "auto/AutoPosition.h"
#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "auto/XmapController.h"
#include "auto/XmapData.h"
#include "core/StateReset.h"
#include "game/GameFixture.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "host/testing/ManualClock.h"
#include "ui2/MapExit.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Npc.h"

namespace autotest {

inline void resetAutomation() {
    StateReset::resetAutomation();
    GameScr::mobs.clear();
    GameScr::npcs.clear();
    GameScr::players.clear();
    GameScr::groundItems.clear();
    TileMap::waypoints.clear();
}

class AutoTest : public gametest::GameTest {
protected:
    // The base fixture comes first, and the reset runs before the notice box and the character are
    // prepared, so that it can't undo their starting values.
    void SetUp() override {
        GameTest::SetUp();
        resetAutomation();
        InfoMessageBox::getInstance().init();
        GameScr::getInstance();
        Char::me()->hp = Char::me()->hpFull = 1000;
        Char::me()->mp = Char::me()->mpFull = 1000;
        Char::me()->state = Char::STATE_STAND;
    }
    void TearDown() override {
        resetAutomation();
        GameTest::TearDown();
    }
    host::testing::ManualClock& clock() { return harness.clock(); }
    // The notices queued in the notice box, oldest first.
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        if (GameScr::infoBox && GameScr::infoBox->list)
            for (const auto& m : GameScr::infoBox->list->messages) out.push_back(m->text);
        // The notice on display is held apart from the waiting ones and is older, so it goes in
        // front: A on display with B and C waiting gives A, B, C.
        if (GameScr::infoBox && GameScr::infoBox->list && GameScr::infoBox->list->current)
            out.insert(out.begin(), GameScr::infoBox->list->current->text);
        return out;
    }
    static bool noticed(const std::string& text) {
        for (const auto& n : notices())
            if (n == text) return true;
        return false;
    }
    static std::shared_ptr<Item> bagItem(int16_t templateId, int32_t index) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>();
        item->template_->templateId = templateId;
        // The index is only stored; the item itself goes to the end of the bag. Index 7 in an
        // empty bag therefore sits at position 0.
        item->inventoryIndex = index;
        Char::me()->bag.push_back(item);
        return item;
    }
    static std::shared_ptr<Npc> npc(int32_t templateId, int32_t x, int32_t y) {
        // The list's size before the add serves as the first argument, so successive NPCs get 0,
        // 1, 2.
        auto n = std::make_shared<Npc>(GameScr::npcs.size(), Char::STATE_STAND, x, y, templateId, -1);
        GameScr::npcs.add(n);
        return n;
    }
    static std::shared_ptr<Mob> mob(int32_t id, int32_t x, int32_t y) {
        auto m = std::make_shared<Mob>();
        m->mobId = id;
        m->x = x;
        m->y = y;
        m->hp = m->maxHp = 100;
        m->status = Mob::MOB_STAND;
        GameScr::mobs.add(m);
        return m;
    }
    static std::shared_ptr<GroundItem> ground(int32_t id, int16_t templateId, int32_t x, int32_t y, int32_t owner = -1) {
        auto g = std::make_shared<GroundItem>();
        g->itemMapId = id;
        g->templateId = templateId;
        // Position and target start equal, so the item has no way left to go.
        g->x = g->targetX = x;
        g->y = g->targetY = y;
        g->ownerId = owner;
        GameScr::groundItems.add(g);
        return g;
    }
    static std::shared_ptr<MapExit> exitAt(int16_t minX, int16_t maxX, int16_t maxY) {
        // The exit is 48 high, measured up from maxY: 336 gives 288 to 336. The cast is needed
        // because the subtraction yields an int.
        auto e = std::make_shared<MapExit>(minX, int16_t(maxY - 48), maxX, maxY, false, false);
        TileMap::waypoints.add(e);
        return e;
    }
    // One frame of the game screen's automation steps (the clock moves on first).
    void step(int64_t ms = 20) {
        clock().advanceMs(ms);
        XmapChat::update();
    }
    // Take recorder.sent.size() before the action and pass it as from, so that earlier messages
    // are left out. A from at or past the end gives an empty result.
    std::vector<test::Sent> sentSince(size_t from, int8_t cmd) const {
        std::vector<test::Sent> out;
        for (size_t i = from; i < recorder.sent.size(); ++i)
            if (recorder.sent[i].cmd == cmd) out.push_back(recorder.sent[i]);
        return out;
    }
};

}  // namespace autotest
