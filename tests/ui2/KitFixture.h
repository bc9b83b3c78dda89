#pragma once
// Shared fixture of the new-interface kit tests: a headless harness with fixed-metric text (every
// character 0.5 x the pixel size wide, so wrapping is exact), the drawing context at zoom 1 on a
// 1024 x 600 canvas, the pointer state cleared, and the kit's class-level state as at start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "host/Codec.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "support/Harness.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"

namespace kittest {

inline std::vector<uint8_t> png(int w, int h, host::Rgba8 c) {
    host::PixelBuffer px(w, h);
    for (auto& p : px.px) p = c;
    return host::encodePng(px).value_or(host::Bytes{});
}

inline void resetKit() {
    IvraImages::resetState();
    IvraSkin::resetState();
    IvraItemGrid::resetState();
    FontStyle::resetIvraFonts();
}

inline void resetCanvas(int32_t w = 1024, int32_t h = 600) {
    DrawContext::zoom = 1;
    DrawContext::keyboardOffset = 0;
    DrawContext::textureCache.clear();
    GameCanvas::width = w;
    GameCanvas::height = h;
    GameCanvas::halfWidth = w / 2;
    GameCanvas::halfHeight = h / 2;
    GameCanvas::lowGraphics = false;
    GameCanvas::pointerDown = GameCanvas::pressValid = GameCanvas::releasePending = GameCanvas::pressPending = false;
    GameCanvas::dragging = false;
    GameCanvas::pointerX = GameCanvas::pointerY = GameCanvas::pressX = GameCanvas::pressY = 0;
    GameCanvas::mouseX = GameCanvas::mouseY = -1000;
    GameCanvas::scrollDelta = 0;
    GameCanvas::gameTick = 0;
}

class KitTest : public ::testing::Test {
protected:
    explicit KitTest(test::HarnessOptions options = {.fixedMetricsText = true}) : h_(options) {}

    void SetUp() override {
        Main::mainThreadName = "Main";
        // The platform flag belongs to the run's entry object: kept for the tests after this one.
        savedIsPC_ = Main::isPC;
        Main::isPC = false;
        resetCanvas();
        resetKit();
        FontStyle::loadStyles();
        h_.surface().beginFrame();
    }
    void TearDown() override {
        resetKit();
        resetCanvas();
        Main::isPC = savedIsPC_;
    }

    test::Harness h_;
    bool savedIsPC_ = false;
};

// Puts a recording surface in place of the harness's one for the scope.
class RecordingScope {
public:
    RecordingScope() : scope_(withRecorder()) {}
    host::testing::RecordingSurface& rec() { return *rec_; }

private:
    host::Services withRecorder() {
        host::Services s = host::servicesSnapshot();
        rec_ = std::make_shared<host::testing::RecordingSurface>(1024, 600);
        s.surface = rec_;
        return s;
    }
    std::shared_ptr<host::testing::RecordingSurface> rec_;
    host::ScopedServices scope_;
};

// A resource root of the test's own files in place of the packaged one for the scope.
class TestResources {
public:
    using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
    explicit TestResources(const Files& files, std::string tag = "kit")
        : root_(std::filesystem::temp_directory_path() /
                ("ambrel-" + tag + "-" + std::to_string(::getpid()))),
          scope_(install(files)) {}
    ~TestResources() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    host::Services install(const Files& files) {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        for (const auto& [path, bytes] : files) {
            const auto file = root_ / path;
            std::filesystem::create_directories(file.parent_path());
            std::FILE* f = std::fopen(file.c_str(), "wb");
            if (!f) continue;
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        host::Services s = host::servicesSnapshot();
        s.resources = std::make_shared<host::Resources>(root_);
        return s;
    }
    std::filesystem::path root_;
    host::ScopedServices scope_;
};

}  // namespace kittest
