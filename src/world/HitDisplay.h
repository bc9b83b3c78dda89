#pragma once
// An overlay that plays a numbered small-image animation at a point a given number of times; the
// classic panel creates them and paints PopupBase::panelOverlays itself.
#include <cstdint>
#include <memory>

#include "world/HitList.h"
#include "world/PopupBase.h"

class HitDisplay : public PopupBase {
public:
    std::shared_ptr<HitList> animation;
    int32_t frameIndex = 0;
    // Anchor point in its painter's drawing coordinates.
    int32_t x = 0, y = 0;
    int16_t loopsLeft = 0;

    // Animation number n (from 1) of GameScr::effectTable at (x, y), appended to panelOverlays; a
    // number outside the table makes nothing and gives null.
    static std::shared_ptr<HitDisplay> create(int32_t animationNumber, int32_t x, int32_t y, int16_t loops);

    // Next frame; after the last one another play, or out of panelOverlays after the last play.
    void update() override;
    // At zoom 1 counts itself in GameScr::paintedEffectCount and draws nothing past the eighth.
    void paint(DrawContext& g) override;
};
