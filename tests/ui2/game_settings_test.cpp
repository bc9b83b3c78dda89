// Game settings: every sound cue through the sound player (number, volume, counting and pacing),
// the stored display and sound switches, and the classic panel's rows with their marks.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/CoreFixture.h"
#include "core/MessageDialog.h"
#include "game/GameScr.h"
#include "host/Backends.h"
#include "host/testing/RecordingAudio.h"
#include "media/DrawContext.h"
#include "media/SoundFunc.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "ui2/GameSettings.h"
#include "ui2/RewardReveal.h"
#include "world/Char.h"
#include "world/TaskRecord.h"

namespace {

using Call = host::testing::AudioCall;
using Op = Call::Op;

// The sound player records its calls instead of sounding them. The flags, counters and menu lists
// touched here are statics or singleton state that outlive a test, so the tests set the values
// they depend on or compare before and after.
class GameSettingsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        start();
        GameCanvas::isPlaySound = true;
        // Drops what the start itself recorded, the loading of the clips included, so that later
        // checks see just the test's own calls.
        h.audio().clear();
    }
    // One-shot plays since the last clear, in call order. Tests that look at two groups of sounds
    // clear the recorder in between, or the first group would show up again in the second.
    std::vector<Call> plays() { return h.audio().callsOf(Op::PlayOnce); }
    GameSettings& settings = GameSettings::getInstance();
};

struct Cue {
    const char* name;
    // A callable rather than a method pointer, because some cues take arguments, such as
    // playDartBeam(13) and playEffectSound.
    std::function<void(GameSettings&)> play;
    int sound;  // -1: music 0
    float volume;
    // Whether the cue raises playCount by one. That counter also paces the wheel sound, so a
    // change here shifts the wheel's rhythm.
    bool counts;
};

TEST_F(GameSettingsTest, EachCuePlaysItsSoundAtItsVolumeAndCountsWhereItShould) {
    // The dart beam has two rows because its argument picks the sound: 13 gives 14, while 2 gives
    // 16. For playEffectSound the third argument, 30, is the sound that must come out.
    const Cue cues[] = {
        {"playHpUp", [](GameSettings& s) { s.playHpUp(); }, 20, 0.5f, false},
        {"playFlashSkill", [](GameSettings& s) { s.playFlashSkill(); }, 21, 0.5f, true},
        {"playChargeSkill", [](GameSettings& s) { s.playChargeSkill(); }, 27, 0.3f, true},
        {"playGong", [](GameSettings& s) { s.playGong(); }, 23, 0.2f, true},
        {"playGetItem", [](GameSettings& s) { s.playGetItem(); }, 0, 0.3f, true},
        {"playBigExplode", [](GameSettings& s) { s.playBigExplode(); }, 25, 0.5f, true},
        {"playExplode", [](GameSettings& s) { s.playExplode(); }, 17, 0.5f, true},
        {"playProjectileExplode", [](GameSettings& s) { s.playProjectileExplode(); }, 17, 0.5f, true},
        {"playEarthBeam", [](GameSettings& s) { s.playEarthBeam(); }, 19, 1.0f, true},
        {"playVeltarBeam", [](GameSettings& s) { s.playVeltarBeam(); }, 15, 0.3f, true},
        {"playKorvanBeam", [](GameSettings& s) { s.playKorvanBeam(); }, 16, 0.3f, true},
        {"playVeltarLaser", [](GameSettings& s) { s.playVeltarLaser(); }, 26, 0.3f, true},
        {"playDartBeam(13)", [](GameSettings& s) { s.playDartBeam(13); }, 14, 0.1f, true},
        {"playDartBeam(2)", [](GameSettings& s) { s.playDartBeam(2); }, 16, 0.1f, true},
        {"playMoveSoft", [](GameSettings& s) { s.playMoveSoft(); }, 1, 0.1f, true},
        {"playMove", [](GameSettings& s) { s.playMove(); }, 1, 0.2f, true},
        {"playFly", [](GameSettings& s) { s.playFly(); }, 4, 0.2f, true},
        {"playPanelOpen", [](GameSettings& s) { s.playPanelOpen(); }, 6, 0.5f, true},
        {"playButtonClose", [](GameSettings& s) { s.playButtonClose(); }, 7, 0.5f, true},
        {"playButtonClick", [](GameSettings& s) { s.playButtonClick(); }, 8, 0.5f, true},
        {"playPanelClick", [](GameSettings& s) { s.playPanelClick(); }, 11, 0.5f, true},
        {"playEatBean", [](GameSettings& s) { s.playEatBean(); }, 12, 0.5f, true},
        {"playOpenDialog", [](GameSettings& s) { s.playOpenDialog(); }, 13, 0.5f, false},
        {"playRevive", [](GameSettings& s) { s.playRevive(); }, 22, 0.5f, true},
        {"playRadarClick", [](GameSettings& s) { s.playRadarClick(); }, 28, 0.5f, false},
        {"playRadarItem", [](GameSettings& s) { s.playRadarItem(); }, 29, 0.5f, false},
        {"playEffectSound", [](GameSettings& s) { s.playEffectSound(5, 6, 30, GameSettings::effectVolume); }, 30,
         0.5f, false},
    };
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.name);
        h.audio().clear();
        // The counter carries over from cue to cue, so the check below takes the difference and
        // not the total.
        const int32_t before = settings.playCount;
        cue.play(settings);
        const auto p = plays();
        // Guards the p[0] reads below: a silent cue ends the test here instead of reading past an
        // empty list.
        ASSERT_EQ(p.size(), 1u);
        // Clips are recorded under their resource path, so number 20 is expected as
        // "res/sound/20".
        EXPECT_EQ(p[0].clip, "res/sound/" + std::to_string(cue.sound));
        EXPECT_FLOAT_EQ(p[0].volume, cue.volume);
        EXPECT_EQ(settings.playCount - before, cue.counts ? 1 : 0);
    }
    // The three empty cues play nothing.
    h.audio().clear();
    settings.cueCanvasTick();
    settings.cueClose();
    settings.cueCharAction();
    EXPECT_TRUE(plays().empty());
}

// The first argument chooses kick or punch and the second asks for a volume. Kicks requested at
// 0.9 are recorded at 0.1, so the request does not pass through unchanged.
TEST_F(GameSettingsTest, StrikesPickTheLowVariantOrTheMediumOneAndCountEach) {
    const int32_t before = settings.playCount;
    // Sets reduce the 300 clips of a loop to their distinct names: both variants must turn up at
    // least once, and a third would fail the comparison.
    std::set<std::string> kicks, punches;
    for (int i = 0; i < 300; ++i) settings.playStrike(true, 0.9f);
    for (const auto& p : plays()) {
        kicks.insert(p.clip);
        EXPECT_FLOAT_EQ(p.volume, 0.1f);
    }
    // Without this the kicks would be read again as punches.
    h.audio().clear();
    for (int i = 0; i < 300; ++i) settings.playStrike(false, 0.05f);
    for (const auto& p : plays()) punches.insert(p.clip);
    EXPECT_EQ(kicks, (std::set<std::string>{"res/sound/3", "res/sound/10"}));
    EXPECT_EQ(punches, (std::set<std::string>{"res/sound/2", "res/sound/9"}));
    // Two loops of 300 strikes, one count for each strike whichever variant it picked.
    EXPECT_EQ(settings.playCount - before, 600);
}

// Two kinds of pacing: the steps follow the global gameTick, while the wheel follows the player's
// own playCount.
TEST_F(GameSettingsTest, StepsPlayOnlyOnEveryEighthTickAndTheWheelOnEveryFifteenthCount) {
    for (int32_t tick = 0; tick < 16; ++tick) {
        GameCanvas::gameTick = tick;
        settings.playWalkStep(0.4f);
        settings.playFlyStep(0.9f);
    }
    const auto p = plays();
    // Sixteen ticks in a row hold two eighth ticks, and both steps sound on each: 2 x 2 = 4. The
    // walk comes first within a tick, so p[0] is the walk and p[1] the flight.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].clip, "res/sound/1");
    EXPECT_FLOAT_EQ(p[0].volume, 0.4f);
    EXPECT_EQ(p[1].clip, "res/sound/24");
    // The walk keeps its requested 0.4, but the flight asked for 0.9 and comes out at 0.2.
    EXPECT_FLOAT_EQ(p[1].volume, 0.2f);

    h.audio().clear();
    // The wheel sounds when the count reaches a multiple of 15, so the count has to start from a
    // known value.
    settings.playCount = 0;
    for (int i = 0; i < 14; ++i) settings.tickWheelSound();
    EXPECT_TRUE(plays().empty());
    // Fourteen wheel ticks brought the count to 14 and the gong makes it 15, using up the wheel's
    // turn.
    settings.playGong();  // a counted cue in between moves the rhythm
    EXPECT_EQ(plays().size(), 1u);
    // Count 16, so silence. Had the gong not been counted, this tick would have been the fifteenth
    // and would have sounded.
    settings.tickWheelSound();
    EXPECT_EQ(plays().size(), 1u);
    // Counts 17 to 30; the last one sounds the wheel, the second play after the gong.
    for (int i = 0; i < 14; ++i) settings.tickWheelSound();
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[1].clip, "res/sound/19");
    EXPECT_FLOAT_EQ(plays()[1].volume, 0.5f);
}

TEST_F(GameSettingsTest, MusicCuesGoThroughTheMusicPlayer) {
    // The call counter is static and decides which calls sound, so it is set to fix the phase:
    // from 1, the second of the three calls is silent.
    GameSettings::airShipCalls = 1;
    for (int i = 0; i < 3; ++i) settings.playAirShip();
    const auto ship = plays();
    ASSERT_EQ(ship.size(), 2u);  // the first and the third call
    EXPECT_EQ(ship[0].clip, "res/music/0");
    EXPECT_FLOAT_EQ(ship[0].volume, 0.21f);  // 0.3 lowered to the least 0.01, plus 0.2

    settings.playRainMusic();
    // The rain track is set as the clip of a source, so it is looked for among the SetClip calls,
    // whereas the air ship's music was found among the one-shots.
    const auto clips = h.audio().callsOf(Op::SetClip);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip, "res/music/1");
    EXPECT_TRUE(SoundFunc::isMusicPlaying());
    settings.stopMusic();
    EXPECT_FALSE(SoundFunc::isMusicPlaying());
    EXPECT_FALSE(settings.isRunSoundPlaying());
}

TEST_F(GameSettingsTest, SoundOffSilencesEveryCueAndTogglingTwiceLoadsNothingNew) {
    // SetUp left the sound on, so the first toggle is the one that switches it off.
    settings.toggleSound();
    EXPECT_FALSE(GameCanvas::isPlaySound);
    EXPECT_EQ(Rms::loadInt("isPlaySound"), 0);
    EXPECT_FALSE(h.audio().callsOf(Op::Stop).empty());
    const int32_t before = settings.playCount;
    settings.playButtonClick();
    EXPECT_TRUE(plays().empty());
    // A muted cue still counts, so pacing built on playCount goes on while the sound is off.
    EXPECT_EQ(settings.playCount, before + 1);

    settings.toggleSound();
    EXPECT_TRUE(GameCanvas::isPlaySound);
    EXPECT_EQ(Rms::loadInt("isPlaySound"), 1);
    EXPECT_TRUE(h.audio().callsOf(Op::Load).empty());  // loaded once at start
    settings.playButtonClick();
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(GameSettingsTest, SwitchesStoreTheirNewState) {
    // Two passes test both directions whatever the starting state, and leave the two flags as they
    // were found.
    for (int i = 0; i < 2; ++i) {
        const bool special = Char::showAuras, power = Char::showAuras2;
        settings.toggleSpecialAura();
        settings.togglePowerAura();
        EXPECT_EQ(Char::showAuras, !special);
        EXPECT_EQ(Char::showAuras2, !power);
        // The stored number is the new state: an aura that was on is now off and stores 0.
        EXPECT_EQ(Rms::loadInt("isPaintAura"), special ? 0 : 1);
        EXPECT_EQ(Rms::loadInt("isPaintAura2"), power ? 0 : 1);
    }

    const bool shown = GameScr::serverNoticesOn;
    settings.toggleServerNotices();
    EXPECT_EQ(GameScr::serverNoticesOn, !shown);
    // This key holds the opposite of the flag, unlike the aura keys: switching the notices from on
    // to off stores 1.
    EXPECT_EQ(Rms::loadInt("serverchat"), shown ? 1 : 0);

    GameScr::joystickOn = false;
    settings.toggleAnalog();
    EXPECT_TRUE(GameScr::joystickOn);
    EXPECT_EQ(Rms::loadInt("analog"), 1);
    settings.toggleAnalog();
    EXPECT_EQ(Rms::loadInt("analog"), 0);
    // Desktop: the touch option does nothing.
    settings.toggleTouchOption();
    EXPECT_FALSE(GameScr::joystickOn);

    // Relies on the classic interface being active at this point, since one toggle must lead to
    // the new one.
    settings.toggleInterface();
    EXPECT_TRUE(GameCanvas::isNewInterface);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 1);
    // Leaving the new interface closes what it showed.
    RewardReveal::getInstance().visible = true;
    settings.toggleInterface();
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    EXPECT_FALSE(RewardReveal::getInstance().visible);
}

// The choice is taken from the running value, which does not change, and not from the stored one.
// With low graphics off, both passes store 1 instead of going 1, then 0.
TEST_F(GameSettingsTest, TheLowGraphicsChoiceWaitsForTheNextStart) {
    const bool low = GameCanvas::lowGraphics;
    settings.buildSettingsMenu();
    // Row 4 is the low graphics row of the desktop list; its mark follows the running value, so it
    // must stay the same too.
    const std::string row = TabPanel::settingsMenuTexts.at(4);
    for (int i = 0; i < 2; ++i) {
        settings.storeLowGraphicsChoice();
        EXPECT_EQ(Rms::loadInt("lowGraphic"), low ? 0 : 1);
        EXPECT_EQ(GameCanvas::lowGraphics, low);
        EXPECT_EQ(TabPanel::settingsMenuTexts.at(4), row);
    }
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog);
    EXPECT_EQ(GameCanvas::messageDialog->cmdCenter->actionId, 8885);
}

TEST_F(GameSettingsTest, TheSettingsRowsFollowTheBuildAndNeedTheTexts) {
    GameCanvas::textsLoaded = false;
    // A marker row: if it survives the build, the list was left alone while the texts were not
    // loaded.
    TabPanel::settingsMenuTexts = {"kept"};
    settings.buildSettingsMenu();
    EXPECT_EQ(TabPanel::settingsMenuTexts, std::vector<std::string>{"kept"});
    GameCanvas::textsLoaded = true;

    // On and off values are mixed so that a row reading the wrong flag is likely to show the wrong
    // mark.
    Char::showAuras = true;
    Char::showAuras2 = false;
    GameCanvas::isPlaySound = true;
    GameCanvas::lowGraphics = false;
    ModSettings::gridInventory = true;
    GameCanvas::isNewInterface = false;
    settings.buildSettingsMenu();
    // The screen row is marked in both cases; the zoom changes its wording, with "lớn" below 2 and
    // "nhỏ" from 2 up.
    const std::string screenRow = DrawContext::zoom < 2 ? "[x]   Màn hình lớn" : "[x]   Màn hình nhỏ";
    EXPECT_EQ(TabPanel::settingsMenuTexts,
              (std::vector<std::string>{"[x]   Hào quang đặc biệt", "[  ]   Hào quang sức mạnh", "[x]   Âm thanh",
                                        screenRow, "[  ]   Cấu hình thấp", "[x]   Hành Trang Lưới",
                                        "[  ]   Giao diện Ivra"}));

    // On an iPhone the screen size row is left out, so low graphics moves up from index 4 to 3 and
    // the grid inventory from 5 to 4. The virtual keyboard row follows, with its mark from
    // joystickOn.
    Main::isIPhone = true;
    GameScr::joystickOn = true;
    settings.buildSettingsMenu();
    // Reset before the checks, as the flag is static and would turn later desktop tests into
    // iPhone ones.
    Main::isIPhone = false;
    EXPECT_EQ(TabPanel::settingsMenuTexts[3], "[  ]   Cấu hình thấp");
    EXPECT_EQ(TabPanel::settingsMenuTexts[4], "[x]   Hành Trang Lưới");
    EXPECT_EQ(TabPanel::settingsMenuTexts[5], "[x]   Bàn phím ảo");
    ModSettings::gridInventory = false;
}

TEST_F(GameSettingsTest, TheFunctionsListGrowsWithCompanionsAndAGuestPastTheSecondTask) {
    auto me = Char::me();
    settings.buildAccountMenu();
    ASSERT_EQ(TabPanel::functionNames.size(), 10u);
    EXPECT_EQ(TabPanel::functionNames[1], "Chức Năng MOD");
    EXPECT_EQ(TabPanel::functionNames[4], "Đổi cờ");
    // Each companion adds one entry, starting at index 4 where the flag entry stood. The list is
    // rebuilt on each call, giving 10 + 2 = 12 and not 10 + 12.
    me->hasPet = me->hasPet2 = true;
    settings.buildAccountMenu();
    ASSERT_EQ(TabPanel::functionNames.size(), 12u);
    EXPECT_EQ(TabPanel::functionNames[4], "Đệ tử");
    EXPECT_EQ(TabPanel::functionNames[5], "Người iuu");

    GameCanvas::loginScr = std::make_shared<LoginScr>();
    GameCanvas::loginScr->guestMode = true;
    me->task = std::make_shared<TaskRecord>();
    // One below the limit: a guest at task 1 still gets 12 entries, while task 2 appends the
    // registration entry at the end.
    me->task->taskId = 1;
    settings.buildAccountMenu();
    EXPECT_EQ(TabPanel::functionNames.size(), 12u);
    me->task->taskId = 2;
    settings.buildAccountMenu();
    ASSERT_EQ(TabPanel::functionNames.size(), 13u);
    EXPECT_EQ(TabPanel::functionNames.back(), "Đăng kí để bảo vệ tài khoản");
}

TEST_F(GameSettingsTest, GoingToTheLoginScreenClosesTheSessionAndThePanel) {
    GameCanvas::panel->isShown = true;
    settings.goToLoginScreen();
    // The panel slides out and is hidden once it is out.
    for (int i = 0; i < 30 && GameCanvas::panel->isShown; ++i) GameCanvas::panel->update();
    // The loop above gives up after 30 updates, so a panel that never slides out fails here
    // instead of hanging the run.
    EXPECT_FALSE(GameCanvas::panel->isShown);
    ASSERT_TRUE(GameCanvas::loginScr);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScr);
}

// Runs without the recording fixture: no calls can be listed, so the checks rest on the loaded
// clips and on whether music is playing.
TEST(GameSettingsMixerTest, CuesPlayOnTheRealMixerVoices) {
    test::Harness h(coretest::fixedText(64, 48));
    // Copies the current services and exchanges just the audio. The scope is set before the
    // launch, so the start already runs on the mixer.
    host::Services s = host::servicesSnapshot();
    s.audio = host::makeMixerAudio();
    host::ScopedServices scope(s);
    Main::mainThreadName = "Main";
    GameCanvas::isPlaySound = true;
    h.launch(std::make_shared<host::SceneObject>());
    auto& settings = GameSettings::getInstance();
    // Clips an earlier test of the run loaded belong to its audio service: load them on this one.
    SoundFunc::music.clear();
    SoundFunc::player.clear();
    SoundFunc::SoundBGLoop.reset();
    settings.loadSounds(0);
    // Checked before the loop, which would pass without testing anything on an empty list.
    ASSERT_EQ(SoundFunc::music.size(), 42u);
    for (const auto& clip : SoundFunc::music) EXPECT_NE(clip, nullptr);
    settings.playButtonClick();
    settings.playRainMusic();
    EXPECT_TRUE(SoundFunc::isMusicPlaying());
    settings.stopAllSounds();
    EXPECT_FALSE(SoundFunc::isMusicPlaying());
    // These clips belong to this test's mixer, so they are dropped here and a later test cannot
    // pick them up.
    SoundFunc::music.clear();
    SoundFunc::player.clear();
    SoundFunc::SoundBGLoop.reset();
}

}  // namespace
