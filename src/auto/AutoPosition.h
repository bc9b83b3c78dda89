#pragma once
// The three one-shot position commands: the own character goes at once to the left, the middle or
// the right spot of its map (beside the map's exits, at fixed distances from the edges where there
// are none, beside the central NPC on the planet maps 85 to 91). Main thread.
#include <cstdint>
#include <utility>

class AutoPosition {
public:
    static AutoPosition& getInstance();
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    using Spot = std::pair<int32_t, int32_t>;
    // (0, 0): no spot.
    inline static Spot leftPoint{0, 0}, middlePoint{0, 0}, rightPoint{0, 0};

    static constexpr int32_t kLeft = 0, kRight = 1, kMiddle = 2;

    void goLeft() { goToSide(kLeft); }
    void goRight() { goToSide(kRight); }
    void goMiddle() { goToSide(kMiddle); }
    void goToSide(int32_t side);
    static void computePoints();
    // The standing height of the column: the first solid tile from 74 down to 770, less 2; else 770.
    static int32_t floorY(int32_t x);

private:
    AutoPosition() = default;
    static void goToSideOnPlanet(int32_t side);
};
