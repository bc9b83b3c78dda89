// The two dispatch stages, their registration tables and the guard around each message.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "dispatch/Controller2.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/DispatchFixture.h"
#include "testserver/FrameRecorder.h"

using dispatchtest::dispatch;
using testserver::Body;

namespace {

// Test codes from the still-free set of the protocol table.
constexpr int8_t kCodeA = -124;
constexpr int8_t kCodeB = -123;

// Handlers registered here go into tables reached through static calls, not held by the fixture,
// so each test must leave both codes free for the next one.
class DispatcherTest : public dispatchtest::DispatchTest {
protected:
    // The tests' lambdas capture the fixture by reference, so they have to leave the tables while
    // it still exists. Both codes are removed from both stages whether or not the test used them,
    // and the base clean-up runs last.
    void TearDown() override {
        Controller::unregisterHandlers(kCodeA);
        Controller::unregisterHandlers(kCodeB);
        Controller2::unregisterHandlers(kCodeA);
        Controller2::unregisterHandlers(kCodeB);
        DispatchTest::TearDown();
    }
    // Handlers append here as they run, so the content shows which handler ran, in what order and
    // what it read.
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(DispatcherTest, AMessageTakenByTheSecondStageNeverReachesTheFirst) {
    Controller::registerHandler(kCodeA, "A", [&](Message& m) { seen.push_back("1:" + std::to_string(m.reader().readByte())); });
    Controller2::registerHandler(kCodeA, "A", [&](Message& m) { seen.push_back("2:" + std::to_string(m.reader().readByte())); });
    Controller::registerHandler(kCodeB, "B", [&](Message&) { seen.push_back("1:B"); });
    dispatch(kCodeA, Body().i8(7).bytes);
    dispatch(kCodeB, {});
    EXPECT_EQ(seen, (std::vector<std::string>{"2:7", "1:B"}));
    // The return value tells whether stage two took the message: code A has a handler there, code
    // B only in stage one.
    Message a = dispatchtest::message(kCodeA, {1});
    Message b = dispatchtest::message(kCodeB, {});
    EXPECT_TRUE(Controller2::getInstance().handle(a));
    EXPECT_FALSE(Controller2::getInstance().handle(b));
}

TEST_F(DispatcherTest, SubCommandHandlersReadAfterTheirByteAndWinOverTheWholeCommand) {
    Controller::registerHandler(kCodeA, "A", [&](Message& m) { seen.push_back("whole:" + std::to_string(m.reader().readByte())); });
    Controller::registerSubHandler(kCodeA, 3, "A3", [&](Message& m) { seen.push_back("sub3:" + std::to_string(m.reader().readByte())); });
    Controller2::registerSubHandler(kCodeA, 4, "A4", [&](Message& m) { seen.push_back("stage2 sub4:" + std::to_string(m.reader().available())); });
    // Stage two has a sub-handler for this code too, but only for 4. Looking at the 3 must not use
    // it up, or stage one could not choose sub3, which then reads 9. No stage knows 5, so the
    // whole-command handler gets the body from its start and reads the 5 itself. With {4, 1, 2},
    // two bytes are left after the sub-command.
    dispatch(kCodeA, {3, 9});
    dispatch(kCodeA, {5, 9});
    dispatch(kCodeA, {4, 1, 2});
    EXPECT_EQ(seen, (std::vector<std::string>{"sub3:9", "whole:5", "stage2 sub4:2"}));
    // A later registration replaces the earlier one.
    Controller::registerSubHandler(kCodeA, 3, "A3", [&](Message&) { seen.push_back("again"); });
    // There is nothing after the sub-command byte, so the replaced handler would have failed on
    // its read and logged an error.
    dispatch(kCodeA, {3});
    EXPECT_EQ(seen.back(), "again");
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(DispatcherTest, AFailingMessageLogsOneLineWithItsCodeNameSubAndStepButNotItsBytesAndTheNextIsHandled) {
    Controller::registerSubHandler(kCodeA, 2, "TEST_A", [&](Message& m) {
        // The step named last before the exception is the one quoted in the log line.
        Controller::markStep("the long field");
        m.reader().readLong();
    });
    Controller::registerHandler(kCodeB, "TEST_B", [&](Message& m) { seen.push_back(m.reader().readUTF()); });
    dispatch(kCodeA, {2, 0x41, 0x42, 0x43});  // "ABC": far from a long
    dispatch(kCodeB, Body().utf("next").bytes);
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "dispatch: stage 1 message -124 TEST_A sub 2 failed at the long field: end of data");
    EXPECT_EQ(seen, (std::vector<std::string>{"next"}));
}

TEST_F(DispatcherTest, AnUnknownCodeIsReleasedSilentlyAndACommandWithoutItsSubCommandIsReported) {
    dispatch(kCodeA, {1, 2, 3});
    dispatch(kCodeB, {});
    EXPECT_EQ(log.size(), 0u);
    Controller::registerSubHandler(kCodeA, 1, "A1", [&](Message&) { seen.push_back("A1"); });
    dispatch(kCodeA, {9});  // a sub-command nobody handles: silent too
    EXPECT_EQ(log.size(), 0u);
    // With only sub-handlers registered, an empty body gives nothing to choose by, which is an
    // error; the same empty body under an unregistered code stayed silent above.
    dispatch(kCodeA, {});
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "dispatch: message -124 has no sub-command");
    EXPECT_TRUE(seen.empty());
}

TEST_F(DispatcherTest, ANonStandardExceptionIsCaughtToo) {
    // An int does not derive from std::exception, so the log has no message text to quote, and the
    // step reads "start" because the handler marked none.
    Controller2::registerHandler(kCodeA, "A", [](Message&) { throw 42; });
    dispatch(kCodeA, {});
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "dispatch: stage 2 message -124 A failed at start: unknown failure");
}

// The dispatcher's fuzz targets start from seeds: every code the two stages register has a frame
// in the seed corpus (a frame is i8 code, u16 length, payload), so each handler is reached.
TEST_F(DispatcherTest, EveryRegisteredCodeHasASeedFrame) {
    std::set<int> seeded;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(AMBREL_SOURCE_DIR) /
                                                                 "tests/fuzz/corpus/dispatcher")) {
        std::ifstream in(file.path(), std::ios::binary);
        // Codes are narrowed to int8_t so that a byte such as 0x84 counts as -124, matching the
        // signed loop below.
        for (const auto& f : testserver::FrameRecorder::seedFrames({std::istreambuf_iterator<char>(in), {}}))
            seeded.insert(int8_t(f.cmd));
    }
    std::string missing;
    int registered = 0;
    for (int code = -128; code < 128; ++code) {
        // The body is empty, so a code that has only sub-handlers shows up as noSubCommand rather
        // than as an entry; either one counts as registered.
        Message m = dispatchtest::message(code, {});
        bool known = false;
        for (const DispatchTable* table : {&Controller::table(), &Controller2::table()}) {
            const auto found = table->find(m);
            known = known || found.entry || found.noSubCommand;
        }
        if (!known) continue;
        ++registered;
        // One frame per code is enough here; sub-commands without a seed are not noticed.
        if (!seeded.count(code)) missing += " " + std::to_string(code);
    }
    // Without this floor, empty tables would leave nothing missing and the test would pass without
    // checking anything.
    EXPECT_GT(registered, 80);
    EXPECT_TRUE(missing.empty()) << "codes without a seed:" << missing;
}
