// Screenshots of the menu, a two-page chat popup and the character creation screen, drawn headless
// with the generated pictures and written as PNG into test-artifacts for review.
#include <gtest/gtest.h>

#include <filesystem>

#include "WidgetFixture.h"
#include "base/Rms.h"
#include "base/StaticTables.h"
#include "core/CreateChar.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "media/ImageLoader.h"
#include "media/TextTable.h"
#include "world/BgItem.h"
#include "world/Npc.h"
#include "world/TileMap.h"

using widgettest::Recorder;
using widgettest::WidgetTest;

namespace {

// The tests here bring the menu, the chat popup or the creation screen into a fixed state, run
// ticks and frames through the harness h, save a PNG and then count pixels to prove that something
// was painted. The count reads the screen as last drawn, so a change of state shows only after
// another h.frame. The screens live in statics, so each test sets up the statics it depends on
// before it draws.
class WidgetScreenshotTest : public WidgetTest {
protected:
    WidgetScreenshotTest() : WidgetTest(test::HarnessOptions{}) {}

    // Pixels of the logical rectangle that differ from the colour at its top-left corner.
    int differing(int32_t x, int32_t y, int32_t w, int32_t hgt) {
        // The arguments are logical units while the screen is in physical pixels, so both corners
        // scale by the zoom: at zoom 2 a 50 by 50 area covers 100 by 100 pixels. The result counts
        // physical pixels and therefore grows with the square of the zoom.
        const auto screen = h.readScreen();
        const int z = DrawContext::zoom;
        // The corner must lie on the screen and on plain background, because the loops clip only
        // the far edges and a corner on a glyph would turn the count round.
        const host::Rgba8 base = screen.at(x * z, y * z);
        int n = 0;
        for (int py = y * z; py < (y + hgt) * z && py < screen.h; ++py)
            for (int px = x * z; px < (x + w) * z && px < screen.w; ++px) n += !(screen.at(px, py) == base);
        return n;
    }
};

}  // namespace

TEST_F(WidgetScreenshotTest, TheMenuStrip) {
    Recorder rec;
    ObjectList<std::shared_ptr<Command>> list;
    for (const char* caption : {"Nói chuyện", "Mua bán", "Nhiệm vụ", "Dịch chuyển tức thời", "Đóng"})
        list.add(std::make_shared<Command>(caption, &rec, 1));
    list.get(2)->marked = true;
    GameCanvas::menu->show(list, 0);
    h.tick(30);
    GameCanvas::menu->selected = 1;
    h.frame(0);
    const auto path = h.savePng("widgets-menu");
    EXPECT_TRUE(std::filesystem::exists(path));
    // Slots are taken as 60 units wide and the sample starts 5 units in, so for i = 4 it spans
    // leftX + 245 to leftX + 295 and stays clear of the neighbouring slot.
    const auto& menu = *GameCanvas::menu;
    // Every slot shows its picture and caption.
    for (int i = 0; i < 5; ++i) EXPECT_GT(differing(menu.leftX + 60 * i + 5, menu.topY + 5, 50, 50), 200) << i;
}

TEST_F(WidgetScreenshotTest, ATwoPageSpeech) {
    ImageLoader::loadBigImages();
    // With 4400 entries the table also covers the avatar's id 3009.
    ImageLoader::announceSmallImages(std::vector<int8_t>(4400, 0));
    auto elder = std::make_shared<Npc>(0, 0, 200, 200, 5, 3009);  // the avatar: a generated head
    elder->charId = 9;
    ChatPopup::showPaged(
        "Chào mừng cháu đến làng Lá! Ngoài bìa rừng có bầy khủng long con đang phá hoại mùa màng của dân làng, "
        "không ai dám ra đồng nữa.\n"
        "Hãy mang về 10 chiếc đuôi khủng long. Khi xong việc, ta sẽ chỉ cho cháu con đường bí mật lên núi.",
        100000, elder);
    h.tick(2);
    h.frame(0);  // the first paint asks for the avatar picture
    h.frame(0);
    auto first = ChatPopup::current;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nextCommand->caption, "Tiếp tục");
    EXPECT_TRUE(std::filesystem::exists(h.savePng("widgets-chat-popup-page1")));
    // The inset of 4 on each side makes the reference colour come from inside the box and not from
    // its edge.
    EXPECT_GT(differing(first->x + 4, first->y + 4, first->w - 8, first->height - 8), 100) << "text in the box";
    h.tick(10);
    key(host::Key::Return);
    h.tick(2);
    h.frame(0);
    // The static is read again instead of reusing first, so the checks hold whether turning the
    // page keeps the popup or makes another.
    auto second = ChatPopup::current;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 1);
    EXPECT_TRUE(std::filesystem::exists(h.savePng("widgets-chat-popup-page2")));
    EXPECT_GT(differing(second->x + 4, second->y + 4, second->w - 8, second->height - 8), 100);
}

TEST_F(WidgetScreenshotTest, TheCharacterCreationScreen) {
    const auto parts = host::resources().readBytes("res/testdata/AM_part");
    ASSERT_TRUE(parts);
    // The parts go into the store before loadPartsAndImages runs, so that the load can find them
    // there.
    Rms::saveBytes("AM_part", std::vector<int8_t>(parts->begin(), parts->end()));
    GameScr::loadPartsAndImages();
    ImageLoader::loadBigImages();
    ImageLoader::announceSmallImages(std::vector<int8_t>(4400, 0));
    // These statics outlive a test, so entries left by an earlier one are dropped before the three
    // templates are added.
    StaticTables::backdropObjects = {};
    BgItem::imageStore.clear();
    TileMap::sceneryTemplates.clear();
    for (int id = 0; id < 3; ++id) {
        auto t = std::make_shared<BgItem>();
        t->templateId = id;
        t->imageId = int16_t(200 + id);
        t->layer = 3;
        TileMap::sceneryTemplates.add(t);
    }
    GameCanvas::lowGraphics = false;  // the scenery is drawn
    // Dropping the instance must come before the reference below is taken, which then belongs to a
    // fresh screen.
    CreateChar::clearInstance();
    auto& screen = CreateChar::getInstance();
    screen.show();
    // The choices are set after show(), so they hold whatever show() selects.
    CreateChar::planetIndex = 0;
    CreateChar::lookIndex = 0;
    CreateChar::nameField->setText("Hoàng");
    h.frame(0);  // the first paint asks for the part pictures
    h.frame(0);
    EXPECT_TRUE(std::filesystem::exists(h.savePng("widgets-create-char")));
    // The figure stands in the middle of the form.
    EXPECT_GT(differing(screen.figureX - 14, screen.figureY + screen.figureLift - 36, 28, 36), 100);
    // Another planet and look need other pictures, hence two frames again: one to request them,
    // one to draw them.
    CreateChar::planetIndex = 2;
    CreateChar::lookIndex = 2;
    h.frame(0);
    h.frame(0);
    EXPECT_TRUE(std::filesystem::exists(h.savePng("widgets-create-char-planet2")));
    CreateChar::clearInstance();
}
