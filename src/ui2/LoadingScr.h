#pragma once
// The loading screen shown at start and after the server choice. Completed later with the new
// interface's panels; for now it records itself, takes the sound switch from storage, paints a
// plain backdrop with the logo and the waiting spinner, chooses the server once the list is known
// and, from its 31st update on, hands over to the start menu as soon as there is a server list.
#include <memory>

#include "core/ScreenBase.h"

class LoadingScr : public ScreenBase {
public:
    inline static LoadingScr* instance = nullptr;
    inline static int progress = 0;

    LoadingScr();
    ~LoadingScr() override;

    // Has the automation settings load their images.
    static void loadStartImages();
    static void resetCounter() { progress = 0; }
    // The server choice over the start menu's tables: the stored "svselect" when it lies within the
    // list, else the list's default (-1: a random server of the current language's group), stored;
    // then the application's host and port, the text language, the login screen's server name and
    // the connection.
    static void selectServer();

    void update() override;
    void paint(DrawContext& g) override;

private:
    bool applied_ = false;
    bool handedOver_ = false;
};
