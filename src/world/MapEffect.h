#pragma once
// A numbered small-image animation (GameScr::effectTable) played a given number of times at a map
// point or on a character or monster, whose position it takes at each paint. Kept in
// PopupBase::worldPopups.
#include <cstdint>
#include <memory>

#include "world/HitList.h"
#include "world/PopupBase.h"

class Char;
class Mob;

class MapEffect : public PopupBase {
public:
    std::shared_ptr<HitList> animation;
    // The animation's number in the table (from 1).
    int32_t templateNo = 0;
    int32_t frameIndex = 0;
    // Anchor point in map pixels.
    int32_t x = 0, y = 0;
    // The object followed, if any; not owned.
    std::weak_ptr<Char> followChar;
    std::weak_ptr<Mob> followMob;
    // Plays still to run; the effect ends when it falls to 0 or below.
    int16_t loopsLeft = 0;
    int32_t transform = 0;

    // Each takes animation number t (from 1) and appends the new effect to worldPopups; a number
    // outside the table makes nothing and gives null.
    static std::shared_ptr<MapEffect> addAt(int32_t t, int32_t x, int32_t y, int16_t loops);
    static std::shared_ptr<MapEffect> addAtTransformed(int32_t t, int32_t x, int32_t y, int16_t loops,
                                                       int32_t transform);
    static std::shared_ptr<MapEffect> addOnMob(int32_t t, const std::shared_ptr<Mob>& mob, int16_t loops);
    static std::shared_ptr<MapEffect> addOnChar(int32_t t, const std::shared_ptr<Char>& c, int16_t loops);
    static std::shared_ptr<MapEffect> addOnCharTransformed(int32_t t, const std::shared_ptr<Char>& c, int16_t loops,
                                                           int32_t transform);

    // Next frame, the next play after the last frame, out of the list after the last play. Every
    // 11th canvas tick an effect on a character that is no longer on the map leaves the list; one
    // whose character or monster is no more leaves it at once.
    void update() override;
    // At zoom 1 counts itself in GameScr::paintedEffectCount and draws nothing past the eighth; the
    // frame's small image, centred on its point, when that point is in the camera view.
    void paint(DrawContext& g) override;

private:
    static std::shared_ptr<MapEffect> make(int32_t t, int16_t loops, int32_t transform);
    bool following = false, followingMob = false;
};
