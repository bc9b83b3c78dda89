/*
 * Leads the player through early tasks with a pointing hand, and with a blinking arrow at the
 * screen's edge when the target is out of view. Each update chooses the target from the task, its
 * step and what is open on the screen, then lets the animation shift it by a few pixels. The
 * target is shared state: worldTarget tells whether it is in map or screen coordinates, and paint
 * subtracts the camera only for map ones. The task flags and the marked monster outlast a tick, so
 * they need resetState for a fresh start.
 */
#include "game/GuideArrow.h"

#include <cstdlib>

#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

// True only when the panel exists, so code behind this test may dereference it; closeButton and
// questTabStage rely on that.
bool panelShown() { return GameCanvas::panel && GameCanvas::panel->isShown; }
bool menuShowing() { return GameCanvas::menu && GameCanvas::menu->showing; }
bool onGameScreen() { return GameScr::instance && GameCanvas::currentScreen == GameScr::instance; }
// The maps of the special-map list, where the first tasks point at labels and NPCs instead of
// monsters. The list is not known to the client yet, so no map is one.
bool specialMap() { return false; }

}  // namespace

void GuideArrow::resetState() {
    targetX = targetY = 0;
    animKind = animTicks = 0;
    animRunning = false;
    task2PanelStep = task2Done = task3Ready = false;
    showHand = false;
    worldTarget = false;
    handDirection = 0;
    flash = false;
    enabled = false;
    markedMob.reset();
}

// False when there is no player or no task, so callers need no test of their own.
bool GuideArrow::isTaskStep(int32_t taskId, int32_t step) {
    const auto me = Char::me();
    return me && me->task && me->task->taskId == taskId && me->task->stepIndex == step;
}

// Clearing enabled stops the edge arrow and clearing showHand stops the hand. The coordinates stay
// as they were.
void GuideArrow::disable() {
    enabled = false;
    showHand = false;
}

void GuideArrow::screenPoint(int32_t x, int32_t y) {
    targetX = x;
    targetY = y;
    worldTarget = false;
}

// After the panel and menu-button targets: without KI the hand points at the button after the
// skill slots instead.
void GuideArrow::tail() {
    const auto me = Char::me();
    // Must be called after the branch has set its own target, since it overwrites it. With KI
    // left, the branch's target stands.
    if (me && me->mp > 0) return;
    screenPoint(GameScr::skillBarLeft + GameScr::barButtonX + 5, GameScr::barButtonY + 13);
}

void GuideArrow::menuButton() {
    if (!GameScr::instance || !GameScr::instance->cmdMenu) return;
    screenPoint(GameScr::instance->cmdMenu->x, GameScr::instance->cmdMenu->y + 13);
    // Has paint draw the hand mirrored, from the other side of the target. decide sets the
    // direction back to 0 on each pass, so it does not leak into other targets.
    handDirection = 1;
}

// The order matters: decide sets the target's base position and animate then shifts it. Where
// decide sets the position anew, the shift lasts for that tick only.
void GuideArrow::update() {
    decide();
    animate();
}

void GuideArrow::decide() {
    const auto me = Char::me();
    if (!me || !me->task || !onGameScreen()) {
        disable();
        return;
    }
    // These defaults undo what the last tick chose, so a branch sets only what differs. The
    // coordinates are not among them and keep their last values until a branch writes new ones.
    handDirection = 0;
    enabled = true;
    showHand = true;
    worldTarget = false;
    animKind = 0;
    const int32_t task = me->task->taskId, step = me->task->stepIndex;
    if (task > 0 && menuShowing()) showHand = false;
    const bool blocked = ChatPopup::current != nullptr || me->state == 14;
    // An open chat popup comes before the task's own target in tasks 0 to 3. On a screen of 320 by
    // 240 the hand points at 160, 225, and the return keeps the switch from replacing that.
    if (task >= 0 && task <= 3 && blocked) {
        screenPoint(GameCanvas::width / 2, GameCanvas::height - 15);
        return;
    }
    switch (task) {
        case 0:
            if (step == 0) {
                const auto exit = TileMap::waypoints.get(0);
                if (exit) {
                    // Aims beside the exit, not at it: an exit with minX 400 and minY 200 gives
                    // the map point 300, 240.
                    targetX = exit->minX - 100;
                    targetY = exit->minY + 40;
                    worldTarget = true;
                }
            } else if (step == 1) {
                pointAtPopup(0);
            } else if (step == 2 || step == 5 || (step == 3 && !panelShown()) ||
                       (step == 4 && !panelShown() && !menuShowing())) {
                pointAtNpc();
            } else if (step == 3) {
                // Step 3 with the panel closed was taken by the branch above, so the panel is
                // surely shown here.
                questTabStage();
            } else if (step == 4 && panelShown()) {
                closeButton();
                tail();
            } else if (step == 4) {
                // What is left of step 4 is a closed panel with the menu showing.
                screenPoint(GameCanvas::width / 2, GameCanvas::height - 20);
            }
            break;
        case 1:
            if (step == 0) specialMap() ? pointAtPopup(0) : pointAtMob();
            else if (step == 1) specialMap() ? pointAtNpc() : pointAtPopup(1);
            break;
        case 2:
            if (step == 0) {
                if (!specialMap()) task2PanelStep = true;
                if (!panelShown()) {
                    if (task2PanelStep) {
                        huntingStage();
                    } else {
                        menuButton();
                        tail();
                    }
                } else if (task2PanelStep) {
                    // task2Done is set by the first huntingStage of this stage. Until then an open
                    // panel gets a hand on its close button; afterwards it gets none.
                    if (task2Done) showHand = false;
                    else closeButton();
                    tail();
                } else {
                    const TabPanel& p = *GameCanvas::panel;
                    if (p.currentTab != 0) screenPoint(p.tabStripX + 10, 65);
                    else screenPoint(p.listX + p.listW / 2, p.listY + p.listH - 15 + (GameCanvas::height <= 300 ? 5 : 0));
                    tail();
                }
            } else if (step == 1) {
                disable();
            }
            break;
        case 3:
            if (step != 0) {
                disable();
            } else if (!panelShown()) {
                if (task3Ready) {
                    huntingStage();
                } else {
                    menuButton();
                    tail();
                }
            } else {
                if (task3Ready) closeButton();
                else screenPoint(GameCanvas::panel->listX + 100, 65);
                tail();
            }
            break;
        case 9:
            if (step != 2) {
                disable();
                break;
            }
            // Everything is switched off first, and only enabled comes back when a popup is found.
            // showHand stays false, so this step can show the edge arrow but never the hand.
            disable();
            for (const auto& p : WorldPopup::popups) {
                // Takes the first popup in the upper strip of the map: a y of 24 passes and 25
                // does not.
                if (!p || p->y > 24) continue;
                targetX = p->x + p->width / 2;
                targetY = p->y + 30;
                worldTarget = true;
                enabled = true;
                break;
            }
            break;
        default: disable(); break;
    }
}

// Task 0 step 3 in the panel: the quest tab from the bag, then the task's row, then its menu.
void GuideArrow::questTabStage() {
    const TabPanel& p = *GameCanvas::panel;
    if (p.currentTab == 1) {
        screenPoint(p.tabStripX + 10, 65);
    } else if (p.currentTab == 0 && !p.detailPopup) {
        screenPoint(p.listX + p.listW / 2, p.listY + 20);
        tail();
    } else if (p.currentTab == 0 && GameCanvas::menu && GameCanvas::menu->isSliding()) {
        // Needs the detail popup open, since the branch above took the case without it, and the
        // menu still sliding. In other states the target keeps its last position.
        screenPoint(p.listX + 25, p.listY + 60);
        tail();
    }
}

// The panel's close button.
void GuideArrow::closeButton() {
    const auto& close = GameCanvas::panel->closeCommand;
    if (close) screenPoint(close->x + 5, close->y + 5);
}

// Points at the nearest thing still to be done: the way out if the step belongs to another map,
// then the player's own dropped item, and a monster last.
void GuideArrow::huntingStage() {
    const auto me = Char::me();
    const int32_t step = me && me->task ? me->task->stepIndex : -1;
    const auto& ids = GameScr::taskStepMapIds;
    // A step beyond the list gives -1, which differs from a normal map id and so leads to the
    // popup: step 4 in a list of 4 entries is such a case.
    const int32_t stepMap = step >= 0 && size_t(step) < ids.size() ? ids[size_t(step)] : -1;
    if (stepMap != TileMap::mapId) pointAtPopup(0);
    else if (!pointAtOwnItem()) pointAtMob();
    if (task2PanelStep) task2Done = true;
}

void GuideArrow::pointAtNpc() {
    if (panelShown()) showHand = false;
    const auto npc = GameScr::findTaskNpc();
    // Without a task NPC the coordinates and worldTarget stay as decide left them.
    if (!npc) return;
    targetX = npc->x;
    targetY = npc->y;
    handDirection = 0;
    worldTarget = true;
    animKind = GameCanvas::isTouch ? 1 : 0;
}

void GuideArrow::pointAtPopup(int32_t index) {
    if (panelShown()) return;
    const auto p = WorldPopup::popups.get(index);
    if (!p) return;
    targetX = p->x + p->width / 2;
    targetY = p->y + 30;
    handDirection = 0;
    animKind = 0;
    worldTarget = true;
    // For a popup off the screen the hand is hidden, while worldTarget stays set so that the edge
    // arrow can show the way. The next line hides the hand on devices without touch, where again
    // only the arrow remains.
    showHand = p->offScreen ? false : p->shown;
    if (!GameCanvas::isTouch) showHand = false;
}

void GuideArrow::pointAtMob() {
    animKind = 1;
    if (panelShown()) showHand = false;
    // The mark is a weak pointer, so it does not keep a monster alive. The list is searched as
    // well because a monster that has left it may still be owned elsewhere.
    if (const auto m = markedMob.lock(); m && GameScr::mobs.contains(m)) {
        targetX = m->x;
        targetY = m->y + 5;
        worldTarget = true;
        // The target is still set for this tick; the next call finds no mark and looks for another
        // monster.
        if (m->status == 0) markedMob.reset();
        return;
    }
    markedMob.reset();
    for (const auto& m : GameScr::mobs)
        if (m && m->status != 0) {
            // Only marks the monster. Its position becomes the target in the next call, through
            // the branch above.
            markedMob = m;
            return;
        }
}

// Aims at the first item on the ground with template 73 that belongs to the player. A true result
// keeps huntingStage from going on to a monster.
bool GuideArrow::pointAtOwnItem() {
    if (panelShown()) showHand = false;
    const auto me = Char::me();
    for (const auto& item : GameScr::groundItems) {
        if (!item || !me || item->ownerId != me->charId || item->templateId != 73) continue;
        targetX = item->x;
        targetY = item->y + 5;
        animKind = 1;
        worldTarget = true;
        return true;
    }
    return false;
}

// Waits 50 calls, then runs one short movement: 10 calls for animKind 1, 4 for the other. The
// shifts of a full run add up to zero (for x: 4 - 2 + 2 - 2 - 2), so a target that is not set anew
// does not drift.
void GuideArrow::animate() {
    if (!animRunning) {
        flash = false;
        if (++animTicks >= 50) {
            animTicks = 0;
            animRunning = true;
        }
        return;
    }
    // n is the count before this call and m the count after it, so n == 1 and m == 2 mean the same
    // call. The tests below use both.
    const int32_t n = animTicks++, m = animTicks;
    const int32_t s = handDirection == 1 ? -4 : 4;
    if (animKind == 1) {
        if (n == 1) {
            // The flare blinks twice in this movement, and on touch devices the text asks for two
            // taps to match.
            if (GameCanvas::isTouch) GameScr::addFlyText("Nhấn 2 lần", targetX, targetY + 10, 0, -1, 7);
            flash = true;
            targetX += s;
            targetY -= 4;
        }
        const int32_t t = handDirection == 1 ? -2 : 2;
        if (m == 4 || m == 8) {
            flash = false;
            targetX -= t;
            targetY += 2;
        } else if (m == 6) {
            flash = true;
            targetX += t;
            targetY -= 2;
        } else if (m == 10) {
            targetX -= t;
            targetY += 2;
            animTicks = 0;
            animRunning = false;
        }
        return;
    }
    if (n == 1) {
        flash = true;
        targetX += s;
        targetY -= 4;
    } else if (n == 3) {
        flash = false;
        animRunning = false;
        animTicks = 0;
        targetX -= s;
        targetY += 4;
    } else if (m >= 5) {
        // Reached when animKind changed from 1 during a run. animTicks is kept, so a run stopped
        // at 7 waits 43 calls for the next one instead of 50.
        animRunning = false;
    }
}

GuideArrow::Edge GuideArrow::edgeFor() {
    const auto me = Char::me();
    if (!me) return Edge::None;
    const int32_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    // The comparisons are strict, so a target exactly on the border counts as outside the view.
    if (cx < targetX && targetX < cx + GameScr::viewWidth && cy < targetY && targetY < cy + GameScr::viewHeight)
        return Edge::None;
    const int32_t dx = targetX - me->x, dy = targetY - me->y;
    // The side is judged from the player, not from the middle of the view, and the longer distance
    // wins: dx -120 with dy 80 gives Left. Equal distances go to the horizontal side.
    if (std::abs(dx) >= std::abs(dy)) return dx >= 0 ? Edge::Right : Edge::Left;
    return dy > 0 ? Edge::Down : Edge::Up;
}

void GuideArrow::paint(DrawContext& g) {
    const auto me = Char::me();
    if (!me || ChatPopup::serverPopup) return;
    // The arrow shows in the last five of every ten ticks, which makes it blink.
    if (enabled && worldTarget && GameCanvas::gameTick % 10 >= 5 && !ChatPopup::current && !panelShown()) {
        const Edge e = edgeFor();
        if (e != Edge::None && GameScr::imgArrow3) {
            GameScr::resetClip(g);
            const int32_t W = GameScr::viewWidth, H = GameScr::viewHeight;
            const int32_t y0 = GameCanvas::isTouch ? 10 : 30;
            const int32_t anchor = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
            switch (e) {
                // One image serves all four sides: it is drawn as stored for the right, and the
                // transform codes 3, 5 and 6 turn it for the others.
                case Edge::Right: g.drawRegion(GameScr::imgArrow3, 0, 0, 13, 16, 0, W - 10, H / 2 + y0, anchor); break;
                case Edge::Left: g.drawRegion(GameScr::imgArrow3, 0, 0, 13, 16, 3, 10, H / 2 + y0, anchor); break;
                case Edge::Down: g.drawRegion(GameScr::imgArrow3, 0, 0, 13, 16, 5, W / 2, H - 10, anchor); break;
                case Edge::Up: g.drawRegion(GameScr::imgArrow3, 0, 0, 13, 16, 6, W / 2, 10, anchor); break;
                case Edge::None: break;
            }
        }
    }
    // While the panel slides, the hand waits, because a target on the panel would move along with
    // it.
    const bool panelSliding = panelShown() && GameCanvas::panel->slideTarget != GameCanvas::panel->slideOffset;
    if (menuShowing() || !showHand || Char::isChangingMap || !onGameScreen() || panelSliding) return;
    // A map x of 500 with the camera at 320 is drawn at 180; a screen target is used unchanged.
    const int32_t x = worldTarget ? targetX - GameScr::cameraX : targetX;
    const int32_t y = worldTarget ? targetY - GameScr::cameraY : targetY;
    GameScr::resetClip(g);
    if (TabPanel::imgHand) {
        // With x at 100 the plain hand has its left edge at 85 and the mirrored one its right edge
        // at 115, so both overlap the target by 15 pixels.
        if (handDirection == 0) g.drawImage(TabPanel::imgHand, x - 15, y, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        else g.drawRegion(TabPanel::imgHand, 0, 0, 14, 16, 2, x + 15, y, DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
    }
    if (flash && GroundItem::flareImage)
        g.drawImage(GroundItem::flareImage, x, y, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
}
