// The classic panel's combine scene at zoom 2 on a software renderer: each frame one tick of the
// effect (the five-icon ring turning, contracting and expanding, sparkles every 20 ticks, the
// flare every fourth) with the overlays' and effects' own step, then its paint (the dimmed
// screen, the NPC layer, the flare, the sparkles, the ring's icons) and the screen layer of
// effects, beside the floor of PaintFloor.h (the frame's own SDL calls issued again). The ring
// keeps turning (its cycles never run out), so every frame is a turning frame. Reported: frames
// per second of both, the heap allocations of one frame once warm (the goal is none), the ratio
// last.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "world/EffectList.h"
#include "world/GroundItem.h"
#include "world/HitList.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/PopupBase.h"

#include "PaintFloor.h"

namespace {

constexpr int32_t kSparkle = 132, kGlow = 114;

struct Scene {
    benchpaint::Stage stage;
    std::shared_ptr<TabPanel> panel = std::make_shared<TabPanel>();

    Scene() {
        GameCanvas::panel = panel;
        GameCanvas::gameTick = 1;
        GroundItem::flareImage = GameCanvas::loadImageX4("/mainImage/myTexture2dflare.png");
        // The sparkles' animations: four frames of the world's item pictures.
        GameScr::effectTable.clear();
        for (int32_t n = 1; n <= kSparkle; ++n) {
            auto h = std::make_shared<HitList>();
            h->id = n;
            if (n == kSparkle || n == kGlow)
                for (int32_t f = 0; f < 4; ++f) h->frames.push_back({f * 2 - 3, -f, 4100 + f});
            GameScr::effectTable.push_back(std::move(h));
        }
        // An item and a stone in the combine list: the ring shows one and four of the other.
        for (const int8_t type : {int8_t(3), int8_t(14)}) {
            auto item = std::make_shared<Item>();
            item->template_ = std::make_shared<ItemTemplate>(int16_t(100 + type), type, int8_t(3), "Vật mẫu", "",
                                                             int8_t(1), 0, int16_t(4100 + type), int16_t(-1), false);
            panel->combineItems.add(item);
        }
        panel->combineStep = 0;
        auto& e = panel->combineRing;
        e.centreX = GameCanvas::width / 2;
        e.centreY = GameCanvas::height / 2;
        panel->startCombineEffect(0);
        e.cycles = 1 << 30;
    }
    ~Scene() {
        PopupBase::panelOverlays.clear();
        EffectList::resetState();
        GameScr::effectTable.clear();
        GroundItem::flareImage.reset();
        GameCanvas::panel.reset();
        GameCanvas::gameTick = 0;
    }

    void frame() {
        ++GameCanvas::gameTick;
        panel->updateCombineEffect();
        PopupBase::updateLists();
        EffectList::updateAll();
        DrawContext g;
        panel->paintCombineScene(g);
        EffectList::paintLayer4(g);
    }
};

void BM_CombineEffect(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the combine scene", [&scene] { scene.frame(); });
    if (!scene.panel->combineRing.spinning) state.SkipWithError("the ring stopped turning");
}
BENCHMARK(BM_CombineEffect)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
