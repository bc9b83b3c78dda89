/*
 * Runs a prize wheel: balls circle on a ring, the player drops some of them, and the server's
 * answer turns the landed ones into prizes. One state number drives it: 0 shuffling, 1 picking, 2
 * waiting for the result, 3 ending the beam, 4 aiming the balls at the character, 5 showing the
 * prize panel. openRound sets 0, pressDraw 2 and showPrizes 3, while update makes the other moves.
 * The spinner coroutine plays through the same pick and pressDraw as keys and taps, steered by the
 * static autoOn and autoStopRequested.
 */
#include "core/LuckyWheelScr.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "core/TaskRunner.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Tasks.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectImage.h"
#include "world/EffectList.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ScriptedChar.h"
#include "world/SkillAnimation.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// Quantity of the first bag item of that template; 0 when the bag holds none.
int32_t bagQuantity(const Char& c, int32_t templateId) {
    for (const auto& item : c.bag)
        if (item && item->template_ && item->template_->templateId == templateId) return item->quantity;
    return 0;
}

// One step of a ball toward its target on one axis: it speeds up by one per tick and stops on the
// target (from either side, so a ball never overshoots and flies away).
bool stepToward(int32_t& pos, int32_t& speed, int32_t target) {
    // Speed left over from the opposite direction is zeroed first, and the position moves before
    // the speed grows. From rest at 0 with target 3 the ball stands at 0, 1 and 3 after three
    // ticks, the last step returning true.
    if (pos < target) {
        speed = std::max(speed, 0);
        pos = std::min(target, pos + speed);
        ++speed;
    } else {
        speed = std::min(speed, 0);
        pos = std::max(target, pos + speed);
        --speed;
    }
    return pos == target;
}

// Resting height of the prize panel, a sixth of the canvas: height 240 gives 40. pressDraw also
// compares against it to tell that the panel has finished sliding in.
int32_t panelLimit() { return GameCanvas::height / 2 / 3; }

}  // namespace

LuckyWheelScr& LuckyWheelScr::getInstance() {
    // Built on first use, because the constructor reads the canvas size and loads images; both
    // must be possible by then.
    if (!instance) instance = std::make_shared<LuckyWheelScr>();
    return *instance;
}

LuckyWheelScr::LuckyWheelScr() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    beamImage = std::make_shared<EffectImage>(GameCanvas::loadImageX4("/e/e_1.png"), 30, 30);
    blastImage = std::make_shared<EffectImage>(GameCanvas::loadImageX4("/e/e_0.png"), 68, 65);
    drawDoneIcon = GameCanvas::loadImageX4("/e/nut2.png");
    closeIcon = GameCanvas::loadImageX4("/e/nut3.png");
    // Left, right and middle button, in the order pressButton numbers them: draw, close, auto. A
    // canvas 320 wide gives 16, 280 and 148.
    buttonX = {16, W - 40, (16 + W - 40) / 2};
    buttonY = H - 41;
    // The character holds frame 19 and changes to 20 on the last step; update shows the beam one
    // tick after that.
    poseSequence.fill(19);
    poseSequence.back() = 20;
    panelX = W / 2 - 115;
}

// ---------------------------------------------------------------- counting

int32_t LuckyWheelScr::landedCount() const {
    int32_t n = 0;
    for (const auto& b : balls)
        if (b && b->landed) ++n;
    // The count stays within one byte, as it is sent as a single byte in the draw request.
    return n & 0xFF;
}

// Landed balls are paid for with tickets first, then gold bars, then the round's currency, and the
// three shares add up to landedCount. With 5 landed, 2 tickets and 1 gold bar they are 2, 1 and 2.
int32_t LuckyWheelScr::ticketPicks() const { return std::min(ticketCount, landedCount()); }

int32_t LuckyWheelScr::goldBarPicks() const { return std::min(goldBarCount, landedCount() - ticketPicks()); }

int32_t LuckyWheelScr::paidPicks() const { return landedCount() - ticketPicks() - goldBarPicks(); }

void LuckyWheelScr::refreshBagCounts() {
    const auto me = Char::me();
    // Looks up the current round's ticket, so ticketTemplate has to be set before this runs.
    ticketCount = bagQuantity(*me, ticketTemplate);
    goldBarCount = bagQuantity(*me, kGoldBarTemplate);
}

// ---------------------------------------------------------------- rounds

void LuckyWheelScr::openRound(const std::vector<int16_t>& icons, int8_t kind, int32_t roundPrice, int16_t ticket) {
    // An empty list leaves the running round as it is.
    if (icons.empty()) return;
    const auto me = Char::me();
    dropY = me->y - 10;
    const int32_t halfH = GameCanvas::height / 2;
    // Small canvases shrink the ring: height 180 gives 90 / 3 + 10 = 40. The formula reaches 50
    // just below the limit, so the radius doesn't jump there.
    ringRadius = halfH < 123 ? halfH / 3 + 10 : 50;
    GameScr::cameraX = GameScr::cameraMaxX / 2;
    ringCenterY = GameScr::cameraY + halfH / 3 + 30;
    ringOffsetX.fill(0);
    ringOffsetY.fill(0);
    ringX.fill(0);
    ringY.fill(0);
    if (!GameCanvas::lowGraphics) {
        for (int32_t i = 0; i < kRingPoints; ++i) {
            // Ring points lie 2 degrees apart. The sine and cosine are scaled by 1024, so
            // multiplying before dividing keeps the precision. The signs are set by quadrant, with
            // y negated for the upper half because screen y grows downward; a = 90 is the point
            // straight above the centre.
            const int32_t a = 2 * i;
            const int32_t dy = std::abs(ringRadius * GameUtil::sin1024(a) / 1024);
            const int32_t dx = std::abs(ringRadius * GameUtil::cos1024(a) / 1024);
            const size_t k = size_t(i);
            ringOffsetX[k] = a < 90 || a >= 270 ? dx : -dx;
            ringOffsetY[k] = a < 180 ? -dy : dy;
            ringX[k] = ringCenterX + ringOffsetX[k];
            ringY[k] = ringCenterY + ringOffsetY[k];
        }
    }
    balls.clear();
    for (size_t i = 0; i < icons.size(); ++i) {
        auto b = std::make_shared<ScriptedChar>();
        // Balls start 25 points, or 50 degrees, apart. A start beyond the ring is harmless to the
        // lookup, since update wraps the index to 0 before using it.
        b->ringIndex = int32_t(std::min<size_t>(25 * i, INT32_MAX));
        b->icon = icons[i];
        // -999 marks a ball that has not been picked; update leaves such balls hanging on the ring
        // while picking is open.
        b->targetY = -999;
        b->speedX = GameUtil::randomBetween(2, 5);
        b->dirX = GameUtil::randomBetween(-1, 2);
        b->makeChar();
        balls.push_back(std::move(b));
    }
    resultRequested = beamVisible = false;
    // The shuffle ends by the clock, not by a number of ticks. Until then update leaves the state
    // at 0.
    shuffleUntil = GameCanvas::clockMillis + GameUtil::randomBetween(1000, 2000);
    pressedButton = -1;
    state = 0;
    price = roundPrice;
    currencyKind = kind;
    ticketTemplate = ticket;
    committedCost = 0;
    me->moveToServerPos(470, 408, 1);
    me->facing = -1;
    me->state = Char::STATE_STAND;
    // The panel waits above the top edge, which also keeps pressDraw from sending its second kind
    // of request before the prizes have been shown.
    panelY = -40;
    poseStep = beamStep = beamFrame = panelStep = 0;
    prizes.clear();
    // Runs after ticketTemplate is stored, so the counts belong to the new round before the first
    // tick or pick.
    refreshBagCounts();
    show();
    GameSettings::getInstance().playRevive();
}

void LuckyWheelScr::showPrizes(const std::vector<int16_t>& icons) {
    // The icons are kept for the panel as well; update hands them to the landed balls once the
    // beam has played out.
    prizes = icons;
    state = 3;
}

void LuckyWheelScr::show() {
    GameScr::isLoadingMap = true;
    // Stays raised until the close button lowers it and returns to the game screen.
    GameScr::getInstance().luckyWheelOpen = true;
    ScreenBase::show();
}

// ---------------------------------------------------------------- update

void LuckyWheelScr::update() {
    guard::run("LuckyWheelScr.update", [&] {
        // Price of the landed balls that neither tickets nor gold bars cover; pick adds one more
        // price to it when checking the player's money. The 64-bit product cannot overflow for a
        // 32-bit price and a byte-sized count.
        committedCost = int64_t(price) * paidPicks();
        refreshBagCounts();
        GameScr::getInstance().update();
        if (GameCanvas::clockMillis < shuffleUntil) {
            for (const auto& b : balls) {
                // Each tick advances a ball by two points, 4 degrees. The early return below keeps
                // falling, drawing and revealing from running during the shuffle.
                b->ringIndex += 2;
                if (b->ringIndex >= kRingPoints) b->ringIndex = 0;
                b->posX = ringX[size_t(b->ringIndex)];
                b->posY = ringY[size_t(b->ringIndex)];
                b->syncChar();
            }
            return;
        }
        if (state == 0) state = 1;
        const auto me = Char::me();
        if (state == 1) {
            for (const auto& b : balls) {
                // Passes over unpicked balls and those already down, so the landing effect and
                // sound happen once per ball.
                if (b->targetY == -999 || b->landed) continue;
                if (stepToward(b->posY, b->speedY, b->targetY)) {
                    EffectList::add(std::make_shared<Effect>(19, b->posX - 5, b->posY + 25, 2, 1, -1));
                    GameSettings::getInstance().playMoveSoft();
                    // From here on the ball counts toward the cost and the draw, and can no longer
                    // be picked.
                    b->landed = true;
                }
            }
        } else if (state == 2) {
            for (const auto& b : balls) {
                // Balls that have not landed when the draw starts, including those still falling,
                // fly up with growing speed and are hidden at y -10. Clearing a positive speedY
                // first stops a falling ball from sinking further.
                if (b->landed) continue;
                if (b->posY > -10) {
                    b->speedY = std::min(b->speedY, 0);
                    b->posY += b->speedY;
                    --b->speedY;
                    b->posX += b->speedX * b->dirX;
                    b->speedX -= 3;
                }
                if (b->posY <= -10) b->visible = false;
            }
            if (++poseStep >= int32_t(poseSequence.size())) {
                // Staying on the last step makes this block run again every tick, so the request
                // goes out on the first tick after drawUntil; resultRequested then keeps it from
                // being repeated.
                poseStep = int32_t(poseSequence.size()) - 1;
                beamVisible = true;
                GameSettings::getInstance().tickWheelSound();
                if (GameCanvas::clockMillis > drawUntil && !resultRequested) {
                    RequestSender::getInstance().luckyWheel(2, int8_t(landedCount()));
                    resultRequested = true;
                }
            }
            me->frame = poseSequence[size_t(poseStep)];
            // Steps 0 to 5 loop for as long as the result is awaited; steps 6 to 11 are left for
            // the ending in state 3.
            if (++beamStep > 5) beamStep = 0;
            beamFrame = beamFrames[size_t(beamStep)];
        } else if (state == 3) {
            // Wherever the loop stood, the ending starts at step 6 and runs through 11. The next
            // tick reaches 12, which would lie past the ending's frames, so the beam is hidden and
            // the prizes are revealed instead.
            if (beamStep < 6) beamStep = 6;
            else ++beamStep;
            if (beamStep > 11) {
                beamVisible = false;
                state = 4;
                size_t next = 0;
                for (const auto& b : balls) {
                    // Prizes go to the landed balls in ball order: with balls 1 and 4 landed, the
                    // first prize goes to 1 and the second to 4. If there are fewer prizes than
                    // balls, the remaining balls keep their icons.
                    if (next >= prizes.size()) break;
                    if (b->landed && !b->revealed) {
                        b->icon = prizes[next++];
                        b->revealed = true;
                    }
                }
            } else {
                beamFrame = beamFrames[size_t(beamStep)];
            }
        } else if (state == 4) {
            // This state lasts a single tick, so the target is the character's x at that moment
            // and is not followed afterwards.
            for (const auto& b : balls)
                if (b->visible) b->targetX = me->x;
            state = 5;
        } else if (state == 5) {
            ++panelStep;
            // The slide speeds up by one pixel per tick, from -40 to -39, -37 and -34, and is cut
            // off at the limit.
            if (panelY < panelLimit()) panelY = std::min(panelLimit(), panelY + panelStep);
            for (const auto& b : balls)
                if (b->visible && stepToward(b->posX, b->speedX, b->targetX)) b->visible = false;
        }
        for (const auto& b : balls) b->syncChar();
    });
}

// ---------------------------------------------------------------- picks and buttons

void LuckyWheelScr::pick(int32_t index) {
    // The number keys can name a ball the round does not have, so the index is checked here. The
    // state is not checked: a ball picked during the shuffle keeps its target and starts falling
    // when state 1 begins.
    if (index < 0 || size_t(index) >= balls.size()) return;
    auto& ball = *balls[size_t(index)];
    if (ball.landed) return;
    GameSettings::getInstance().playGetItem();
    // Money matters once the landed balls have used up all tickets and gold bars. With price 10
    // and one landed ball already paid in currency, committedCost is 10 and the next pick needs
    // 20.
    if (ticketPicks() >= ticketCount && goldBarPicks() >= goldBarCount) {
        const auto me = Char::me();
        const int64_t money = currencyKind != 0 ? me->gemTotal() : me->gold;
        if (money < int64_t(price) + committedCost) {
            const std::string& unit = currencyKind != 0 ? TextTable::gemUnit() : TextTable::goldUnit();
            if (GameScr::infoBox) GameScr::infoBox->addInfo(TextTable::text(13) + " " + unit, 0);
            return;
        }
    }
    ball.targetY = dropY + GameUtil::randomBetween(-3, 3);
}

void LuckyWheelScr::pressDraw() {
    if (state == 0 || state == 1) {
        // A draw needs at least one landed ball; balls still in the air do not count.
        if (std::none_of(balls.begin(), balls.end(), [](const auto& b) { return b->landed; })) return;
        state = 2;
        GameSettings::getInstance().playGong();
        const auto& anims = GameScr::skillAnimations;
        Char::me()->setSkillAnim(anims.size() > 13 ? anims[13] : nullptr, false);
        // Earliest moment for the draw request, two to three seconds away, giving the pose and
        // beam time to show.
        drawUntil = GameCanvas::clockMillis + GameUtil::randomBetween(2000, 3000);
        return;
    }
    // After a draw has begun the same button sends the currency kind with a count of 0, and does
    // so once the panel has come to rest. Presses during states 2 to 4 do nothing, because the
    // panel is still at -40.
    if (panelY >= panelLimit()) RequestSender::getInstance().luckyWheel(currencyKind, 0);
}

void LuckyWheelScr::pressButton(int32_t index) {
    switch (index) {
        case 2:
            if (ModSettings::autoLuckyWheel) return;
            pressedButton = 2;
            autoOn = !autoOn;
            if (autoOn) startSpinner();
            else autoStopRequested = true;
            break;
        case 0:
            pressedButton = 0;
            pressDraw();
            break;
        case 1:
            pressedButton = 1;
            if (autoOn) {
                // Clearing both flags makes a waiting spinner leave at its next check, without
                // going through the stop request.
                autoOn = autoStopRequested = false;
                pressedButton = -1;
            }
            if (ModSettings::autoLuckyWheel) {
                if (GameScr::infoBox) GameScr::infoBox->addInfo("Đã tắt Auto VQMM (0)", 0);
                ModSettings::autoLuckyWheel = false;
            }
            GameScr::getInstance().luckyWheelOpen = false;
            GameScr::getInstance().show();
            break;
        default: break;
    }
}

void LuckyWheelScr::updateKey() {
    // While a notice with a spinner is up, no input is handled and the pressed keys stay as they
    // are.
    if (NoticeBox::showing && NoticeBox::withSpinner) return;
    auto& kp = GameCanvas::keysPressed;
    if (GameCanvas::isTouch && !ChatTextField::getInstance().showing && !(GameCanvas::menu && GameCanvas::menu->showing)) {
        const auto tapped = [](int32_t x, int32_t y, int32_t w, int32_t h) {
            return GameCanvas::isPointerIn(x, y, w, h) && GameCanvas::pressValid && GameCanvas::releasePending;
        };
        if (state == 1) {
            for (size_t i = 0; i < balls.size(); ++i) {
                const auto& b = *balls[i];
                // Balls live in world coordinates, so the camera offset is taken off before
                // comparing with the pointer.
                if (tapped(b.posX - GameScr::cameraX - 20, b.posY - GameScr::cameraY - 10, 30, 30)) pick(int32_t(i));
            }
        }
        for (int32_t i = 0; i < 3; ++i) {
            if (!tapped(buttonX[size_t(i)], buttonY, 36, 36)) continue;
            // During automatic play the auto button is the one that answers taps.
            if (autoOn && i != 2) break;
            pressButton(i);
            break;
        }
    }
    // Automatic play drops the player's keys, except in a tick where key 0 is down, since that key
    // switches the mode off.
    if (autoOn && !kp[0]) {
        GameCanvas::clearKeysHeld();
        GameCanvas::clearKeysPressed();
    }
    if (kp[0]) pressButton(2);
    // Keys 1 to 7 pick balls 0 to 6.
    for (size_t slot = 1; slot <= 7; ++slot) {
        if (!kp[slot]) continue;
        kp[slot] = false;
        pick(int32_t(slot) - 1);
    }
    if (kp[12]) {
        kp[12] = false;
        pressButton(0);
    }
    if (kp[13]) {
        kp[13] = false;
        pressButton(1);
    }
    // Drops whatever was not handled, key 0 included, so that one press does not toggle the auto
    // mode again next tick.
    GameCanvas::clearKeysPressed();
}

// ---------------------------------------------------------------- the automatic spinner

namespace {

host::Routine spinner() {
    // Both locals survive the waits: nextBall is the progress through the seven picks, and
    // extraRequestMade lasts for the whole run of this spinner.
    int32_t nextBall = 0;
    bool extraRequestMade = false;
    // Every step runs on the main thread between the waits; the spinner ends as soon as the mode is
    // off or another screen is current, and when a step fails.
    const auto stop = [] { LuckyWheelScr::autoStopRequested = false; };
    while (true) {
        // hasInstance is tested first because getInstance would create the screen.
        if (!LuckyWheelScr::hasInstance() || !LuckyWheelScr::autoOn ||
            GameCanvas::currentScreen.get() != &LuckyWheelScr::getInstance()) {
            stop();
            co_return;
        }
        bool waited = false;
        bool failed = false;
        try {
            auto* wheel = &LuckyWheelScr::getInstance();
            wheel->pressedButton = 2;
            while (nextBall < 7) {
                // A finished round has nothing to pick. If the mode was switched on over one,
                // nextBall is still 0 here and the extra request further down asks to go on.
                if (wheel->state == 5) break;
                wheel->pick(nextBall);
                ++nextBall;
                co_await host::waitSeconds(0.3f);
                waited = true;
                // The player may have closed the screen or switched the mode off during the wait,
                // so both are tested again after it, as they are after the later waits.
                if (!LuckyWheelScr::autoOn || GameCanvas::currentScreen.get() != wheel) break;
            }
            if (LuckyWheelScr::autoOn && GameCanvas::currentScreen.get() == wheel) {
                if (nextBall == 7) {
                    // Gives the last picked ball time to land, as pressDraw counts landed balls
                    // only.
                    co_await host::waitSeconds(0.8f);
                    waited = true;
                    if (LuckyWheelScr::autoOn && GameCanvas::currentScreen.get() == wheel) {
                        wheel->pressDraw();
                        co_await host::waitSeconds(4.0f);
                    }
                    if (LuckyWheelScr::autoStopRequested) {
                        LuckyWheelScr::autoOn = LuckyWheelScr::autoStopRequested = false;
                        wheel->pressedButton = -1;
                        co_return;
                    }
                    if (LuckyWheelScr::autoOn && GameCanvas::currentScreen.get() == wheel) {
                        // nextBall goes back to 0 when the round is seen finished; otherwise it
                        // stays 7 and the next pass skips the picks.
                        if (wheel->state == 5) {
                            wheel->pressDraw();
                            nextBall = 0;
                        }
                        co_await host::waitSeconds(1.0f);
                    }
                }
                // Asks again if the round is still the finished one, at most once per spinner.
                if (LuckyWheelScr::autoOn && GameCanvas::currentScreen.get() == wheel && nextBall == 0 &&
                    wheel->state == 5 && !extraRequestMade) {
                    wheel->pressDraw();
                    extraRequestMade = true;
                }
            }
        } catch (const std::exception& e) {
            // The automatic drawing stops (it cannot sit in the guard: it waits between frames).
            guard::report("LuckyWheelScr.auto", e.what());
            // The flag carries the failure out of the handler, and the coroutine is ended below
            // it.
            failed = true;
        }
        if (failed) {
            stop();
            co_return;
        }
        // A pass without any wait must still give up the main thread, or this loop would freeze
        // the game.
        if (!waited) co_await host::nextFrame();
    }
}

}  // namespace

void LuckyWheelScr::startSpinner() { TaskRunner::getInstance()->run(spinner()); }

// ---------------------------------------------------------------- paint

void LuckyWheelScr::paint(DrawContext& g) {
    guard::run("LuckyWheelScr.paint", [&] {
        GameScr::getInstance().paint(g);
        GameCanvas::resetDrawContext(g);
        // Moves the origin so that the balls, shadows and beam can be drawn at their world
        // positions.
        g.translate(-GameScr::cameraX, -GameScr::cameraY);
        g.translate(0, GameCanvas::mapOffsetY);
        // Shadows are drawn in a pass of their own, before the balls, so that none covers a ball.
        // A picked ball gets its shadow under the landing spot for the last 20 pixels of the fall.
        for (const auto& b : balls)
            if (b->visible && b->posY > b->targetY - 20) g.drawImage(TileMap::shadowImage, b->posX, b->targetY + 7, kCentre);
        for (const auto& b : balls)
            if (b->visible) ImageLoader::drawSmallImage(g, b->icon, b->posX, b->posY, 0, kCentre);
        const auto me = Char::me();
        if (beamVisible) {
            const int32_t fw = beamImage->frameWidth, fh = beamImage->frameHeight;
            // A zero frame width would divide by zero in the loop bound. The tiles run left from
            // the character and overlap by one pixel; with width 320 and frames of 30 there are 11
            // of them.
            if (fw > 0) {
                for (int32_t i = 0; i <= GameCanvas::width / fw; ++i)
                    beamImage->paintFrame(beamFrame, me->x - fw - 28 - (fw - 1) * i, me->y - fh / 2 - 10, 0, 0, g);
            }
            blastImage->paintFrame(beamFrame, me->x - blastImage->frameWidth - 15, me->y - blastImage->frameHeight / 2 - 12,
                                   0, 0, g);
        }
        GameScr::resetClip(g);
        const int32_t w = GameCanvas::width;
        g.setColor(0xCE5E0C);
        g.fillRect(w - 240, 0, 240, 15);
        g.drawImage(TabPanel::imgGold, w - 229, 8, kCentre);
        g.drawImage(TabPanel::imgGem, w - 150, 7, kCentre);
        g.drawImage(TabPanel::imgTicket, w - 90, 8, kCentre);
        g.drawImage(TabPanel::imgGoldBar, w - 40, 8, kCentre);
        const auto& shadow = *FontStyle::greySmall;
        FontStyle::yellowSmall->drawStringShadowed(g, me->goldText, w - 216, 2, FontStyle::LEFT, shadow);
        FontStyle::yellowSmall->drawStringShadowed(g, me->gemText, w - 140, 2, FontStyle::LEFT, shadow);
        FontStyle::yellowSmall->drawStringShadowed(g, std::to_string(ticketCount), w - 80, 2, FontStyle::LEFT, shadow);
        FontStyle::yellowSmall->drawStringShadowed(g, std::to_string(goldBarCount), w - 30, 2, FontStyle::LEFT, shadow);
        // The tickets and gold bars to be spent are listed up to the end of the beam, after which
        // the prize panel takes over.
        if (state <= 3) {
            g.setColor(0xB49F84);
            g.fillRect(w - 140, 15, 140, 15);
            g.drawImage(TabPanel::imgTicket, w - 119, 22, kCentre);
            FontStyle::pinkSmall->drawStringShadowed(g, " -" + std::to_string(ticketPicks()), w - 110, 17, FontStyle::LEFT,
                                                     shadow);
            g.drawImage(TabPanel::imgGoldBar, w - 60, 22, kCentre);
            FontStyle::pinkSmall->drawStringShadowed(g, " -" + std::to_string(goldBarPicks()), w - 50, 17, FontStyle::LEFT,
                                                     shadow);
        }
        constexpr int32_t topLeft = 0;
        const int32_t bx = buttonX[0], cx = buttonX[1], ax = buttonX[2];
        g.drawImage(GameScr::imgNut, bx, buttonY, topLeft);
        if (pressedButton == 0) g.drawImage(GameScr::imgNutF, bx, buttonY, topLeft);
        if (state <= 2) ImageLoader::drawSmallImage(g, 540, bx + 14, buttonY + 14, 0, kCentre);
        else g.drawImage(drawDoneIcon, bx + 4, buttonY + 4, topLeft);
        g.drawImage(GameScr::imgNut, cx, buttonY, topLeft);
        if (pressedButton == 1) g.drawImage(GameScr::imgNutF, cx, buttonY, topLeft);
        g.drawImage(closeIcon, cx + 4, buttonY + 4, topLeft);
        if (state == 4 || state == 5) {
            if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(panelX, panelY, panelW, panelH, g);
            const int32_t count = int32_t(prizes.size());
            for (int32_t k = 0; k < count; ++k)
                ImageLoader::drawSmallImage(g, prizes[size_t(k)], w / 2 - (count * 30) / 2 + 5 + 30 * k, panelY + 10, 0,
                                            topLeft);
        }
        // The auto button is hidden under the same setting that makes pressButton ignore it.
        if (!ModSettings::autoLuckyWheel) {
            g.drawImage(autoOn ? GameScr::imgNutF : GameScr::imgNut, ax, buttonY, topLeft);
            ImageLoader::drawSmallImage(g, 4387, ax + 14, buttonY + 14, 0, kCentre);
        }
    });
}

void LuckyWheelScr::resetState() {
    buttonX = {};
    buttonY = 0;
    beamImage = {};
    blastImage = {};
    drawDoneIcon = {};
    closeIcon = {};
    autoOn = false;
    autoStopRequested = false;
    // With the instance gone, the next getInstance runs the constructor again, which refills the
    // button positions and images cleared above.
    instance = {};
}
