#pragma once
// The start-up screen on which the player chooses, once, between the classic and the new
// interface. The choice is stored ("NewInterface") and later changed only in the game's settings;
// afterwards the start goes on to the server region screen, or straight to the login screen on the
// saved server when the choice was made at an earlier start.
#include <cstdint>
#include <memory>

#include "base/IntRect.h"
#include "core/ScreenBase.h"

class InterfaceChoiceScr : public ScreenBase {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static const char* const kChangeInSettings = "Bạn có thể đổi giao diện trong mục Cài đặt khi vào game.";
    inline static const char* const kNoServerList = "Chưa tải được danh sách máy chủ. Vui lòng thử lại.";

    // 0 classic, 1 new: the option the keys move between and the confirm key takes.
    int32_t focusedOption = 0;
    // A choice is being carried out; input is ignored.
    bool busy = false;

    // The start flow is in the interface-choice step: the next server-list continuation is ours.
    inline static bool choiceActive = false;
    // A stored choice exists: the continuation may go straight to the saved server.
    inline static bool autoContinue = false;
    // The screen is shown and not yet answered: a server list that arrives meanwhile is kept for
    // the answer, which goes on with it (nothing replaces the screen before the player chose).
    inline static bool awaitingChoice = false;

    // Entry of the start flow, called once by the loading screen.
    static void begin();
    // Asked first by the server-list continuation; true when this flow took over (also while the
    // screen waits for its answer).
    static bool continueAfterChoice();
    static void setChoiceActive(bool on) { choiceActive = on; }
    static bool isChoiceActive() { return choiceActive; }
    // choiceActive off; the open dialog (the missing-list message) closed; the canvas's region screen.
    static void showRegionScreen();

    void show() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void choose(int32_t option);

    // The panel (294 x 198, centred by the theme) and the button of option 0 or 1.
    static IntRect panelRect();
    static IntRect optionRect(int32_t option);
};
