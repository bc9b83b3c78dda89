#pragma once
// A loop service whose frame number the benchmark advances itself (the glow loader of the item
// slots loads at most one frame per frame number).
#include "host/Loop.h"

namespace benchloop {

class FrameLoop final : public host::Loop {
public:
    int frames = 0;
    void setTargetFrameRate(int) override {}
    int targetFrameRate() const override { return 30; }
    void setTimeScale(float) override {}
    float timeScale() const override { return 1; }
    void setVSyncCount(int) override {}
    void setAntiAliasing(int) override {}
    void setShadows(bool) override {}
    void setAnisotropic(bool) override {}
    int frameCount() const override { return frames; }
    float unscaledDeltaSeconds() const override { return 1.f / 30; }
    void requestQuit() override {}
    bool quitRequested() const override { return false; }
};

}  // namespace benchloop
