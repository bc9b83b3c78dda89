#pragma once
// The on-screen analog stick of touch screens. Completed later with the stick's input and paint;
// for now its construction: the size class of the screen and the classic zone in which a press
// starts the stick, which the skill bar's placement reads.
#include <cstdint>

#include <string>

class DrawContext;

class VirtualJoystick {
public:
    // Sized for the canvas as it stands.
    VirtualJoystick();

    int32_t radius = 28;
    // The area in which a press starts the stick (inclusive).
    int32_t zoneLeft = 0, zoneTop = 0, zoneRight = 0, zoneBottom = 0;
    // The classic zone, restored when the new interface is left.
    int32_t savedLeft = 0, savedTop = 0, savedRight = 0, savedBottom = 0;
    // Screen-size class by width: below 300, 300 to 380, above 380; exactly one is true.
    bool small = false, medium = false, large = false;
    // The stick over the screen (least; completed with the stick's input and paint).
    void paint(DrawContext& g);
    void paintNew(DrawContext& g, const std::string& base, const std::string& knob);
};
