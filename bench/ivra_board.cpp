// One game-screen frame of the new interface at zoom 2 on a software renderer: the rank board over
// the game screen (its paint runs the game screen's first) on a tab of 100 rows scrolled to the
// middle, and the news ticker's text sliding in over it, beside the floor of PaintFloor.h (the
// frame's own SDL calls issued again). Reported: frames per second of both, the heap allocations
// of one frame once the images are cached and the texts made (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "media/DrawContext.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "ui2/NewsTicker.h"
#include "ui2/RankBoard.h"
#include "world/Char.h"

#include "PaintFloor.h"

namespace {

constexpr int kRows = 100;

struct Scene {
    benchpaint::Stage stage;
    Scene() {
        Char::me()->name = "Người chơi 42";
        // The reply as the server sends it: one tab of 100 rows with values and times, one empty.
        testserver::Body b;
        b.i8(0).i8(2).i32(1).utf("Sức mạnh").utf("Sức mạnh").i16(kRows);
        for (int i = 1; i <= kRows; ++i)
            b.i32(i).utf("Người chơi " + std::to_string(i)).i64(987654321LL * (kRows - i + 1)).i64(1700000000000LL + i * 60000LL);
        b.i32(2).utf("Nạp thẻ").utf("Điểm").i16(0);
        Message reply(-48, std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
        RankBoard& board = RankBoard::getInstance();
        board.readReply(reply);
        board.show();
        board.scroll.offsetY = board.scroll.targetY = board.scroll.maxY / 2;
        // The ticker with a text half-way in, frozen there (no steps between frames).
        NewsTicker& ticker = NewsTicker::getInstance();
        ticker.enqueueNormal("Boss Hắc Long vừa xuất hiện tại Đèo Mây Tím khu vực 2");
        for (int i = 0; i < 21 + 12; ++i) ticker.step();
    }
    ~Scene() {
        RankBoard::resetState();
        NewsTicker::resetState();
    }
};

void paint() {
    DrawContext g;
    RankBoard::getInstance().paint(g);
    NewsTicker::getInstance().paint(g);
}

void BM_RankBoardAndTicker(benchmark::State& state) {
    Scene scene;
    if (RankBoard::getInstance().tabs.size() != 2 || NewsTicker::getInstance().state != TickerState::SlideIn) {
        state.SkipWithError("the board or the ticker is not set up");
        return;
    }
    benchpaint::measure(state, scene.stage, "the rank board and the ticker", paint);
}
BENCHMARK(BM_RankBoardAndTicker)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
