// The own character's bag in the new interface's bag box with an open item detail popup, drawn
// headless through the real entry object at 800 x 480 and written as PNG for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "SampleItems.h"
#include "core/CoreFixture.h"
#include "core/GameCanvas.h"
#include "core/ScreenBase.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/ScrollState.h"

namespace {

using kittest::sampleItem;
using kittest::sampleKind;

// A panel of the new interface's look holding the bag box, the money row and the item popup.
class BagScreen : public ScreenBase {
public:
    int32_t x = 0, y = 0, w = 0, h = 0;
    ScrollState scroll;
    IvraItemGrid::Layout layout;
    int32_t selected = -1;
    ItemDetailPopup popup;

    void place() {
        w = 420;
        h = 330;
        x = (GameCanvas::width - w) / 2;
        y = (GameCanvas::height - h) / 2;
    }
    int32_t bagX() const { return x + 16; }
    int32_t bagY() const { return y + 44; }
    // Opens the popup beside slot n, as a tap on it would.
    void open(int32_t n) {
        selected = n;
        const int32_t left = IvraItemGrid::gridLeft(bagX(), 190, 5);
        popup.show(IvraItemGrid::bagItem(n), left + n % 5 * 36, bagY() + 5 + n / 5 * 36, 34, 34);
    }
    void paint(DrawContext& g) override {
        g.setColor(0x1B2A3A);
        g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
        IvraSkin::ensureLoaded();
        IvraImages::drawNineSlice(g, IvraSkin::panelBackground, x, y, w, h, 24, 0, false);
        const auto title = FontStyle::ivraWhite();
        title->setSize(12).setColor(0xFFF1C4);
        title->drawStringShadow(g, "Hành trang", x + w / 2, y + 10, FontStyle::CENTER, FontStyle::ivraDark());
        IvraItemGrid::paintBag(g, bagX(), bagY(), 190, 236, IvraSkin::boxFrame, &scroll, layout, selected, 0, 1, true);
        IvraItemGrid::drawMoneyRow(g, bagX(), bagY() + 244, 4);
        popup.paint(g);
    }
};

class KitScreenshotTest : public coretest::CoreTest {
protected:
    KitScreenshotTest() : CoreTest([] {
        test::HarnessOptions o;
        o.width = 800;
        o.height = 480;
        return o;
    }()) {}
    void SetUp() override {
        start();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        Char::resetState();
        ItemTemplateTable::resetState();
        kittest::sampleOptionKinds();
        // Icons are the packaged small images 0 to 63.
        ImageLoader::announceSmallImages(std::vector<int8_t>(64, 0));
        ImageLoader::loadBigImages();
    }
    void TearDown() override {
        ImageLoader::smallImages.clear();
        ImageLoader::bigImages.reset();
        IvraImages::resetState();
        IvraSkin::resetState();
        IvraItemGrid::resetState();
        FontStyle::resetIvraFonts();
        Char::resetState();
        ItemTemplateTable::resetState();
        GameScr::resetRecordTables();
    }
};

TEST_F(KitScreenshotTest, ABagWithItemsAndAnOpenDetailPopup) {
    auto me = Char::me();
    me->race = 0;
    me->power = 15000;
    me->gold = 2350400;
    me->gems = 1280;
    me->rubies = 45;
    const auto coat = sampleKind(10, "Áo Vảy Bạc", 3, 0, 1, 20000, "Áo dệt từ vảy cá bạc ở hồ Sương Lạnh.");
    const auto ring = sampleKind(11, "Nhẫn Sương Mai", 17, 4);
    const auto flask = sampleKind(12, "Bình Nước Suối", 42, 12);
    const auto shoes = sampleKind(13, "Giày Gió Nhẹ", 9, 3);
    const auto stone = sampleKind(14, "Đá Lam Ngọc", 21, 12);
    const auto hat = sampleKind(15, "Mũ Lông Vũ", 30, 2);
    auto coatItem = sampleItem(coat, 1, {{72, 3}, {47, 320}, {6, 1500}, {14, 4}, {31, 1}, {102, 5}, {107, 7}, {41, 3}});
    coatItem->note = "Quà của trưởng làng Gió Bắc";
    auto shoeItem = sampleItem(shoes, 1, {{27, 15}});
    shoeItem->isLocked = true;
    auto hatItem = sampleItem(hat, 1, {{6, 300}});
    hatItem->panelMark = true;
    kittest::fillBag(20, {sampleItem(ring, 1, {{102, 9}, {41, 4}}), sampleItem(flask, 150000), coatItem, shoeItem,
                          sampleItem(stone, 12, {{102, 2}}), nullptr, hatItem});

    auto screen = std::make_shared<BagScreen>();
    screen->place();
    screen->show();
    screen->open(2);
    ASSERT_TRUE(screen->popup.isOpen());
    // Icons and glow frames load over the first frames (one glow frame per frame).
    for (int i = 0; i < 40; ++i) h.frame();
    const auto path = h.savePng("ui2-bag-with-item-popup");
    EXPECT_TRUE(std::filesystem::exists(path));

    EXPECT_EQ(DrawContext::zoom, 1);
    EXPECT_EQ(IvraItemGrid::bagSlotCount(), 30);
    // The popup opens beside the third slot and holds its title in option 41's orange.
    EXPECT_EQ(screen->popup.x, IvraItemGrid::gridLeft(screen->bagX(), 190, 5) + 2 * 36 + 34);
    EXPECT_EQ(screen->popup.title, "Áo Vảy Bạc [+3]");
    // The grade-9 ring glows purple around its icon, the panel is not the backdrop.
    const auto px = h.readScreen();
    const int32_t left = IvraItemGrid::gridLeft(screen->bagX(), 190, 5);
    const host::Rgba8 glowCorner = px.at(left + 3, screen->bagY() + 5 + 3);
    EXPECT_GT(int(glowCorner.r) + glowCorner.b, 2 * int(glowCorner.g)) << "a purple glow";
    const host::Rgba8 backdrop = px.at(4, 4);
    EXPECT_NE(px.at(screen->x + 30, screen->y + 30), backdrop);
}

}  // namespace
