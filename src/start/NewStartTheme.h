#pragma once
// The text style of the new start screens. Completed later with the start screens.
#include <cstdint>
#include <string_view>

class DrawContext;

class NewStartTheme {
public:
    static void drawText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t size, int32_t rgb,
                         int32_t alignment);
};
