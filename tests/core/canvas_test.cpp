// The canvas's start-up settings, its commands with their faults mended, pulses, the scrolling
// notice, the waiting overlay's watchdog, the reset to the login screen and small utilities.
#include <gtest/gtest.h>

#include "base/Rms.h"
#include "core/ByteConvert.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/InputDialog.h"
#include "core/MessageDialog.h"
#include "core/Midlet.h"
#include "core/NoticeBox.h"
#include "core/TimeCheck.h"
#include "game/GameScr.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/ManualClock.h"
#include "media/DrawContext.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "start/ServerSelectScr.h"
#include "core/CoreFixture.h"
#include "world/Char.h"
#include "base/SystemUtil.h"
#include "dispatch/Controller.h"
#include "core/ChatPopup.h"
#include "core/Menu.h"
#include "media/ImageLoader.h"
#include "world/Npc.h"
#include "support/SentRecorder.h"

using coretest::CoreTest;

namespace {

// Gives the message dialog's lines joined together, but only while that dialog is the current one.
// Text left over from a closed dialog therefore cannot satisfy a check.
std::string dialogText() {
    std::string s;
    for (const auto& l : GameCanvas::messageDialog->lines) s += l;
    return GameCanvas::currentDialog == GameCanvas::messageDialog ? s : "";
}

// Storage that the canvas keeps at its creation: the version and zoom match.
void keepStorage() {
    Rms::saveText("GameVersion", Midlet::version);
    Rms::saveInt("lastZoomlevel", 2);
}

}  // namespace

TEST_F(CoreTest, StoredGraphicsAuraAndRewardChoicesApplyAtStart) {
    // The storage has to be filled before start(), because the choices are read during the warm-up
    // ticks. Without the matching version the canvas would clear them first.
    keepStorage();
    Rms::saveInt("lowGraphic", 0);
    Rms::saveInt("isPaintAura", 1);
    Rms::saveInt("isPaintAura2", 1);
    Rms::saveInt("isShowRewardEffect", 1);
    start();
    EXPECT_FALSE(GameCanvas::lowGraphics);
    EXPECT_EQ(TabPanel::graphicsLevel, 0);
    EXPECT_TRUE(Char::showAuras);
    EXPECT_TRUE(Char::showAuras2);
    EXPECT_TRUE(GameCanvas::showRewardEffect);
    // Dust needs low graphics off and a free slot. The first call takes slot 1, so the same call
    // right after it is refused.
    EXPECT_TRUE(canvas().startDust(1, 10, 10));
    EXPECT_FALSE(canvas().startDust(1, 10, 10));  // slot busy
}

TEST_F(CoreTest, MissingChoicesStartWithLowGraphicsAndNoAuras) {
    keepStorage();
    start();
    EXPECT_TRUE(GameCanvas::lowGraphics);
    EXPECT_EQ(TabPanel::graphicsLevel, 1);
    EXPECT_FALSE(Char::showAuras);
    EXPECT_FALSE(Char::showAuras2);
    EXPECT_FALSE(GameCanvas::showRewardEffect);
    // The slot is free here, so the refusal comes from low graphics alone.
    EXPECT_FALSE(canvas().startDust(1, 10, 10));
}

TEST_F(CoreTest, AStoredLowGraphicOfOneKeepsLowGraphics) {
    keepStorage();
    Rms::saveInt("lowGraphic", 1);
    start();
    EXPECT_TRUE(GameCanvas::lowGraphics);
    EXPECT_EQ(TabPanel::graphicsLevel, 1);
}

TEST_F(CoreTest, ANewVersionClearsStorageAtStart) {
    // keepStorage() is left out on purpose: with no stored version the start step wipes the
    // storage, and this choice goes with it.
    Rms::saveInt("lowGraphic", 0);
    start();
    // loadInt gives -1 for a missing entry, so a stored 0 can be told apart from no choice at all.
    EXPECT_EQ(Rms::loadInt("lowGraphic"), -1);
    EXPECT_EQ(Rms::loadText("GameVersion"), Midlet::version);
    EXPECT_TRUE(GameCanvas::lowGraphics);
}

// Each case needs a start of its own, so the harness is made inside the loop instead of coming
// from the CoreTest fixture. The stored 9 is not accepted and is overwritten with the current type
// 4, while the stored 3 replaces the current type.
TEST(ClientTypeTest, StoredClientTypeIsTakenOrOverwritten) {
    const struct {
        int stored, expectType, expectStored;
    } cases[] = {{9, 4, 4}, {3, 3, 3}};
    for (const auto& c : cases) {
        test::Harness h(coretest::fixedText());
        // Repeats what the CoreTest constructor does, and must come before the storage writes
        // below, which run on this thread.
        Main::mainThreadName = "Main";
        keepStorage();
        SystemUtil::clientType = 4;
        Rms::saveInt("clienttype", c.stored);
        auto main = std::make_shared<Main>();
        h.launch(main);
        h.tick(10);
        EXPECT_EQ(SystemUtil::clientType, c.expectType) << c.stored;
        EXPECT_EQ(Rms::loadInt("clienttype"), c.expectStored) << c.stored;
    }
}

TEST_F(CoreTest, NonNumericProtectionCodeIsRefusedInTheActionAndTheUpdateGoesOn) {
    start();
    std::vector<int8_t> sent;
    // The recorder holds a reference to the local list, so it has to be removed before the test
    // returns; the last line does that.
    GameSession::getInstance().setOutgoingRecorder([&](const Message& m) { sent.push_back(m.command()); });
    // The yes command runs inside the update; the connection event is served later in the same one.
    GameCanvas::showYesNoDialog("?", 888391, std::string("abcdef"), 8882, {});
    // Raising both flags by hand makes the next update handle a connection without any socket. If
    // the refused code broke off the update, the two connection messages would be absent from the
    // list below.
    Controller::eventFromMain = true;
    Controller::connectedEvent = true;
    // This key picks the dialog's yes command, which carries the code as a std::string argument.
    canvas().keyPressed(-5);
    h.tick();
    EXPECT_EQ(dialogText(), "Mật khẩu bảo vệ chỉ cho nhập số.");
    // Only the client information and the device text of the connection, no account message.
    EXPECT_EQ(sent, (std::vector<int8_t>{-29, 126}));

    // Emptied so that the next check sees just the messages caused by the numeric code.
    sent.clear();
    GameCanvas::showYesNoDialog("?", 888391, std::string("123456"), 8882, {});
    canvas().keyPressed(-5);
    h.tick();
    EXPECT_EQ(sent, (std::vector<int8_t>{-28}));  // the account message with the cancel sub-command
    EXPECT_FALSE(GameCanvas::currentDialog);
    GameSession::getInstance().setOutgoingRecorder({});
}

TEST_F(CoreTest, ProtectionPasswordPromptChecksLengthAndDigits) {
    start();
    std::vector<int8_t> sent;
    GameSession::getInstance().setOutgoingRecorder([&](const Message& m) { sent.push_back(m.command()); });
    GameCanvas& c = canvas();
    // The reference is taken once and used after every reopening, which relies on inputDialog
    // staying the same object throughout the test.
    auto& field = GameCanvas::inputDialog->field;
    c.onAction(88836, {});
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::inputDialog);
    EXPECT_EQ(field.maxLength, 6);
    // Each refused input breaks one rule only: "abcdef" has the right length but no digits, and
    // "12345" is numeric but one character short. The notice therefore shows which check stopped
    // it.
    field.setText("abcdef");
    c.onAction(888361, {});
    EXPECT_EQ(dialogText(), "Mật khẩu bảo vệ chỉ cho nhập số.");
    // The refusal put the message dialog in place of the prompt, so the prompt is opened again
    // before the next try.
    c.onAction(88836, {});
    field.setText("12345");
    c.onAction(888361, {});
    EXPECT_EQ(dialogText(), "Mật khẩu phải có độ dài là 6 ký tự.");
    c.onAction(88836, {});
    field.setText("123456");
    c.onAction(888361, {});
    EXPECT_EQ(sent, (std::vector<int8_t>{-28}));

    c.onAction(88836, {});
    field.setText("654321");
    // This action asks for confirmation first: the typed code travels in the argument of the
    // dialog's left command, 888391, the same action that the test above runs with its own codes.
    c.onAction(88839, {});
    ASSERT_TRUE(GameCanvas::messageDialog->cmdLeft);
    EXPECT_EQ(GameCanvas::messageDialog->cmdLeft->actionId, 888391);
    // any_cast throws unless the argument holds exactly a std::string, so the stored type is
    // checked along with the value.
    EXPECT_EQ(std::any_cast<std::string>(GameCanvas::messageDialog->cmdLeft->argument), "654321");
    GameSession::getInstance().setOutgoingRecorder({});
}

TEST_F(CoreTest, OnlyHttpAndHttpsAddressesOpenInTheBrowser) {
    start();
    GameCanvas& c = canvas();
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case& k : {Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"xdg-open --help", false}, Case{"https://example.org/a", true},
                          Case{"http://127.0.0.1:14880/help", true}}) {
        GameCanvas::showLinkDialog("OK", "Hủy", k.url, "x");
        // std::any keeps the exact type it is given. The address is wrapped in a std::string
        // because a bare const char* would be stored as a pointer, which an any_cast to
        // std::string does not accept.
        c.onAction(8881, std::string(k.url));
        // The link's dialog closes; a refused address leaves its notice.
        if (k.opens) {
            EXPECT_FALSE(GameCanvas::currentDialog) << k.url;
        } else {
            ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog) << k.url;
            ASSERT_FALSE(GameCanvas::messageDialog->lines.empty());
            // rfind with position 0 can match only at the start, so this checks how the notice
            // begins and leaves the rest of its text open.
            EXPECT_EQ(GameCanvas::messageDialog->lines[0].rfind("Không mở được trang", 0), 0u) << k.url;
            // Closes the notice so that the next address starts with no dialog open.
            GameCanvas::endDialog();
        }
    }
    // Checked once after the loop, so it proves both that the refused addresses never reached the
    // device and that the accepted ones were opened once each, in order.
    EXPECT_EQ(h.device().openedUrls(), (std::vector<std::string>{"https://example.org/a", "http://127.0.0.1:14880/help"}));
}

TEST_F(CoreTest, PulsesAreNeverTrueTwiceInARow) {
    start();
    bool previous = false;
    int pulses = 0;
    // The loop moves the clock by 200 × 20 ms = 4000 ms. The minimum of four pulses below keeps
    // the test from passing when the flag simply stays false.
    for (int i = 0; i < 200; ++i) {
        h.clock().advanceMs(20);
        h.tick();
        EXPECT_FALSE(previous && GameCanvas::shortPulse);
        previous = GameCanvas::shortPulse;
        pulses += GameCanvas::shortPulse;
    }
    EXPECT_GE(pulses, 4);
}

TEST_F(CoreTest, ClockMillisMovesOnEveryFifthUpdate) {
    start();
    std::vector<int64_t> seen;
    for (int i = 0; i < 10; ++i) {
        // One millisecond per update makes every refresh yield a new value, so each refresh shows
        // up as a change.
        h.clock().advanceMs(1);
        h.tick();
        seen.push_back(GameCanvas::clockMillis);
    }
    int changes = 0;
    // Neighbours are compared from the second entry on. A refresh on the very first update would
    // have nothing before it to differ from, so the expected 2 also depends on how many updates
    // start() has run.
    for (size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
    EXPECT_EQ(changes, 2);
}

TEST_F(CoreTest, QueuedNoticesScrollOneAfterTheOther) {
    start();
    GameScr::getInstance().show();
    GameCanvas::noticeQueue.add("một");
    GameCanvas::noticeQueue.add("hai");
    h.tick();
    ASSERT_TRUE(GameCanvas::noticeText);
    EXPECT_EQ(*GameCanvas::noticeText, "một");
    int updates = 1;
    // The limit of 2000 updates ends the loop if the notice never finishes; the check after it
    // then fails instead of the test hanging.
    while (GameCanvas::noticeText && updates < 2000) {
        h.tick();
        ++updates;
    }
    // It moved left until its end, then stood for 151 updates; the next update starts the second.
    EXPECT_FALSE(GameCanvas::noticeText);
    // Between two notices noticeText is empty for one update, and the queue is looked at again on
    // the next.
    h.tick();
    ASSERT_TRUE(GameCanvas::noticeText);
    EXPECT_EQ(*GameCanvas::noticeText, "hai");
}

TEST_F(CoreTest, WaitingOverlayOnTheGameScreenShowsItAgainThenWaitsThirtySeconds) {
    start();
    GameScr::getInstance().show();
    Char::waitingForServer = true;
    h.frame(1);  // painted for the first time: the watchdog acts at once
    EXPECT_FALSE(Char::waitingForServer);
    Char::waitingForServer = true;
    // The wait counts from the watchdog's last action. After 10000 ms the overlay must still
    // stand; the further 20001 ms make 30001, just past the thirty seconds.
    h.clock().advanceMs(10000);
    h.frame(1);
    EXPECT_TRUE(Char::waitingForServer);
    h.clock().advanceMs(20001);
    h.frame(1);
    EXPECT_FALSE(Char::waitingForServer);
}

TEST_F(CoreTest, ResetWithAFailingStepStillSetsTheLoginFlags) {
    start();
    // Set to a value other than the expected -1, so that the check below can only pass if the
    // reset wrote it.
    ServerSelectScr::connectionState = 2;
    // The null argument stands for the failing step; the flags checked below have to be set in
    // spite of it.
    canvas().doResetToLoginScr(nullptr);
    EXPECT_EQ(ServerSelectScr::connectionState, -1);
    EXPECT_TRUE(ServerSelectScr::cameBack);
    EXPECT_TRUE(ServerSelectScr::showLogin);
}

TEST_F(CoreTest, ImagePathsLoseTheirPngExtension) {
    // A doubled extension is removed completely, not just its last part. These calls come before
    // start() because the function is static and needs no canvas.
    EXPECT_EQ(GameCanvas::stripPngExtension("x.png.png"), "x");
    EXPECT_EQ(GameCanvas::stripPngExtension("/a/b.png"), "/a/b");
    EXPECT_EQ(GameCanvas::stripPngExtension("plain"), "plain");
    start();
    EXPECT_TRUE(GameCanvas::spinnerImage);
    EXPECT_TRUE(GameCanvas::loadImageX4("/mainImage/btn0mid.png"));
    EXPECT_FALSE(GameCanvas::loadImageX4("/mainImage/none.png"));
}

TEST(SmallUtilitiesTest, NumbersTimesAndBytes) {
    EXPECT_EQ(GameCanvas::formatNumber(1234567), "1.234.567");
    EXPECT_EQ(GameCanvas::formatNumber(1005), "1.005");
    EXPECT_EQ(GameCanvas::formatNumber(999), "999");
    EXPECT_EQ(GameCanvas::formatNumber(-999), "-999");
    // Same limit as VargoUtil::dottedAmount: -999 is printed, while -1000 gives an empty text.
    EXPECT_EQ(GameCanvas::formatNumber(-1000), "");
    const std::vector<uint8_t> u{0, 127, 128, 255};
    // Values from 128 up come out 256 lower: 128 becomes -128 and 255 becomes -1. Converting back
    // must restore the original bytes.
    EXPECT_EQ(ByteConvert::toSigned(u), (std::vector<int8_t>{0, 127, -128, -1}));
    EXPECT_EQ(ByteConvert::toUnsigned(ByteConvert::toSigned(u)), u);
}

TEST_F(CoreTest, HasElapsedIsStrictlyLater) {
    start();
    const int64_t t0 = SystemUtil::currentTimeMillis();
    h.clock().advanceMs(100);
    // Exactly 100 ms have passed, which does not count as elapsed yet; 101 ms do.
    EXPECT_FALSE(TimeCheck::hasElapsed(t0, 100));
    h.clock().advanceMs(1);
    EXPECT_TRUE(TimeCheck::hasElapsed(t0, 100));
}

TEST_F(CoreTest, NpcMenuAnswersCarryTheTalkingNpcsTemplate) {
    start();
    test::SentRecorder recorder;
    const std::vector<test::Sent>& sent = recorder.sent;
    GameCanvas& c = canvas();
    // The answers are built from the menu's selection, so it is set by hand instead of by tapping
    // an entry.
    GameCanvas::menu->selected = 2;

    // Nobody to answer: nothing is sent and no menu opens.
    Char::me()->npcTalking.reset();
    c.onAction(88817, {});
    c.onAction(88820, std::vector<std::string>{"Hỏi", "Mua", "Bán"});
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GameCanvas::menu->showing);

    // The template number 0x0123 has two different bytes, so a swapped byte order would show in
    // the sent data.
    auto npc = std::make_shared<Npc>(7, Char::STATE_STAND, 100, 100, 0x0123, -1);
    Char::me()->npcTalking = npc;
    c.onAction(88822, {});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{0x01, 0x23, 2, 0}));
    // Without a popup the value is -1, so a missing one fails the check instead of dereferencing
    // null.
    EXPECT_EQ(Char::npcChatPopup ? Char::npcChatPopup->lifetime : -1, 1);

    // A one-text list answers at once; a longer one opens the menu of the texts after the first.
    c.onAction(88820, std::vector<std::string>{"Chỉ một"});
    ASSERT_EQ(sent.size(), 2u);
    c.onAction(88820, std::vector<std::string>{"Hỏi", "Mua", "Bán"});
    ASSERT_TRUE(GameCanvas::menu->showing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    const auto& buy = GameCanvas::menu->commands.get(0);
    EXPECT_EQ(buy->caption, "Mua");
    EXPECT_EQ(buy->actionId, 88821);
    // The selection changes to 1 before the submenu answer is sent. In the bytes below the last
    // one follows it, while the third is still 2, the selection made before this menu opened.
    GameCanvas::menu->selected = 1;
    c.onAction(88821, std::any_cast<int32_t>(buy->argument));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].bytes, (std::vector<int8_t>{0x01, 0x23, 2, 1}));

    // The two values travel as 16-bit numbers, high byte first, after a leading 2 that matches
    // their count: 300 is 0x012C.
    c.onAction(88814, std::vector<int16_t>{5, 300});
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].bytes, (std::vector<int8_t>{2, 0, 5, 0x01, 0x2C}));
    // The character is shared by the whole process, so the talking NPC is taken off again.
    Char::me()->npcTalking.reset();
}

TEST_F(CoreTest, TheCanvasMakesThePlaceholderAndLoginLoadsTheAtlases) {
    start();
    EXPECT_TRUE(ImageLoader::placeholder);
    // Frees the atlases first, so that the check below can only pass if action 9000 loaded them
    // itself.
    ImageLoader::freeBigImages();
    canvas().onAction(9000, {});
    EXPECT_TRUE(ImageLoader::bigImages.has_value());
}
