// Item slots and grids: amounts, grades and name colours, the bag's slot count, painting only the
// visible rows, the hit test with its gaps, the wheel, slot contents, the glow frames (at most one
// loaded per frame), the bag box with its sort button, the money row and the desktop smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "SampleItems.h"
#include "host/Loop.h"
#include "host/testing/ManualClock.h"
#include "media/Image.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/ScrollState.h"

namespace {

using host::testing::DrawCall;
using kittest::sampleItem;
using kittest::sampleKind;
using GridItem = IvraItemGrid::ItemPtr;

// These tests check the item grid from its number formats up to the painted bag box. A grid is
// laid out into a ScrollState and a Layout, and painting and hit testing then work from that same
// scroll state, so layoutGrid comes first. Slots are 34 pixels wide on a pitch of 36, and the
// first row starts 5 pixels below the top of the view. Images, glow frames, pointer values and the
// bag are static, so the fixture resets the game tables, and tests set the pointer fields they
// need. Drawing is checked through recorded calls.
class ItemGridTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Char::resetState();
        ItemTemplateTable::resetState();
        kittest::sampleOptionKinds();
        coat = sampleKind(10, "Áo Vảy Bạc", 3);
        flask = sampleKind(11, "Bình Nước Suối", 5, 12);
    }
    void TearDown() override {
        Char::resetState();
        ItemTemplateTable::resetState();
        GameScr::resetRecordTables();
        KitTest::TearDown();
    }
    // A tap: press and release at the same point, each through the scroll's pointer test.
    int32_t tap(ScrollState& s, int32_t x, int32_t y, int32_t count, int32_t left, int32_t columns) {
        // hitTest has to see the pointer down before it sees the release, because a choice is made
        // on the release of a press that began in the grid. The first result is of no use and is
        // dropped.
        GameCanvas::pointerDown = true;
        GameCanvas::releasePending = false;
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        IvraItemGrid::hitTest(&s, count, left, columns);
        GameCanvas::pointerDown = false;
        GameCanvas::releasePending = true;
        return IvraItemGrid::hitTest(&s, count, left, columns);
    }
    // Picks the draws of one image by its texture id. Creating the texture is recorded under the
    // same id, so the operation is checked too. An image that is null gives an empty list.
    static std::vector<DrawCall> drawsOf(const host::testing::RecordingSurface& rec, const ImagePtr& image) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : rec.calls())
            if (image && c.textureId == image->texture->id() &&
                (c.op == DrawCall::Op::DrawTexture || c.op == DrawCall::Op::DrawTextureRegion))
                out.push_back(c);
        return out;
    }
    // Returns the drawn texts in drawing order, which lets a test tell a shadow from the text
    // painted over it.
    static std::vector<std::string> labels(const host::testing::RecordingSurface& rec) {
        std::vector<std::string> out;
        for (const DrawCall& c : rec.callsOf(DrawCall::Op::DrawLabel)) out.push_back(c.text);
        return out;
    }

    std::shared_ptr<ItemTemplate> coat, flask;
};

TEST_F(ItemGridTest, AmountsInShortAndGroupedForm) {
    // Shortening starts at 100000 and cuts rather than rounds: 1999999 / 1000000 gives 1M and
    // 999999 / 1000 gives 999K. Negative amounts stay in full, whatever their size.
    const std::pair<int64_t, const char*> shortCases[] = {
        {99999, "99999"}, {100000, "100K"},   {150000, "150K"}, {999999, "999K"},      {1000000, "1M"},
        {1999999, "1M"},  {2500000000, "2B"}, {-500000, "-500000"}, {0, "0"},        {1000000000, "1B"},
    };
    for (const auto& [v, text] : shortCases) EXPECT_EQ(IvraItemGrid::formatShort(v), text) << v;
    // With the second argument true the amount is written in full, even above the limit.
    EXPECT_EQ(IvraItemGrid::formatShort(150000, true), "150000");
    // The smallest int64_t has no positive counterpart in its type, so the grouping cannot simply
    // negate the value first. The other cases cover a comma at exactly four digits and none at
    // three.
    const std::pair<int64_t, const char*> grouped[] = {
        {1234567, "1,234,567"}, {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234, "-1,234"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [v, text] : grouped) EXPECT_EQ(IvraItemGrid::formatGrouped(v), text) << v;
}

TEST_F(ItemGridTest, GradesPickTheirGlowGroupAndOption41TheNameColour) {
    // Options are pairs of id and value. The grade is the value of option 102, and group is the
    // glow group for that grade, with -1 for no glow.
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> options;
        int32_t grade, group, colour;
    };
    // Grades 1, 4, 6, 8 and 9 fall into groups 0 to 4, and 15 stays in the last one. For the name,
    // option 41 gives blue for 2, orange for 3 and red for 4, while 1 and 5 keep the plain brown.
    const Case cases[] = {
        {{}, 0, -1, IvraItemGrid::BROWN},
        {{{102, 0}}, 0, -1, IvraItemGrid::BROWN},
        {{{102, 1}}, 1, 0, IvraItemGrid::BROWN},
        {{{102, 4}, {41, 2}}, 4, 1, IvraItemGrid::BLUE},
        {{{102, 6}, {41, 3}}, 6, 2, IvraItemGrid::ORANGE},
        {{{0, 5}, {102, 8}, {102, 1}, {41, 4}}, 8, 3, IvraItemGrid::RED},  // the first option 102 counts
        {{{102, 9}, {41, 5}}, 9, 4, IvraItemGrid::BROWN},
        {{{102, 15}, {41, 1}}, 15, 4, IvraItemGrid::BROWN},
    };
    for (const Case& c : cases) {
        const auto item = sampleItem(coat, 1, c.options);
        EXPECT_EQ(IvraItemGrid::gradeOf(item.get()), c.grade);
        EXPECT_EQ(IvraItemGrid::gradeGroup(c.grade), c.group);
        EXPECT_EQ(IvraItemGrid::nameColor(item.get()), c.colour);
    }
    EXPECT_EQ(IvraItemGrid::nameColor(nullptr), IvraItemGrid::BROWN);
    // Group 4 is the one that grades from 9 up use, so this is the colour behind the strongest
    // glow.
    EXPECT_EQ(IvraItemGrid::glowColours[4], 0x500060);
}

TEST_F(ItemGridTest, ABagOfTwentyShowsThirtySlotsAndTheEmptyOnesAreNotHit) {
    EXPECT_EQ(IvraItemGrid::bagSlotCount(), 30) << "no character: the minimum";
    EXPECT_EQ(IvraItemGrid::bagCapacity(), 0);
    // Of the four places given, the second is empty and the third has quantity 0, so two count as
    // used. Capacity remains 20, as it is the size of the bag and not of its contents.
    kittest::fillBag(20, {sampleItem(coat, 1), nullptr, sampleItem(flask, 0), sampleItem(flask, 12)});
    EXPECT_EQ(IvraItemGrid::bagCapacity(), 20);
    EXPECT_EQ(IvraItemGrid::bagSlotCount(), 30);
    EXPECT_EQ(IvraItemGrid::bagUsedCount(), 2) << "a place with quantity 0 holds nothing";
    EXPECT_EQ(IvraItemGrid::bagItem(3)->quantity, 12);
    // An index outside the bag gives null instead of reading past its end. The grid relies on
    // this, since it asks for 30 slots of a bag that has 20.
    EXPECT_FALSE(IvraItemGrid::bagItem(20));
    EXPECT_FALSE(IvraItemGrid::bagItem(-1));
    kittest::fillBag(40, {});
    EXPECT_EQ(IvraItemGrid::bagSlotCount(), 40);
    kittest::fillBag(20, {sampleItem(coat, 1)});

    ScrollState s;
    IvraItemGrid::Layout layout;
    // Six rows of 36 in a view tall enough for all of them.
    IvraItemGrid::layoutGrid(&s, IvraItemGrid::bagSlotCount(), 10, 20, 178, 6 * 36, layout, 5);
    EXPECT_EQ(s.maxY, 0);
    std::vector<int32_t> painted;
    std::vector<bool> withItem;
    DrawContext g;
    IvraItemGrid::paintGrid(
        g, 10, 20, 178, 6 * 36, &s, IvraItemGrid::bagCapacity(), IvraItemGrid::bagSlotCount(),
        [](int32_t n) { return IvraItemGrid::bagItem(n); },
        [&](DrawContext&, const GridItem& item, int32_t x, int32_t y, int32_t w, int32_t h, bool, bool) {
            // Turns the cell's position back into its index: rows start at 20 + 5 = 25 and columns
            // at 10. For x = 46 and y = 61 this gives 1 * 5 + 1 = 6.
            painted.push_back((y - 25) / 36 * 5 + (x - 10) / 36);
            withItem.push_back(item != nullptr);
            EXPECT_EQ(w, 34);
            EXPECT_EQ(h, 34);
        },
        -1, 0, 5);
    // All 30 slots are painted though the bag holds 20. The loop below also shows that they come
    // in index order.
    ASSERT_EQ(painted.size(), 30u);
    for (int32_t n = 0; n < 30; ++n) EXPECT_EQ(painted[size_t(n)], n);
    EXPECT_TRUE(withItem[0]);
    EXPECT_FALSE(withItem[1]);
    // Slot 21 is on the screen but beyond the bag: the hit test of a grid of count 20 gives -1.
    const int32_t left = IvraItemGrid::gridLeft(10, 178, 5);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(tap(s, left + 36 + 5, 25 + 4 * 36 + 5, 20, left, 5), -1);
    // One row higher the index is 3 * 5 + 1 = 16, which is below 20, so the same column is hit.
    EXPECT_EQ(tap(s, left + 36 + 5, 25 + 3 * 36 + 5, 20, left, 5), 16);
}

TEST_F(ItemGridTest, OnlyTheVisibleRowsArePaintedAndSlotsSitByTheirRowAndColumn) {
    ScrollState s;
    IvraItemGrid::Layout layout;
    // 100 slots in 5 columns: 20 rows; the view shows two of them.
    IvraItemGrid::layoutGrid(&s, 100, 0, 100, 200, 72, layout, 5);
    // 100 slots make 20 rows. The gap of 2 after the last row is not scrolled to, so the limit is
    // 720 - 72 - 2 = 646.
    EXPECT_EQ(s.maxY, 20 * 36 - 72 - 2);
    const int32_t left = IvraItemGrid::gridLeft(0, 200, 5);
    // The 178 pixels of slots are centred in 200, which leaves 11 on each side.
    EXPECT_EQ(left, 11);
    struct Case {
        int32_t offset, margin, first, last;
    };
    // At the largest offset (646) the rows 17 to 19 show in part.
    const Case cases[] = {{0, 0, 0, 9}, {40, 0, 5, 14}, {40, 36, 0, 19}, {s.maxY, 0, 85, 99}};
    for (const Case& c : cases) {
        // Both values are set so that the list is at rest at this offset and has nowhere left to
        // move.
        s.offsetY = s.targetY = c.offset;
        std::vector<int32_t> painted;
        DrawContext g;
        IvraItemGrid::paintGrid(
            g, 0, 100, 200, 72, &s, 100, 100, [](int32_t) { return GridItem{}; },
            [&](DrawContext& ctx, const GridItem&, int32_t x, int32_t y, int32_t, int32_t, bool selected, bool) {
                // Content coordinates: the context is translated by the offset.
                const int32_t n = (y - 105) / 36 * 5 + (x - left) / 36;
                // The scroll is applied by moving the context, so the slot painter gets the same
                // coordinates for a slot at every offset. Subtracting the offset again in a
                // painter would shift the slot twice.
                EXPECT_EQ(ctx.getTranslateY(), -c.offset);
                EXPECT_EQ(x, left + (n % 5) * 36);
                EXPECT_EQ(selected, n == 7);
                painted.push_back(n);
            },
            7, c.margin, 5);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front(), c.first) << "offset " << c.offset;
        EXPECT_EQ(painted.back(), c.last) << "offset " << c.offset;
        // Together with the first and last index, the count shows that no slot in the range was
        // skipped or painted twice.
        EXPECT_EQ(painted.size(), size_t(c.last - c.first + 1));
        EXPECT_EQ(g.getTranslateY(), 0) << "translated back";
    }
    // A layout that changes nothing keeps the scroll; one that shrinks clamps the offsets.
    s.offsetY = s.targetY = 500;
    IvraItemGrid::layoutGrid(&s, 100, 0, 100, 200, 72, layout, 5);
    // 500 lies within the limit of 646, so laying the same grid out again must not make the list
    // jump.
    EXPECT_EQ(s.offsetY, 500);
    IvraItemGrid::layoutGrid(&s, 20, 0, 100, 200, 72, layout, 5);
    // Twenty slots make four rows, so the limit falls to 144 - 72 - 2 = 70, and both the offset
    // and its target come down from 500 to it.
    EXPECT_EQ(s.maxY, 4 * 36 - 72 - 2);
    EXPECT_EQ(s.offsetY, s.maxY);
    EXPECT_EQ(s.targetY, s.maxY);
    // Nothing without a scroll state or columns.
    DrawContext g;
    int calls = 0;
    const IvraItemGrid::SlotPainter count = [&](DrawContext&, const GridItem&, int32_t, int32_t, int32_t, int32_t,
                                                bool, bool) { ++calls; };
    // The item callback is empty here, and calling an empty std::function throws. The grid must
    // therefore return before it asks for an item.
    IvraItemGrid::paintGrid(g, 0, 100, 200, 72, nullptr, 10, 10, {}, count, -1, 0, 5);
    // With zero columns a slot's row and column could not be worked out, as that divides by the
    // column count.
    IvraItemGrid::paintGrid(g, 0, 100, 200, 72, &s, 10, 10, {}, count, -1, 0, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(IvraItemGrid::hitTest(nullptr, 10, 0, 5), -1);
    EXPECT_FALSE(IvraItemGrid::handleWheel(nullptr, 0, 0, 10, 10));
}

TEST_F(ItemGridTest, TheHitTestTakesSlotsAndNotTheGapsBetweenThem) {
    ScrollState s;
    IvraItemGrid::Layout layout;
    IvraItemGrid::layoutGrid(&s, 30, 0, 100, 180, 6 * 36, layout, 5);
    const int32_t left = IvraItemGrid::gridLeft(0, 180, 5);
    const int32_t top = 105;
    struct Case {
        int32_t dx, dy, index;
    };
    // A cell takes 0 to 33 on each axis, and 34 and 35 are the gap. The last slot is found at row
    // 5, column 4: 5 * 5 + 4 = 29. Points at -1 need a test of their own, because -1 / 36 is 0 in
    // C++ and would pass for the first row or column.
    const Case cases[] = {
        {0, 0, 0},           {33, 33, 0},          {34, 10, -1} /* the gap */, {35, 10, -1},
        {36, 0, 1},          {10, 34, -1},         {10, 36, 5},                {4 * 36 + 33, 5 * 36, 29},
        {5 * 36 + 1, 0, -1} /* beyond the columns */,
        {-1, 5, -1},         {5, -1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(tap(s, left + c.dx, top + c.dy, 30, left, 5), c.index) << c.dx << "," << c.dy;
    // Scrolled by one row, the same point is one row further.
    s.offsetY = s.targetY = 36;
    // The layout fits its view, which leaves a limit of 0. It is raised by hand so that an offset
    // of 36 lies within the scroll range.
    s.maxY = 100;
    // The content position is 3 + 36 = 39, which is row 1, so the first column now holds slot 5.
    EXPECT_EQ(tap(s, left + 3, top + 3, 30, left, 5), 5);
    // A press that becomes a drag chooses nothing.
    GameCanvas::pointerDown = true;
    GameCanvas::pointerX = left + 3;
    GameCanvas::pointerY = top + 3;
    IvraItemGrid::hitTest(&s, 30, left, 5);
    // The pointer moves 57 pixels while it is held, which makes the press a scroll. The release
    // over the grid must not choose a slot any more.
    GameCanvas::pointerY = top + 60;
    IvraItemGrid::hitTest(&s, 30, left, 5);
    GameCanvas::pointerDown = false;
    GameCanvas::releasePending = true;
    EXPECT_EQ(IvraItemGrid::hitTest(&s, 30, left, 5), -1);
}

TEST_F(ItemGridTest, OneWheelStepScrollsOneRowWhenThePointerIsOverTheGrid) {
    ScrollState s;
    IvraItemGrid::Layout layout;
    IvraItemGrid::layoutGrid(&s, 100, 0, 100, 180, 72, layout, 5);
    // The wheel moves the target and not the offset itself. A positive step goes up by one row, so
    // 72 becomes 36.
    s.targetY = 72;
    Main::isPC = true;
    GameCanvas::mouseX = 50;
    GameCanvas::mouseY = 120;
    GameCanvas::scrollDelta = 1;
    EXPECT_TRUE(IvraItemGrid::handleWheel(&s, 0, 100, 180, 72));
    EXPECT_EQ(s.targetY, 36);
    EXPECT_EQ(GameCanvas::scrollDelta, 0) << "the wheel is taken";
    // Five steps up would give 36 - 180 = -144, and the target stops at 0.
    GameCanvas::scrollDelta = 5;
    EXPECT_TRUE(IvraItemGrid::handleWheel(&s, 0, 100, 180, 72));
    EXPECT_EQ(s.targetY, 0) << "not above the top";
    GameCanvas::scrollDelta = -1000;
    EXPECT_TRUE(IvraItemGrid::handleWheel(&s, 0, 100, 180, 72));
    EXPECT_EQ(s.targetY, s.maxY);
    // 10 is above the grid, which starts at 100. The delta has to stay as it was, or a widget that
    // is asked later would miss the step.
    GameCanvas::mouseY = 10;
    GameCanvas::scrollDelta = 1;
    EXPECT_FALSE(IvraItemGrid::handleWheel(&s, 0, 100, 180, 72));
    EXPECT_EQ(GameCanvas::scrollDelta, 1) << "left for the widget under the pointer";
    // On a phone the pointer must be on the grid.
    Main::isPC = false;
    EXPECT_FALSE(IvraItemGrid::handleWheel(&s, 0, 100, 180, 72));
    GameCanvas::pointerDown = true;
    GameCanvas::pointerX = 20;
    GameCanvas::pointerY = 130;
    EXPECT_TRUE(IvraItemGrid::handleWheel(&s, 0, 100, 180, 72));
}

TEST_F(ItemGridTest, ASlotShowsItsFrameGlowQuantityAndLock) {
    IvraItemGrid::loadImages();
    ASSERT_TRUE(IvraItemGrid::slotFrameImage);
    ASSERT_TRUE(IvraItemGrid::lockImage);
    struct Case {
        const char* what;
        int32_t quantity;
        std::vector<std::pair<int32_t, int32_t>> options;
        bool locked;
        const char* label;  // nullptr: no quantity drawn
        bool lockDrawn;
    };
    // A quantity of 1 has no number, and larger ones use the short form. The lock appears for the
    // item's own flag and equally for option 30, so either one is enough.
    const Case cases[] = {
        {"one", 1, {}, false, nullptr, false},
        {"many", 12, {}, false, "12", false},
        {"short", 150000, {}, false, "150K", false},
        {"locked flag", 2, {}, true, "2", true},
        {"locked option", 1, {{30, 1}}, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = sampleItem(flask, c.quantity, c.options);
        item->isLocked = c.locked;
        kittest::RecordingScope scope;
        DrawContext g;
        IvraItemGrid::drawSlot(g, item, 100, 100, 34, 34, false, false);
        const auto text = labels(scope.rec());
        if (c.label) {
            // The white text over its dark shadow.
            ASSERT_EQ(text.size(), 2u);
            EXPECT_EQ(text[1], c.label);
        } else {
            EXPECT_TRUE(text.empty());
        }
        EXPECT_EQ(drawsOf(scope.rec(), IvraItemGrid::lockImage).size(), c.lockDrawn ? 1u : 0u);
        EXPECT_FALSE(drawsOf(scope.rec(), IvraItemGrid::slotFrameImage).empty());
    }
    // The selected frame is larger, a picked one has no fill, an empty cell only its frame.
    kittest::RecordingScope scope;
    DrawContext g;
    // A null item is a valid cell: it gets its frame and no text.
    IvraItemGrid::drawSlot(g, nullptr, 100, 100, 34, 34, true, false);
    const auto selected = drawsOf(scope.rec(), IvraItemGrid::selectedFrameImage);
    ASSERT_EQ(selected.size(), 9u) << "four corners and five pieces";
    // (34 - 37) / 2 truncates to -1.
    EXPECT_EQ(selected[0].dst, (host::RectF{99, 99, 6, 6})) << "37 x 37 centred in the cell";
    // The lower right corner starts at 99 + 31 = 130 and ends at 136, the far edge of a 37 pixel
    // frame that begins at 99.
    EXPECT_EQ(selected[3].dst, (host::RectF{99 + 31, 99 + 31, 6, 6}));
    EXPECT_TRUE(labels(scope.rec()).empty());
    scope.rec().clear();
    IvraItemGrid::drawSlotFrame(g, 100, 100, 34, 34, false, true);
    const auto calls = scope.rec().calls();
    ASSERT_FALSE(calls.empty());
    // Any other cell would have its fill as the first call, so finding the frame's texture there
    // shows that the fill was left out.
    EXPECT_EQ(calls[0].textureId, IvraItemGrid::pickedFrameImage->texture->id()) << "no fill first";
}

TEST_F(ItemGridTest, AGradeNineItemGlowsInItsColourWithOneFrameLoadedPerFrame) {
    const auto item = sampleItem(coat, 1, {{102, 9}});
    DrawContext g;
    {
        // The three slots are painted without a new loop frame between them, so they share one
        // chance to load a glow frame.
        kittest::RecordingScope scope;
        IvraItemGrid::drawSlot(g, item, 0, 0, 34, 34, false, false);
        IvraItemGrid::drawSlot(g, item, 40, 0, 34, 34, false, false);
        IvraItemGrid::drawSlot(g, item, 80, 0, 34, 34, false, false);
    }
    // Painting a graded item marks its group as needed. Other groups stay unmarked, and their
    // frames are not loaded.
    EXPECT_TRUE(IvraItemGrid::glowNeeded[4]);
    EXPECT_FALSE(IvraItemGrid::glowNeeded[0]);
    int loaded = 0;
    for (const auto& f : IvraItemGrid::glowFrames) loaded += f != nullptr;
    EXPECT_EQ(loaded, 1) << "three slots in one frame load one glow frame";
    // The groups lie one after another with eight frames each, so group 4 starts at 4 * 8 = 32.
    EXPECT_TRUE(IvraItemGrid::glowFrames[32]) << "effect 11263, the group's first";
    // One frame is loaded already, so seven more turns complete the group. The other three show
    // that loading stops there and does not run on into another group.
    for (int i = 0; i < 10; ++i) {
        h_.frame();
        kittest::RecordingScope scope;
        IvraItemGrid::drawSlot(g, item, 0, 0, 34, 34, false, false);
    }
    loaded = 0;
    for (const auto& f : IvraItemGrid::glowFrames) loaded += f != nullptr;
    EXPECT_EQ(loaded, 8) << "one more per frame until the group is complete";
    EXPECT_FALSE(IvraItemGrid::glowFrames[31]);
    // The frame turns every 5 ticks: tick 12 shows frame 2 of the group, effect 11265.
    GameCanvas::gameTick = 12;
    kittest::RecordingScope scope;
    IvraItemGrid::drawSlot(g, item, 0, 0, 34, 34, false, false);
    EXPECT_EQ(drawsOf(scope.rec(), IvraItemGrid::glowFrames[34]).size(), 1u);
    EXPECT_EQ(drawsOf(scope.rec(), IvraItemGrid::glowFrames[32]).size(), 0u);
}

TEST_F(ItemGridTest, BeforeItsFramesLoadAGradeShowsOnlyItsColouredSquare) {
    // Only the slot frame image exists here, so each attempt to load a glow frame fails and the
    // slot has to do without one.
    kittest::TestResources none(kittest::TestResources::Files{{"ivraui/mainimage/99.png", kittest::png(132, 132, {90, 60, 30, 255})}},
                                "noglow");
    const auto item = sampleItem(coat, 1, {{102, 9}});
    kittest::RecordingScope scope;
    DrawContext g;
    IvraItemGrid::drawSlot(g, item, 0, 0, 34, 34, false, false);
    int loaded = 0;
    for (const auto& f : IvraItemGrid::glowFrames) loaded += f != nullptr;
    EXPECT_EQ(loaded, 0);
    // The square is a colour texture stretched over the 33 x 33 frame.
    bool square = false;
    // The fill is recognised by a source one texel wide that covers the 33 x 33 frame, since its
    // texture has no image to compare with.
    for (const DrawCall& c : scope.rec().calls())
        square = square || (c.texW == 1 && c.dst == host::RectF{0, 0, 33, 33});
    EXPECT_TRUE(square);
    // If a failed load did not count, each graded slot would try again within the same frame.
    EXPECT_EQ(IvraItemGrid::glowLoadFrame, host::loop().frameCount()) << "a failed try counts for the frame";
}

TEST_F(ItemGridTest, TheBagBoxCountsItsItemsAndItsSortButtonSendsTheSortOnce) {
    kittest::fillBag(20, {sampleItem(coat, 1), sampleItem(flask, 7), nullptr, sampleItem(flask, 1)});
    std::vector<std::pair<int8_t, std::vector<int8_t>>> sent;
    // The recorder keeps a reference to the local list, so it has to be taken off again before the
    // test returns.
    GameSession::getInstance().setOutgoingRecorder(
        [&](const Message& m) { sent.push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})}); });
    ScrollState s;
    IvraItemGrid::Layout layout;
    // 40 is past the last of the 30 slots. paintBag takes the selection by reference and writes -1
    // back.
    int32_t selected = 40;
    {
        kittest::RecordingScope scope;
        DrawContext g;
        IvraItemGrid::paintBag(g, 10, 10, 190, 200, nullptr, &s, layout, selected, 0, 1, true);
        const auto text = labels(scope.rec());
        EXPECT_NE(std::find(text.begin(), text.end(), "Số lượng 3/20"), text.end());
        EXPECT_NE(std::find(text.begin(), text.end(), "Sắp xếp"), text.end());
    }
    EXPECT_EQ(selected, -1) << "a selection beyond the 30 slots is dropped";
    EXPECT_EQ(layout.count, 30);
    // The lowest 18 pixels hold the count and the sort button, so the grid itself is laid out in
    // 182.
    EXPECT_EQ(s.viewHeight, 200 - 18);
    EXPECT_TRUE(sent.empty());
    // A tap on the button (10 + 190 - 51, 10 + 182 + 2, 46 x 16).
    GameCanvas::pressValid = true;
    GameCanvas::releasePending = true;
    GameCanvas::pointerX = 150;
    GameCanvas::pointerY = 200;
    DrawContext g;
    // The button reacts inside paintBag, so a tap takes effect when the box is painted. The point
    // (150, 200) lies within its 149 to 195 by 194 to 210.
    IvraItemGrid::paintBag(g, 10, 10, 190, 200, nullptr, &s, layout, selected, 0, 1, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, -30);
    EXPECT_EQ(sent[0].second, (std::vector<int8_t>{19, 1}));
    EXPECT_FALSE(GameCanvas::pressValid) << "the tap is taken";
    EXPECT_FALSE(GameCanvas::releasePending);
    // The same paint again sends nothing, because the first one cleared both pointer flags.
    // Without that, each further frame would send the sort again.
    IvraItemGrid::paintBag(g, 10, 10, 190, 200, nullptr, &s, layout, selected, 0, 1, true);
    EXPECT_EQ(sent.size(), 1u);
    // Not while sorting is off.
    GameCanvas::pressValid = GameCanvas::releasePending = true;
    IvraItemGrid::paintBag(g, 10, 10, 190, 200, nullptr, &s, layout, selected, 0, 1, false);
    EXPECT_EQ(sent.size(), 1u);
    GameSession::getInstance().setOutgoingRecorder({});
}

TEST_F(ItemGridTest, TheMoneyRowShowsTheOwnCharactersAmountsGrouped) {
    auto me = Char::me();
    me->gold = 1234567;
    me->gems = 2500;
    me->rubies = 7;
    kittest::RecordingScope scope;
    DrawContext g;
    IvraItemGrid::drawMoneyRow(g, 10, 10, 4);
    auto text = labels(scope.rec());
    // Each amount white over its dark shadow.
    EXPECT_EQ(text, (std::vector<std::string>{"1,234,567", "1,234,567", "2,500", "2,500", "7", "7"}));
    const auto box = IvraItemGrid::moneyBox();
    ASSERT_TRUE(box);
    const auto boxes = drawsOf(scope.rec(), box);
    ASSERT_EQ(boxes.size(), 3u);
    // The last argument of drawMoneyRow is the gap, so neighbouring boxes are one box width plus 4
    // apart.
    EXPECT_EQ(boxes[1].dst.x - boxes[0].dst.x, float(box->getWidth() + 4));
}

TEST_F(ItemGridTest, OnDesktopTheGridOffsetIsSmoothedTowardItsTarget) {
    Main::isPC = true;
    ScrollState s;
    IvraItemGrid::Layout layout;
    IvraItemGrid::layoutGrid(&s, 100, 0, 100, 180, 72, layout, 5);
    EXPECT_EQ(IvraItemGrid::paintOffset(&s), 0) << "the first paint starts the record";
    s.targetY = 100;
    // The step depends on the time since the last frame. A second call in the same frame must not
    // move the list, or its speed would depend on how often the offset is asked for.
    EXPECT_EQ(IvraItemGrid::paintOffset(&s), 0) << "once per frame";
    // Each frame covers 1 - e^(-45 dt) of what is left; within 0.35 it arrives.
    double v = 0, last = h_.clock().realtimeSeconds();
    int32_t shown = 0;
    for (int i = 0; i < 6; ++i) {
        h_.frame();
        shown = IvraItemGrid::paintOffset(&s);
        const double now = h_.clock().realtimeSeconds();
        // The time step is capped at 0.05 s, so one slow frame covers at most 1 - e^(-2.25), about
        // 89 percent of the way.
        v += (1 - std::exp(-45.0 * std::clamp(now - last, 0.0, 0.05))) * (100 - v);
        if (std::fabs(v - 100) < 0.35) v = 100;
        last = now;
        EXPECT_EQ(shown, int32_t(std::nearbyint(v))) << "frame " << i;
    }
    // From 100 down to 0.35 takes ln(100 / 0.35) / 45, about 0.13 s, which the six frames cover.
    EXPECT_EQ(shown, 100);
    // A tap has to use the offset that is on the screen, not the target, or it would choose a
    // different slot from the one under the pointer.
    EXPECT_EQ(IvraItemGrid::hitOffset(&s), shown);
    // After a pause of more than a quarter of a second it starts again at the list's own offset.
    s.offsetY = 30;
    h_.frame(300);
    EXPECT_EQ(IvraItemGrid::paintOffset(&s), 30);
    // A new layout forgets the record; on a phone the offset is the list's own.
    IvraItemGrid::layoutGrid(&s, 50, 0, 100, 180, 72, layout, 5);
    // With no record left, the hit test falls back on offsetY until the next paint starts a new
    // one.
    EXPECT_EQ(IvraItemGrid::hitOffset(&s), s.offsetY);
    Main::isPC = false;
    // Off the PC there is no smoothing, so a new offset shows at once, without a new frame or
    // layout.
    s.offsetY = 44;
    EXPECT_EQ(IvraItemGrid::paintOffset(&s), 44);
}

}  // namespace
