#pragma once
// The sound and music player: every music track and sound effect loaded once into numbered slots
// (music 0..2 first, then sound s in slot s + 3), one-shot effects, one looping background track,
// and stops. Plays only while the main scene is active and the canvas's sound switch is on. Main
// thread; a load or stop asked from another thread is posted in one request word that the player's
// persistent object serves on the next fixed tick.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/Audio.h"

class SoundFunc {
public:
    // Music numbers (resource "res/music/" + value).
    static constexpr int32_t AIR_SHIP = 0, RAIN = 1, TAITAONANGLUONG = 2;
    // Sound numbers (resource "res/sound/" + value).
    static constexpr int32_t GET_ITEM = 0, MOVE = 1, LOW_PUNCH = 2, LOW_KICK = 3, FLY = 4, JUMP = 5, PANEL_OPEN = 6,
                             BUTTON_CLOSE = 7, BUTTON_CLICK = 8, MEDIUM_PUNCH = 9, MEDIUM_KICK = 10, PANEL_CLICK = 11,
                             EAT_PEAN = 12, OPEN_DIALOG = 13, NORMAL_KESTRIN = 14, VELTAR_KESTRIN = 15,
                             KORVAN_KESTRIN = 16, EXPLODE_1 = 17, EXPLODE_2 = 18, TRAIDAT_KESTRIN = 19, HP_UP = 20,
                             VESTRALON = 21, HOISINH = 22, GONG = 23, KHICHAY = 24, BIG_EXPLODE = 25,
                             VELTAR_LAZER = 26, VELTAR_CHARGE = 27, RADAR_CLICK = 28, RADAR_ITEM = 29, FIREWORK = 30,
                             KESTRINX10_0 = 31, KESTRINX10_1 = 32, DESTROY_0 = 33, DESTROY_1 = 34, TELUNO_0 = 35,
                             TELUNO_1 = 36, TELUNO_2 = 37, DESTROY_2 = 38;

    // One clip per slot; slots 0 .. l1 - 1 are the music tracks.
    inline static std::vector<host::ClipPtr> music;
    // Per slot, the voice that plays it.
    inline static std::vector<std::optional<host::VoiceId>> player;
    inline static int32_t l1 = 0;
    // The looping background voice, made by init.
    inline static std::optional<host::VoiceId> SoundBGLoop;
    // Nothing assigns these two, so they stay empty.
    inline static std::optional<host::VoiceId> SoundRun, SoundWater;
    // Set by every play request from its last argument; nothing plays while it is not 0.
    inline static int32_t fromScene = 0;

    // Polls of a thread that posted a request: 100 x 5 ms.
    static constexpr int32_t requestPolls = 100, requestPollMs = 5;

    // The "Audio Player" object (surviving scene changes) and the background voice.
    static void init();
    // No clips, voices or scene mark: as before the first load.
    static void resetState();
    // Loads every clip once; only the lengths of the two lists are used.
    static void loadAll(std::span<const int32_t> musicIds, std::span<const int32_t> soundIds);
    static void loadClip(const std::string& path, int32_t slot);
    static void load(const std::string& path, int32_t slot);
    static void stop(int32_t slot);
    static void playSound(int32_t soundId, float volume, int32_t fromScene);
    static void playSlot(int32_t slot, float volume);
    static void playOnce(int32_t slot, float volume);
    // flag is not used.
    static void playMusic(int32_t musicId, float volume, bool flag, int32_t fromScene);
    static void startMusic(int32_t musicId, float volume);
    static bool isMusicPlaying();
    // Always false: SoundRun is never assigned.
    static bool isRunSoundPlaying();
    static void stopMusic();
    static void stopAll();
    static void stopRunSound();
    static void stopWaterSound();

    // The request word: 0 idle, 2 load, 3 play, 4 stop waiting (and the slot's hand-over states).
    static int32_t status();
    // Main thread, each fixed tick (the player's object calls it): performs a posted request.
    static void serveRequest();

private:
    static bool validSlot(int32_t slot) { return slot >= 0 && size_t(slot) < player.size(); }
    // The checks that open playSlot and startMusic.
    static bool mayPlay();
};
