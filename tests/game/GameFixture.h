#pragma once
// The game screen's tests run over a headless harness with the generated resources, the screen's
// class-level state as a fresh process has it before and after each test, what the session would
// send recorded instead of sent, and the platform log captured. Messages are built with the test
// server's own writer and handed to the dispatcher on the test thread (which plays "Main").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LogCapture.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/RecordHandlers.h"
#include "game/GameScr.h"
#include "media/FontStyle.h"
#include "host/Thread.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "support/Harness.h"
#include "support/SentRecorder.h"
#include "testserver/Wire.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTable.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace gametest {

inline void resetGame() {
    GameScr::resetState();
    Char::resetState();
    Char::resetMe();
    SkillTable::resetState();
    TileMap::resetState();
    DataSets::resetState();
    RecordHandlers::resetState();
    for (int8_t k = 0; k < DataSets::kKinds; ++k) DataSets::clearSetReaders(k);
    GameCanvas::menu->hide();
    GameCanvas::currentScreen.reset();
    GameCanvas::isTouch = false;
    GameCanvas::isNewInterface = false;
    Main::isIPhone = false;
    TabPanel::viewChat = true;
    TabPanel::dropRightCommand = false;
    auto& line = ChatTextField::getInstance();
    line.close();
    line.handler = nullptr;
}

// The canvas's logical size as the canvas sets it up.
inline void setCanvas(int32_t w, int32_t h) {
    GameCanvas::width = w;
    GameCanvas::height = h;
    GameCanvas::halfWidth = w / 2;
    GameCanvas::halfHeight = h / 2;
}

inline void dispatch(int cmd, const testserver::Body& body) {
    Message m(static_cast<int8_t>(cmd), std::vector<int8_t>(body.bytes.begin(), body.bytes.end()));
    Controller::getInstance().onMessage(m);
}

inline std::vector<int8_t> signedBytes(const testserver::ByteVec& b) { return {b.begin(), b.end()}; }

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        resetGame();
        setCanvas(480, 320);
        FontStyle::loadStyles();
    }
    void TearDown() override { resetGame(); }

    // The own character learns one skill per template id, in this order (the templates are kept
    // here, the skills hold them weakly).
    void learnSkills(const std::vector<int>& templateIds) {
        auto& me = *Char::me();
        me.skills.clear();
        for (int id : templateIds) {
            auto t = std::make_shared<SkillTemplate>();
            t->type = static_cast<int8_t>(id);
            auto s = std::make_shared<Skill>();
            s->template_ = t;
            s->skillId = static_cast<int16_t>(100 + id);
            t->levels.push_back(s);
            templates.push_back(t);
            me.skills.add(s);
        }
    }
    // The requests of that command recorded so far.
    std::vector<test::Sent> sentOf(int8_t cmd) const {
        std::vector<test::Sent> out;
        for (const auto& s : recorder.sent)
            if (s.cmd == cmd) out.push_back(s);
        return out;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.level == host::LogLevel::Warning) out.push_back(l.text);
        return out;
    }
    // Whether a warning line starts with that text.
    bool warned(const std::string& start) const {
        for (const auto& w : warnings())
            if (w.rfind(start, 0) == 0) return true;
        return false;
    }

    test::Harness harness{{.width = 480, .height = 320, .fixedMetricsText = true}};
    LogCapture log;
    test::SentRecorder recorder;
    std::vector<std::shared_ptr<SkillTemplate>> templates;
};

}  // namespace gametest
