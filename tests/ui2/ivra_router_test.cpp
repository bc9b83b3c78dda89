// The router of command -48: each sub-kind reaches its owner when its condition holds, others are
// left unread; the owners still built later read their reply's head within its bounds and drop it,
// the rank board and the seed timer read theirs and log a broken one themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LogCapture.h"
#include "core/CoreFixture.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "ui2/AuctionPanel.h"
#include "ui2/IvraRouter.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/SeedTimer.h"

namespace {

// Builds a message of command -48 whose first byte is the sub-kind the router reads, followed by
// the bytes of rest.
Message panelMessage(int sub, const testserver::Body& rest) {
    testserver::Body b;
    b.i8(sub).raw(rest.bytes);
    return Message(-48, std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
}

// Counts matching lines, not matches: a line that holds part twice still adds one.
size_t linesWith(const LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
}

class IvraRouterTest : public coretest::CoreTest {
protected:
    // Which sub-kinds are accepted depends on the interface flag and on which panels already
    // exist, so both go back to a known state before each test. A panel left by an earlier test
    // would let its sub-kind through with the classic interface.
    void SetUp() override {
        start();
        GameCanvas::isNewInterface = false;
        MailPanel::resetState();
        LuckyWheelPanel::resetState();
        PhucLoiPanel::resetState();
        RankBoard::resetState();
        AuctionPanel::resetState();
        SeedTimer::resetState();
    }
    void TearDown() override {
        GameCanvas::isNewInterface = false;
        SetUp();
    }
    // Goes through the Controller, not straight to the router, so a reader's failure meets the
    // same guard as a real reply and shows up as a "dispatch: " line.
    void dispatch(int sub, const testserver::Body& rest) {
        Message m = panelMessage(sub, rest);
        Controller::getInstance().onMessage(m);
    }
};

TEST_F(IvraRouterTest, EachSubKindReachesItsOwnerOnlyWhenItsConditionHolds) {
    struct Case {
        int sub;
        bool classic, newInterface;  // handled with the classic / the new interface
        // Text the owner must log when it is reached. Null skips the log check, leaving accepts()
        // and the absence of a guard line to decide.
        const char* line;
    };
    const Case cases[] = {
        {6, false, true, "ReadServerMail: "},
        {7, false, true, nullptr},
        {8, false, true, nullptr},
        {9, false, true, "Rank Ivra response: Số tab bảng xếp hạng không hợp lệ."},
        {10, false, true, "Read auction: "},
        {11, false, true, "Ivra seed state: Phản hồi thời gian Mầm không hợp lệ."},
        {12, true, true, "Ivra clan response: "},
        {5, false, false, nullptr},
        {13, false, false, nullptr},
        {255, false, false, nullptr},
    };
    const auto body = [](int sub) {
        testserver::Body b;
        switch (sub) {
            case 6: b.i8(2).i64(0); break;
            // No wheel request with id 77 was made in this test, and the body ends right after the
            // id, so there are no cells to read.
            case 7: b.i8(1).i32(77); break;
            case 8: b.i32(5).i8(1).i8(0); break;
            // 17 tabs are refused by the count check, which gives the exact text the table expects
            // for sub-kind 9.
            case 9: b.i8(0).i8(17); break;
            case 10: b.i8(2); break;
            case 11: b.i8(1); break;
            default: b.i8(1); break;
        }
        return b;
    };
    // The classic pass has to come first. The new-interface pass creates panels, and with those in
    // place 6, 8 and 10 would be accepted in the classic pass too, against the table.
    for (const bool on : {false, true}) {
        GameCanvas::isNewInterface = on;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "sub-kind " << c.sub << (on ? " new" : " classic"));
            // A fresh capture for each case, so the counts below cover a single dispatch.
            LogCapture log;
            dispatch(c.sub, body(c.sub));
            const bool handled = on ? c.newInterface : c.classic;
            EXPECT_EQ(IvraRouter::accepts(c.sub), handled);
            if (c.line) {
                // The zero matters as much as the one: it shows that a refused sub-kind did not
                // get as far as its owner.
                EXPECT_EQ(linesWith(log, c.line), handled ? 1u : 0u);
            }
            EXPECT_EQ(linesWith(log, "dispatch: "), 0u) << "no reader failed";
        }
    }
    // Panels made by those replies take their own sub-kinds with the classic interface too.
    GameCanvas::isNewInterface = false;
    EXPECT_TRUE(MailPanel::hasInstance());
    EXPECT_TRUE(IvraRouter::accepts(6));
    EXPECT_TRUE(IvraRouter::accepts(8));
    EXPECT_TRUE(IvraRouter::accepts(10));
    EXPECT_FALSE(IvraRouter::accepts(7)) << "the lucky wheel only with the new interface";
    EXPECT_FALSE(IvraRouter::accepts(9));
    EXPECT_FALSE(IvraRouter::accepts(11));
}

TEST_F(IvraRouterTest, ADroppedSubKindIsLeftUnreadAndAnotherCommandIsIgnored) {
    Message m = panelMessage(7, testserver::Body().i8(1).i32(5));
    IvraRouter::onMessage(m);
    // The message holds 1 + 1 + 4 = 6 bytes. Reading the sub-kind leaves 5.
    EXPECT_EQ(m.reader().available(), 5) << "only the sub-kind was read";
    EXPECT_FALSE(LuckyWheelPanel::hasInstance());
    // Its first byte is 12, a sub-kind accepted with either interface, so the command number alone
    // must make the router leave both bytes unread.
    Message other(-47, std::vector<int8_t>{12, 1});
    IvraRouter::onMessage(other);
    EXPECT_EQ(other.reader().available(), 2);
}

TEST_F(IvraRouterTest, RepliesAreReadWithinTheirBoundsAndBrokenOnesFailOnlyTheirMessage) {
    GameCanvas::isNewInterface = true;
    // A whole rank reply: two tabs, three rows.
    testserver::Body rank;
    // Reply kind 0, then the number of tabs. Each tab is a number, two texts and a 16-bit row
    // count, and each row is a number, a name and two 64-bit values.
    rank.i8(0).i8(2);
    rank.i32(1).utf("Sức mạnh").utf("Top 10").i16(2);
    rank.i32(1).utf("Kiếm Sĩ Gió").i64(900000).i64(0);
    rank.i32(2).utf("Cô Bé Lửa").i64(800000).i64(0);
    rank.i32(2).utf("Giàu có").utf("").i16(1);
    rank.i32(1).utf("Ông Lão Núi").i64(5).i64(0);
    dispatch(9, rank);
    ASSERT_EQ(RankBoard::getInstance().tabs.size(), 2u);
    EXPECT_EQ(RankBoard::getInstance().tabs[0].rows.size(), 2u);
    EXPECT_EQ(RankBoard::getInstance().tabs[1].rows[0].name, "Ông Lão Núi");
    struct Case {
        int sub;
        testserver::Body body;
        const char* what;
        // The guard's line, or the owner's own.
        const char* logged = "dispatch: ";
    };
    // Limits and lengths are tried apart: 200 tabs exceed the limit, while 16 pass it but no bytes
    // follow. 30000 and 100 rows do the same for the row count.
    const Case broken[] = {
        {9, testserver::Body().i8(0).i8(200), "more tabs than allowed", "Rank Ivra response: "},
        {9, testserver::Body().i8(0).i8(16), "more tabs than bytes", "Rank Ivra response: "},
        {9, testserver::Body().i8(0).i8(1).i32(1).utf("a").utf("b").i16(30000), "more rows than allowed",
         "Rank Ivra response: "},
        {9, testserver::Body().i8(0).i8(1).i32(1).utf("a").utf("b").i16(100), "more rows than bytes",
         "Rank Ivra response: "},
        {9, testserver::Body().i8(0).i8(1).i32(1).utf("a").utf("b").i16(-1), "a negative row count",
         "Rank Ivra response: "},
        {6, testserver::Body().i8(1).i32(4).i8(0).flag(true).i16(500), "a text beyond the message", "ReadServerMail: "},
        {8, testserver::Body().i8(1).i16(0), "a short request number", "PhucLoi response: "},
        {11, testserver::Body().i8(0).i64(1), "one time stamp of two", "Ivra seed state: "},
        {12, testserver::Body(), "no reply kind", "Ivra clan response: "},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        dispatch(c.sub, c.body);
        // One line exactly: the owner reports its broken reply once, under its own prefix.
        EXPECT_EQ(linesWith(log, c.logged), 1u);
        EXPECT_EQ(linesWith(log, "dropped"), 0u);
    }
    // Three of the broken rank replies announce one tab and fail at its rows. Had they been
    // written into the board while being read, two tabs would not be left.
    EXPECT_EQ(RankBoard::getInstance().tabs.size(), 2u) << "the tabs read before stay";
    // The next reply is handled as usual.
    LogCapture log;
    dispatch(10, testserver::Body().i8(1));
    EXPECT_EQ(linesWith(log, "Read auction: "), 1u) << "a result cut short";
}

}  // namespace
