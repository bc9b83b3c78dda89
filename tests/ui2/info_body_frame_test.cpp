// The information panel's frame: its place from the screen centre and its areas for a table of
// screen sizes (with and without the background picture), the tab column's rectangles and taps,
// the openers, the soft keys and what the frame paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "InfoPanelFixture.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "net/Cmd.h"
#include "ui2/IvraSkin.h"

namespace {

using host::testing::DrawCall;

class InfoBodyFrameTest : public infotest::InfoPanelTest {};

struct Place {
    int32_t screenW, screenH;
    int32_t panelX, panelY, rightX, rightY, rightW, rightH, leftX, leftW;
};

TEST_F(InfoBodyFrameTest, ThePanelSitsByTheScreenCentreWithItsAreasForEachScreenSize) {
    // The default 370 x 320 while the background picture is missing.
    const Place missing[] = {
        {1280, 720, 465, 192, 618, 254, 188, 188, 440, 173},
        {1024, 600, 337, 132, 490, 194, 188, 188, 312, 173},
        {480, 320, 65, -8, 218, 54, 188, 188, 40, 173},
    };
    {
        kittest::TestResources none({});
        for (const Place& p : missing) {
            auto& panel = shown(p.screenW, p.screenH);
            const auto left = panel.leftArea();
            EXPECT_EQ(panel.panelX, p.panelX) << p.screenW;
            EXPECT_EQ(panel.panelY, p.panelY) << p.screenW;
            EXPECT_EQ(panel.layout.RightX, p.rightX) << p.screenW;
            EXPECT_EQ(panel.layout.RightY, p.rightY) << p.screenW;
            EXPECT_EQ(panel.layout.RightW, p.rightW) << p.screenW;
            EXPECT_EQ(panel.layout.RightH, p.rightH) << p.screenW;
            EXPECT_EQ(left[0], p.leftX) << p.screenW;
            EXPECT_EQ(left[2], p.leftW) << p.screenW;
            // The skills tab widens the left area to RightW + 25.
            panel.currentTab = 2;
            EXPECT_EQ(panel.leftArea()[2], p.rightW + 25);
            InfoBodyPanel::resetState();
        }
    }
    // The packaged background gives the panel its size; the pictures are drawn where the layout
    // says, for each screen size.
    kittest::resetKit();
    for (const auto& [sw, sh] : {std::pair{1280, 720}, std::pair{1024, 600}, std::pair{640, 360}}) {
        auto& panel = shown(sw, sh);
        ASSERT_TRUE(panel.imgBackground);
        const int32_t w = panel.imgBackground->getWidth(), h = panel.imgBackground->getHeight();
        EXPECT_EQ(panel.panelX, sw / 2 - w / 2 + 10) << sw;
        EXPECT_EQ(panel.panelY, sh / 2 - h / 2 - 8) << sw;
        EXPECT_EQ(panel.layout.RightW, std::min(w - 18, 188));
        EXPECT_EQ(panel.layout.RightH, std::min(188, h - 18));
        EXPECT_EQ(panel.layout.RightX, panel.panelX + w - panel.layout.RightW - 29);
        EXPECT_EQ(panel.layout.RightY, panel.panelY + std::max(0, (h - panel.layout.RightH) / 2) - 4);
        kittest::RecordingScope scope;
        DrawContext g;
        panel.paintPanel(g);
        const auto at = [&](const std::shared_ptr<Image>& image) {
            for (const DrawCall& c : scope.rec().calls())
                if (image && c.textureId == image->texture->id() &&
                    (c.op == DrawCall::Op::DrawTexture || c.op == DrawCall::Op::DrawTextureRegion))
                    return std::pair{int32_t(c.dst.x), int32_t(c.dst.y)};
            return std::pair{-1, -1};
        };
        EXPECT_EQ(at(panel.imgBackground), std::pair(panel.panelX, panel.panelY)) << sw;
        EXPECT_EQ(at(panel.imgTabSelected), std::pair(panel.tabRect(0)[0], panel.tabRect(0)[1])) << sw;
        EXPECT_EQ(at(panel.imgClose).first, panel.panelX + w - 9 - panel.imgClose->getWidth() / 2) << sw;
        // The name plate (a picture other panels share at their own width) is cut to 70 centred
        // under the name, clear of the equipment's two columns, the disciple's too.
        ASSERT_TRUE(panel.imgNamePlate);
        const auto [lx, ly, lw, lh] = panel.leftArea();
        const int32_t l = lx + (lw - 10) / 2;
        int32_t plateLeft = INT32_MAX, plateRight = INT32_MIN;
        for (const DrawCall& c : scope.rec().calls())
            if (c.textureId == panel.imgNamePlate->texture->id()) {
                plateLeft = std::min(plateLeft, int32_t(c.dst.x));
                plateRight = std::max(plateRight, int32_t(c.dst.x + c.dst.w));
            }
        EXPECT_EQ(at(panel.imgNamePlate), std::pair(l - 29, ly + 10)) << sw;
        EXPECT_EQ(plateRight - plateLeft, InfoBodyPanel::NAME_PLATE_W) << sw;
        for (const bool own : {true, false}) {
            const auto grid = InfoBodyPanel::bodyGridLayout(InfoBodyPanel::emptyEquipment, lx, ly, lw, lh, own);
            EXPECT_GE(plateLeft, grid.XLeft + grid.SlotW) << sw;
            EXPECT_LE(plateRight, grid.XRight) << sw;
        }
        InfoBodyPanel::resetState();
    }
}

TEST_F(InfoBodyFrameTest, TurningThePhoneMovesThePanelAtTheNextUpdate) {
    kittest::TestResources none({});
    auto& panel = shown(1280, 720);
    ASSERT_EQ(panel.panelX, 465);
    kittest::resetCanvas(720, 1280);
    panel.update();
    EXPECT_EQ(panel.panelX, 360 - 185 + 10);
    EXPECT_EQ(panel.panelY, 640 - 160 - 8);
    EXPECT_EQ(panel.layout.RightX, panel.panelX + 370 - 188 - 29);
}

TEST_F(InfoBodyFrameTest, TabTapsAndOpeners) {
    {
        // The default sizes: tabs end 40 pixels right of the panel's edge, 44 apart from y + 55;
        // there the others lie right of the left area's x + 6 (440), so a tap on them is none.
        kittest::TestResources none({});
        auto& panel = shown(1280, 720);
        const std::array<int32_t, 4> selected = {465 - 82 + 40, 192 + 55, 82, 34};
        const std::array<int32_t, 4> second = {465 - 38 + 40, 192 + 55 + 44, 38, 34};
        EXPECT_EQ(panel.tabRect(0), selected);
        EXPECT_EQ(panel.tabRect(1), second);
        tap(panel, second[0] + 2, second[1] + 5);
        EXPECT_EQ(panel.currentTab, 0);
        InfoBodyPanel::resetState();
    }
    kittest::resetKit();
    // The packaged pictures: every tab lies left of the left area.
    auto& panel = shown(1280, 720);
    const auto at = [&](int32_t i) {
        const auto r = panel.tabRect(i);
        return std::pair{r[0] + 4, r[1] + r[3] / 2};
    };
    ASSERT_LT(panel.tabRect(1)[0] + panel.tabRect(1)[2], panel.leftArea()[0] + 6);

    // Tapping the selected tab consumes the tap and changes nothing.
    panel.selectedEntry = 4;
    tap(panel, at(0).first, at(0).second);
    EXPECT_EQ(panel.currentTab, 0);
    EXPECT_EQ(panel.selectedEntry, 4);
    EXPECT_FALSE(GameCanvas::releasePending);
    tap(panel, at(2).first, at(2).second);
    EXPECT_EQ(panel.currentTab, 2);
    EXPECT_EQ(panel.selectedEntry, -1);

    // Without a disciple three tabs: the fourth's place is no tab, openTab(3) shows tab 0.
    const auto [fx, fy] = at(3);
    tap(panel, fx, fy);
    EXPECT_EQ(panel.currentTab, 2);
    panel.openTab(3);
    EXPECT_EQ(panel.currentTab, 0);
    EXPECT_TRUE(sentOf(Cmd::PET_INFO).empty());

    // With one, opening or tapping the disciple tab asks for the disciple's record.
    Char::me()->hasPet = true;
    panel.openTab(3);
    EXPECT_EQ(panel.currentTab, 3);
    EXPECT_EQ(sentOf(Cmd::PET_INFO).size(), 1u);
    tap(panel, at(1).first, at(1).second);
    EXPECT_EQ(panel.currentTab, 1);
    tap(panel, at(3).first, at(3).second);
    EXPECT_EQ(panel.currentTab, 3);
    EXPECT_EQ(sentOf(Cmd::PET_INFO).size(), 2u);

    // Losing the disciple: tab 3 falls back to 0 at the next update.
    Char::me()->hasPet = false;
    panel.update();
    EXPECT_EQ(panel.currentTab, 0);

    // The classic interface opens nothing.
    panel.close();
    GameCanvas::isNewInterface = false;
    panel.openTab(1);
    EXPECT_FALSE(panel.visible);
}

TEST_F(InfoBodyFrameTest, TheSoftKeysAndTheCloseButtonCloseThePanelEvenWithAPopupOpen) {
    kittest::TestResources none({});
    const size_t centre = Main::isPC ? 25 : 5;
    for (const size_t key : {size_t(12), centre}) {
        Char::me()->worn = {kittest::sampleItem(coat, 1)};
        auto& panel = shown(1280, 720, 1);
        ASSERT_TRUE(panel.visible);
        tap(panel, 441 + 5, 259 + 5);
        ASSERT_TRUE(panel.detailPopup.isOpen());
        GameCanvas::keysPressed[key] = true;
        panel.updateKey();
        EXPECT_FALSE(panel.visible) << key;
        EXPECT_FALSE(panel.detailPopup.isOpen());
        EXPECT_EQ(panel.currentTab, 0);
        EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    }
    auto& panel = shown(1280, 720);
    tap(panel, 465 + 370 - 22 + 10, 192 + 5);
    EXPECT_FALSE(panel.visible);
}

TEST_F(InfoBodyFrameTest, ShowingAgainKeepsThePanelVisibleOverTheCoveredGameScreen) {
    auto& panel = shown(1024, 600, 1);
    ASSERT_EQ(GameCanvas::currentScreen.get(), &panel);
    EXPECT_TRUE(GameScr::isLoadingMap) << "the game screen is covered";
    panel.openTab(0);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.currentTab, 0);

    kittest::RecordingScope scope;
    DrawContext g;
    panel.paint(g);
    // The selected tab shows its caption, the others their icons; no disciple, no fourth tab.
    std::vector<std::string> labels;
    for (const DrawCall& c : scope.rec().callsOf(DrawCall::Op::DrawLabel)) labels.push_back(c.text);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Thông tin"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Hành trang"), labels.end());
    const auto tab = [&](const std::shared_ptr<Image>& image) {
        size_t n = 0;
        for (const DrawCall& c : scope.rec().calls())
            n += image && c.textureId == image->texture->id() &&
                 (c.op == DrawCall::Op::DrawTexture || c.op == DrawCall::Op::DrawTextureRegion);
        return n;
    };
    EXPECT_EQ(tab(panel.imgTabSelected), 1u);
    EXPECT_EQ(tab(panel.imgTabNormal), 2u);
}

}  // namespace
