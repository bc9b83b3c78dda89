// The player's controls over the world: the bean button with its count and cooldown, the skill
// slots of the active bar with the current skill and cooldowns, the attack button, the stick, the
// focus and automation buttons, and in the new interface six round slots and two quick-item slots.
#include <algorithm>
#include <string>

#include "auto/ModSettings.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "game/VirtualJoystick.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraMode.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TaskRecord.h"

namespace {

// Draws the touch and keyboard controls and tests touches on part of them. paintSkillBar is the
// entry: it gives way to the code pad or to anything covering the controls, draws the bean button
// and the slot bar, then hands over to paintControls for the stick, the attack button and the
// rest. In the new interface with the stick on, round slots replace the bar, placed by offsets
// from the attack button that painting and touch share. Images and skill icons are loaded once and
// kept, and a missing one is either skipped or replaced by a plainer drawing.
constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kBeanIcon = 542;

bool pressed(int32_t button) { return ScreenBase::pressedButton == button; }

// The font is made on first use and shared by all counts. If making it throws, this count is not
// drawn, and the next call tries again because the pointer is still null.
void ivraCount(DrawContext& g, const std::string& s, int32_t x, int32_t y) {
    static std::shared_ptr<IvraFont> font;
    if (!font) {
        try {
            font = IvraFont::create(8, 0xFFFFFF);
        } catch (const std::exception&) {
            return;
        }
    }
    font->drawStringShadowColor(g, s, x, y, FontStyle::CENTER, 0x303030);
}

void styled(const Ref<FontStyle>& f, DrawContext& g, const std::string& s, int32_t x, int32_t y, int32_t align) {
    if (f) f->drawString(g, s, x, y, align);
}

void drawImg(DrawContext& g, const std::shared_ptr<Image>& img, int32_t x, int32_t y, int32_t anchor) {
    if (img) g.drawImage(img, x, y, anchor);
}

// A PC build with touch does not count here, so it shows the keyboard's skill slots.
bool touchPhone() { return GameCanvas::isTouch && !Main::isPC; }

}  // namespace

// Maps the time since the last bean to 0 to 19 steps of refill: halfway through the cooldown gives
// 10. Once the cooldown is over, or if the clock has gone back behind the last use, the result is
// 0, which the painters draw as full.
int32_t GameScr::beanFill(int64_t now) {
    const int64_t t = now - lastBeanTime;
    if (t < 0 || t > kBeanCooldownMs - 1) return 0;
    return int32_t(t * 20 / kBeanCooldownMs);
}

bool GameScr::isAnyKeyDown() {
    for (bool k : GameCanvas::keysHeld)
        if (k) return true;
    return false;
}

void GameScr::loadNewUiButtonImages() {
    if (newUiButtonsLoaded) return;
    // Set before the loading, so an image that is missing is not looked for again on each frame.
    newUiButtonsLoaded = true;
    for (const char* n : {"27.png", "28.png", "31.png", "30.png", "38.png", "37.png", "39.png", "40.png", "41.png",
                          "hatdau.png", "25.png", "26.png", "mo.png"})
        newUiButtons[n] = IvraImages::getImage(n);
}

// Gives null both for an unknown name and for an image that failed to load. The lookup uses find,
// so asking for a name adds no entry to the map.
std::shared_ptr<Image> GameScr::newUiButton(const std::string& name) {
    const auto it = newUiButtons.find(name);
    return it == newUiButtons.end() ? nullptr : it->second;
}

std::shared_ptr<Image> GameScr::skillIcon(const std::shared_ptr<Skill>& skill) {
    const auto t = skill ? skill->getTemplate() : nullptr;
    if (!t) return nullptr;
    const int32_t iconId = t->iconId;
    if (const auto it = iconCache.find(iconId); it != iconCache.end()) return it->second;
    auto img = SystemUtil::loadImage("/skill/" + std::to_string(iconId) + ".png");
    // The template's type serves as a second file name: icon 7 with type 2 tries 7.png, then
    // 2.png. The result is stored under 7 either way, even when it is null, so a missing file
    // costs one search and not one per frame.
    if (!img && t->type != iconId) img = SystemUtil::loadImage("/skill/" + std::to_string(t->type) + ".png");
    iconCache[iconId] = img;
    return img;
}

// Besides open windows, a character still at task step 0 hides the controls.
bool GameScr::controlsCovered() const {
    const auto me = Char::me();
    return dialogOpen || ChatPopup::current || (GameCanvas::menu && GameCanvas::menu->showing) || isOverlayOpen() ||
           (GameCanvas::panel && GameCanvas::panel->isShown) ||
           me->taskStep == 0 || ChatTextField::getInstance().showing;
}

void GameScr::paintSkillBar(DrawContext& g) {
    if (codePadMarker) {
        paintCodePad(g);
        return;
    }
    if (controlsCovered()) return;
    const auto me = Char::me();
    const int64_t now = SystemUtil::currentTimeMillis();
    const int32_t f = beanFill(now);
    const bool dead = me->state == Char::STATE_DEAD;
    const int32_t bx = barButtonX + skillBarLeft, by = barButtonY;
    if (GameCanvas::isNewInterface && joystickOn) {
        // A dead character has no bean button in either touch form; only the keyboard form below
        // keeps it.
        if (!dead) paintBeanButton(g);
    } else if (!GameCanvas::isTouch || (joystickOn && !dead)) {
        // The keyboard form; with the stick on, the count stands 2 higher.
        drawImg(g, pressed(10) ? imgSkillSlot2 : imgSkillSlot, bx - 1, by - 1, 0);
        ImageLoader::drawSmallImage(g, kBeanIcon, bx + 2, by + 2, 0, 0);
        styled(FontStyle::darkGreySmall, g, std::to_string(beanCount), bx + 22, by + (GameCanvas::isTouch ? 13 : 15),
               FontStyle::RIGHT);
        if (f > 0) {
            g.setColor(0x298861);
            // The cover shrinks from the top as the beans refill while its lower edge stays put:
            // at step 5 it starts 5 lower and is 15 high.
            g.fillRect(bx + 3, by + 3 + f, 20, 20 - f);
        }
    } else if (!dead) {
        g.setColor(0x939090);
        g.fillRect(barButtonX + 9, barButtonY + 10, 22, 20);
        g.setColor(0xFFFFFF);
        // White rises from the bottom over the grey: at step 5 it is 5 high and starts at 25, at
        // step 15 it is 15 high and starts at 15. Step 0 paints the full 20 from 10.
        g.fillRect(barButtonX + 9, barButtonY + (f ? 30 - f : 10), 22, f ? f : 20);
        drawImg(g, pressed(10) ? imgPea1 : imgPea0, barButtonX, barButtonY, 0);
        styled(FontStyle::darkGreenSmall, g, std::to_string(beanCount), barButtonX + 20, barButtonY + 15,
               FontStyle::CENTER);
    }
    // The new interface's round slots stand in for the slot bar: the same skills are not drawn twice.
    const bool roundSlots = GameCanvas::isNewInterface && joystickOn;
    if (controlsEnabled && !roundSlots) {
        const bool screenBar = touchPhone();
        const auto& bar = screenBar ? screenSkills : keySkills;
        // Limited by the position arrays as well, so a layout with fewer places than skills is not
        // read past its end.
        const int32_t n = std::min<int32_t>(screenBar ? lastScreenSkillSlot : kSkillSlots,
                                            int32_t(std::min(skillSlotX.size(), skillSlotY.size())));
        if (!GameCanvas::isTouch) {
            g.setColor(0xAA2C11);
            g.fillRect(bx + 2, by - 4, 20, 10);
            styled(FontStyle::silverSmall, g, "*", bx + 12, by - 4, FontStyle::CENTER);
        }
        for (int32_t i = 0; i < n; ++i) {
            const auto& s = bar[size_t(i)];
            // An empty slot draws nothing but keeps its place.
            if (!s) continue;
            const int32_t sx = skillBarLeft + skillSlotX[size_t(i)], sy = skillSlotY[size_t(i)];
            // Compares pointers, not skill ids: the slot is marked only if it holds the very
            // object that is the current skill.
            const bool current = s == me->currentSkill;
            drawImg(g, current ? imgSkillSlot2 : imgSkillSlot, sx - 1, sy - 1, 0);
            if (current && screenBar && imgMarkRed)
                g.drawRegion(imgMarkRed, 0, 12, 9, 6, 0, sx - 1 + 9, sy - 1 - 6, 0);
            s->paintCooldownIcon(sx + 13, sy + 13, g);
            // The slot under the finger glows steadily. The last one pressed blinks, lit on 4
            // ticks of every 10 (6 to 9), and stops while any key is held.
            const bool flare = i == hoverSkillSlot ||
                               (i == pressedSkillSlot && !isAnyKeyDown() && GameCanvas::gameTick % 10 > 5);
            if (flare) drawImg(g, GroundItem::flareImage, sx + 13, sy + 14, kCentre);
        }
    }
    paintControls(g);
}

void GameScr::paintBeanButton(DrawContext& g) {
    // paintSkillBar calls this before paintControls, so the images must be loaded here for the
    // button to have them on the first frame.
    loadNewUiButtonImages();
    const int32_t f = beanFill(SystemUtil::currentTimeMillis());
    const int32_t x = attackButtonX + 34, y = attackButtonY - 30;
    const auto ready = newUiButton("27.png"), cooling = newUiButton("28.png");
    // The picture form needs both states; with one missing, the plain rectangles below are used
    // throughout, so the button does not change style between ready and cooling.
    if (ready && cooling) {
        g.drawImage(f ? cooling : ready, x, y, kCentre);
        drawImg(g, newUiButton("hatdau.png"), x, y, kCentre);
        ivraCount(g, std::to_string(beanCount), x + 1, y);
    } else {
        g.setColor(0x606060);
        g.fillRect(x - 15, y - 15, 30, 22);
        g.setColor(0xFFFFFF);
        g.fillRect(x - 15, y - 15, 30, f ? f : 20);
        ivraCount(g, std::to_string(beanCount), x, y - 9);
    }
}

void GameScr::paintControls(DrawContext& g) {
    if (!joystickOn || Char::me()->state == Char::STATE_DEAD) return;
    // The new interface draws its own full set and returns, so the classic buttons below are never
    // laid over it.
    if (GameCanvas::isNewInterface) {
        loadNewUiButtonImages();
        paintNewSkillSlots(g);
        paintQuickSlots(g);
        drawImg(g, newUiButton(pressed(5) ? "37.png" : "38.png"), attackButtonX - 1, attackButtonY - 4, kCentre);
        if (joystick) joystick->paintNew(g, "31.png", "30.png");
        drawImg(g, newUiButton("39.png"), menuButtonX + 13, GameCanvas::height - 11, kCentre);
        drawImg(g, newUiButton(pressed(6) ? "41.png" : "40.png"), attackButtonX + 34, attackButtonY + 15, kCentre);
        return;
    }
    drawImg(g, pressed(5) ? imgFireButton1 : imgFireButton0, attackButtonX + 20, attackButtonY + 14, kCentre);
    if (joystick) {
        joystick->paint(g);
        // The automation's buttons are placed from the stick's base, so they appear only where a
        // stick exists.
        ModSettings::getInstance().drawJoystickButtons(g, joystick->baseX, joystick->baseY);
    }
    drawImg(g, pressed(13) ? imgFocus2 : imgFocus, menuButtonX + 20, menuButtonY + 14, kCentre);
    ModSettings::getInstance().paintButton(g, menuButtonX, menuButtonY);
}

void GameScr::paintNewSkillSlots(DrawContext& g) {
    const auto frame = newUiButton("25.png");
    if (!frame) return;
    const int32_t w = DrawContext::imageWidth(frame);
    const auto me = Char::me();
    const int64_t now = SystemUtil::currentTimeMillis();
    for (int32_t i = 0; i < 6; ++i) {
        // The same -1 and -4 are used for the attack button's picture in paintControls, so the
        // slots keep their distance from its centre. touchNewSkillSlot repeats these shifts;
        // change them together or touches will miss the drawn slots.
        const int32_t x = attackButtonX - 1 + quickSlotOffsetX[size_t(i)];
        const int32_t y = attackButtonY - 4 + quickSlotOffsetY[size_t(i)];
        g.drawImage(frame, x, y, kCentre);
        if (const auto& s = screenSkills[size_t(i)]) {
            if (const auto icon = skillIcon(s)) {
                g.drawImage(icon, x, y, kCentre);
            } else if (const auto t = s->getTemplate()) {
                // Without a file icon, the template's icon id is drawn from the small images.
                ImageLoader::drawSmallImage(g, t->iconId, x, y, 0, kCentre);
            }
            const int64_t remaining = s->lastUseTime + s->cooldownMs - now;
            if (remaining > 0) {
                drawImg(g, newUiButton("mo.png"), x, y, kCentre);
                // Whole seconds, rounded down: used at 10000 with a cooldown of 3000, at 11500
                // there are 1500 ms left and the slot shows 1. The last second shows 0.
                ivraCount(g, std::to_string(remaining / 1000), x, y - 7);
            }
            // Puts the mark at the slot's upper right: for a frame 34 wide, 13 right of the centre
            // and 13 above it.
            if (s == me->currentSkill) drawImg(g, newUiButton("26.png"), x + w / 2 - 4, y + 4 - w / 2, kCentre);
        }
        if (i == hoverSkillSlot && GameCanvas::gameTick % 10 > 5) drawImg(g, GroundItem::flareImage, x, y, kCentre);
    }
}

void GameScr::touchNewSkillSlot() {
    // Cleared on each call, so the highlight goes out as soon as the pointer is outside the slots.
    hoverSkillSlot = -1;
    const auto frame = newUiButton("25.png");
    // With no frame image the touch square is 34 wide, so the slots can be hit even when they are
    // not drawn.
    const int32_t a = frame ? DrawContext::imageWidth(frame) : 34;
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t x0 = attackButtonX + quickSlotOffsetX[size_t(i)] - a / 2 - 1;
        const int32_t y0 = attackButtonY + quickSlotOffsetY[size_t(i)] - a / 2 - 4;
        const int32_t px = GameCanvas::pointerX, py = GameCanvas::pointerY;
        if (px < x0 || px >= x0 + a || py < y0 || py >= y0 + a) continue;
        hoverSkillSlot = i;
        // Takes the press so that it is not handled a second time elsewhere. An empty slot takes
        // it too, though it selects nothing.
        GameCanvas::pressPending = false;
        // The skill is chosen on release, not on press, so a finger can slide to another slot
        // first; the slot under it at release counts.
        if (GameCanvas::releasePending) {
            GameCanvas::releasePending = false;
            if (const auto& s = screenSkills[size_t(i)]) {
                pressedSkillSlot = i;
                selectSkill(s, true);
            }
            GameCanvas::pointerDown = false;
        }
        return;
    }
}

bool GameScr::isBeanButtonTouched() {
    if (!GameCanvas::isNewInterface || !joystickOn) return false;
    const int32_t px = GameCanvas::pointerX, py = GameCanvas::pointerY;
    return px >= attackButtonX + 19 && px < attackButtonX + 49 && py >= attackButtonY && py < attackButtonY + 30;
}

void GameScr::quickSlotPosition(int32_t slot, int32_t& x, int32_t& y) {
    const auto frame = newUiButton("25.png");
    // The step between the two slots is the frame's height plus 2, or 36 without a frame. At 36,
    // slot 1 lies 99 above attackButtonY and slot 0 lies 135 above it.
    const int32_t d = frame ? DrawContext::imageHeight(frame) + 2 : 36;
    x = attackButtonX + 28 - 1;
    y = attackButtonY + d * (slot - 1) - 50 - 49;
}

std::shared_ptr<Item> GameScr::findBagItem(int32_t templateId) {
    // Empty bag cells, items without a template and used-up stacks are passed over. An item
    // returned here therefore has a template, which paintQuickSlots relies on when it reads the
    // icon.
    for (const auto& it : Char::me()->bag)
        if (it && it->template_ && it->template_->templateId == templateId && it->quantity > 0) return it;
    return nullptr;
}

std::shared_ptr<Item> GameScr::quickItem(int32_t slot) {
    if (slot == 0) return findBagItem(194);
    // The entries are looked up as item template ids, in order of preference: the first one found
    // in the bag fills the slot.
    for (int32_t id : quickSlotIcons)
        if (auto it = findBagItem(id)) return it;
    return nullptr;
}

void GameScr::paintQuickSlots(DrawContext& g) {
    const auto frame = newUiButton("25.png");
    if (!IvraMode::quickItems || !frame) return;
    const int32_t a = DrawContext::imageWidth(frame);
    for (int32_t slot = 0; slot < 2; ++slot) {
        int32_t x = 0, y = 0;
        quickSlotPosition(slot, x, y);
        g.drawImage(frame, x, y, kCentre);
        const auto item = quickItem(slot);
        // -1 stands for no item, so an empty slot and an item with a negative icon id both take
        // the dimmed branch.
        const int32_t icon = item ? item->template_->iconId : -1;
        if (icon >= 0) {
            ImageLoader::drawSmallImage(g, icon, x, y, 0, kCentre);
        } else {
            // The slot's own item shown dimmed: none of it in the bag.
            ImageLoader::drawSmallImage(g, slot == 0 ? 194 : 454, x, y, 0, kCentre);
            drawImg(g, newUiButton("mo.png"), x, y, kCentre);
        }
        const int32_t px = GameCanvas::pointerX, py = GameCanvas::pointerY;
        // The glow follows the finger while it is down, within half a frame of the centre each
        // way: 17 for a frame 34 wide. This only draws; the touch is left for other code.
        if (GameCanvas::pointerDown && std::abs(px - x) <= a / 2 && std::abs(py - y) <= a / 2)
            drawImg(g, GroundItem::flareImage, x, y, kCentre);
    }
}
