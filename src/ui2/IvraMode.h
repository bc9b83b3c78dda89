#pragma once
// The switch between the classic and the new interface. Completed later with the new interface;
// for now the stored choice read at start and the ticker test.
#include <memory>

class ScreenBase;

class IvraMode {
public:
    // Reads the stored interface choice ("NewInterface" 1 = new) into the canvas's isNewInterface.
    static void loadSettings();
    // True for the game screen and the new interface's full-screen panels.
    static bool isGameOrIvraScreen(const std::shared_ptr<ScreenBase>& screen);
};
