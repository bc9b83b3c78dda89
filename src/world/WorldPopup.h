#pragma once
// Popups in the map world. Completed later with the map; for now the image load at start and the
// least caption popup of a map exit: its text, anchor, visibility and command.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"

class Command;

class WorldPopup {
public:
    // Loads the frame images of the popups, each only once. Completed later.
    static void loadImages() {}

    // The registered popups.
    inline static ObjectList<std::shared_ptr<WorldPopup>> popups;

    // Completed later with the popup layout: for now one line anchored at the point.
    WorldPopup(std::string text, int32_t anchorX, int32_t anchorY);
    static void registerPopup(const std::shared_ptr<WorldPopup>& popup) { popups.add(popup); }
    // A task-bound popup is shown from its 11th update on. Completed later.
    void update();

    std::vector<std::string> lines;
    int32_t x = 0, y = 0;
    bool taskBound = false;
    int32_t taskTicks = 0;
    bool shown = true;
    std::shared_ptr<Command> command;
};
