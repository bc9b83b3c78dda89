// The new interface's chat panel and chat store: the limits of the store and the box lines and
// which channel's messages reach which box filter, the code stripping, the send rules of every
// channel through the input and Enter, private messages with and without a target, the sender
// names' taps and the popup's two commands, a sender who left the map, the keys and the resets,
// and the panel's layout on recorded draw calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatFixture.h"
#include "core/Command.h"
#include "media/IvraFont.h"
#include "net/Cmd.h"
#include "testserver/Wire.h"

using chattest::ChatTest;
using gametest::press;
using gametest::release;
using testserver::BodyReader;
using testserver::ByteVec;

namespace {

class ChatPanelTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        Main::isPC = true;
    }
    // Shown over the game screen, painted once so that the sender names have their places.
    static ChatPanel& open(int32_t channel) {
        ChatPanel& p = chat();
        p.show();
        p.channel = channel;
        paintOnce();
        return p;
    }
    static void paintOnce() {
        DrawContext g;
        chat().paint(g);
    }
    // One tick of the canvas for the panel: its update, then its keys and taps.
    static void tick() {
        chat().update();
        chat().updateKey();
    }
    static void tap(int32_t x, int32_t y) {
        press(x, y);
        tick();
        release(x, y);
        tick();
    }
    // The text typed into the focused input and Enter pressed.
    static void typeAndEnter(const std::string& text) {
        ChatPanel& p = chat();
        p.placeInput();
        p.input.setFocus(true);
        p.input.setText(text);
        GameCanvas::keysPressed[25] = GameCanvas::keysPressed[15] = true;
        tick();
    }
    static bool panelShown() { return ChatPanel::instance && GameCanvas::currentScreen == ChatPanel::instance; }
    ByteVec body(int8_t cmd, size_t i = 0) const {
        const auto s = sentOf(cmd);
        return i < s.size() ? ByteVec(s[i].bytes.begin(), s[i].bytes.end()) : ByteVec{};
    }
};

TEST_F(ChatPanelTest, TheStoreKeepsFiftyMessagesAChannelAndTheBoxTwentyLines) {
    for (int i = 1; i <= 51; ++i) chat().addMessage(ChatPanel::WORLD, "tin " + std::to_string(i), "Minh Khôi", 0, nullptr, 7201);
    const auto& world = chat().store[ChatPanel::WORLD];
    ASSERT_EQ(world.size(), 50u);
    EXPECT_EQ(world.front().text, "tin 2") << "the 51st dropped the first message whole";
    EXPECT_EQ(world.front().prefix, "Minh Khôi: ");
    EXPECT_EQ(world.front().senderId, 7201);
    EXPECT_EQ(world.back().text, "tin 51");
    const auto lines = chat().boxLines(0);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front().text, "tin 32") << "the 21st line dropped the first box line";
    EXPECT_EQ(lines.back().text, "tin 51");

    // Which messages reach which filter: System and Server add no box line of their own; their
    // lines come with addSystemLine and addServerLine and show under "all" only.
    ChatPanel::resetState();
    struct Case {
        int32_t channel;
        std::vector<size_t> perFilter;  // lines under filters 0 (all), 1, 2, 3
    };
    const Case cases[] = {{ChatPanel::SYSTEM, {0, 0, 0, 0}}, {ChatPanel::AREA, {1, 1, 0, 0}},
                          {ChatPanel::GUILD, {1, 0, 1, 0}},  {ChatPanel::WORLD, {1, 0, 0, 1}},
                          {ChatPanel::SERVER, {0, 0, 0, 0}}, {ChatPanel::PRIVATE, {1, 0, 0, 0}},
                          {-1, {0, 0, 0, 0}},                {6, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        ChatPanel::resetState();
        if (c.channel == ChatPanel::PRIVATE) chat().addPrivateMessage("chào", 7201, "Minh Khôi", nullptr, false);
        else chat().addMessage(c.channel, "chào", "Minh Khôi", 0, nullptr, 7201);
        for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(chat().boxLines(f).size(), c.perFilter[size_t(f)]) << c.channel << " " << f;
    }
    ChatPanel::resetState();
    chat().addMessage(ChatPanel::SERVER, "Bảo trì lúc 23 giờ", "Server", 0, nullptr, 0);
    chat().addServerLine("Bảo trì lúc 23 giờ");
    chat().addSystemLine("Chào mừng");
    chat().addMessage(ChatPanel::AREA, "", "Minh Khôi", 0, nullptr, 7201);
    chat().addBoxLine(ChatPanel::AREA, "Minh Khôi", "");
    EXPECT_EQ(chat().store[ChatPanel::SERVER].size(), 1u);
    EXPECT_TRUE(chat().store[ChatPanel::AREA].empty()) << "an empty text is no message";
    const auto all = chat().boxLines(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, ChatPanel::SERVER);
    EXPECT_EQ(all[0].senderName, "");
    EXPECT_EQ(all[1].kind, ChatPanel::SYSTEM);
    for (int32_t f = 1; f < 4; ++f) EXPECT_TRUE(chat().boxLines(f).empty()) << f;

    // The classic interface stores no message; its box lines still come.
    GameCanvas::isNewInterface = false;
    chat().addMessage(ChatPanel::AREA, "chào", "Minh Khôi", 0, nullptr, 7201);
    chat().addPrivateMessage("chào", 7201, "Minh Khôi", nullptr, false);
    chat().addSystemLine("Hệ thống bảo trì");
    EXPECT_TRUE(chat().store[ChatPanel::AREA].empty());
    EXPECT_TRUE(chat().store[ChatPanel::PRIVATE].empty());
    EXPECT_EQ(chat().boxLines(0).size(), 3u);
}

TEST_F(ChatPanelTest, PipeEnclosedDigitCodesAreStripped) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a|12|b|x|c", "ab|x|c"}, {"|1a|", "|1a|"},       {"||x", "x"},         {"|5|", ""},
        {"a|1|2|3|b", "a2b"},     {"|x|1|", "|x|1|"},     {"Chào |7|bạn", "Chào bạn"},
        {"không mã", "không mã"}, {"a|12", "a|12"},       {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatPanel::stripCodes(c.in), c.out) << c.in;
    // Messages are stored without them.
    chat().addMessage(ChatPanel::AREA, "|2|Xin chào", "Minh Khôi", 0, nullptr, 7201);
    EXPECT_EQ(chat().store[ChatPanel::AREA].back().text, "Xin chào");
    EXPECT_EQ(chat().boxLines(1).back().text, "Xin chào");
}

TEST_F(ChatPanelTest, EachChannelSendsItsRequestOrKeepsTheText) {
    struct Case {
        const char* what;
        int32_t channel;
        bool inClan;
        int32_t gems, rubies;
        bool target;
        int8_t sent;  // 0: nothing
    };
    const Case cases[] = {
        {"System", ChatPanel::SYSTEM, false, 250, 40, false, 0},
        {"Server", ChatPanel::SERVER, false, 250, 40, false, 0},
        {"Area", ChatPanel::AREA, false, 0, 0, false, Cmd::CHAT},
        {"Guild outside a clan", ChatPanel::GUILD, false, 250, 40, false, 0},
        {"Guild in a clan", ChatPanel::GUILD, true, 250, 40, false, Cmd::CLAN_CHAT},
        {"World with 5 blue gems", ChatPanel::WORLD, false, 5, 0, false, Cmd::CHAT_WORLD},
        {"World with 5 rubies", ChatPanel::WORLD, false, 0, 5, false, Cmd::CHAT_WORLD},
        {"World with 4 and 4", ChatPanel::WORLD, false, 4, 4, false, 0},
        {"Private without a target", ChatPanel::PRIVATE, false, 250, 40, false, 0},
        {"Private to Minh Khôi", ChatPanel::PRIVATE, false, 250, 40, true, Cmd::CHAT_PLAYER},
    };
    for (const Case& c : cases) {
        ChatPanel::resetState();
        recorder.sent.clear();
        auto& me = *Char::me();
        me.clan = c.inClan ? std::make_shared<ClanRecord>() : nullptr;
        me.gems = c.gems;
        me.rubies = c.rubies;
        ChatPanel& p = open(c.channel);
        if (c.target) {
            p.targetId = 7201;
            p.targetName = "Minh Khôi";
        }
        typeAndEnter("a|12|b|x|c");
        for (const int8_t cmd : {Cmd::CHAT, Cmd::CLAN_CHAT, Cmd::CHAT_WORLD, Cmd::CHAT_PLAYER})
            EXPECT_EQ(sends(cmd), cmd == c.sent ? 1u : 0u) << c.what << " " << int(cmd);
        EXPECT_EQ(p.input.text, c.sent ? "" : "a|12|b|x|c") << c.what;
        if (c.sent) EXPECT_TRUE(p.input.focused) << c.what << ": focused again for the next line";
        if (!c.sent) continue;
        const ByteVec b = body(c.sent);
        BodyReader r(b);
        if (c.sent == Cmd::CLAN_CHAT) EXPECT_EQ(r.sized(1, true), 0) << "kind 0, a Guild line";
        if (c.sent == Cmd::CHAT_PLAYER) EXPECT_EQ(r.sized(4, true), 7201);
        EXPECT_EQ(r.shifted(), "ab|x|c") << c.what;
    }
    // An empty input sends nothing anywhere.
    ChatPanel::resetState();
    recorder.sent.clear();
    open(ChatPanel::AREA);
    typeAndEnter("");
    EXPECT_TRUE(recorder.sent.empty());
}

TEST_F(ChatPanelTest, PrivateMessagesOwnAndReceived) {
    const auto minh = player(7201, "Minh Khôi");
    ChatPanel& p = chat();
    p.addPrivateMessage("xin chào", 100, "Lục Vân", Char::me(), true);
    p.targetId = 7201;
    p.targetName = "Minh Khôi";
    p.addPrivateMessage("đi săn không?", 100, "Lục Vân", Char::me(), true);
    p.addPrivateMessage("Chào bạn, mình đây!", 7201, "Minh Khôi", minh, false);
    const auto& list = p.store[ChatPanel::PRIVATE];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].prefix, "Tôi: ");
    EXPECT_EQ(list[0].text, "xin chào") << "no target, nothing appended";
    EXPECT_EQ(list[1].prefix, "Tôi: ");
    EXPECT_EQ(list[1].text, "đi săn không?(Chat với: Minh Khôi)");
    EXPECT_EQ(list[2].prefix, "Minh Khôi: ");
    EXPECT_EQ(list[2].senderId, 7201);
    const auto lines = p.boxLines(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].kind, ChatPanel::INBOX);
    EXPECT_EQ(lines[1].text, "đi săn không?(Chat với: Minh Khôi)");
    EXPECT_STREQ(ChatPanel::kindLabel(ChatPanel::INBOX), "(Inbox) ");
    EXPECT_STREQ(ChatPanel::kindLabel(9), "(Inbox) ");
    EXPECT_EQ(ChatPanel::kindColour(9), 0xFFFFFF);
    EXPECT_EQ(ChatPanel::kindColour(ChatPanel::WORLD), 0x00FF00);
}

TEST_F(ChatPanelTest, SenderNamesOpenThePopupOnWorldAndPrivateOnly) {
    const auto minh = player(7201, "Minh Khôi");
    // A Char given without an id: its own id is stored, so its popup works.
    chat().addMessage(ChatPanel::AREA, "ở khu vực", "Minh Khôi", 0, minh, 7201);
    chat().addMessage(ChatPanel::WORLD, "trên thế giới", "Minh Khôi", 0, minh, 0);
    chat().addMessage(ChatPanel::WORLD, "không có id", "Vô Danh", 0, nullptr, 0);
    chat().addMessage(ChatPanel::WORLD, "của tôi", "Lục Vân", 0, Char::me(), 100);
    EXPECT_EQ(chat().store[ChatPanel::WORLD][0].senderId, 7201);

    ChatPanel& p = open(ChatPanel::AREA);
    EXPECT_TRUE(p.clickRegions.empty()) << "Area has no tappable names";
    const int32_t firstY = p.layout.ChatY + 5;
    tap(p.layout.ChatX + 8, firstY);
    EXPECT_FALSE(p.popup.isShow);

    p.channel = ChatPanel::WORLD;
    paintOnce();
    ASSERT_EQ(p.clickRegions.size(), 3u);
    const auto& r = p.clickRegions[0];
    EXPECT_EQ(r.x, p.layout.ChatX + 5);
    EXPECT_EQ(r.h, ChatPanel::kLineHeight);
    // The message without an id and the own line open nothing.
    for (size_t i : {1u, 2u}) {
        tap(p.clickRegions[i].x + 2, p.clickRegions[i].y + 2);
        EXPECT_FALSE(p.popup.isShow) << i;
    }
    tap(r.x + 2, r.y + 2);
    ASSERT_TRUE(p.popup.isShow);
    EXPECT_EQ(p.popup.senderCharID, 7201);
    EXPECT_EQ(p.popup.senderName, "Minh Khôi");
    EXPECT_EQ(p.popup.message, "trên thế giới");
    EXPECT_EQ(p.popup.x, 240 - 90);
    EXPECT_EQ(p.popup.y, 160 - 75);
    EXPECT_EQ(p.popup.cmdChat->x, 240 - 5);
    EXPECT_EQ(p.popup.cmdAddFriend->x, 240 + 40);
    EXPECT_EQ(p.popup.cmdChat->y, 160 + 50);
    // Inside the popup beside its commands nothing happens; outside it hides.
    tap(p.popup.x + 100, p.popup.y + 20);
    EXPECT_TRUE(p.popup.isShow);
    tap(p.popup.x - 5, p.popup.y + 20);
    EXPECT_FALSE(p.popup.isShow);
    EXPECT_EQ(p.popup.senderCharID, 0) << "emptied";
}

TEST_F(ChatPanelTest, ThePopupsCommandsChatPrivatelyAndAskForFriendship) {
    player(7201, "Minh Khôi");
    chat().addMessage(ChatPanel::WORLD, "trên thế giới", "Minh Khôi", 0, GameScr::findPlayer(7201), 7201);
    ChatPanel& p = open(ChatPanel::WORLD);
    const auto openPopup = [&] {
        paintOnce();
        ASSERT_FALSE(p.clickRegions.empty());
        tap(p.clickRegions[0].x + 2, p.clickRegions[0].y + 2);
        ASSERT_TRUE(p.popup.isShow);
    };
    openPopup();
    tap(p.popup.cmdAddFriend->x + 20, p.popup.cmdAddFriend->y + 12);
    ASSERT_EQ(sends(Cmd::ADD_FRIEND), 1u);
    const ByteVec friendBytes = body(Cmd::ADD_FRIEND);
    BodyReader friendBody(friendBytes);
    EXPECT_EQ(friendBody.shifted(), "Minh Khôi");
    EXPECT_FALSE(p.popup.isShow);
    EXPECT_EQ(p.channel, ChatPanel::WORLD);

    // The popup's "Chat" lies over the message area: it takes the tap before the names under it.
    p.channel = ChatPanel::WORLD;
    openPopup();
    tap(p.popup.cmdChat->x + 20, p.popup.cmdChat->y + 12);
    EXPECT_FALSE(p.popup.isShow);
    EXPECT_EQ(p.channel, ChatPanel::PRIVATE);
    EXPECT_EQ(p.targetId, 7201);
    EXPECT_EQ(p.targetName, "Minh Khôi");
    EXPECT_EQ(p.input.placeholder, "Nhập tin nhắn cho Minh Khôi...");
    EXPECT_TRUE(p.input.focused);
    typeAndEnter("đi săn không");
    ASSERT_EQ(sends(Cmd::CHAT_PLAYER), 1u);
    const ByteVec privateBytes = body(Cmd::CHAT_PLAYER);
    BodyReader r(privateBytes);
    EXPECT_EQ(r.sized(4, true), 7201);
    EXPECT_EQ(r.shifted(), "đi săn không");
    ASSERT_EQ(p.store[ChatPanel::PRIVATE].size(), 1u);
    EXPECT_EQ(p.store[ChatPanel::PRIVATE][0].text, "đi săn không(Chat với: Minh Khôi)");

    // Closed and opened again: System, no target, the placeholder back.
    p.close();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    p.show();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(p.channel, ChatPanel::SYSTEM);
    EXPECT_EQ(p.targetId, 0);
    EXPECT_EQ(p.targetName, "");
    EXPECT_FALSE(p.input.focused);
    EXPECT_EQ(p.input.placeholder, "Nhập tin nhắn...");
    EXPECT_EQ(p.store[ChatPanel::PRIVATE].size(), 1u) << "the store stays";
}

TEST_F(ChatPanelTest, ASenderWhoLeftTheMapIsShownByNameAndFoundAgainById) {
    auto minh = player(7201, "Minh Khôi");
    chat().addMessage(ChatPanel::WORLD, "trên thế giới", "Minh Khôi", 0, minh, 7201);
    ChatPanel& p = open(ChatPanel::WORLD);
    p.openSenderPopup(0);
    ASSERT_TRUE(p.popup.isShow);
    EXPECT_EQ(ChatPanel::liveSender(p.popup.senderChar, 7201), minh);

    // It leaves the map (still held elsewhere): no longer read through.
    GameScr::players.remove(minh);
    EXPECT_EQ(ChatPanel::liveSender(p.popup.senderChar, 7201), nullptr);
    EXPECT_EQ(ChatPanel::liveSender(p.store[ChatPanel::WORLD][0].sender, 7201), nullptr);
    {
        mediatest::RecordingScope rec;
        DrawContext g;
        p.paint(g);
        EXPECT_TRUE(label(rec.rec(), "Minh Khôi")) << "the stored name";
    }
    // Gone for good, then back on the map under the same id: the new character is found.
    minh.reset();
    EXPECT_EQ(ChatPanel::liveSender(p.popup.senderChar, 7201), nullptr);
    const auto back = player(7201, "Minh Khôi");
    EXPECT_EQ(ChatPanel::liveSender(p.popup.senderChar, 7201), back);
    EXPECT_EQ(ChatPanel::liveSender({}, 100), Char::me());
    EXPECT_EQ(ChatPanel::liveSender({}, 0), nullptr);
    p.onAction(ChatPanel::ACTION_CHAT, std::string("Minh Khôi"));
    EXPECT_EQ(p.targetId, 7201);
}

TEST_F(ChatPanelTest, KeysAndTheClassicInterface) {
    ChatPanel& p = open(ChatPanel::AREA);
    // Desktop: while typing, the down key only takes the focus.
    p.input.setFocus(true);
    GameCanvas::keysPressed[22] = true;
    tick();
    EXPECT_FALSE(p.input.focused);
    EXPECT_TRUE(panelShown());
    // Typed keys go to the focused input only.
    p.keyPress('a');
    EXPECT_EQ(p.input.text, "");
    p.input.setFocus(true);
    p.keyPress('a');
    p.keyPress('b');
    EXPECT_EQ(p.input.text, "ab");
    p.input.setFocus(false);
    GameCanvas::keysPressed[22] = true;
    tick();
    EXPECT_FALSE(panelShown()) << "unfocused, the down key closes";
    EXPECT_EQ(p.input.text, "") << "closing resets";

    // Phones: the keypad's 8; with text typed it stays, empty it closes.
    Main::isPC = false;
    open(ChatPanel::AREA);
    p.input.setFocus(true);
    p.input.setText("x");
    GameCanvas::keysPressed[8] = true;
    tick();
    EXPECT_TRUE(panelShown());
    p.input.setText("");
    GameCanvas::keysPressed[8] = true;
    tick();
    EXPECT_FALSE(panelShown());

    // Off in the classic interface: shown, it gives the screen back; show and taps do nothing.
    open(ChatPanel::AREA);
    GameCanvas::isNewInterface = false;
    tick();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    p.show();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

TEST_F(ChatPanelTest, TheLayoutOnRecordedCalls) {
    IvraSkin::ensureLoaded();
    chat().addMessage(ChatPanel::WORLD, "trên thế giới", "Minh Khôi", 0, player(7201, "Minh Khôi"), 7201);
    struct Case {
        int32_t channel;
        bool inClan, input;
        const char* empty;  // the empty channel's note, or nullptr
    };
    const Case cases[] = {{ChatPanel::SYSTEM, false, false, "Chưa có tin nhắn"},
                          {ChatPanel::AREA, false, true, "Chưa có tin nhắn"},
                          {ChatPanel::GUILD, false, false, "Chưa có tin nhắn"},
                          {ChatPanel::GUILD, true, true, "Chưa có tin nhắn"},
                          {ChatPanel::WORLD, false, true, nullptr},
                          {ChatPanel::SERVER, false, false, "Chưa có tin nhắn"},
                          {ChatPanel::PRIVATE, false, true, "Chọn người để bắt đầu chat"}};
    // Labels are placed at their top plus the new interface's shift.
    const float shift = float(IvraFont::kVerticalShift);
    for (const Case& c : cases) {
        Char::me()->clan = c.inClan ? std::make_shared<ClanRecord>() : nullptr;
        ChatPanel& p = open(c.channel);
        // At 480 x 320: centred, moved 10 right and 8 up.
        ASSERT_EQ(p.panelX, 10);
        ASSERT_EQ(p.panelY, 27);
        mediatest::RecordingScope rec;
        DrawContext g;
        p.paint(g);
        const auto all = maptest::blits(rec.rec());
        const auto of = [&](const std::shared_ptr<Image>& img) { return maptest::blitsOf(all, maptest::textureOf(img)); };
        ASSERT_EQ(of(IvraSkin::panelBackground).size(), 1u);
        EXPECT_EQ(of(IvraSkin::panelBackground)[0].x, 10);
        EXPECT_EQ(of(IvraSkin::panelBackground)[0].y, 27);
        const auto close = of(IvraSkin::closeButton);
        ASSERT_EQ(close.size(), 1u);
        EXPECT_EQ(close[0].x + close[0].w / 2, 10 + 443);
        EXPECT_EQ(close[0].y + close[0].h / 2, 27 + 11);
        // The six titles centred on x + 94, one 15-pixel row each from y + 37; the current one's
        // highlight starts in its row.
        for (int32_t i = 0; i < ChatPanel::kChannels; ++i) {
            const auto t = label(rec.rec(), ChatPanel::kTabTitles[size_t(i)]);
            ASSERT_TRUE(t) << i;
            EXPECT_NEAR(t->dst.x + t->dst.w / 2, 104, 1) << i;
            EXPECT_GE(t->dst.y - shift, 64 + 15 * i) << i;
            EXPECT_LT(t->dst.y - shift, 64 + 15 * (i + 1)) << i;
        }
        const auto highlight = of(IvraSkin::tabSegment);
        ASSERT_FALSE(highlight.empty());
        EXPECT_EQ(highlight[0].x, 104 - 32);
        EXPECT_EQ(highlight[0].y, 64 + 15 * c.channel) << c.channel;
        // The input's box and the send button only where one can send.
        const auto box = of(IvraSkin::moneyBox);
        EXPECT_EQ(!box.empty(), c.input) << c.channel;
        EXPECT_EQ(label(rec.rec(), "Gửi").has_value(), c.input) << c.channel;
        if (c.input) {
            EXPECT_EQ(box[0].x, 10 + 157 + 2);
            EXPECT_EQ(box[0].y, 27 + 201 + 2);
            ASSERT_FALSE(of(IvraSkin::buttonLeft).empty());
            EXPECT_EQ(of(IvraSkin::buttonLeft)[0].x, 10 + 355);
            EXPECT_EQ(of(IvraSkin::buttonLeft)[0].y, 27 + 202);
        }
        if (c.empty) {
            const auto note = label(rec.rec(), c.empty);
            ASSERT_TRUE(note) << c.channel;
            EXPECT_NEAR(note->dst.x + note->dst.w / 2, 10 + 137 + 139, 1);
            EXPECT_EQ(note->dst.y - shift, 27 + 34 + 97);
        } else {
            // The prefix at x + 137 + 5 in gold, the text right after it, both on the first line.
            const auto prefix = label(rec.rec(), "Minh Khôi: ");
            const auto text = label(rec.rec(), "trên thế giới");
            ASSERT_TRUE(prefix);
            ASSERT_TRUE(text);
            EXPECT_EQ(prefix->dst.x, 10 + 137 + 5);
            EXPECT_EQ(prefix->dst.y - shift, 27 + 39);
            EXPECT_EQ(text->dst.x, prefix->dst.x + 4 * 11) << "after the 11 characters of the prefix";
            EXPECT_EQ(text->dst.y, prefix->dst.y);
            EXPECT_EQ(prefix->style.colour, IvraFont::toColor(0xF3C33C));
        }
    }

    // Chatting privately: "Đang chat:" and the target's name under the tabs.
    ChatPanel& p = open(ChatPanel::PRIVATE);
    p.targetId = 7201;
    p.targetName = "Minh Khôi";
    mediatest::RecordingScope rec;
    DrawContext g;
    p.paint(g);
    const auto head = label(rec.rec(), "Đang chat:");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->dst.y - shift, 27 + 37 + 95);
    EXPECT_TRUE(label(rec.rec(), "Minh Khôi"));
    EXPECT_TRUE(label(rec.rec(), "Chưa có tin nhắn")) << "a target but no message yet";
}

TEST_F(ChatPanelTest, TheGuildPrefixTakesTheRolesColour) {
    joinClan();
    ChatPanel& p = chat();
    for (int32_t role : {0, 1, 2, 3}) p.addMessage(ChatPanel::GUILD, "chào", "Thành viên", role, nullptr, 8200 + role);
    p.channel = ChatPanel::GUILD;
    const auto& list = p.store[ChatPanel::GUILD];
    EXPECT_EQ(p.nameColour(list[0]), 0xFF0000);
    EXPECT_EQ(p.nameColour(list[1]), 0x00CC00);
    EXPECT_EQ(p.nameColour(list[2]), 0x005325);
    EXPECT_EQ(p.nameColour(list[3]), 0xF3C33C);
    p.channel = ChatPanel::WORLD;
    EXPECT_EQ(p.nameColour(list[0]), 0xF3C33C) << "roles colour Guild lines only";
}

}  // namespace
