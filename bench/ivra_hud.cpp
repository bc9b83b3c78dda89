// The new interface over the game screen at zoom 2 on a software renderer: the launcher open (its
// three top buttons, eleven icons and the chat button), the quest box with a task of three counted
// steps, and the zone window with forty zones (its rows within the list), painted by IvraHud,
// HudSideBoxes and UIZone, beside the floor of PaintFloor.h (the frame's own SDL calls issued
// again). Reported: frames per second of both, the allocations of one frame, the ratio last.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "game/UIZone.h"
#include "media/DrawContext.h"
#include "ui2/IvraHud.h"
#include "world/Char.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

#include "PaintFloor.h"

namespace {

constexpr int32_t kZones = 40;

struct Scene {
    benchpaint::Stage stage;
    Scene() {
        TileMap::mapId = 5;
        TileMap::mapName = "Đồng Cỏ Sương";
        TileMap::zoneId = 3;
        auto task = std::make_shared<TaskRecord>();
        task->titleLines = {"Hành trình qua rừng thông [12]"};
        task->stepGoals = {"Hạ 5 con sói xám ở bìa rừng phía tây", "Nhặt 3 bình nước trong bên bờ suối",
                           "Trở về làng gặp trưởng làng để nhận thưởng"};
        task->stepCounts = {5, 3, 1};
        task->currentCount = 2;
        Char::me()->task = task;
        GameScr& game = GameScr::getInstance();
        for (int32_t i = 0; i < kZones; ++i) {
            game.zoneIds.push_back(i);
            game.zoneStates.push_back(i % 3);
            game.zonePlayers.push_back(i % 21);
            game.zoneMaxPlayers.push_back(20);
            game.zoneTopRankA.push_back(0);
            game.zoneTopRankB.push_back(0);
            game.zoneTopNameA.emplace_back();
            game.zoneTopNameB.emplace_back();
        }
        // The window lays itself out and loads its images as the zone list opens it; the game
        // screen stays the current screen, so that the launcher and the box show beside it.
        UIZone::getInstance().show();
        GameCanvas::currentScreen = GameScr::instance;
        GameScr::isLoadingMap = false;
        IvraHud::menuOpen = true;
    }
    ~Scene() {
        UIZone::resetState();
        HudSideBoxes::resetState();
        IvraHud::resetState();
    }
};

void paint() {
    DrawContext g;
    IvraHud::paint(g);
    HudSideBoxes::paintQuestBox(g);
    UIZone::getInstance().paintWindow(g);
}

void BM_IvraHud(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the launcher, the quest box and the zone window", paint);
}
BENCHMARK(BM_IvraHud)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
