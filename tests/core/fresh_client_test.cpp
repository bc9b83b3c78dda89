// A second entry object in one process (the second "Main" scene): it starts a fresh client and
// the first client's commands reach nobody. The one guard of the per-tick and per-frame steps.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Checked.h"
#include "base/LogCapture.h"
#include "core/ActionHandler.h"
#include "core/Command.h"
#include "core/CoreFixture.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/MessageDialog.h"
#include "core/Midlet.h"
#include "core/ScreenBase.h"
#include "host/Scenes.h"
#include "net/ClientToken.h"
#include "start/ServerSelectScr.h"

using coretest::CoreTest;

namespace {

class Recorder : public ActionHandler {
public:
    void onAction(int32_t actionId, const std::any&) override { actions.push_back(actionId); }
    std::vector<int32_t> actions;
};

// A screen whose every update and paint fails.
class BrokenScreen : public ScreenBase {
public:
    void update() override {
        ++updates;
        throw CheckError("hỏng khi cập nhật");
    }
    void paint(DrawContext&) override { throw CheckError("hỏng khi vẽ"); }
    int updates = 0;
};

size_t linesWith(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(CoreTest, ACommandWhoseHandlerIsGoneDoesNothing) {
    start();
    auto recorder = std::make_shared<Recorder>();
    Command command("Đồng ý", recorder.get(), 42);
    command.perform();
    EXPECT_EQ(recorder->actions, std::vector<int32_t>{42});
    EXPECT_TRUE(command.handler.given());
    EXPECT_FALSE(command.handler.gone());

    recorder.reset();
    EXPECT_TRUE(command.handler.gone());
    EXPECT_EQ(command.handler.get(), nullptr);
    command.perform();  // nothing to call, and no crash

    // A copy of a handler is a handler of its own: the original's commands stay with it.
    Recorder first;
    Command toFirst("Một", &first, 7);
    {
        Recorder copy = first;
        Command toCopy("Hai", &copy, 8);
        toCopy.perform();
        EXPECT_EQ(copy.actions, std::vector<int32_t>{8});
    }
    toFirst.perform();
    EXPECT_EQ(first.actions, std::vector<int32_t>{7});
}

TEST_F(CoreTest, ASecondMainStartsAFreshClientAndTheFirstOnesDialogDoesNothing) {
    start();
    ClientToken::clientToken = "ma-khoi-dong";
    GameCanvas::showOkDialog("Máy chủ đang bận");
    const std::shared_ptr<MessageDialog> oldDialog = GameCanvas::messageDialog;
    ASSERT_TRUE(oldDialog && oldDialog->cmdCenter);
    const std::weak_ptr<GameCanvas> oldCanvas = Midlet::canvas;
    const std::weak_ptr<ServerSelectScr> oldStartMenu = GameCanvas::loginScreen;
    ServerSelectScr::selectedServer = 3;

    // The second "Main" scene, loaded beside the first as the automation's second tab is.
    auto second = std::make_shared<Main>();
    h.registerScene(1, "Main", [second] { return std::vector<std::shared_ptr<host::SceneObject>>{second}; });
    const auto load = h.scenes().loadAdditive(1);
    for (int i = 0; i < 5 && !load->isDone(); ++i) h.frame(0);
    ASSERT_TRUE(load->isDone());
    h.tick(10);
    ASSERT_TRUE(second->initialised);

    // A fresh client: the first canvas, its dialog and its start menu are gone; what the process
    // set up once stays.
    EXPECT_TRUE(oldCanvas.expired());
    EXPECT_TRUE(oldStartMenu.expired());
    ASSERT_TRUE(Midlet::canvas);
    EXPECT_NE(GameCanvas::messageDialog, oldDialog);
    EXPECT_EQ(ServerSelectScr::selectedServer, 0);
    EXPECT_TRUE(Main::started);
    EXPECT_TRUE(Main::isPC);
    EXPECT_EQ(ClientToken::clientToken, "ma-khoi-dong");

    // The new canvas's dialog is open; firing the old dialog's OK reaches no canvas at all (its
    // handler was the first canvas), so the open dialog stays.
    GameCanvas::showOkDialog("Xin chờ");
    const auto open = GameCanvas::currentDialog;
    ASSERT_TRUE(oldDialog->cmdCenter->handler.gone());
    GameCanvas::keysPressed[25] = true;
    oldDialog->update();
    EXPECT_EQ(GameCanvas::currentDialog, open);

    // The new canvas's own OK still closes its dialog.
    GameCanvas::keysPressed[25] = true;
    GameCanvas::messageDialog->update();
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(CoreTest, AFailingScreenIsLoggedOnceAndTheCanvasGoesOn) {
    start();
    auto broken = std::make_shared<BrokenScreen>();
    broken->show();
    LogCapture log;
    h.frames(6, 20);
    EXPECT_GE(broken->updates, 6);
    EXPECT_EQ(linesWith(log, "GameCanvas.update failed: hỏng khi cập nhật"), 1u);
    EXPECT_EQ(linesWith(log, "GameCanvas.paint failed: hỏng khi vẽ"), 1u);

    // Another screen works again at once.
    auto plain = std::make_shared<ScreenBase>();
    plain->show();
    const int32_t tick = GameCanvas::gameTick;
    h.frames(2, 20);
    EXPECT_NE(GameCanvas::gameTick, tick);
}

TEST(LoopGuardTest, AFailingSceneObjectIsLoggedOnceThroughTheOneGuard) {
    struct Thrower : host::SceneObject {
        void onFixedTick() override {
            ++ticks;
            throw std::runtime_error("vỡ mỗi nhịp");
        }
        int ticks = 0;
    };
    test::Harness h;
    auto thrower = std::make_shared<Thrower>();
    h.launch(thrower);
    LogCapture log;
    h.tick(5);
    EXPECT_EQ(thrower->ticks, 5);
    EXPECT_EQ(linesWith(log, "onFixedTick failed: vỡ mỗi nhịp"), 1u);
}
