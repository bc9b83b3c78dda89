// The readers of the classic screens' messages and what they hand to the screens' hooks.
#include "core/NoticeBox.h"
#include "dispatch/DispatchFixture.h"

using dispatchtest::dispatch;
using testserver::Body;

namespace {

// Adds nothing to the base fixture; it only gives these tests a group name of their own.
class ScreenHandlersTest : public dispatchtest::DispatchTest {};

// "Ngô" with its circumflex as a combining mark, as a server might send it.
const std::string kDecomposed = "Ngo\xCC\x82";
// The same word with the single character U+00F4, four bytes against the five of the other form.
// The two look alike but compare as different strings, so a test that sends one and expects the
// other passes only if the reader normalizes.
const std::string kComposed = "Ng\xC3\xB4";

}  // namespace

TEST_F(ScreenHandlersTest, TheCharacterListGoesToTheSelectionWithNamesInNfc) {
    std::vector<ListingEntry> got;
    int calls = 0;
    // The hook refers to this test's local variables, so it must not be called once the test has
    // returned.
    ScreenHandlers::onCharacterList = [&](std::vector<ListingEntry> e) {
        got = std::move(e);
        ++calls;
    };
    Body b;
    b.i8(2);
    // Each entry is an id, a name, three parts and the power. The power needs 64 bits, as
    // 1234567890123 does not fit in 32, and the second entry's -7, -1 and -5 check that the signs
    // survive.
    b.i32(101).utf(kDecomposed).i16(64).i16(1).i16(2).i64(1234567890123);
    b.i32(-7).utf("Bé").i16(-1).i16(12).i16(13).i64(-5);
    dispatch(0, b.bytes);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, 101);
    EXPECT_EQ(got[0].name, kComposed);
    EXPECT_EQ(got[0].part1, 64);
    EXPECT_EQ(got[0].part2, 1);
    EXPECT_EQ(got[0].part3, 2);
    EXPECT_EQ(got[0].power, 1234567890123);
    EXPECT_EQ(got[1].id, -7);
    EXPECT_EQ(got[1].name, "Bé");
    EXPECT_EQ(got[1].part1, -1);
    EXPECT_EQ(got[1].power, -5);
    dispatch(0, Body().i8(0).bytes);  // an empty list still shows the panel
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(got.empty());
}

TEST_F(ScreenHandlersTest, CreationTopUpAndTheServerFormReachTheirScreens) {
    int created = 0, topUp = 0;
    ScreenHandlers::onCreateCharacter = [&] { ++created; };
    ScreenHandlers::onCardTopUp = [&] { ++topUp; };
    std::string title;
    std::vector<ScreenHandlers::FormField> fields;
    ScreenHandlers::onServerForm = [&](const std::string& t, const std::vector<ScreenHandlers::FormField>& f) {
        title = t;
        fields = f;
    };
    // Character creation is asked for by the command alone, with an empty body.
    dispatch(2, {});
    dispatch(-28, Body().i8(9).bytes);
    dispatch(-28, Body().i8(8).bytes);  // another sub-command: not the top-up screen
    // The title is followed by the number of fields, then by a hint and a kind for each of them.
    // The title holds the decomposed name, so it has to be normalized as well.
    dispatch(-125, Body().utf("Nhập " + kDecomposed).i8(3).utf("Số").i8(0).utf("Tên").i8(1).utf("Mật khẩu").i8(2).bytes);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(topUp, 1);
    EXPECT_EQ(title, "Nhập " + kComposed);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].hint, "Số");
    EXPECT_EQ(fields[0].kind, 0);
    EXPECT_EQ(fields[2].hint, "Mật khẩu");
    EXPECT_EQ(fields[2].kind, 2);
    // A form without fields still reaches the hook: the three fields stored before are replaced by
    // none.
    dispatch(-125, Body().utf("").i8(0).bytes);
    EXPECT_TRUE(fields.empty());
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(ScreenHandlersTest, TheLuckyWheelOpensARoundOrShowsThePrizesAndIgnoresOtherKinds) {
    std::vector<int16_t> roundIcons, prizes;
    int8_t currency = 0;
    int32_t price = 0;
    int16_t ticket = 0;
    int rounds = 0, prizeCalls = 0;
    ScreenHandlers::onLuckyWheelRound = [&](std::vector<int16_t> icons, int8_t c, int32_t p, int16_t t) {
        roundIcons = std::move(icons);
        currency = c;
        price = p;
        ticket = t;
        ++rounds;
    };
    ScreenHandlers::onLuckyWheelPrizes = [&](std::vector<int16_t> icons) {
        prizes = std::move(icons);
        ++prizeCalls;
    };
    // Kind 0 is a round: three icons after their count, then the currency, the price and the
    // ticket. The icon -2 shows that ids are read as signed.
    dispatch(-127, Body().i8(0).i8(3).i16(540).i16(541).i16(-2).i8(1).i32(50000).i16(1234).bytes);
    dispatch(-127, Body().i8(1).i8(2).i16(7).i16(8).bytes);
    // Kind 5 calls neither hook, so both counters stay at 1.
    dispatch(-127, Body().i8(5).i8(1).bytes);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(roundIcons, (std::vector<int16_t>{540, 541, -2}));
    EXPECT_EQ(currency, 1);
    EXPECT_EQ(price, 50000);
    EXPECT_EQ(ticket, 1234);
    EXPECT_EQ(prizeCalls, 1);
    EXPECT_EQ(prizes, (std::vector<int16_t>{7, 8}));
}

TEST_F(ScreenHandlersTest, ClanMessagesOfEachKindReachTheBoardAfterTheNoticeBoxCloses) {
    std::vector<std::pair<Controller::ClanMessageFields, int32_t>> got;
    NoticeBox::show(std::string("Xin chờ"), std::nullopt, 0);
    ASSERT_TRUE(NoticeBox::showing);
    // Starts as true, so that only a call of the sink with the notice box closed can turn it
    // false.
    bool noticeOpenAtRecord = true;
    Controller::clanMessageSink = [&](const Controller::ClanMessageFields& f, int32_t position) {
        noticeOpenAtRecord = NoticeBox::showing;
        got.push_back({f, position});
    };
    // Kind 0 is a chat message. After the kind come the message id, the sender's id, name and
    // role, the time, the text and the highlight.
    dispatch(-51, Body().i8(0).i32(11).i32(5).utf(kDecomposed).i8(1).i32(700000000).utf("chào " + kDecomposed).i8(1).bytes);
    // Kind 1 carries the beans received and needed in place of a text. Kind 2, sent next, ends
    // after the time.
    dispatch(-51, Body().i8(1).i32(12).i32(6).utf("B").i8(2).i32(0).i8(3).i8(5).i8(1).bytes);
    // The time is the largest 32-bit value: 2147483647 + 1000000000 = 3147483647, which wraps to
    // -1147483649. The expected value is added up unsigned, since a signed overflow would be
    // undefined.
    dispatch(-51, Body().i8(2).i32(13).i32(7).utf("C").i8(2).i32(0x7FFFFFFF).bytes);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FALSE(noticeOpenAtRecord);
    // The references into the vector stay valid because no message is dispatched after this point
    // and so nothing more is added.
    const auto& chat = got[0].first;
    EXPECT_EQ(got[0].second, 0);
    EXPECT_EQ(chat.kind, 0);
    EXPECT_EQ(chat.messageId, 11);
    EXPECT_EQ(chat.senderId, 5);
    EXPECT_EQ(chat.senderName, kComposed);
    EXPECT_EQ(chat.senderRole, 1);
    // Times are sent relative to 1000000000: 700000000 becomes 1700000000, and the 0 of the second
    // message becomes 1000000000.
    EXPECT_EQ(chat.time, 1700000000);
    EXPECT_EQ(chat.text, "chào " + kComposed);
    EXPECT_EQ(chat.highlight, 1);
    const auto& beans = got[1].first;
    EXPECT_EQ(beans.received, 3);
    EXPECT_EQ(beans.needed, 5);
    EXPECT_TRUE(beans.moveToTop);
    EXPECT_EQ(beans.time, 1000000000);
    // The sum wraps as a 32-bit value.
    EXPECT_EQ(got[2].first.time, int64_t(int32_t(0x7FFFFFFFu + 1000000000u)));
    EXPECT_FALSE(got[2].first.moveToTop);
}
