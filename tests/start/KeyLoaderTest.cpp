// The start scene's token fetch over a scripted HTTP service: the token is decoded (trimmed,
// base64 twice, filler letters removed) and kept, "Main" is loaded exactly once, failures and
// undecodable answers are retried after a pause that doubles from 1 s up to 30 s, and the token
// never reaches the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/LogCapture.h"
#include "host/Codec.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/testing/ManualClock.h"
#include "host/testing/ScriptedHttp.h"
#include "net/ClientToken.h"
#include "start/KeyLoader.h"
#include "start/StartFixture.h"
#include "support/Harness.h"

namespace {

std::string b64(const std::string& s) {
    return host::base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

struct MainProbe : host::SceneObject {
    inline static int started = 0;
    void onStart() override { ++started; }
};

class KeyLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientToken::clientToken.clear();
        MainProbe::started = 0;
        http = std::make_shared<host::testing::ScriptedHttp>();
        h.services().http = http;
        h.registerScene(0, "Main", [] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<MainProbe>()}; });
        h.registerScene(2, "Start", [this] {
            loader = std::make_shared<KeyLoader>();
            return std::vector<std::shared_ptr<host::SceneObject>>{loader};
        });
    }
    void TearDown() override { ClientToken::clientToken.clear(); }

    // Runs frames of 100 ms of real time for this long.
    void runFor(int ms) {
        for (int t = 0; t < ms; t += 100) h.frame(100);
    }
    size_t requests() const { return http->requestedUrls().size(); }

    starttest::ScopedEnv url{"AMBREL_TOKEN_URL", "http://127.0.0.1:9/token"};
    test::Harness h{{.width = 64, .height = 48, .fixedMetricsText = true}};
    std::shared_ptr<host::testing::ScriptedHttp> http;
    std::shared_ptr<KeyLoader> loader;
    LogCapture log;
};

}  // namespace

TEST_F(KeyLoaderTest, AFailedDownloadIsLoggedAndRetriedThenTheTokenLoadsMainOnce) {
    const std::string address = "http://127.0.0.1:9/token";
    http->fail(address, "Couldn't connect to server");
    h.load("Start");
    runFor(300);
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(ClientToken::clientToken.empty());
    EXPECT_EQ(MainProbe::started, 0);
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "Failed to load key from the token host: Couldn't connect to server"));

    http->respondText(address, "\r\n  " + b64(b64("TOKEN-42")) + " \n");
    runFor(1200);
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(ClientToken::clientToken, "TOKEN-42");
    EXPECT_EQ(MainProbe::started, 1);
    EXPECT_EQ(h.scenes().activeName(), "Main");
    runFor(5000);
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(MainProbe::started, 1);
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("TOKEN-42"), std::string::npos) << l.text;
}

TEST_F(KeyLoaderTest, RetriesWaitOneSecondDoublingToThirtyAndAnUndecodableAnswerCountsAsAFailure) {
    // A body that is no base64 is a failed download too; the start scene never waits for ever.
    http->respondText("http://127.0.0.1:9/token", "this is not a token!");
    h.load("Start");
    // The times at which the attempts go out, in 100 ms frames: the gaps are the pauses of 1, 2,
    // 4, 8, 16, 30 and 30 s, each plus the two frames that a failure takes to be seen.
    std::vector<int> at;
    for (int t = 0; t <= 100000 && at.size() < 8; t += 100) {
        const size_t before = requests();
        h.frame(100);
        if (requests() > before) at.push_back(t);
    }
    ASSERT_EQ(at.size(), 8u);
    const int pausesMs[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (size_t i = 0; i < 7; ++i) {
        const int gap = at[i + 1] - at[i];
        EXPECT_GE(gap, pausesMs[i]) << "attempt " << i + 1;
        EXPECT_LE(gap, pausesMs[i] + 300) << "attempt " << i + 1;
    }
    EXPECT_TRUE(ClientToken::clientToken.empty());
    EXPECT_EQ(MainProbe::started, 0);
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "Failed to load key from the token host: the answer is not a token"));
}

TEST(KeyLoaderDecode, TrimsDecodesTwiceAndDropsTheFillerLettersWhereverTheyStand) {
    const std::string filler = "qjxzvkw";
    struct Case {
        std::string body;
        std::optional<std::string> token;
    };
    const Case cases[] = {
        {b64(b64("AMBREL-1")), "AMBREL-1"},
        {" \t\r\n" + b64(b64("AMBREL-1")) + "\r\n\n", "AMBREL-1"},
        {b64(b64("qAMxBRzEL-v1kjw")), "AMBREL-1"},
        {b64(b64("Mã-Ngọc")), "Mã-Ngọc"},
        {b64("not base64 inside"), std::nullopt},
        {"@@@@", std::nullopt},
        {b64(b64("qjxz")), std::nullopt},  // nothing but filler: no token
        {"", std::nullopt},
        {b64(b64(std::string("\xff\xfe", 2))), std::nullopt},  // not UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(KeyLoader::decodeToken(c.body, filler), c.token) << c.body;
}

TEST(KeyLoaderDecode, AScrambledAddressIsShiftedBackAndReadAsBase64) {
    const std::string address = "http://127.0.0.1:14880/token";
    const int offset = 19968;
    std::u16string units = host::utf8ToUtf16(b64(address));
    for (char16_t& u : units) u = static_cast<char16_t>((u + offset) & 0xFFFF);
    const std::string scrambled = host::utf16ToUtf8(units);
    EXPECT_EQ(KeyLoader::unscrambleAddress(scrambled, offset), address);
    EXPECT_EQ(KeyLoader::unscrambleAddress(scrambled, offset + 1), std::nullopt);
    test::Harness h{{.width = 64, .height = 48, .fixedMetricsText = true}};
    {
        starttest::ScopedEnv plain("AMBREL_TOKEN_URL", "https://example.org/t.txt");
        EXPECT_EQ(KeyLoader::downloadAddress(), "https://example.org/t.txt");
    }
    starttest::ScopedEnv env("AMBREL_TOKEN_URL", scrambled);
    EXPECT_EQ(KeyLoader::downloadAddress(), address);
}
