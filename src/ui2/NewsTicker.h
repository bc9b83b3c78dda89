#pragma once
// The news ticker of the new interface. Completed later with the new interface.
#include <memory>

class DrawContext;

class NewsTicker {
public:
    static NewsTicker& getInstance() {
        static NewsTicker ticker;
        return ticker;
    }
    void paint(DrawContext& /*g*/) {}
    // Stops the current item when the ticker exists. Completed later.
    static void clearIfExists() {}
};
