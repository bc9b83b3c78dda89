#pragma once
// The new interface's presentation of rewards just received: the skeletal animation plays its
// opening ("appear", then "idle" looping) behind a row of item slots; once it ends (or after 46
// ticks, or at once without a skeleton) the rewards appear one every 10 ticks, the fourth first
// and then the first three from the third back, then the rest in order. A tap on a slot shows its
// details; "Đồng ý", the close button or the confirm key close it. While visible it is modal (the
// canvas runs only its update and input). It keeps its own copy of the list, so a later change of
// the granting panel's lists changes nothing on screen. One instance for the run; main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/IntRect.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/RevealItem.h"
#include "ui2/ScrollState.h"

class DrawContext;
class IvraFont;

enum class RevealState : int32_t { Hidden = 0, WaitAppear = 1, RevealItems = 2, Done = 3 };

class RewardReveal {
public:
    static constexpr int32_t kPitch = 38, kSlot = 34, kRowHeight = 46, kMaxUnscrolled = 8;
    static constexpr int32_t kAppearTicks = 46, kRevealTicks = 10;

    struct RevealSlot {
        // Position of its entry in items.
        int32_t index = 0;
        // Left edge before scrolling, top edge.
        int32_t slotX = 0, slotY = 0;
        bool revealed = false;
    };

    // None again (made at the next use).
    static void resetState();
    static bool exists();
    // Creates it on first use.
    static RewardReveal& getInstance();

    bool visible = false;
    int32_t listX = 0, listY = 0, listWidth = 0;
    std::vector<RevealItem> items;
    std::vector<RevealSlot> slots;
    RevealState state = RevealState::Hidden;
    int32_t ticks = 0;
    int32_t revealIndex = 0;
    std::vector<int32_t> revealOrder;
    ScrollState scroll;
    ItemDetailPopup detailPopup;
    int32_t selectedIndex = -1;
    std::function<void()> onClosed;
    // Size 10 and 7 over the new interface's font.
    std::shared_ptr<IvraFont> font;

    // Nothing off the new interface, with the reward effect off or for an empty list (a reveal
    // shown stays). A reveal shown is closed first (its onClosed runs).
    void show(const std::vector<RevealItem>& list, const std::string& skeletonName, std::function<void()> closed);
    // Hidden and emptied; the skeletal display stopped; onClosed, cleared first, run.
    void close();
    void update();
    // True when the reveal took the input (always while it is visible).
    bool handleInput();
    void paint(DrawContext& g);
    // The end of the opening animation.
    void onAppearFinished();

    // 3 when there are 4 or more, then 2, 1, 0 (those below n), then 4 up to n - 1.
    static std::vector<int32_t> buildRevealOrder(int32_t n);
    void layoutSlots();
    // Where the close button is hit, within the screen; drawn with its top-right corner at its
    // top-right.
    static IntRect closeButtonRect();
    // The drawn left edge of a slot (scrolled with more than 8 entries).
    int32_t shownX(const RevealSlot& slot) const;

private:
    void startReveal();
    void tapAt();
    void paintSlot(DrawContext& g, const RevealSlot& slot);
    void paintOkButton(DrawContext& g);
};
