// The new interface's bag box at zoom 2 on a software renderer: a bag of 20 places (30 slots) with
// twelve items, six of them graded (glow frames loaded), quantities and a lock, through
// IvraItemGrid.paintBag; the floor, in the same run, puts the same pictures on the same slots the
// plainest way (each frame image stretched once, the glow square, the glow frame, the quantity
// text). Text is measured but not drawn (a quiet text service), so the allocations counted are the
// kit's. Both must paint the same slots. Reported: frames per second of both, the heap allocations
// of one kit frame once the images are cached (the goal is none), and the ratio last.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Loop.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/Text.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/GuiScale.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

#include "AllocCounter.h"
#include "QuietText.h"

// Counted while a kit frame paints.
namespace {
auto& counting = benchalloc::counting;
auto& allocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kW = 800, kH = 480, kZoom = 2;
using Clock = std::chrono::steady_clock;

// The frame counter the glow loader reads.
class BenchLoop final : public host::Loop {
public:
    int frames = 0;
    void setTargetFrameRate(int) override {}
    int targetFrameRate() const override { return 30; }
    void setTimeScale(float) override {}
    float timeScale() const override { return 1; }
    void setVSyncCount(int) override {}
    void setAntiAliasing(int) override {}
    void setShadows(bool) override {}
    void setAnisotropic(bool) override {}
    int frameCount() const override { return frames; }
    float unscaledDeltaSeconds() const override { return 1.f / 30; }
    void requestQuit() override {}
    bool quitRequested() const override { return false; }
};

using benchtext::QuietText;

struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(memory);
    std::shared_ptr<host::SdlSurface> surface;
    std::shared_ptr<BenchLoop> loop = std::make_shared<BenchLoop>();
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        surface = std::make_shared<host::SdlSurface>(renderer);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.loop = loop;
        s.text = std::make_shared<QuietText>();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GuiScale::screenWidth = kW;
        GuiScale::screenHeight = kH;
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        FontStyle::loadStyles();
        FontStyle::resetIvraFonts();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        fillBag();
    }
    ~Stage() {
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        Char::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
    static void fillBag() {
        std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
        for (int32_t id = 0; id < 120; ++id) kinds.push_back(std::make_shared<ItemOptionTemplate>(id, "+#", 0));
        GameScr::setItemOptionTemplates(std::move(kinds));
        auto me = Char::me();
        me->bag.assign(20, nullptr);
        for (int i = 0; i < 12; ++i) {
            auto kind = std::make_shared<ItemTemplate>(int16_t(i), int8_t(i % 5), int8_t(3), "Vật mẫu", "", int8_t(1),
                                                       0, int16_t(-1), int16_t(-1), false);
            auto item = std::make_shared<Item>();
            item->template_ = kind;
            item->quantity = i % 3 == 0 ? 1 : 150 * i * i * i;
            if (i % 2 == 0) item->options.emplace_back(102, 1 + i % 9);
            item->isLocked = i == 5;
            me->bag[size_t(i)] = item;
        }
    }
};

// The floor's slot: the same pictures, each drawn the plainest way.
void plainSlot(DrawContext& g, const IvraItemGrid::ItemPtr& item, int32_t x, int32_t y) {
    const auto& frame = IvraItemGrid::slotFrameImage;
    g.fillRectAlpha(x + 2, y + 2, 29, 29, 0x9B704B, 1.f);
    g.drawImageStretched(frame, x, y, 33, 33, 0);
    if (!item) return;
    const int32_t grade = IvraItemGrid::gradeOf(item.get());
    if (grade >= 1) {
        const int32_t group = IvraItemGrid::gradeGroup(grade);
        g.fillRectAlpha(x, y, 33, 33, IvraItemGrid::glowColours[size_t(group)], 1.f);
        g.drawImage(IvraItemGrid::glowFrames[size_t(group * 8)], x + 17, y + 17,
                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
    if (item->quantity > 1) {
        const auto white = FontStyle::ivraWhite();
        white->drawString(g, std::to_string(item->quantity), x + 30, y + 20, FontStyle::RIGHT);
    }
}

void BM_BagBox(benchmark::State& state) {
    Stage st;
    ScrollState scroll;
    IvraItemGrid::Layout layout;
    int32_t selected = -1;
    const int32_t bx = 20, by = 10, bw = 190, bh = 4 * 36 + 18;
    // Warm-up: every image loads (one glow frame per frame) and every style is made.
    for (int i = 0; i < 50; ++i) {
        ++st.loop->frames;
        st.surface->beginFrame();
        DrawContext g;
        IvraItemGrid::paintBag(g, bx, by, bw, bh, nullptr, &scroll, layout, selected, 0, 1, false);
    }
    double kitSeconds = 0, floorSeconds = 0;
    long kitAllocations = 0;
    int kitSlots = 0, floorSlots = 0;
    for (auto _ : state) {
        ++st.loop->frames;
        auto t0 = Clock::now();
        st.surface->beginFrame();
        {
            allocations = 0;
            counting = true;
            DrawContext g;
            IvraItemGrid::paintBag(g, bx, by, bw, bh, nullptr, &scroll, layout, selected, 0, 1, false);
            counting = false;
            kitAllocations = allocations;
        }
        SDL_RenderFlush(st.renderer);
        auto t1 = Clock::now();
        st.surface->beginFrame();
        {
            DrawContext g;
            floorSlots = 0;
            const int32_t left = IvraItemGrid::gridLeft(bx, bw, 5);
            for (int32_t n = 0; n < 20; ++n, ++floorSlots)
                plainSlot(g, IvraItemGrid::bagItem(n), left + n % 5 * 36, by + 5 + n / 5 * 36);
        }
        SDL_RenderFlush(st.renderer);
        auto t2 = Clock::now();
        kitSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The rows the kit paints: the view is four rows tall.
    {
        DrawContext g;
        static const IvraItemGrid::ItemAt items = [](int32_t n) { return IvraItemGrid::bagItem(n); };
        const IvraItemGrid::SlotPainter counter = [&](DrawContext&, const IvraItemGrid::ItemPtr&, int32_t, int32_t,
                                                      int32_t, int32_t, bool, bool) { ++kitSlots; };
        IvraItemGrid::paintGrid(g, bx, by, bw, bh - 18, &scroll, IvraItemGrid::bagCapacity(),
                                IvraItemGrid::bagSlotCount(), items, counter, -1, 0, 5);
    }
    if (kitSlots != floorSlots) state.SkipWithError("the kit and the floor painted different slots");
    const double frames = double(state.iterations());
    state.counters["kit_fps"] = kitSeconds > 0 ? frames / kitSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["painted_slots"] = kitSlots;
    state.counters["allocs_per_frame"] = double(kitAllocations);
    state.counters["ratio"] = floorSeconds > 0 ? kitSeconds / floorSeconds : 0;
}
BENCHMARK(BM_BagBox)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
