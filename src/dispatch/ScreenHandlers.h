#pragma once
// The handlers whose targets are the classic screens of the application core: the character list,
// character creation, the card top-up screen, the server input form, the lucky wheel and the clan
// board. Each reads its message (every count bounded, texts normalised to NFC) and hands the
// result to a hook that the screens install; a hook left empty is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "start/ListingEntry.h"

class DispatchTable;

class ScreenHandlers {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    struct FormField {
        std::string hint;  // the field's title
        int8_t kind = 0;   // 0 INPUT_NUMBER, 1 INPUT_TEXT, 2 INPUT_PASSWORD, other: the default
    };

    // 0: CharSelectPanel.characters = entries; show and layoutSlots(n) on the canvas's panel.
    inline static std::function<void(std::vector<ListingEntry> entries)> onCharacterList;
    // 2, after GameCanvas.endDialog: Char.waitingForServer and the old login screen's flag cleared,
    // the stored body-part and image tables read unless done, CreateChar.creationPending set,
    // CreateChar.getInstance().show().
    inline static std::function<void()> onCreateCharacter;
    // -28 (9): CardTopUpScreen.getInstance().show().
    inline static std::function<void()> onCardTopUp;
    // -125 (stage 2): the chat input line closed, ServerInputForm.open(fields.size(), title), then
    // each field's title and input mode.
    inline static std::function<void(const std::string& title, const std::vector<FormField>& fields)> onServerForm;
    // -127 (stage 2): LuckyWheelScr.openRound / showPrizes.
    inline static std::function<void(std::vector<int16_t> icons, int8_t currencyKind, int32_t price, int16_t ticketTemplate)>
        onLuckyWheelRound;
    inline static std::function<void(std::vector<int16_t> icons)> onLuckyWheelPrizes;
    // (-51 closes the notice box and hands its record to Controller.clanMessageSink, position 0.)

    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
