// The log-in road against the real test server process, in both of its data-set variants: the
// server asked for the sets, or pushing them. The client stores only the set whose version
// changed, answers the challenge once, and gets the character list.
#include "dispatch/DispatchFixture.h"
#include "net/ClientToken.h"
#include "net/Cmd.h"
#include "net/RequestSender.h"
#include "net/SessionFixture.h"
#include "testserver/world/TablesPart.h"

using dispatchtest::dispatch;
using nettest::waitFor;
using testserver::Body;
using testsupport::TestServerProcess;

namespace {

class LoginRoadTest : public nettest::SessionTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        dispatchtest::resetState();
        for (Session* s : sessions()) s->setHandler(&Controller::getInstance());
        ClientToken::clientToken = "AMBREL-TEST-TOKEN-0001";
        ScreenHandlers::onCharacterList = [this](std::vector<ListingEntry> e) { characters = std::move(e); };
    }
    void TearDown() override {
        ClientToken::clientToken.clear();
        SessionTest::TearDown();
        dispatchtest::resetState();
    }
    size_t sends(int8_t cmd) const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text == "SEND MSG: " + std::to_string(cmd);
        return n;
    }
    // An older copy of every set: the data set at version 4 (the server has 5), the others current.
    static void storeOlderSets() {
        dispatch(Cmd::DATA_SET, Body().i8(0).i8(4).i8(1).utf("AM_part").bytes32({9}).bytes);
        dispatch(Cmd::DATA_SET, Body().i8(1).i8(1).i8(1).utf("AMmapNames").bytes32({7, 7}).bytes);
        dispatch(Cmd::DATA_SET, Body().i8(2).i8(1).i8(1).utf("AMskillData").bytes32({7}).bytes);
        dispatch(Cmd::DATA_SET, Body().i8(3).i8(1).i8(1).utf("AMitem0").bytes32({7}).bytes);
    }

    LogCapture log;
    std::vector<ListingEntry> characters;
};

}  // namespace

TEST_P(LoginRoadTest, OneChangedSetIsDownloadedOnceAndTheAnswerGoesOutOnceBeforeTheCharacterList) {
    storeOlderSets();
    TestServerProcess server({"--scenario", GetParam()});
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    ASSERT_TRUE(waitFor([&] { return game().isReady() && !game().challengeText().empty(); }));

    RequestSender::getInstance().login("acc", "pw", "3.1.9", false);
    LoginScr screen;
    ASSERT_TRUE(waitFor([&] {
        game().handOverMessages();
        screen.update();
        return !characters.empty();
    }));
    for (int i = 0; i < 5; ++i) screen.update();

    EXPECT_EQ(sends(Cmd::REQUEST_DATA), 1u);
    EXPECT_EQ(sends(Cmd::CHALLENGE_ANSWER), 1u);
    EXPECT_FALSE(LoginScr::answerPending);
    EXPECT_EQ(GameScr::serverDataVersion, 5);
    EXPECT_EQ(GameScr::dataVersion, 5);
    EXPECT_EQ(Rms::loadInt("AMdataVersion"), 5);
    const auto parts = testserver::TablesPart::parts();
    EXPECT_EQ(Rms::loadBytes("AM_part"), (std::vector<int8_t>(parts.begin(), parts.end())));
    EXPECT_EQ(Rms::loadBytes("AM_image")->size(), 11u);
    const auto data = DataSets::loadSet(DataSets::DATA);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->entries.size(), 6u);
    // The sets already current were left as they were.
    EXPECT_EQ(Rms::loadBytes("AMmapNames"), (std::vector<int8_t>{7, 7}));
    EXPECT_FALSE(Rms::loadBytes("AMtileTypes"));

    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].id, 101);
    EXPECT_EQ(characters[0].name, "Quelvar");
    EXPECT_EQ(characters[0].part1, 64);
    EXPECT_EQ(characters[0].power, 1500000);
    EXPECT_EQ(characters[1].id, 102);
    EXPECT_EQ(characters[1].name, "Mộc Lãng Sa");

    RequestSender::getInstance().selectCharacter(characters[0].id);
    EXPECT_EQ(sends(Cmd::SELECT_CHARACTER), 2u);  // the answer and the selection share the code
    EXPECT_TRUE(game().isConnected());
    EXPECT_FALSE(Controller::connectionLostEvent);
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("dispatch:"), std::string::npos) << l.text;
}

INSTANTIATE_TEST_SUITE_P(BothVariants, LoginRoadTest, ::testing::Values("login_road", "login_road_push"));
