#pragma once
// Drives the real entry object through the headless harness: launch "Main", run the ten-tick
// warm-up, then tick, feed input and read the canvas's state.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "host/testing/ManualClock.h"
#include "media/TextTable.h"
#include "support/Harness.h"

namespace coretest {

inline test::HarnessOptions fixedText(int w = 1024, int h = 600, host::Platform p = host::Platform::Desktop) {
    test::HarnessOptions o;
    o.width = w;
    o.height = h;
    o.platform = p;
    o.fixedMetricsText = true;
    return o;
}

class CoreTest : public ::testing::Test {
protected:
    // Storage written before the start step runs on this (the main) thread too.
    explicit CoreTest(test::HarnessOptions options = fixedText()) : h(options) { Main::mainThreadName = "Main"; }

    // Launches the entry object and runs the ten warm-up ticks (the tenth initialises).
    void start(bool withTexts = true) {
        main = std::make_shared<Main>();
        h.launch(main);
        h.tick(10);
        if (withTexts) TextTable::setLanguage(0);
    }
    GameCanvas& canvas() { return *Midlet::canvas; }

    test::Harness h;
    std::shared_ptr<Main> main;
};

}  // namespace coretest
