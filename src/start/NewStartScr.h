#pragma once
// The start panel of the new interface: the start menu and the region screen hand it their paint
// and input while the new interface is on. Completed later with the new interface; for now the
// server cursor that the region screen keeps in step.
#include <cstdint>

class DrawContext;

class NewStartScr {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static int32_t serverCursor = 0;

    static void paint(DrawContext& /*g*/) {}
    static void update() {}
    static void paintServerList(DrawContext& /*g*/) {}
    static void updateServerList() {}
    // serverCursor = the selected server, within 0..count-1 (0 for an empty list or a negative index).
    static void syncServerCursor();
};
