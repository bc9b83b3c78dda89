#pragma once
// The anchor combinations callers pass, and the sky colours of the map backgrounds by kind.
#include <array>
#include <cstdint>

#include "media/DrawContext.h"

class AnchorFlags {
public:
    static constexpr int32_t ANCHOR_TOP_CENTER = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP;       // 17
    static constexpr int32_t ANCHOR_TOP_LEFT = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;            // 20
    static constexpr int32_t ANCHOR_TOP_RIGHT = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;          // 24
    static constexpr int32_t ANCHOR_BOTTOM_CENTER = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM; // 33
    static constexpr int32_t ANCHOR_BOTTOM_LEFT = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_BOTTOM;      // 36
    static constexpr int32_t ANCHOR_BOTTOM_RIGHT = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_BOTTOM;    // 40
    static constexpr int32_t ANCHOR_CENTER = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;       // 3
    static constexpr int32_t ANCHOR_LEFT_CENTER = DrawContext::ANCHOR_VCENTER | DrawContext::ANCHOR_LEFT;     // 6

    // Sky colour by the map's background kind 0..16; higher kinds fall back to the last entry.
    static constexpr std::array<int32_t, 17> backgroundColours{
        0x18B0F8, 0x1D92B6, 0x00A9E0, 0xF8F870, 0x18D89C, 0x31E8F7, 0x369493, 0x6ACEAD, 0xDEB06B,
        0x82A7B8, 0xF48B8C, 0x101010, 0xD4E6EB, 0xE8F8F8, 0x18D89C, 0x282848, 0x3E3E3E};
};
