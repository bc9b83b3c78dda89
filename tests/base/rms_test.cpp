/*
 * Exercises the key-value storage that keeps each entry as a file in the storage folder:
 * encodings, file names, deletion, sealing and use from several threads. Calls on the main thread
 * touch the files directly. Calls from another thread put one job into a single shared slot and
 * wait until the main thread runs Rms::serviceJobs, directly or through Main::onFixedTick. The
 * fixture names the test thread as the main one and empties the store before each test, so a test
 * that starts a worker must also serve its job, or expect the waiter to give up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "base/Checked.h"
#include "base/DataWriter.h"
#include "base/Rms.h"
#include "base/Utf8.h"
#include "core/Main.h"
#include "host/Codec.h"
#include "host/Config.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/Thread.h"

namespace fs = std::filesystem;

namespace {

// Values wrap to a signed byte, so 200 and -56 build the same element.
std::vector<int8_t> bytes(std::initializer_list<int> values) {
    std::vector<int8_t> out;
    for (int v : values) out.push_back(static_cast<int8_t>(v));
    return out;
}

// Binary mode returns the bytes as they lie on disk, without newline translation.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The test thread plays the main thread "Main".
class RmsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both names must match for storage calls on this thread to run at once. Otherwise they
        // would wait for a job that nobody serves.
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        Rms::clearAll(false);
    }

    // Serves storage jobs on this thread until the worker's answer is ready.
    template <class T>
    T serveUntilReady(std::future<T>& f) {
        // A zero wait just polls, so the thread stays free to serve. Blocking in get() straight
        // away would leave the worker's job unserved until its waiter gave up.
        while (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            Rms::serviceJobs();
            std::this_thread::yield();
        }
        return f.get();
    }

    static void waitForPendingJob() {
        // Returns once a request is fully posted; other states keep it spinning. There is no time
        // limit, so a worker that posts a job must already have been started.
        while (Rms::jobState() != Rms::kSaveRequested && Rms::jobState() != Rms::kLoadRequested)
            std::this_thread::yield();
    }
};

TEST_F(RmsTest, IntegerEntriesAreOneSignedByte) {
    EXPECT_TRUE(Rms::saveInt("k", 200));
    // One byte is kept: 200 - 256 = -56. Values outside -128 to 127 therefore don't survive a
    // save.
    EXPECT_EQ(Rms::loadInt("k"), -56);
    EXPECT_EQ(Rms::loadBytes("k"), bytes({-56}));
    Rms::saveInt("k", -1);
    EXPECT_EQ(Rms::loadInt("k"), -1);  // the same as a missing entry
    Rms::saveInt("k", 127);
    EXPECT_EQ(Rms::loadInt("k"), 127);
    EXPECT_EQ(Rms::loadInt("missing"), -1);
    // An entry with no bytes gives -1 from loadInt, as a missing one does; loadBytes still tells
    // the two apart.
    Rms::saveBytes("empty", {});
    EXPECT_EQ(Rms::loadInt("empty"), -1);
    EXPECT_EQ(Rms::loadBytes("empty"), std::vector<int8_t>{});  // present, not missing
    EXPECT_FALSE(Rms::loadBytes("missing").has_value());
    EXPECT_FALSE(Rms::loadText("missing").has_value());
}

TEST_F(RmsTest, TextEntriesRoundTripAndUseAFreshShift) {
    const std::string text = "Bạn có muốn đổi máy chủ khác không?";
    EXPECT_TRUE(Rms::saveText("t", text));
    EXPECT_EQ(Rms::loadText("t"), text);
    EXPECT_TRUE(Rms::saveText("empty", ""));
    EXPECT_EQ(Rms::loadText("empty"), "");
    // Two bytes of marker, two of shift and four of length make the 8.
    EXPECT_EQ(Rms::loadBytes("empty")->size(), 8u);  // marker, shift and length, no body

    bool differs = false;
    const std::vector<int8_t> first = *Rms::loadBytes("t");
    // Two draws may give the same shift by chance, so one equal record proves nothing; the test
    // allows five tries.
    for (int i = 0; i < 5 && !differs; ++i) {
        Rms::saveText("t", text);
        differs = *Rms::loadBytes("t") != first;
    }
    EXPECT_TRUE(differs);

    // The header is well formed, shift 0 and length 4, but "!!!!" is not base64, so the text reads
    // as missing.
    Rms::saveBytes("corrupt", bytes({0, 0, 0, 4, '!', '!', '!', '!'}));
    EXPECT_FALSE(Rms::loadText("corrupt").has_value());
}

TEST_F(RmsTest, LongTextsAreStoredWhateverTheShiftAndOverTheLimitNothingIsWritten) {
    // Each save draws a new shift; the old 16-bit record held these only for the lowest shifts
    // (8.5 KB about one try in 16, 20 KB never).
    const auto textOf = [](size_t bytes) {
        std::string t;
        while (t.size() < bytes) t += "Đảo Sương Mù, máy chủ số ";
        // A split letter is no problem, because the text is base64-encoded byte by byte and never
        // has to be valid UTF-8.
        return t.substr(0, bytes);  // exactly that many bytes, a letter cut at the end included
    };
    struct Case {
        size_t bytes;
        int saves;
    };
    // The shift decides whether a unit takes one, two or three bytes, so repeated saves of one
    // text give bodies of different lengths.
    for (const Case c : {Case{8500, 32}, Case{20000, 32}, Case{300000, 4}, Case{Rms::kMaxTextBytes, 2}}) {
        const std::string text = textOf(c.bytes);
        for (int i = 0; i < c.saves; ++i) {
            ASSERT_TRUE(Rms::saveText("long", text)) << c.bytes << " try " << i;
            ASSERT_EQ(Rms::loadText("long"), text) << c.bytes << " try " << i;
        }
    }

    // One byte over: refused before anything is written, with a log line; the entry keeps its text.
    ASSERT_TRUE(Rms::saveText("long", "trước"));
    // Raw bytes are compared rather than the text: a rewrite of the same text under a new shift
    // would read back equal and go unnoticed.
    const std::vector<int8_t> before = *Rms::loadBytes("long");
    LogCapture log;
    EXPECT_FALSE(Rms::saveText("long", std::string(Rms::kMaxTextBytes + 1, 'a')));
    EXPECT_FALSE(Rms::saveText("fresh", std::string(Rms::kMaxTextBytes + 1, 'a')));
    EXPECT_EQ(Rms::loadBytes("long"), before);
    EXPECT_FALSE(Rms::loadBytes("fresh").has_value());
    EXPECT_EQ(log.size(), 2u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, host::LogLevel::Error);
}

TEST_F(RmsTest, TextEntriesOfTheOlderRecordFormStillRead) {
    DataWriter older;
    // Stores the form without a marker, i16 shift and 16-bit length, which loadText has to
    // recognise by itself.
    older.writeShiftedText("Chơi Tài Khoản");
    ASSERT_TRUE(Rms::saveBytes("acc", *older.getData()));
    EXPECT_EQ(Rms::loadText("acc"), "Chơi Tài Khoản");
    // Saving again writes the stored form, read the same way.
    ASSERT_TRUE(Rms::saveText("acc", "Chơi Tài Khoản"));
    // 0x80 is the high byte of the marker -32768, written first.
    EXPECT_EQ((*Rms::loadBytes("acc"))[0], int8_t(0x80));
    EXPECT_EQ(Rms::loadText("acc"), "Chơi Tài Khoản");
}

TEST_F(RmsTest, ServerMadeNamesStayInsideTheStorageFolder) {
    const fs::path root = host::config().dataRoot();
    const fs::path folder = Rms::storageFolder();
    EXPECT_EQ(folder, root / "store");
    // The explicit length 3 keeps the zero byte and the b; from the literal alone the string would
    // end after a.
    const std::string nul("a\0b", 3);
    const std::vector<std::string> keys = {"../escape", "a/b", "a\\b", "..", ".", "/etc/passwd", nul,
                                           "4ImgByName_../../x", "x/../../y"};
    for (const std::string& key : keys) {
        ASSERT_TRUE(Rms::saveBytes(key, bytes({1, 2}))) << key;
        EXPECT_EQ(Rms::loadBytes(key), bytes({1, 2})) << key;
    }
    // Every entry is a plain file directly in store/; nothing else appeared in the data root.
    size_t files = 0;
    // The walk doesn't descend, so a key that made a subfolder fails the regular-file check. The
    // count also shows that no two keys share a file, as that would leave fewer files than keys.
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_TRUE(e.is_regular_file()) << e.path();
        ++files;
    }
    EXPECT_EQ(files, keys.size());
    // A key that climbed one level, such as ../escape, would show up here as a first path part
    // outside the four allowed names.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const fs::path rel = fs::relative(e.path(), root);
        const std::string top = rel.begin()->string();
        EXPECT_TRUE(top == "store" || top == "keys" || top == "logs" || top == "ambrel.conf") << rel;
    }
    // Deleting has to map a key to the same file name as saving did, or the folder would not end
    // up empty.
    for (const std::string& key : keys) Rms::deleteFile(key);
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(RmsTest, DeletingAPreferenceRemovesItsEntryAndAFailureIsLogged) {
    LogCapture log;
    ASSERT_TRUE(Rms::saveInt("data", 3));
    ASSERT_TRUE(Rms::saveInt("svselect", 1));
    Rms::deleteDataPreference();
    EXPECT_EQ(Rms::loadInt("data"), -1);
    EXPECT_EQ(Rms::loadInt("svselect"), 1) << "only that key";
    Rms::deletePreference("svselect");
    EXPECT_EQ(Rms::loadInt("svselect"), -1);
    Rms::deletePreference("never-stored");
    EXPECT_EQ(log.size(), 0u) << "a missing key is no failure";

    // A key whose entry cannot be deleted (a folder stands there).
    const fs::path blocked = Rms::storageFolder() / "data";
    // The inner folder matters: an empty directory could be removed like a file, a filled one
    // can't.
    fs::create_directory(blocked);
    fs::create_directory(blocked / "inner");
    Rms::deleteDataPreference();
    bool logged = false;
    // rfind with position 0 tests for a prefix, so whatever follows the fixed text may vary.
    for (const auto& l : log.lines())
        logged = logged || (l.level == host::LogLevel::Error && l.text.rfind("loi xoa RMS --------------------------", 0) == 0);
    EXPECT_TRUE(logged);
    fs::remove_all(blocked);
}

TEST_F(RmsTest, ProtectedTextsAreSealedAndUnreadableEntriesReadAsMissing) {
    const std::string password = "mậtkhẩu123";
    ASSERT_TRUE(Rms::saveProtectedText("pass", password));
    EXPECT_EQ(Rms::loadProtectedText("pass"), password);

    // The stored record holds the sealed form, not the text (nor its base64).
    const std::optional<std::string> stored = Rms::loadText("pass");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->rfind("v1:", 0), 0u);
    EXPECT_EQ(stored->find(password), std::string::npos);
    const std::string file = fileText(Rms::storageFolder() / "pass");
    EXPECT_EQ(file.find(password), std::string::npos);
    const std::string b64 = host::base64Encode({reinterpret_cast<const uint8_t*>(password.data()), password.size()});
    EXPECT_EQ(stored->find(b64), std::string::npos);

    // An entry stored in the clear, a tampered one and a missing one all read as missing.
    Rms::saveText("pass", password);
    EXPECT_FALSE(Rms::loadProtectedText("pass").has_value());
    std::string tampered = *stored;
    // The replacement differs from the old character in every case, B for an A and A for the rest,
    // so exactly one character changes and the length stays.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    Rms::saveText("pass", tampered);
    EXPECT_FALSE(Rms::loadProtectedText("pass").has_value());
    EXPECT_FALSE(Rms::loadProtectedText("nothing").has_value());
}

TEST_F(RmsTest, ClearAllKeepsTheFrontDoorOnlyWhenAsked) {
    for (const char* key : {"NewInterface", "svselect", "acc", "AM_skill"}) Rms::saveInt(key, 1);
    fs::create_directories(Rms::storageFolder() / "music" / "deep");
    // The temporary stream closes at the end of the statement, so the file is written and no
    // longer open when the store is cleared.
    std::ofstream(Rms::storageFolder() / "music" / "deep" / "f") << "x";

    // With true, NewInterface and svselect stay while the other entries and the nested folder go.
    // With false, below, those two go as well.
    Rms::clearAll(true);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    EXPECT_EQ(Rms::loadInt("svselect"), 1);
    EXPECT_EQ(Rms::loadInt("acc"), -1);
    EXPECT_EQ(Rms::loadInt("AM_skill"), -1);
    EXPECT_FALSE(fs::exists(Rms::storageFolder() / "music"));

    Rms::clearAll(false);
    EXPECT_TRUE(fs::is_empty(Rms::storageFolder()));

    fs::remove_all(Rms::storageFolder());
    Rms::clearAll(true);  // a missing folder: nothing to do
    fs::create_directories(Rms::storageFolder());
}

TEST_F(RmsTest, AWriteFailureOnTheMainThreadIsReported) {
    // A folder where the entry's file would go: the rename over it fails.
    fs::create_directories(Rms::storageFolder() / "blocked" / "inner");
    LogCapture log;
    // saveBytes lets the error out to a main-thread caller, while saveInt and saveText catch it,
    // log a line and return false. Reading the folder as an entry gives the missing value and logs
    // nothing.
    EXPECT_THROW(Rms::saveBytes("blocked", bytes({1})), std::exception);
    EXPECT_FALSE(Rms::saveInt("blocked", 1));
    EXPECT_FALSE(Rms::saveText("blocked", "x"));
    EXPECT_EQ(Rms::loadInt("blocked"), -1);
    EXPECT_EQ(log.size(), 2u);  // the two that do not throw log instead
}

TEST_F(RmsTest, NamesTooLongForAFileNameAreStoredAndKeptApart) {
    // An 85-letter name from the server escapes to far more than the 255 bytes of a file name.
    std::string name;
    while (utf8::length(name) < 85) name += "Ảnh Đảo Sương Mù ";
    name = utf8::prefix(name, 85);
    // The two names differ in the last byte alone, so cutting long names to fit would put both
    // into one file.
    const std::string sibling = name.substr(0, name.size() - 1) + "x";
    // Such a key gets a digest as its file name. Saving, loading and deleting must all derive the
    // same digest from the key.
    ASSERT_TRUE(host::Store::isDigestName(host::Store::keyToFileName(name)));
    EXPECT_TRUE(Rms::saveBytes(name, bytes({1, 2, 3})));
    EXPECT_TRUE(Rms::saveText(sibling, "Tải dữ liệu"));
    EXPECT_EQ(Rms::loadBytes(name), bytes({1, 2, 3}));
    EXPECT_EQ(Rms::loadText(sibling), "Tải dữ liệu");
    Rms::deleteFile(name);
    EXPECT_FALSE(Rms::loadBytes(name).has_value());
    EXPECT_EQ(Rms::loadText(sibling), "Tải dữ liệu");
    Rms::clearAll(false);
    EXPECT_TRUE(fs::is_empty(Rms::storageFolder()));
}

TEST_F(RmsTest, JobsFromAnotherThreadAreServedOnTheMainTick) {
    Rms::saveBytes("data", bytes({7, 8, 9}));
    Main main;
    auto load = std::async(std::launch::async, [] { return Rms::loadBytes("data"); });
    // Without this wait the tick could run before the request is posted, and get() would then
    // block until the worker gave up.
    waitForPendingJob();
    main.onFixedTick();  // the warm-up ticks serve storage too
    EXPECT_EQ(load.get(), bytes({7, 8, 9}));
    // State 0 means the slot is free for the next asker.
    EXPECT_EQ(Rms::jobState(), 0);

    auto save = std::async(std::launch::async, [] { return Rms::saveText("worker", "Đang tải"); });
    EXPECT_TRUE(serveUntilReady(save));
    EXPECT_EQ(Rms::loadText("worker"), "Đang tải");

    auto missing = std::async(std::launch::async, [] { return Rms::loadInt("nothing"); });
    EXPECT_EQ(serveUntilReady(missing), -1);

    LogCapture log;
    fs::create_directories(Rms::storageFolder() / "blocked" / "inner");  // the rename over it fails
    auto failing = std::async(std::launch::async, [] { return Rms::saveInt("blocked", 1); });
    EXPECT_FALSE(serveUntilReady(failing));  // the failed write reaches the asking thread
    EXPECT_EQ(Rms::jobState(), 0);
}

TEST_F(RmsTest, ASecondAskerIsRefusedWhileAJobIsPending) {
    LogCapture log;
    // No tick runs until both refusals have been checked, so this job keeps the slot. Its own wait
    // is limited, so the steps up to serveUntilReady have to finish within that time.
    auto save = std::async(std::launch::async, [] { return Rms::saveBytes("first", std::vector<int8_t>{1}); });
    waitForPendingJob();
    auto load = std::async(std::launch::async, [] { return Rms::loadBytes("second"); });
    EXPECT_FALSE(load.get().has_value());  // refused at once, before any tick
    // The message names the pending key but takes its verb from the refused call: the job called
    // first is a save, yet the text says loading.
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "Cannot load RMS second because current is loading first"));
    auto save2 = std::async(std::launch::async, [] { return Rms::saveBytes("third", std::vector<int8_t>{3}); });
    EXPECT_FALSE(save2.get());
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "Cannot save RMS third because current is saving first"));
    EXPECT_TRUE(serveUntilReady(save));
    EXPECT_EQ(Rms::loadBytes("first"), bytes({1}));
    EXPECT_FALSE(Rms::loadBytes("third").has_value());
}

TEST_F(RmsTest, ConcurrentAskersNeverOverwriteEachOthersJob) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 40;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> workers;
    // Each worker writes into its own inner vector. Bits of one std::vector<bool> share memory, so
    // a single one for all threads would be a data race.
    std::vector<std::vector<bool>> saved(kThreads, std::vector<bool>(kRounds));
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &saved, &running] {
            for (int i = 0; i < kRounds; ++i) {
                const std::string key = "w" + std::to_string(t) + "_" + std::to_string(i);
                saved[t][i] = Rms::saveBytes(key, bytes({t, i}));
            }
            // Counted down after the last save has returned, so at zero no worker is still waiting
            // for an answer.
            --running;
        });
    }
    // Serving has to keep pace: a waiter that timed out would report false although its bytes
    // could still land, which the check of refused saves below does not allow.
    while (running > 0) {
        Rms::serviceJobs();
        std::this_thread::yield();
    }
    for (auto& w : workers) w.join();
    int written = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kRounds; ++i) {
            const auto b = Rms::loadBytes("w" + std::to_string(t) + "_" + std::to_string(i));
            if (saved[t][i]) {
                ++written;
                EXPECT_EQ(b, bytes({t, i}));  // its own bytes under its own key
            } else {
                EXPECT_FALSE(b.has_value());  // a refused save left nothing behind
            }
        }
    }
    // Guards against an empty pass, in which every save was refused and no bytes were compared.
    EXPECT_GT(written, 0);
    EXPECT_EQ(Rms::jobState(), 0);
}

TEST_F(RmsTest, AWaiterGivesUpAfterTwoAndAHalfSecondsAndALateSaveStillLands) {
    LogCapture log;
    auto save = std::async(std::launch::async, [] { return Rms::saveBytes("late", std::vector<int8_t>{5}); });
    // get() blocks the one thread that could serve the job, so the worker must run into its time
    // limit.
    EXPECT_FALSE(save.get());  // nobody served the slot in time
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "TOO LONG TO SAVE RMS late"));
    // False after a timeout doesn't mean unwritten: the job keeps its bytes and the slot until the
    // next serviceJobs call writes them.
    EXPECT_EQ(Rms::jobState(), Rms::kSaveRequested);  // still pending
    Rms::serviceJobs();
    EXPECT_EQ(Rms::loadBytes("late"), bytes({5}));
    EXPECT_EQ(Rms::jobState(), 0);  // and the slot is free again

    auto load = std::async(std::launch::async, [] { return Rms::loadBytes("late"); });
    EXPECT_FALSE(load.get().has_value());
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "TOO LONG TO LOAD RMS late"));
    // Unlike the save, a load with no waiter left is of no use, so the slot is free without any
    // service call.
    EXPECT_EQ(Rms::jobState(), 0);  // a late load is withdrawn
}

TEST(RmsHex, HexTextRoundTrip) {
    const std::vector<uint8_t> b{0x00, 0xAB, 0xFF, 0x10};
    // Output is in capitals, while reading accepts both cases and throws on anything that isn't a
    // hex digit.
    EXPECT_EQ(Rms::bytesToHex(b), "00ABFF10");
    EXPECT_EQ(Rms::hexToBytes("00abFF10"), b);
    EXPECT_THROW(Rms::hexToBytes("zz"), CheckError);
    // The bit pattern is kept, so -1 becomes 255.
    EXPECT_EQ(Rms::copyToUnsigned(bytes({-1, 1})), (std::vector<uint8_t>{255, 1}));
}

}  // namespace
