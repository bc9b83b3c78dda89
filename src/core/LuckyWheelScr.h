#pragma once
// The classic interface's lucky wheel, played on the game map around the own character. The server
// opens a round with a set of balls, each showing a possible prize; the balls circle on a ring for
// a moment and stop; each pick (paid with a ticket, a gold bar or a price in gold or gems) drops a
// ball to the character. The draw button makes the character charge and fire a beam while the
// prizes are asked for; they then appear on the picked balls and in a panel that slides down, and
// the draw button asks for the next round. An automatic mode picks and draws on its own, each of
// its steps on the main thread. A singleton; the game screen stays painted beneath it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ScreenBase.h"

class DrawContext;
class EffectImage;
class Image;
class ScriptedChar;

class LuckyWheelScr : public ScreenBase {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t kRingPoints = 175;
    static constexpr int16_t kGoldBarTemplate = 457;

    static LuckyWheelScr& getInstance();
    static bool hasInstance() { return instance != nullptr; }

    // x of the draw, close and automatic buttons; y of all three.
    inline static std::array<int32_t, 3> buttonX{};
    inline static int32_t buttonY = 0;
    inline static std::shared_ptr<EffectImage> beamImage, blastImage;
    inline static std::shared_ptr<Image> drawDoneIcon, closeIcon;
    inline static bool autoOn = false;
    inline static bool autoStopRequested = false;

    std::vector<std::shared_ptr<ScriptedChar>> balls;
    // 0: picks beyond the tickets and gold bars cost gold; otherwise gems.
    int8_t currencyKind = 0;
    int32_t price = 0;
    int16_t ticketTemplate = 0;
    int32_t ticketCount = 0;
    int32_t goldBarCount = 0;
    // price x the paid picks, in 64 bits so that no price overflows it.
    int64_t committedCost = 0;
    // 0 circling, 1 picking, 2 charging, 3 prizes arrived, 4 prizes on the balls, 5 panel shown.
    int8_t state = 0;
    int64_t shuffleUntil = 0;
    int64_t drawUntil = 0;
    bool resultRequested = false;
    bool beamVisible = false;
    // 0 draw, 1 close, 2 automatic mode running, -1 none.
    int32_t pressedButton = -1;
    int32_t dropY = 0;
    int32_t poseStep = 0;
    int32_t beamStep = 0;
    int32_t beamFrame = 0;
    std::array<int8_t, 21> poseSequence{};
    static constexpr std::array<int8_t, 12> beamFrames{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    std::vector<int16_t> prizes;
    int32_t panelX = 0, panelY = -40, panelW = 230, panelH = 40;
    int32_t panelStep = 0;
    int32_t ringRadius = 50;
    int32_t ringCenterX = 360;
    int32_t ringCenterY = 0;
    std::array<int32_t, kRingPoints> ringOffsetX{}, ringOffsetY{}, ringX{}, ringY{};

    LuckyWheelScr();

    // Starts a round; nothing when icons is empty.
    void openRound(const std::vector<int16_t>& icons, int8_t currencyKind, int32_t price, int16_t ticketTemplate);
    void showPrizes(const std::vector<int16_t>& icons);
    void show() override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    // Picks ball index (a ball that does not exist is ignored).
    void pick(int32_t index);
    void pressButton(int32_t index);
    void pressDraw();

    // Over the landed balls (their number taken modulo 256).
    int32_t landedCount() const;
    int32_t ticketPicks() const;
    int32_t goldBarPicks() const;
    int32_t paidPicks() const;

private:
    inline static std::shared_ptr<LuckyWheelScr> instance;
    void refreshBagCounts();
    void startSpinner();
};
