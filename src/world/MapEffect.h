#pragma once
// A small-image animation of the hit-animation table played at a map point or on a character, a
// given number of times; it lives in PopupBase.worldPopups. Completed later with the effects (the
// monster binding and the painting); for now the factories the characters call and the per-tick
// count-down that ends it.
#include <cstdint>
#include <memory>

#include "world/PopupBase.h"

class Char;
class HitList;

class MapEffect : public PopupBase, public std::enable_shared_from_this<MapEffect> {
public:
    // Template number t (from 1) of the game screen's hit-animation table, appended to worldPopups.
    static std::shared_ptr<MapEffect> addAt(int32_t t, int32_t x, int32_t y, int32_t loops);
    static std::shared_ptr<MapEffect> addAtTransformed(int32_t t, int32_t x, int32_t y, int32_t loops,
                                                       int32_t transform);
    static std::shared_ptr<MapEffect> addOnChar(int32_t t, const std::shared_ptr<Char>& character, int32_t loops);

    // One frame further; after the last frame one play less, and gone after the last play; an
    // effect on a character that has left the map goes at the next tick divisible by 11.
    void update() override;

    int32_t templateNo = 0;
    std::shared_ptr<HitList> animation;
    int32_t frameIndex = 0;
    int32_t x = 0, y = 0;
    // The character followed: a weak reference, so a character that left the map is not kept.
    std::weak_ptr<Char> followChar;
    bool followsChar = false;
    int16_t loopsLeft = 1;
    int32_t transform = 0;

private:
    static std::shared_ptr<MapEffect> make(int32_t t, int32_t loops);
    void removeSelf();
};
