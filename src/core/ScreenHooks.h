#pragma once
// Connects the dispatcher's readers of the classic screens' messages to the screens: the character
// list, character creation, the card top-up screen, the server input form, the lucky wheel, the
// clan board and the server's link for the server chat popup. The canvas installs them when it is
// made.
class ScreenHooks {
public:
    static void install();
};
