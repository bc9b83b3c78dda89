#pragma once
// The classic menu strip. Completed later with the menu; for now what the canvas calls.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"

class Command;
class DrawContext;

class Menu {
public:
    bool showing = false;
    int32_t selected = -1;
    ObjectList<std::shared_ptr<Command>> commands;

    // Loads the slot images. Completed later.
    static void loadImages() {}
    void show(ObjectList<std::shared_ptr<Command>> list, int32_t /*placement*/) {
        if (showing) return;
        commands = std::move(list);
        selected = 0;
        showing = true;
    }
    void update() {}
    void updateKey() {}
    void paint(DrawContext& /*g*/) {}
    // Closes at once without performing anything.
    void hide() { showing = false; }
};
