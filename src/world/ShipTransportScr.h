#pragma once
// The journey screen: a ship or a submarine crosses the screen among moving streaks while the
// server's timer runs; the player can pay one gem to arrive at once. The server moves the player
// to the next map when the journey ends. One instance.
#include <array>
#include <cstdint>
#include <memory>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"

class DrawContext;
class Image;

class ShipTransportScr : public ScreenBase, public ActionHandler {
public:
    static constexpr int32_t STREAK_COUNT = 20;
    // Actions: the speed-up command, and the two answers of its question.
    static constexpr int32_t ACTION_SPEED_UP = 1, ACTION_YES = 2, ACTION_NO = 3;

    static ShipTransportScr& instance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetState();

    // 0 ship, 1 submarine.
    int8_t vehicle = 0;
    int16_t elapsedSeconds = 0, totalSeconds = 0;
    int64_t secondMark = 0;
    std::array<int32_t, STREAK_COUNT> farStreaksX{}, farStreaksY{}, nearStreaksX{}, nearStreaksY{};
    int32_t streakSpeed = 5;
    int32_t easeX = 0, progressX = 0;
    bool speedingUp = false, speedUpSent = false;
    inline static std::shared_ptr<Image> shipImage, submarineImage;

    ShipTransportScr();
    // The journey message: the timer from 0 of totalSeconds, the vehicle, then the screen.
    void start(int16_t seconds, int8_t vehicleKind);

    void show() override;
    void update() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    inline static std::shared_ptr<ShipTransportScr> instance_;
};
