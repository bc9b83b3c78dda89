/*
 * Shows a journey in progress, with streaks rushing past a ship or, for vehicle 1, a submarine.
 * start stores the length and the vehicle before it calls show, which reads the vehicle to decide
 * on the speed-up button. update turns the elapsed seconds into the ship's place; a yes to the gem
 * question switches it to a fixed pace, and passing a set distance sends one request to the
 * server.
 */
#include "world/ShipTransportScr.h"

#include "base/Checked.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "world/Char.h"

namespace {

constexpr int32_t kSpeedUpText = 432;  // "Tăng tốc"
const char* const kSpeedUpQuestion = "Bạn có đến tương lai ngay bây giờ với giá 1 ngọc không ?";

}  // namespace

ShipTransportScr& ShipTransportScr::instance() {
    if (!instance_) instance_ = std::make_shared<ShipTransportScr>();
    return *instance_;
}

ShipTransportScr::ShipTransportScr() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    for (int32_t i = 0; i < STREAK_COUNT; ++i) {
        farStreaksX[size_t(i)] = GameUtil::randomBetween(0, W);
        nearStreaksX[size_t(i)] = GameUtil::randomBetween(0, W);
        farStreaksY[size_t(i)] = nearStreaksY[size_t(i)] = i * (H / 20);
    }
    streakSpeed = 5;
}

void ShipTransportScr::start(int16_t seconds, int8_t vehicleKind) {
    elapsedSeconds = 0;
    totalSeconds = seconds;
    secondMark = SystemUtil::currentTimeMillis();
    vehicle = vehicleKind;
    show();
}

void ShipTransportScr::show() {
    if (!shipImage) shipImage = GameCanvas::loadImageX4("/mainImage/myTexture2dfutherShip.png");
    if (!submarineImage) submarineImage = GameCanvas::loadImageX4("/mainImage/taungam.png");
    speedingUp = speedUpSent = false;
    cmdCenter.reset();
    if (Char::me()->gemTotal() >= 1 && vehicle == 0)
        cmdCenter = std::make_shared<Command>(TextTable::text(kSpeedUpText), this, ACTION_SPEED_UP);
    progressX = 0;
    ScreenBase::show();
}

void ShipTransportScr::update() {
    const int32_t W = GameCanvas::width;
    if (vehicle == 1) {
        progressX += 2;
    } else if (!speedingUp) {
        // A journey of no length stands at its end rather than dividing by zero.
        progressX = totalSeconds > 0 ? partOfWidth(elapsedSeconds, totalSeconds, W / 2) : W / 2;
    }
    // Cleared on each tick, so a hold set elsewhere does not last while this screen is updated.
    Controller::holdMessages = false;
    // Moves about an eighth of the way to the middle per tick: with a width of 320, 0 becomes 20.
    // Integer halving makes it settle at 153, a little short of 160.
    easeX = vehicle == 1 ? 0 : (easeX + (easeX + (easeX + W / 2) / 2) / 2) / 2;
    for (int32_t i = 0; i < STREAK_COUNT; ++i) {
        auto& far = farStreaksX[size_t(i)];
        auto& near = nearStreaksX[size_t(i)];
        far -= streakSpeed / 2;
        near -= streakSpeed;
        // The streaks are 10 and 18 pixels wide, so past -20 either kind is wholly out of sight
        // before it returns at the right edge.
        if (far < -20) far = W;
        if (near < -20) near = W;
    }
    if (GameCanvas::gameTick % 3 == 0) streakSpeed += speedingUp ? 2 : 1;
    if (streakSpeed > (speedingUp ? 80 : 25)) streakSpeed = speedingUp ? 80 : 25;
    const int64_t now = SystemUtil::currentTimeMillis();
    if (now - secondMark >= 1000) {
        // At most one second is counted per tick, and the mark restarts from now, so time beyond
        // the full second is dropped.
        secondMark = now;
        ++elapsedSeconds;
    }
    if (speedingUp) progressX += 3;
    // speedUpSent limits this to one request per show. Vehicle 1 gets here too: with a width of
    // 320 the mark is 190, reached after 95 ticks at 2 pixels each.
    if (progressX >= W / 2 + 30 && !speedUpSent) {
        speedUpSent = true;
        RequestSender::getInstance().speedUpJourney();
    }
    ScreenBase::update();
}

void ShipTransportScr::paint(DrawContext& g) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    const bool sub = vehicle == 1;
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, W, H);
    g.setColor(sub ? 0x2EA4FF : 0x000000);
    g.fillRect(0, 0, W, H);
    g.setColor(sub ? 0xA9FEFF : 0xE1DEDE);
    for (int32_t i = 0; i < STREAK_COUNT; ++i) g.fillRect(farStreaksX[size_t(i)], farStreaksY[size_t(i)], 10, 2);
    const int32_t x = easeX + progressX, y = H / 2;
    constexpr int32_t centre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
    // Drawn between the two sets of streaks, so the slow ones pass behind the craft and the fast
    // ones in front.
    if (!sub && shipImage) g.drawRegion(shipImage, 0, 0, 72, 95, 7, x, y, centre);
    if (sub && submarineImage) g.drawRegion(submarineImage, 0, 0, 144, 79, 2, x, y, centre);
    g.setColor(sub ? 0x72FDFF : 0xE3E3E3);
    for (int32_t i = 0; i < STREAK_COUNT; ++i) g.fillRect(nearStreaksX[size_t(i)], nearStreaksY[size_t(i)], 18, 3);
    ScreenBase::paint(g);
}

void ShipTransportScr::onAction(int32_t actionId, const std::any& /*argument*/) {
    switch (actionId) {
        case ACTION_SPEED_UP:
            GameCanvas::showDialog(kSpeedUpQuestion, std::make_shared<Command>(TextTable::yesLabel(), this, ACTION_YES),
                                   std::make_shared<Command>(TextTable::noLabel(), this, ACTION_NO));
            break;
        case ACTION_YES:
            // Checked again, as the gem total may have changed since the button was offered. The
            // total is not reduced here.
            if (Char::me()->gemTotal() >= 1) {
                speedingUp = true;
                GameCanvas::endDialog();
                cmdCenter.reset();
            }
            break;
        case ACTION_NO: GameCanvas::endDialog(); break;
        default: break;
    }
}

// The next instance() call builds a new screen, so a reference taken earlier must not be used
// after this.
void ShipTransportScr::resetState() {
    instance_.reset();
    shipImage.reset();
    submarineImage.reset();
}
