#pragma once
// The screen on which a logged-in player picks one of the account's characters: one framed row per
// character with its figure, name and power, "Vào game" to enter with the selected one and "Trở ra"
// back to the login screen. One instance, made by the canvas and kept for the run; the character
// list message fills the list and shows it.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "start/ListingEntry.h"

class Command;
class DrawContext;

class CharSelectPanel : public ScreenBase, public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The account's characters in the order of the message; replaced as a whole by each list.
    inline static std::vector<ListingEntry> characters;

    // The panel: x, y, w, h, centred at construction.
    std::array<int32_t, 4> panelRect{};
    std::vector<int32_t> slotX, slotY;
    int32_t rowOffsetY = -35;
    // The figure stands this much below the row's anchor, in the middle of the row's height.
    static constexpr int32_t kFigureDrop = 11;
    int32_t hitOffsetX = -35;
    // Kept while the panel lives.
    int32_t selectedIndex = 0;
    int32_t animFrame = 0;
    // 0 "Trở ra" (2), 1 "Vào game" (1); made by layoutSlots.
    std::array<std::shared_ptr<Command>, 2> commands{};

    CharSelectPanel();

    // Rows for count characters (a negative count gives none) and the two commands.
    void layoutSlots(int32_t count);
    void show() override;
    void update() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;
};
