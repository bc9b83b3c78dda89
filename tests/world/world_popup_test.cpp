// The labels in the map world: their layout above an anchor inside the map's margins, when they
// show (by distance, view and the tutorial task), how they paint, and the frame painter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "world/EffectFixture.h"
#include "world/TaskRecord.h"

using effecttest::EffectTest;
using effecttest::Fill;
using effecttest::fills;
using host::testing::DrawCall;

namespace {

// The drawing context keeps channels as value / 256: a drawn colour may read back one lower.
bool sameColour(int32_t got, int32_t want) {
    for (int shift : {0, 8, 16}) {
        const int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
        if (g != w && g + 1 != w) return false;
    }
    return true;
}
// The fills as rectangles with colours matched to the wanted ones within that step.
std::vector<Fill> matched(std::vector<Fill> got, const std::vector<Fill>& want) {
    for (size_t i = 0; i < got.size() && i < want.size(); ++i)
        if (sameColour(got[i].colour, want[i].colour)) got[i].colour = want[i].colour;
    return got;
}

class WorldPopupTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        FontStyle::loadStyles();
        WorldPopup::loadImages();
        // A map 40 tiles wide: 960 pixels.
        TileMap::setGrid(40, 10, std::vector<int32_t>(400, 0));
    }
    static void task(int16_t id, int32_t step) {
        Char::me()->task = std::make_shared<TaskRecord>(id, step, "", "", std::vector<std::string>{},
                                                        std::vector<int16_t>{}, 0, std::vector<std::string>{});
    }
};

}  // namespace

TEST_F(WorldPopupTest, TheBoxStandsAboveItsAnchorInsideTheMapsMargins) {
    struct Case {
        const char* text;
        int32_t ax, ay;
        int32_t wrap, x, width;
    };
    const Case cases[] = {
        // A short text: a 60 wrap, 62 wide rounded to 70.
        {"Gò Cỏ", 300, 200, 60, 269, 70},
        {"Đèo Mây Tím", 300, 200, 100, 249, 110},
        // In the first column the box moves right by half its width and 30.
        {"Gò Cỏ", 10, 200, 60, 44, 70},
        // Pushed two at a time out of the left margin: to 31 or 32.
        {"Gò Cỏ", 40, 200, 60, 31, 70},
        {"Gò Cỏ", 41, 200, 60, 32, 70},
        // In the last column it moves left by half its width and 6, then out of the right margin.
        {"Gò Cỏ", 950, 200, 60, 858, 70},
        {"Gò Cỏ", 920, 200, 60, 859, 70},
    };
    for (const Case& c : cases) {
        const WorldPopup p(c.text, c.ax, c.ay);
        const int32_t n = int32_t(p.lines.size());
        ASSERT_GE(n, 1) << c.text;
        EXPECT_EQ(p.wrapWidth, c.wrap) << c.text;
        EXPECT_EQ(p.x, c.x) << c.text << " at " << c.ax;
        EXPECT_EQ(p.width, c.width) << c.text;
        EXPECT_EQ(p.y, c.ay - 12 * n - 18) << c.text;
        EXPECT_EQ(p.height, (12 * n + 13 + 9) / 10 * 10) << c.text;
        EXPECT_EQ(p.anchorX, c.ax);
    }
    // One line: 30 high, its top 30 above the anchor.
    const WorldPopup one("Gò Cỏ", 300, 200);
    EXPECT_EQ(one.lines, std::vector<std::string>{"Gò Cỏ"});
    EXPECT_EQ(one.height, 30);
    EXPECT_EQ(one.y, 170);
    // A long text wraps into lines no wider than the wrap width - 10.
    const WorldPopup wrapped("Cổng phía đông dẫn tới thung lũng đá và bến đò cũ", 300, 200);
    EXPECT_GT(wrapped.lines.size(), 1u);
    for (const auto& l : wrapped.lines) EXPECT_LE(FontStyle::brownMedium->getWidth(l), 90) << l;
    // On a screen 128 wide the wrap width is 128.
    GameCanvas::width = 128;
    EXPECT_EQ(WorldPopup("Gò Cỏ", 300, 200).wrapWidth, 128);
    // Far-off anchors are laid out at once.
    const WorldPopup far("Gò Cỏ", -2000000000, 200);
    EXPECT_GT(far.x, 30);

    // Given lines: the wrap width is the widest line + 20.
    WorldPopup tree("", 0, 0);
    EXPECT_TRUE(tree.lines.empty());
    tree.setLines({"Cây", "Cây thần kỳ"}, 500, 300);
    EXPECT_EQ(tree.wrapWidth, FontStyle::brownMedium->getWidth("Cây thần kỳ") + 20);
    EXPECT_EQ(tree.height, 40);
    EXPECT_EQ(tree.y, 300 - 24 - 18);
}

TEST_F(WorldPopupTest, ATaskBoundLabelShowsByTheTasksStepOrOnItsTenthTick) {
    // Without a task: hidden for nine ticks with the guide hand off, shown on the tenth with it on.
    WorldPopup label("Đèo Mây Tím", 300, 200);
    label.taskBound = true;
    label.shown = false;
    GuideArrow::showHand = true;
    for (int k = 1; k <= 9; ++k) {
        label.update();
        EXPECT_FALSE(label.shown) << k;
        EXPECT_FALSE(GuideArrow::showHand) << k;
    }
    label.update();
    EXPECT_TRUE(label.shown);
    EXPECT_TRUE(GuideArrow::showHand);

    // The first task: its step decides; steps past 5 leave it as it is.
    struct Case {
        int32_t step;
        bool before, after;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{5, true, false},
                         Case{6, true, true}, Case{6, false, false}}) {
        task(0, c.step);
        label.shown = c.before;
        label.update();
        EXPECT_EQ(label.shown, c.after) << "step " << c.step;
    }

    // Another task: shown on the tenth counted tick, the guide hand left alone.
    task(3, 1);
    WorldPopup other("Rừng", 300, 200);
    other.taskBound = true;
    other.shown = false;
    GuideArrow::showHand = false;
    for (int k = 0; k < 9; ++k) other.update();
    EXPECT_FALSE(other.shown);
    other.update();
    EXPECT_TRUE(other.shown);
    EXPECT_FALSE(GuideArrow::showHand);
}

TEST_F(WorldPopupTest, ALabelIsOffScreenFarFromTheOwnCharacterOrOutOfTheView) {
    auto me = Char::me();
    me->y = 200;
    GameScr::cameraX = 100;
    GameScr::cameraY = 0;
    struct Case {
        const char* what;
        int16_t task;  // -1: none
        int32_t meX, ax, ay;
        bool off;
    };
    // The box of "Gò Cỏ" at anchor ax spans ax - 31 .. ax + 39, centre ax + 4.
    const Case cases[] = {
        {"near the own character", -1, 300, 300, 200, false},
        {"100 to its left", -1, 404, 300, 200, false},
        {"101 to its left", -1, 405, 300, 200, true},
        {"above the view", -1, 300, 300, -1, true},
        {"below the view", 3, 300, 300, 200 + 320 + 31, true},
        {"first task: far but in view", 0, 900, 300, 200, false},
        {"first task: right of the view", 0, 300, 100 + 480 + 32, 200, true},
    };
    for (const Case& c : cases) {
        if (c.task < 0) me->task.reset();
        else task(c.task, 9);
        me->x = c.meX;
        WorldPopup p("Gò Cỏ", c.ax, c.ay);
        p.update();
        EXPECT_EQ(p.offScreen, c.off) << c.what;
    }
}

TEST_F(WorldPopupTest, ALabelPaintsItsLinesOverAHalfDarkBoxUnlessHiddenOrATalkIsOpen) {
    mediatest::RecordingScope rec;
    auto me = Char::me();
    me->x = 300;
    WorldPopup p("Gò Cỏ", 300, 200);
    p.update();
    DrawContext g;
    p.paint(g);
    const auto boxes = fills(rec.rec());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ((std::vector<int>{boxes[0].x, boxes[0].y, boxes[0].w, boxes[0].h}),
              (std::vector<int>{269, 170 - GameCanvas::mapOffsetY, 70, 30}));
    const auto labels = rec.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "Gò Cỏ");

    const auto paintsNothing = [&](const char* what) {
        rec.rec().clear();
        DrawContext g2;
        p.paint(g2);
        EXPECT_TRUE(rec.rec().calls().empty()) << what;
    };
    p.shown = false;
    paintsNothing("hidden");
    p.shown = true;
    p.offScreen = true;
    paintsNothing("off screen");
    p.offScreen = false;
    ChatPopup::current = std::make_shared<ChatPopup>();
    paintsNothing("a talk popup is open");
    ChatPopup::current.reset();
    p.lines.clear();
    paintsNothing("no lines");
}

TEST_F(WorldPopupTest, TheFramePainterTilesItsEdgesOrDrawsAPlainRoundedBox) {
    mediatest::RecordingScope rec;
    {
        DrawContext g;
        WorldPopup::paintFrame(g, 10, 20, 45, 40, 0, true);
    }
    // w = 45: three top-edge tiles (the third over the top-right corner); h = 40: two side tiles.
    const auto all = effecttest::blits(rec.rec());
    const auto frame = effecttest::textureOf(WorldPopup::frameImage);
    std::vector<std::pair<int, int>> topRow;
    for (const auto& b : all)
        if (b.texture == frame && b.y == 20 && b.sy == 10) topRow.push_back({b.x, b.y});
    EXPECT_EQ(topRow, (std::vector<std::pair<int, int>>{{20, 20}, {30, 20}, {40, 20}}));
    const auto tiles = effecttest::blitsOf(all, frame);
    ASSERT_EQ(tiles.size(), 4u + 3 + 2 + 3 + 2);
    // The corners go last, over the edge tile that reaches into the top-right one.
    std::vector<int> lastRows;
    for (size_t i = tiles.size() - 4; i < tiles.size(); ++i) lastRows.push_back(tiles[i].sy);
    EXPECT_EQ(lastRows, (std::vector<int>{0, 20, 50, 70}));
    const std::vector<Fill> centre{{0xFFE5C7, 20, 30, 25, 20}};
    EXPECT_EQ(matched(fills(rec.rec()), centre), centre);

    // Colour 1: the second frame image and a green centre.
    rec.rec().clear();
    {
        DrawContext g;
        WorldPopup::paintFrame(g, 0, 0, 40, 40, 1, true);
    }
    EXPECT_FALSE(effecttest::blitsOf(effecttest::blits(rec.rec()), effecttest::textureOf(WorldPopup::frameImage2)).empty());
    EXPECT_TRUE(sameColour(fills(rec.rec()).back().colour, 0xB7E8B0));

    // Plain: a black outline, the colour inside, the four corners.
    rec.rec().clear();
    {
        DrawContext g;
        WorldPopup::paintFrame(g, 10, 20, 100, 50, 0xFFFFFF, false);
    }
    const std::vector<Fill> plain{
        {0x000000, 16, 20, 87, 50}, {0x000000, 10, 26, 100, 39}, {0xFFFFFF, 16, 21, 88, 48}, {0xFFFFFF, 11, 26, 98, 38}};
    EXPECT_EQ(matched(fills(rec.rec()), plain), plain);
    const auto corners = effecttest::blitsOf(effecttest::blits(rec.rec()), effecttest::textureOf(WorldPopup::frameCornerImage));
    ASSERT_EQ(corners.size(), 4u);
    // Top-left as drawn; the bottom-right one turned half round, so its blit runs back from its far
    // corner (110, 70).
    EXPECT_EQ(corners[0], (effecttest::Blit{corners[0].texture, 0, 0, 7, 6, 10, 20}));
    EXPECT_EQ(corners[3], (effecttest::Blit{corners[0].texture, 0, 0, -7, -6, 110, 70}));
}
