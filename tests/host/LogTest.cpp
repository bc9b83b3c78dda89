/*
 * Exercises the host log from outside: tag stripping, the replaceable sink, whole lines on stderr
 * and the log file with its one kept predecessor, then the capture of descriptor 2. Tests that
 * need to read lines swap in a sink that fills a local vector and hand the previous sink back,
 * because the log functions are static and share it. The threaded test goes below the sink and
 * points the descriptor itself at a file. Paths start at AMBREL_DATA_DIR, which must be set, since
 * the result of getenv goes straight into a path.
 */
#include "host/Log.h"
#include "host/StderrCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Colour and bold tags go, nested or not, while an italic tag, a lone less-than sign and a tag
// without its closing bracket stay in the text.
TEST(Log, StripsRichTextTags) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<color=red>Lỗi</color> mạng", "Lỗi mạng"},
        {"<b>đậm</b>", "đậm"},
        {"<color=#ff0000ff><b>x</b></color>", "x"},
        {"a < b and <i>kept</i>", "a < b and <i>kept</i>"},
        {"<color=unterminated", "<color=unterminated"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::Log::stripTags(c.in), c.out) << c.in;
}

TEST(Log, SinkReceivesStrippedLinesWithLevelAndRestores) {
    std::vector<std::pair<host::LogLevel, std::string>> lines;
    auto previous = host::Log::setSink([&](host::LogLevel l, const std::string& s) { lines.emplace_back(l, s); });
    host::Log::info("<b>one</b>");
    host::Log::warning("two");
    host::Log::error(">> QUIT <<");
    // The sink refers to the local vector, so it is taken out before the first ASSERT, which could
    // leave the test early.
    host::Log::setSink(std::move(previous));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(host::LogLevel::Info, std::string("one")));
    EXPECT_EQ(lines[1].first, host::LogLevel::Warning);
    EXPECT_EQ(lines[2], std::make_pair(host::LogLevel::Error, std::string(">> QUIT <<")));
}

// Lines written by many threads at once reach stderr whole, one per line.
TEST(Log, ConcurrentLinesOnStderrNeverInterleave) {
    const auto path = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "stderr-capture.txt";
    std::fflush(stderr);
    // Keeps a second handle on the real stderr, because the dup2 below closes descriptor 2 before
    // reusing its number.
    const int saved = dup(2);
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    dup2(fileno(f), 2);
    constexpr int kThreads = 8, kLines = 200;
    const std::string payload(120, 'x');
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is copied since the loop changes it while threads run; the payload
            // can be shared because every thread is joined before it dies.
            threads.emplace_back([&, t] {
                for (int i = 0; i < kLines; ++i) host::Log::info("t" + std::to_string(t) + " " + payload);
            });
        }
        for (auto& th : threads) th.join();
    }
    // Flushed while descriptor 2 still points at the file, so buffered text can't end up on the
    // real stderr.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(f);

    std::ifstream in(path);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.find(payload) == std::string::npos) continue;  // other output (sanitizers) is ignored
        ++count;
        EXPECT_EQ(line.substr(0, 3), "I t") << line;
        // Level and space make 2, a tag such as "t7 " makes 3, the payload 120: 125 characters.
        // This holds only while thread numbers have one digit.
        EXPECT_EQ(line.size(), 2 + 3 + payload.size()) << line;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The run's log file holds what the terminal shows and what is for the file alone; the next run's
// file keeps the one before beside it.
TEST(Log, TheLogFileTakesEveryLineAndTheNextRunKeepsTheOneBefore) {
    const auto dir = std::filesystem::path(std::getenv("AMBREL_DATA_DIR")) / "log-file-test";
    // A log left by an earlier run would otherwise be moved to client.old.log on the first open.
    // The directory is gone too, so openFile has to create it.
    std::filesystem::remove_all(dir);
    const auto path = dir / "client.log";
    std::vector<std::string> shown;
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& s) { shown.push_back(s); });
    // With no file open this line goes nowhere: it is missing from both the file and the sink
    // below.
    host::Log::fileOnly(host::LogLevel::Info, "before any file");
    ASSERT_TRUE(host::Log::openFile(path));
    host::Log::info("<b>one</b>");
    host::Log::fileOnly(host::LogLevel::Warning, "library chatter");
    host::Log::closeFile();
    host::Log::info("after the file");
    EXPECT_EQ(fileText(path), "I one\nW library chatter\n");
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "after the file"})) << "the chatter stays off the terminal";

    ASSERT_TRUE(host::Log::openFile(path));
    host::Log::error("two");
    host::Log::closeFile();
    host::Log::setSink(std::move(previous));
    EXPECT_EQ(fileText(path), "E two\n");
    EXPECT_EQ(fileText(dir / "client.old.log"), "I one\nW library chatter\n");
    // The parent of this path is the regular file client.log, so no directory can be made there
    // and the open fails.
    EXPECT_FALSE(host::Log::openFile(dir / "client.log" / "in-a-file"));
    host::Log::closeFile();
}

TEST(StderrCapture, CatchesWhatIsWrittenToTheDescriptorAndGivesItBack) {
    {
        host::StderrCapture capture;
        std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
        // A direct write goes past stdio, which shows that the descriptor is captured and not just
        // the stream; both texts come back in the order written.
        ASSERT_EQ(::write(2, "raw\n", 4), 4);
        EXPECT_EQ(capture.finish(), "ALSA lib pcm.c: Unknown PCM default\nraw\n");
        EXPECT_EQ(capture.finish(), "");
    }
    // Given back: a second capture sees only its own lines.
    host::StderrCapture again;
    std::fprintf(stderr, "second\n");
    EXPECT_EQ(again.finish(), "second\n");
}

}  // namespace
