#pragma once
// The switch between the classic and the new interface: the stored choice ("NewInterface"), the
// quick item bar ("IvraQuickItems"), the run-time switch and what leaving the new interface closes.
// Completed later with the new interface's panels (the panel set and the full reset).
#include <memory>

class ScreenBase;

class IvraMode {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The new interface's quick item bar is shown (stored "IvraQuickItems", on unless 0).
    inline static bool quickItems = true;

    // The canvas's isNewInterface from "NewInterface" (new exactly when 1) and quickItems.
    static void loadSettings();
    // The stored "NewInterface" is 0 or 1.
    static bool isInterfaceChosen();
    // Sets and stores the choice; the first choice of the new interface also switches the stick on
    // when "analog" was never stored; a real change clears the input, leaving the new interface
    // closes its overlays, and the skill buttons are laid out again over the game world.
    static void setNewInterface(bool on);
    static void toggleInterface();
    static void setQuickItems(bool on);
    // What leaving the new interface closes: the side box, the ticker's item, the reward reveal and
    // the skeletal display. Completed later with the new interface's menus and timers.
    static void closeOverlays();
    // A new-interface panel. Completed later with the panels: none exists yet.
    static bool isIvraPanel(const std::shared_ptr<ScreenBase>& screen);
    // True for the game screen and the new interface's full-screen panels.
    static bool isGameOrIvraScreen(const std::shared_ptr<ScreenBase>& screen);
};
