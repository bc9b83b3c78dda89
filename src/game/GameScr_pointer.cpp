// The game screen's pointer and touch handling: the hit regions of its own buttons in their order
// of precedence, the drag that pans the camera, the server's code pad and the desktop hover marks.
// Each event walks the precedence once and allocates nothing.
#include <algorithm>

#include "auto/AutoAttack.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "game/InfoMessageBox.h"
#include "game/VirtualJoystick.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraMode.h"
#include "ui2/SeedTimer.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// A tap is a press that is still valid and whose release nobody has used yet. Handlers use it up
// by clearing these flags, so the first region that does so keeps the tap from the later ones.
bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

// A missing image counts as 0 wide, so a caller's std::max falls back to its own minimum size.
int32_t imageWidth(const std::shared_ptr<Image>& i) { return i ? i->getWidth() : 0; }
int32_t imageHeight(const std::shared_ptr<Image>& i) { return i ? i->getHeight() : 0; }

}  // namespace

bool GameScr::isPointerBlocked() {
    // When the 240-wide flag is off, the game screen takes no pointer input at all while it is the
    // current screen.
    if (!GameCanvas::isWidthAtLeast240 && GameCanvas::currentScreen.get() == this) return true;
    return !GameCanvas::isTouch || ChatTextField::getInstance().showing || (NoticeBox::showing && NoticeBox::withSpinner) ||
           ChatPopup::current || ChatPopup::serverPopup || GameCanvas::menu->showing ||
           (GameCanvas::panel && GameCanvas::panel->isShown) || dialogShown;
}

// Regions are tested in a fixed order. A region that takes the tap either clears the pointer and
// returns, or clears pressValid and releasePending so that tapped() fails for everything below.
// Moving a block therefore changes which button wins where regions overlap.
void GameScr::handlePointer() {
    if (isPointerBlocked()) return;
    ScreenBase::pressedButton = -1;
    Char& me = *Char::me();
    // A button drawn pressed: the map drag and the pending press are the button's.
    const auto pressedLook = [this](int32_t button) {
        ScreenBase::pressedButton = button;
        mapDragging = false;
        GameCanvas::pressPending = false;
    };
    if (GameCanvas::isWidthAtLeast240) {
        // The seed timer is asked before the info area just below, so it wins a tap that lies in
        // both.
        if (tapSeedTimer()) return;
        if (GameCanvas::isNewInterface && GameCanvas::isPointerIn(15, 15, 60, 35) && tapped()) {
            auto& info = InfoBodyPanel::getInstance();
            info.openTab(info.currentTab);
            GameSettings::getInstance().playButtonClick();
            me.moveTarget.reset();
            GameCanvas::clearPointer();
            return;
        }
        if (!GameCanvas::isNewInterface && GameCanvas::isPointerIn(0, 0, 60, 50) && tapped()) {
            if (me.quickMenuCommand) me.quickMenuCommand->perform();
            me.moveTarget.reset();
            GameCanvas::clearPointer();
            flashKeyTimer = 5;
            flashKeyOn = true;
            return;
        }
        if (Main::isPC) updateHoverMark();
        // The three handlers run left to right and stop at the first that returns true. That one
        // also ends the whole event, so the buttons, the chat box and the skill bar below see
        // nothing of it.
        if (GameCanvas::isNewInterface &&
            (HudSideBoxes::handleQuestBoxPointer() || IvraHud::updatePointer() || tapQuickItems()))
            return;
        if (!GameCanvas::isNewInterface && !TileMap::isHomeArea() && GameCanvas::isPointerIn(chatButtonX, chatButtonY, 34, 34)) {
            // The pressed look starts as soon as the pointer is on the button, which already stops
            // a map drag from beginning there. The chat opens only on the tap.
            pressedLook(15);
            if (tapped()) {
                ChatTextField::getInstance().open(this, "");
                GameSettings::getInstance().playButtonClick();
                me.moveTarget.reset();
                GameCanvas::clearPointer();
                return;
            }
        }
        // The command's x and y are the middle of its button, hence the 17 taken off each for a
        // square of 34.
        if (const auto& button = me.quickMenuCommand;
            button && GameCanvas::isPointerIn(button->x - 17, button->y - 17, 34, 34)) {
            pressedLook(20);
            if (tapped()) {
                // The pointer is cleared before the command runs, so whatever the command opens
                // does not find this tap still waiting.
                GameCanvas::clearPointer();
                button->perform();
                return;
            }
        }
        // Asked before the bar button below: a tap taken in there has its flags cleared and cannot
        // press that button as well.
        tapButtons();
        // By default barButtonX and barButtonY are the top left corner of a square. The new
        // interface with a joystick replaces it by a box around the bean button's centre, at least
        // 40 each way: a 52 by 30 image centred on (300, 200) gives a 52 by 40 box starting at
        // (274, 180).
        int32_t bx = barButtonX, by = barButtonY, bw = joystickOn ? 34 : 40, bh = bw;
        if (GameCanvas::isNewInterface && joystickOn) {
            loadNewUiButtonImages();
            const auto img = IvraImages::getImage("27.png");
            bw = std::max(40, imageWidth(img));
            bh = std::max(40, imageHeight(img));
            const auto [cx, cy] = beanButtonCentre();
            bx = cx - bw / 2;
            by = cy - bh / 2;
        }
        // The chat box is drawn over the bean button's place on narrow screens: the box keeps its taps.
        if (GameCanvas::isPointerIn(bx, by, bw, bh) && me.state != Char::STATE_DEAD && !isCodePadShown() &&
            !HudSideBoxes::isPointerOnChatBox()) {
            pressedLook(10);
            if (tapped()) {
                // The tap is handed on as a press of key 10; nothing is carried out here.
                GameCanvas::keysPressed[10] = true;
                GameCanvas::pressPending = false;
                GameCanvas::pressValid = false;
                GameCanvas::releasePending = false;
            }
        }
    }
    if (GameCanvas::isNewInterface) {
        // Scrolling or typing in the chat box must not pan the map beneath, so the drag and the
        // pending press are dropped. Input is not asked when scrolling has taken the event, but
        // the taps below are handled in either case.
        if (HudSideBoxes::handleChatBoxScroll() || HudSideBoxes::handleChatBoxInput()) {
            mapDragging = false;
            GameCanvas::pressPending = false;
        }
        HudSideBoxes::handleChatBoxTaps();
    }
    // While the code pad is shown it replaces the skill bar for the pointer: no slot is hovered or
    // tapped.
    if (isCodePadShown()) {
        tapCodePad();
    } else if (controlsEnabled && !isInputLocked()) {
        // Reset on each pass, so the mark disappears once the pointer leaves the bar.
        hoverSkillSlot = -1;
        const int32_t s = skillSlotPitch;
        if (s > 0 && !skillSlotX.empty() && !skillSlotY.empty()) {
            // The top left corner of slot 0's hit area. With pitch 40, skillBarLeft 17 and slot 0
            // at x 0, x0 is 17 - 20 + 12 = 9, and y0 lies 8 above the slot's own y.
            const int32_t x0 = skillBarLeft + skillSlotX[0] - s / 2 + 12, y0 = skillSlotY[0] - s / 2 + 12;
            int32_t onScreen = 0;
            for (const auto& k : screenSkills) onScreen += k ? 1 : 0;
            bool hit = false, rowHit = false;
            // The upper row takes hits only when more than five screen slots are filled. Otherwise
            // its area stays free for the map, and just the first row answers.
            if (onScreen > 5 && skillSlotX.size() > 5 && skillSlotY.size() > 5) {
                rowHit = GameCanvas::isPointerIn(x0, y0, 5 * s, s) ||
                         GameCanvas::isPointerIn(skillBarLeft + skillSlotX[5] - s / 2 + 12, skillSlotY[5] - s / 2 + 12,
                                                 5 * s, s);
                hit = rowHit;
            } else {
                hit = GameCanvas::isPointerIn(x0, y0, 5 * s, s) ||
                      (!GameCanvas::isWidthAtLeast240 &&
                       GameCanvas::isPointerIn(x0, y0, s, s * int32_t(skillSlotX.size())));
            }
            if (hit) {
                // Touching the bar cancels the map drag even before the release makes it a tap.
                mapDragging = false;
                GameCanvas::pressPending = false;
                // The column is counted from the same left edge as x0. With pitch 40, skillBarLeft
                // 17 and slot 0 at x 0, a press at x 100 gives (100 + 20 - 17 - 12) / 40 = 2, and
                // slot 2 does span 89 to 128.
                int32_t slot = (GameCanvas::pressX + s / 2 - skillBarLeft - skillSlotX[0] - 12) / s;
                // The two hit areas can overlap: at pitch 40 the lower row begins 8 above
                // skillSlotY[0], and the upper row ends exactly at it. Comparing with
                // skillSlotY[0] gives that strip to the upper row, whose slots are 5 to 9.
                if (rowHit && GameCanvas::pressY < skillSlotY[0]) slot += 5;
                hoverSkillSlot = slot;
                if (tapped()) {
                    GameCanvas::pressValid = false;
                    GameCanvas::releasePending = false;
                    GameCanvas::pressPending = false;
                    // On the desktop a tap picks from the key layout, elsewhere from the screen
                    // layout. An empty slot is still remembered as pressed but selects nothing.
                    const auto& list = Main::isPC ? keySkills : screenSkills;
                    // The clamp keeps the index within the ten slots, whatever column the press
                    // position worked out to.
                    pressedSkillSlot = std::clamp(slot, 0, kSkillSlots - 1);
                    if (const auto& skill = list[size_t(pressedSkillSlot)]) selectSkill(skill, true);
                }
            }
        }
    }
    // A release that is still unused lets go of the movement keys. It is used up only if one of
    // them was held; otherwise it stays pending. The key indexes differ between desktop and other
    // platforms.
    if (GameCanvas::releasePending) {
        auto& held = GameCanvas::keysHeld;
        const size_t up = Main::isPC ? 21 : 2, left = Main::isPC ? 23 : 4, right = Main::isPC ? 24 : 6;
        if (held[1] || held[up] || held[3] || held[left] || held[right]) GameCanvas::releasePending = false;
        for (const size_t k : {size_t(1), up, size_t(3), left, right}) held[k] = false;
    }
}

// Turns taps on the round buttons into key presses or direct actions. It does nothing without the
// joystick or while the character is dead. The attack tap is written to key 25 on the desktop and
// key 5 elsewhere.
void GameScr::tapButtons() {
    Char& me = *Char::me();
    if (!joystickOn || me.state == Char::STATE_DEAD) return;
    const size_t fire = Main::isPC ? 25 : 5;
    const auto pressedLook = [this](int32_t button) {
        ScreenBase::pressedButton = button;
        mapDragging = false;
        GameCanvas::pressPending = false;
    };
    if (GameCanvas::isNewInterface) {
        loadNewUiButtonImages();
        // This area ends at attackButtonX + 19, just where the auto attack button below begins.
        // Change the two together, or they will overlap or leave a gap.
        if (GameCanvas::isPointerIn(attackButtonX - 31, attackButtonY - 34, 50, 50)) {
            pressedLook(5);
            if (tapped()) {
                GameCanvas::keysPressed[fire] = true;
                GameCanvas::pressValid = false;
                GameCanvas::releasePending = false;
            }
            return;
        }
        // Reached only when the pointer is off the attack button, so the joystick is not updated
        // while that button is held. The older interface below updates it in either case.
        if (joystick) joystick->update();
        if (GameCanvas::isPointerIn(attackButtonX + 19, attackButtonY, 30, 30)) {
            pressedLook(6);
            if (tapped()) {
                AutoAttack::openMenu();
                GameSettings::getInstance().playButtonClick();
                me.moveTarget.reset();
                GameCanvas::clearPointer();
            }
        } else if (GameCanvas::isPointerIn(menuButtonX - 7, GameCanvas::height - 31, 34, 34)) {
            pressedLook(13);
            if (tapped()) {
                me.nextFocus();
                GameCanvas::clearPointer();
            }
        }
        return;
    }
    if (GameCanvas::isPointerIn(attackButtonX, attackButtonY, 40, 40)) {
        ScreenBase::pressedButton = 5;
        if (tapped()) {
            GameCanvas::keysPressed[fire] = true;
            GameCanvas::pressPending = false;
            GameCanvas::pressValid = false;
            GameCanvas::releasePending = false;
        }
    }
    if (joystick) joystick->update();
    if (GameCanvas::isPointerIn(menuButtonX, menuButtonY, 34, 34)) {
        pressedLook(13);
        if (tapped()) {
            me.nextFocus();
            GameCanvas::pressPending = false;
            GameCanvas::pressValid = false;
            GameCanvas::releasePending = false;
        }
    }
}

// The result tells whether the pointer is on a quick slot, not whether an item was used: a mere
// touch also returns true, which makes handlePointer stop there. Without the slot image there is
// no size to test, so nothing is hit.
bool GameScr::tapQuickItems() {
    if (!IvraMode::quickItems || !joystickOn || Char::me()->state == Char::STATE_DEAD) return false;
    loadNewUiButtonImages();
    const auto img = IvraImages::getImage("25.png");
    if (!img) return false;
    const int32_t w = img->getWidth(), h = img->getHeight();
    // Slot 0 is the upper one. With an image 30 high, the slots' centres lie 131 and 99 above
    // attackButtonY, a step of h + 2 = 32.
    for (size_t i = 0; i < 2; ++i) {
        // The quick slots stand above one another left of the attack button.
        const int32_t x = attackButtonX + 28 - 1, y = attackButtonY + (h + 2) * (int32_t(i) - 1) - 50 - 49;
        if (!GameCanvas::isPointerIn(x - w / 2, y - h / 2, w, h)) continue;
        GameCanvas::pressPending = false;
        mapDragging = false;
        if (!tapped()) return true;
        GameCanvas::clearPointer();
        Char::me()->moveTarget.reset();
        GameSettings::getInstance().playButtonClick();
        // Slot 0: the special capsule (template 194); slot 1: the first earring of the icon list.
        const auto& bag = Char::me()->bag;
        // Gives the first bag index that holds at least one item of the template, or -1. Empty bag
        // places and items without a template are skipped.
        const auto find = [&bag](int32_t templateId) {
            for (size_t b = 0; b < bag.size(); ++b)
                if (bag[b] && bag[b]->template_ && bag[b]->template_->templateId == templateId && bag[b]->quantity > 0)
                    return int32_t(b);
            return -1;
        };
        int32_t index = -1;
        if (i == 0) index = find(194);
        else
            for (const int32_t t : quickSlotIcons)
                if (index < 0) index = find(t);
        // With no such item the player gets a message, and the tap still counts as handled.
        if (index < 0) {
            if (infoBox) infoBox->addInfo(i == 1 ? "Bạn không có bông tai" : "Bạn không có capsule đặc biệt", 0);
            return true;
        }
        auto& rs = RequestSender::getInstance();
        rs.useItem(0, 1, static_cast<int8_t>(index), -1);
        // The earring slot follows the item use with order 3 to both pets; the capsule slot sends
        // the item use alone.
        if (i == 1) {
            rs.petOrder(3);
            rs.pet2Order(3);
        }
        return true;
    }
    return false;
}

bool GameScr::tapSeedTimer() {
    if (!GameCanvas::isNewInterface || TileMap::isHomeArea() || ChatTextField::getInstance().showing || !tapped())
        return false;
    if (!imgNewHudA || !imgNewHudB) return false;
    // The area grows with the image but is at least 32 each way. With image widths of 100 and 20
    // and a height of 20, it is 32 by 32 at x 100 - 16 + 15 = 99 and y 0, since the top is not
    // allowed above the screen.
    const int32_t a = imgNewHudA->getWidth(), b = std::max(32, imgNewHudB->getWidth() + 8),
                  c = std::max(32, imgNewHudB->getHeight() + 8);
    if (!GameCanvas::isPointerIn(a - b / 2 + 15, std::max(0, 10 - c / 2), b, c)) return false;
    SeedTimer::toggle();
    GameSettings::getInstance().playButtonClick();
    Char::me()->moveTarget.reset();
    GameCanvas::clearPointer();
    return true;
}

void GameScr::updateHoverMark() {
    const auto in = [](int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isMouseIn(x, y, w, h); };
    // One chain sets the mark afresh each time: the first region under the mouse wins, and none
    // gives -1. A dead character gets no mark on the bar and attack buttons.
    const bool dead = Char::me()->state == Char::STATE_DEAD;
    if (!TileMap::isHomeArea() && in(chatButtonX, chatButtonY, 34, 34)) ScreenBase::focusedSoftKey = 15;
    else if (!dead && in(barButtonX, barButtonY, 40, 40)) ScreenBase::focusedSoftKey = 10;
    else if (!dead && in(attackButtonX, attackButtonY, 40, 40)) ScreenBase::focusedSoftKey = 5;
    else if (cmdLeft && in(cmdLeft->x, cmdLeft->y, cmdLeft->w / 2, cmdLeft->h)) ScreenBase::focusedSoftKey = 1;
    else ScreenBase::focusedSoftKey = -1;
}

void GameScr::dragMap() {
    if (joystickOn || (joystick && joystick->isEngaged()) || modButtonDrag) return;
    Char& me = *Char::me();
    // The camera is given back to the character on each call, and taken away again below only
    // while a real drag lasts. After the release, the next call therefore restores the following.
    me.cameraFollows = true;
    // A new press sets start and last position alike, so the first step moves the camera by 0.
    if (GameCanvas::pressPending) {
        GameCanvas::pressPending = false;
        mapDragging = true;
        mapDragged = false;
        mapDragStartX = mapDragLastX = GameCanvas::pointerX;
        mapDragStartY = mapDragLastY = GameCanvas::pointerY;
    }
    if (!mapDragging) return;
    const int32_t px = GameCanvas::pointerX, py = GameCanvas::pointerY;
    // The distance counts from where the press began: 15 pixels is still a tap, 16 starts the pan.
    // Once started, mapDragged stays set until the release, even if the pointer comes back.
    const bool far = std::abs(px - mapDragStartX) > 15 || std::abs(py - mapDragStartY) > 15;
    if (!mapDragged && far) mapDragged = true;
    const int32_t dx = px - mapDragLastX, dy = py - mapDragLastY;
    mapDragLastX = px;
    mapDragLastY = py;
    if (mapDragged) {
        me.cameraFollows = false;
        // The camera moves against the finger. From cameraX 40, a drag of 30 asks for 10; the
        // divisor is (24 - 10) / 3 = 4, so the camera moves only 7, to 33.
        int32_t x = cameraX - dx, y = cameraY - dy;
        // Past a limit the camera follows a third of the way less the further it goes.
        if (x < 22) x = cameraX - dx / std::max(1, (24 - x) / 3);
        else if (x >= cameraMaxX + 3) x = cameraX - dx / std::max(1, (x - cameraMaxX) / 3);
        if (y < -2) y = cameraY - dy / std::max(1, -y / 3);
        // std::clamp needs its upper bound not below its lower one, so the bound is raised first.
        // A map smaller than the view is thereby pinned at 24 and 0.
        cameraX = std::clamp(x, 24, std::max(24, cameraMaxX));
        cameraY = std::clamp(y, 0, std::max(0, cameraMaxY));
        // The target moves along with the camera, leaving no distance to an older target.
        cameraTargetX = cameraX;
        cameraTargetY = cameraY;
    }
    if (GameCanvas::releasePending) {
        mapDragging = false;
        mapDragged = false;
        // A release far from the start only ends the drag. A nearer one is left pending, so it can
        // still count as a tap.
        if (far) GameCanvas::releasePending = false;
    }
}

// ---- the code pad: as many keys as the server's letters ----

bool GameScr::isOnCodePad() {
    if (!isCodePadShown()) return false;
    const int32_t size = codePadKeySize, n = int32_t(codePadLetters.size());
    // The row is centred: four letters of size 30 on a width of 320 start at (320 - 120) / 2 =
    // 100. tapCodePad and paintCodePad work out the same left edge, so change all three together.
    return GameCanvas::isPointerIn((GameCanvas::width - n * size) / 2, GameCanvas::height - 40, n * size, size);
}

void GameScr::tapCodePad() {
    if (isPointerBlocked()) return;
    const int32_t n = int32_t(codePadLetters.size()), size = codePadKeySize;
    // Clears the marks and fits their number to the letters, so at most the one key under the
    // pointer is marked for paintCodePad.
    codePadKeyStates.assign(size_t(n), -1);
    // A size of 0 must not reach the division below.
    if (!GameCanvas::isWidthAtLeast240 || n == 0 || size <= 0) return;
    const int32_t left = (GameCanvas::width - n * size) / 2;
    if (!GameCanvas::isPointerIn(left, GameCanvas::height - 40, n * size, size)) return;
    // With the row starting at 100 and keys of 30, a pointer at x 165 gives 65 / 30 = 2, the third
    // letter.
    const int32_t key = std::clamp((GameCanvas::pointerX - left) / size, 0, n - 1);
    codePadKeyStates[size_t(key)] = 1;
    if (tapped()) {
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
        typeCodeLetter(codePadLetters[size_t(key)]);
    }
}

void GameScr::paintCodePad(DrawContext& g) {
    // Undoes the current translation, because the positions below are counted from the screen's
    // own corner.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (GameCanvas::menu->showing || (GameCanvas::panel && GameCanvas::panel->isShown) || ChatPopup::current ||
        !GameCanvas::isTouch)
        return;
    const int32_t n = int32_t(codePadLetters.size()), size = codePadKeySize;
    for (int32_t c = 0; c < n; ++c) {
        const int32_t x = size * c + size / 2 + (GameCanvas::width - n * size) / 2;
        // The marks are sized by tapCodePad, so there may be fewer of them than letters when
        // painting; a key without a mark is drawn plain.
        const bool marked = size_t(c) < codePadKeyStates.size() && codePadKeyStates[size_t(c)] == 1;
        g.drawImage(marked ? imgNutF : imgNut, x, GameCanvas::height - 25, kCentre);
        const auto& font = marked ? FontStyle::whiteMedium : FontStyle::darkGreenMedium;
        if (font) font->drawString(g, std::string(1, codePadLetters[size_t(c)]), x, GameCanvas::height - 30, FontStyle::CENTER);
    }
}
