/*
 * Drives a strip of command slots through opening, choosing and closing. show fills commands and
 * parks the slots off the bottom edge, and update slides them up. Once they are still, updateKey
 * records a choice in selected and performCountdown, or a dismissal in cancelled and closing.
 * update counts the choice down, slides the strip out and ends in closeNow, which performs the
 * command unless the menu was dismissed. Slot positions and scrolling are static, while the choice
 * flags belong to the object.
 */
#include "core/Menu.h"

#include <algorithm>
#include <span>
#include <string>

#include "base/GameUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "core/ScreenBase.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "host/App.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/PopupBase.h"

namespace {

constexpr int32_t kSlot = Menu::kSlot;

int32_t stripWidth(int32_t count) { return int32_t(std::min<int64_t>(int64_t(count) * kSlot, INT32_MAX)); }

}  // namespace

void Menu::loadImages() {
    slotImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbtMenu1.png");
    selectedSlotImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbtMenu2.png");
}

Menu::Menu() {
    selectCommand = std::make_shared<Command>(TextTable::select(), 0);
    closeCommand = std::make_shared<Command>(TextTable::close(), 0, GameCanvas::width - 71,
                                             GameCanvas::height - ScreenBase::softKeyHeight + 1);
}

bool Menu::sceneStarting() {
    const auto& game = GameScr::instance;
    return game && game->dragonActive && game->dragonFlashPending;
}

// While this holds, the menu can be neither confirmed with key 12 nor dismissed by the player.
bool Menu::summonLocked() { return GameScr::instance && GameScr::instance->isDragonActive(); }

void Menu::dropAttachedPopups() {
    if (GameCanvas::panel) GameCanvas::panel->detailPopup.reset();
    if (GameCanvas::panel2) GameCanvas::panel2->detailPopup.reset();
}

// A call while a menu is open is dropped whole, list included. With an empty list the choice flags
// are still cleared and the popups closed, but showing stays false.
void Menu::show(ObjectList<std::shared_ptr<Command>> list, int32_t /*placement*/) {
    if (showing) return;
    // A choice still counting down in a dismissed menu is not this menu's.
    performOnClose = cancelled = closing = false;
    performCountdown = 0;
    slideStep = 0;
    if (list.size() == 1) {
        selected = 0;
        const auto only = list.get(0);
        if (only && only->caption == TextTable::text(239)) {
            // Talking to an NPC needs no menu: the request goes at once and the player waits.
            only->perform();
            NoticeBox::showWait();
            return;
        }
    }
    GameSettings::getInstance().playButtonClose();
    modal = false;
    ChatPopup::current.reset();
    PopupBase::worldPopups.clear();
    PopupBase::frontPopups.clear();
    NoticeBox::close();
    if (list.size() == 0) return;
    commands = std::move(list);
    slotWidth = slotHeight = kSlot;
    for (const auto& c : commands) {
        if (!c) continue;
        c->clickSound = false;
        // Broken to the width of the style it is drawn in, so that no line passes its slot.
        c->captionLines = FontStyle::brownMedium->splitToLineArray(c->caption, kSlot - 10);
    }
    const int32_t count = commands.size();
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    slotY.assign(size_t(count), H);
    // With a width of 320, three slots leave 140 spare and start at 70. Six slots need 360, so
    // they start at 1 and maxScroll becomes 40.
    const int64_t spare = int64_t(W) - stripWidth(count);
    leftX = spare < 2 ? 1 : int32_t(spare / 2);
    topY = H - kSlot - UiPainter::menuBarHeight + 22 + (GameCanvas::isTouch ? 0 : 3);
    selected = 0;
    showing = true;
    scrollTarget = scroll = 0;
    maxScroll = int32_t(std::max<int64_t>(0, int64_t(stripWidth(count)) - W));
    visibleWidth = std::min(stripWidth(count) - 1, W - 2);
    // The menu is made before the canvas has its size and texts: its two commands take them now.
    selectCommand->caption = TextTable::select();
    closeCommand->caption = TextTable::close();
    closeCommand->x = W - 71;
    closeCommand->y = H - ScreenBase::softKeyHeight + 1;
    if (GameCanvas::isTouch && !Main::isPC) selected = -1;
}

void Menu::showModal(ObjectList<std::shared_ptr<Command>> list, int32_t placement) {
    show(std::move(list), placement);
    // show clears modal, so the flag can only be raised after it.
    modal = true;
}

void Menu::showAt(ObjectList<std::shared_ptr<Command>> list, int32_t x, int32_t y) {
    show(std::move(list), 0);
    // These replace the place show worked out; the slots still slide up from the bottom edge. A
    // strip that would pass that edge is raised by twos: with a height of 240, a y of 181 ends at
    // 179.
    leftX = x;
    topY = y;
    while (int64_t(topY) + kSlot > GameCanvas::height) topY -= 2;
}

// The last slot is the last to start moving, so it alone tells whether the slide is over.
bool Menu::isSliding() const {
    if (slotY.empty()) return false;
    const int32_t last = slotY.back();
    return closing ? last < GameCanvas::height : last > topY;
}

void Menu::update() {
    // Scrolling: a fling glides and decays by a tenth per update; otherwise the strip eases a
    // quarter of the way to its target, the fraction kept in sixteenths.
    if (glideSpeed != 0 && !tracking) {
        // A speed of 1000 moves 10 units and drops to 900; from 111 down it stops, as nine times
        // that is at most 999. Inside the range scroll jumps along with its target, but at an end
        // only the target is clamped and the easing closes the gap.
        scrollTarget += glideSpeed / 100;
        if (scrollTarget < 0) scrollTarget = 0;
        else if (scrollTarget > maxScroll) scrollTarget = maxScroll;
        else scroll = scrollTarget;
        const int64_t nine = int64_t(glideSpeed) * 9;
        glideSpeed = (nine < -999 || nine > 999) ? int32_t(nine / 10) : 0;
    }
    if (scrollTarget != scroll && !tracking) {
        // With 10 to go, a is 40: scroll moves 2 and 8 sixteenths are carried. Without the carry
        // the last 3 units forward would never be covered, since 4 * 3 is under 16.
        const int64_t a = int64_t(scrollRemainder) + 4 * (int64_t(scrollTarget) - scroll);
        scrollRemainder = int32_t(a & 15);
        scroll += int32_t(a >> 4);
    }
    ++slideStep;
    const int32_t H = GameCanvas::height;
    const size_t moving = std::min(slotY.size(), size_t(std::max(0, slideStep)));
    for (size_t i = 0; i < moving; ++i) {
        int32_t& y = slotY[i];
        if (closing) {
            // The extra 2 keeps the steps from shrinking to nothing: a gap of 60 goes to 28, 12, 4
            // and 0. A gap of 1 overshoots, so the end is tested as H or beyond.
            if (y < H) y += (H - y) / 2 + 2;
        } else if (y > topY) {
            const int32_t d = y - topY;
            // Halving a distance of 1 gives 0, so the last unit is taken whole: 15 goes to 8, 4,
            // 2, 1 and 0.
            y -= d == 1 ? 1 : d / 2;
        }
    }
    if (!slotY.empty()) {
        if (closing) {
            if (slotY.back() >= H) {
                slideStep = 0;
                closeNow();
            }
        } else if (slotY.back() <= topY) {
            // Held at 0 while the strip is at rest, so that the closing slide starts with the
            // first slot again.
            slideStep = 0;
        }
    }
    // The countdown stands still during a slide, so it cannot run out on a moving strip.
    if (isSliding()) return;
    if (performCountdown >= 1 && --performCountdown == 0) {
        if (selected < 0) {
            performSelected();
        } else {
            performOnClose = closing = true;
            if (GameCanvas::panel) GameCanvas::panel->detailPopup.reset();
        }
    }
}

void Menu::scrollToSelection() {
    // Brings the slot's right edge near the middle of the screen, within the scroll range: at
    // width 320 with ten slots, slot 5 wants 60 + 300 - 160 = 200 of a possible 280.
    const int64_t want = int64_t(kSlot) + int64_t(selected) * kSlot - GameCanvas::width / 2;
    scrollTarget = int32_t(std::max<int64_t>(0, std::min<int64_t>(maxScroll, want)));
    if (selected == 0 || selected == commands.size() - 1) scroll = scrollTarget;
}

void Menu::updateKey() {
    if (sceneStarting() || !showing) return;
    if (isSliding()) {
        // A tap while the slots still move is ignored, not kept for the first still frame.
        GameCanvas::releasePending = false;
        return;
    }
    auto& kp = GameCanvas::keysPressed;
    const bool pc = Main::isPC;
    const bool previous = pc ? (kp[21] || kp[23]) : (kp[2] || kp[4]);
    const bool next = pc ? (kp[22] || kp[24]) : (kp[8] || kp[6]);
    const bool fire = pc ? kp[25] : kp[5];
    const int32_t count = commands.size();
    if (previous) {
        // From no selection (-1) this also lands on the last slot, and the step forward lands on
        // slot 0.
        if (--selected < 0) selected = count - 1;
        scrollToSelection();
    } else if (next) {
        if (++selected >= count) selected = 0;
        scrollToSelection();
    } else if (fire) {
        performCountdown = 2;
    } else if (kp[12] && !summonLocked()) {
        performCountdown = 2;
    } else if (!summonLocked() && !modal && (kp[13] || ScreenBase::isSoftKeyHit(closeCommand))) {
        cancelled = closing = true;
    }

    bool popupTookPointer = false;
    if (GameCanvas::panel) {
        if (auto popup = GameCanvas::panel->detailPopup;
            popup && popup->scrollable && GameCanvas::isPointerIn(popup->x, 0, popup->w + 2, popup->height)) {
            popup->updateKey();
            popupTookPointer = true;
        }
    }

    const int32_t px = GameCanvas::pointerX;
    // A press that began on the strip and ends elsewhere is still tracked, so it counts as a drag
    // and not as a tap outside.
    if (!modal && GameCanvas::releasePending && !GameCanvas::isPointerIn(leftX, topY, visibleWidth, kSlot) &&
        !tracking && !summonLocked() && !popupTookPointer) {
        // A tap outside the strip dismisses the menu.
        if (!isSliding()) {
            tracking = false;
            pressTicks = 0;
            pressX = 0;
            GameCanvas::clearPointer();
            GameUtil::debugLog("menu select= " + std::to_string(selected));
            cancelled = closing = true;
        }
    } else {
        bool justStarted = false;
        if (GameCanvas::pointerDown) {
            if (!tracking && GameCanvas::isPointerIn(leftX, topY, visibleWidth, kSlot)) {
                recentX.fill(px);
                tracking = true;
                // A press that catches a fling stops it; the flag keeps that press from selecting
                // by holding, and its release from counting as a tap or starting another fling.
                pressedWhileGliding = glideSpeed != 0;
                glideSpeed = 0;
                pressX = px;
                justStarted = true;
            }
            if (tracking && !justStarted) {
                ++pressTicks;
                // True at most once per press, on the sixth update after the first. The -1000 then
                // also fails the tap test on release, which leaves a held slot to the last branch
                // there.
                if (pressTicks > 5 && pressX == px && !pressedWhileGliding) {
                    // Holding still selects the slot under the finger.
                    pressX = -1000;
                    // With scrollTarget 40, leftX 1 and the finger at 100, 139 / 60 picks slot 2.
                    selected = int32_t((int64_t(scrollTarget) + px - leftX) / kSlot);
                }
                if (px != recentX[0] && selected != -1) selected = -1;
                const int32_t previousX = recentX[0];
                recentX[2] = recentX[1];
                recentX[1] = recentX[0];
                recentX[0] = px;
                const int32_t d = px - previousX;
                // The target stays inside the range while scroll may pass it, so after the release
                // the easing brings the strip back.
                scrollTarget = std::min(maxScroll, std::max(0, scrollTarget - d));
                // Beyond its ends the strip follows the finger at half speed.
                scroll -= (scroll < 0 || scroll > maxScroll) ? d / 2 : d;
            }
        }
        if (GameCanvas::releasePending && !tracking && GameCanvas::pressValid &&
            GameCanvas::pressX >= leftX && GameCanvas::pressX <= leftX + visibleWidth && GameCanvas::pressY >= topY &&
            GameCanvas::pressY <= topY + kSlot) {
            // Pressed and released within one frame: the press was never followed, and the click is
            // a tap where it was pressed (or only stops a glide, as a followed press would).
            GameCanvas::releasePending = false;
            if (glideSpeed != 0) {
                glideSpeed = 0;
            } else {
                pressX = -1000;
                scrollTarget = scroll;
                performCountdown = 10;
                selected = int32_t((int64_t(scroll) + GameCanvas::pressX - leftX) / kSlot);
            }
        }
        if (GameCanvas::releasePending && tracking) {
            GameCanvas::releasePending = false;
            // A tap allows 19 units of travel, both from the press and since the last followed
            // update.
            if (std::abs(px - recentX[0]) <= 19 && std::abs(int64_t(px) - pressX) <= 19 && !pressedWhileGliding) {
                glideSpeed = 0;
                pressX = -1000;
                scrollTarget = scroll;
                performCountdown = 10;
                selected = int32_t((int64_t(scroll) + px - leftX) / kSlot);
            } else if (selected == -1 && !pressedWhileGliding) {
                if (scroll < 0) {
                    scrollTarget = 0;
                } else if (scroll > maxScroll) {
                    scrollTarget = maxScroll;
                } else {
                    // Travel since the oldest remembered sample decides the fling: a finger moving
                    // left gives a positive speed and carries later slots into view, and 10 units
                    // or less give none.
                    const int32_t v = px - recentX[2];
                    glideSpeed = v < -10 ? 1000 : v > 10 ? -1000 : 0;
                }
            } else if (selected != -1 && pressTicks >= 6) {
                performCountdown = 1;
            }
            pressTicks = 0;
            tracking = false;
        }
    }
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
}

void Menu::hide() {
    closing = false;
    showing = false;
    tracking = false;
    performCountdown = 0;
    glideSpeed = 0;
    pressTicks = 0;
    performOnClose = false;
    cancelled = false;
}

void Menu::performSelected() {
    NoticeBox::close();
    if (selected < 0 || selected >= commands.size()) return;
    if (auto c = commands.get(selected)) c->perform();
}

void Menu::closeNow() {
    // showing drops before the command runs, because show refuses while it is set and a command
    // may open the next menu.
    showing = false;
    closing = false;
    NoticeBox::close();
    if (cancelled) {
        dropAttachedPopups();
        Char::npcChatPopup.reset();
    } else if (performOnClose) {
        dropAttachedPopups();
        if (selected >= 0 && selected < commands.size())
            if (auto c = commands.get(selected)) c->perform();
    }
}

void Menu::postChoice(int32_t index) {
    // The menu belongs to the main thread: the worker's choice waits for the next fixed tick and is
    // dropped when the menu has closed meanwhile.
    host::postToMain([index] {
        // The menu is looked up when the task runs and not captured, since it may be gone by then.
        // An index outside the list performs nothing but still closes the menu.
        const auto& menu = GameCanvas::menu;
        if (!menu || !menu->showing) return;
        menu->selected = index;
        menu->performSelected();
        menu->closeNow();
    });
}

void Menu::paint(DrawContext& g) {
    if (sceneStarting()) return;
    GameCanvas::resetDrawContext(g);
    g.translate(-scroll, 0);
    constexpr int32_t topLeft = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
    const size_t n = std::min(slotY.size(), size_t(commands.size()));
    for (size_t i = 0; i < n; ++i) {
        const int32_t sx = leftX + kSlot * int32_t(i);
        const bool isSelected = int32_t(i) == selected;
        g.drawImage(isSelected ? selectedSlotImage : slotImage, sx + 1, slotY[i], topLeft);
        const auto c = commands.get(int32_t(i));
        if (!c) continue;
        // The caption's wrapped lines, or the caption alone before it was wrapped.
        const std::span<const std::string> lines =
            c->captionLines.empty() ? std::span<const std::string>(&c->caption, 1) : std::span(c->captionLines);
        // Centres the caption block at 14 units a line: one line starts 24 below the slot's top,
        // three lines start at 10.
        const int32_t first = slotY[i] + (kSlot - 14 * int32_t(lines.size())) / 2 + 1;
        auto& font = isSelected ? FontStyle::darkGreenMedium : c->marked ? FontStyle::redMedium : FontStyle::brownMedium;
        for (size_t k = 0; k < lines.size(); ++k)
            font->drawStringColoured(g, lines[k], sx + kSlot / 2, first + 14 * int32_t(k), FontStyle::CENTER, 0);
    }
    g.translate(-g.getTranslateX(), -g.getTranslateY());
}

void Menu::resetState() {
    slotY = {};
    scrollTarget = 0;
    scroll = 0;
    maxScroll = 0;
    slotImage = {};
    selectedSlotImage = {};
}
