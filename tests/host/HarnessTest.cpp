// The test harness: a headless frame drawn by a scene object, read back as pixels, driven by input.
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/Device.h"
#include "host/Loop.h"
#include "host/Surface.h"
#include "host/Text.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/ManualClock.h"

namespace {

// Paints a red square where the pointer went down last, a green bar on the first row, and a label.
struct Painter : host::SceneObject {
    void onGuiEvent(host::GuiEvent& e) override {
        if (e.type == host::GuiEvent::Type::MouseDown) at = e.pos;
        if (e.type != host::GuiEvent::Type::Repaint) return;
        auto& s = host::surface();
        s.fillRect({0, 0, 40, 1}, {0, 1, 0, 1});
        s.fillRect({at.x, at.y, 4, 4}, {1, 0, 0, 1});
        host::TextStyle style;
        style.font = host::Fonts::load("FontSys/barmeneb");
        style.pixelSize = 10;
        if (style.font) s.drawLabel({50, 50, 200, 100}, "ab", style);
    }
    host::Vec2 at{100, 100};
};

TEST(Harness, DrawsAHeadlessFrameAndReadsItBack) {
    test::Harness h({.width = 320, .height = 200, .fixedMetricsText = true});
    auto painter = std::make_shared<Painter>();
    h.launch(painter);
    h.frame();

    const host::PixelBuffer px = h.readScreen();
    ASSERT_EQ(px.w, 320);
    ASSERT_EQ(px.h, 200);
    EXPECT_TRUE(h.pixelIs(0, 0, {0, 255, 0, 255}));
    EXPECT_TRUE(h.pixelIs(39, 0, {0, 255, 0, 255}));
    EXPECT_TRUE(h.pixelIs(40, 0, {0, 0, 0, 255}));  // the frame starts opaque black
    EXPECT_TRUE(h.pixelIs(101, 101, {255, 0, 0, 255}));
    // Fixed-metric text draws its code points as white boxes from the label's top-left.
    EXPECT_TRUE(h.pixelIs(51, 51, {255, 255, 255, 255}, 1));

    h.press(20, 30);
    h.release(20, 30);
    h.frame();
    EXPECT_TRUE(h.pixelIs(21, 31, {255, 0, 0, 255}));
    EXPECT_TRUE(h.pixelIs(101, 101, {0, 0, 0, 255}));  // a fresh frame, not painted over the last
}

TEST(Harness, InstallsTheDoublesAsServices) {
    test::Harness h({.width = 1280, .height = 720, .platform = host::Platform::Phone});
    EXPECT_EQ(host::device().platform(), host::Platform::Phone);
    EXPECT_EQ(host::device().screenSizePx(), (host::Vec2{1280, 720}));
    EXPECT_EQ(host::surface().sizePx(), (host::Vec2{1280, 720}));
    EXPECT_EQ(&host::device(), static_cast<host::Device*>(&h.device()));

    // Frames advance the manual clock by their real time; ticks follow the scaled game time.
    struct Ticks : host::SceneObject {
        void onFixedTick() override { ++n; }
        int n = 0;
    };
    auto ticks = std::make_shared<Ticks>();
    h.launch(ticks);
    host::loop().setTimeScale(1.5f);
    h.frames(30);
    EXPECT_NEAR(h.clock().realtimeSeconds(), 1.0, 0.0015);
    EXPECT_EQ(ticks->n, 75);
    h.tick(2);
    EXPECT_EQ(ticks->n, 77);

    EXPECT_TRUE(host::browser().open("https://example.org/a"));
    EXPECT_FALSE(host::browser().open("file:///etc/passwd"));
    EXPECT_EQ(h.device().openedUrls(), (std::vector<std::string>{"https://example.org/a"}));
}

TEST(Harness, SavesTheFrameAsPngIntoTheArtifactsFolder) {
    const auto dir = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "artifacts";
    setenv("AMBREL_ARTIFACTS_DIR", dir.c_str(), 1);
    {
        test::Harness h({.width = 16, .height = 8, .fixedMetricsText = true});
        h.launch(std::make_shared<Painter>());
        h.frame();
        const auto path = h.savePng("harness-frame");
        EXPECT_EQ(path, dir / "harness-frame.png");
        EXPECT_GT(std::filesystem::file_size(path), 8u);
    }
    unsetenv("AMBREL_ARTIFACTS_DIR");
    EXPECT_EQ(test::Harness::artifactsDir().filename(), "test-artifacts");
}

}  // namespace
