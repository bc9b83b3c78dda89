// The small system messages of the log-in road and what they reach, then a table of broken
// messages: each fails alone, with one guard line, and the next message is handled.
#include "base/SystemUtil.h"
#include "dispatch/DispatchFixture.h"
#include "net/Cmd.h"
#include "start/ServerSelectScr.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;

namespace {

class LoginHandlersTest : public dispatchtest::DispatchTest {};

}  // namespace

TEST_F(LoginHandlersTest, SystemMessagesReachTheirTargets) {
    std::vector<std::string> got;
    LoginHandlers::onRegistrationResult = [&](bool ok, const std::string& t) { got.push_back((ok ? "ok " : "no ") + t); };
    LoginHandlers::onGuestAccount = [&](const std::string& a) { got.push_back("guest " + a); };
    LoginHandlers::onServerAlert = [&](const std::string& t) { got.push_back("alert " + t); };
    LoginHandlers::onServerList = [&](const std::string& t) { got.push_back("list " + t); };
    LoginHandlers::onServerLink = [&](const std::string& c, const std::string& a) { got.push_back("link " + c + " " + a); };
    LoginHandlers::onRelogin = [&] { got.push_back("relogin"); };
    LoginHandlers::onImageScramble = [&](bool on) { got.push_back(on ? "scramble on" : "scramble off"); };

    dispatch(Cmd::NOT_LOGIN, Body().i8(1).flag(false).utf("Tài khoản đã tồn tại").bytes);
    dispatch(Cmd::CREATE_GUEST, Body().utf("ao123").bytes);
    dispatch(Cmd::SERVER_ALERT, Body().utf("Vui lòng mở giới hạn sức mạnh").bytes);
    dispatch(Cmd::SERVER_LIST, Body().utf("A:127.0.0.1:14800:0,0,-1").bytes);
    dispatch(Cmd::SERVER_LINK, Body().utf("Trang chủ").utf("https://example.invalid/").bytes);
    dispatch(Cmd::RELOGIN, {});
    dispatch(Cmd::IMAGE_SCRAMBLE, Body().flag(true).bytes);
    EXPECT_EQ(got, (std::vector<std::string>{"no Tài khoản đã tồn tại", "guest ao123", "alert Vui lòng mở giới hạn sức mạnh",
                                             "list A:127.0.0.1:14800:0,0,-1", "link Trang chủ https://example.invalid/",
                                             "relogin", "scramble on"}));
    EXPECT_EQ(ServerSelectScr::linkText, "https://example.invalid/");

    dispatch(Cmd::LOGIN_WAIT, Body().i16(3).bytes);
    EXPECT_EQ(LoginScr::retrySeconds, 3);
    dispatch(Cmd::RESTART_REQUIRED, {});
    EXPECT_TRUE(Controller::restartRequired);
    dispatch(Cmd::AD_ID, Body().utf("ad-7").bytes);
    EXPECT_EQ(LoginHandlers::adId, "ad-7");

    dispatch(Cmd::MUSIC_FILE, Body().utf("0.ogg").bytes32({1, 2, 3}).bytes);
    dispatch(Cmd::MUSIC_FILE, Body().utf("0.ogg").bytes32({4}).bytes);  // replaced, not counted twice
    dispatch(Cmd::MUSIC_FILE, Body().utf("1.ogg").bytes32({5}).bytes);
    EXPECT_EQ(Rms::loadBytes("music_0.ogg"), (std::vector<int8_t>{4}));
    EXPECT_EQ(Rms::loadInt("musicSize"), 2);

    Rms::saveText("svselect", "1");
    Rms::saveText("acc", "x");
    GameScr::dataVersion = 5;
    dispatch(Cmd::CLEAR_STORAGE, {});
    EXPECT_TRUE(Rms::loadText("svselect"));
    EXPECT_FALSE(Rms::loadText("acc"));
    EXPECT_EQ(GameScr::dataVersion, 0);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(LoginHandlersTest, ABrokenMessageFailsAloneWithOneLineAndTheNextIsHandled) {
    int hooks = 0;
    ScreenHandlers::onCharacterList = [&](std::vector<ListingEntry>) { ++hooks; };
    ScreenHandlers::onServerForm = [&](const std::string&, const std::vector<ScreenHandlers::FormField>&) { ++hooks; };
    ScreenHandlers::onLuckyWheelRound = [&](std::vector<int16_t>, int8_t, int32_t, int16_t) { ++hooks; };
    Controller::clanMessageSink = [&](const Controller::ClanMessageFields&, int32_t) { ++hooks; };
    LoginHandlers::onRegistrationResult = [&](bool, const std::string&) { ++hooks; };
    LoginHandlers::onServerAlert = [&](const std::string&) { ++hooks; };

    const ByteVec bigLength = Body().i8(0).i8(1).i8(1).utf("AM_part").i32(0x7FFFFFFF).bytes;
    const std::vector<std::pair<int, ByteVec>> broken = {
        {0, Body().i8(1).bytes},                                         // one character, no fields
        {0, Body().i8(127).i32(1).utf("a").bytes},                       // a count the bytes cannot hold
        {-125, Body().utf("t").i8(100).utf("a").i8(0).bytes},            // fields missing
        {-125, Body().i16(-3).bytes},                                    // a negative text length
        {-127, Body().i8(0).i8(5).i16(1).bytes},                         // icons missing
        {-51, Body().i8(0).i32(1).i32(2).utf("n").i8(0).i32(3).i16(50).bytes},  // the text cut short
        {-29, Body().i8(0).i8(1).i8(2).bytes},                           // two of the four versions
        {-29, Body().i8(1).bytes},                                       // the registration reply without its fields
        {-87, Body().i8(9).i8(1).i8(0).bytes},                           // an unknown set
        {-87, Body().i8(0).i8(1).i8(200).bytes},                         // entries missing
        {-87, bigLength},                                                // a length beyond the message
        {-87, Body().i8(0).i8(1).i8(1).utf("AM_part").i32(-5).bytes},    // a negative length
        {-87, Body().i8(0).i8(1).i8(2).utf("AM_a").bytes32({1}).utf("AM_a").bytes32({2}).bytes},  // a key twice
        {-74, Body().i8(1).i16(-1).bytes},                               // a negative file count
        {-74, Body().i8(2).utf("AMx").bytes32({1}).bytes},               // a file before the count
        {-74, Body().i8(3).utf("1x").bytes},                             // a version that is no number
        {-21, Body().i16(10).bytes},                                     // the text cut short
        {-12, Body().utf("../../evil").bytes32({1}).bytes},              // a name that is no plain file name
        {-22, {}},                                                       // nothing at all
        {-28, {}},                                                       // no sub-command
    };
    for (const auto& [cmd, body] : broken) {
        SCOPED_TRACE(std::to_string(cmd) + " " + testserver::toHex(body));
        const size_t before = errors().size();
        dispatch(cmd, body);
        EXPECT_EQ(errors().size(), before + 1);
        LoginScr::retrySeconds = 0;
        dispatch(Cmd::LOGIN_WAIT, Body().i16(9).bytes);
        EXPECT_EQ(LoginScr::retrySeconds, 9);
    }
    EXPECT_EQ(hooks, 0);
    for (const std::string& line : errors()) EXPECT_EQ(line.find("AM_part"), std::string::npos) << line;
    for (int8_t k = 0; k < DataSets::kKinds; ++k) EXPECT_FALSE(Rms::loadBytes(DataSets::versionKey(k)));
    EXPECT_FALSE(Rms::loadBytes("music_../../evil"));
}
