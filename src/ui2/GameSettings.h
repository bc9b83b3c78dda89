#pragma once
// The one object that flips and stores the display and sound settings, builds the classic panel's
// functions, settings and automation rows with their marks, and plays every sound cue of the game
// through the sound player (each cue a fixed sound number and volume, a few with a pacing rule).
// Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GameSettings {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static GameSettings& getInstance();

    // The sound player's numbers: music 0..2, sounds 0..38.
    static constexpr std::array<int32_t, 3> musicIds{0, 1, 2};
    static const std::array<int32_t, 39>& soundIds();

    // The volume effect and skill animations pass to playEffectSound.
    inline static float effectVolume = 0.5f;
    // Calls of playAirShip; it plays on the odd ones.
    inline static int32_t airShipCalls = 1;

    // Cues played that count; paces tickWheelSound.
    int32_t playCount = 0;
    // Button clicks played (the core's tests read it).
    int32_t clickCount = 0;
    // The delete-account switch: while on, the functions list ends with "Xóa tài khoản".
    bool deleteAccountRow = false;
    // Every cue issued, counting or not, and the sound number of the last one that played (the
    // widgets' tests read them).
    int32_t cueCount = 0;
    int32_t lastCue = -1;

    // ---- settings ----
    void toggleSpecialAura();
    void togglePowerAura();
    // Off: every clip and the loop stop, "isPlaySound" 0; on: the clips load (once), "isPlaySound" 1.
    void toggleSound();
    void toggleAnalog();
    // "serverchat" holds 1 while the notices are hidden.
    void toggleServerNotices();
    // Phone builds: toggleAnalog with the touch flag set, else toggleServerNotices.
    void toggleTouchOption();
    // Stores the opposite of lowGraphics for the next start and asks for a restart.
    void storeLowGraphicsChoice();
    void toggleInterface();

    // ---- classic panel rows ----
    // Seven "[x]   "/"[  ]   " rows; nothing before the texts are loaded.
    void buildSettingsMenu();
    // The functions list: 10 to 13 rows by the companions and the guest login, and the
    // delete-account row last while its switch is on.
    void buildAccountMenu();
    // The eleven automation rows; nothing before the texts are loaded.
    void buildModMenu();
    static std::string mark(bool on) { return on ? "[x]   " : "[  ]   "; }

    // ---- sound player ----
    // The argument is not used.
    void loadSounds(int32_t unused);
    void stopMusic();
    void stopAllSounds();
    // Any failure gives false.
    bool isRunSoundPlaying();
    // Closes the session, hides the classic panel, resets the login form and shows the login screen.
    void goToLoginScreen();

    // ---- cues ----
    // x and y are not used.
    void playEffectSound(int32_t x, int32_t y, int32_t sound, float volume);
    void playHpUp();
    // One time in three the low variant (kick 3, punch 2), else the medium one (10, 9); the volume
    // argument is not used.
    void playStrike(bool kick, float volume);
    void playFlashSkill();
    void playRainMusic();
    void playChargeSkill();
    void playGong();
    void playGetItem();
    void playBigExplode();
    void playExplode();
    void playProjectileExplode();
    void playEarthBeam();
    void playVeltarBeam();
    void playKorvanBeam();
    void playVeltarLaser();
    // Kind 13 gives sound 14, any other 16.
    void playDartBeam(int32_t dartKind);
    // Only on canvas ticks that are a multiple of 8.
    void playWalkStep(float volume);
    void playFlyStep(float volume);
    void playMoveSoft();
    void playMove();
    void playFly();
    void playPanelOpen();
    void playButtonClose();
    void playButtonClick();
    void playPanelClick();
    void playEatBean();
    void playOpenDialog();
    void playRevive();
    void playRadarClick();
    void playRadarItem();
    // Music 0 on the 1st, 3rd, 5th ... call.
    void playAirShip();
    // Counts, then sound 19 when the count is a multiple of 15.
    void tickWheelSound();
    void cueCanvasTick() {}
    void cueClose() {}
    void cueCharAction() {}

private:
    GameSettings() = default;
    void play(int32_t sound, float volume, bool counts);
};
