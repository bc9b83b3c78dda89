/*
 * Switches display and sound options, builds the text rows of the classic panel and issues the
 * sound cues. A toggle normally changes a static flag on the class that owns it, stores the choice
 * through Rms and rebuilds the settings rows, so the marks follow the flags. The row builders fill
 * a local vector and move it into TabPanel's static lists. Most cues go through play, which
 * updates the counters before calling SoundFunc, while music and the wheel sound call SoundFunc
 * directly. The wheel sound is paced by the counter the other cues advance, so the choice to count
 * a cue affects its rhythm.
 */
#include "ui2/GameSettings.h"

#include <exception>
#include <span>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "media/DrawContext.h"
#include "media/SoundFunc.h"
#include "net/GameSession.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "ui2/IvraMode.h"
#include "world/Char.h"
#include "world/TaskRecord.h"

namespace {

// Removes spaces only, not tabs or line breaks. For "  ab " the first and last other characters
// are at 2 and 3, which gives a length of 2; a text of nothing but spaces gives an empty string.
std::string trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

}  // namespace

GameSettings& GameSettings::getInstance() {
    static GameSettings settings;
    return settings;
}

const std::array<int32_t, 39>& GameSettings::soundIds() {
    static const std::array<int32_t, 39> ids = [] {
        std::array<int32_t, 39> a{};
        // Each id equals its index, so the list is simply the numbers 0 to 38.
        for (int32_t i = 0; i < 39; ++i) a[size_t(i)] = i;
        return a;
    }();
    return ids;
}

// ---------------------------------------------------------------- settings

void GameSettings::toggleSpecialAura() {
    Char::showAuras = !Char::showAuras;
    Rms::saveInt("isPaintAura", Char::showAuras ? 1 : 0);
    buildSettingsMenu();
}

void GameSettings::togglePowerAura() {
    Char::showAuras2 = !Char::showAuras2;
    Rms::saveInt("isPaintAura2", Char::showAuras2 ? 1 : 0);
    buildSettingsMenu();
}

void GameSettings::toggleSound() {
    if (GameCanvas::isPlaySound) {
        GameCanvas::isPlaySound = false;
        stopAllSounds();
        Rms::saveInt("isPlaySound", 0);
    } else {
        GameCanvas::isPlaySound = true;
        loadSounds(0);
        Rms::saveInt("isPlaySound", 1);
    }
    buildSettingsMenu();
}

void GameSettings::toggleAnalog() {
    if (GameScr::joystickOn) {
        GameScr::joystickOn = false;
        Rms::saveInt("analog", 0);
        // The layout runs after the flag has changed, so it works with the new state. The quest
        // and chat boxes are reset only when the joystick is switched off.
        GameScr::layoutSkillBar();
        HudSideBoxes::resetQuestBox();
        HudSideBoxes::resetChatBox();
    } else {
        GameScr::joystickOn = true;
        Rms::saveInt("analog", 1);
        GameScr::layoutSkillBar();
    }
    buildSettingsMenu();
}

void GameSettings::toggleServerNotices() {
    GameScr::serverNoticesOn = !GameScr::serverNoticesOn;
    Rms::saveInt("serverchat", GameScr::serverNoticesOn ? 0 : 1);
    buildSettingsMenu();
}

void GameSettings::toggleTouchOption() {
    if (!Main::isIPhone) return;
    if (GameCanvas::isTouch) toggleAnalog();
    else toggleServerNotices();
}

void GameSettings::storeLowGraphicsChoice() {
    // Takes effect at the next start; the flag in memory stays.
    Rms::saveInt("lowGraphic", GameCanvas::lowGraphics ? 0 : 1);
    GameCanvas::showActionDialog("Xin khởi động lại game để cập nhật dữ liệu", 8885, {});
    buildSettingsMenu();
}

void GameSettings::toggleInterface() {
    IvraMode::toggleInterface();
    buildSettingsMenu();
}

// ---------------------------------------------------------------- rows

void GameSettings::buildSettingsMenu() {
    // Toggles still change and store their flags before the texts are loaded; only the rows wait.
    if (!GameCanvas::textsLoaded) return;
    std::vector<std::string> rows;
    rows.push_back(mark(Char::showAuras) + trimmed("Hào quang đặc biệt"));
    rows.push_back(mark(Char::showAuras2) + trimmed("Hào quang sức mạnh"));
    rows.push_back(mark(GameCanvas::isPlaySound) + trimmed("Âm thanh"));
    // Both branches add three rows, so the interface row stays at index 6. Inside them the
    // positions differ: low graphics is at index 3 on iPhone and 4 elsewhere, which matters to
    // code that goes by row number.
    if (Main::isIPhone) {
        rows.push_back(mark(GameCanvas::lowGraphics) + trimmed("Cấu hình thấp"));
        rows.push_back(mark(ModSettings::gridInventory) + "Hành Trang Lưới");
        rows.push_back(mark(GameScr::joystickOn) + "Bàn phím ảo");
    } else {
        // This row has no on or off state, so its mark is fixed and the caption carries the
        // information: zoom 1 gives "Màn hình lớn", zoom 2 gives "Màn hình nhỏ".
        rows.push_back(mark(true) + (DrawContext::zoom < 2 ? "Màn hình lớn" : "Màn hình nhỏ"));
        rows.push_back(mark(GameCanvas::lowGraphics) + trimmed("Cấu hình thấp"));
        rows.push_back(mark(ModSettings::gridInventory) + "Hành Trang Lưới");
    }
    rows.push_back(mark(GameCanvas::isNewInterface) + "Giao diện Ivra");
    TabPanel::settingsMenuTexts = std::move(rows);
}

void GameSettings::buildAccountMenu() {
    // The player's own character must exist before this is called.
    const auto& me = *Char::me();
    std::vector<std::string> rows = {"Thông báo Boss", ModSettings::modFunctionsCaption, ModSettings::playerInfoCaption,
                                     "Sổ sưu tầm"};
    // Companion rows sit in the middle and push the later ones down. "Đổi cờ" is at index 4
    // without companions, 5 with one and 6 with both, so a row's index alone does not tell what it
    // is.
    if (me.hasPet) rows.push_back("Đệ tử");
    if (me.hasPet2) rows.push_back(ModSettings::belovedCaption);
    for (const char* row : {"Đổi cờ", "Đổi khu vực", "Chat thế giới", "Tài khoản", "Cấu hình", "Đổi tài khoản"})
        rows.push_back(row);
    const bool guest = GameCanvas::loginScr && GameCanvas::loginScr->guestMode;
    // Offered only to a guest whose task id has reached 2; a guest with no task yet does not get
    // the row.
    if (guest && me.task && me.task->taskId >= 2) rows.push_back("Đăng kí để bảo vệ tài khoản");
    if (deleteAccountRow) rows.push_back("Xóa tài khoản");
    TabPanel::functionNames = std::move(rows);
}

void GameSettings::buildModMenu() {
    if (!GameCanvas::textsLoaded) return;
    const auto& mod = ModSettings::getInstance();
    // The flags are matched to ModSettings::rowCaptions by index alone. A new option needs its
    // flag and its caption at the same position, and both counts of 11 raised.
    const bool flags[11] = {ModSettings::highFrameRate, mod.autoZoneRefresh,      ModSettings::showZoneCharacters,
                            ModSettings::petInfo,       ModSettings::autoCrystallize, ModSettings::autoLuckyWheel,
                            mod.autoRevive,             ModSettings::autoLogin,       ModSettings::shortcutButtons,
                            ModSettings::mapButtons,    ModSettings::gridInventory};
    std::vector<std::string> rows;
    for (size_t i = 0; i < 11; ++i) rows.push_back(mark(flags[i]) + ModSettings::rowCaptions[i]);
    TabPanel::modMenuTexts = std::move(rows);
}

// ---------------------------------------------------------------- sound player

void GameSettings::loadSounds(int32_t /*unused*/) { SoundFunc::loadAll(musicIds, soundIds()); }

// This stops all sound, not just music, so stopAllSounds can simply call it.
void GameSettings::stopMusic() { SoundFunc::stopAll(); }

void GameSettings::stopAllSounds() { stopMusic(); }

bool GameSettings::isRunSoundPlaying() {
    try {
        return SoundFunc::isRunSoundPlaying();
    } catch (const std::exception&) {
        return false;
    }
}

void GameSettings::goToLoginScreen() {
    GameSession::getInstance().close();
    if (GameCanvas::panel) GameCanvas::panel->hide();
    // An existing login screen is used again, and its registration is cancelled before it is
    // shown.
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    GameCanvas::loginScr->cancelRegister();
    GameCanvas::loginScr->show();
}

// ---------------------------------------------------------------- cues

void GameSettings::play(int32_t sound, float volume, bool counts) {
    if (counts) ++playCount;
    ++cueCount;
    lastCue = sound;
    SoundFunc::playSound(sound, volume, 0);
}

void GameSettings::playEffectSound(int32_t, int32_t, int32_t sound, float volume) { play(sound, volume, false); }
void GameSettings::playHpUp() { play(SoundFunc::HP_UP, 0.5f, false); }

void GameSettings::playStrike(bool kick, float /*volume*/) {
    const bool low = GameUtil::random(3) == 0;
    if (kick) play(low ? SoundFunc::LOW_KICK : SoundFunc::MEDIUM_KICK, 0.1f, true);
    else play(low ? SoundFunc::LOW_PUNCH : SoundFunc::MEDIUM_PUNCH, 0.1f, true);
}

void GameSettings::playFlashSkill() { play(SoundFunc::VESTRALON, 0.5f, true); }
// Goes straight to the music player, so cueCount, playCount and lastCue do not change.
void GameSettings::playRainMusic() { SoundFunc::playMusic(SoundFunc::RAIN, 0.3f, true, 0); }
void GameSettings::playChargeSkill() { play(SoundFunc::VELTAR_CHARGE, 0.3f, true); }
void GameSettings::playGong() { play(SoundFunc::GONG, 0.2f, true); }
void GameSettings::playGetItem() { play(SoundFunc::GET_ITEM, 0.3f, true); }
void GameSettings::playBigExplode() { play(SoundFunc::BIG_EXPLODE, 0.5f, true); }
void GameSettings::playExplode() { play(SoundFunc::EXPLODE_1, 0.5f, true); }
void GameSettings::playProjectileExplode() { play(SoundFunc::EXPLODE_1, 0.5f, true); }
void GameSettings::playEarthBeam() { play(SoundFunc::TRAIDAT_KESTRIN, 1.0f, true); }
void GameSettings::playVeltarBeam() { play(SoundFunc::VELTAR_KESTRIN, 0.3f, true); }
void GameSettings::playKorvanBeam() { play(SoundFunc::KORVAN_KESTRIN, 0.3f, true); }
void GameSettings::playVeltarLaser() { play(SoundFunc::VELTAR_LAZER, 0.3f, true); }

void GameSettings::playDartBeam(int32_t dartKind) {
    play(dartKind == 13 ? SoundFunc::NORMAL_KESTRIN : SoundFunc::KORVAN_KESTRIN, 0.1f, true);
}

void GameSettings::playWalkStep(float volume) {
    // With one call per tick, a step sounds at ticks 16 and 24 and not between them. Skipped calls
    // leave the counters alone.
    if (GameCanvas::gameTick % 8 == 0) play(SoundFunc::MOVE, volume, true);
}

void GameSettings::playFlyStep(float /*volume*/) {
    // Same pacing as walking, but at a fixed volume whatever the caller passes.
    if (GameCanvas::gameTick % 8 == 0) play(SoundFunc::KHICHAY, 0.2f, true);
}

void GameSettings::playMoveSoft() { play(SoundFunc::MOVE, 0.1f, true); }
void GameSettings::playMove() { play(SoundFunc::MOVE, 0.2f, true); }
void GameSettings::playFly() { play(SoundFunc::FLY, 0.2f, true); }
void GameSettings::playPanelOpen() { play(SoundFunc::PANEL_OPEN, 0.5f, true); }
void GameSettings::playButtonClose() { play(SoundFunc::BUTTON_CLOSE, 0.5f, true); }

void GameSettings::playButtonClick() {
    // Counted separately from playCount and cueCount, which play advances as well.
    ++clickCount;
    play(SoundFunc::BUTTON_CLICK, 0.5f, true);
}

void GameSettings::playPanelClick() { play(SoundFunc::PANEL_CLICK, 0.5f, true); }
void GameSettings::playEatBean() { play(SoundFunc::EAT_PEAN, 0.5f, true); }
void GameSettings::playOpenDialog() { play(SoundFunc::OPEN_DIALOG, 0.5f, false); }
void GameSettings::playRevive() { play(SoundFunc::HOISINH, 0.5f, true); }
void GameSettings::playRadarClick() { play(SoundFunc::RADAR_CLICK, 0.5f, false); }
void GameSettings::playRadarItem() { play(SoundFunc::RADAR_ITEM, 0.5f, false); }

void GameSettings::playAirShip() {
    // The value before the increment is tested and the counter starts at 1, so the first call
    // plays, the second is silent and the third plays.
    const int32_t before = airShipCalls++;
    if (before % 2 != 0) SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.3f, false, 0);
}

void GameSettings::tickWheelSound() {
    ++cueCount;
    // The count is shared with the counting cues, so those played in between bring the next wheel
    // sound closer. From 14 the call reaches 15 and plays; from 15 it reaches 16 and stays silent.
    // The sound does not go through play, which would raise cueCount a second time.
    if (++playCount % 15 != 0) return;
    lastCue = SoundFunc::TRAIDAT_KESTRIN;
    SoundFunc::playSound(SoundFunc::TRAIDAT_KESTRIN, 0.5f, 0);
}

void GameSettings::resetState() {
    effectVolume = 0.5f;
    airShipCalls = 1;
    // Assigns a fresh object over the existing one, so references from getInstance stay valid
    // while the counters, lastCue and the delete-account switch return to their defaults.
    getInstance() = GameSettings();
}
