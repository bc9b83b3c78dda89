// The new interface's chest panel at zoom 2 on a software renderer: its frame, title, tabs, the chest
// tab's grid of 60 items (quantities, grades, a lock), the count line, the sort button and the
// currency bar, through IvraChest.paintPanel, beside the floor of PaintFloor.h (the frame's own SDL
// calls issued again). Reported: frames per second of both, the heap allocations of one panel
// frame once the images are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include "media/DrawContext.h"
#include "ui2/IvraChest.h"
#include "world/Char.h"

#include "PaintFloor.h"

namespace {

struct Scene {
    benchpaint::Stage stage{800, 480};
    Scene() {
        IvraChest::resetState();
        benchpaint::setSampleOptionKinds();
        auto me = Char::me();
        me->box.assign(60, nullptr);
        for (int i = 0; i < 60; ++i) {
            auto item = benchpaint::sampleItem(i, i % 3 == 0 ? 1 : 150 * i * i);
            item->inventoryIndex = i;
            item->isLocked = i == 5;
            me->box[size_t(i)] = item;
        }
        IvraChest::getInstance().layout(true);
    }
    ~Scene() { IvraChest::resetState(); }
};

void paint() {
    DrawContext g;
    IvraChest::getInstance().paintPanel(g);
}

void BM_ChestPanel(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the chest panel", paint);
}
BENCHMARK(BM_ChestPanel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
