// The new interface's bag box at zoom 2 on a software renderer: a bag of 20 places (30 slots) with
// twelve items, six of them graded (glow frames loaded), quantities and a lock, through
// IvraItemGrid.paintBag, beside the floor of PaintFloor.h (the frame's own SDL calls issued
// again). Reported: frames per second of both, the heap allocations of one kit frame once the
// images are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "media/DrawContext.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"

#include "PaintFloor.h"

namespace {

constexpr int32_t kBagX = 20, kBagY = 10, kBagW = 190, kBagH = 4 * 36 + 18;

struct Scene {
    benchpaint::Stage stage{800, 480};
    ScrollState scroll;
    IvraItemGrid::Layout layout;
    int32_t selected = -1;
    Scene() {
        benchpaint::setSampleOptionKinds();
        auto me = Char::me();
        me->bag.assign(20, nullptr);
        for (int i = 0; i < 12; ++i) {
            auto item = benchpaint::sampleItem(i, i % 3 == 0 ? 1 : 150 * i * i * i);
            item->isLocked = i == 5;
            me->bag[size_t(i)] = item;
        }
    }
};

void BM_BagBox(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the bag box", [&scene] {
        DrawContext g;
        IvraItemGrid::paintBag(g, kBagX, kBagY, kBagW, kBagH, nullptr, &scene.scroll, scene.layout, scene.selected,
                               0, 1, false);
    });
}
BENCHMARK(BM_BagBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
