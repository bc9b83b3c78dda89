// The server list: the whole text is read before anything changes, malformed entries are skipped,
// a group outside 0..2 is counted in no bucket, a text without a valid entry keeps the previous
// list, the stored copy is scrambled and read back with the same reader, and the server choice
// picks the default or a random server of the language's group.
#include <gtest/gtest.h>

#include <set>

#include "auto/ModSettings.h"
#include "base/LogCapture.h"
#include "base/Rms.h"
#include "base/Utf8.h"
#include "media/TextTable.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "start/StartFixture.h"
#include "support/FullDiskStore.h"
#include "support/Harness.h"

namespace {

class ServerListTest : public ::testing::Test {
protected:
    void SetUp() override { starttest::resetStartState(); }
    void TearDown() override { starttest::resetStartState(); }
    // A list as the download hands it over (closed loopback ports: nothing is reached).
    static void download(const std::string& text) {
        ServerSelectScr::rawServerList = text;
        ServerSelectScr::parseServerList(text);
    }
    test::Harness h{{.width = 320, .height = 240, .fixedMetricsText = true}};
};

}  // namespace

TEST_F(ServerListTest, TwoEntriesLanguageAndARandomDefaultOfTheLanguagesGroup) {
    download("A:127.0.0.1:1001:0,B:127.0.0.2:1002:1,0,-1");
    EXPECT_EQ(ServerSelectScr::serverNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ServerSelectScr::serverHosts, (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
    EXPECT_EQ(ServerSelectScr::serverPorts, (std::vector<int16_t>{1001, 1002}));
    EXPECT_EQ(ServerSelectScr::serverGroups, (std::vector<int8_t>{0, 1}));
    EXPECT_EQ(ServerSelectScr::groupCounts, (std::array<int32_t, 3>{1, 1, 0}));
    EXPECT_EQ(ServerSelectScr::defaultServer, -1);
    EXPECT_EQ(TextTable::language, 0);
    EXPECT_EQ(ServerSelectScr::selectedServer, 0);
    EXPECT_EQ(Rms::loadInt("svselect"), 0);
    EXPECT_EQ(LoginScr::serverName, "A");

    // Unsorted groups: the choice stays within group 0 whatever the random draw.
    std::set<int32_t> chosen;
    for (int i = 0; i < 40; ++i) {
        Rms::deleteFile("svselect");
        download("G1:127.0.0.1:9:1,V1:127.0.0.1:9:0,G2:127.0.0.1:9:2,V2:127.0.0.1:9:0,V3:127.0.0.1:9:0,0,-1");
        chosen.insert(ServerSelectScr::selectedServer);
    }
    for (int32_t i : chosen) EXPECT_EQ(ServerSelectScr::serverGroups[size_t(i)], 0) << i;
    EXPECT_GT(chosen.size(), 1u);

    // A stored choice within the list wins; one outside it gives the list's default, stored again.
    Rms::saveInt("svselect", 1);
    download("A:127.0.0.1:9:0,B:127.0.0.1:9:0,C:127.0.0.1:9:0,0,2");
    EXPECT_EQ(ServerSelectScr::selectedServer, 1);
    Rms::saveInt("svselect", 3);
    download("A:127.0.0.1:9:0,B:127.0.0.1:9:0,C:127.0.0.1:9:0,0,2");
    EXPECT_EQ(ServerSelectScr::selectedServer, 2);
    EXPECT_EQ(Rms::loadInt("svselect"), 2);
}

TEST_F(ServerListTest, MalformedEntriesAreSkippedAndAnOddGroupIsCountedNowhere) {
    download(" A:127.0.0.1:1:0 ,bad,C:127.0.0.1:port:0,D::4:0,E:127.0.0.1:70000:0,F:127.0.0.1:6:1:9,"
             "G:127.0.0.1:7:5,H:127.0.0.1:8:-3,:127.0.0.1:9:0,I:127.0.0.1:10:2 , 0 , 0 ");
    EXPECT_EQ(ServerSelectScr::serverNames, (std::vector<std::string>{"A", "G", "H", "I"}));
    EXPECT_EQ(ServerSelectScr::serverGroups, (std::vector<int8_t>{0, 5, -3, 2}));
    EXPECT_EQ(ServerSelectScr::groupCounts, (std::array<int32_t, 3>{1, 0, 1}));
}

TEST_F(ServerListTest, ATextWithoutAValidEntryKeepsThePreviousListAndItsStoredCopy) {
    download("A:127.0.0.1:1:0,B:127.0.0.1:2:1,0,1");
    const auto stored = Rms::loadText("AMlink2");
    ASSERT_TRUE(stored);
    for (const std::string text : {"", "garbage", "A:127.0.0.1:1:0", "A:127.0.0.1:1:0,0", "bad,worse,0,0",
                                   "A:127.0.0.1:1:0,x,0", "A:127.0.0.1:1:0,0,999"}) {
        download(text);
        EXPECT_EQ(ServerSelectScr::serverNames, (std::vector<std::string>{"A", "B"})) << text;
        EXPECT_EQ(ServerSelectScr::defaultServer, 1) << text;
        EXPECT_EQ(Rms::loadText("AMlink2"), stored) << text;
    }
}

TEST_F(ServerListTest, TheStoredCopyIsScrambledAndReadBackWithEveryGroup) {
    const std::string text = "V:127.0.0.1:1:0,G:127.0.0.1:2:1,H:127.0.0.1:3:2,0,-1";
    download(text);
    const auto stored = Rms::loadText("AMlink2");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(ModSettings::unscrambleText(*stored, ModSettings::textKey()), text);

    // A new start: nothing downloaded yet, the stored copy gives the same three servers.
    starttest::resetStartState();
    ServerSelectScr::loadServerList();
    EXPECT_EQ(ServerSelectScr::serverNames, (std::vector<std::string>{"V", "G", "H"}));
    EXPECT_EQ(ServerSelectScr::serverGroups, (std::vector<int8_t>{0, 1, 2}));
    EXPECT_EQ(ServerSelectScr::groupCounts, (std::array<int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(ServerSelectScr::defaultServer, -1);

    // A damaged copy falls back to the last received text.
    Rms::saveText("AMlink2", "zz-not-hex");
    starttest::resetStartState();
    ServerSelectScr::rawServerList = "R:127.0.0.1:4:0,0,0";
    ServerSelectScr::loadServerList();
    EXPECT_EQ(ServerSelectScr::serverNames, (std::vector<std::string>{"R"}));
}

TEST_F(ServerListTest, TheLargestListTakenIsStoredAtEveryTryAndALongerOneIsRefused) {
    // 127 servers with 64-letter names and 253-byte hosts, padded to the longest text taken; its
    // scrambled copy is three times as long. The older 16-bit record kept such a copy about one
    // try in 16 (the record's size depends on the shift drawn at each save).
    std::string name;
    while (utf8::length(name) < 64) name += "Đảo Sương Mù ";
    name = utf8::prefix(name, 63) + "x";
    const std::string hostName = std::string(250, 'm') + ".vn";
    std::string text;
    for (size_t i = 0; i < ServerSelectScr::kMaxServers; ++i)
        text += name + ":" + hostName + ":65535:" + std::to_string(i % 3) + ",";
    const std::string tail = "0,-1";
    ASSERT_LT(text.size() + tail.size(), ServerSelectScr::kMaxListBytes);
    text.insert(0, ServerSelectScr::kMaxListBytes - text.size() - tail.size(), ' ');  // trimmed away
    text += tail;
    ASSERT_EQ(text.size(), ServerSelectScr::kMaxListBytes);

    for (int i = 0; i < 16; ++i) {
        starttest::resetStartState();
        download(text);
        ASSERT_EQ(ServerSelectScr::serverNames.size(), ServerSelectScr::kMaxServers);
        const auto stored = Rms::loadText("AMlink2");
        ASSERT_TRUE(stored) << "try " << i;
        ASSERT_EQ(ModSettings::unscrambleText(*stored, ModSettings::textKey()), text) << "try " << i;
        // The next start reads the same list back from storage.
        starttest::resetStartState();
        ServerSelectScr::loadServerList();
        ASSERT_EQ(ServerSelectScr::serverNames.size(), ServerSelectScr::kMaxServers) << "try " << i;
        EXPECT_EQ(ServerSelectScr::serverNames.back(), name);
        EXPECT_EQ(ServerSelectScr::serverHosts.back(), hostName);
    }

    // One byte more: the list in use and its stored copy stay as they were.
    const auto before = Rms::loadBytes("AMlink2");
    download("A:127.0.0.1:1:0," + text.substr(1) + " ");
    ASSERT_EQ(ServerSelectScr::serverNames.size(), ServerSelectScr::kMaxServers);
    EXPECT_EQ(ServerSelectScr::serverNames.front(), name);
    EXPECT_EQ(Rms::loadBytes("AMlink2"), before);
    ServerSelectScr::setServerList("B:127.0.0.1:2:0," + text);
    EXPECT_EQ(ServerSelectScr::serverNames.front(), name);
    EXPECT_EQ(Rms::loadBytes("AMlink2"), before);
}

TEST_F(ServerListTest, ACopyThatCannotBeStoredIsLoggedAndTheReceivedListIsStillUsed) {
    download("A:127.0.0.1:1:0,0,0");
    const auto before = Rms::loadBytes("AMlink2");
    LogCapture log;
    {
        test::ScopedFullDisk full(0);
        download("B:127.0.0.1:2:0,C:127.0.0.1:3:0,0,1");
    }
    EXPECT_EQ(ServerSelectScr::serverNames, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Rms::loadBytes("AMlink2"), before);
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "server list: not stored, the next start reads the previous copy"));
}

TEST(ScrambledText, RoundTripsAndRefusesMalformedInput) {
    for (const std::string& t : std::vector<std::string>{"", "a", "Máy chủ:127.0.0.1:14800:0,0,-1", std::string(300, 'x')})
        EXPECT_EQ(ModSettings::unscrambleText(ModSettings::scrambleText(t, "AV"), "AV"), t);
    EXPECT_EQ(ModSettings::scrambleText("", "AV"), "");
    EXPECT_EQ(ModSettings::scrambleText("AB", "AV"), "00-14");
    EXPECT_EQ(ModSettings::unscrambleText("00-14-4", "AV"), "AB");  // an odd last digit is ignored
    EXPECT_EQ(ModSettings::unscrambleText("0G", "AV"), "");
    EXPECT_EQ(ModSettings::unscrambleText("BE", "AV"), "");  // 0xFF is no UTF-8 text
}

TEST_F(ServerListTest, PlayCaptionShowsTheFirst23CharactersOfALongAccount) {
    TextTable::setLanguage(0);
    EXPECT_EQ(ServerSelectScr::playCaption("abcdefghijklmnopqrstuvwxyz0123"),
              "Chơi Tài Khoản: abcdefghijklmnopqrstuvw...");
    EXPECT_EQ(ServerSelectScr::playCaption(std::string(23, 'a')), "Chơi Tài Khoản: " + std::string(23, 'a'));
    EXPECT_EQ(ServerSelectScr::playCaption("ngọc" + std::string(20, 'x')), "Chơi Tài Khoản: ngọc" + std::string(19, 'x') + "...");
    EXPECT_EQ(ServerSelectScr::playCaption("a,b"), "Chơi Tài Khoản: ");
}

TEST_F(ServerListTest, TheMenuFollowsTheStoredAccountAndTheGuestOfTheSelectedServer) {
    TextTable::setLanguage(0);
    ServerSelectScr::serverNames = {"Một", "Hai"};
    ServerSelectScr::serverHosts = {"127.0.0.1", "127.0.0.1"};
    ServerSelectScr::serverPorts = {9, 9};
    ServerSelectScr::serverGroups = {0, 0};
    const auto captions = [] {
        ServerSelectScr menu;
        std::vector<std::string> out;
        for (const auto& c : menu.menu) out.push_back(c->caption + "|" + std::to_string(c->actionId));
        return out;
    };
    EXPECT_EQ(captions(), (std::vector<std::string>{"Đăng Ký Tài Khoản|3", "Đổi tài khoản|7", "Máy chủ: Một|17"}));
    LoginScr::storeGuestAccount(0, "khach1");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Chơi tiếp|3", "Đăng Ký Tài Khoản|10100", "Đổi tài khoản|7",
                                                    "Máy chủ: Một|17"}));
    // The guest account of server 0 is not used on server 1.
    ServerSelectScr::selectedServer = 1;
    EXPECT_EQ(captions().front(), "Đăng Ký Tài Khoản|3");
    LoginScr::storeLogin("nguoichoi", "matkhau");
    EXPECT_EQ(captions().front(), "Chơi Tài Khoản: nguoichoi|3");
    // The guest name is kept sealed, never in clear.
    EXPECT_EQ(Rms::loadText("userAo0")->find("khach1"), std::string::npos);
}
