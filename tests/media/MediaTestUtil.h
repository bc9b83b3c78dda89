#pragma once
// Shared helpers of the drawing tests: a headless screen with the drawing context's class-level
// state reset, and pixel queries over what was drawn.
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
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "host/Types.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "support/Harness.h"

namespace mediatest {

// The bounding box of the pixels that differ from opaque black, and how many there are.
struct Covered {
    host::IntRect box;
    int count = 0;
};

inline Covered covered(const host::PixelBuffer& px) {
    int x0 = px.w, y0 = px.h, x1 = -1, y1 = -1, n = 0;
    for (int y = 0; y < px.h; ++y) {
        for (int x = 0; x < px.w; ++x) {
            const host::Rgba8 c = px.at(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            ++n;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (n == 0) return {};
    return {{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, n};
}

inline std::string str(const host::IntRect& r) {
    return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + ")";
}

// A headless screen of w x h device pixels at the given zoom, cleared to opaque black, with the
// drawing context's shared state as at start.
class DrawTest : public ::testing::Test {
protected:
    explicit DrawTest(int w = 64, int h = 48) : h_({.width = w, .height = h, .fixedMetricsText = true}) {}

    // The test entry reset the whole process's class-level state (test::resetProcessState).
    void SetUp() override {
        GameCanvas::width = 1024;
        GameCanvas::height = 600;
        h_.surface().beginFrame();
    }

    void clearScreen() { h_.surface().beginFrame(); }
    host::PixelBuffer screen() { return h_.surface().readScreen(); }
    Covered drawn() { return covered(screen()); }
    host::Rgba8 at(int x, int y) { return h_.surface().pixel(x, y); }

    test::Harness h_;
};

// Puts a recording surface in place of the harness's one for the scope.
class RecordingScope {
public:
    RecordingScope() : scope_(withRecorder()) {}
    host::testing::RecordingSurface& rec() { return *rec_; }

private:
    host::Services withRecorder() {
        host::Services s = host::servicesSnapshot();
        rec_ = std::make_shared<host::testing::RecordingSurface>(640, 480);
        s.surface = rec_;
        return s;
    }
    std::shared_ptr<host::testing::RecordingSurface> rec_;
    host::ScopedServices scope_;
};

// A resource root of the test's own files, in place of the packaged one for the scope.
class TestResources {
public:
    using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
    explicit TestResources(const Files& files)
        : root_(std::filesystem::temp_directory_path() / ("ambrel-res-" + std::to_string(::getpid()))),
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

inline std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace mediatest
