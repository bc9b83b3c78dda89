// The skeletal-animation display: the generated data sets played headless through the frame loop
// and painted over the screen, its placement, the fallbacks of a sequence, single completions,
// and the new-interface gate.
#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "base/LogCapture.h"
#include "core/GameCanvas.h"
#include "host/Codec.h"
#include "host/Skeletal.h"
#include "media/DrawContext.h"
#include "media/OsselUi.h"

using mediatest::bytesOf;
using mediatest::TestResources;

namespace {

// Paints the display over the frame, as the entry object does after the canvas.
struct DisplayPainter : host::SceneObject {
    void onGuiEvent(host::GuiEvent& e) override {
        if (e.type != host::GuiEvent::Type::Repaint) return;
        DrawContext g;
        if (OsselUi::hasInstance() && OsselUi::getInstance().isShow) OsselUi::getInstance().paint(g);
    }
};

class OsselUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        OsselUi::instance.reset();
        GameCanvas::isNewInterface = true;
        DrawContext::zoom = 1;
        h.launch(std::make_shared<DisplayPainter>());
    }
    void TearDown() override {
        if (OsselUi::instance) OsselUi::instance->release();
        OsselUi::instance.reset();
        GameCanvas::isNewInterface = false;
        DrawContext::zoom = 1;
    }
    int lit(const host::IntRect& r) {
        const host::PixelBuffer px = h.readScreen();
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (px.at(x, y).r || px.at(x, y).g || px.at(x, y).b) ++n;
        return n;
    }

    test::Harness h{{.width = 320, .height = 180}};
};

TEST_F(OsselUiTest, TheRewardSequencePlaysHeadlessAndPaintsOverTheScreen) {
    int called = 0;
    OsselUi& ui = OsselUi::getInstance();
    ui.clearRect();
    ui.resetView();
    ASSERT_TRUE(ui.showSequence("reward", "appear", "idle", [&] { ++called; }));
    EXPECT_TRUE(ui.isShow);
    EXPECT_EQ(ui.layer, 5);
    EXPECT_EQ(ui.animationNames(""), "appear, idle");
    EXPECT_EQ(called, 0);
    ASSERT_NE(ui.renderTarget, nullptr);
    EXPECT_EQ(ui.renderTarget->width(), 320);

    h.frames(12);  // 0.4 s into "appear" (0.8 s)
    EXPECT_EQ(called, 0);
    EXPECT_GT(lit({0, 0, 320, 180}), 0);
    h.frames(14);  // past its end: the callback, then "idle" loops
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ui.skeleton->current()->animationName(), "idle");
    h.frames(90);  // idle loop ends do not call it again
    EXPECT_EQ(called, 1);
    // The box stands in the middle of the screen.
    EXPECT_GT(lit({150, 80, 20, 20}), 300);
    EXPECT_EQ(lit({0, 0, 8, 8}), 0);

    ui.hide();
    EXPECT_FALSE(ui.isShow);
    EXPECT_FALSE(ui.renderCamera->enabled());
    h.frame();
    EXPECT_EQ(lit({0, 0, 320, 180}), 0);
}

TEST_F(OsselUiTest, TheUpgradeResultPlaysInItsBoxAndCompletesOnce) {
    DrawContext::zoom = 2;
    OsselUi& ui = OsselUi::getInstance();
    ui.place(40, 45, 100, 100, 1, 2);  // centre (80, 90) device, 100 x 100
    EXPECT_EQ(ui.drawRect, (host::RectF{30, 40, 100, 100}));
    int called = 0;
    ui.show("enchan", "success", false, [&] { ++called; });
    ASSERT_TRUE(ui.isShow);
    EXPECT_EQ(ui.skeleton->current()->animationName(), "success");
    EXPECT_EQ(ui.animationNames("enchan"), "success, fail");
    h.frames(60);
    EXPECT_EQ(called, 1);
    // Drawn only inside its box (the 16:9 target fitted into 100 x 100).
    EXPECT_GT(lit({30, 40, 100, 100}), 0);
    EXPECT_EQ(lit({0, 0, 320, 39}), 0);
    EXPECT_EQ(lit({131, 0, 189, 180}), 0);

    // The same data set again makes no second display object.
    const auto skeleton = ui.skeleton;
    ui.show("enchan", "fail", false, nullptr);
    EXPECT_EQ(ui.skeleton, skeleton);
    ui.show("reward", "idle", true, nullptr);  // another data set: the same object, new data
    EXPECT_EQ(ui.skeleton, skeleton);
    EXPECT_EQ(ui.skeleton->data()->name(), "Ossel/reward");
}

TEST_F(OsselUiTest, PlacementFollowsTheZoom) {
    const struct {
        int zoom;
        float scale;
    } cases[] = {{0, 1}, {1, 0.5f}, {2, 1}, {3, 1}, {4, 2}, {5, 2.5f}};
    for (const auto& c : cases) {
        DrawContext::zoom = c.zoom;
        EXPECT_FLOAT_EQ(OsselUi::zoomScale(), c.scale) << c.zoom;
    }
    OsselUi& ui = OsselUi::getInstance();
    DrawContext::zoom = 2;
    ui.place(100, 80, 250, 250, 1, 2);
    EXPECT_EQ(ui.drawRect, (host::RectF{75, 35, 250, 250}));
    EXPECT_TRUE(ui.hasCustomRect);
    EXPECT_FLOAT_EQ(ui.cameraSize, 2);
    DrawContext::zoom = 4;
    ui.place(100, 80, 250, 250, 1.5f, 2);
    EXPECT_EQ(ui.drawRect, (host::RectF{150, 70, 500, 500}));
    EXPECT_EQ(ui.scale, (host::Vec3{1.5f, 1.5f, 1}));
    ui.setRectCentred(50, 50, 20, 10);
    EXPECT_EQ(ui.drawRect, (host::RectF{40, 45, 20, 10}));
    ui.setOffset(1, 2);
    ui.resetView();
    EXPECT_FALSE(ui.hasCustomRect);
    EXPECT_EQ(ui.offset, (host::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(ui.cameraSize, 4.2f);
}

// Data sets of the test's own: idle only, one odd animation, and none at all.
std::vector<uint8_t> dataSet(const std::string& anims) {
    return bytesOf("skel 1\nbone root - 0 0 0 1 1\nslot s root 0 Ossel/t/px.png 0 0 4 4 0 0 2 2 1\n" + anims);
}

class OsselFallbackTest : public OsselUiTest {
protected:
    TestResources res{{{"Ossel/t/px.png", *host::encodePng(host::PixelBuffer(4, 4))},
                       {"Ossel/onlyidle.skel", dataSet("anim idle 1\nkey rotate root 1 90\n")},
                       {"Ossel/odd.skel", dataSet("anim spin 0.5\nkey rotate root 0.5 90\nanim wave 1\n")},
                       {"Ossel/OsselRig/rig.skel", dataSet("anim a 1\n")},
                       {"bare.skel", dataSet("")}}};
};

TEST_F(OsselFallbackTest, ASequenceFallsBackToWhatTheDataSetHas) {
    OsselUi& ui = OsselUi::getInstance();
    int called = 0;
    ASSERT_TRUE(ui.showSequence("onlyidle", "appear", "idle", [&] { ++called; }));
    EXPECT_EQ(called, 1);  // at once: there is no first animation to wait for
    EXPECT_EQ(ui.skeleton->current()->animationName(), "idle");
    EXPECT_TRUE(ui.skeleton->current()->loop());

    ASSERT_TRUE(ui.showSequence("odd", "appear", "idle", [&] { ++called; }));
    EXPECT_EQ(called, 2);
    EXPECT_EQ(ui.skeleton->current()->animationName(), "spin");

    EXPECT_FALSE(ui.showSequence("bare", "appear", "idle", [&] { ++called; }));
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(ui.isShow);

    EXPECT_TRUE(ui.load("rig"));  // found under "Ossel/OsselRig/" + name
    LogCapture log;
    EXPECT_FALSE(ui.showSequence("nowhere", "appear", "idle", nullptr));
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "[OsselUi] Không tìm thấy OsselPack cho: nowhere"));
}

TEST_F(OsselFallbackTest, AMissingAnimationPlaysTheFirstAndCompletesOnce) {
    OsselUi& ui = OsselUi::getInstance();
    int called = 0;
    ui.show("odd", "missing", false, [&] { ++called; });
    EXPECT_EQ(ui.skeleton->current()->animationName(), "spin");
    h.frames(20);
    EXPECT_EQ(called, 1);

    ui.show("odd", "spin", true, [&] { ++called; });  // looping: only its first end calls back
    h.frames(60);
    EXPECT_EQ(called, 2);

    // A new play drops the callback of the one before.
    ui.show("odd", "wave", false, [&] { called += 10; });
    ui.show("odd", "spin", false, nullptr);
    h.frames(60);
    EXPECT_EQ(called, 2);
}

TEST_F(OsselFallbackTest, NothingShowsWithoutTheNewInterfaceOrBeforeADataSet) {
    OsselUi& ui = OsselUi::getInstance();
    LogCapture log;
    EXPECT_FALSE(ui.playSequence("appear", "idle", nullptr));
    ui.play("idle", true, nullptr);
    EXPECT_FALSE(ui.isShow);
    EXPECT_TRUE(log.contains(host::LogLevel::Warning, "[OsselUi] Chưa nạp Ossel để hiển thị!"));
    EXPECT_EQ(ui.animationNames(""), "Chưa khởi tạo hoặc không tìm thấy Ossel");

    GameCanvas::isNewInterface = false;
    int called = 0;
    EXPECT_FALSE(ui.showSequence("onlyidle", "appear", "idle", [&] { ++called; }));
    ui.show("onlyidle", "idle", true, [&] { ++called; });
    EXPECT_FALSE(ui.load("onlyidle"));
    EXPECT_FALSE(ui.isShow);
    EXPECT_EQ(called, 0);
}

TEST_F(OsselUiTest, PaintDrawsNothingOnceTheClassicInterfaceIsBack) {
    ASSERT_TRUE(OsselUi::getInstance().showSequence("reward", "", "idle", nullptr));
    h.frame();
    EXPECT_GT(lit({0, 0, 320, 180}), 0);
    GameCanvas::isNewInterface = false;
    h.frame();
    EXPECT_EQ(lit({0, 0, 320, 180}), 0);
}

}  // namespace
