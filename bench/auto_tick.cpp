// The automation's frame at zoom 2 on a software renderer: its tick and its overlay paint with five
// boss notices and a zone list of eight characters, the crystallisation's status lines and the
// banner, beside the floor of PaintFloor.h (the frame's own SDL calls issued again). Reported:
// frames per second of both, the heap allocations of one frame once the texts are made (the goal
// is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "auto/BossNotice.h"
#include "auto/ModSettings.h"
#include "core/StateReset.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "world/Char.h"
#include "world/TileMap.h"

#include "PaintFloor.h"

namespace {

struct Scene {
    benchpaint::Stage stage;
    Scene() {
        GameCanvas::isNewInterface = false;
        TileMap::mapName = "Đồng Cỏ Sương";
        TileMap::mapId = 5;
        ModSettings& mod = ModSettings::getInstance();
        ModSettings::bossNotices = ModSettings::showZoneCharacters = true;
        ModSettings::autoCrystallize = true;
        ModSettings::crystallizeState = 1;
        for (const char* boss : {"Rồng Lửa", "Sói Bạc", "Quạ Đen", "Hổ Vằn", "Gấu Nâu"}) {
            const std::string place = std::string(boss) == "Rồng Lửa" ? "Đồng Cỏ Sương" : "Rừng Tre Xanh";
            ModSettings::bossNoticeList.add(
                std::make_shared<BossNotice>(std::string("BOSS ") + boss + " vừa xuất hiện tại " + place + " khu vực 2"));
        }
        for (int i = 0; i < 8; ++i) {
            auto c = std::make_shared<Char>();
            c->charId = i < 2 ? -10 - i : 200 + i;
            c->name = i == 0 ? "Rồng Lửa" : "Người chơi " + std::to_string(i);
            c->pkMode = i < 2 ? 5 : 0;
            c->race = i % 3;
            c->hp = 123456 + i;
            c->hpFull = 999999;
            GameScr::players.add(c);
        }
        mod.addBannerText("Sự kiện săn boss bắt đầu lúc 20h tại Đồng Cỏ Sương");
    }
    ~Scene() {
        GameScr::players.clear();
        StateReset::resetAutomation();
    }
};

void BM_AutoTickAndOverlay(benchmark::State& state) {
    Scene scene;
    ModSettings& mod = ModSettings::getInstance();
    benchpaint::measure(state, scene.stage, "the automation's tick and overlay", [&mod] {
        mod.tick();
        DrawContext g;
        mod.drawOverlay(g);
    });
}
BENCHMARK(BM_AutoTickAndOverlay)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
