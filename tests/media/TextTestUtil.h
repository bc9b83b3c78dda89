#pragma once
// Shared fixture of the font, text-table and text-input tests: a headless harness (fixed-metric
// text unless asked otherwise), the canvas, keyboard and text-input class state as at start, and
// the shared font styles made at zoom 1.
#include <gtest/gtest.h>

#include <memory>

#include "auto/ModSettings.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/HeadlessSurface.h"
#include "media/DrawContext.h"
#include "media/FlashText.h"
#include "media/FontStyle.h"
#include "support/Harness.h"
#include "ui2/RewardReveal.h"

namespace texttest {

inline test::HarnessOptions fixedText(host::Platform platform = host::Platform::Desktop) {
    test::HarnessOptions o;
    o.fixedMetricsText = true;
    o.platform = platform;
    return o;
}

class TextTest : public ::testing::Test {
protected:
    explicit TextTest(test::HarnessOptions options = fixedText()) : h_(options) {}

    // The test entry reset the whole process's class-level state (test::resetProcessState); this
    // sets the canvas size, the platform flags of this harness and the font styles.
    void SetUp() override {
        GameCanvas::width = 1024;
        GameCanvas::height = 600;
        GameCanvas::halfWidth = 512;
        GameCanvas::halfHeight = 300;
        const bool phone = h_.device().platform() == host::Platform::Phone;
        Main::isPC = !phone;
        Main::isIPhone = phone;
        FontStyle::loadStyles();
        ScreenBase::textFieldHeight = FontStyle::maroonMedium->getHeight() + 8;
        ScreenBase::softKeyHeight = 26;
        ScreenBase::focusedSoftKey = -1;
        h_.surface().beginFrame();
    }
    void TearDown() override { TextInput::closeKeyboard(); }

    // A tap (press and release) at a logical point, as the canvas's pointer state shows it.
    static void tapAt(int32_t x, int32_t y) {
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        GameCanvas::pointerDown = false;
        GameCanvas::pressValid = true;
        GameCanvas::releasePending = true;
    }
    static void noTap() { GameCanvas::pressValid = GameCanvas::releasePending = GameCanvas::pointerDown = false; }

    test::Harness h_;
};

}  // namespace texttest
