// The automation's small services: scrambled texts, the restoring of bit-flipped image bytes, the
// server-address change from the deployment settings, the local music list and the log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "base/LogCapture.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/CoreFixture.h"
#include "core/MessageDialog.h"
#include "host/Config.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingAudio.h"
#include "media/TextTable.h"
#include "start/ServerSelectScr.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, so line ends compare exactly. A file that cannot be opened gives the
// empty text, just as an empty file does.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Joins the dialog's wrapped lines with nothing between them. The result is empty unless the
// message dialog is the current one, so comparing the text also proves that the dialog is showing.
// The dialog object itself must exist, because its lines are read before that check.
std::string dialogText() {
    std::string s;
    for (const auto& line : GameCanvas::messageDialog->lines) s += line;
    return GameCanvas::currentDialog == GameCanvas::messageDialog ? s : "";
}

// Writes ambrel.conf before the harness reads it.
struct ConfFile {
    // The temporary stream closes at the end of its statement, so the text is on disk when the
    // constructor returns. Declare this object before the harness: it is then written first and,
    // as locals are destroyed in reverse order, removed last.
    explicit ConfFile(const std::string& text) {
        path = host::resolveDataRoot() / "ambrel.conf";
        std::ofstream(path) << text;
    }
    // The data root is shared between tests, and a file left behind would give the next one a
    // configured server.
    ~ConfFile() { fs::remove(path); }
    fs::path path;
};

TEST(ScrambledTextTest, TextsComeBackWhateverTheirScript) {
    // Keys of two, one and three bytes ("ÿ" alone takes two in UTF-8), so the key repeats at
    // different lengths and also brings in bytes above 0x7F.
    for (const std::string key : {"Ov", "k", "ÿ\x01"}) {
        for (const std::string text : {"", "a", "Máy chủ 1:127.0.0.1:14800:0,0,-1", "Tiếng Việt có dấu: ẩ ệ ữ ợ đ",
                                       "IP:10.0.0.7:3004:0,0,0"}) {
            SCOPED_TRACE(key + " / " + text);
            const std::string scrambled = ModSettings::scrambleText(text, key);
            EXPECT_EQ(ModSettings::unscrambleText(scrambled, key), text);
        }
    }
    // The round trip above would not notice a stray dash for an empty text, so the scrambled form
    // is checked too.
    EXPECT_EQ(ModSettings::scrambleText("", "Ov"), "");
}

// The key advances per byte, not per character. "ệ" is E1 BB 87 in UTF-8, and combining each byte
// with 01 gives E0 BA 86.
TEST(ScrambledTextTest, TheFormIsUpperCaseHexPerByteJoinedByDashesWithTheKeyRepeating) {
    // 'A' ^ 'O' = 0x0E, 'B' ^ 'v' = 0x34, 'C' ^ 'O' = 0x0C.
    EXPECT_EQ(ModSettings::scrambleText("ABC", "Ov"), "0E-34-0C");
    // "ệ" is three bytes, each combined with the key byte at its own position.
    EXPECT_EQ(ModSettings::scrambleText("ệ", "\x01"), "E0-BA-86");
}

TEST(ScrambledTextTest, MalformedInputGivesTheEmptyTextAndALastOddDigitIsIgnored) {
    // The pairs decode to A, B and C, and the single 4 at the end has no partner, so it is dropped
    // instead of spoiling the text.
    EXPECT_EQ(ModSettings::unscrambleText("0E-34-0C-4", "Ov"), "ABC");
    // The dashes are optional when reading: the same pairs without them still decode.
    EXPECT_EQ(ModSettings::unscrambleText("0E34", "Ov"), "AB");
    // One character that is neither a hex digit nor a dash rejects the whole text. "0G-34" does
    // not even give the B that its second pair would decode to.
    for (const char* bad : {"0G-34", "zz", "0E-3 4"}) EXPECT_EQ(ModSettings::unscrambleText(bad, "Ov"), "") << bad;
    // Bytes that are not UTF-8 once combined.
    EXPECT_EQ(ModSettings::unscrambleText("FF-FE", "\x00"), "");
    EXPECT_EQ(ModSettings::unscrambleText(ModSettings::scrambleText("abc", "k"), ""), "");
}

// The first sixth of the bytes stays as it is. With 12 bytes that is 12 / 6 = 2, so indexes 0 and
// 1 are kept and flipping starts at index 2.
TEST(ImageBytesTest, TheLowBitFlipsFromASixthOnOnlyWhileTheSwitchIsOn) {
    std::vector<int8_t> bytes(12);
    // The step is odd, so even and odd values alternate and the flip is seen in both directions:
    // index 2 holds -26 and becomes -25, index 3 holds 11 and becomes 10.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = int8_t(i * 37 - 100);
    ModSettings::imageScramble = false;
    EXPECT_EQ(ModSettings::restoreImageBytes(bytes), bytes);

    ModSettings::imageScramble = true;
    const auto once = ModSettings::restoreImageBytes(bytes);
    ASSERT_EQ(once.size(), bytes.size());
    EXPECT_EQ(once[0], bytes[0]);
    EXPECT_EQ(once[1], bytes[1]);
    for (size_t i = 2; i < bytes.size(); ++i) EXPECT_EQ(once[i], int8_t(bytes[i] ^ 1)) << i;
    // Flipping the same bit twice cancels out, so one method both scrambles and restores.
    EXPECT_EQ(ModSettings::restoreImageBytes(once), bytes);
    EXPECT_TRUE(ModSettings::restoreImageBytes({}).empty());
    // The switch is static and would stay on for the tests that follow.
    ModSettings::imageScramble = false;
}

class ServerChangeTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        start();
        // The list is static and outlives a test, so entries from an earlier one are dropped here.
        ServerSelectScr::rawServerList.clear();
    }
};

TEST_F(ServerChangeTest, WithoutAConfiguredServerNothingChangesButTheRestartDialogShows) {
    // A valid stored list naming another server, so a rewrite by the action would show as a
    // difference.
    Rms::saveText("AMlink2", ModSettings::scrambleText("Cũ:10.1.1.1:3000:0,0,0", ModSettings::textKey()));
    const auto before = Rms::loadText("AMlink2");
    // Whatever the argument carries (the login screen used to pass the password), it is not read.
    ModSettings::getInstance().onAction(8, std::string("player|abcd"));
    EXPECT_EQ(Rms::loadText("AMlink2"), before);
    EXPECT_EQ(dialogText(), "Có lỗi xảy ra, xin vui lòng khởi động lại game.");
    // Stops the test here if the dialog has no centre command, since the next line dereferences
    // it.
    ASSERT_TRUE(GameCanvas::messageDialog->cmdCenter);
    EXPECT_EQ(GameCanvas::messageDialog->cmdCenter->actionId, 8885);
}

TEST(ServerOverrideTest, TheConfiguredServerBecomesTheStoredListReadAtTheNextStart) {
    ConfFile conf("server_override = 127.0.0.1:14812\n");
    test::Harness h(coretest::fixedText());
    Main::mainThreadName = "Main";
    h.launch(std::make_shared<Main>());
    // The launch alone does not run the start step. The ticks do, so the settings are up before
    // the action is called.
    h.tick(10);
    TextTable::setLanguage(0);
    ModSettings::getInstance().onAction(8, {});
    const auto stored = Rms::loadText("AMlink2");
    ASSERT_TRUE(stored);
    // The stored line has the form name:host:port:three numbers. An override carries no name, so
    // "IP" takes that place.
    EXPECT_EQ(ModSettings::unscrambleText(*stored, ModSettings::textKey()), "IP:127.0.0.1:14812:0,0,0");
    EXPECT_EQ(dialogText(), "Có lỗi xảy ra, xin vui lòng khởi động lại game.");

    // The next start reads the stored list.
    ServerSelectScr::serverNames.clear();
    // Names, hosts and ports are parallel lists filled from one stored line, so index 0 in each
    // describes the same server. The names were emptied first, so the single entry must come from
    // the store.
    ServerSelectScr::loadServerList();
    ASSERT_EQ(ServerSelectScr::serverNames.size(), 1u);
    EXPECT_EQ(ServerSelectScr::serverNames[0], "IP");
    EXPECT_EQ(ServerSelectScr::serverHosts[0], "127.0.0.1");
    EXPECT_EQ(ServerSelectScr::serverPorts[0], 14812);
}

TEST(ServerOverrideTest, AnOverrideThatIsNotHostAndPortIsIgnored) {
    // A port has 16 bits and ends at 65535, so 99999 has the right shape but is out of range.
    ConfFile conf("server_override = 127.0.0.1:99999\n");
    test::Harness h(coretest::fixedText());
    Main::mainThreadName = "Main";
    h.launch(std::make_shared<Main>());
    h.tick(10);
    TextTable::setLanguage(0);
    LogCapture log;
    ModSettings::getInstance().onAction(8, {});
    // A refused override leaves the store without an entry. It is only logged, and the restart
    // dialog still appears.
    EXPECT_FALSE(Rms::loadText("AMlink2"));
    EXPECT_TRUE(log.contains(host::LogLevel::Warning, "server_override is not host:port, ignored"));
    EXPECT_EQ(dialogText(), "Có lỗi xảy ra, xin vui lòng khởi động lại game.");
}

TEST(MusicListTest, StoredMusicFilesLoadThroughARoutineAndMissingOnesAreLogged) {
    test::Harness h(coretest::fixedText());
    Main::mainThreadName = "Main";
    // A bare scene object is launched instead of Main, so the music is loaded by the explicit call
    // below and not by Main's start step.
    h.launch(std::make_shared<host::SceneObject>());
    // The count promises two files but only number 0 is stored, which sends number 1 down the
    // missing-file path.
    Rms::saveInt("musicSize", 2);
    const std::vector<int8_t> ogg{'O', 'g', 'g', 'S'};
    Rms::saveBytes("music_0.ogg", ogg);
    LogCapture log;
    ModSettings::musicClips.clear();
    ModSettings::loadMusic();
    // This is the stored count, not the number of clips that loaded: it stays 2 although only one
    // clip arrives.
    EXPECT_EQ(ModSettings::musicCount, 2);
    const std::string missing = "File does not exist: " + (Rms::storageFolder() / "music_1.ogg").string();
    EXPECT_TRUE(log.contains(host::LogLevel::Warning, missing));
    // The warning is there as soon as the call returns, but the audio data is loaded by a routine
    // that needs frames to run.
    h.frames(2);
    using Op = host::testing::AudioCall::Op;
    const auto loads = h.audio().callsOf(Op::LoadData);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].clip, "music_0.ogg");
    EXPECT_EQ(ModSettings::musicClips.size(), 1u);
    ModSettings::musicClips.clear();
}

TEST(MusicListTest, NoStoredCountLoadsNothing) {
    test::Harness h(coretest::fixedText());
    h.launch(std::make_shared<host::SceneObject>());
    ModSettings::loadMusic();
    EXPECT_EQ(ModSettings::musicCount, 0);
    h.frames(2);
    EXPECT_TRUE(h.audio().callsOf(host::testing::AudioCall::Op::LoadData).empty());
}

TEST(LogFileTest, DebugLinesGoToTheDailyFileUnderLogsOnOneLineEach) {
    test::Harness h(coretest::fixedText());
    h.clock().setWallMs(1767268245000);  // 2026-01-01 11:50:45 UTC
    const fs::path file = host::resolveDataRoot() / "logs" / "log_20260101.txt";
    // Lines are appended to the day's file, so leftovers from an earlier run would break the exact
    // comparison below.
    fs::remove(file);
    const fs::path cwdFile = fs::current_path() / "log_20260101.txt";

    ModSettings::debugMode = false;
    // With debug mode off the call must not even create the file.
    ModSettings::fileLog("not written");
    EXPECT_FALSE(fs::exists(file));

    ModSettings::debugMode = true;
    EXPECT_EQ(ModSettings::logFileName(), "log_20260101.txt");
    ModSettings::fileLog("Error at paint CreateChar: bad --- at a\nat b");
    // The limit of 500 applies to the text alone; the time in front of it is not counted.
    ModSettings::fileLog(std::string(600, 'x'));
    ModSettings::debugMode = false;
    EXPECT_EQ(readFile(file), "11:50:45: Error at paint CreateChar: bad --- at a at b\n11:50:45: " +
                                  std::string(500, 'x') + "\n");
    EXPECT_FALSE(fs::exists(cwdFile));
}

TEST(LogFileTest, TheLineIsCutOnACharacterBoundary) {
    test::Harness h(coretest::fixedText());
    // The name is taken from the code because this test leaves the clock at its starting time,
    // which is also why the expected line begins at 00:00:00.
    const fs::path file = host::resolveDataRoot() / "logs" / ModSettings::logFileName();
    fs::remove(file);
    ModSettings::debugMode = true;
    std::string text;
    // The limit counts characters, not bytes. The text has 501 characters in 1503 bytes, and 500
    // characters or 1500 bytes must remain. A cut at byte 500 would split a character, as 500 is
    // not a multiple of three.
    for (int i = 0; i < 501; ++i) text += "ệ";
    ModSettings::fileLog(text);
    ModSettings::debugMode = false;
    std::string want;
    for (int i = 0; i < 500; ++i) want += "ệ";
    EXPECT_EQ(readFile(file), "00:00:00: " + want + "\n");
}

}  // namespace
