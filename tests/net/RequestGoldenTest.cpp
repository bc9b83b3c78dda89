// The exact bytes of every request, from one table of sample calls, with the game session
// connected to the test server (so the session is ready and the proof byte is the real one).
// A shifted text is random by design: its record must be exactly the encoding of the expected text
// at the shift the record carries.
#include <functional>
#include <string>
#include <vector>

#include "base/ShiftedText.h"
#include "media/ImageSource.h"
#include "net/ClientToken.h"
#include "net/Cmd.h"
#include "net/Hex.h"
#include "net/RequestSender.h"
#include "net/SessionFixture.h"

using nettest::SessionTest;
using nettest::waitFor;
using testsupport::TestServerProcess;

namespace {

// One piece of an expected body: raw hex, a shifted text, or the proof byte.
struct Piece {
    // Hex and Text use value; for Proof it stays empty, because the byte is known only once a
    // session is connected and is handed to compare.
    enum Kind { Hex, Text, Proof } kind;
    std::string value;
};
// Spaces may separate the fields for reading and are removed here, since testhex::bytes takes the
// digits strictly in pairs. "02 0280" becomes "020280", three bytes.
Piece H(std::string hex) {
    std::erase(hex, ' ');
    return {Piece::Hex, std::move(hex)};
}
// Keeps the plain text. It cannot be encoded in advance because the shift is chosen when the
// request is built.
Piece T(std::string text) { return {Piece::Text, std::move(text)}; }
const Piece PB{Piece::Proof, ""};

// The session a message went out on: the game session or the second one.
enum class On { Main, Second };

// One sample call with the single message it must produce. The pieces of body are joined without
// gaps, and an empty body means a message without data. Cases that leave out the last field expect
// the game session.
struct Case {
    const char* name;
    std::function<void(RequestSender&)> call;
    int8_t cmd;
    std::vector<Piece> body;
    On on = On::Main;
};

// A recorded message. The bytes are copied out inside the recorder callback, so the entry does not
// depend on the Message afterwards.
struct Sent {
    int8_t cmd;
    std::vector<int8_t> bytes;
    On on;
};

// "" when the bytes are the pieces, else where they differ.
std::string compare(const std::vector<int8_t>& bytes, const std::vector<Piece>& body, uint8_t proof) {
    // The read position. Each branch checks the remaining length before moving it, so it never
    // passes the end and bytes.size() - at cannot wrap below zero.
    size_t at = 0;
    // Payload bytes are signed. Without this cast a byte such as c8 would be sign-extended and
    // spoil both the comparisons and the 16-bit values put together below.
    auto u8 = [&](size_t i) { return uint8_t(bytes[i]); };
    for (const Piece& p : body) {
        if (p.kind == Piece::Hex) {
            const auto want = testhex::bytes(p.value);
            // Checked before the loop, so a short message is reported as such and not read past
            // its end.
            if (bytes.size() - at < want.size()) return "ends before " + p.value;
            for (size_t i = 0; i < want.size(); ++i)
                if (u8(at + i) != want[i]) return "hex " + p.value + " differs at byte " + std::to_string(at + i);
            at += want.size();
        } else if (p.kind == Piece::Proof) {
            if (at >= bytes.size()) return "no proof byte";
            // The value in the report is the byte that was sent, in decimal.
            if (u8(at) != proof) return "proof byte " + std::to_string(u8(at));
            ++at;
        } else {
            if (bytes.size() - at < 4) return "no text record for " + p.value;
            // A text record is a big-endian shift, a big-endian byte count and the body. For "A"
            // at shift 1 that is 0001 0004 52523e3e: base64 "QQ==" with each character raised by
            // one.
            const int shift = int16_t(u8(at) << 8 | u8(at + 1));
            const size_t n = size_t(u8(at + 2) << 8 | u8(at + 3));
            at += 4;
            // The shift comes from the message itself, so its range is checked before it is used
            // to encode the expected text.
            if (shift < 0 || shift > shifted_text::kMaxShift) return "shift out of range";
            if (bytes.size() - at < n) return "text body cut short";
            // Built from pointer and count, because the body has no terminator and other fields
            // may follow it.
            const std::string got(reinterpret_cast<const char*>(bytes.data()) + at, n);
            // Encodes the expected text at the shift found in the record and compares bodies. This
            // makes the check exact although the shift differs from run to run, and no decoder is
            // needed.
            if (got != shifted_text::encodeBody(p.value, shift)) return "text record differs from " + p.value;
            at += n;
        }
    }
    // All pieces matched, but the request wrote more than the table lists; extra trailing fields
    // are a failure too.
    if (at != bytes.size()) return std::to_string(bytes.size() - at) + " bytes left over";
    return "";
}

// Replaces the static sources from which RequestSender reads game state with fixed values, so that
// the expected bytes can be written as constants. It also records what both sessions send, in one
// list in call order.
class RequestGoldenTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The position comes back in skillTarget as 0064 00c8, which is 100 and 200. inClan is
        // needed by clanChatText, which sends nothing with a default state.
        RequestSender::ownStateSource = [] {
            RequestSender::OwnState s;
            s.x = 100;
            s.y = 200;
            s.facing = -1;
            s.inClan = true;
            return s;
        };
        // Appears in the sendMove case as 01 012c 0190: true, 300, 400. An empty optional would
        // mean that there is nothing to report.
        RequestSender::moveSource = [] { return std::optional<RequestSender::MoveReport>({true, 300, 400}); };
        // These values can be found again in the sendClientInfo bodies: 0280 is 640, 0168 is 360,
        // then 01 for touch and 00 for no full keyboard. The info bytes follow the platform text,
        // after their four-byte count 00000003.
        RequestSender::clientInfoSource = [] {
            RequestSender::ClientInfo i;
            i.zoom = 2;
            i.logicalWidth = 640;
            i.logicalHeight = 360;
            i.isTouch = true;
            i.hasFullKeyboard = false;
            i.info = {1, 2, 3};
            return i;
        };
        RequestSender::deviceTextSource = [] { return std::optional<std::string>("máy 1"); };
        // A request can set this static flag itself, so each test starts with it cleared.
        RequestSender::usesMainSessionOnly = false;
    }
    void TearDown() override {
        // Comes first, because the recorders hold a pointer to this fixture while the sessions are
        // reached through getInstance and outlive it. A message sent later would otherwise be
        // written into a destroyed object.
        stopRecording();
        // The sources are static as well; empty functions keep the sample values from reaching
        // later tests.
        RequestSender::ownStateSource = {};
        RequestSender::moveSource = {};
        RequestSender::clientInfoSource = {};
        RequestSender::deviceTextSource = {};
        RequestSender::usesMainSessionOnly = false;
        // Several cases set the token, and some request bodies begin with it when it is present,
        // so a leftover would change the bytes of later tests.
        ClientToken::clientToken.clear();
        SessionTest::TearDown();
    }
    // Both recorders append to the same vector and add the session they belong to, so a test can
    // check the order of messages across sessions as well as their route.
    void record() {
        game().setOutgoingRecorder([this](const Message& m) { sent.push_back({m.command(), data(m), On::Main}); });
        second().setOutgoingRecorder([this](const Message& m) { sent.push_back({m.command(), data(m), On::Second}); });
    }
    // An empty function removes a recorder.
    static void stopRecording() {
        GameSession::getInstance().setOutgoingRecorder({});
        SecondSession::getInstance().setOutgoingRecorder({});
    }
    // A message without data counts as one with an empty body, which is what cases such as
    // requestData expect.
    static std::vector<int8_t> data(const Message& m) { return m.getData().value_or(std::vector<int8_t>{}); }
    // Connects the game session to a default test server and waits for its key and challenge.
    void connectReady(TestServerProcess& server) {
        ASSERT_TRUE(server.started()) << server.error();
        connect(game(), server.gamePort());
        // Being ready is not enough: the challenge text has to be there too, since the proof byte
        // belongs to it. For this text ChallengeTest expects 1590 & 0xFF, which is 54.
        ASSERT_TRUE(waitFor([&] { return game().isReady() && game().challengeText() == "ambrel challenge"; }));
    }
    std::vector<Sent> sent;
};

// The order of adding is the order on the wire: the expected body is the count 0002, then src_a
// and src_b. The numbers 1 and 2 do not appear in it.
ImageSource::List sources() {
    ImageSource::List list;
    list.add(std::make_shared<ImageSource>("src_a", 1));
    list.add(std::make_shared<ImageSource>("src_b", 2));
    return list;
}

// Builds the table anew at each call. The lambdas run later, against whatever sources and session
// state are set at that moment, so the fixture has to be ready before the first call.
std::vector<Case> cases() {
    using R = RequestSender;
    const std::string tok = "tok-1";
    // Wraps a call so that the token exists just while it runs; the cases around it then see none.
    // The text and the inner function are captured by value, because the returned lambda outlives
    // this function.
    auto withToken = [tok](std::function<void(R&)> f) {
        return [tok, f](R& r) {
            ClientToken::clientToken = tok;
            f(r);
            // Cleared right away. Otherwise the next plain case, such as sendClientInfo, would
            // start with a token record that its body does not list.
            ClientToken::clientToken.clear();
        };
    };
    // Numbers in the bodies are big-endian hex in the width the request uses. send13 with 1 and
    // 258 gives 02 0001 0102: a one-byte count, then two bytes per value. A wider argument can be
    // cut to its field: pickUpItem with 0x12345 sends 2345. Some requests leave out arguments that
    // do not belong to the chosen action, so trade 3 is just 03 although three more values are
    // passed. Those cases pass real-looking values on purpose, to show that they stay out.
    return {
        // Log-in road, account, canvas dialogs.
        {"login", [](R& r) { r.login("acc", "pw", "3.1.9", true); }, -29, {H("00"), T("acc"), T("pw"), T("3.1.9"), H("01")}},
        {"login with token", withToken([](R& r) { r.login("acc", "pw", "3.1.9", false); }), -29,
         {T(tok), H("00"), T("acc"), T("pw"), T("3.1.9"), H("00")}},
        {"register", withToken([](R& r) { EXPECT_TRUE(r.register_("acc", "pw")); }), -29,
         {T(tok), H("01"), T("acc"), T("pw")}},
        {"sendClientInfo", [](R& r) { r.sendClientInfo(); }, -29,
         {H("02 04 02 0280 0168 01 00"), T("Pc platform xxx3.1.9"), H("00000003 010203")}},
        {"sendClientInfo with token", withToken([](R& r) { r.sendClientInfo(); }), -29,
         {T(tok), H("02 04 02 0280 0168 01 00"), T("Pc platform xxx3.1.9"), H("00000003 010203")}},
        {"sendClientInfoSecond", [](R& r) { r.sendClientInfoSecond(); }, -29,
         {H("02 04 02 0280 0168 01 00"), T("Pc platform xxx3.1.9"), H("00000003 010203")}, On::Second},
        {"sendDeviceText", [](R& r) { r.sendDeviceText(); }, 126, {T("máy 1")}},
        {"sendDeviceTextSecond", [](R& r) { r.sendDeviceTextSecond(); }, 126, {T("máy 1")}, On::Second},
        {"createGuestAccount", [](R& r) { r.createGuestAccount(""); }, -101, {T(""), H("01")}},
        {"createGuestAccount with token", withToken([](R& r) { r.createGuestAccount(""); }), -101, {T(tok), T(""), H("01")}},
        {"sendChallengeAnswer", [](R& r) { r.sendChallengeAnswer(); }, -38, {H("00"), T("ambrel challenge")}},
        {"selectCharacter", [](R& r) { r.selectCharacter(0x01020304); }, -38, {H("01020304")}},
        {"requestData", [](R& r) { r.requestData(); }, -87, {}},
        {"requestResources", [](R& r) { r.requestResources(1); }, -74, {H("01")}},
        {"requestResources with a list", [](R& r) { r.requestResources(1, std::vector<std::string>{"a", "b"}); }, -74,
         {H("01 0002"), T("a"), T("b")}},
        {"createCharacter", [](R& r) { r.createCharacter("Quelvar", 1, 29); }, -28, {H("02"), T("Quelvar"), H("01 1d")}},
        {"cardTopUp", [](R& r) { r.cardTopUp("123", "456"); }, -28, {H("10"), T("123"), T("456")}},
        {"sendSub18", [](R& r) { r.sendSub18("x", 7); }, -28, {H("12"), T("x"), H("00000007")}},
        {"sendSub39", [](R& r) { r.sendSub39(123456); }, -28, {H("27 0001e240")}},
        {"setProtectionPassword", [](R& r) { r.setProtectionPassword(654321); }, -28, {H("25 0009fbf1")}},
        {"cancelProtection", [](R& r) { r.cancelProtection(1); }, -28, {H("29 00000001")}},
        {"setProtectionCode", [](R& r) { r.setProtectionCode(123456); }, -104, {H("0001e240")}},
        {"deleteAccount", [](R& r) { r.deleteAccount(); }, 69, {}},
        {"sendForm", [](R& r) { r.sendForm({"a", "bc"}); }, -125, {H("02"), T("a"), T("bc")}},
        {"sendForm without fields", [](R& r) { r.sendForm({}); }, -125, {H("00")}},
        {"menu", [](R& r) { r.menu(5, 2, 0); }, 22, {H("0005 02 00")}},
        {"send53", [](R& r) { r.send53("bạn"); }, 53, {T("bạn")}},
        {"send76", [](R& r) { r.send76(-1); }, 76, {H("ffffffff")}},
        {"send77", [](R& r) { r.send77(2); }, 77, {H("00000002")}},
        {"send17", [](R& r) { r.send17("t"); }, 17, {T("t")}},
        {"send37", [](R& r) { r.send37(3); }, 37, {H("00000003")}},
        {"send50", [](R& r) { r.send50(); }, 50, {}},
        {"send13", [](R& r) { r.send13({1, 258}); }, 13, {H("02 0001 0102")}},
        {"send88", [](R& r) { r.send88(-2, "z"); }, 88, {H("fffe"), T("z")}},
        {"send27", [](R& r) { r.send27(300); }, 27, {H("012c")}},
        {"luckyWheel prizes", [](R& r) { r.luckyWheel(2, 7); }, -127, {H("02 07")}},
        {"luckyWheel next round", [](R& r) { r.luckyWheel(1, 0); }, -127, {H("01")}},
        {"sendRequest18", [](R& r) { r.sendRequest18(42); }, 18, {H("0000002a")}},
        // Chat and social.
        {"chat", [](R& r) { r.chat("xin chào"); }, 44, {T("xin chào"), PB}},
        {"chatWorld", [](R& r) { r.chatWorld("hi"); }, -71, {T("hi")}},
        {"chatPlayer", [](R& r) { r.chatPlayer("hi", 9); }, -72, {H("00000009"), T("hi")}},
        {"friendAction list", [](R& r) { r.friendAction(0, -1); }, -80, {H("00")}},
        {"friendAction add", [](R& r) { r.friendAction(1, 77); }, -80, {H("01 0000004d")}},
        {"enemyAction list", [](R& r) { r.enemyAction(0, 5); }, -99, {H("00")}},
        {"enemyAction revenge", [](R& r) { r.enemyAction(1, 5); }, -99, {H("01 00000005")}},
        {"enemyAction remove", [](R& r) { r.enemyAction(2, 5); }, -99, {H("02 00000005")}},
        {"trade invite", [](R& r) { r.trade(0, 11, -1, -1); }, -86, {H("00 0000000b")}},
        {"trade accept invite", [](R& r) { r.trade(1, 11, -1, -1); }, -86, {H("01 0000000b")}},
        {"trade money", [](R& r) { r.trade(2, -1, -1, 1000); }, -86, {H("02 ff 000003e8")}},
        {"trade item", [](R& r) { r.trade(4, -1, 3, -1); }, -86, {H("04 03")}},
        {"trade cancel", [](R& r) { r.trade(3, 11, 3, 5); }, -86, {H("03")}},
        {"trade lock", [](R& r) { r.trade(5, -1, -1, -1); }, -86, {H("05")}},
        {"trade accept", [](R& r) { r.trade(7, -1, -1, -1); }, -86, {H("07")}},
        {"requestPlayerCommand", [](R& r) { r.requestPlayerCommand(1, 3, 99); }, -59, {H("01 03 00000063")}},
        {"sendChallenge", [](R& r) { r.sendChallenge(-1); }, -118, {H("ffffffff")}},
        {"topListAction", [](R& r) { r.topListAction("Top", -1); }, -96, {T("Top"), H("ff")}},
        {"clanInvite", [](R& r) { r.clanInvite(0, 12, -1, -1); }, -57, {H("00 ffffffff ffffffff 0000000c")}},
        {"clanInfo icons", [](R& r) { r.clanInfo(1, -1, ""); }, -46, {H("01")}},
        {"clanInfo create", [](R& r) { r.clanInfo(2, 5, "Rồng"); }, -46, {H("02 05"), T("Rồng")}},
        {"clanInfo members", [](R& r) { r.clanInfo(3, 5, "x"); }, -46, {H("03")}},
        {"clanInfo change", [](R& r) { r.clanInfo(4, 6, "x"); }, -46, {H("04 06"), T("x")}},
        {"clanSearch", [](R& r) { r.clanSearch(""); }, -47, {T("")}},
        {"clanJoinAnswer", [](R& r) { r.clanJoinAnswer(8, 1); }, -49, {H("00000008 01")}},
        {"clanMembers", [](R& r) { r.clanMembers(3); }, -50, {H("00000003")}},
        {"clanChat text", [](R& r) { r.clanChat(0, "chào", -1); }, -51, {H("00"), T("chào")}},
        {"clanChat beans", [](R& r) { r.clanChat(1, "x", 15); }, -51, {H("01")}},
        {"clanChat join", [](R& r) { r.clanChat(2, "x", 15); }, -51, {H("02 0000000f")}},
        {"clanChatText", [](R& r) { r.clanChatText("yo"); }, -51, {H("00"), T("yo")}},
        {"clanGiveBeans", [](R& r) { r.clanGiveBeans(4); }, -54, {H("00000004")}},
        {"clanLeave", [](R& r) { r.clanLeave(); }, -55, {}},
        {"clanMemberCommand", [](R& r) { r.clanMemberCommand(21, -1); }, -56, {H("00000015 ff")}},
        // Items, shop, character data, disciples.
        {"useItem by template", [](R& r) { r.useItem(0, 1, -1, 300); }, -43, {H("00 01 ff 012c")}},
        {"useItem by index", [](R& r) { r.useItem(1, 0, 4, 300); }, -43, {H("01 00 04")}},
        {"moveItem", [](R& r) { r.moveItem(4, 2); }, -40, {H("04 02")}},
        {"buyItem one", [](R& r) { r.buyItem(2, 0, 1); }, 6, {H("02 0000")}},
        {"buyItem several", [](R& r) { r.buyItem(3, 10, 5); }, 6, {H("03 000a 0005")}},
        {"sellItem", [](R& r) { r.sellItem(1, 1, 12); }, 7, {H("01 01 000c")}},
        {"sortContainer", [](R& r) { r.sortContainer(1); }, -30, {H("13 01")}},
        {"combine", [](R& r) { r.combine(1, {3, 200}); }, -81, {H("01 02 03 c8")}},
        {"combine other action", [](R& r) { r.combine(0, {3}); }, -81, {H("00")}},
        {"consign post", [](R& r) { r.consign(0, 7, 1, 500, 2); }, -100, {H("00 0007 01 000001f4 00000002")}},
        {"consign 1", [](R& r) { r.consign(1, 7, 0, 0, 0); }, -100, {H("01 0007")}},
        {"consign 2", [](R& r) { r.consign(2, 7, 0, 0, 0); }, -100, {H("02 0007")}},
        {"consign price", [](R& r) { r.consign(3, 7, 0, 99, 0); }, -100, {H("03 0007 00 00000063")}},
        {"consign page", [](R& r) { r.consign(4, -1, 2, 3, -1); }, -100, {H("04 02 03")}},
        {"consign 5", [](R& r) { r.consign(5, 7, 0, 0, 0); }, -100, {H("05 0007")}},
        {"claimMission", [](R& r) { r.claimMission(2); }, -76, {H("02")}},
        {"radarAction ask", [](R& r) { r.radarAction(0, -1); }, 127, {H("00")}},
        {"radarAction use", [](R& r) { r.radarAction(1, 44); }, 127, {H("01 002c")}},
        {"statAction", [](R& r) { r.statAction(0); }, 112, {H("00")}},
        {"raisePotential", [](R& r) { r.raisePotential(16, 2, 100); }, -30, {H("10 02 0064")}},
        {"requestSkillLevel", [](R& r) { r.requestSkillLevel(13, 4); }, -30, {H("11 000d 04")}},
        {"requestCharDetail", [](R& r) { r.requestCharDetail(5); }, -30, {H("3f 00000005")}},
        {"requestCharDetailKind", [](R& r) { r.requestCharDetailKind(5, 2); }, -30, {H("40 00000005 0002")}},
        {"requestCharInfo", [](R& r) { r.requestCharInfo(6); }, -79, {H("00000006")}},
        {"fusion", [](R& r) { r.fusion(4); }, 125, {H("04")}},
        {"requestPetInfo", [](R& r) { r.requestPetInfo(); }, -107, {}},
        {"petOrder", [](R& r) { r.petOrder(2); }, -108, {H("02")}},
        {"requestPet2Info", [](R& r) { r.requestPet2Info(); }, 3, {H("00")}},
        {"pet2Order", [](R& r) { r.pet2Order(1); }, 3, {H("01 01")}},
        // Map, movement, NPCs.
        {"sendMove", [](R& r) { r.sendMove(); }, -7, {H("01 012c 0190")}},
        {"changeMap", [](R& r) { r.changeMap(); }, -23, {H("7a")}},
        {"leaveHome", [](R& r) { r.leaveHome(); }, -33, {}},
        {"sendMapReady", [](R& r) { r.sendMapReady(); }, -39, {PB}},
        {"requestZoneList", [](R& r) { r.requestZoneList(); }, 29, {PB}},
        {"requestChangeZone", [](R& r) { r.requestChangeZone(3, -1); }, 21, {H("03")}},
        {"chooseMapTransfer", [](R& r) { r.chooseMapTransfer(2); }, -91, {H("02")}},
        {"requestReturnHome", [](R& r) { r.requestReturnHome(); }, -15, {}},
        {"requestReviveWithGem", [](R& r) { r.requestReviveWithGem(); }, -16, {}},
        {"speedUpJourney", [](R& r) { r.speedUpJourney(); }, -105, {}},
        {"openNpc", [](R& r) { r.openNpc(19); }, 33, {H("0013")}},
        {"npcMenuChoice", [](R& r) { r.npcMenuChoice(19, 1); }, 32, {H("0013 01")}},
        {"magicTreeRequest", [](R& r) { r.magicTreeRequest(2); }, -34, {H("02")}},
        {"pickUpItem", [](R& r) { r.pickUpItem(0x12345); }, -20, {H("2345")}},
        // Combat and skills.
        {"attack both kind 1", [](R& r) { r.attack({{3}, {4}}, {77}, 1); }, -4, {H("02 03 04 0000004d ff")}},
        {"attack both kind 2", [](R& r) { r.attack({{3}}, {77}, 2); }, 67, {H("01 03 0000004d ff")}},
        {"attack characters", [](R& r) { r.attack({}, {77, 78}, 1); }, -60, {H("0000004d 0000004e ff")}},
        {"attack monsters", [](R& r) { r.attack({{3}, {900, true}}, {}, 1); }, 54, {H("03 ff 00000384 ff")}},
        {"skillAction", [](R& r) { r.skillAction(4); }, -45, {H("04")}},
        {"skillTarget", [](R& r) { r.skillTarget(2, 1, -1, -1); }, -45, {H("14 02 0064 00c8 01 ffff ffff")}},
        {"sendSkillChoice", [](R& r) { r.sendSkillChoice(7); }, 34, {H("0007")}},
        {"sendSkillLayout", [](R& r) { r.sendSkillLayout({1, 2, 3, 4, 5, 6, 7, 8, 9, 255}); }, -113,
         {H("2c 01 02 03 04 05 06 07 08 09 ff")}},
        {"requestBeans", [](R& r) { r.requestBeans(); }, -114, {}},
        {"sendCodeKey", [](R& r) { r.sendCodeKey('q'); }, -85, {H("51")}},
        {"changeFlag list", [](R& r) { r.changeFlag(0, -1); }, -103, {H("00")}},
        {"changeFlag change", [](R& r) { r.changeFlag(1, 5); }, -103, {H("01 05")}},
        {"changeFlag icons", [](R& r) { r.changeFlag(2, 0); }, -103, {H("02 00")}},
        {"requestBossNotices", [](R& r) { r.requestBossNotices(); }, -119, {}},
        // Resources.
        {"requestMonsterData", [](R& r) { r.requestMonsterData(50); }, 11, {H("32")}},
        {"requestEffectData", [](R& r) { r.requestEffectData(300); }, -66, {H("012c")}},
        {"requestSceneryImage", [](R& r) { r.requestSceneryImage(900); }, -32, {H("000c")}},
        {"requestImageByName", [](R& r) { r.requestImageByName("Skills_1_2_0"); }, 66, {T("Skills_1_2_0")}},
        {"requestSmallImage", [](R& r) { r.requestSmallImage(5); }, -67, {H("00000005")}},
        {"requestImageSources", [](R& r) { r.requestImageSources(sources()); }, -111, {H("0002"), T("src_a"), T("src_b")}},
        {"requestClanIcon", [](R& r) { r.requestClanIcon(3); }, -62, {H("03")}},
    };
}

}  // namespace

TEST_F(RequestGoldenTest, EveryRequestHasItsExactBytes) {
    TestServerProcess server;
    connectReady(server);
    const uint8_t proof = game().proofByte();
    // Zero is also the proof byte of an empty answer. With it the chat and zone cases could match
    // without a real challenge behind them.
    ASSERT_NE(proof, 0);
    // Recording starts on a ready session, and the list is emptied before each case, so an entry
    // belongs to the call just made.
    record();
    for (const Case& c : cases()) {
        // Adds the name of the case to any failure inside the loop, which otherwise would show the
        // same source line for all of them.
        SCOPED_TRACE(c.name);
        sent.clear();
        c.call(RequestSender::getInstance());
        // Exactly one message per request. The ASSERT ends the test on any other count, since
        // sent[0] may not exist then.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].cmd, c.cmd);
        EXPECT_EQ(sent[0].on, c.on);
        // compare gives "" for a match, so a failure prints its reason, followed by the whole
        // message in hex.
        EXPECT_EQ(compare(sent[0].bytes, c.body, proof), "") << testhex::hex(sent[0].bytes);
    }
}

TEST_F(RequestGoldenTest, GuardedRequestsSendNothing) {
    // No server is started until the end of this test, so the calls in the table run without a
    // connection made here. The recorders still see a message that a request hands to a session,
    // which is why an empty list means that the request held it back.
    record();
    auto& r = RequestSender::getInstance();
    // The cases run in order, and a source that one of them replaces stays replaced for those
    // after it. "sendMove while held" therefore has to come before the two that change moveSource:
    // it needs the valid report from SetUp, so that the hold flag is the reason for the silence.
    // Limits are tested just past the edge: bag index 200 goes out as c8 in the table above, while
    // 256 no longer fits a byte. The 30000 characters of the long chat already grow to 40000 in
    // base64.
    const std::vector<std::pair<const char*, std::function<void()>>> silent = {
        {"register while not ready", [&] {
             ClientToken::clientToken = "tok";
             EXPECT_FALSE(r.register_("a", "b"));
         }},
        {"useItem in state 14", [&] {
             RequestSender::ownStateSource = [] {
                 RequestSender::OwnState s;
                 s.state = 14;
                 return s;
             };
             r.useItem(0, 1, 2, -1);
         }},
        {"clanChatText outside a clan", [&] {
             RequestSender::ownStateSource = [] { return RequestSender::OwnState{}; };
             r.clanChatText("yo");
         }},
        {"clanChatText empty", [&] { r.clanChatText(""); }},
        {"sortContainer 2", [&] { r.sortContainer(2); }},
        {"attack kind 0", [&] { r.attack({{1}}, {2}, 0); }},
        {"attack mixed kind 3", [&] { r.attack({{1}}, {2}, 3); }},
        {"sendMove while held", [&] {
             Controller::holdMessages = true;
             r.sendMove();
             Controller::holdMessages = false;
         }},
        {"sendMove at y 0", [&] {
             RequestSender::moveSource = [] { return std::optional<RequestSender::MoveReport>({false, 5, 0}); };
             r.sendMove();
         }},
        {"sendMove with nothing to report", [&] {
             RequestSender::moveSource = [] { return std::optional<RequestSender::MoveReport>(); };
             r.sendMove();
         }},
        {"a text too long to build", [&] { r.chat(std::string(30000, 'x')); }},
        {"a count too large for its field", [&] { r.send13(std::vector<int16_t>(128, 1)); }},
        {"combine with a bag index above 255", [&] { r.combine(1, {3, 256}); }},
        {"combine with a negative bag index", [&] { r.combine(1, {-1}); }},
        {"a form with too many fields", [&] { r.sendForm(std::vector<std::string>(200, "a")); }},
    };
    for (const auto& [name, call] : silent) {
        SCOPED_TRACE(name);
        // Emptied before each call, so a message that should not have been sent is blamed on its
        // own case and not on the following ones.
        sent.clear();
        call();
        EXPECT_TRUE(sent.empty());
    }
    // The first case left its token set. It has to go before the session becomes ready, or
    // register_ would have both things it needs.
    ClientToken::clientToken.clear();
    // Without a token a ready session is not enough either.
    TestServerProcess server;
    connectReady(server);
    // The counterpart of the first case, which had a token but no ready session. The table test
    // covers the combination in which register_ returns true and sends.
    EXPECT_FALSE(r.register_("a", "b"));
    // The recorders stayed on while connecting, so this also holds that they saw nothing during
    // that time.
    EXPECT_TRUE(sent.empty());
}

TEST_F(RequestGoldenTest, SceneryImagesAndImageSourcesUseTheSecondSessionOnlyWhileItIsConnected) {
    TestServerProcess server;
    // Connects the game session alone, so the first half of the test runs without a second
    // session.
    connectReady(server);
    record();
    auto& r = RequestSender::getInstance();
    // Runs the same checks for both requests that prefer the second session.
    for (const auto& secondOrMain : std::vector<std::function<void()>>{[&] { r.requestSceneryImage(888); },
                                                                         [&] { r.requestImageSources(sources()); }}) {
        sent.clear();
        // Cleared in each round, so that the second request has to set the flag itself and cannot
        // pass on what the first one left.
        RequestSender::usesMainSessionOnly = false;
        secondOrMain();
        ASSERT_EQ(sent.size(), 1u);
        // Without a second connection the request is not dropped: it falls back to the game
        // session and sets the flag.
        EXPECT_EQ(sent[0].on, On::Main);
        EXPECT_TRUE(RequestSender::usesMainSessionOnly);
    }

    // The loop left the flag set. Clearing it lets the last line show that requests made with a
    // second connection leave it alone.
    RequestSender::usesMainSessionOnly = false;
    connect(second(), server.secondPort());
    // Waits for the connection alone; routing to the second session is not tied here to its key or
    // challenge.
    ASSERT_TRUE(waitFor([&] { return second().isConnected(); }));
    // Not cleared again between the four calls below, so the index in sent is the call order.
    sent.clear();
    r.requestSceneryImage(888);
    r.requestImageSources(sources());
    r.chat("a");  // 44 and 66 always go to the main session
    r.requestImageByName("a");
    // Checked before indexing; a missing or doubled message would also shift the entries that
    // follow.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].on, On::Second);
    EXPECT_EQ(sent[1].on, On::Second);
    EXPECT_EQ(sent[2].on, On::Main);
    EXPECT_EQ(sent[3].on, On::Main);
    // None of the four requests fell back, and those that belong to the game session anyway do not
    // count as a fallback.
    EXPECT_FALSE(RequestSender::usesMainSessionOnly);
}
