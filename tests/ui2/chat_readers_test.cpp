// The chat lines the dispatcher hands the new interface's chat store: a character's area line (44),
// a private message (-72), a World line (-71) and a clan's chat line (-51), in the new and the
// classic interface, and messages cut short.
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "core/ClanMessage.h"
#include "game/InfoMessage.h"
#include "game/InfoMessageBox.h"
#include "net/Cmd.h"
#include "testserver/Wire.h"

using chattest::ChatTest;
using gametest::dispatch;
using testserver::Body;

namespace {

// Builds message bodies by hand, pushes them through the dispatcher and checks where each one
// lands: the per-channel store, the box lines or, in the classic interface, the panel's own list.
// The body builders write their fields in the order the readers take them, so a change to the wire
// layout has to be made here too. Characters a test expects to be found on the map are added
// before the dispatch, because the readers look them up by id as the line arrives.
class ChatReadersTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        InfoMessageBox::getInstance().init();
    }
    static Body line(int32_t id, const std::string& name, const std::string& text) {
        return Body().i32(id).utf(name).utf(text);
    }
    // The fields up to the second 32-bit value after the sender are common to both kinds, and only
    // the tail differs. Kind 0 ends with the text and one byte, kind 1 with three bytes, so `text`
    // is ignored there. Any other kind gets no tail.
    static Body clanLine(int8_t kind, int32_t sender, const std::string& name, int8_t role, const std::string& text) {
        Body b;
        b.i8(kind).i32(1).i32(sender).utf(name).i8(role).i32(700000000);
        if (kind == 0) b.utf(text).i8(0);
        if (kind == 1) b.i8(1).i8(5).i8(0);
        return b;
    }
};

TEST_F(ChatReadersTest, EachLineReachesItsChannel) {
    const auto minh = player(7201, "Minh Khôi");
    // An area line carries an id and a text but no name, so the name has to come from the
    // character on the map. That is why 9999 leaves nothing behind, while 8800 below, whose
    // message brings its own name, is kept. The "|3|" is stripped before storing.
    dispatch(Cmd::CHAT, Body().i32(7201).utf("|3|chào cả khu"));
    dispatch(Cmd::CHAT, Body().i32(100).utf("tôi đây"));
    dispatch(Cmd::CHAT, Body().i32(9999).utf("ai đó đã đi"));
    dispatch(Cmd::CHAT_PLAYER, line(7201, "Minh Khôi", "Chào bạn, mình đây!"));
    dispatch(Cmd::CHAT_PLAYER, line(8800, "Người Lạ", "ở xa lắm"));
    dispatch(Cmd::CHAT_WORLD, line(7201, "Minh Khôi", "Chào cả kênh thế giới!"));
    dispatch(Cmd::CLAN_MESSAGE, clanLine(0, 8200, "Thành viên 1", 1, "Tối nay đi săn boss nhé"));
    dispatch(Cmd::CLAN_MESSAGE, clanLine(1, 8201, "Thành viên 2", 2, ""));

    const auto& s = chat().store;
    ASSERT_EQ(s[ChatPanel::AREA].size(), 2u) << "an unknown speaker's line is dropped";
    EXPECT_EQ(s[ChatPanel::AREA][0].text, "chào cả khu");
    EXPECT_EQ(s[ChatPanel::AREA][0].prefix, "Minh Khôi: ");
    EXPECT_EQ(s[ChatPanel::AREA][1].senderName, "Lục Vân") << "the own line the server sent back";
    ASSERT_EQ(s[ChatPanel::PRIVATE].size(), 2u);
    EXPECT_EQ(s[ChatPanel::PRIVATE][0].senderId, 7201);
    EXPECT_EQ(ChatPanel::liveSender(s[ChatPanel::PRIVATE][0].sender, 7201), minh);
    EXPECT_EQ(s[ChatPanel::PRIVATE][1].senderName, "Người Lạ") << "a sender off the map keeps its name and id";
    EXPECT_EQ(s[ChatPanel::PRIVATE][1].senderId, 8800);
    ASSERT_EQ(s[ChatPanel::WORLD].size(), 1u);
    EXPECT_EQ(s[ChatPanel::WORLD][0].senderId, 7201);
    ASSERT_EQ(s[ChatPanel::GUILD].size(), 1u) << "a bean request is no chat line";
    EXPECT_EQ(s[ChatPanel::GUILD][0].text, "Tối nay đi săn boss nhé");
    EXPECT_EQ(s[ChatPanel::GUILD][0].role, 1);
    // Two Area, two Private, one World and one Guild line make six. Filter 2 lets only the Guild
    // line through.
    EXPECT_EQ(chat().boxLines(0).size(), 6u);
    EXPECT_EQ(chat().boxLines(2).size(), 1u);
    // The line may still be queued or already be the current one, so either counts.
    EXPECT_TRUE(GameScr::chatBox->list->messages.size() > 0 || GameScr::chatBox->list->current)
        << "the classic bubble still shows the area line";
}

TEST_F(ChatReadersTest, TheClanBoardListedAgainAddsNoGuildLine) {
    joinClan();
    // The body is a complete kind 0 line, the same shape that adds a Guild message when
    // dispatched. Only the direct call with -1 makes the difference.
    Message m(Cmd::CLAN_MESSAGE, gametest::signedBytes(clanLine(0, 8200, "Thành viên 1", 0, "cũ rồi").bytes));
    Controller::getInstance().readClanMessage(m, -1);
    EXPECT_TRUE(chat().store[ChatPanel::GUILD].empty());
}

TEST_F(ChatReadersTest, TheClassicInterfaceKeepsPrivateMessagesInThePanelsList) {
    GameCanvas::isNewInterface = false;
    player(7201, "Minh Khôi");
    dispatch(Cmd::CHAT_PLAYER, line(7201, "Minh Khôi", "Chào bạn"));
    dispatch(Cmd::CHAT_PLAYER, line(8800, "Người Lạ", "ở xa lắm"));
    dispatch(Cmd::CHAT_WORLD, line(7201, "Minh Khôi", "thế giới"));
    // Three lines were dispatched but two are listed, as the World line does not go here.
    const auto& list = GameCanvas::panel->messages;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.get(0)->text, "ở xa lắm") << "newest first";
    ASSERT_TRUE(list.get(0)->speaker);
    EXPECT_EQ(list.get(0)->speaker->charId, 8800);
    EXPECT_EQ(list.get(0)->speaker->name, "Người Lạ");
    EXPECT_EQ(list.get(1)->speaker, GameScr::findPlayer(7201));
    EXPECT_FALSE(ChatPanel::hasInstance()) << "the new interface's store is not made";
}

TEST_F(ChatReadersTest, LinesCutShortAreDroppedAndTheNextOneRead) {
    struct Case {
        int8_t cmd;
        Body body;
    };
    // In order: no name, no text, two bytes where a four-byte id belongs, a length of 5000 with
    // only a few bytes behind it, and a kind 0 clan line that ends before its text.
    const Case cases[] = {
        {Cmd::CHAT_PLAYER, Body().i32(7201)},
        {Cmd::CHAT_PLAYER, Body().i32(7201).utf("Minh Khôi")},
        {Cmd::CHAT_WORLD, Body().i16(3)},
        {Cmd::CHAT_WORLD, Body().i32(7201).i16(5000).utf("x")},
        {Cmd::CLAN_MESSAGE, Body().i8(0).i32(1).i32(8200).utf("Thành viên 1").i8(0).i32(5)},
    };
    for (const Case& c : cases) dispatch(c.cmd, c.body);
    dispatch(Cmd::CHAT_WORLD, line(7201, "Minh Khôi", "vẫn nghe"));
    // The single World entry is the complete line sent last, so the count also shows that neither
    // short World line was stored in part.
    for (int32_t ch = 0; ch < ChatPanel::kChannels; ++ch)
        EXPECT_EQ(chat().store[size_t(ch)].size(), ch == ChatPanel::WORLD ? 1u : 0u) << ch;
}

}  // namespace
