#pragma once
// The handlers of the image stores: a named image (66), the small-image announcement (-10), one
// small image (-67), the image-source list (-111, second stage), the clan icon templates (-46 (1))
// and a clan icon's images (-62).
#include <functional>

class DispatchTable;

class ImageHandlers {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // -46 (1), after the templates are known: TabPanel.openClanIconPicker when the own character is
    // in a clan (installed with the screen hooks).
    inline static std::function<void()> onClanIconList;

    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
