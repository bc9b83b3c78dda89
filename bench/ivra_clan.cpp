// The new interface's clan panel at zoom 2 on a software renderer: the clan list with 50 clans and
// their icons (the rows it shows, with the join buttons), and the own clan's chest tab with its 40
// slots (quantities, grades, a lock), through ClanPanel.paintPanel, beside the floor of PaintFloor.h
// (the frame's own SDL calls issued again). Reported: frames per second of both, the heap
// allocations of one panel frame once the images and texts are cached (the goal is none), and the
// ratio last.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "ui2/ClanPanel.h"
#include "world/Char.h"

#include "PaintFloor.h"

namespace {

constexpr int32_t kClans = 50, kIcons = 10;

struct Scene {
    benchpaint::Stage stage{960, 600};
    std::shared_ptr<TabPanel> keptPanel = GameCanvas::panel;
    explicit Scene(bool ownClan) {
        benchpaint::setSampleOptionKinds();
        ClanPanel::resetState();
        ClanIconTemplate::templates.clear();
        for (int32_t i = 0; i < kIcons; ++i) {
            auto t = std::make_shared<ClanIconTemplate>();
            t->id = i;
            t->imageIds = std::vector<int32_t>{i};
            ClanIconTemplate::templates.add(t);
        }
        GameCanvas::panel = std::make_shared<TabPanel>();
        std::vector<std::shared_ptr<ClanRecord>> clans;
        for (int32_t i = 0; i < kClans; ++i) {
            auto c = std::make_shared<ClanRecord>();
            c->id = 7300 + i;
            c->iconId = i % kIcons;
            c->name = "Bang hội thứ " + std::to_string(i + 1) + " của vùng núi";
            c->leaderName = "Trưởng lão " + std::to_string(i + 1);
            c->memberCount = 10 + i % 10;
            c->maxMembers = 30;
            c->founded = 1700000000 + 86400 * i;
            clans.push_back(c);
        }
        GameCanvas::panel->clanList = std::move(clans);
        auto me = Char::me();
        if (ownClan) {
            auto clan = std::make_shared<ClanRecord>();
            clan->id = 7400;
            clan->name = "Rồng Xanh";
            for (int32_t i = 0; i < ClanPanel::kChestSlots; ++i) {
                auto item = benchpaint::sampleItem(i, i % 3 == 0 ? 1 : 150 * i * i);
                item->inventoryIndex = i;
                item->isLocked = i == 5;
                clan->chest.push_back(item);
            }
            me->clan = clan;
        } else {
            me->clan.reset();
        }
        ClanPanel& p = ClanPanel::getInstance();
        p.open();
        p.mode = ownClan ? ClanPanelMode::BangHoi : ClanPanelMode::DanhSach;
        p.currentTab = 3;
        p.layout(true);
    }
    ~Scene() {
        ClanPanel::resetState();
        ClanIconTemplate::templates.clear();
        Char::me()->clan.reset();
        GameCanvas::panel = keptPanel;
    }
};

void paint() {
    DrawContext g;
    ClanPanel::getInstance().paintPanel(g);
}

void BM_ClanList(benchmark::State& state) {
    Scene scene(false);
    benchpaint::measure(state, scene.stage, "the clan list", paint);
}
BENCHMARK(BM_ClanList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ClanChest(benchmark::State& state) {
    Scene scene(true);
    benchpaint::measure(state, scene.stage, "the clan chest", paint);
}
BENCHMARK(BM_ClanChest)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
