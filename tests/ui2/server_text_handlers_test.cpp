// The server's texts (-25, 94, 92 without a sender, 24 sub 4) as the dispatcher hands them on: to
// the notice box over the own character, and in the new interface to the news ticker with their
// priorities; a chat line with a sender and a cut message change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "net/Cmd.h"
#include "ui2/NewsTicker.h"

using gametest::GameTest;

namespace {

// Sends one fixed batch of server texts through the dispatcher and compares what ends up in the
// notice box and the ticker queue. The two tests share that batch and differ in
// GameCanvas::isNewInterface, which has to be set before sending because it decides whether the
// ticker receives anything. Both helpers flatten live state into strings, so whole lists are
// compared and an extra, missing or reordered text fails the test.
class ServerTextHandlersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InfoMessageBox::getInstance().init();
    }
    // Follows infoBox and its list without a null check, so both must exist before a call.
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const auto& m : GameScr::infoBox->list->messages) out.push_back(m->text);
        return out;
    }
    static std::vector<std::string> ticker() {
        std::vector<std::string> out;
        // A ticker that does not exist yet reads as an empty one, which lets the classic test call
        // this too.
        if (!NewsTicker::hasInstance()) return out;
        for (const auto& e : NewsTicker::getInstance().queue)
            out.push_back((e.priority == TickerPriority::High ? "H " : "N ") + e.text);
        return out;
    }
    static void sendAll() {
        gametest::dispatch(Cmd::NOTICE, testserver::Body().utf("Máy chủ bảo trì lúc 23 giờ"));
        gametest::dispatch(Cmd::NEWS_HIGH, testserver::Body().utf("Boss Hắc Long xuất hiện"));
        // The empty first string is the sender; the next line has the same command with a sender
        // filled in.
        gametest::dispatch(Cmd::CHAT_LINE, testserver::Body().utf("").utf("Sự kiện Trăng Rằm"));
        gametest::dispatch(Cmd::CHAT_LINE, testserver::Body().utf("Lôi Vũ").utf("Chào cả nhà"));
        gametest::dispatch(Cmd::SERVER_TEXT, testserver::Body().i8(Cmd::ServerText::TICKER).utf("Nạp thẻ nhân đôi"));
    }
};

TEST_F(ServerTextHandlersTest, InTheNewInterfaceTheTextsReachTheTickerAndTheNoticeBox) {
    GameCanvas::isNewInterface = true;
    sendAll();
    // The high-priority text was sent second but stands first; the normal ones keep their sending
    // order.
    EXPECT_EQ(ticker(), (std::vector<std::string>{"H Boss Hắc Long xuất hiện", "N Máy chủ bảo trì lúc 23 giờ",
                                                  "N Sự kiện Trăng Rằm", "N Nạp thẻ nhân đôi"}));
    // Notices ignore priority and stay in sending order.
    EXPECT_EQ(notices(),
              (std::vector<std::string>{"Máy chủ bảo trì lúc 23 giờ", "Boss Hắc Long xuất hiện", "Sự kiện Trăng Rằm"}))
        << "the server line of 24 goes to the chat only";
    bool logged = false;
    for (const auto& l : log.lines()) logged = logged || l.text.find("CHAT_LINE from Lôi Vũ") != std::string::npos;
    EXPECT_TRUE(logged) << "a line with a sender is logged and dropped";
}

TEST_F(ServerTextHandlersTest, InTheClassicInterfaceOnlyTheNoticeBoxShowsThem) {
    sendAll();
    EXPECT_TRUE(ticker().empty());
    EXPECT_EQ(notices(),
              (std::vector<std::string>{"Máy chủ bảo trì lúc 23 giờ", "Boss Hắc Long xuất hiện", "Sự kiện Trăng Rằm"}));
    // A text cut short fails its message only.
    GameCanvas::isNewInterface = true;
    testserver::Body cut = testserver::Body().utf("Cắt ngắn");
    // The last letter is a single-byte n, so the remaining text is still whole characters and only
    // the missing byte can make reading fail.
    cut.bytes.pop_back();
    gametest::dispatch(Cmd::NEWS_HIGH, cut);
    EXPECT_TRUE(ticker().empty());
    // Still the three from sendAll(), so the cut text added none.
    EXPECT_EQ(notices().size(), 3u);
}

}  // namespace
