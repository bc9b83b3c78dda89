#pragma once
// The loading screen shown at start and after the server choice. Completed later with the new
// interface's panels; for now it records itself, takes the sound switch from storage and paints a
// plain backdrop with the logo and the waiting spinner.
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

    void paint(DrawContext& g) override;
};
