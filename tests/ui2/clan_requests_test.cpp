// The clan request layer: each request's bytes, one tracked request at a time with its re-send on
// the injected clock and its matching by id, the counter's four stored bytes, the three reply kinds
// read whole before anything is kept (a reply cut short or failing its checks changes nothing).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "IvraPanelTest.h"
#include "base/Rms.h"
#include "host/testing/ManualClock.h"
#include "game/InfoMessageBox.h"
#include "media/ClanRecord.h"
#include "panel/TabPanel.h"
#include "ui2/IvraClanRequests.h"
#include "ui2/TrackedRequest.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/MemberInfo.h"

using testserver::Body;

namespace {

// Highest byte first, as in the messages and the stored counter. The unsigned copy gives the
// shifts plain bit values for negative numbers too: -2 becomes -1, -1, -1, -2.
std::vector<int8_t> be32(int32_t v) {
    const auto u = uint32_t(v);
    return {int8_t(u >> 24), int8_t(u >> 16), int8_t(u >> 8), int8_t(u)};
}

// Takes the first part by value, so the caller's bytes stay unchanged and calls can be nested.
std::vector<int8_t> cat(std::vector<int8_t> a, const std::vector<int8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The plain data request carries no id, unlike the tracked actions.
const std::vector<int8_t> kDataRequest = {12, 0};

// Sends requests through the static request layer and feeds replies back with route, with the own
// clan and a two-member list in place for them to land in. The pending request, the counter and
// the kept upgrades are static, so each test starts and ends with a reset.
class ClanRequestsTest : public ivratest::IvraPanelTest {
protected:
    // 7001 is 0x1B59, which shows up as the bytes 0, 0, 0x1B, 0x59 in the upgrade request.
    static constexpr int32_t kClanId = 7001;

    void SetUp() override {
        IvraPanelTest::SetUp();
        IvraClanRequests::resetState();
        // The id sent is the stored one plus one, so the first request of a test has id 42.
        ASSERT_TRUE(Rms::saveBytes(IvraClanRequests::kStorageKey, be32(41)));
        clan = std::make_shared<ClanRecord>();
        clan->id = kClanId;
        // Differs from the 3 in the upgrade reply, so a test can see the level being taken over.
        clan->level = 2;
        Char::me()->clan = clan;
        savedPanel = GameCanvas::panel;
        GameCanvas::panel = std::make_shared<TabPanel>();
        // The data reply names 8200 and 8299, so one entry finds its member here and the other
        // finds none.
        for (int32_t id : {8200, 8201}) {
            auto m = std::make_shared<MemberInfo>();
            m->charId = id;
            GameCanvas::panel->ownMemberList.add(m);
        }
    }
    void TearDown() override {
        IvraClanRequests::resetState();
        GameCanvas::panel = savedPanel;
        IvraPanelTest::TearDown();
    }
    // The warnings logged after the first `from` log lines.
    std::vector<std::string> warningsSince(size_t from) const {
        std::vector<std::string> out;
        const auto lines = log.lines();
        // `from` is a log size taken earlier, so older lines are skipped. If nothing was logged
        // since, the result is empty.
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].level == host::LogLevel::Warning) out.push_back(lines[i].text);
        return out;
    }
    bool warnedSince(size_t from, const std::string& start) const {
        for (const auto& w : warningsSince(from))
            if (w.rfind(start, 0) == 0) return true;
        return false;
    }
    std::vector<std::vector<int8_t>> sent() const {
        std::vector<std::vector<int8_t>> out;
        for (const auto& s : sentOf(Cmd::PANEL)) out.push_back(s.bytes);
        return out;
    }
    static Body upgradesReply(int32_t clanId, int entries, bool inOrder = true) {
        Body b;
        b.i8(2).flag(true).i32(clanId).i32(900).i32(45).i32(30).i64(5000000000LL).i8(entries);
        for (int i = 0; i < entries; ++i) {
            // Out of order swaps the middle two, giving kinds 0, 2, 1, 3: each is valid by itself
            // and just the sequence is wrong.
            const int kind = inOrder ? i : (i == 1 ? 2 : i == 2 ? 1 : i);
            b.i8(kind).i32(3 + i).i32(4 + i).i32(10).i32(100 * (i + 1)).i32(2).utf(i == 2 ? "Chưa đủ cấp bang" : "");
        }
        return b;
    }
    // A data reply for the clan: two members, a 40-slot chest with one item in slot 4, an emblem.
    static Body dataReply(int32_t clanId) {
        Body b;
        b.i8(0).flag(true).i32(clanId).i64(123456789012LL).i64(42).i32(7280).i32(1900000000);
        for (int s : {3, 7, 0, 11, 99}) b.i8(s);
        // Two entries of id, gold and gems.
        b.i8(2).i32(8200).i32(5000).i32(6).i32(8299).i32(1).i32(1);
        b.i8(40);
        // Each slot begins with a presence flag, and the item's fields follow only when it is set.
        for (int i = 0; i < 40; ++i) {
            b.flag(i == 4);
            if (i == 4) b.i16(5).i32(3).flag(true).i8(0);
        }
        b.flag(true).i16(15).i32(1).flag(false).i8(0);
        return b;
    }

    std::shared_ptr<ClanRecord> clan;
    std::shared_ptr<TabPanel> savedPanel;
};

TEST_F(ClanRequestsTest, EachActionSendsItsGoldenBytesWithTheNextId) {
    ClanUpgradeEntry entry;
    entry.kind = 2;
    entry.level = 5;
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get the entry
        // as their argument.
        void (*send)(const ClanUpgradeEntry&);
        std::vector<int8_t> payload;
        int8_t action;
    };
    // The payload is what follows the id. A deposit from slot 200 sends that byte as -56 and the
    // quantity 300 as 0, 0, 1, 0x2C; an upgrade sends the clan id, the kind and the current level
    // 5.
    const Case cases[] = {
        {"donate gold", [](const ClanUpgradeEntry&) { IvraClanRequests::requestDonate(true, 5000000000LL); },
         {0, 0, 0, 0, 1, 0x2A, 0x05, -14, 0}, 1},
        {"donate gems", [](const ClanUpgradeEntry&) { IvraClanRequests::requestDonate(false, 7); },
         {1, 0, 0, 0, 0, 0, 0, 0, 7}, 1},
        {"action 2", [](const ClanUpgradeEntry&) { IvraClanRequests::requestAction2(); }, {}, 2},
        {"action 3", [](const ClanUpgradeEntry&) { IvraClanRequests::requestAction3(-3); }, {-3}, 3},
        {"action 4", [](const ClanUpgradeEntry&) { IvraClanRequests::requestAction4(9); }, {9}, 4},
        {"disband", [](const ClanUpgradeEntry&) { IvraClanRequests::requestDisband(); }, {}, 5},
        {"deposit", [](const ClanUpgradeEntry&) { IvraClanRequests::requestDeposit(200, 300); },
         {int8_t(200), 0, 0, 1, 0x2C}, 6},
        {"withdraw", [](const ClanUpgradeEntry&) { IvraClanRequests::requestWithdraw(39); }, {39}, 7},
        {"upgrade", [](const ClanUpgradeEntry& e) { IvraClanRequests::requestUpgrade(kClanId, e); },
         {0, 0, 0x1B, 0x59, 2, 0, 0, 0, 5}, 8},
    };
    int32_t id = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.sent.clear();
        c.send(entry);
        const std::vector<int8_t> want = cat(cat({12, c.action}, be32(id)), c.payload);
        ASSERT_EQ(sent(), std::vector<std::vector<int8_t>>{want});
        EXPECT_EQ(Rms::loadBytes(IvraClanRequests::kStorageKey), be32(id)) << "all 32 bits are stored";
        // The reply with the same id frees the one slot for a tracked request. Without it the next
        // case would be dropped.
        route(12, Body().i8(1).i32(id).flag(true).utf(""));
        EXPECT_FALSE(IvraClanRequests::isRequestPending());
        ++id;
    }
    recorder.sent.clear();
    IvraClanRequests::requestClanData();
    EXPECT_EQ(sent(), std::vector<std::vector<int8_t>>{kDataRequest});
}

TEST_F(ClanRequestsTest, RequestsOutsideTheirRangesOrWithABlockedEntrySendNothing) {
    ClanUpgradeEntry blocked;
    blocked.blockedText = "Chưa đủ cấp bang";
    IvraClanRequests::requestUpgrade(kClanId, blocked);
    // 256 is the first index that no longer fits the single byte it is sent in.
    IvraClanRequests::requestDeposit(256, 1);
    IvraClanRequests::requestDeposit(0, 0);
    IvraClanRequests::requestWithdraw(-1);
    IvraClanRequests::requestWithdraw(256);
    IvraClanRequests::requestAction4(-1);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(IvraClanRequests::isRequestPending());
    // Turned off last, so the refusals above come from the values themselves and not from this
    // switch.
    GameCanvas::isNewInterface = false;
    IvraClanRequests::requestDonate(true, 5);
    IvraClanRequests::requestClanData();
    EXPECT_TRUE(sent().empty()) << "the new interface is off";
}

TEST_F(ClanRequestsTest, AnotherIdLeavesTheRequestPendingAndItGoesAgainWithTheSameBytes15SecondsAfterItsLastSend) {
    IvraClanRequests::requestUpgrade(kClanId, ClanUpgradeEntry{});
    const std::vector<int8_t> first = sent().at(0);
    // The second request is not queued either: after the first is answered, nothing of it is sent.
    IvraClanRequests::requestDonate(true, 100);
    EXPECT_EQ(sent().size(), 1u) << "a second request while one waits is dropped";

    harness.clock().advanceMs(4000);
    // Id 999 is not the waiting 42, so the failure it reports does not end the request.
    route(12, Body().i8(1).i32(999).flag(false).utf("Không rõ yêu cầu"));
    EXPECT_TRUE(IvraClanRequests::isRequestPending());
    EXPECT_EQ(sent().back(), kDataRequest) << "every result asks the clan data";
    recorder.sent.clear();
    // 4000 + 10999 is 14999 ms since the send, one short of the limit. The foreign reply in
    // between did not restart the wait.
    harness.clock().advanceMs(10999);
    IvraClanRequests::tickPendingRequest();
    EXPECT_TRUE(sent().empty());
    harness.clock().advanceMs(1);
    IvraClanRequests::tickPendingRequest();
    // The repeated bytes include the old id, so no new one is drawn from the counter, and a data
    // request follows.
    EXPECT_EQ(sent(), (std::vector<std::vector<int8_t>>{first, kDataRequest}));
    recorder.sent.clear();
    harness.clock().advanceMs(15000);
    // Asking whether a request waits is not a pure read: it runs the re-send check itself, so no
    // tick is needed here.
    EXPECT_TRUE(IvraClanRequests::isRequestPending()) << "the check runs first";
    EXPECT_EQ(sent(), (std::vector<std::vector<int8_t>>{first, kDataRequest}));

    route(12, Body().i8(1).i32(42).flag(true).utf("Nâng cấp thành công"));
    EXPECT_FALSE(IvraClanRequests::isRequestPending());
    recorder.sent.clear();
    harness.clock().advanceMs(60000);
    IvraClanRequests::tickPendingRequest();
    EXPECT_TRUE(sent().empty());
}

TEST_F(ClanRequestsTest, TheCounterGoesOnFromItsFourStoredBytesAndWrapsWithoutRepeating) {
    struct Case {
        const char* what;
        std::vector<int8_t> stored;
        int32_t next;
    };
    // A stored entry may be shorter than four bytes: the single byte 5 counts as 5 and the next id
    // is written back in four. After the largest value the counter goes on at the smallest.
    const Case cases[] = {
        {"past a byte", be32(0x1FF), 0x200},
        {"an older one-byte entry", {5}, 6},
        {"the largest", be32(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min()},
        {"-1 wraps to 0 and on", be32(-2), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the unanswered request of the previous case, which would block the next one, and
        // lets the counter be read from storage again.
        IvraClanRequests::resetState();
        ASSERT_TRUE(Rms::saveBytes(IvraClanRequests::kStorageKey, c.stored));
        recorder.sent.clear();
        IvraClanRequests::requestDisband();
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0], cat({12, 5}, be32(c.next)));
        EXPECT_EQ(Rms::loadBytes(IvraClanRequests::kStorageKey), be32(c.next));
    }
}

TEST_F(ClanRequestsTest, UpgradesAreKeptOnlyWhenAllFourEntriesReadInOrderForTheOwnClan) {
    route(12, upgradesReply(kClanId, 4));
    ASSERT_EQ(IvraClanRequests::upgrades.size(), 4u);
    EXPECT_EQ(IvraClanRequests::upgradesClanId, kClanId);
    EXPECT_EQ(IvraClanRequests::clanCapsules, 900);
    // The amount exceeds 32 bits, so a narrower read anywhere would change it.
    EXPECT_EQ(IvraClanRequests::clanCards, 5000000000LL);
    EXPECT_EQ(IvraClanRequests::upgrades[2].blockedText, "Chưa đủ cấp bang");
    EXPECT_EQ(clan->level, 3) << "the level of kind 0 is the clan's";
    EXPECT_EQ(clan->contribution, 900);
    // A copy, compared after each refused reply to show that nothing was partly overwritten.
    const auto kept = IvraClanRequests::upgrades;

    struct Case {
        const char* what;
        Body reply;
        const char* logged;
    };
    Body cut = upgradesReply(kClanId, 4);
    // The cut falls in the last entry, after three have already been read in full.
    cut.bytes.resize(cut.bytes.size() - 3);
    const Case cases[] = {
        {"three entries", upgradesReply(kClanId, 3), "Ivra clan response: Invalid clan upgrade count"},
        {"kinds out of order", upgradesReply(kClanId, 4, false), "Ivra clan response: Invalid clan upgrade kind"},
        {"cut short", cut, "Ivra clan response: "},
        {"another clan", upgradesReply(kClanId + 1, 4), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t mark = log.size();
        route(12, c.reply);
        EXPECT_EQ(IvraClanRequests::upgrades, kept);
        EXPECT_EQ(IvraClanRequests::clanCapsules, 900);
        if (c.logged) EXPECT_TRUE(warnedSince(mark, c.logged));
        else EXPECT_TRUE(warningsSince(mark).empty());
    }
    route(12, Body().i8(2).flag(false));
    // An answer without a clan does empty the list, unlike a refused one, and the owner id goes
    // back to -1.
    EXPECT_TRUE(IvraClanRequests::upgrades.empty());
    EXPECT_EQ(IvraClanRequests::upgradesClanId, -1);
}

TEST_F(ClanRequestsTest, ADataReplyFillsTheClanAndTheMembersOnlyOnceReadWhole) {
    Body cut = dataReply(kClanId);
    // The cut lands in the emblem, the last part of the reply. Gold, chest and members were read
    // long before it and still must not be kept.
    cut.bytes.resize(cut.bytes.size() - 4);
    route(12, cut);
    EXPECT_TRUE(warned("Ivra clan response: "));
    EXPECT_EQ(clan->clanGold, 0) << "a reply cut short keeps nothing";
    EXPECT_TRUE(clan->chest.empty());
    EXPECT_EQ(GameCanvas::panel->ownMemberList.get(0)->goldDonated, 0);

    route(12, dataReply(kClanId));
    EXPECT_EQ(clan->clanGold, 123456789012LL);
    EXPECT_EQ(clan->clanGems, 42);
    EXPECT_EQ(clan->fallbackIconId, 7280);
    EXPECT_EQ(clan->iconExpiry, 1900000000);
    EXPECT_EQ(clan->skillIds, (std::array<int32_t, 5>{3, 7, 0, 11, 99}));
    ASSERT_EQ(clan->chest.size(), 40u);
    ASSERT_TRUE(clan->chest[4]);
    EXPECT_EQ(clan->chest[4]->quantity, 3);
    EXPECT_EQ(clan->chest[4]->inventoryIndex, 4) << "an item's index is its slot";
    EXPECT_FALSE(clan->chest[3]);
    ASSERT_TRUE(clan->iconItem);
    const auto& m = GameCanvas::panel->ownMemberList;
    EXPECT_EQ(m.get(0)->goldDonated, 5000);
    EXPECT_EQ(m.get(0)->gemsDonated, 6);
    EXPECT_EQ(m.get(1)->goldDonated, 0) << "an id not in the list is skipped";

    // A chest of size 0 still reads the emblem's presence.
    const size_t mark = log.size();
    // No members, no slots and no emblem. It follows a full reply, so the empty chest and the null
    // emblem show that old contents are replaced and not merged.
    route(12, Body().i8(0).flag(true).i32(kClanId).i64(1).i64(2).i32(-1).i32(0).i8(1).i8(2).i8(3).i8(4).i8(5).i8(0).i8(0).flag(false));
    EXPECT_TRUE(warningsSince(mark).empty());
    EXPECT_TRUE(clan->chest.empty());
    EXPECT_FALSE(clan->iconItem);
}

TEST_F(ClanRequestsTest, ADataReplyForAnotherClanAsksAgainAndOneWithoutAClanClearsOnlyTheUpgrades) {
    route(12, dataReply(kClanId + 5));
    // The repeated request has an extra byte 1 after the action, which sets it apart from the
    // plain one.
    EXPECT_EQ(sent(), (std::vector<std::vector<int8_t>>{{12, 0, 1}}));
    EXPECT_TRUE(clan->chest.empty());

    route(12, upgradesReply(kClanId, 4));
    // A value set by hand, so any write to the record by the next reply would show.
    clan->clanGold = 77;
    route(12, Body().i8(0).flag(false));
    EXPECT_TRUE(IvraClanRequests::upgrades.empty());
    EXPECT_EQ(clan->clanGold, 77) << "the clan record stays";
    EXPECT_EQ(Char::me()->clan, clan);
}

TEST_F(ClanRequestsTest, RepliesAreReadWithTheNewInterfaceOffAndResultsShowTheirText) {
    // The switch stops requests from being sent, but a reply that arrives is still read and kept.
    GameCanvas::isNewInterface = false;
    route(12, upgradesReply(kClanId, 4));
    EXPECT_EQ(IvraClanRequests::upgrades.size(), 4u);
    GameCanvas::isNewInterface = true;
    // Empties the upgrades together with the clan id they belong to, so neither is left without
    // the other.
    IvraClanRequests::resetClanRequests();
    EXPECT_TRUE(IvraClanRequests::upgrades.empty());
    EXPECT_EQ(IvraClanRequests::upgradesClanId, -1);
}

}  // namespace
