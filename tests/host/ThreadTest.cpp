/*
 * Checks how threads are named and started: the first thread to take the name "Main" is recorded
 * as the main one, and no later thread can become it. That record is process-wide, so the fixture
 * clears it before and after each test. Most tests run short workers that write into locals, and
 * join them before reading the results.
 */
#include "host/Thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/Log.h"

namespace {

class ThreadNames : public ::testing::Test {
protected:
    void SetUp() override { host::Thread::resetMainThreadForTests(); }
    void TearDown() override { host::Thread::resetMainThreadForTests(); }
};

TEST_F(ThreadNames, MainIsRecordedAndAnsweredWithoutNames) {
    EXPECT_FALSE(host::Thread::isMainThread());
    host::Thread::setCurrentName("Main");
    EXPECT_TRUE(host::Thread::isMainThread());
    EXPECT_EQ(host::Thread::currentName(), "Main");

    // A plain std::thread inherits the kernel name "Main" but is not the main thread.
    bool otherIsMain = true;
    std::string otherName = "unset";
    std::thread([&] {
        otherIsMain = host::Thread::isMainThread();
        otherName = host::Thread::currentName();
    }).join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_NE(otherName, "Main");
}

TEST_F(ThreadNames, NoOtherThreadBecomesMain) {
    host::Thread::setCurrentName("Main");
    auto previous = host::Log::setSink([](host::LogLevel, const std::string&) {});
    // Starts true so that a worker which never ran would fail the test. The second worker keeps an
    // earlier true through the ||, and starts only after the first is joined.
    bool isMain = true;
    std::string name;
    std::thread([&] {
        host::Thread::setCurrentName("Main");
        isMain = host::Thread::isMainThread();
        name = host::Thread::currentName();
    }).join();
    auto worker = host::Thread::start("Main", [&] { isMain = isMain || host::Thread::isMainThread(); });
    worker.join();
    host::Log::setSink(std::move(previous));
    EXPECT_FALSE(isMain);
    EXPECT_NE(name, "Main");
    EXPECT_TRUE(host::Thread::isMainThread());
}

TEST_F(ThreadNames, LongNamesAreCutTo15BytesOnACharacterBoundary) {
    std::string plain, vietnamese;
    std::thread([&] {
        host::Thread::setCurrentName("ConnectThread-GameSession");
        plain = host::Thread::currentName();
        // In UTF-8 the name has 14 bytes up to the "c" and "ữ" takes 3 more, so a cut at 15 would
        // split it; it is dropped whole.
        host::Thread::setCurrentName("Luồng-đọcữa-xyz");  // "ữ" straddles the 15-byte limit
        vietnamese = host::Thread::currentName();
    }).join();
    EXPECT_EQ(plain, "ConnectThread-G");
    EXPECT_EQ(vietnamese, "Luồng-đọc");  // 14 bytes
}

TEST_F(ThreadNames, WorkersAreNamedAndBelowPriorityIsNicer) {
    std::string name;
    int workerNice = 0;
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    auto t = host::Thread::start(
        "Http",
        [&] {
            name = host::Thread::currentName();
            workerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        },
        host::Priority::Below);
    t.join();
    EXPECT_EQ(name, "Http");
    // Below adds 5 and stops at 19, the highest niceness: 0 becomes 5, 16 becomes 19.
    EXPECT_EQ(workerNice, std::min(own + 5, 19));
}

TEST_F(ThreadNames, AnExceptionInAWorkerIsLoggedNotFatal) {
    std::vector<std::string> lines;
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& s) { lines.push_back(s); });
    // An exception leaving a std::thread's function would end the process. The join comes before
    // lines is read, so the logged line is already there.
    host::Thread::start("Boom", [] { throw std::runtime_error("bad data"); }).join();
    host::Log::setSink(std::move(previous));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Boom"), std::string::npos);
}

}  // namespace
