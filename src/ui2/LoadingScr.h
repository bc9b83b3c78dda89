#pragma once
// The first screen of the application: the logo for 30 frames, then the loading indicator. On its
// 31st update it applies the stored sound and server-notice settings, loads the sound clips when
// sound is on, builds the settings rows and hands over to the interface choice. Still current at
// frame 150, it gives up waiting: a reconnect when the game session is not connected, otherwise the
// server list. It also carries the start images and the server choice made once a server list is in.
#include <cstdint>
#include <memory>

#include "core/ScreenBase.h"

class LoadingScr : public ScreenBase {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The last one constructed; the canvas compares its current screen with it.
    inline static LoadingScr* instance = nullptr;
    // Frames counted by the updates.
    inline static int progress = 0;

    // Set when the settings step has run.
    bool applied = false;

    LoadingScr();
    ~LoadingScr() override;

    // The automation's logos, buttons and ticks.
    static void loadStartImages();
    static void resetCounter() { progress = 0; }
    // The server choice over the login screen's server tables: the stored "svselect" when it names
    // a server, otherwise the default of the downloaded list or a random server of the current
    // region; a default index outside the tables, or a region without servers, falls back to a
    // random existing server. The choice is stored, becomes the application's address and language,
    // and the game session connects.
    static void selectServer();

    void update() override;
    void paint(DrawContext& g) override;

private:
    static void chooseDefaultServer();
};
