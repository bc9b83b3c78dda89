#pragma once
// Tests of the characters' per-tick simulation on the generated movement test map (map 8, tile set
// 3, typed by the test server's own tile-type table). Each tick advances the injected clock by 20
// ms, raises the canvas's tick, runs the game screen's update of the characters, then paints a
// recorded frame (the skill animation advances in paint). Requests are caught by the recorder;
// sound cues are read from the sound settings' cue record.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "dispatch/Controller.h"
#include "dispatch/MapHandlers.h"
#include "game/GameScr.h"
#include "media/CharEffect.h"
#include "host/Thread.h"
#include "host/testing/ManualClock.h"
#include "media/DrawContext.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "net/RequestSender.h"
#include "support/Harness.h"
#include "support/SentRecorder.h"
#include "testserver/World.h"
#include "ui2/GameSettings.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/HitList.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace chartest {

// Rows and columns of the movement test map (see tools/assetgen/MovementMapAssets.cpp).
constexpr int kGroundY = 12 * 24;                       // the ground row's top
constexpr int kLedgeY = 9 * 24;                         // the ledge at columns 3 to 6
constexpr int kGapFloorY = 15 * 24;                     // the floor under the gap
inline int column(int c) { return c * 24 + 12; }        // the middle of a column

inline void resetSimulation() {
    Char::resetState();
    TileMap::resetState();
    GameScr::players.clear();
    GameScr::mobs.clear();
    GameScr::npcs.clear();
    GameScr::resetCharacterState();
    GameScr::clearInstance();
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = GameScr::viewHeight = 0;
    GameScr::effectTable.clear();
    CharEffect::templates.clear();
    EffectList::effects.clear();
    PopupBase::worldPopups.clear();
    WorldPopup::popups.clear();
    GameCanvas::bannerTable.clear();
    GameCanvas::gameTick = 0;
    GameCanvas::shortPulse = GameCanvas::longPulse = false;
    GameCanvas::lowGraphics = false;
    GameCanvas::currentScreen.reset();
    Controller::holdMessages = false;
    NoticeBox::close();
}

// The generated movement map, typed by the test server's table.
inline void loadMovementMap() {
    TileMap::setIdentity(8, 0, 3, 0, "Đèo Mây Tím", 0);
    TileMap::loadMapFile(8);
    for (const auto& e : testserver::World::dataSet(1))
        if (e.name == MapHandlers::kTileTypesKey) MapHandlers::readTileTypes({e.bytes.begin(), e.bytes.end()});
    TileMap::applyTileTypes(3);
}

class CharTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        Main::isPC = true;
        resetSimulation();
        GameCanvas::width = 480;
        GameCanvas::height = 320;
        loadMovementMap();
        GameScr::loadCamera(-1, -1);
        // Hit animations of 30 frames, so a map effect stays long enough to be counted.
        for (int32_t n = 1; n <= 200; ++n) {
            auto a = std::make_shared<HitList>();
            a->id = n;
            a->frames.assign(30, {HitEntry{}});
            GameScr::effectTable.push_back(a);
        }
        me = Char::me();
        me->mp = me->mpFull = 1000;
    }
    void TearDown() override { resetSimulation(); }

    // One game tick: the clock, the canvas's tick and cached clock, the characters, a frame.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            harness.clock().advanceMs(20);
            if (++GameCanvas::gameTick > 10000) GameCanvas::gameTick = 0;
            if (GameCanvas::gameTick % 5 == 0) GameCanvas::clockMillis = host::clock().wallMillisUtc();
            GameScr::getInstance().update();
            countNewMapEffects();
            paintFrame();
        }
    }
    // The key handling after the update, as the canvas runs them.
    void tickWithKeys(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            GameScr::getInstance().updateKey();
        }
    }
    void paintFrame() {
        rec.rec().clear();
        DrawContext g;
        GameScr::getInstance().paint(g);
    }
    // The own character placed at rest in a state.
    void place(Char& c, int x, int y, int32_t state = Char::STATE_STAND) {
        c.x = x;
        c.y = y;
        c.vx = c.vy = 0;
        c.state = state;
        c.lastSentX = x;
        c.lastSentY = y;
    }
    std::shared_ptr<Char> addOther(int32_t id, int x, int y) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->x = x;
        c->y = y;
        c->hp = c->hpFull = 1000;
        GameScr::players.add(c);
        return c;
    }
    // The requests sent so far with this command.
    int sentOf(int8_t cmd) const {
        return int(std::count_if(sent.sent.begin(), sent.sent.end(), [&](const test::Sent& s) { return s.cmd == cmd; }));
    }
    // The map effects now in the world list with this template number.
    static int mapEffects(int32_t templateNo) {
        int n = 0;
        for (const auto& p : PopupBase::worldPopups)
            if (const auto e = std::dynamic_pointer_cast<MapEffect>(p); e && e->templateNo == templateNo) ++n;
        return n;
    }
    // Map effects of this template started since the test began (counted after every tick).
    int startedMapEffects(int32_t templateNo) const {
        const auto it = started_.find(templateNo);
        return it == started_.end() ? 0 : it->second;
    }
    void countNewMapEffects() {
        for (const auto& p : PopupBase::worldPopups) {
            const auto e = std::dynamic_pointer_cast<MapEffect>(p);
            if (!e || std::find(seen_.begin(), seen_.end(), e) != seen_.end()) continue;
            seen_.push_back(e);
            ++started_[e->templateNo];
        }
    }
    static int pointEffects(int32_t id) {
        int n = 0;
        for (const auto& e : EffectList::effects)
            if (e && e->id == id) ++n;
        return n;
    }

    test::Harness harness{{.width = 480, .height = 320, .fixedMetricsText = true}};
    mediatest::RecordingScope rec;
    test::SentRecorder sent;
    std::shared_ptr<Char> me;

private:
    // Held, so no address is reused by a later effect.
    std::vector<std::shared_ptr<MapEffect>> seen_;
    std::map<int32_t, int> started_;
};

}  // namespace chartest
