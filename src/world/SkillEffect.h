#pragma once
// A skill's animation on the map. Completed later with the skill effects; for now the geometry
// table of the numbered effect images "/e/e_<n>.png" that it holds.
#include <array>
#include <cstdint>

class SkillEffect {
public:
    // Per image number: frame width, whole image height, frame count (the frame height is the
    // image height divided by the frame count).
    struct ImageGeometry {
        int16_t frameWidth, imageHeight, frameCount;
    };
    static constexpr std::array<ImageGeometry, 53> IMAGE_GEOMETRY{{
        {68, 264, 4},  {30, 120, 4},  {66, 280, 4},  {0, 0, 1},    {111, 68, 2},  {90, 68, 2},  {125, 68, 2},
        {47, 282, 6},  {10, 40, 4},   {92, 525, 7},  {62, 372, 6}, {80, 352, 4},  {80, 352, 4}, {80, 352, 4},
        {72, 240, 3},  {20, 42, 3},   {65, 160, 4},  {50, 300, 6}, {84, 168, 2},  {90, 540, 6}, {180, 900, 6},
        {62, 186, 3},  {34, 80, 4},   {140, 560, 4}, {64, 600, 6}, {36, 200, 5},  {35, 200, 5}, {50, 250, 5},
        {50, 240, 6},  {68, 264, 4},  {30, 120, 4},  {92, 525, 7}, {62, 372, 6},  {80, 352, 4}, {80, 352, 4},
        {80, 352, 4},  {72, 240, 3},  {20, 42, 3},   {65, 160, 4}, {50, 300, 6},  {50, 300, 6}, {84, 168, 2},
        {84, 168, 2},  {90, 540, 6},  {180, 900, 6}, {62, 186, 3}, {34, 80, 4},   {140, 560, 4}, {140, 560, 4},
        {64, 600, 6},  {35, 200, 5},  {50, 250, 5},  {50, 240, 6},
    }};
};
