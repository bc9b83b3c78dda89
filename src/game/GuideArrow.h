#pragma once
// The hand that leads a new player through the first main tasks: it points at the task NPC, the
// monster to fight, the item to pick up or the label to tap, and, when the target lies outside the
// view, a blinking arrow at the screen edge points toward it. Recomputed every tick from the task;
// class-level state only. Main thread.
#include <cstdint>
#include <memory>

class DrawContext;
class Mob;

class GuideArrow {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static int32_t targetX = 0, targetY = 0;
    // 0 = poke, 1 = tap with the "Nhấn 2 lần" hint.
    inline static int32_t animKind = 0;
    inline static int32_t animTicks = 0;
    // False during the 50-tick pause between animations.
    inline static bool animRunning = false;
    inline static bool task2PanelStep = false, task2Done = false, task3Ready = false;
    inline static bool showHand = false;
    // The target is a map point (the camera is subtracted when painted).
    inline static bool worldTarget = false;
    // 0: hand left of the target pointing right; 1: mirrored, right of the target.
    inline static int32_t handDirection = 0;
    // The flare is painted at the target.
    inline static bool flash = false;
    // A guide target exists (the edge arrow may show).
    inline static bool enabled = false;
    // The monster carrying the guide mark.
    inline static std::weak_ptr<Mob> markedMob;

    // Arrow directions of the edge arrow.
    enum class Edge { None, Right, Left, Down, Up };

    static void update();
    static void paint(DrawContext& g);
    static bool isTaskStep(int32_t taskId, int32_t step);
    static void pointAtNpc();
    static void pointAtPopup(int32_t index);
    static void pointAtMob();
    static bool pointAtOwnItem();
    // The edge the arrow stands at for the current target; None while the target is in view.
    static Edge edgeFor();

private:
    static void decide();
    static void animate();
    static void huntingStage();
    static void disable();
    static void screenPoint(int32_t x, int32_t y);
    static void tail();
    static void menuButton();
    static void questTabStage();
    static void closeButton();
};
