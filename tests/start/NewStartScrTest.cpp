// The new interface's start panel: the progress ring's pixels and when its texture is written,
// the server page's rows and pages (with a list that shrank under it), the ready menu's items and
// the download panel's buttons, and the theme's safe area, focus and server name.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Rms.h"
#include "core/CoreFixture.h"
#include "core/MessageDialog.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "start/NewStartScr.h"
#include "start/NewStartTheme.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"
#include "ui2/InterfaceChoiceScr.h"

using host::testing::DrawCall;
using starttest::dialogText;

namespace {

// Fixture for the new interface on a 480 x 320 desktop canvas. The screens keep much of their
// state in statics, so the start state is reset both before and after a test; without that, a
// cursor, a focus or a server list would leak into the next one. Tests set those statics directly,
// queue one tap or key, then call updateKey() to have it handled.
class NewStartScrTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        starttest::resetStartState();
        start();
        GameCanvas::isNewInterface = true;
        canvas(480, 320);
        // The recorder captures this fixture, so TearDown must replace it with an empty one before
        // the fixture is destroyed. It keeps only the command byte of a message, which is enough
        // to count requests.
        GameSession::getInstance().setOutgoingRecorder([this](const Message& m) { sent.push_back(m.command()); });
    }
    void TearDown() override {
        GameSession::getInstance().setOutgoingRecorder({});
        starttest::resetStartState();
    }
    static void canvas(int32_t w, int32_t h) {
        GameCanvas::width = w;
        GameCanvas::height = h;
    }
    // Fills four parallel lists in which index i describes one server, so they must have the same
    // length. A count of 0 leaves all four empty, and calling it again while a page is open
    // imitates a list that changed under it.
    static void servers(int32_t n) {
        ServerSelectScr::serverNames.clear();
        for (int32_t i = 0; i < n; ++i) ServerSelectScr::serverNames.push_back("Sao " + std::to_string(i));
        ServerSelectScr::serverHosts.assign(size_t(n), "127.0.0.1");
        ServerSelectScr::serverPorts.assign(size_t(n), 9);
        ServerSelectScr::serverGroups.assign(size_t(n), 0);
    }
    // A press released inside r, as the canvas leaves it for the next input step.
    static void tapOn(const IntRect& r) {
        // Aims at the middle of the rectangle, so a button may move or change size without the
        // tests having to follow, as long as they ask for its current rectangle.
        GameCanvas::pressX = r.x + r.w / 2;
        GameCanvas::pressY = r.y + r.h / 2;
        GameCanvas::pressValid = true;
        GameCanvas::releasePending = true;
        GameCanvas::pointerDown = false;
    }
    // Only raises the flag; the next updateKey() or moveFocus() acts on it. In these tests 22
    // steps forward, 21 steps back and 25 is fire.
    static void keyDown(size_t k) { GameCanvas::keysPressed[k] = true; }
    size_t sentCount(int8_t cmd) const { return size_t(std::count(sent.begin(), sent.end(), cmd)); }
    // Gives the drawn texts in the order of the recorded calls, so a test can check what a page
    // shows without comparing pixels.
    static std::vector<std::string> labels(const host::testing::RecordingSurface& rec) {
        std::vector<std::string> out;
        for (const DrawCall& c : rec.callsOf(DrawCall::Op::DrawLabel)) out.push_back(c.text);
        return out;
    }
    // Compares whole strings: a search for "7%" does not accept "17%".
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    std::vector<int8_t> sent;
};

// A pixel's offset from the middle of the 192 x 192 ring texture, with d as its distance from
// there. Row 0 is the bottom edge, so a negative Y is the lower half.
struct RingPixel {
    double X, Y, d;
};
RingPixel ringPixel(int32_t c, int32_t j) {
    // The added 0.5 measures from the pixel's centre. Pixel (96, 19) gives X = 0.5 and Y = -76.5,
    // so d is about 76.5, nearly the middle of the band.
    const double X = c + 0.5 - 96, Y = j + 0.5 - 96;
    return {X, Y, std::sqrt(X * X + Y * Y)};
}
// Accepts distances above 69 and below 85, that is less than 8 to either side of the band's middle
// radius 77.
bool inBand(const RingPixel& p) { return p.d >= 65 && std::abs(p.d - 77) < 8; }
// An exact match on red, green and blue; alpha is not looked at. Any other colour inside the band
// counts as filled.
bool unfilledColour(const host::Rgba8& c) { return c.r == 171 && c.g == 125 && c.b == 70; }

}  // namespace

TEST_F(NewStartScrTest, TheRingBandIsEmptyAtZeroFullAtHundredAndAShortRoundedArcAtOne) {
    std::vector<host::Rgba8> px;
    // The 1 must stay last: the single-pixel checks after the loop read px as the final pass left
    // it.
    for (const int32_t percent : {0, 100, 1}) {
        NewStartScr::makeRingPixels(px, percent);
        ASSERT_EQ(px.size(), 192u * 192u);
        int32_t filled = 0, band = 0;
        for (int32_t j = 0; j < 192; ++j)
            for (int32_t c = 0; c < 192; ++c) {
                const RingPixel p = ringPixel(c, j);
                const host::Rgba8 v = px[size_t(j) * 192 + size_t(c)];
                // The centre disc, the rim and the corners have colours of their own and would
                // otherwise be counted as filled.
                if (!inBand(p)) continue;
                ++band;
                if (unfilledColour(v)) continue;
                ++filled;
                // Filled colours blend from (217, 120, 24) at the bottom to (255, 225, 137) at the top.
                EXPECT_GE(v.r, 217) << c << "," << j;
                EXPECT_GE(v.g, 120);
            }
        if (percent == 0) {
            EXPECT_EQ(filled, 0);
        }
        // Comparing with the counted band rather than a fixed number proves that no gap is left
        // where the arc's two ends meet.
        if (percent == 100) {
            EXPECT_EQ(filled, band);
        }
        if (percent == 1) {
            EXPECT_GT(filled, 0);
            // The band covers about pi * (85 * 85 - 69 * 69) = 7741 pixels, so the limit is about
            // 387. One percent of it is only about 77; the rest leaves room for the rounded ends.
            EXPECT_LT(filled, band / 20) << "a short arc";
        }
    }
    // At 1 %: the bottom of the band (row 0 is the bottom edge) is filled, the top is not; the
    // rounded start reaches a little left of the bottom.
    const auto at = [&](int32_t c, int32_t j) { return px[size_t(j) * 192 + size_t(c)]; };
    EXPECT_FALSE(unfilledColour(at(96, 19)));
    // Four columns left of the start, so X = -3.5: still within the rounding, which has the band's
    // half width of 8.
    EXPECT_FALSE(unfilledColour(at(92, 19)));
    EXPECT_TRUE(unfilledColour(at(96, 172)));
    // Here X = -15.5 and d is about 78, so the pixel is in the band but well past the rounded end.
    EXPECT_TRUE(unfilledColour(at(80, 19))) << "beyond the rounded end";
    // Centre disc, outer rim and the transparent corners.
    EXPECT_EQ(at(96, 96), (host::Rgba8{246, 213, 151, 255}));
    // The corner is about 135 from the middle, far outside the circle's radius of 96.
    EXPECT_EQ(at(0, 0).a, 0);
    // Row 185 gives Y = 89.5, which is past the band's outer limit of 85 but still inside the
    // circle.
    EXPECT_EQ(at(96, 96 + 89).r, 177);
}

TEST_F(NewStartScrTest, TheRingTextureIsWrittenOnlyWhenThePercentChangesAndMadeAgainWhenDestroyed) {
    DrawContext g;
    NewStartScr::paintProgressRing(g, 100, 100, 40, 50);
    // Holds on to the first image, so that the end of the test can tell whether a new one has
    // taken its place.
    auto image = NewStartScr::ringImage;
    ASSERT_TRUE(image && image->texture);
    EXPECT_EQ(image->texture->width(), 192);
    EXPECT_EQ(image->texture->filter(), host::Filter::Bilinear);
    std::vector<host::Rgba8> want;
    NewStartScr::makeRingPixels(want, 50);
    // makeRingPixels() puts the bottom row first, so the texture has to be read back in the same
    // order to compare equal.
    EXPECT_EQ(image->texture->readPixels(host::RowOrder::BottomUp), want);

    // The same percent reuses the texture as it is; another one writes every pixel again.
    image->texture->setPixel(0, 0, {1, 2, 3, 4});
    NewStartScr::paintProgressRing(g, 100, 100, 40, 50);
    // The odd colour set by hand survives, which shows that painting 50 again did not touch the
    // texture.
    EXPECT_EQ(image->texture->readPixel(0, 0), (host::Rgba8{1, 2, 3, 4}));
    NewStartScr::paintProgressRing(g, 100, 100, 40, 51);
    // A ring's corner is transparent at any percent, so the marker can only have gone through a
    // full rewrite.
    EXPECT_EQ(image->texture->readPixel(0, 0), (host::Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(NewStartScr::ringPercent, 51);
    // Out of range is clamped before it is drawn.
    NewStartScr::paintProgressRing(g, 100, 100, 40, 250);
    EXPECT_EQ(NewStartScr::ringPercent, 100);

    image->texture->destroy();
    // Asks for 100 again, the percent already stored. The destroyed texture alone must therefore
    // cause the new image; a check of the percent only would draw with a dead texture.
    NewStartScr::paintProgressRing(g, 100, 100, 40, 100);
    ASSERT_NE(NewStartScr::ringImage, image);
    EXPECT_TRUE(NewStartScr::ringImage->texture->isAlive());
    NewStartScr::makeRingPixels(want, 100);
    EXPECT_EQ(NewStartScr::ringImage->texture->readPixels(host::RowOrder::BottomUp), want);
}

TEST_F(NewStartScrTest, RowsPerPageFollowTheSafeHeightAndTheServerCount) {
    struct Case {
        // A panelHeight of 0 means that the height is not checked for this case.
        int32_t height, servers, rows, panelHeight;
    };
    // The cases cover each limit on the row count. 197 and 198 are the two sides of the step from
    // one row to two, 5 is the most however high the canvas is, and a short list gives fewer. No
    // servers still count as one row, so a page size is never 0 and the panel is as high as with
    // one row.
    for (const Case c : {Case{197, 12, 1, 171}, Case{198, 12, 2, 0}, Case{320, 12, 5, 0}, Case{480, 12, 5, 0},
                         Case{480, 3, 3, 0}, Case{480, 0, 1, 171}, Case{600, 4, 4, 314}}) {
        canvas(800, c.height);
        servers(c.servers);
        EXPECT_EQ(NewStartScr::rowsPerPage(), c.rows) << c.height << " high, " << c.servers << " servers";
        if (c.panelHeight) {
            // The panel also leaves 20 free on the canvas: at 197 the limit is 177, so the 171 of
            // one row still fits.
            EXPECT_EQ(NewStartScr::serverPanelRect().h, std::min(c.panelHeight, c.height - 20));
        }
    }
}

TEST_F(NewStartScrTest, ThePageButtonsWrapAtBothEndsAndAreNotThereForOnePage) {
    servers(12);
    auto region = std::make_shared<RegionScreen>();
    GameCanvas::regionScreen = region;
    region->show();
    ASSERT_EQ(NewStartScr::rowsPerPage(), 5);
    const IntRect p = NewStartScr::serverPanelRect();
    // With 12 servers and 5 rows the pages start at 0, 5 and 10, and the last one holds two
    // servers. A page button puts the cursor on the first row of the page it opens.
    NewStartScr::serverCursor = 10;
    tapOn(NewStartScr::pageButtonRect(p, true));
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 0) << "\">\" on the last page";
    tapOn(NewStartScr::pageButtonRect(p, false));
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 10) << "\"<\" on the first page";
    tapOn(NewStartScr::pageButtonRect(p, false));
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 5);
    // The arrow keys walk over all servers, wrapping.
    NewStartScr::serverCursor = 11;
    // Unlike the page buttons, the keys move by one server, so 11 steps to 0 and 21 leads back
    // from 0 to 11.
    keyDown(22);
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 0);
    keyDown(21);
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 11);

    // Three servers fit on one page: no page buttons are drawn, and a tap where they would be is nothing.
    servers(3);
    // Starts at 1 and not at 0, because a page step lands on a page's first row; from 0 a wrongly
    // accepted tap would go unnoticed.
    NewStartScr::serverCursor = 1;
    // Measured again, since the panel's height depends on the number of rows and the old rectangle
    // would put the tap somewhere else.
    const IntRect one = NewStartScr::serverPanelRect();
    {
        mediatest::RecordingScope scope;
        DrawContext g;
        region->paint(g);
        const auto text = labels(scope.rec());
        EXPECT_FALSE(has(text, ">"));
        EXPECT_TRUE(has(text, "Sao 2"));
        EXPECT_TRUE(has(text, "CHỌN MÁY CHỦ"));
        EXPECT_TRUE(has(text, "< Giao diện"));
    }
    tapOn(NewStartScr::pageButtonRect(one, true));
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 1);
    EXPECT_EQ(GameCanvas::currentScreen, region);
}

TEST_F(NewStartScrTest, ACursorOutsideAShrunkenOrEmptyListIsClampedAndOnlyTheBackButtonActsOnAnEmptyOne) {
    servers(12);
    auto region = std::make_shared<RegionScreen>();
    GameCanvas::regionScreen = region;
    region->show();
    NewStartScr::serverCursor = 11;
    servers(3);  // the list shrank while the page was open
    {
        // The cursor still says 11 while the last index is now 2. Painting must clamp it before it
        // picks the page, or it would read past the end of the lists.
        mediatest::RecordingScope scope;
        DrawContext g;
        region->paint(g);
        EXPECT_TRUE(has(labels(scope.rec()), "Sao 2")) << "the page of the clamped cursor";
    }
    // Fire takes the clamped cursor, so server 2 is chosen. Choosing stores the index, goes to the
    // login screen and starts connecting behind a waiting dialog.
    keyDown(25);
    region->updateKey();
    EXPECT_EQ(ServerSelectScr::selectedServer, 2);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScreen);
    EXPECT_EQ(ServerSelectScr::connectionState, -1) << "connecting";
    EXPECT_EQ(dialogText(), "Xin chờ");
    // The waiting dialog has to go before the same region screen is used again for the empty list.
    GameCanvas::endDialog();

    // No list: rows, keys and fire do nothing; the page still paints.
    servers(0);
    region->show();
    // Any index is outside an empty list, so the cursor must come back as 0 and not as -1, which
    // clamping to the size minus one would give.
    NewStartScr::serverCursor = 4;
    {
        mediatest::RecordingScope scope;
        DrawContext g;
        region->paint(g);
        EXPECT_TRUE(has(labels(scope.rec()), "CHỌN MÁY CHỦ"));
    }
    keyDown(25);
    region->updateKey();
    EXPECT_EQ(NewStartScr::serverCursor, 0);
    EXPECT_EQ(GameCanvas::currentScreen, region);
    // Called directly because an empty page has no row to tap; selectServer() must check the index
    // by itself.
    NewStartScr::selectServer(3);
    EXPECT_EQ(GameCanvas::currentScreen, region) << "an index outside the list is ignored";

    // "< Giao diện" makes a new interface choice screen, which only says where to change it.
    Rms::saveInt("NewInterface", 1);
    // The back button is placed from the panel's rectangle, which exists without servers too, so
    // an empty list does not trap the player on this page.
    tapOn(NewStartScr::backButtonRect(NewStartScr::serverPanelRect()));
    region->updateKey();
    EXPECT_EQ(dialogText(), InterfaceChoiceScr::kChangeInSettings);
}

TEST_F(NewStartScrTest, TheReadyMenuRunsItsItemsAndGiaoDienOnlyShowsTheNotice) {
    servers(2);
    ServerSelectScr::selectedServer = 1;
    auto menu = std::make_shared<ServerSelectScr>();
    GameCanvas::loginScreen = menu;
    menu->show();
    // dataReady decides which panel the screen paints: true gives the ready menu, false the
    // download panel. A connectionState of 2 is shown as "Đã kết nối".
    ServerSelectScr::dataReady = true;
    ServerSelectScr::connectionState = 2;
    {
        mediatest::RecordingScope scope;
        DrawContext g;
        menu->paint(g);
        const auto text = labels(scope.rec());
        for (const char* s : {"SẴN SÀNG KHỞI HÀNH", "Đã kết nối", "Máy chủ: Sao 1", "Đăng nhập", "Đăng ký tài khoản",
                              "Máy chủ", "Giao diện", "Xóa dữ liệu", "ORVANTE"})
            EXPECT_TRUE(has(text, s)) << s;
    }
    const IntRect p = NewStartScr::readyPanelRect();
    // Menu buttons count from 0 in the order of the labels above, so 3 is "Giao diện" and 1 is
    // "Đăng ký tài khoản".
    tapOn(NewStartScr::menuButtonRect(p, 3));
    menu->updateKey();
    EXPECT_EQ(dialogText(), "Bạn có thể đổi giao diện trong mục Cài đặt khi vào game.");
    EXPECT_TRUE(GameCanvas::isNewInterface);
    // Input waits while the notice is open.
    tapOn(NewStartScr::menuButtonRect(p, 1));
    menu->updateKey();
    // A tap that got through to item 1 would have opened the login screen.
    EXPECT_EQ(GameCanvas::currentScreen, menu);
    GameCanvas::endDialog();
    // The tap made under the notice may still be pending; left there, the next updateKey() could
    // take it as a press on the registration item.
    GameCanvas::clearPointer();

    // The keys: down three times from "Đăng nhập" and fire opens the server page.
    for (int i = 0; i < 7; ++i) {
        keyDown(22);
        menu->updateKey();
    }
    // The focus runs from 0 to 4, so seven steps from 0 pass the end once and stop at 7 - 5 = 2,
    // "Máy chủ".
    EXPECT_EQ(NewStartScr::menuFocus, 2) << "seven steps over five items";
    keyDown(25);
    menu->updateKey();
    ASSERT_TRUE(GameCanvas::regionScreen);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::regionScreen);
    // selectedServer was set to 1 at the start, and opening the page copies it to the cursor.
    EXPECT_EQ(NewStartScr::serverCursor, 1) << "the region screen syncs the cursor";

    // "Đăng ký tài khoản": a fresh login screen in registration mode with empty fields.
    menu->show();
    // Set to true beforehand, so that the false found later proves that opening the registration
    // resets it.
    LoginScr::waitingForServer = true;
    tapOn(NewStartScr::menuButtonRect(p, 1));
    menu->updateKey();
    auto login = GameCanvas::loginScr;
    ASSERT_TRUE(login);
    EXPECT_EQ(GameCanvas::currentScreen, login);
    EXPECT_TRUE(login->registerMode);
    EXPECT_FALSE(LoginScr::waitingForServer);
    EXPECT_TRUE(login->accountField.text.empty());
    EXPECT_TRUE(login->passwordField.text.empty());

    // A focus left outside the five items is clamped before fire takes it: the last item asks
    // before deleting the data.
    menu->show();
    // 9 becomes 4, the index of "Xóa dữ liệu". Fire only opens the question; the data is not
    // deleted by one key press.
    NewStartScr::menuFocus = 9;
    keyDown(25);
    menu->updateKey();
    EXPECT_NE(dialogText().find("Bạn cần xóa trong trường hợp có lỗi tải dữ liệu"), std::string::npos) << dialogText();
}

TEST_F(NewStartScrTest, TappingTaiDuLieuTwiceSendsTheRequestsOnceAndTheSecondTapCancels) {
    servers(1);
    auto menu = std::make_shared<ServerSelectScr>();
    GameCanvas::loginScreen = menu;
    menu->show();
    // Set after show(), and together they describe a download that has not begun: the first button
    // then reads "Tải dữ liệu" and the ring 0%.
    ServerSelectScr::dataReady = false;
    ServerSelectScr::downloading = false;
    ServerSelectScr::downloadPercent = 0;
    const IntRect p = NewStartScr::downloadPanelRect();
    {
        mediatest::RecordingScope scope;
        DrawContext g;
        menu->paint(g);
        const auto text = labels(scope.rec());
        for (const char* s : {"CHUẨN BỊ HÀNH TRÌNH", "Tải dữ liệu để bắt đầu", "0%", "Tải dữ liệu", "Xóa dữ liệu"})
            EXPECT_TRUE(has(text, s)) << s;
    }
    // Button 0 has two jobs, chosen by downloading: it starts the download when the flag is false
    // and cancels it when it is true.
    tapOn(NewStartScr::downloadButtonRect(p, 0));
    menu->updateKey();
    EXPECT_TRUE(ServerSelectScr::downloading);
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u);
    EXPECT_EQ(sentCount(Cmd::RESOURCES), 1u);
    // No server answers in this test, so the progress is set by hand.
    ServerSelectScr::downloadPercent = 42;
    {
        mediatest::RecordingScope scope;
        DrawContext g;
        menu->paint(g);
        const auto text = labels(scope.rec());
        EXPECT_TRUE(has(text, "Hủy tải"));
        EXPECT_TRUE(has(text, "42%"));
        EXPECT_TRUE(has(text, "Đang tải dữ liệu trò chơi"));
    }
    // The same button as before, now labelled "Hủy tải". The count of 1 below shows that the
    // second tap took the cancel path and did not ask for the data again.
    tapOn(NewStartScr::downloadButtonRect(p, 0));
    menu->updateKey();
    EXPECT_EQ(sentCount(Cmd::REQUEST_DATA), 1u) << "not sent twice";
    EXPECT_FALSE(ServerSelectScr::downloading);
    // Cancelling does more than stop the flag: resource messages are to be ignored from here on,
    // the connection watch ends and the server page opens.
    EXPECT_TRUE(ServerSelectScr::ignoreResourceMessages);
    EXPECT_FALSE(ServerSelectScr::connectionWatch);
    ASSERT_TRUE(GameCanvas::regionScreen);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::regionScreen);

    // "Xóa dữ liệu" (by the keys: down, then fire) asks first.
    menu->show();
    ServerSelectScr::dataReady = false;
    keyDown(22);
    // Each key gets its own updateKey(), so the focus has reached item 1 before fire reads it.
    menu->updateKey();
    keyDown(25);
    menu->updateKey();
    EXPECT_NE(dialogText().find("Bạn cần xóa trong trường hợp có lỗi tải dữ liệu"), std::string::npos) << dialogText();
}

TEST_F(NewStartScrTest, TheDownloadRingShrinksOnAShortCanvasToRadiusFourteenAndTheSmallText) {
    servers(1);
    canvas(480, 150);
    auto menu = std::make_shared<ServerSelectScr>();
    GameCanvas::loginScreen = menu;
    menu->show();
    ServerSelectScr::dataReady = false;
    ServerSelectScr::downloadPercent = 7;
    mediatest::RecordingScope scope;
    DrawContext g;
    menu->paint(g);
    // Read after paint(), which is what makes the ring's image.
    const auto ring = NewStartScr::ringImage;
    ASSERT_TRUE(ring);
    bool drawn = false;
    for (const DrawCall& c : scope.rec().calls()) {
        // Creating the texture is recorded with the same id but is no drawing, so its size must
        // not be compared.
        if (c.textureId != ring->texture->id() || c.op == DrawCall::Op::CreateTexture) continue;
        drawn = true;
        // 28 is twice the radius of 14, scaled from canvas units to pixels by the zoom.
        EXPECT_EQ(c.dst.w, 28.f * float(DrawContext::zoom));
    }
    // Without this flag the test would pass if the ring were not drawn at all.
    EXPECT_TRUE(drawn);
    const auto text = labels(scope.rec());
    EXPECT_TRUE(has(text, "7%"));
    EXPECT_FALSE(has(text, "ĐÃ TẢI")) << "no room for the small caption";
}

TEST_F(NewStartScrTest, TheThemeTakesThePhoneSafeAreaAndNamesTheServer) {
    EXPECT_EQ(NewStartTheme::safeArea().h, 320) << "desktop: the whole canvas";
    // The phone's safe area needs both the game's own flag and the device's platform changed; both
    // are set back further down, before the desktop checks.
    Main::isPC = false;
    h.device().setPlatform(host::Platform::Phone);
    h.device().setScreenSize({960, 640});
    h.device().setSafeArea({61, 20, 839, 601});
    const IntRect s = NewStartTheme::safeArea();
    // The screen has twice the canvas size and edges are rounded inwards. 61 / 2 = 30.5 becomes
    // 31, the right edge is (61 + 839) / 2 = 450, and the width is 450 - 31 = 419.
    EXPECT_EQ(s.x, 31);
    EXPECT_EQ(s.y, 10);
    EXPECT_EQ(s.w, 419);
    EXPECT_EQ(s.h, 300);
    // A panel keeps inside it.
    const IntRect p = NewStartTheme::centeredPanel(400, 400);
    // The wanted 400 x 400 does not fit: the width gives up 24 of 419 and the height 20 of 300.
    EXPECT_EQ(p.w, 419 - 24);
    EXPECT_EQ(p.h, 280);
    EXPECT_GE(p.y, s.y + 8);
    // The server page's rows come from the safe height: 197 gives one row, 198 two.
    h.device().setScreenSize({480, 320});
    servers(12);
    for (const auto& [height, rows] : std::vector<std::pair<float, int32_t>>{{197, 1}, {198, 2}}) {
        h.device().setSafeArea({0, 40, 480, height});
        EXPECT_EQ(NewStartScr::rowsPerPage(), rows) << height;
    }
    h.device().setSafeArea({0, 0, 0, 0});
    EXPECT_EQ(NewStartTheme::safeArea().w, 480) << "no safe area: the whole canvas";
    Main::isPC = true;
    h.device().setPlatform(host::Platform::Desktop);

    servers(2);
    // With two servers, index 2 is the first one past the end and -1 is no choice; both give
    // dashes instead of reading outside the list.
    for (const auto& [index, name] : std::vector<std::pair<int32_t, std::string>>{{1, "Sao 1"}, {2, "---"}, {-1, "---"}}) {
        ServerSelectScr::selectedServer = index;
        EXPECT_EQ(NewStartTheme::selectedServerName(), name);
    }
    // A two-item focus wraps both ways; a count of 0 stays at 0.
    int32_t focus = 1;
    keyDown(22);
    // The return value says that a key was used. With two items a step in either direction reaches
    // the other one.
    EXPECT_TRUE(NewStartTheme::moveFocus(focus, 2));
    EXPECT_EQ(focus, 0);
    keyDown(2);
    EXPECT_TRUE(NewStartTheme::moveFocus(focus, 2));
    EXPECT_EQ(focus, 1);
    focus = 0;
    keyDown(16);
    // The key is still used up with a count of 0, but the focus must not be wrapped by dividing by
    // that count.
    EXPECT_TRUE(NewStartTheme::moveFocus(focus, 0));
    EXPECT_EQ(focus, 0);
    // The call before consumed the press, so nothing is left to move the focus and one press gives
    // one step.
    EXPECT_FALSE(NewStartTheme::moveFocus(focus, 2));
}
