// The new interface's auction at zoom 2 on a software renderer: the list view of 100 world listings
// (bids, buy-outs, listings not yet started, the own and settled ones) with their countdowns, the
// window, the tabs, the header, the rows it shows with their buttons and the bottom bar, through
// AuctionPanel.paintPanel, beside the floor of PaintFloor.h (the frame's own SDL calls issued
// again). Reported: frames per second of both, the heap allocations of one frame once the images
// and texts are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "media/DrawContext.h"
#include "ui2/AuctionPanel.h"

#include "PaintFloor.h"

namespace {

constexpr int32_t kListings = 100;

struct Scene {
    benchpaint::Stage stage{960, 600};
    Scene() {
        benchpaint::setSampleOptionKinds();
        AuctionPanel& p = AuctionPanel::getInstance();
        const char* const sellers[4] = {"Mộc Lan", "Trưởng làng", "Hạc Vũ", "Lạc Vân"};
        for (int32_t i = 0; i < kListings; ++i) {
            AuctionListing l;
            l.listingId = 500 + i;
            l.item = benchpaint::sampleItem(i, i % 3 == 0 ? 1 : 7 * i);
            l.itemName = "Áo giáp lông vũ bậc " + std::to_string(i % 9 + 1);
            l.sellerName = sellers[i % 4];
            l.startPrice = 10 + i;
            l.bidStep = 1 + i % 5;
            l.buyoutPrice = i % 4 == 1 ? 5000 + 100 * i : 0;
            l.buyoutMode = l.buyoutPrice > 0 ? 1 : 0;
            l.currentPrice = i % 3 == 1 ? 1200 + 37 * i : 0;
            l.hasBids = l.currentPrice > 0;
            l.isLeading = i % 6 == 1;
            l.hasJoined = l.isLeading;
            l.secondsToStart = i % 7 == 3 ? 90 + i : 0;
            l.secondsToEnd = 45 + 97.5 * i;
            l.isMine = i % 10 == 9;
            l.canCancel = l.isMine;
            l.marketCode = 2;
            l.market = AuctionTab::TheGioi;
            p.listings.push_back(std::move(l));
        }
        p.dataReady = true;
        p.currentTab = AuctionTab::TheGioi;
        p.show();
    }
    ~Scene() { AuctionPanel::resetState(); }
};

void paint() {
    DrawContext g;
    AuctionPanel::getInstance().paintPanel(g);
}

void BM_AuctionList(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the auction list", paint);
}
BENCHMARK(BM_AuctionList)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
