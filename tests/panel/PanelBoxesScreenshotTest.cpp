// Headless frames of what the panel's actions lay out, in the real fonts at zoom 2: an item's detail
// box (name colour, upgrade level, options, stars, a power the character lacks, the description)
// and the stats box of the figure bag. The frames are written as PNG into the artifacts folder for
// review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "host/Scenes.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "support/Harness.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

// Fills the static canvas, option table and own character by hand, lets a fresh TabPanel lay out a
// box, and paints that box alone through a scene whose repaint runs a given function. SetUp must
// come before any layout, since panel and boxes read these statics; TearDown clears them again.
// Each test hands its painting to frame(), which launches the scene, runs one frame and saves it.
// Layout is checked by numbers, while of the picture only the file's existence is asserted.
struct ScenePainter : host::SceneObject {
    std::function<void()> paint;
    void onGuiEvent(host::GuiEvent& e) override {
        if (e.type == host::GuiEvent::Type::Repaint && paint) paint();
    }
};

class PanelBoxesScreenshot : public ::testing::Test {
protected:
    // The harness is a member, so it already exists when this runs. Its 960 by 640 pixels are the
    // 480 by 320 logical canvas times the zoom of 2, and the three have to change together.
    void SetUp() override {
        DrawContext::zoom = 2;
        GameCanvas::width = 480;
        GameCanvas::height = 320;
        GameCanvas::halfWidth = 240;
        GameCanvas::halfHeight = 160;
        FontStyle::loadStyles();
        TabPanel::resetState();
        TabPanel::loadImages();
        const char* names[] = {"Tấn công +#", "HP +#", "KI +#", "Phòng thủ +#", "Chí mạng +#%"};
        GameScr::itemOptionTemplates.clear();
        // Templates are pushed in id order, so an option's id is also its index here. The highest
        // id the items use is 116, so the table must reach at least that far.
        for (int id = 0; id < 120; ++id) {
            std::string name = id < 5 ? names[id] : "Thuộc tính " + std::to_string(id) + " +#";
            if (id == 41) name = "Màu tên #";
            if (id == 72) name = "Cấp nâng #";
            if (id == 50) name = "Giảm sát thương +#%";
            if (id == 52) name = "Né đòn +#%";
            if (id == 95) name = "Hút máu #%";
            if (id == 116) name = "$Kháng choáng";
            GameScr::itemOptionTemplates.push_back(std::make_shared<ItemOptionTemplate>(id, name, 0));
        }
        GameCanvas::panel = std::make_shared<TabPanel>();
        auto me = Char::me();
        me->race = 0;
        // One short of the 5000 both items ask for, which makes their power requirement unmet by
        // the smallest margin.
        me->power = 4999;
        me->hpFull = 125000;
        me->mpFull = 98000;
        me->damage = 4350;
        me->critical = 7;
        me->defence = 1200;
        auto coat = std::make_shared<Item>();
        coat->template_ = std::make_shared<ItemTemplate>(int16_t(10), int8_t(0), int8_t(0), "Áo Vảy Bạc", "Áo dệt từ vảy cá bạc.", 3,
                                                         5000, 3101, 1, false);
        for (const auto& [id, value] : std::vector<std::pair<int, int>>{{0, 120}, {50, 5}, {52, 3}, {95, 2}, {116, 1}})
            coat->options.emplace_back(id, value);
        // The worn coat is what the sword is compared with: both have type 0 and carry option 0,
        // here with 120.
        me->worn = {coat};
    }
    // These statics outlive the fixture, so whatever is left set would reach the next test in the
    // same process.
    void TearDown() override {
        GameCanvas::panel.reset();
        GameScr::itemOptionTemplates.clear();
        TabPanel::resetState();
        Char::resetMe();
        GameCanvas::menu->hide();
        DrawContext::zoom = 1;
    }
    // The frame painted: the box's own background first.
    std::filesystem::path frame(const std::string& name, std::function<void(DrawContext&)> paint) {
        auto scene = std::make_shared<ScenePainter>();
        // The scene keeps its own copy of the function, and a new DrawContext is made for each
        // repaint. The full-canvas fill comes first because the boxes are painted without the
        // panel behind them.
        scene->paint = [paint] {
            DrawContext g;
            g.setColor(0x3A6B8C);
            g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
            paint(g);
            g.reset();
        };
        h.launch(scene);
        h.frame();
        return h.savePng(name);
    }
    test::Harness h{{.width = 960, .height = 640}};
};

TEST_F(PanelBoxesScreenshot, AnItemsDetailBoxAboveItsMenu) {
    auto& p = *GameCanvas::panel;
    p.panelType = TabPanel::MAIN;
    p.setType(0);
    // Sets where the menu's top edge lies without opening a menu; the detail box takes its bottom
    // edge from it, as the check on y plus height shows.
    GameCanvas::menu->topY = 290;
    auto sword = std::make_shared<Item>();
    sword->template_ = std::make_shared<ItemTemplate>(int16_t(12), int8_t(0), int8_t(1), "Kiếm Gió Bắc",
                                                      "Lưỡi kiếm rèn trong gió tuyết phương bắc.", 5, 5000, 3102, 2, false);
    // Option 0 feeds the comparison with the coat: 150 - 120 = 30. The other ids give the box its
    // special parts, such as 41 for the name colour and 72 for the level.
    for (const auto& [id, value] : std::vector<std::pair<int, int>>{{0, 150}, {72, 3}, {41, 2}, {4, 6}, {102, 3}, {107, 5}})
        sword->options.emplace_back(id, value);
    p.showItemDetail(sword);
    ASSERT_TRUE(p.detailPopup);
    const auto popup = p.detailPopup;
    EXPECT_EQ(popup->x, 3);
    EXPECT_EQ(popup->y + popup->height, 290);
    EXPECT_EQ(sword->compareState, 30) << "150 against the worn coat's 120";
    const auto path = frame("panel-item-detail", [popup](DrawContext& g) { popup->paint(g); });
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PanelBoxesScreenshot, TheStatsBoxBesideTheFigureBag) {
    auto& p = *GameCanvas::panel;
    p.panelType = TabPanel::MAIN;
    p.setType(0);
    // A fixed tick keeps anything drawn from it the same, whatever ran before.
    GameCanvas::gameTick = 0;
    const auto path = frame("panel-stats-box", [&p](DrawContext& g) { p.paintCharInfoBox(g); });
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
