#pragma once
// The switch between the classic and the new interface: the stored choice ("NewInterface"), the
// quick item bar ("IvraQuickItems"), the run-time switch, and what leaving the new interface or a
// lost connection closes and resets. The switch itself is the canvas's isNewInterface, which only
// this class sets. Main thread only.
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
    static bool isNewInterface();
    // Sets and stores the choice; the first choice of the new interface ever also switches the
    // stick on when "analog" was never stored. Only a real change clears the keyboard, pointer and
    // keys; leaving the new interface closes its overlays and returns from a new-interface panel to
    // the game screen without its refresh request; the skill bar is laid out again over the game.
    static void setNewInterface(bool on);
    static void toggleInterface();
    static void setQuickItems(bool on);
    // Leaving the new interface: automatic attack off, launcher menu closed, seed timer cleared,
    // quest box reset, ticker item stopped, reward reveal and skeletal display closed.
    static void closeOverlays();
    // Every panel that exists reset (none is made for it), the clan requests forgotten.
    static void closeAllPanels();
    // A failed or lost connection: the first four overlay steps, the chat box and the ticker's
    // session reset, every panel reset, and back to the game screen from a new-interface panel.
    static void resetAll();
    // The screen is one of the new interface's panels (or derived from one; the settings, chest and
    // upgrade panels only by their exact class).
    static bool isIvraPanel(const std::shared_ptr<ScreenBase>& screen);
    // A new-interface panel or the game screen.
    static bool isGameOrIvraScreen(const std::shared_ptr<ScreenBase>& screen);

private:
    // Steps 1 to 4 of closeOverlays.
    static void closeGameOverlays();
};
