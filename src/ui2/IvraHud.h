#pragma once
// The new interface's launcher on the game screen. Completed later with the launcher; for now its
// menu flag and the close that leaving the new interface asks for.
class IvraHud {
public:
    inline static bool menuOpen = false;

    // Closes the launcher menu.
    static void closeMenu() { menuOpen = false; }
    static void resetState() { menuOpen = false; }
    // The launcher's buttons under the pointer: true when one took it. Completed later: none does.
    static bool updatePointer() { return false; }
};
