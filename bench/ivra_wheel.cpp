// One game-screen frame of the new interface at zoom 2 on a software renderer, two pictures: the
// lucky wheel mid-spin (its paint runs the game screen's first) with the 21 lines of a twenty-spin
// in its result box, and the welfare panel's online tab whose six rows carry seven reward items
// each, beside the floor of PaintFloor.h (the frame's own SDL calls issued again). Reported: frames
// per second of both, the heap allocations of one frame once the images are cached and the texts
// made (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "media/DrawContext.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RewardReveal.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"

#include "PaintFloor.h"

namespace {

Message messageOf(const testserver::Body& b) { return Message(-48, std::vector<int8_t>(b.bytes.begin(), b.bytes.end())); }

void item(testserver::Body& b, int kind, int quantity) { b.i16(kind).i32(quantity).i8(0).i8(0); }

struct Scene {
    benchpaint::Stage stage;
    Scene() {
        // Kinds without an icon picture: the slots, quantities and texts are what is measured.
        for (int k = 1; k <= 16; ++k)
            ItemTemplateTable::addTemplate(std::make_shared<ItemTemplate>(int16_t(k), 12, 3, "Ngọc Mẫu " + std::to_string(k),
                                                                          "", 1, 0, int16_t(-1), int16_t(-1), true));
    }
    ~Scene() {
        LuckyWheelPanel::resetState();
        PhucLoiPanel::resetState();
        RewardReveal::resetState();
        ItemTemplateTable::resetState();
    }
};

testserver::Body wheelCells(int action, int32_t id) {
    testserver::Body b;
    b.i8(action).i32(id).i8(16);
    for (int p = 0; p < 16; ++p) item(b, p + 1, (p + 1) * 7);
    return b;
}

// The wheel after a twenty-spin, half-way through the next single spin.
bool setUpWheel() {
    LuckyWheelPanel& w = LuckyWheelPanel::getInstance();
    w.show();
    Message info = messageOf(wheelCells(0, w.pendingId));
    w.onWheelReply(info);
    for (const int count : {20, 1}) {
        w.requestSpin(count);
        testserver::Body b = wheelCells(1, w.pendingId);
        b.i8(count).i8(7);
        for (int i = 0; i < count; ++i) item(b, 1 + i % 16, 1 + i * 250);
        Message spin = messageOf(b);
        w.onWheelReply(spin);
        const int steps = count == 20 ? 1000 : 30;
        for (int i = 0; i < steps && w.spinning && w.stepsDone < (count == 20 ? 1000 : 30); ++i) w.stepSpin();
        if (RewardReveal::exists()) RewardReveal::getInstance().close();
    }
    w.countLines();
    return w.spinning && w.resultLines.size() >= 21;
}

// The welfare panel synced, on its online tab, each row with seven items.
bool setUpWelfare() {
    PhucLoiPanel& p = PhucLoiPanel::getInstance();
    p.category = PhucLoiPanel::Category::Online;
    p.show();
    testserver::Body b;
    b.i32(p.pendingRequestId).i8(0).i8(0).i32(75).i64(150000).i8(2);
    const auto rows = [&](int n, bool targets) {
        b.i8(n);
        for (int i = 0; i < n; ++i) {
            if (targets) b.i64(10LL << i);
            b.flag(i == 0).i8(7);
            for (int m = 0; m < 7; ++m) item(b, 1 + (i + m) % 16, 1 + m * 3);
        }
    };
    rows(6, true);
    rows(7, false);
    rows(6, true);
    b.i8(0).i8(0);
    Message reply = messageOf(b);
    p.onWelfareReply(reply);
    return p.synced;
}

void measure(benchmark::State& state, const char* what, const std::function<bool()>& setUp,
             const std::function<ScreenBase&()>& screen) {
    Scene scene;
    if (!setUp()) {
        state.SkipWithError((std::string(what) + " is not set up").c_str());
        return;
    }
    ScreenBase& s = screen();
    benchpaint::measure(state, scene.stage, what, [&s] {
        DrawContext g;
        s.paint(g);
    });
}

void BM_WheelMidSpin(benchmark::State& state) {
    measure(state, "the wheel mid-spin", setUpWheel, []() -> ScreenBase& { return LuckyWheelPanel::getInstance(); });
}
BENCHMARK(BM_WheelMidSpin)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WelfareOnlineTab(benchmark::State& state) {
    measure(state, "the welfare online tab", setUpWelfare, []() -> ScreenBase& { return PhucLoiPanel::getInstance(); });
}
BENCHMARK(BM_WelfareOnlineTab)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
