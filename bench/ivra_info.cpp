// The new interface's character information panel at zoom 2 on a software renderer: one frame of
// the bag tab (the equipment of thirteen slots with the figure, a bag of 60 items, twenty of them
// graded, quantities and a lock) and the information lines, through InfoBodyPanel.paintPanel and
// paintOwnInfo; the floor, in the same run, puts the same pictures and texts on the same places
// the plainest way (each picture drawn once at its place, each text drawn once). Text is measured
// and counted but not drawn (a quiet text service), so the allocations counted are the panel's.
// Both sides must draw the same texts, and a panel frame allocates nothing once its images and
// texts are cached. Reported: frames per second of both, the allocations, and the ratio last.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/TileMap.h"

#include "PaintFloor.h"

namespace {

auto& counting = benchalloc::counting;
auto& allocations = benchalloc::allocations;
using benchpaint::Clock;

struct Stage : benchpaint::Stage {
    Stage() : benchpaint::Stage(1280, 720) {
        TextTable::setLanguage(0);
        fill();
    }
    ~Stage() { InfoBodyPanel::resetState(); }
    static std::shared_ptr<Item> item(int16_t id, int32_t quantity, int32_t grade) {
        auto kind = std::make_shared<ItemTemplate>(id, int8_t(id % 6), int8_t(3), "Vật mẫu", "", int8_t(1), 0,
                                                   int16_t(id % 64), int16_t(-1), false);
        auto it = std::make_shared<Item>();
        it->template_ = kind;
        it->quantity = quantity;
        if (grade > 0) it->options.emplace_back(102, grade);
        it->options.emplace_back(77, 5);
        return it;
    }
    static void fill() {
        benchpaint::setSampleOptionKinds();
        auto me = Char::me();
        me->name = "Lữ Khách";
        me->power = 1234567;
        me->hp = 1234567;
        me->hpFull = 2000000;
        me->levelNames = {"Tân binh", "Chiến binh"};
        me->bag.assign(60, nullptr);
        for (int i = 0; i < 60; ++i) {
            me->bag[size_t(i)] = item(int16_t(i), i % 4 == 0 ? 1 : 10 * i, i % 3 == 0 ? 1 + i % 9 : 0);
            me->bag[size_t(i)]->isLocked = i == 5;
        }
        me->worn.assign(13, nullptr);
        for (int i : {0, 1, 2, 3, 4, 7, 10, 12}) me->worn[size_t(i)] = item(int16_t(100 + i), 1, i % 2 ? 3 : 0);
    }
};

// The floor's pieces: each picture at its place, each text once.
void plainImage(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y) {
    if (image) g.drawImage(image, x, y, 0);
}
void plainText(DrawContext& g, std::string_view text, int32_t x, int32_t y) {
    FontStyle::ivraWhite()->drawString(g, text, x, y, FontStyle::LEFT);
}
// A text with its shadow, as the panel draws its white texts: twice.
void plainShadowed(DrawContext& g, std::string_view text, int32_t x, int32_t y) {
    plainText(g, text, x, y + 1);
    plainText(g, text, x, y);
}
void plainSlot(DrawContext& g, const std::shared_ptr<Item>& item, int32_t x, int32_t y) {
    g.drawImageStretched(IvraItemGrid::slotFrameImage, x, y, 33, 33, 0);
    if (!item) return;
    if (const int32_t grade = IvraItemGrid::gradeOf(item.get()); grade >= 1) {
        const int32_t group = IvraItemGrid::gradeGroup(grade);
        g.fillRectAlpha(x, y, 33, 33, IvraItemGrid::glowColours[size_t(group)], 1.f);
        plainImage(g, IvraItemGrid::glowFrames[size_t(group * 8)], x, y);
    }
    ImageLoader::drawSmallImage(g, item->template_->iconId, x + 17, y + 17, 0, 0);
    if (item->quantity > 1) plainShadowed(g, std::to_string(item->quantity), x + 20, y + 20);
    if (item->isLocked) plainImage(g, IvraItemGrid::lockImage, x + 2, y + 2);
}

void paintFloor(DrawContext& g, InfoBodyPanel& p, int32_t bagSlots) {
    Char& me = *Char::me();
    const auto& l = p.layout;
    plainImage(g, p.imgBackground, p.panelX, p.panelY);
    plainImage(g, p.imgClose, p.panelX + p.panelWidth() - 20, p.panelY);
    for (int32_t i = 0; i < 3; ++i) {
        const auto r = p.tabRect(i);
        plainImage(g, i == 1 ? p.imgTabSelected : p.imgTabNormal, r[0], r[1]);
        if (i == 1) plainText(g, InfoBodyPanel::tabCaptions[1], r[0], r[1]);
        else plainImage(g, IvraImages::getTabIcon(InfoBodyPanel::tabIconIds[size_t(i)]), r[0], r[1]);
    }
    const auto [x, y, w, h] = p.leftArea();
    g.drawImageStretched(p.imgFrame, x, y, w, h, 0);
    const auto grid = InfoBodyPanel::bodyGridLayout(me.worn, x, y, w, h, true);
    for (int32_t i = 0; i < grid.BodyCount; ++i) {
        const auto at = InfoBodyPanel::slotPosition(grid, i);
        plainSlot(g, me.worn[size_t(i)], at.x, at.y);
        if (!me.worn[size_t(i)] && i < 13) {
            const std::string& label = InfoBodyPanel::slotLabels[size_t(i)];
            const size_t cut = label.find('\n');
            plainShadowed(g, std::string_view(label).substr(0, cut), at.x, at.y);
            if (cut != std::string::npos) plainShadowed(g, std::string_view(label).substr(cut + 1), at.x, at.y + 10);
        }
    }
    const int32_t fx = x + (w - 10) / 2;
    plainImage(g, TileMap::shadowImage, fx, grid.YStart + 147);
    me.paintBody(g, fx + 5, grid.YStart + 145, 1, me.frame, true);
    plainImage(g, p.imgNamePlate, fx - 29, grid.YStart + 5);
    plainText(g, me.name, fx, grid.YStart + 4);
    plainText(g, "1.234.567", fx, grid.YStart + 14);
    if (p.imgRankMark) plainShadowed(g, "Tân binh+0.00%", fx, grid.YStart - 6);
    plainImage(g, p.imgFigureOverlay, fx - 37, grid.YStart + 70);
    g.drawImageStretched(p.imgFrame, l.RightX, l.RightY, l.RightW, l.RightH, 0);
    const int32_t left = IvraItemGrid::gridLeft(l.RightX, l.RightW, 5);
    for (int32_t n = 0; n < bagSlots; ++n) plainSlot(g, IvraItemGrid::bagItem(n), left + n % 5 * 36, l.RightY + 5 + n / 5 * 36);
    plainShadowed(g, "Số lượng 60/60", l.RightX + 7, l.RightY + l.RightH - 16);
    plainImage(g, IvraSkin::buttonLeft, l.RightX + l.RightW - 51, l.RightY + l.RightH - 16);
    plainImage(g, IvraSkin::buttonMiddle, l.RightX + l.RightW - 45, l.RightY + l.RightH - 16);
    plainImage(g, IvraSkin::buttonRight, l.RightX + l.RightW - 13, l.RightY + l.RightH - 16);
    plainShadowed(g, "Sắp xếp", l.RightX + l.RightW - 40, l.RightY + l.RightH - 16);
    const auto box = IvraItemGrid::moneyBox();
    for (int32_t i = 0; i < 3; ++i) {
        plainImage(g, box, p.panelX + 40 + 80 * i, p.panelY + p.panelHeight() - 8);
        plainShadowed(g, "123", p.panelX + 60 + 80 * i, p.panelY + p.panelHeight() - 6);
    }
    plainImage(g, IvraItemGrid::goldIcon, p.panelX + 44, p.panelY + p.panelHeight() - 4);
    plainImage(g, IvraItemGrid::gemIcon, p.panelX + 124, p.panelY + p.panelHeight() - 4);
    plainImage(g, IvraItemGrid::rubyIcon, p.panelX + 204, p.panelY + p.panelHeight() - 4);
    // The information lines: a label and a value per row.
    static const std::string row = "- Chỉ số";
    for (int32_t i = 0; i < 19; ++i) {
        plainText(g, row, 10, 20 + 14 * i);
        plainText(g, "1.234.567", 120, 20 + 14 * i);
    }
}

void BM_InfoPanel(benchmark::State& state) {
    Stage st;
    auto& panel = InfoBodyPanel::getInstance();
    panel.openTab(1);
    panel.update();
    const auto kitFrame = [&] {
        DrawContext g;
        panel.paintPanel(g);
        panel.paintOwnInfo(g, 10, 20, 160, 280);
    };
    // Warm-up: every image loads (one glow frame per frame), every style and text is made.
    for (int i = 0; i < 60; ++i) {
        ++st.loop->frames;
        st.surface->beginFrame();
        kitFrame();
    }
    // The visible bag rows the kit paints.
    int32_t bagSlots = 0;
    {
        DrawContext g;
        static const IvraItemGrid::ItemAt items = [](int32_t n) { return IvraItemGrid::bagItem(n); };
        const IvraItemGrid::SlotPainter counter = [&](DrawContext&, const IvraItemGrid::ItemPtr&, int32_t, int32_t,
                                                      int32_t, int32_t, bool, bool) { ++bagSlots; };
        const auto& l = panel.layout;
        IvraItemGrid::paintGrid(g, l.RightX, l.RightY, l.RightW, l.RightH - 18, &panel.bagScroll,
                                IvraItemGrid::bagCapacity(), IvraItemGrid::bagSlotCount(), items, counter, -1, 0, 5);
    }
    double kitSeconds = 0, floorSeconds = 0;
    long kitAllocations = 0, kitTexts = 0, floorTexts = 0;
    for (auto _ : state) {
        ++st.loop->frames;
        auto t0 = Clock::now();
        st.surface->beginFrame();
        st.text->drawn = 0;
        allocations = 0;
        counting = true;
        kitFrame();
        counting = false;
        kitAllocations = long(allocations);
        kitTexts = st.text->drawn;
        SDL_RenderFlush(st.renderer);
        auto t1 = Clock::now();
        st.surface->beginFrame();
        st.text->drawn = 0;
        {
            DrawContext g;
            paintFloor(g, panel, bagSlots);
        }
        floorTexts = st.text->drawn;
        SDL_RenderFlush(st.renderer);
        auto t2 = Clock::now();
        kitSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (kitTexts != floorTexts) state.SkipWithError("the panel and the floor drew different texts");
    if (kitAllocations != 0) benchmain::fail("a frame of the panel allocated", std::to_string(kitAllocations) + " times");
    const double frames = double(state.iterations());
    state.counters["kit_fps"] = kitSeconds > 0 ? frames / kitSeconds : 0;
    state.counters["floor_fps"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["texts"] = double(kitTexts);
    state.counters["allocs_per_frame"] = double(kitAllocations);
    state.counters["ratio"] = floorSeconds > 0 ? kitSeconds / floorSeconds : 0;
}
BENCHMARK(BM_InfoPanel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
