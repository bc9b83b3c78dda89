#pragma once
// The popup command menu of the classic interface: a strip of 60 x 60 slots along the bottom edge,
// one per command, each an image with the command's caption on it. The strip slides up when it
// opens and down when it closes; the player scrolls it by dragging or flinging, moves the selection
// with the keys, and picks a slot by tapping or holding it or with fire or the left soft key. The
// picked command is performed once the closing slide has taken the strip off the screen.
//
// Main thread, except that the automation's worker may read showing and ask for a choice with
// postChoice, which runs the choice on the main thread at the next fixed tick.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ObjectList.h"

class Command;
class DrawContext;
class Image;

class Menu {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t kSlot = 60;

    // The menu is open; parts that close it at once clear it.
    std::atomic<bool> showing{false};
    ObjectList<std::shared_ptr<Command>> commands;
    // Index of the selected slot; -1 none.
    int32_t selected = -1;
    int32_t leftX = 0;
    int32_t topY = 0;
    int32_t slotWidth = kSlot, slotHeight = kSlot;
    std::shared_ptr<Command> selectCommand;
    std::shared_ptr<Command> closeCommand;
    // No close by the right soft key, the close command or a tap outside.
    bool modal = false;
    // Slots allowed to move in the current slide; grows by one per update.
    int32_t slideStep = 0;
    // Width of the strip's pointer area.
    int32_t visibleWidth = 0;
    int32_t pressTicks = 0;
    // Pointer x where the press began; -1000 once the press has made its selection.
    int32_t pressX = 0;
    // Pointer x of the last three updates of a press, newest first.
    std::array<int32_t, 3> recentX{};
    bool tracking = false;
    bool pressedWhileGliding = false;
    int32_t performCountdown = 0;
    // Fling speed in hundredths of a unit per update.
    int32_t glideSpeed = 0;
    bool performOnClose = false;
    bool cancelled = false;
    bool closing = false;
    // Sixteenths carried between easing steps.
    int32_t scrollRemainder = 0;

    // ---- class-level (there is one menu) ----
    inline static std::vector<int32_t> slotY;
    inline static int32_t scrollTarget = 0;
    inline static int32_t scroll = 0;
    inline static int32_t maxScroll = 0;
    inline static std::shared_ptr<Image> slotImage, selectedSlotImage;

    static void loadImages();
    Menu();

    // Opens the menu with the commands (placement is not used). A single "Nói chuyện" command is
    // performed at once with the wait notice instead; an empty list opens nothing.
    void show(ObjectList<std::shared_ptr<Command>> list, int32_t placement);
    void showModal(ObjectList<std::shared_ptr<Command>> list, int32_t placement);
    void showAt(ObjectList<std::shared_ptr<Command>> list, int32_t x, int32_t y);
    void update();
    void updateKey();
    void paint(DrawContext& g);
    bool isSliding() const;
    // Closes at once, performing nothing.
    void hide();
    void performSelected();
    // Ends the menu: performs the choice unless it was dismissed.
    void closeNow();

    // Any thread (the automation's worker): on the main thread at the next fixed tick, while the
    // menu is still showing, selects the slot, performs it and ends the menu.
    void postChoice(int32_t index);

private:
    void scrollToSelection();
    static bool sceneStarting();
    static bool summonLocked();
    static void dropAttachedPopups();
};
