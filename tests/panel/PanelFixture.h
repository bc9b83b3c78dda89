#pragma once
// The classic panel's tests: a fresh first panel on the game screen's headless fixture (480 x 320
// logical, keys and pointer of the canvas as its entry points leave them, requests recorded), with
// helpers that fill the own character's bag and chest.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "auto/ModSettings.h"
#include "core/GameCanvas.h"
#include "game/GameFixture.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace paneltest {

inline std::vector<std::shared_ptr<Item>> items(int n) {
    std::vector<std::shared_ptr<Item>> out;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_shared<Item>();
        item->template_ = std::make_shared<ItemTemplate>(int16_t(i), 0, 3, "Đồ " + std::to_string(i), "", 1, 0, 0, -1, false);
        item->inventoryIndex = i;
        item->quantity = 1;
        out.push_back(std::move(item));
    }
    return out;
}

class PanelModel : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TabPanel::resetState();
        ModSettings::gridInventory = false;
        GameCanvas::isTouch = false;
        GameCanvas::panel = std::make_shared<TabPanel>();
        GameCanvas::panel2.reset();
    }
    void TearDown() override {
        GameCanvas::panel.reset();
        GameCanvas::panel2.reset();
        TabPanel::resetState();
        GameTest::TearDown();
    }
    TabPanel& panel() { return *GameCanvas::panel; }
    // Ticks of the shown panel's own step until it stands still.
    void settle(TabPanel& p, int ticks = 30) {
        for (int i = 0; i < ticks; ++i) p.update();
    }
};

}  // namespace paneltest
