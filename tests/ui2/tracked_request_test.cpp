// The tracked request of the new-interface panels, for the three owners' parameters (mail, clan
// requests, auction): the bytes of a request and of its re-sends on the injected clock, which
// results end it, which stored counters give way to a random start, the counter's four stored
// bytes (an older one-byte entry read as before) and its wrap, a re-send held back, a payload that
// cannot be written.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/DataWriter.h"
#include "base/LogCapture.h"
#include "base/Rms.h"
#include "base/Checked.h"
#include "host/testing/ManualClock.h"
#include "net/Cmd.h"
#include "support/Harness.h"
#include "support/SentRecorder.h"
#include "ui2/TrackedRequest.h"

namespace {

using Match = TrackedRequest::Match;
using Restart = TrackedRequest::Restart;

// One row per owner, holding what differs between them. The tests loop over the rows, so a new
// owner added to the table is run through the shared checks too.
struct Owner {
    const char* name;
    const char* key;
    int32_t subKind;
    Match match;
    // Decides when a stored counter is given up. BelowOne restarts for 0 and negative values,
    // while Missing continues from them (0 gives 1, -5 gives -4) and restarts only when the
    // counter reads as -1 or cannot be read.
    Restart restart;
};
const Owner kOwners[] = {
    {"mail", "IvraMailRequest", 6, Match::IdAndKind, Restart::BelowOne},
    {"clan", "IvraClanRequest", 12, Match::Id, Restart::Missing},
    {"auction", "IvraAuctionRequest", 10, Match::IdAndKind, Restart::Missing},
};

// Big-endian bytes, the form of both the stored counter and the id in a request: 42 becomes 0, 0,
// 0, 42. The shifts work on the unsigned value, so a negative counter is split by its bit pattern.
std::vector<int8_t> be32(int32_t v) {
    const auto u = uint32_t(v);
    return {int8_t(u >> 24), int8_t(u >> 16), int8_t(u >> 8), int8_t(u)};
}

// Builds requests whose callbacks point back into the fixture, so a request made here must not
// outlive the test.
class TrackedRequestTest : public ::testing::Test {
protected:
    TrackedRequest make(const Owner& o) {
        TrackedRequest::Params p;
        p.storageKey = o.key;
        p.match = o.match;
        p.restart = o.restart;
        // Reads the flag at the moment of each send, so a test can hold back or release a request
        // after it was made.
        p.maySend = [this] { return allowed; };
        p.afterResend = [this] { ++afterResends; };
        p.buildFailurePrefix = std::string(o.name) + " request: ";
        return TrackedRequest(p);
    }
    // A failed save is a fatal failure, but the assertion returns only from this helper; the
    // calling test goes on.
    static void store(const char* key, std::vector<int8_t> bytes) { ASSERT_TRUE(Rms::saveBytes(key, bytes)); }
    // A missing entry and an empty one both come back as an empty list.
    static std::vector<int8_t> stored(const char* key) { return Rms::loadBytes(key).value_or(std::vector<int8_t>{}); }

    // Declared first, so the harness is built before the recorder and destroyed after it.
    test::Harness h{{.fixedMetricsText = true}};
    test::SentRecorder rec;
    bool allowed = true;
    int afterResends = 0;
};

TEST_F(TrackedRequestTest, TheSameBytesGoOutAgainEvery15SecondsUntilItsResultArrives) {
    for (const Owner& o : kOwners) {
        SCOPED_TRACE(o.name);
        // The recorder and the callback count are shared by the three rounds, and the sizes
        // checked below count from zero.
        rec.sent.clear();
        afterResends = 0;
        store(o.key, be32(41));
        TrackedRequest t = make(o);
        const auto id = t.start(o.subKind, 13, [](DataWriter& w) {
            w.writeUnsignedByte(2);
            w.writeInt(7001);
            w.writeInt(-2);
        });
        ASSERT_EQ(id, 42);
        // The sub-kind, the kind 13 and the id 42 in four bytes, then the payload: the byte 2,
        // 7001 as 0, 0, 0x1B, 0x59 (27 * 256 + 89), and -2 as -1, -1, -1, -2.
        const std::vector<int8_t> want = {int8_t(o.subKind), 13, 0, 0, 0, 42, 2, 0, 0, 0x1B, 0x59, -1, -1, -1, -2};
        ASSERT_EQ(rec.sent.size(), 1u);
        EXPECT_EQ(rec.sent[0].cmd, Cmd::PANEL);
        EXPECT_EQ(rec.sent[0].bytes, want);
        EXPECT_EQ(stored(o.key), be32(42)) << "the counter is stored before the request goes out";
        for (int resend = 1; resend <= 2; ++resend) {
            // One millisecond short of the interval nothing may go out; the next millisecond
            // brings the re-send. The second round shows that the interval counts anew from the
            // last re-send.
            h.clock().advanceMs(TrackedRequest::kResendMs - 1);
            t.check();
            EXPECT_EQ(rec.sent.size(), size_t(resend));
            h.clock().advanceMs(1);
            t.check();
            ASSERT_EQ(rec.sent.size(), size_t(resend + 1));
            EXPECT_EQ(rec.sent.back().bytes, want) << "re-send " << resend << " is byte-identical";
            EXPECT_EQ(afterResends, resend);
        }
        // A result that does not match must leave the request pending, or the matching one on the
        // next line would find nothing to end.
        EXPECT_FALSE(t.finish(43, 13)) << "another id";
        EXPECT_TRUE(t.finish(42, 13));
        EXPECT_FALSE(t.isPending());
        h.clock().advanceMs(60000);
        t.check();
        // The first transmission and the two re-sends.
        EXPECT_EQ(rec.sent.size(), 3u) << "nothing after the result";
        EXPECT_FALSE(t.finish(42, 13)) << "a result that came twice";
    }
}

TEST_F(TrackedRequestTest, TheMailAndTheAuctionMatchTheKindTooTheClanOnlyTheId) {
    for (const Owner& o : kOwners) {
        SCOPED_TRACE(o.name);
        store(o.key, be32(99));
        TrackedRequest t = make(o);
        // An empty writer is allowed and gives a request without a payload.
        ASSERT_EQ(t.start(o.subKind, 12, {}), 100);
        const bool byIdAlone = o.match == Match::Id;
        // The request was sent with kind 12 and the result carries 13. Matching by id alone ends
        // it; matching by id and kind refuses it and keeps it pending.
        EXPECT_EQ(t.finish(100, 13), byIdAlone) << "the id with another kind";
        EXPECT_EQ(t.isPending(), !byIdAlone);
        if (!byIdAlone) {
            h.clock().advanceMs(TrackedRequest::kResendMs);
            // The recorder is not cleared between owners in this test, so the re-send is measured
            // against the size just before it.
            const size_t before = rec.sent.size();
            t.check();
            EXPECT_EQ(rec.sent.size(), before + 1) << "the request is still sent again";
            EXPECT_TRUE(t.finish(100, 12));
        }
    }
}

TEST_F(TrackedRequestTest, StoredCountersContinueOrGiveWayToARandomStartByTheOwnersRule) {
    struct Case {
        const char* what;
        // None deletes the entry, while an empty list stores one of zero length.
        std::optional<std::vector<int8_t>> entry;
        // The id that follows, or none for a random start.
        std::optional<int32_t> mail, clanOrAuction;
    };
    // A one-byte entry is read as a signed number, so 127 is followed by 128, which then needs the
    // four-byte form. The largest value wraps to the smallest under both rules: the stored value
    // itself is not below one, so BelowOne does not restart.
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, std::nullopt},
        {"empty", std::vector<int8_t>{}, std::nullopt, std::nullopt},
        {"one byte -1 of an older run", std::vector<int8_t>{-1}, std::nullopt, std::nullopt},
        {"one byte 0", std::vector<int8_t>{0}, std::nullopt, 1},
        {"one byte -5", std::vector<int8_t>{-5}, std::nullopt, -4},
        {"one byte 127", std::vector<int8_t>{127}, 128, 128},
        {"four bytes 128", be32(128), 129, 129},
        {"four bytes 0", be32(0), std::nullopt, 1},
        {"four bytes -1", be32(-1), std::nullopt, std::nullopt},
        {"four bytes largest", be32(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int32_t>::min()},
        {"three bytes", std::vector<int8_t>{1, 2, 3}, std::nullopt, std::nullopt},
    };
    for (const Owner& o : kOwners) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(o.name) + ", " + c.what);
            Rms::deleteFile(o.key);
            if (c.entry) store(o.key, *c.entry);
            TrackedRequest t = make(o);
            // Has to be read before nextId, which overwrites the entry.
            const int32_t before = TrackedRequest::loadCounter(o.key);
            const int32_t id = t.nextId();
            const std::optional<int32_t> want = o.restart == Restart::BelowOne ? c.mail : c.clanOrAuction;
            // The unsigned addition gives the wrapped successor even for the largest counter,
            // where a signed one would overflow.
            if (want) EXPECT_EQ(id, *want);
            else EXPECT_NE(id, int32_t(uint32_t(before) + 1u)) << "a random start, not the stored value";
            EXPECT_EQ(stored(o.key), be32(id)) << "all 32 bits are stored";
            EXPECT_EQ(t.nextId(), int32_t(uint32_t(id) + 1u)) << "then one more per request";
        }
    }
}

TEST_F(TrackedRequestTest, IdsGoOnAcrossRunsFromTheStoredFourBytes) {
    store("IvraMailRequest", {127});
    int32_t last = 0;
    {
        // The inner scope destroys the first object before the second is made, so the counter can
        // pass between them only through the stored bytes.
        TrackedRequest run1 = make(kOwners[0]);
        EXPECT_EQ(run1.nextId(), 128);
        last = run1.nextId();
    }
    TrackedRequest run2 = make(kOwners[0]);
    // The first run used 128 and 129, so this one must give 130.
    EXPECT_EQ(run2.nextId(), last + 1) << "129 stays 129 across the restart, not the byte -127";
}

TEST_F(TrackedRequestTest, AResendHeldBackIsTriedAgain15SecondsLaterAndResetKeepsTheCounter) {
    TrackedRequest t = make(kOwners[0]);
    allowed = false;
    // An id is used and the request becomes pending even though its first transmission is not
    // allowed.
    const auto id = t.start(6, 12, [](DataWriter& w) { w.writeInt(5); });
    ASSERT_TRUE(id);
    EXPECT_TRUE(rec.sent.empty()) << "no transmission while held back";
    EXPECT_TRUE(t.isPending());
    h.clock().advanceMs(TrackedRequest::kResendMs);
    t.check();
    EXPECT_TRUE(rec.sent.empty());
    allowed = true;
    // The refused try at 15 seconds restarted the interval, so the next one is due at 30 seconds
    // and not as soon as sending is allowed again.
    h.clock().advanceMs(TrackedRequest::kResendMs - 1);
    t.check();
    EXPECT_TRUE(rec.sent.empty()) << "the held-back one counted as a try";
    h.clock().advanceMs(1);
    t.check();
    ASSERT_EQ(rec.sent.size(), 1u);
    // The callback ran for the re-send that really went out and not for the tries held back before
    // it.
    EXPECT_EQ(afterResends, 1);
    // Drops the pending request and its bytes but leaves the counter alone, so the next id follows
    // the one already used.
    t.reset();
    EXPECT_FALSE(t.isPending());
    EXPECT_TRUE(t.pendingBytes().empty());
    EXPECT_EQ(t.nextId(), int32_t(uint32_t(*id) + 1u));
}

TEST_F(TrackedRequestTest, APayloadThatCannotBeWrittenSendsNothingAndUsesNoId) {
    LogCapture log;
    store("IvraClanRequest", be32(500));
    TrackedRequest t = make(kOwners[1]);
    // start catches the writer's CheckError, logs it behind the owner's prefix and returns no id
    // instead of letting the exception through.
    EXPECT_FALSE(t.start(12, 1, [](DataWriter&) { throw CheckError("text too long"); }));
    EXPECT_FALSE(t.isPending());
    EXPECT_TRUE(rec.sent.empty());
    EXPECT_EQ(stored("IvraClanRequest"), be32(500));
    EXPECT_TRUE(log.contains(host::LogLevel::Warning, "clan request: text too long"));
    // 501 and not 502: the failed attempt left the stored 500 as it was.
    EXPECT_EQ(t.start(12, 1, {}), 501);
}

}  // namespace
