// One game-screen frame of the new interface's chat at zoom 2 on a software renderer: the chat box
// expanded on "Thế Giới" with its input line, and over it the chat panel on World showing 50 World
// messages that wrap to two or three lines, painted by HudSideBoxes and ChatPanel, beside the floor
// of PaintFloor.h (the frame's own SDL calls, its lines already wrapped and its boxes laid out,
// issued again). Reported: frames per second of both, the allocations of one frame, the ratio last.
#include <benchmark/benchmark.h>

#include <string>

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "media/DrawContext.h"
#include "ui2/ChatPanel.h"
#include "world/Char.h"

#include "PaintFloor.h"

namespace {

struct Scene {
    benchpaint::Stage stage;
    Scene() {
        GameScr::joystickOn = true;
        HudSideBoxes::chatBoxOpen = true;
        HudSideBoxes::chatBoxChannel = 3;
        auto& me = *Char::me();
        me.charId = 100;
        me.gems = 250;
        ChatPanel& chat = ChatPanel::getInstance();
        for (int i = 0; i < 50; ++i)
            chat.addMessage(ChatPanel::WORLD,
                            "Tối nay " + std::to_string(20 + i % 4) +
                                " giờ cả bang tập trung ở Đèo Mây Tím đi săn boss Hắc Long, ai đến muộn thì đợi ở "
                                "làng nhé",
                            "Người chơi " + std::to_string(i), 0, nullptr, 7000 + i);
        chat.channel = ChatPanel::WORLD;
        GameCanvas::currentScreen = GameScr::instance;
    }
    ~Scene() {
        ChatPanel::resetState();
        HudSideBoxes::resetState();
        GameScr::joystickOn = false;
    }
};

void paint() {
    DrawContext g;
    HudSideBoxes::paintChatBox(g);
    ChatPanel::getInstance().paintPanel(g);
}

void BM_IvraChat(benchmark::State& state) {
    Scene scene;
    benchpaint::measure(state, scene.stage, "the chat box and the chat panel", paint);
}
BENCHMARK(BM_IvraChat)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
