#pragma once
// The small box at the top centre that needs no input: the wait notice with its spinner, and a
// map's name with its zone. Class-level; counted down by the canvas's update.
#include <cstdint>
#include <optional>
#include <string>

class DrawContext;

class NoticeBox {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static bool showing = false;
    inline static std::string text;
    inline static std::optional<std::string> subText;
    inline static int32_t ticksLeft = 0;
    inline static bool withSpinner = false;

    // For that many fixed ticks (0 keeps it until close); an absent first text is ignored.
    static void show(const std::optional<std::string>& text, const std::optional<std::string>& subText,
                     int32_t ticks);
    static void showWait();
    static void update();
    static void paint(DrawContext& g);
    static void close();
};
