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
};
