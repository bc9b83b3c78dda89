// End to end against the test server process (its "chat" world, where the own character belongs to
// a clan and the chat player "Minh Khôi" stands on the meadow): a player of the new interface opens
// the chat panel from the launcher and talks on Area (the echo shows on Area and in the chat box),
// on World with enough gems (the line costs them) and then without, on Guild in the clan; opens
// the popup on the World sender, chooses "Chat" and sends the next line privately to that player,
// who answers; asks for the sender's friendship; closes the panel. On desktop with the keyboard,
// and in phone mode with the stick, where the chat box is used collapsed and expanded with its
// input line and the on-screen keyboard. Headless screenshots of the panel and the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "IvraEndToEnd.h"
#include "core/Command.h"
#include "core/TextInput.h"
#include "game/HudSideBoxes.h"
#include "net/Cmd.h"
#include "testserver/world/ChatPart.h"
#include "ui2/ChatPanel.h"

using starttest::ClientRun;
using testserver::ChatPart;
using testsupport::TestServerProcess;

namespace {

class ChatEndToEnd : public gametest::IvraEndToEnd {
protected:
    static ChatPanel& chat() { return ChatPanel::getInstance(); }
    static bool panelShown() { return ChatPanel::instance && GameCanvas::currentScreen == ChatPanel::instance; }

    // In the world with the chat player on the map and the own clan known.
    ::testing::AssertionResult enter(ClientRun& run) {
        if (auto in = enterInTheNewInterface(run, kAccount, kPassword); !in) return in;
        if (!run.runUntil([] { return GameScr::findPlayer(ChatPart::kPlayerId) && Char::me()->clan; }))
            return ::testing::AssertionFailure() << "no chat player or no clan";
        return ::testing::AssertionSuccess();
    }
    // The launcher's chat entry.
    void openPanel(ClientRun& run) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        tap(run, IvraHud::cellRect(0, 1));
        ASSERT_TRUE(panelShown());
        EXPECT_EQ(chat().channel, ChatPanel::SYSTEM) << "the panel opens on System";
    }
    static void tapTab(ClientRun& run, int32_t channel) {
        const auto& l = chat().layout;
        tapAt(run, l.TabItemCenterX, l.TabItemStartY + 15 * channel + 7);
        ASSERT_EQ(chat().channel, channel);
    }
    static void tapInput(ClientRun& run) {
        const TextInput& in = chat().input;
        tapAt(run, in.x + 20, in.y + 8);
        ASSERT_TRUE(chat().input.focused);
    }
    static void key(ClientRun& run, host::Key k) {
        run.h.key(k, true);
        run.frames(1);
        run.h.key(k, false);
        run.frames(1);
    }
    // Typed on the desktop keyboard (letters and spaces), then Enter.
    static void typeAndEnter(ClientRun& run, const std::string& text) {
        for (const char c : text)
            key(run, c == ' ' ? host::Key::Space : host::Key(int(host::Key::A) + (c - 'a')));
        key(run, host::Key::Return);
        run.frames(2);
    }
    // The sender name of message i of the current channel, where it was painted.
    static void tapSender(ClientRun& run, int32_t message) {
        run.frames(1);
        for (const auto& r : chat().clickRegions) {
            if (r.messageIndex != message) continue;
            tapAt(run, r.x + 4, r.y + 6);
            return;
        }
        FAIL() << "no sender name painted for message " << message;
    }
    static void tapCommand(ClientRun& run, const std::shared_ptr<Command>& c) {
        ASSERT_TRUE(c);
        tapAt(run, c->x + c->w / 2, c->y + c->h / 2);
    }
    static bool storeHas(int32_t channel, const std::string& prefix, const std::string& text) {
        for (const auto& m : chat().store[size_t(channel)])
            if (m.prefix == prefix && m.text == text) return true;
        return false;
    }
    static bool boxHas(int32_t filter, const std::string& text) {
        for (const auto& l : chat().boxLines(filter))
            if (l.text == text) return true;
        return false;
    }
    void shot(ClientRun& run, const std::string& name) {
        run.frames(2);
        EXPECT_FALSE(run.h.savePng(name).empty());
    }

    static constexpr const char* kAccount = "lukhach46";
    static constexpr const char* kPassword = "matkhau46";
    static constexpr const char* kName = "Lục Vân";
};

TEST_F(ChatEndToEnd, OnDesktopThePlayerTalksOnEveryChannelAndPrivatelyWithAWorldSender) {
    TestServerProcess server({"--world", ChatPart::kWorld}, {{kAccount, kPassword, {kName}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run;
    ASSERT_TRUE(enter(run));
    ASSERT_TRUE(Main::isPC);
    openPanel(run);

    // Area: the line goes out with 44; the chat player's echo shows on Area and in the box lines.
    tapTab(run, ChatPanel::AREA);
    tapInput(run);
    typeAndEnter(run, "chao ca nha");
    ASSERT_TRUE(server.waitForLog("< chat chao ca nha"));
    ASSERT_TRUE(run.runUntil([] { return storeHas(ChatPanel::AREA, "Minh Khôi: ", "chao ca nha"); }));
    EXPECT_TRUE(boxHas(0, "chao ca nha"));
    EXPECT_TRUE(boxHas(1, "chao ca nha"));
    EXPECT_EQ(chat().input.text, "");
    shot(run, "chat-panel-area");

    // World with 250 gems: sent; the own line and the chat player's answer come back, and the
    // line's price leaves 4 blue gems and 4 rubies.
    tapTab(run, ChatPanel::WORLD);
    tapInput(run);
    typeAndEnter(run, "chao the gioi");
    ASSERT_TRUE(server.waitForLog("< chat world chao the gioi"));
    ASSERT_TRUE(run.runUntil([] {
        return storeHas(ChatPanel::WORLD, "Minh Khôi: ", ChatPart::kWorldAnswer) && Char::me()->gems == 4 &&
               Char::me()->rubies == 4;
    }));
    EXPECT_TRUE(storeHas(ChatPanel::WORLD, std::string(kName) + ": ", "chao the gioi"));
    EXPECT_TRUE(boxHas(3, ChatPart::kWorldAnswer));
    shot(run, "chat-panel-world");
    // Without the gems nothing is sent and the text stays.
    const size_t worldSends = sends(Cmd::CHAT_WORLD);
    typeAndEnter(run, "lan nua");
    EXPECT_EQ(sends(Cmd::CHAT_WORLD), worldSends);
    EXPECT_EQ(chat().input.text, "lan nua");
    for (int i = 0; i < 7; ++i) key(run, host::Key::Backspace);
    EXPECT_EQ(chat().input.text, "");

    // Guild, in the clan: -51 with kind 0; the clan's message comes back on Guild.
    tapTab(run, ChatPanel::GUILD);
    tapInput(run);
    typeAndEnter(run, "di san boss");
    ASSERT_TRUE(server.waitForLog("< clan chat di san boss"));
    ASSERT_TRUE(run.runUntil([] { return storeHas(ChatPanel::GUILD, std::string(kName) + ": ", "di san boss"); }));
    EXPECT_TRUE(boxHas(2, "di san boss"));

    // The popup on the World sender, "Chat", and the next line privately to its id.
    tapTab(run, ChatPanel::WORLD);
    const auto& world = chat().store[ChatPanel::WORLD];
    int32_t answer = -1;
    for (size_t i = 0; i < world.size(); ++i)
        if (world[i].senderId == ChatPart::kPlayerId) answer = int32_t(i);
    ASSERT_GE(answer, 0);
    tapSender(run, answer);
    ASSERT_TRUE(chat().popup.isShow);
    EXPECT_EQ(chat().popup.senderName, "Minh Khôi");
    shot(run, "chat-panel-popup");
    tapCommand(run, chat().popup.cmdChat);
    EXPECT_FALSE(chat().popup.isShow);
    ASSERT_EQ(chat().channel, ChatPanel::PRIVATE);
    EXPECT_EQ(chat().targetId, ChatPart::kPlayerId);
    EXPECT_EQ(chat().input.placeholder, "Nhập tin nhắn cho Minh Khôi...");
    ASSERT_TRUE(chat().input.focused);
    typeAndEnter(run, "xin chao");
    ASSERT_TRUE(server.waitForLog("< chat player " + std::to_string(ChatPart::kPlayerId) + " xin chao"));
    ASSERT_TRUE(run.runUntil([] { return storeHas(ChatPanel::PRIVATE, "Minh Khôi: ", ChatPart::kPrivateAnswer); }));
    EXPECT_TRUE(storeHas(ChatPanel::PRIVATE, "Tôi: ", "xin chao(Chat với: Minh Khôi)"));
    shot(run, "chat-panel-private");

    // Friendship asked from the popup.
    tapTab(run, ChatPanel::WORLD);
    tapSender(run, answer);
    ASSERT_TRUE(chat().popup.isShow);
    tapCommand(run, chat().popup.cmdAddFriend);
    EXPECT_TRUE(server.waitForLog("< friend request Minh Khôi"));
    EXPECT_FALSE(chat().popup.isShow);

    // The close button: back in the game, and the panel opens again on System without a target.
    tapAt(run, chat().panelX + 443, chat().panelY + 11);
    EXPECT_TRUE(inGame());
    openPanel(run);
    EXPECT_EQ(chat().targetId, 0);
    tapAt(run, chat().panelX + 443, chat().panelY + 11);
    EXPECT_TRUE(inGame());
}

TEST_F(ChatEndToEnd, InPhoneModeTheChatBoxShowsTheLinesAndSendsFromItsInputLine) {
    TestServerProcess server({"--world", ChatPart::kWorld}, {{kAccount, kPassword, {kName}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run({.width = 1280, .height = 720, .platform = host::Platform::Phone});
    ASSERT_TRUE(enter(run));
    ASSERT_TRUE(GameScr::joystickOn);

    // A line from the panel, typed on the on-screen keyboard and sent with "Gửi".
    openPanel(run);
    tapTab(run, ChatPanel::AREA);
    tapInput(run);
    run.h.text("chào cả nhà");
    run.frames(2);
    const auto& l = chat().layout;
    tapAt(run, l.SendBtnX + 20, l.SendBtnY + 8);
    ASSERT_TRUE(server.waitForLog("< chat chào cả nhà"));
    ASSERT_TRUE(run.runUntil([] { return storeHas(ChatPanel::AREA, "Minh Khôi: ", "chào cả nhà"); }));
    // The lifted picture hides the close button: the keyboard's Done first, then the button's
    // visible part.
    key(run, host::Key::Return);
    ASSERT_TRUE(run.runUntil([] { return !TextInput::keyboard && DrawContext::keyboardOffset == 0; }));
    tapAt(run, chat().panelX + 443, std::max(chat().panelY + 11, 4));
    ASSERT_TRUE(inGame());

    // The box, collapsed on "Tất Cả", at the bottom centre with the line.
    run.frames(2);
    const IntRect box = HudSideBoxes::chatBoxRect();
    EXPECT_EQ(HudSideBoxes::chatBoxX, GameCanvas::halfWidth - 87);
    EXPECT_EQ(HudSideBoxes::chatBoxHeight, 40);
    EXPECT_EQ(box.y + box.h, GameCanvas::height);
    EXPECT_TRUE(boxHas(0, "chào cả nhà"));
    shot(run, "chat-box-collapsed-phone");

    // Expanded on "Khu Vực", its input line: a line typed and sent with its "Gửi".
    tapAt(run, HudSideBoxes::chatToggleX + 8, HudSideBoxes::chatToggleY + 8);
    ASSERT_TRUE(HudSideBoxes::chatBoxOpen);
    tapAt(run, GameCanvas::halfWidth - 88 + 39 + 18, HudSideBoxes::chatBoxY - 15 + 9);
    ASSERT_EQ(HudSideBoxes::chatBoxChannel, 1);
    const int32_t rowY = HudSideBoxes::chatBoxY + HudSideBoxes::chatBoxHeight - 19;
    tapAt(run, HudSideBoxes::chatBoxX + 20, rowY + 9);
    ASSERT_TRUE(chat().input.focused);
    run.h.text("đi săn không");
    run.frames(2);
    EXPECT_EQ(chat().input.text, "đi săn không");
    tapAt(run, HudSideBoxes::chatBoxX + 3 + 148 - 17, rowY + 9);
    ASSERT_TRUE(server.waitForLog("< chat đi săn không"));
    ASSERT_TRUE(run.runUntil([] { return boxHas(1, "đi săn không"); }));
    EXPECT_EQ(chat().input.text, "");
    EXPECT_TRUE(inGame()) << "the box's taps were its own";
    run.h.text("hẹn gặp");
    run.frames(2);
    shot(run, "chat-box-expanded-phone");
    // Collapsed again: the input line goes, its focus with it.
    tapAt(run, HudSideBoxes::chatToggleX + 8, HudSideBoxes::chatToggleY + 8);
    EXPECT_FALSE(HudSideBoxes::chatBoxOpen);
    EXPECT_FALSE(chat().input.focused);
}

}  // namespace
