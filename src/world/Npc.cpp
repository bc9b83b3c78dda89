/*
 * update counts down the picture of template 51, picks a task marker and then runs the character's
 * own update. paint and paintName share the test paintHidden and branch on templateId, each with
 * its own heights for the body, arrow and texts. paint also changes state: it sets markerLift for
 * the task marker drawn at its end, moves that marker's animation on and drives the template-50
 * event, so these stand still while the NPC is not painted.
 */
#include "world/Npc.h"

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/Small.h"
#include "panel/TabPanel.h"
#include "world/BodyPart.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/HitList.h"
#include "world/Mob.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t HC = DrawContext::ANCHOR_HCENTER, VC = DrawContext::ANCHOR_VCENTER,
                  BOTTOM = DrawContext::ANCHOR_BOTTOM, RIGHT = DrawContext::ANCHOR_RIGHT,
                  TOP = DrawContext::ANCHOR_TOP;

// The NPC of the special task step by the own class index.
constexpr std::array<int32_t, 7> kClassNpc = {-1, 9, 9, 10, 10, 11, 11};

// Gives 0 for a bad id and for an image that is absent or still the placeholder, so texts placed
// above a picture sit lower until its real image is there.
int32_t smallHeight(int32_t id) {
    if (id < 0 || size_t(id) >= ImageLoader::smallImages.size()) return 0;
    const auto& s = ImageLoader::smallImages[size_t(id)];
    return s && s->img && s->img != ImageLoader::placeholder ? s->img->getHeight() : 0;
}

}  // namespace

Npc::Npc(int32_t npcId, int32_t state, int32_t x, int32_t y, int32_t templateId, int32_t avatarId)
    : npcId(npcId), templateId(templateId), avatar(avatarId) {
    this->state = state;
    this->x = x;
    this->y = y;
    shadowX = x;
    groundY = y;
    infoLoaded = true;
    // An NPC has no HP of its own: the character update must not take it for dead.
    hp = hpFull = 1;
    // With npcId -1 or an id outside the table template_ stays null; such an NPC gets no task
    // marker and is not painted.
    if (npcId != -1 && templateId >= 0 && static_cast<size_t>(templateId) < templates.size())
        template_ = templates[static_cast<size_t>(templateId)];
    if (templateId == 23 || templateId == 42) height = 45;
    if (templateId == 51) {
        pictureIndex = state;
        infoLoaded = false;
    }
}

void Npc::clearTaskMarkers() {
    for (const auto& npc : GameScr::npcs) {
        if (!npc) continue;
        npc->extraFxB.reset();
        npc->extraFxBIndex = -1;
    }
}

void Npc::setCountdown(int32_t picture, int32_t seconds) {
    pictureIndex = picture;
    countdownSeconds = seconds;
    // Counting restarts here, so the first second of the new countdown lasts its full length.
    lastSecondTime = SystemUtil::currentTimeMillis();
}

// A marker once set stays: the method returns at once while extraFxB holds one. After a change of
// task clearTaskMarkers has to run first, or the old marker goes on showing.
void Npc::chooseTaskMarker() {
    if (extraFxB || !template_) return;
    const auto me = Char::me();
    const int32_t classIndex = me->charClass ? me->charClass->classId : -1;
    const int32_t classNpc = classIndex >= 0 && size_t(classIndex) < kClassNpc.size() ? kClassNpc[size_t(classIndex)] : -1;
    // At task steps 9 and 10 the class decides which NPC is special: class index 3 gives template
    // 10, index 6 gives template 11. Index 0 and a character without a class have none.
    const bool special = (me->taskStep == 9 || me->taskStep == 10) && classIndex >= 1 && classNpc == templateId;
    std::shared_ptr<HitList> marker;
    if (!special) {
        // An NPC that is not special is marked just when the current task names its template.
        if (me->task && GameScr::taskNpcId() == templateId) marker = GameScr::effectByNumber(99);
    } else if (!me->task) {
        marker = GameScr::effectByNumber(58);
    } else if (me->task->stepIndex + 1 == int32_t(me->task->stepGoals.size())) {
        // A special NPC is marked again at the last step of a running task: with 4 goals, at
        // stepIndex 3. At the steps before that it gets no marker.
        marker = GameScr::effectByNumber(63);
    }
    // An empty effect is not stored, so the choice is tried again at the next tick.
    if (marker && !marker->frames.empty()) {
        extraFxB = std::move(marker);
        extraFxBIndex = 0;
    }
}

void Npc::update() {
    if (templateId == 51) {
        const int64_t now = SystemUtil::currentTimeMillis();
        // At most one second comes off per tick, and the next one is measured from now: after a
        // gap of 3500 ms the countdown drops by 1.
        if (now - lastSecondTime >= 1000) {
            lastSecondTime = now;
            if (countdownSeconds > 0) --countdownSeconds;
        }
    }
    if (infoLoaded) findGroundBelow();
    chooseTaskMarker();
    Char::update();
    // On map 51 NPCs turn towards the own character, and those with an even template id switch
    // between frames 0 and 1 at every tick. This follows Char::update so that the call cannot
    // overwrite either value.
    if (TileMap::mapId == 51) {
        facing = x > Char::me()->x ? -1 : 1;
        if (templateId % 2 == 0) frame = frame == 0 ? 1 : 0;
    }
}

// The template_ test belongs here because paint and paintName read template_ without a check of
// their own once this returns false.
bool Npc::paintHidden() const {
    return Char::mapLoading || npcHidden || !isVisibleOnScreen() || state == STATE_HIDDEN || !template_;
}

bool Npc::focused() const { return Char::me()->focusNpc.get() == this && !ChatPopup::current; }

void Npc::paintFocusArrow(DrawContext& g, int32_t px, int32_t py) {
    g.drawRegion(Mob::hpImage, 0, 0, 9, 6, 0, px, py, HC | BOTTOM);
}

void Npc::paintTaskMarker(DrawContext& g, int32_t ox, int32_t oy) {
    if (!extraFxB || extraFxB->frames.empty()) return;
    // The index may be left from another state, such as the -1 of clearTaskMarkers, so it is
    // brought into range before use.
    if (extraFxBIndex < 0 || size_t(extraFxBIndex) >= extraFxB->frames.size()) extraFxBIndex = 0;
    const HitEntry& e = extraFxB->frames[size_t(extraFxBIndex)];
    ImageLoader::drawSmallImage(g, e.imageId, x + e.dx + ox, y + e.dy + oy, 0, HC | VC);
    // The increment sits behind the even-tick test and does not run on odd ticks. With 3 frames,
    // index 2 becomes 3 and wraps to 0.
    if (GameCanvas::gameTick % 2 == 0 && size_t(++extraFxBIndex) >= extraFxB->frames.size()) extraFxBIndex = 0;
}

void Npc::paint(DrawContext& g) {
    if (paintHidden()) return;
    if (pkMode != 0) {
        Char::paint(g);
        return;
    }
    const int32_t t = templateId;
    if (t != 50 && t != 51 && t != 4) g.drawImage(TileMap::shadowImage, x, y, HC | VC);
    if (t == 3) {
        ImageLoader::drawSmallImage(g, 265, x, y, 0, HC | BOTTOM);
        if (focused()) paintFocusArrow(g, x, y - height + 4);
        markerLift = 60;
    } else if (t == 4) {
        // The magic tree paints itself.
    } else if (t == 6) {
        ImageLoader::drawSmallImage(g, 545, x, y + 5, 0, HC | BOTTOM);
        if (focused()) paintFocusArrow(g, x, y - height - 9);
        const auto& font = FontStyle::whiteMedium;
        font->drawStringBordered(g, std::to_string(TileMap::zoneId), x, y - height - font->getHeight() + 19, 2,
                                 *FontStyle::blackSmall);
    } else if (t == 50 || t == 51) {
        // Without pictures there is nothing to measure or draw but the task marker, and the event
        // below does not advance.
        if (pictureIds.empty()) return paintTaskMarker(g, 0, -markerLift);
        if (t == 50 && eventActive) {
            ++eventTicks;
            const int32_t tick = GameCanvas::gameTick;
            if (tick % 3 == 0)
                EffectList::add(std::make_shared<Effect>(19, x + GameUtil::randomBetween(-50, 49), y, 2, 1, -1));
            if (tick % 15 == 0)
                EffectList::add(std::make_shared<Effect>(18, x + GameUtil::randomBetween(-5, 4),
                                                         y + GameUtil::randomBetween(-90, -1), 2, 1, -1));
            // After 110 painted event frames the NPC turns into template 4, which has no body
            // here. The id was copied into t at the top, so this paint still finishes as template
            // 50.
            if (eventTicks == 110) {
                eventActive = false;
                templateId = 4;
            }
        }
        // An index outside the list gives -1: no picture is drawn and its height counts as 0, but
        // the countdown still shows.
        const int32_t id =
            pictureIndex >= 0 && size_t(pictureIndex) < pictureIds.size() ? pictureIds[size_t(pictureIndex)] : -1;
        if (id >= 0) ImageLoader::drawSmallImage(g, id, x + GameUtil::randomBetween(-1, 0), y, 0, HC | BOTTOM);
        const int32_t h = smallHeight(id);
        const bool f = focused();
        if (f) paintFocusArrow(g, x, y - h - height + 7);
        const auto& font = FontStyle::whiteMedium;
        // Focus lifts the text from 12 to 20 pixels above the picture and body height, which
        // leaves room for the arrow.
        font->drawStringBordered(g, VargoUtil::durationText(countdownSeconds), x,
                                 y + (f ? -20 : -12) - h - height - font->getHeight(), 2, *FontStyle::blackSmall);
    } else {
        paintAuraBack(g);
        paintAuraFront(g);
        if (frame >= 0 && frame < kFrames) {
            const auto& row = FRAME_TABLE[size_t(frame)];
            // The order must match the slots of a FRAME_TABLE row, and later parts cover earlier
            // ones: head, then legs, then body.
            const int32_t partIds[3] = {template_->headId, template_->legId, template_->bodyId};
            for (int k = 0; k < 3; ++k) {
                const auto part = GameScr::partById(partIds[k]);
                const FrameSlot& slot = row[size_t(k)];
                if (!part || slot[0] < 0 || size_t(slot[0]) >= part->images.size()) continue;
                const PartImage& img = part->images[size_t(slot[0])];
                // Facing left mirrors the part about x, with the right edge as anchor. For slot[1]
                // = -10 and dx = 3 the left edge is at x - 7 when facing right, and the right edge
                // at x + 7 when facing left.
                if (facing == 1)
                    ImageLoader::drawSmallImage(g, img.imageId, x + slot[1] + img.dx, y + img.dy - slot[2], 0, 0);
                else
                    ImageLoader::drawSmallImage(g, img.imageId, x - slot[1] - img.dx, y + img.dy - slot[2], 2,
                                                RIGHT | TOP);
            }
        }
        if (TileMap::mapId != 51 && focused()) {
            const bool shifted = t == 28 || t == 41;
            paintFocusArrow(g, x + (shifted ? 3 : 0), y + (shifted ? -12 : 0) - height - 7 - (t == 47 ? 32 : 0));
        }
        markerLift = 65;
    }
    // Templates 4, 6, 50 and 51 do not set markerLift in this method, so their marker uses the
    // value it already had, 0 at first.
    paintTaskMarker(g, 0, -markerLift);
}

void Npc::paintName(DrawContext& g) {
    if (paintHidden()) return;
    const int32_t t = templateId;
    // The cached text depends on both the id and the name, and the template-50 event changes the
    // id alone, so both are compared.
    if (nameTextId != t || nameTextSource != template_->name) {
        nameTextId = t;
        nameTextSource = template_->name;
        nameText = "[" + std::to_string(t) + "] " + template_->name;
    }
    const std::string& text = nameText;
    const auto& font = FontStyle::yellowSmall;
    const int32_t fh = font->getHeight();
    const bool f = focused();
    const auto draw = [&](int32_t px, int32_t py) { font->drawStringBordered(g, text, px, py, 2, *FontStyle::blackSmall); };
    if (t == 3) {
        draw(x, y + (f ? -5 : -3) - height - fh);
        markerLift = 60;
    } else if (t == 4) {
    } else if (t == 6) {
        draw(x, y + (f ? -16 : -8) - height - fh);
    } else if (t == 50 || t == 51) {
        if (pictureIds.empty()) return;
        const int32_t id =
            pictureIndex >= 0 && size_t(pictureIndex) < pictureIds.size() ? pictureIds[size_t(pictureIndex)] : -1;
        draw(x, y - smallHeight(id) - height - fh + (f ? 0 : 8));
    } else {
        if (TileMap::mapId == 51 || TileMap::mapId == 113) return;
        const bool shifted = t == 28 || t == 41;
        // Focus raises the name by 7 pixels, enough for the arrow's 6. Template 47 stands 32
        // higher in both cases (-40 and -47), the same 32 its arrow gets in paint.
        const int32_t c = f ? (t == 47 ? -47 : -15) : (t == 47 ? -40 : -8);
        draw(x + (shifted ? 3 : 0), y + (shifted ? -12 : 0) + c - height - fh);
        markerLift = 65;
    }
}

// The aura is left out in low graphics and while a panel is open. Its frame follows the game tick,
// and it flips with the facing.
void Npc::paintAuraBack(DrawContext& g) {
    if (!Char::showAuras || auraId < 0 || GameCanvas::lowGraphics || (GameCanvas::panel && GameCanvas::panel->isShown))
        return;
    paintNamedImageFrame(g, layerImageName(LayerImage::AuraBack, auraId), GameCanvas::gameTick, x, y, facing == 1 ? 0 : 2,
                         HC | BOTTOM, 4);
}

void Npc::paintAuraFront(DrawContext& g) {
    if (!Char::showAuras || auraId < 0 || GameCanvas::lowGraphics || (GameCanvas::panel && GameCanvas::panel->isShown))
        return;
    paintNamedImageFrame(g, layerImageName(LayerImage::AuraFront, auraId), GameCanvas::gameTick, x, y + 2,
                         facing == 1 ? 0 : 2, HC | BOTTOM, 4);
}
