// The combine's result scene: the item icons circle round the combining NPC while the ring
// contracts and expands, sparkles flash, and the result icon with the NPC's line follows.
#include <cstdlib>

#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/InfoMessageList.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "panel/TabPanel.h"
#include "world/EffectList.h"
#include "world/GroundItem.h"
#include "world/HitDisplay.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/PopupBase.h"

namespace {

// The ring starts at radius 90 and counts as gone at 300. Items whose template type equals
// kStoneKind fill the outer places in kind 0.
constexpr int32_t kStartRadius = 90, kOutRadius = 300, kStoneKind = 14, kPanelWidth = 240;
constexpr int32_t kSparkle = 132, kGlow = 114;

// A missing item or template gives -1, which the painting code skips.
int32_t iconOf(const std::shared_ptr<Item>& item) {
    return item && item->template_ ? item->template_->iconId : -1;
}

// One turn is added or taken off, which is enough for angles from -360 to 719: -20 becomes 340 and
// 365 becomes 5.
int32_t normalised(int32_t angle) {
    if (angle < 0) angle += 360;
    if (angle > 359) angle -= 360;
    return angle;
}

int32_t tick() { return GameCanvas::gameTick; }

}  // namespace

// Resets the ring for a new run. It leaves combineStep and the result icon alone, and sets the
// centre only for kind 3, so the other kinds use the centre already stored.
void TabPanel::startCombineEffect(int32_t kind) {
    CombineRing& e = combineRing;
    const auto& list = (GameCanvas::panel ? *GameCanvas::panel : *this).combineItems;
    const int32_t n = list.size();
    e.radius = kStartRadius;
    e.kind = kind;
    e.icons.clear();
    e.firstIcon = e.secondIcon = -1;
    switch (kind) {
        // Each item overwrites the icon of its group, so the last stone and the last other item
        // are the ones shown: one place for the item and four for the stone.
        case 0:
            e.iconCount = 5, e.cycles = 2, e.angle = e.startAngle = 90;
            for (const auto& item : list) {
                if (!item || !item->template_) continue;
                (item->template_->type == kStoneKind ? e.secondIcon : e.firstIcon) = iconOf(item);
            }
            break;
        case 1:
            e.iconCount = 2, e.cycles = 1, e.angle = e.startAngle = 0;
            // The first and last items face each other on the ring; a list of one item gives the
            // same icon twice.
            if (n > 0) e.firstIcon = iconOf(list.get(0)), e.secondIcon = iconOf(list.get(n - 1));
            break;
        case 2:
            e.iconCount = 7, e.cycles = 1, e.angle = e.startAngle = 25;
            if (n > 0) e.firstIcon = iconOf(list.get(n - 1));
            break;
        // This kind has no turning ring. Its four cycles are four bursts of an effect in the
        // middle of the screen.
        case 3:
            e.iconCount = 1, e.cycles = 4, e.angle = e.startAngle = 1;
            if (n > 0) e.firstIcon = iconOf(list.get(n - 1));
            e.centreX = GameCanvas::width / 2;
            e.centreY = GameCanvas::height / 2;
            break;
        // Any other kind is stored as 4 and gets one place for each item, with the icons kept in
        // list order.
        default:
            e.kind = 4;
            e.iconCount = n, e.cycles = 1, e.angle = e.startAngle = 25;
            for (const auto& item : list) e.icons.push_back(iconOf(item));
            break;
    }
    e.contracting = true;
    e.finished = e.ended = false;
    e.speed = 1;
    // An empty list has no ring: nothing to divide the circle by.
    e.stepAngle = e.iconCount > 0 ? 360 / e.iconCount : 0;
    // The place lists must have their size before placeCombineItems() runs, because it stops at
    // the end of iconX.
    for (auto* v : {&e.iconX, &e.iconY, &e.iconDx, &e.iconDy}) v->assign(size_t(e.iconCount), 0);
    placeCombineItems();
    e.flashTimer = 10;
    // The hold is counted down during the start delay as well, so the two overlap: the icons begin
    // to turn on the 10th update and the ring begins to shrink on the 30th.
    e.holdTicks = 30;
    e.startDelay = 10;
    e.spinning = true;
    npcSay(e.npcTemplateId, "Úm ba la xì bùa...");
}

// Walks round the ring from e.angle, one stepAngle back for each icon, and leaves e.angle beyond
// the last place. A caller that needs the starting angle again has to save it first.
void TabPanel::placeCombineItems() {
    CombineRing& e = combineRing;
    for (size_t i = 0; i < size_t(e.iconCount) && i < e.iconX.size(); ++i) {
        e.angle = normalised(e.angle);
        // The offsets are taken without sign from sine and cosine scaled by 1024, and the quadrant
        // below supplies the signs. Screen y grows downwards, so angles under 180 lie above the
        // centre: radius 90 at angle 90 gives dx 0 and dy 90, the top of the ring.
        const int32_t dy = std::abs(e.radius * GameUtil::sin1024(e.angle) / 1024);
        const int32_t dx = std::abs(e.radius * GameUtil::cos1024(e.angle) / 1024);
        e.iconDx[i] = dx;
        e.iconDy[i] = dy;
        if (e.angle < 90) e.iconX[i] = e.centreX + dx, e.iconY[i] = e.centreY - dy;
        else if (e.angle < 180) e.iconX[i] = e.centreX - dx, e.iconY[i] = e.centreY - dy;
        else if (e.angle < 270) e.iconX[i] = e.centreX - dx, e.iconY[i] = e.centreY + dy;
        else e.iconX[i] = e.centreX + dx, e.iconY[i] = e.centreY + dy;
        e.angle -= e.stepAngle;
    }
}

// Kinds 3 and 4 play without a talking NPC. For the others each NPC with this template id gets the
// bubble.
void TabPanel::npcSay(int32_t templateId, const std::string& text) {
    if (combineRing.kind == 3 || combineRing.kind == 4) return;
    for (const auto& npc : GameScr::npcs)
        if (npc && npc->templateId == templateId) npc->addBubble(text);
}

// Runs in phases: the start delay, the ring until its cycles are used up, then the ending chosen
// by combineStep, 0 for success and 1 for failure. While combineStep is -1 the ring stands still,
// and after the ending that value keeps anything further from happening.
void TabPanel::updateCombineEffect() {
    CombineRing& e = combineRing;
    // The value before the countdown is tested, so a delay of 10 skips nine updates and the tenth
    // goes on.
    const int32_t delay = e.startDelay;
    if (e.holdTicks > 0) --e.holdTicks;
    if (e.startDelay > 0) --e.startDelay;
    if (delay >= 2) return;
    const int32_t t = tick();
    const auto openBag = [this] {
        // The bag opens only if two panels of 240 fit with room to spare, on screens wider than
        // 480.
        if (2 * kPanelWidth < GameCanvas::width) openBagBeside();
    };
    const auto end = [this, &e] {
        e.ended = true;
        combineStep = -1;
        if (e.kind == 4) hide();
    };
    if (!e.finished) {
        if (e.cycles <= 0) {
            // The last contraction is followed by a wait for a tick divisible by 20 before the
            // result may show.
            if (t % 20 == 0) e.finished = true;
        } else if (combineStep != -1) {
            if (e.kind != 3) {
                // Speed changes on even ticks only. From 1 it climbs by 2 to 41 while contracting,
                // then falls to 9 while expanding, so the ring whirls fastest near the centre.
                if (t % 2 == 0) {
                    if (e.contracting) {
                        if (e.speed <= 39) e.speed += 2;
                    } else if (e.speed > 10) {
                        e.speed -= 2;
                    }
                }
                // The hold stops the radius but not the turning, which goes on below.
                if (e.holdTicks == 0) {
                    if (e.contracting) {
                        if (e.radius > 0) {
                            e.radius -= 5;
                        } else if (t % 10 == 0) {
                            e.contracting = false;
                            e.flashTimer = 10;
                            e.holdTicks = 5;
                            // A cycle is counted at the centre, not after the expansion, so with 2
                            // cycles the ring contracts twice and expands once, and the icons end
                            // gathered in the middle.
                            --e.cycles;
                        }
                    } else if (e.radius < kStartRadius) {
                        e.radius += 5;
                    } else if (t % 10 == 0) {
                        e.holdTicks = 10;
                        e.contracting = true;
                    }
                }
                e.angle = normalised(e.startAngle - e.speed);
                // The new angle is saved before placeCombineItems() moves e.angle on; otherwise
                // the next turn would start from the wrong place.
                e.startAngle = e.angle;
                placeCombineItems();
            } else if (t % 10 == 0) {
                EffectList::add(EffectList::makePoint(21, e.centreX - 10, e.centreY + 25, 4, 1, 1));
                --e.cycles;
            }
        }
        if (t % 20 == 0) {
            if (e.kind != 3) HitDisplay::create(kSparkle, e.centreX, e.centreY, 2);
            HitDisplay::create(kGlow, e.centreX, e.centreY + 20, 2);
        }
        return;
    }
    if (combineStep == 0) {
        // The timer stands at 10 on the first update of the ending only, so the effect and the
        // NPC's line come once. Clearing spinning makes paintCombineScene() draw the result
        // instead of the ring.
        if (e.flashTimer == 10) {
            if (e.kind == 2) EffectList::add(EffectList::makePoint(20, e.centreX - 3, e.centreY + 15, 4, 2, 1));
            else EffectList::add(EffectList::makePoint(21, e.centreX - 10, e.centreY + 25, 4, 1, 1));
            npcSay(e.npcTemplateId, "Chúc mừng con nhé");
            e.spinning = false;
        } else if (e.spinning) {
            return;
        }
        // The timer runs from 10 down to -50, which keeps the result on view for 61 updates before
        // the scene ends.
        if (e.flashTimer-- <= -50) {
            e.flashTimer = -50;
            if (e.kind <= 2) openBag();
            end();
        }
    } else if (combineStep == 1) {
        if (e.flashTimer == 10) EffectList::add(EffectList::makePoint(22, e.centreX - 3, e.centreY + 25, 4, 1, 1));
        if (e.flashTimer > 0) --e.flashTimer;
        // On failure the icons fly outwards by 10 an update while spinning stays set, so they are
        // still drawn. A ring that contracted to 0 passes 20 once, on its second step, which is
        // when the NPC speaks.
        if (e.radius < kOutRadius) {
            e.radius = std::abs(e.radius + 10);
            if (e.radius == 20) npcSay(e.npcTemplateId, "Chúc con may mắn lần sau");
        } else if (t % 20 == 0) {
            openBag();
            end();
        }
        placeCombineItems();
    }
}

void TabPanel::paintCombineEffect(DrawContext& g) {
    const CombineRing& e = combineRing;
    // NPCs and the ring's centre are in map coordinates, so the camera offset is taken off before
    // they are drawn.
    g.translate(-GameScr::cameraX, -GameScr::cameraY);
    if (e.kind <= 2) {
        for (const auto& npc : GameScr::npcs) {
            if (!npc || npc->templateId != e.npcTemplateId) continue;
            npc->paint(g);
            if (npc->bubbles) npc->bubbles->paint(g, npc->x, npc->y - npc->height - GameCanvas::mapOffsetY, npc->facing);
        }
    }
    GameScr::resetClip(g);
    if (tick() % 4 == 0 && GroundItem::flareImage) {
        constexpr int32_t anchor = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;
        // The flare is drawn three times, left, right and then in the middle, so the middle copy
        // lies on top.
        for (const int32_t dx : {-5, 5, 0}) g.drawImage(GroundItem::flareImage, e.centreX + dx, e.centreY + 15, anchor);
    }
    PopupBase::paintList(g, PopupBase::panelOverlays);
}

void TabPanel::paintCombineScene(DrawContext& g) {
    const CombineRing& e = combineRing;
    GameScr::resetClip(g);
    // The dimming comes first, then the NPC and flare, then the icons, so that the icons are not
    // darkened or covered.
    GameScr::paintDim(g);
    paintCombineEffect(g);
    constexpr int32_t centre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
    if (!e.spinning) {
        // Without a result icon the scene falls back to the first item's icon.
        const int32_t icon = e.resultIcon >= 0 ? e.resultIcon : e.firstIcon;
        if (icon >= 0) ImageLoader::drawSmallImage(g, icon, e.centreX, e.centreY, 0, centre);
        return;
    }
    for (size_t i = 0; i < size_t(e.iconCount) && i < e.iconX.size(); ++i) {
        // The first place shows the item combined; the others what it is combined with.
        int32_t icon = i == 0 || e.kind >= 2 ? e.firstIcon : e.secondIcon;
        // Kind 4 has a separate icon for each place; a place beyond the icon list gets -1 and
        // stays empty.
        if (e.kind == 4) icon = i < e.icons.size() ? e.icons[i] : -1;
        if (icon >= 0) ImageLoader::drawSmallImage(g, icon, e.iconX[i], e.iconY[i], 0, centre);
    }
}
