#pragma once
// The base of popups drawn over a screen.
#include <memory>

#include "base/ObjectList.h"

class DrawContext;

class PopupBase {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        worldPopups = {};
        frontPopups = {};
    }

    virtual ~PopupBase() = default;
    virtual void update() {}
    virtual void paint(DrawContext& /*g*/) {}

    // Updated by the game screen and painted by the canvas in list order; chat popups are added here.
    inline static ObjectList<std::shared_ptr<PopupBase>> worldPopups;
    // Updated and painted by the game screen.
    inline static ObjectList<std::shared_ptr<PopupBase>> frontPopups;
};
