#pragma once
// Popups in the map world. Completed later with the map; for now the image load at start.
class WorldPopup {
public:
    // Loads the frame images of the popups, each only once. Completed later.
    static void loadImages() {}
};
