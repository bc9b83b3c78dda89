#pragma once
// A numbered hit animation played at a map point or on a character or monster, a given number of
// times, in the world popups. Completed later with the map effects (the paint budget at zoom 1,
// the transformed forms); for now the plays are counted and each frame's first image is drawn.
#include <cstdint>
#include <memory>

#include "world/PopupBase.h"

class Char;
class HitList;
class Mob;

class MapEffect : public PopupBase {
public:
    // Template number t of the game screen's effect table (counted from 1).
    static std::shared_ptr<MapEffect> addAt(int32_t t, int32_t x, int32_t y, int32_t loops);
    static std::shared_ptr<MapEffect> addOnMob(int32_t t, const std::shared_ptr<Mob>& mob, int32_t loops);
    static std::shared_ptr<MapEffect> addOnChar(int32_t t, const std::shared_ptr<Char>& character, int32_t loops);

    int32_t templateNumber = 0;
    int32_t frameIndex = 0;
    int32_t x = 0, y = 0;
    std::weak_ptr<Char> followChar;
    std::weak_ptr<Mob> followMob;
    int16_t loopsLeft = 1;
    int32_t transform = 0;

    void update() override;
    void paint(DrawContext& g) override;

private:
    static std::shared_ptr<MapEffect> add(int32_t t, int32_t x, int32_t y, int32_t loops);
};
