// The new start screens drawn headless through the real entry object and written as PNG for
// review: the download panel, the ready menu and the server page at 480 x 320 and 800 x 480, and
// the login form of a phone with the on-screen keyboard open.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CoreFixture.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "start/LoginScr.h"
#include "start/NewLoginForm.h"
#include "start/NewStartScr.h"
#include "start/RegionScreen.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"

namespace {

// The canvas size of one run of the parameterised test below; it also goes into the names of the
// pictures.
struct Size {
    int w, h;
};

// Sets only the size and the platform and leaves the other harness options at their defaults. The
// fixtures pass the result to the CoreTest constructor, because the size has to be known before
// start().
test::HarnessOptions withDejaVu(int w, int h, host::Platform p = host::Platform::Desktop) {
    test::HarnessOptions o;
    o.width = w;
    o.height = h;
    o.platform = p;
    return o;
}

// Seven servers are more than the five rows of a page, so the picture shows a list with several
// pages. The other lists take their length from the names, which keeps the four parallel when a
// name is added.
void sampleServers() {
    ServerSelectScr::serverNames = {"Sao Mai", "Gió Bắc", "Trăng Non", "Biển Lặng", "Núi Lửa", "Rừng Sương", "Đồi Cát"};
    const size_t n = ServerSelectScr::serverNames.size();
    ServerSelectScr::serverHosts.assign(n, "127.0.0.1");
    ServerSelectScr::serverPorts.assign(n, 9);
    ServerSelectScr::serverGroups.assign(n, 0);
    ServerSelectScr::selectedServer = 1;
}

// Compares each channel by itself, with the tolerance included, and ignores alpha. Scaled and
// filtered pictures do not give exact colours.
bool near(host::Rgba8 a, int r, int g, int b, int tolerance) {
    return std::abs(a.r - r) <= tolerance && std::abs(a.g - g) <= tolerance && std::abs(a.b - b) <= tolerance;
}

class NewStartScreenshots : public coretest::CoreTest, public ::testing::WithParamInterface<Size> {
protected:
    // GetParam() may be used here because GoogleTest sets the parameter before it constructs the
    // fixture.
    NewStartScreenshots() : CoreTest(withDejaVu(GetParam().w, GetParam().h)) {}
    void SetUp() override {
        starttest::resetStartState();
        start();
        GameCanvas::isNewInterface = true;
        sampleServers();
    }
    void TearDown() override { starttest::resetStartState(); }
    // Puts view and size together, such as "new-start-ready-800x480", so the runs do not overwrite
    // each other's pictures.
    std::string name(const std::string& view) const {
        return "new-start-" + view + "-" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h);
    }
};

}  // namespace

TEST_P(NewStartScreenshots, TheDownloadPanelTheReadyMenuAndTheServerPage) {
    auto menu = std::make_shared<ServerSelectScr>();
    GameCanvas::loginScreen = menu;
    menu->show();
    ServerSelectScr::dataReady = false;
    ServerSelectScr::downloading = true;
    ServerSelectScr::downloadPercent = 42;
    h.frames(3);
    // An empty result from savePng() counts as a failure to write the picture.
    EXPECT_FALSE(h.savePng(name("download")).empty());
    // The ring's band: filled at its bottom, where 42 % starts, and empty at its top.
    const IntRect p = NewStartScr::downloadPanelRect();
    const IntRect b0 = NewStartScr::downloadButtonRect(p, 0);
    // These lines repeat the panel's own layout sums to find the ring, so a change of that layout
    // must be made here too. The ring fills the space between the text and the first button, with
    // a radius of at most 47. If top were 100 and the button at 200, cy would be 146 and r 46.
    const int32_t top = p.y + (p.h < 190 ? 50 : 58);
    const int32_t cy = (b0.y + top - 8) / 2, r = std::min((b0.y - top - 8) / 2, 47), cx = p.x + p.w / 2 + 10;
    // The band's middle is at 77 of the texture's 96, so a radius of 46 gives 77 * 46 / 96 = 36.
    // The zoom turns canvas units into the pixels that are read back.
    const int32_t band = 77 * r / 96, z = DrawContext::zoom;
    // Screen rows grow downwards, so cy - band is the top of the ring, which 42 % does not reach.
    EXPECT_TRUE(near(h.pixel(cx * z, (cy - band) * z), 171, 125, 70, 30)) << "unfilled";
    const host::Rgba8 filled = h.pixel(cx * z, (cy + band) * z);
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(filled.b, 90);

    // Flipping the flag is enough to change the panel: the same menu object stays on screen and is
    // not shown again.
    ServerSelectScr::dataReady = true;
    ServerSelectScr::connectionState = 2;
    NewStartScr::menuFocus = 0;
    h.frames(3);
    EXPECT_FALSE(h.savePng(name("ready")).empty());

    auto region = std::make_shared<RegionScreen>();
    GameCanvas::regionScreen = region;
    region->show();
    h.frames(3);
    EXPECT_FALSE(h.savePng(name("servers")).empty());
    // Showing the page copied the selected server, 1 in the sample list, to the cursor.
    EXPECT_EQ(NewStartScr::serverCursor, 1);
    // The frame is whole: its stretched top and left edges stand between the corners, and its
    // stretched centre is parchment (0xF1D3A0).
    const IntRect sp = NewStartScr::serverPanelRect();
    const int32_t zs = DrawContext::zoom;
    // Takes the middle of the top edge and of the left edge, where only a stretched piece of the
    // frame can supply the dark colour. The tolerance is wider than for the flat centre.
    for (const auto& [x, y] : {std::pair{sp.x + sp.w / 2, sp.y}, std::pair{sp.x, sp.y + sp.h / 2}})
        EXPECT_TRUE(near(h.pixel(x * zs, y * zs), 0x4A, 0x2A, 0x12, 40)) << "no edge at (" << x << ", " << y << ")";
    EXPECT_TRUE(near(h.pixel((sp.x + 30) * zs, (sp.y + sp.h - 30) * zs), 0xF1, 0xD3, 0xA0, 12)) << "centre";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewStartScreenshots, ::testing::Values(Size{480, 320}, Size{800, 480}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // suffixes, hence "480x320" without spaces.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

namespace {

class NewLoginScreenshot : public coretest::CoreTest {
protected:
    // The platform must be Phone from the start, since the second half needs the on-screen
    // keyboard.
    NewLoginScreenshot() : CoreTest(withDejaVu(800, 480, host::Platform::Phone)) {}
    void SetUp() override {
        starttest::resetStartState();
        start();
        GameCanvas::isNewInterface = true;
        sampleServers();
    }
    void TearDown() override { starttest::resetStartState(); }
};

}  // namespace

TEST_F(NewLoginScreenshot, TheLoginFormAndItsKeyboardModeOnAPhone) {
    auto login = std::make_shared<LoginScr>();
    GameCanvas::loginScr = login;
    login->show();
    login->accountField.setText("nguoichoi");
    login->passwordField.setText("matkhau");
    h.frames(3);
    EXPECT_FALSE(h.savePng("new-login-form-800x480").empty());

    login->getForm().focusField(0, true);
    // The form takes up its keyboard layout while frames run, so they come before the checks.
    h.frames(3);
    // The pointer is tested first, as there may be no keyboard object; ASSERT stops the test
    // before a picture of the wrong state is saved.
    ASSERT_TRUE(TextInput::keyboard && TextInput::keyboard->visible());
    EXPECT_TRUE(login->getForm().keyboardMode);
    EXPECT_EQ(login->getForm().panelRect.h, 100);
    EXPECT_FALSE(h.savePng("new-login-keyboard-800x480").empty());
}
