#pragma once
// Tests of the monsters, the items on the ground and the darts over a headless harness (so images
// decode into textures) with the generated resources, at zoom 1 on a small map whose row 10 is
// ground. Each test starts from the class-level state of a fresh process and leaves it so.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Guard.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "host/testing/ManualClock.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "ui2/GameSettings.h"
#include "world/HitList.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/GroundItem.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"
#include "world/MapFixture.h"
#include "world/Mob.h"
#include "world/PopupBase.h"
#include "world/Projectile.h"

namespace mobtest {

inline void resetMobs() {
    maptest::resetWorld();
    Mob::resetState();
    GroundItem::resetState();
    Projectile::resetState();
    ItemTemplateTable::resetState();
    Controller::frameTables.clear();
    PopupBase::worldPopups.clear();
    GameScr::players.clear();
    GameScr::dartTemplates.clear();
    GameScr::effectTable.clear();
    GameScr::imgMarkRed = GameScr::imgMarkYellow = GameScr::imgMarkGrey = GameScr::imgMarkBlue = nullptr;
    GameScr::shakeFrames = 0;
    GameScr::flyTextState.fill(-1);
    GameScr::flyTextList.fill("");
    GameScr::viewWidth = GameScr::viewHeight = 0;
    guard::resetState();
}

// A kind's data without a sheet file: one 30 x 40 piece per frame, frames 0..15, the size set.
inline std::shared_ptr<EffectData> plainData(int32_t w = 30, int32_t h = 40, bool withImage = true) {
    auto d = std::make_shared<EffectData>();
    for (int k = 0; k < 16; ++k) {
        d->pieces.push_back({k, 0, 0, w, h});
        d->frames.push_back({{int16_t(-w / 2)}, {int16_t(-h)}, {int8_t(k)}});
    }
    d->indexPieces();
    d->width = w;
    d->height = h;
    if (withImage) d->image = Image::createImage(w, h);
    return d;
}

class MobTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::mainThreadName = "Main";
        resetMobs();
        GameCanvas::width = 480;
        GameCanvas::height = 320;
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
        // A 40 x 14 map whose row 10 (y 240 to 263) is ground.
        std::vector<int32_t> tiles(40 * 14, 0);
        TileMap::setGrid(40, 14, std::move(tiles));
        for (int c = 0; c < 40; ++c) TileMap::types[size_t(10 * 40 + c)] = TileMap::TILE_GROUND;
        TileMap::pixelWidth = 40 * 24;
        TileMap::pixelHeight = 14 * 24;
        TileMap::mapId = 5;
        // Hit animations of 30 frames, so the map effects that hits and sparkles start exist.
        for (int32_t n = 1; n <= 200; ++n) {
            auto a = std::make_shared<HitList>();
            a->id = n;
            a->frames.assign(30, {HitEntry{}});
            GameScr::effectTable.push_back(a);
        }
        Char::me()->x = 700;
        Char::me()->y = 240;
        Char::me()->charId = 77;
    }
    void TearDown() override { resetMobs(); }

    // Kind id of that movement type, with data unless told otherwise.
    static std::shared_ptr<MobTemplate> kind(int32_t id, int8_t type, int8_t speed = 2, int8_t range = 40,
                                             int32_t hp = 500, bool withData = true) {
        if (Mob::templates.size() <= size_t(id)) Mob::templates.resize(size_t(id) + 1);
        auto t = std::make_shared<MobTemplate>();
        t->templateId = int8_t(id);
        t->type = type;
        t->speed = speed;
        t->rangeMove = range;
        t->hp = hp;
        t->name = "Quái thử";
        if (withData) t->data = plainData();
        Mob::templates[size_t(id)] = t;
        return t;
    }
    // A monster of that kind at (x, y), in the list of the map.
    static std::shared_ptr<Mob> mob(int32_t mobId, int32_t templateId, int32_t x, int32_t y,
                                    int32_t status = Mob::MOB_STAND, int64_t hp = 100, int64_t maxHp = 100) {
        auto m = std::make_shared<Mob>(mobId, false, false, false, false, false, templateId, 0, hp, int8_t(1), maxHp,
                                       int16_t(x), int16_t(y), int8_t(status), int8_t(0));
        GameScr::mobs.add(m);
        return m;
    }
    // Runs n ticks of the monster, the canvas tick counting with them.
    static void ticks(Mob& m, int n) {
        for (int i = 0; i < n; ++i) {
            ++GameCanvas::gameTick;
            m.update();
        }
    }
    // A dart kind in the game screen's table: steps per tick, start speed (x 256) and trail images
    // 901 to 904 (back 905, 906; sparks 907 even, 908 odd; heads 910 to 915, under them 920 to 925).
    static std::shared_ptr<DartTemplate> dart(int16_t id, int16_t stepsPerTick = 1, int32_t speed = 512) {
        auto d = std::make_shared<DartTemplate>();
        d->id = id;
        d->trailLength = stepsPerTick;
        d->speed = speed;
        d->trailImages = {901, 902, 903, 904};
        d->trailImagesBack = {905, 906};
        d->sparkImagesEven = {907};
        d->sparkImagesOdd = {908};
        d->headFrames = {{910, 911, 912}, {913, 914, 915}};
        d->headFramesUnder = {{920, 921, 922}, {923, 924, 925}};
        GameScr::dartTemplates.push_back(d);
        return d;
    }
    // The darts in the world popups.
    static std::vector<std::shared_ptr<Projectile>> darts() {
        std::vector<std::shared_ptr<Projectile>> out;
        for (const auto& p : PopupBase::worldPopups)
            if (auto d = std::dynamic_pointer_cast<Projectile>(p)) out.push_back(d);
        return out;
    }
    host::testing::ManualClock& clock() { return h_.clock(); }

    test::Harness h_{{.width = 480, .height = 320, .fixedMetricsText = true}};
};

}  // namespace mobtest
