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

    void SetUp() override {
        DrawContext::zoom = 1;
        DrawContext::keyboardOffset = 0;
        DrawContext::textureCache.clear();
        GameCanvas::width = 1024;
        GameCanvas::height = 600;
        GameCanvas::halfWidth = 512;
        GameCanvas::halfHeight = 300;
        GameCanvas::isTouch = false;
        GameCanvas::isNewInterface = false;
        GameCanvas::currentScreen.reset();
        GameCanvas::currentDialog.reset();
        GameCanvas::inputDialog.reset();
        GameCanvas::menu->showing = false;
        GameCanvas::frameImages = {};
        GameCanvas::clearTextIcon.reset();
        TextInput::frameImage.reset();
        GameCanvas::pointerDown = GameCanvas::pressValid = GameCanvas::releasePending = false;
        ChatPopup::current.reset();
        ChatPopup::serverPopup.reset();
        if (RewardReveal::exists()) RewardReveal::getInstance().visible = false;
        const bool phone = h_.device().platform() == host::Platform::Phone;
        Main::isPC = !phone;
        Main::isIPhone = phone;
        Main::mainThreadName = "Main";
        ModSettings::clipboardText.clear();
        ModSettings::accountListShown = false;
        TextInput::closeKeyboard();
        TextInput::keyboardOwner = nullptr;
        TextInput::hasFullKeyboard = true;
        TextInput::lastKey = TextInput::NO_KEY;
        TextInput::timeoutIndex = 2;
        FlashText::currentText.clear();
        FlashText::textWidth = 0;
        FlashText::reset();
        FontStyle::loadStyles();
        ScreenBase::textFieldHeight = FontStyle::maroonMedium->getHeight() + 8;
        ScreenBase::softKeyHeight = 26;
        ScreenBase::focusedSoftKey = -1;
        h_.surface().beginFrame();
    }
    void TearDown() override {
        TextInput::closeKeyboard();
        TextInput::keyboardOwner = nullptr;
        DrawContext::zoom = 1;
        DrawContext::keyboardOffset = 0;
        DrawContext::textureCache.clear();
    }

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
