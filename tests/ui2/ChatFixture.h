#pragma once
// The chat tests' fixture: the game screen's (a 480 x 320 canvas, fixed-metric text, what the
// session would send recorded) in the new interface at zoom 1, with the chat panel, the side boxes
// and the new interface's images as at start, the own character "Lục Vân" (id 100) with gems,
// and the canvas's pointer driven through its flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/HudSideBoxes.h"
#include "game/PointerInput.h"
#include "media/ClanRecord.h"
#include "media/MediaTestUtil.h"
#include "ui2/ChatPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "world/MapFixture.h"

namespace chattest {

class ChatTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawContext::zoom = 1;
        IvraImages::resetState();
        IvraSkin::resetState();
        FontStyle::resetIvraFonts();
        ChatPanel::resetState();
        HudSideBoxes::resetState();
        GameCanvas::isNewInterface = true;
        GameCanvas::isTouch = true;
        GameCanvas::isWidthAtLeast240 = true;
        GameCanvas::clearPointer();
        GameCanvas::clearKeysPressed();
        GameCanvas::scrollDelta = 0;
        savedPanel = GameCanvas::panel;
        GameCanvas::panel = std::make_shared<TabPanel>();
        GameScr::getInstance().show();
        auto& me = *Char::me();
        me.charId = 100;
        me.name = "Lục Vân";
        me.gems = 250;
        me.rubies = 40;
        recorder.sent.clear();
    }
    void TearDown() override {
        ChatPanel::resetState();
        HudSideBoxes::resetState();
        GameCanvas::panel = savedPanel;
        GameCanvas::scrollDelta = 0;
        GameScr::bannerQueue.clear();
        GameScr::joystickOn = false;
        Main::isPC = false;
        GameTest::TearDown();
    }

    static ChatPanel& chat() { return ChatPanel::getInstance(); }
    // Another player on the map.
    static std::shared_ptr<Char> player(int32_t id, const std::string& name) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->name = name;
        GameScr::players.add(c);
        return c;
    }
    static void joinClan() { Char::me()->clan = std::make_shared<ClanRecord>(); }
    // The texts drawn, in order.
    static std::vector<std::string> labels(const host::testing::RecordingSurface& rec) {
        std::vector<std::string> out;
        for (const auto& l : rec.callsOf(host::testing::DrawCall::Op::DrawLabel)) out.push_back(l.text);
        return out;
    }
    // The last label of that text (a shadowed text's own pass, after its shadow), its rectangle
    // on the screen (a clipped label is placed within its clip).
    static std::optional<host::testing::DrawCall> label(const host::testing::RecordingSurface& rec,
                                                        const std::string& text) {
        std::optional<host::testing::DrawCall> found;
        for (auto c : rec.callsOf(host::testing::DrawCall::Op::DrawLabel)) {
            if (c.text != text) continue;
            if (!c.clipChain.empty()) {
                c.dst.x += float(c.clipChain.back().x);
                c.dst.y += float(c.clipChain.back().y);
            }
            found = c;
        }
        return found;
    }
    // How many requests of that command were sent.
    size_t sends(int8_t cmd) const { return sentOf(cmd).size(); }

    std::shared_ptr<TabPanel> savedPanel;
};

}  // namespace chattest
