// A character's paint: the layers behind the body, the body from its three parts, the layers in
// front of it, and the marks around it (name, HP bar, shadow, guide pointer).
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "auto/ModSettings.h"
#include "base/Checked.h"
#include "base/DebugLog.h"
#include "base/Guard.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "host/Log.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/NamedImageStore.h"
#include "media/Small.h"
#include "net/RequestSender.h"
#include "media/ResourceLoader.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/CharOverlay.h"
#include "world/Effect.h"
#include "world/EffectData.h"
#include "world/EffectImage.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillAnimation.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t HC = DrawContext::ANCHOR_HCENTER, VC = DrawContext::ANCHOR_VCENTER, LEFT = DrawContext::ANCHOR_LEFT,
                  RIGHT = DrawContext::ANCHOR_RIGHT, TOP = DrawContext::ANCHOR_TOP,
                  BOTTOM = DrawContext::ANCHOR_BOTTOM;

int32_t tick() { return GameCanvas::gameTick; }
// One paint of a character reads the clock at most once: its aura layers ask the time several
// times, and a busy map paints hundreds of characters a frame. Main thread only.
int paintDepth = 0;
// A value of -1 means the clock has not been read in the current paint. The first call of now()
// inside a paint fills it, and the end of the outermost paint empties it again.
int64_t paintClock = -1;
// Outside a paint each call asks the system clock. Inside one, the first reading is kept, so
// rearm, burstRule and the aura layers of the same paint all compare against one identical moment.
int64_t now() {
    if (paintDepth == 0) return SystemUtil::currentTimeMillis();
    if (paintClock < 0) paintClock = SystemUtil::currentTimeMillis();
    return paintClock;
}

// Scope guard for the shared clock reading. Its destructor also runs on the early returns of
// Char::paint, so a reading cannot leak into the next paint, and the depth count lets a nested
// paint keep the reading of the outer one.
struct PaintClock {
    PaintClock() { ++paintDepth; }
    ~PaintClock() {
        if (--paintDepth == 0) paintClock = -1;
    }
    // A copy would lower the depth on destruction without having raised it, so copying is ruled
    // out.
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;
};

bool classicPanelShown() { return GameCanvas::panel && GameCanvas::panel->isShown; }

// The image of a part for a frame slot, or null when the part or the image index is missing.
const PartImage* imageOf(const std::shared_ptr<BodyPart>& part, int32_t index) {
    // The sign test has to come before the cast, since a negative index cast to size_t becomes a
    // huge number. The returned pointer refers into the part's own vector and lasts only as long
    // as that vector is alive and unchanged.
    if (!part || index < 0 || size_t(index) >= part->images.size()) return nullptr;
    return &part->images[size_t(index)];
}

bool validFrame(int32_t f) { return f >= 0 && f < Char::kFrames; }

// Frames that use the sideways decoration images.
bool sidewaysFrame(int32_t f) {
    switch (f) {
        case 2: case 3: case 4: case 5: case 6: case 9: case 10: case 13: case 14: case 15: case 16:
        case 26: case 27: case 28: case 29: return true;
        default: return false;
    }
}

void paintNamedFrame(DrawContext& g, const std::string& name, int32_t n, int32_t x, int32_t y, int32_t transform,
                     int32_t anchor, int32_t divisor) {
    Char::paintNamedImageFrame(g, name, n, x, y, transform, anchor, divisor);
}

}  // namespace

// Keeps one built name per layer, so a string is assembled only when the id changes. For id 5 the
// back aura gives auraPrefix followed by "5_0", the front one "5_1". The returned reference is
// overwritten by the next call for the same layer with another id.
const std::string& Char::layerImageName(LayerImage which, int32_t id) {
    LayerName& n = layerNames_[size_t(which)];
    // The empty-text test covers the first use, when the stored id could already equal the
    // requested one although no name has been built.
    if (n.id != id || n.text.empty()) {
        const bool aura = which == LayerImage::AuraBack || which == LayerImage::AuraFront;
        const bool back = which == LayerImage::AuraBack || which == LayerImage::MountBack;
        n.id = id;
        n.text = (aura ? auraPrefix : mountPrefix) + std::to_string(id) + (back ? "_0" : "_1");
    }
    return n.text;
}

// Treats the picture as a vertical strip of equal frames and holds each one for divisor steps of
// n. With 4 frames in a 200 pixel high image, n = 13 and divisor 4 give frame 3, cut from row 150.
// The divisor must not be 0.
void Char::paintNamedImageFrame(DrawContext& g, const std::string& name, int32_t n, int32_t x, int32_t y,
                                int32_t transform, int32_t anchor, int32_t divisor) {
    const auto entry = NamedImageStore::get(name, NamedImageStore::entries);
    if (!entry || !entry->image) return;
    // At least one frame is assumed, because the count is used as a divisor both for the frame
    // height and for the remainder.
    const int32_t frames = std::max<int32_t>(1, entry->frames);
    const int32_t w = entry->image->getWidth(), h = std::max(1, entry->image->getHeight() / frames);
    // A negative n gives a negative remainder, which the clamp turns into frame 0.
    const int32_t frame = std::clamp((n / divisor) % frames, 0, frames - 1);
    g.drawRegion(entry->image, 0, frame * h, w, h, transform, x, y, anchor);
}

namespace {

// Small image id's picture when the store holds it; asks the store to load it otherwise.
std::shared_ptr<Image> smallPicture(int32_t id) {
    if (id < 0 || size_t(id) >= ImageLoader::smallImages.size()) return nullptr;
    const auto& small = ImageLoader::smallImages[size_t(id)];
    if (!small || !small->img || small->img == ImageLoader::placeholder) {
        // Only an empty slot triggers a load. An entry that still carries the placeholder is left
        // alone, so the same picture is not requested again on every paint.
        if (!small) ImageLoader::loadSmallImage(id);
        return nullptr;
    }
    return small->img;
}

// Four frames stacked top to bottom of a small image at (x, y), bottom-centred.
void paintFourFrames(DrawContext& g, int32_t id, int32_t x, int32_t y) {
    const auto img = smallPicture(id);
    if (!img) return;
    const int32_t w = img->getWidth(), h = img->getHeight();
    // Each frame lasts 4 ticks. At tick 9 with a 100 pixel high picture the step is 9 / 4 = 2, so
    // the 25 rows starting at 50 are drawn.
    g.drawRegion(img, 0, ((tick() / 4) % 4) * h / 4, w, h / 4, 0, x, y, HC | BOTTOM);
}

}  // namespace

// ---------------------------------------------------------------- paint

void Char::paint(DrawContext& g) {
    // The calls below run from back to front, so their order is the depth order on screen. Moving
    // one changes what covers what.
    if (skipPaint) return;
    const PaintClock clock;
    // A held character is drawn at heldX and heldY by paintBodyOnly and gets no mount, aura, name
    // or pointer. This test precedes the hidden one, so being held wins when both flags are set.
    if (isHeld) {
        paintBodyOnly(g);
        return;
    }
    if (isHidden) {
        // A hidden character draws nothing but can still steer the camera, aiming it so that the
        // character sits mid-width and two thirds down the view. On canvases narrower than 240 the
        // target moves a sixth of the view towards the facing side.
        if (cameraFollows) {
            GameScr::cameraTargetX = x - GameScr::viewWidth / 2;
            GameScr::cameraTargetY = y - GameScr::viewHeight * 2 / 3;
            if (GameCanvas::width < 240) GameScr::cameraTargetX += facing * GameScr::viewWidth / 6;
        }
        return;
    }
    if (!isVisibleOnScreen()) return;
    if (overlay) overlay->paint(g);
    paintMountBack(g);
    const int32_t m = TileMap::mapId;
    // Overlay and back mount are already painted when this stops the rest, so they stay visible
    // during transport and in the lowest 48 pixels of these three maps.
    if (((m == 45 || m == 46 || m == 48) && y >= TileMap::pixelHeight - 48) || inTransport) return;
    if (showLinks && tick() % 2 == 0) {
        g.setColor(0xF6F900);
        // The link ends are weak pointers, locked for the length of one draw. A partner that no
        // longer exists simply has no line.
        if (const auto c = linkChar.lock()) g.drawLine(x, y - height / 2, c->x, c->y - c->height / 2);
        if (const auto mob = linkMob.lock()) g.drawLine(x, y - height / 2, mob->x, mob->y - mob->height / 2);
    }
    paintLevelAuraBack(g);
    paintAuraBack(g);
    paintEffectsBack(g);
    paintSetEffectBack(g);
    paintEffectsHigh(g);
    // The ghost body alternates between two poses: frame 25 on even ticks and frame 7 on odd ones.
    // Once ghostTicks has dropped to 5 or less the odd ticks draw nothing, so it flickers before
    // it ends.
    if (ghostTicks > 0) {
        if (tick() % 2 == 0) paintBody(g, ghostX, ghostY, facing, 25, true);
        else if (ghostTicks > 5) paintBody(g, ghostX, ghostY, facing, 7, true);
    }
    // Placed after the ghost so that the ghost remains visible while the character itself is
    // hidden or its teleport has begun.
    if (state == STATE_HIDDEN || (pendingTeleport && (*pendingTeleport)[0] >= 1)) return;
    paintNameAndTags(g);
    // While a skill frame is pending, paintSkillFrame sets the pose and calls paintBodyOnly
    // itself. Drawing here as well would show the body twice.
    if (!skillFramePending()) paintBodyOnly(g);
    // Arrows, homing projectiles and hit marks paint themselves with the fight.
    paintMountFront(g);
    paintSetEffectFront(g);
    paintLevelAuraFront(g);
    paintAuraFront(g);
    paintEffectsFront(g);
    paintGuidePointer(g);
}

// Turns false as soon as paintSkillFrame has advanced the index past the last frame, at which
// point paint takes over drawing the body again. A missing animation or a negative index also
// counts as nothing pending.
bool Char::skillFramePending() const {
    // The frames of the variant being played, which may be longer or shorter than the chosen one's.
    const auto* frames = currentSkillFrames();
    return frames && skillFrameIndex >= 0 && size_t(skillFrameIndex) < frames->size();
}

// Chooses position and pose for paintBody, and logs a standard exception instead of passing it on,
// so one failing body does not stop the layers that follow in the same paint.
void Char::paintBodyOnly(DrawContext& g) {
    try {
        if (isHeld) {
            paintBody(g, heldX, heldY, facing, frame, false);
            return;
        }
        if (!isInvisible) {
            paintBody(g, x, y + paintOffsetY, facing, frame, true);
        } else if (isMe) {
            // Other players' invisible characters leave no trace here, while your own shows a
            // small marker. Picture 1196 replaces 1195 for one tick in every 50.
            ImageLoader::drawSmallImage(g, tick() % 50 == 48 ? 1196 : 1195, x, y - 18, 0, HC | VC);
        }
    } catch (const std::exception& e) {
        DebugLog::log(std::string("Loi paint char without skill: ") + e.what());
    }
}

// Besides drawing, this refreshes the three part pointers and updates height and headTopY, which
// the flag icon, link lines and other marks rely on. The parts are refreshed even when the frame
// is out of range and nothing is drawn.
void Char::paintBody(DrawContext& g, int32_t bx, int32_t by, int32_t dir, int32_t f, bool withClanIcon) {
    headPart = GameScr::partById(headId);
    legPart = GameScr::partById(legId);
    bodyPart = GameScr::partById(bodyId);
    if (!validFrame(f)) return;
    const auto& row = FRAME_TABLE[size_t(f)];
    if (clanIconId >= 0 && state != STATE_DEAD) {
        if (const auto t = ClanIconTemplate::find(clanIconId)) {
            if (t->imageIds && withClanIcon) paintClanIcon(g, *t->imageIds, bx, by, dir, true);
        } else {
            // Registering a template for an unknown id makes the lookup above have something to
            // find later. A template whose imageIds is still empty draws no icon.
            auto fresh = std::make_shared<ClanIconTemplate>();
            fresh->id = clanIconId;
            // Asks the server for its images.
            ClanIconTemplate::add(std::move(fresh));
        }
    }
    // Mirroring needs all three values together: s flips the horizontal offsets, t flips the
    // picture and a anchors its right edge. With bx = 100, a slot offset of 3 and an image offset
    // of -10, facing right anchors at 93 and facing left at 107.
    const int32_t s = dir == 1 ? 1 : -1;
    const int32_t t = dir == 1 ? 0 : 2;
    const int32_t a = dir == 1 ? 0 : RIGHT | TOP;
    // A slot holds the image index, the sideways offset and the height above by. A missing part or
    // image is skipped, so the other parts still appear.
    const auto place = [&](const std::shared_ptr<BodyPart>& part, const FrameSlot& slot) {
        if (const PartImage* img = imageOf(part, slot[0]))
            ImageLoader::drawSmallImage(g, img->imageId, bx + s * (slot[1] + img->dx), by + img->dy - slot[2], t, a);
    };
    const FrameSlot& headSlot = row[0];
    const FrameSlot& legSlot = row[1];
    const FrameSlot& bodySlot = row[2];
    const PartImage* bodyImg = imageOf(bodyPart, bodySlot[0]);
    const int32_t decoY = by + (bodyImg ? bodyImg->dy : 0) - bodySlot[2];
    // Only the drawn picture changes with an animated head. Eye position, height and headTopY are
    // taken from headPart, so they do not jump as the animation runs.
    const auto& shownHead = isAnimatedHead(headId) ? GameScr::partById(animatedHeadId(headId)) : headPart;
    if (state == STATE_DEAD) {
        // The flare is left out on one tick in four, which makes it blink. It uses the height
        // stored by an earlier call, since height is only updated further down.
        if (tick() % 4 > 0 && GroundItem::flareImage)
            g.drawImage(GroundItem::flareImage, bx, by - height - 11, HC | VC);
        const bool tall = headId == 457 || (headId >= 460 && headId <= 466) || headId == 89;
        ImageLoader::drawSmallImage(g, 834, bx, by + (tall ? 15 : 0) + (bodyImg ? bodyImg->dy : 0) - bodySlot[2] - 2, t,
                                    HC | TOP);
        ImageLoader::drawSmallImage(g, 79, bx, by - height - 8, 0, HC | BOTTOM);
        place(headPart, headSlot);
        paintBackDecoration(g, f, decoY);
        place(shownHead, headSlot);
        paintFrontDecoration(g, f, decoY);
    } else {
        paintBackDecoration(g, f, decoY);
        place(shownHead, headSlot);
        place(legPart, legSlot);
        place(bodyPart, bodySlot);
    }
    if (const PartImage* h = imageOf(headPart, headSlot[0]))
        paintRedEye(g, bx + s * (headSlot[1] + h->dx), by + h->dy - headSlot[2], t, a);
    // Height comes from the head in frame 0, not from the current pose, so marks placed by height
    // do not bob while the character moves. Form 1 and fusion use a fixed 60, and without a head
    // image the previous value stays.
    if (formType == 1 || isFusing) {
        height = 60;
    } else if (const PartImage* h0 = imageOf(headPart, FRAME_TABLE[0][0][0])) {
        height = FRAME_TABLE[0][0][2] + h0->dy + 10;
    }
    if (const PartImage* hf = imageOf(headPart, headSlot[0])) {
        int32_t d = hf->dy;
        // A head offset beyond 21 pixels is pulled 5 towards zero, so -30 counts as -25 while -21
        // is kept unchanged.
        if (std::abs(d) > 21) d += d > 0 ? -5 : 5;
        headTopY = by + d - headSlot[2];
    }
    const auto current = currentSkill ? currentSkill->getTemplate() : nullptr;
    const bool skillType10or11 = current && (current->type == 10 || current->type == 11);
    // Adding the id to the tick spreads the blinks, so characters do not all blink together: id 59
    // blinks at tick 1, as 60 % 30 is 0. The sum is made in 64 bits to avoid overflow. A blinded
    // character shows the closed eye continuously.
    if (state == STATE_STAND && charId > 0 && !isTransformed && !skillType10or11 && !isChargingSpirit && f != 23 &&
        !skillAnim && clanIconId < 0 && ((int64_t(charId) + tick()) % 30 == 0 || isBlinded)) {
        const int32_t blinkAnchor = dir == 1 ? 0 : RIGHT | TOP;
        if (race == RACE_VELTAR) g.drawImage(eyeBlinkImageVeltar, bx - 2 * s, by - 22 - f, blinkAnchor);
        else g.drawImage(eyeBlinkImage, bx - 2 * s, by - 21 - f, blinkAnchor);
    }
    if (shieldEffect) shieldEffect->paint(g);
    if (secondEffect) secondEffect->paint(g);
    paintPkFlagIcon(g);
}

// Here u is the height above by and w the distance behind the back. Later rules override earlier
// ones: recoil replaces the values of the state, and a pending skill frame replaces both.
void Char::paintClanIcon(DrawContext& g, const std::vector<int32_t>& images, int32_t bx, int32_t by, int32_t dir,
                         bool live) {
    if (images.empty()) return;
    int32_t u = 0, w = 0;
    switch (state) {
        case STATE_STAND: u = stateCounterA % 15 < 5 ? 17 : 18; w = 8; break;
        case STATE_RUN: u = frame < 4 ? 17 : 18; w = 7; break;
        case STATE_JUMP:
        case STATE_LEAP: u = 20; w = 5; break;
        case STATE_FALL: u = frame == 8 ? 16 : 20; w = 5; break;
        case STATE_IDLE: u = 17; w = 8; break;
        case STATE_FLY: u = frame == 8 ? 23 : 22; w = frame == 8 ? 0 : 5; break;
        default: break;
    }
    if (recoilTicks >= 1) {
        u = 18;
        w = 5;
    }
    if (skillFramePending()) {
        u = 17;
        w = -1;
    }
    // The counter advances once per paint of the icon, not per game tick, and restarts at 0 after
    // reaching 10000 so it cannot overflow.
    clanIconTick = clanIconTick >= 10000 ? 0 : clanIconTick + 1;
    const int32_t count = int32_t(images.size());
    int32_t n = (clanIconTick / 4) % count;
    const int32_t lastDigit = tick() % 10;
    if (!live) {
        if (count == 3) n = images[2] < 0 ? 1 : (lastDigit < 6 ? 2 : 1);
        else if (count == 2) n = 1;
    } else if (count > 1 && n < 2 && state != STATE_STAND && state != STATE_IDLE) {
        clanIconTick = 0;
        n = lastDigit > 5 ? 1 : 0;
    }
    ImageLoader::drawSmallImage(g, images[size_t(n)], dir == 1 ? bx - w : bx + w, by - u, dir == 1 ? 0 : 2, HC | VC);
}

namespace {

// The decoration twins: the cached image of the frame's kind, fetched by name until the store has it.
void paintDecoration(Char& c, DrawContext& g, int32_t f, int32_t dy0, const char* prefix,
                     std::shared_ptr<EffectImage>& plain, std::shared_ptr<EffectImage>& side) {
    if (c.decorationId == -1) return;
    try {
        if (f < 0 || size_t(f) >= Char::DECORATION_OFFSETS.size()) return;
        const bool sideways = sidewaysFrame(f);
        auto& image = sideways ? side : plain;
        // The call that finds the cache empty only fetches, and drawing begins on a later paint.
        // The cached image is not tied to decorationId, so a new id shows only after the cached
        // pointers have been cleared.
        if (!image) {
            image = SystemUtil::animatedImage(std::string(prefix) + (sideways ? "ngang_" : "") +
                                              std::to_string(c.decorationId));
            return;
        }
        const auto& off = Char::DECORATION_OFFSETS[size_t(f)];
        const int32_t frames = std::max(1, image->frameCount);
        // Sideways placement follows the character's own x, while the height comes from dy0, which
        // paintBody derives from the body image. The offset from the table is mirrored together
        // with the picture.
        image->paintFrame((tick() / 4) % frames, c.facing == 1 ? c.x + off[0] : c.x - off[0], dy0 + off[1],
                          c.facing == 1 ? 0 : 2, HC | BOTTOM, g);
    } catch (const std::exception&) {
        // A decoration that fails draws nothing.
    }
}

}  // namespace

void Char::paintBackDecoration(DrawContext& g, int32_t f, int32_t dy0) {
    paintDecoration(*this, g, f, dy0, "hat_sau_", decorationBack, decorationBackSide);
}

void Char::paintFrontDecoration(DrawContext& g, int32_t f, int32_t dy0) {
    paintDecoration(*this, g, f, dy0, "hat_truoc_", decorationFront, decorationFrontSide);
}

void Char::paintRedEye(DrawContext& g, int32_t hx, int32_t hy, int32_t transform, int32_t anchor) {
    if (headId != 934 || (state != STATE_STAND && state != STATE_IDLE)) return;
    if (!redEyeImage) {
        // With no image object yet, this paint only calls redEye() and draws no eye.
        redEye();
        return;
    }
    if (!redEyeImage->image) return;
    if (redEyeIndex < 0 || size_t(redEyeIndex) >= redEyeFrames.size()) return;
    const int32_t n = redEyeFrames[size_t(redEyeIndex)];
    // An entry of -1 in the sequence is a step without an eye, which gives the pauses between
    // glows.
    if (n != -1) redEyeImage->paintFrame(n, transform == 2 ? hx - 8 : hx + 8, hy + 15, transform, anchor, g);
}

void Char::paintPkFlagIcon(DrawContext& g) {
    if (pkFlag == 0 || pkFlag == -1) return;
    // The icon rests for 11 ticks of every 20, then shifts by one pixel every two ticks. At tick
    // 14 the shift is (14 % 4) / 2 = 1.
    const int32_t b = tick() % 20 < 11 ? 0 : (tick() % 4) / 2;
    if (facing == 1) ImageLoader::drawSmallImage(g, pkFlagIcon, x - 10, y + b - height - 30, 2, 0);
    else ImageLoader::drawSmallImage(g, pkFlagIcon, x, y + b - height - 30, 0, 0);
}

bool Char::isAnimatedHead(int32_t head) {
    for (const auto& row : ANIMATED_HEADS)
        if (!row.empty() && row[0] == head) return true;
    return false;
}

// The first entry of a row is both the key and the first picture, and each entry lasts 4 steps of
// animTick. In a row of 3, animTick 9 gives 9 / 4 = 2, the third entry. A head without a row is
// returned unchanged.
int32_t Char::animatedHeadId(int32_t head) const {
    for (const auto& row : ANIMATED_HEADS)
        if (!row.empty() && row[0] == head) return row[size_t((std::max(0, animTick) / 4) % int32_t(row.size()))];
    return head;
}

void Char::paintHeadAt(DrawContext& g, int32_t hx, int32_t hy, bool mirrored) {
    if (const PartImage* img = imageOf(GameScr::partById(headId), FRAME_TABLE[0][0][0]))
        ImageLoader::drawSmallImage(g, img->imageId, hx, hy, mirrored ? 2 : 0, VC | RIGHT);
}

// Reads the head from headId and the frame 0 slot, so it works without an earlier paintBody and
// ignores the current pose.
void Char::paintHeadOnly(DrawContext& g, int32_t hx, int32_t hy, int32_t transform) {
    if (const PartImage* img = imageOf(GameScr::partById(headId), FRAME_TABLE[0][0][0]))
        ImageLoader::drawSmallImage(g, img->imageId, hx + FRAME_TABLE[0][0][1] + img->dx - 3, hy + 3, transform,
                                    LEFT | BOTTOM);
}

void Char::paintHead(DrawContext& g, int32_t x, int32_t y, int32_t transform) { paintHeadOnly(g, x, y, transform); }
void Char::paintHeadSmall(DrawContext& g, int32_t x, int32_t y) { paintHeadOnly(g, x, y, 0); }

// ---------------------------------------------------------------- mounts

namespace {

// Tests the mount's own position, since a mount arriving or leaving can be far from its rider.
// Only the horizontal range is checked.
bool mountInView(const Char& c) {
    return c.mountX > GameScr::cameraX && c.mountX < GameScr::cameraX + GameCanvas::width;
}

}  // namespace

// Draws the half of the mount that lies behind the rider; paintMountFront draws the other half.
// Kind 1 has pictures in both halves, kind 2 only here and kind 0 only in front. A monster mount
// is drawn entirely in front.
void Char::paintMountBack(DrawContext& g) {
    if (!mountInView(*this)) return;
    if (isMe && !mountArriving && !mountRiding && !mountLeaving) return;
    if (mountImageId >= MOUNT_ID_BASE) {
        paintNamedFrame(g, layerImageName(LayerImage::MountBack, mountImageId - MOUNT_ID_BASE), mountTick, mountX,
                        mountY + paintOffsetY, mountTransform, HC | VC, 2);
        return;
    }
    if (mountMonster) return;
    // An index outside the sequence is moved to its nearest end. The value found is a row number
    // in the strip, so 2 selects row 80 for 40 pixel frames and row 120 for the dragon's 60.
    const int32_t s = mountSeq[size_t(std::clamp(mountSeqIndex, 0, int32_t(mountSeq.size()) - 1))];
    const int32_t px = mountX + mountDX, py = mountY + mountDY + paintOffsetY;
    if (mountDragon) {
        g.drawRegion(dragonWingImage, 0, s * 60, 60, 60, mountTransform, px, py, 0);
        return;
    }
    if (!isMe && !mountRiding) return;
    if (mountKind == 1) g.drawRegion(mountGolden ? mountImage22 : mountImage20, 0, s * 40, 50, 40, mountTransform, px, py, 0);
    else if (mountKind == 2)
        g.drawRegion(mountGolden ? mountImage31 : mountImage30, 0, s * 40, 50, 40, mountTransform, px, py, 0);
}

void Char::paintMountFront(DrawContext& g) {
    if (!mountInView(*this)) return;
    if (isMe && !mountArriving && !mountRiding && !mountLeaving) return;
    if (mountImageId >= MOUNT_ID_BASE) {
        paintNamedFrame(g, layerImageName(LayerImage::MountFront, mountImageId - MOUNT_ID_BASE), mountTick, mountX,
                        mountY + paintOffsetY, mountTransform, HC | VC, 2);
        return;
    }
    const int32_t s = mountSeq[size_t(std::clamp(mountSeqIndex, 0, int32_t(mountSeq.size()) - 1))];
    const int32_t px = mountX + mountDX, py = mountY + mountDY + paintOffsetY;
    if (mountMonster) {
        // The monster's animation moves on once per front paint, so its speed depends on how often
        // this method runs.
        advanceDragonFrame(dragonSeq);
        const auto t = size_t(50) < Mob::templates.size() ? Mob::templates[50] : nullptr;
        if (t && t->data) t->data->paintFrame(g, dragonFrame, facing == 1 ? mountX - 8 : mountX + 8, mountY + 35,
                                              facing == 1 ? 0 : 1, 0);
        else loadDragonMountData();
        return;
    }
    if (mountDragon) {
        g.drawRegion(dragonImage, 0, s * 60, 60, 60, mountTransform, px, py, 0);
        if (isMe) return;
    }
    if (!isMe && !mountRiding) return;
    if (mountKind == 0) g.drawRegion(mountGolden ? mountImage11 : mountImage10, 0, s * 40, 50, 40, mountTransform, px, py, 0);
    else if (mountKind == 1)
        g.drawRegion(mountGolden ? mountImage23 : mountImage21, 0, s * 40, 50, 40, mountTransform, px, py, 0);
}

// Old flags are cleared first, so switching mounts leaves no trace of the previous look. A
// negative number means no mount, and a number outside the special cases sets only hasMount. The
// upper bound of 32767 keeps the cast to int16_t exact. mountKind is not touched here.
void Char::applyMountNumber(int32_t m) {
    mountImageId = -1;
    mountGolden = mountDragon = mountMonster = false;
    hasMount = m >= 0;
    if (m >= 349 && m <= 351) mountGolden = true;
    else if (m == 396) mountDragon = true;
    else if (m == 532) mountMonster = true;
    else if (m >= MOUNT_ID_BASE && m <= 32767) mountImageId = int16_t(m);
}

void Char::advanceDragonFrame(const std::array<int32_t, 15>& sequence) {
    // The index is raised before it is read, so going from 14 it becomes 15, wraps and yields
    // entry 0.
    if (size_t(++dragonSeqIndex) >= sequence.size()) dragonSeqIndex = 0;
    dragonFrame = sequence[size_t(dragonSeqIndex)];
}

void Char::loadDragonMountData() {
    constexpr int32_t kDragon = 50;
    // The table may not reach the dragon's kind yet: nothing to fill.
    if (size_t(kDragon) >= Mob::templates.size() || !Mob::templates[size_t(kDragon)]) return;
    const auto& t = Mob::templates[size_t(kDragon)];
    if (t->data) return;
    // The data object is stored before anything is loaded. From then on the check above returns
    // early, so neither the files nor the server are asked again on each paint.
    t->data = std::make_shared<EffectData>();
    const std::string path = "/Mob/" + std::to_string(kDragon);
    if (ResourceLoader::load(path + "/data")) {
        t->data->loadSequenced(path + "/data");
        t->data->image = GameCanvas::loadImageX4(path + "/img.png");
    } else {
        RequestSender::getInstance().requestMonsterData(int8_t(kDragon));
    }
    Mob::loadedTemplates.add(std::to_string(kDragon));
}

// ---------------------------------------------------------------- auras and effects

void Char::auraBurst() {
    if (auto* canvas = GameCanvas::getInstance()) {
        canvas->startDust(-1, x + 8, y);
        canvas->startDust(1, x - 8, y);
    }
    emitDust(1);
}

namespace {

// The show-time rule shared by the two front layers.
void burstRule(Char& c) {
    const int64_t d = now() - c.auraShowTime;
    const bool first = d >= -999 && c.burstPending1;
    if (first) c.burstPending1 = false;
    if (d >= -499 && c.burstPending2) {
        c.burstPending2 = false;
        c.auraBurst();
    } else if (first) {
        c.auraBurst();
    }
}

bool settled(const Char& c) { return c.state == Char::STATE_STAND || c.state == Char::STATE_IDLE; }

// Runs on each paint while the character is not settled, which keeps pushing the show time ahead.
// The auras therefore return 1.5 seconds after the last such paint. The back layers wait for the
// same auraShowTime.
void rearm(Char& c) {
    c.burstPending1 = c.burstPending2 = true;
    c.auraShowTime = now() + 1500;
}

}  // namespace

void Char::paintLevelAuraBack(DrawContext& g) {
    if (!showAuras2 || auraOff || powerLevel < 16 || !settled(*this) || classicPanelShown() || now() <= auraShowTime)
        return;
    // Levels 16 to 18 use 7598, 19 to 21 use 7676, 22 to 24 use 7677 and higher ones 7678. Level
    // 20, for example, fails the first test and passes the second.
    const int32_t id = powerLevel <= 18 ? 7598 : powerLevel <= 21 ? 7676 : powerLevel <= 24 ? 7677 : 7678;
    paintFourFrames(g, id, x, y + 2);
}

void Char::paintLevelAuraFront(DrawContext& g) {
    if (!showAuras2) return;
    // Rearming comes before the level and auraOff tests, so the delay is kept up to date even for
    // characters that show no level aura at the moment.
    if (!settled(*this)) {
        rearm(*this);
        return;
    }
    if (auraOff || powerLevel < 14 || classicPanelShown() || now() <= auraShowTime) return;
    if (!GameCanvas::lowGraphics) burstRule(*this);
    // Levels 14 and 15 reach this point but get only the dust bursts, and above 21 only the back
    // layer has a picture. Low graphics drops the dust, not this picture.
    if (powerLevel >= 16 && powerLevel <= 21) paintFourFrames(g, 7599, x, y + 2);
}

void Char::paintAuraBack(DrawContext& g) {
    if (!showAuras || auraId < 0 || !settled(*this) || classicPanelShown() || now() <= auraShowTime) return;
    paintNamedFrame(g, layerImageName(LayerImage::AuraBack, auraId), tick(), x, y, facing == 1 ? 0 : 2, HC | BOTTOM, 4);
}

void Char::paintAuraFront(DrawContext& g) {
    if (!showAuras || auraId < 0) return;
    if (!settled(*this)) {
        rearm(*this);
        return;
    }
    if (classicPanelShown() || GameCanvas::lowGraphics) return;
    // Called before the show time test because the bursts are due ahead of the aura itself. Below
    // that test they could only come once the aura was already visible.
    burstRule(*this);
    if (now() <= auraShowTime) return;
    paintNamedFrame(g, layerImageName(LayerImage::AuraFront, auraId), tick(), x, y + 2, facing == 1 ? 0 : 2, HC | BOTTOM,
                    4);
}

namespace {

void paintSetLayer(Char& c, DrawContext& g, std::shared_ptr<EffectImage>& cached, const char* layer, int32_t dy) {
    if (c.setEffectId == -1) return;
    // As with the decorations, the first paint only fetches the image. The cache does not record
    // which setEffectId it belongs to, so it has to be cleared when the id changes.
    if (!cached) {
        cached = SystemUtil::animatedImage(Char::setEffectPrefix + std::to_string(c.setEffectId) + layer);
        return;
    }
    const int32_t frames = std::max(1, cached->frameCount);
    cached->paintFrame((tick() / 4) % frames, c.x, c.y + dy, c.facing == 1 ? 0 : 2, HC | BOTTOM, g);
}

}  // namespace

void Char::paintSetEffectBack(DrawContext& g) { paintSetLayer(*this, g, setEffectBackImage, "_0", 3); }
void Char::paintSetEffectFront(DrawContext& g) { paintSetLayer(*this, g, setEffectFrontImage, "_1", 8); }

void Char::paintEffectsBack(DrawContext& g) {
    for (int32_t i = 0; i < effects.size(); ++i)
        if (const auto e = effects.get(i); e && e->layer == 0 && (e->paintInAnyState || settled(*this))) e->paint(g);
}

void Char::paintEffectsHigh(DrawContext& g) {
    for (int32_t i = 0; i < effects.size(); ++i)
        if (const auto e = effects.get(i); e && e->id > 200) e->paint(g);
}

void Char::paintEffectsFront(DrawContext& g) {
    for (int32_t i = 0; i < effects.size(); ++i)
        if (const auto e = effects.get(i); e && e->layer == 1 && (e->paintInAnyState || settled(*this))) e->paint(g);
}

// ---------------------------------------------------------------- name, HP bar, shadow, guide pointer

void Char::paintNameAndTags(DrawContext& g) {
    if (isInvisible && !isMe) return;
    const auto& headImagePart = GameScr::partById(animatedHeadId(headId));
    const FrameSlot& slot = FRAME_TABLE[size_t(validFrame(frame) ? frame : 0)][0];
    const PartImage* h = imageOf(headImagePart, slot[0]);
    // The distance from the feet up to the top edge of the shown head. A slot height of 30 and an
    // image offset of -4 give 34, which puts the HP bar at y - 41.
    const int32_t lift = slot[2] - (h ? h->dy : 0);
    if (isMe) {
        paintHpBar(g, x, y - lift - 7);
        return;
    }
    if (TileMap::mapId == 113 && y > 359) return;
    const auto own = Char::me();
    const bool sameClan = own->clan && clanId == own->clan->id;
    // The leading mark is removed from the stored name itself, so later paints no longer see it
    // and depend on the flag. The dollar sign is tested first, so a name starting with "$#" sets
    // both flags.
    if (name.starts_with("$")) {
        name.erase(0, 1);
        markedDollar = true;
    }
    if (name.starts_with("#")) {
        name.erase(0, 1);
        markedHash = true;
    }
    int32_t b = lift + 5;
    const bool focused = own->focusChar.get() == this;
    if (focused) {
        paintHpBar(g, x, y - lift - 7);
        b = lift + 10;
    }
    // The first match wins: a mark in the name outranks the pk mode, and the pk mode outranks clan
    // membership.
    const Ref<FontStyle>& style = markedDollar              ? FontStyle::cyanSmall
                                  : markedHash              ? FontStyle::orangeSmall
                                  : pkMode == 3 || pkMode == 5 ? FontStyle::redMedium
                                  : pkMode == 4             ? FontStyle::orangeMedium
                                  : sameClan                ? FontStyle::greenMedium
                                                            : FontStyle::whiteMedium;
    b += FontStyle::whiteMedium->getHeight();
    // A tick beside the name, dx right of the name's half width (measured only when one is drawn).
    const auto badge = [&](int32_t dx, int32_t by, bool redShift) {
        const auto& list = redTick ? ModSettings::redTicks : blueTick ? ModSettings::blueTicks : ModSettings::redTicks;
        // The empty test also protects the remainder below, which divides by the size of the list.
        if ((!redTick && !blueTick) || list.empty()) return;
        const int32_t bx = x + style->getWidth(name) / 2 + dx;
        g.drawImage(list[size_t((tick() / 4) % 20) % list.size()], bx + (redTick && redShift ? 1 : 0), by, 0);
    };
    const auto named = [&] {
        style->drawStringBordered(g, name, x, y - b, 2, *FontStyle::greySmall);
        badge(0, y - b, true);
        b += FontStyle::blackSmall->getHeight();
    };
    if ((pkMode == 3 || pkMode == 4 || pkMode == 5 || showName) && !sameClan) named();
    if (sameClan) {
        if (focused) {
            named();
        } else if (!focusChar) {
            style->drawStringBordered(g, name, x - 10, y - b + 3, 0, *FontStyle::greySmall);
            badge(4, y - b + 3, false);
        }
    }
}

void Char::paintHpBar(DrawContext& g, int32_t bx, int32_t by) {
    try {
        // Throwing here skips the division by hpFull and ends in the handler below, which logs
        // both values and draws no bar.
        if (hpFull <= 0) throw std::runtime_error("hpFull is not above 0");
        // Widened and held in 64 bits: a server's hp near the 64-bit limit overflows neither the
        // product nor the percentage (hp 2^62 of 1 is past the 64-bit range once times 100).
        const int64_t pct = int64_t(std::clamp<__int128>(static_cast<__int128>(hp) * 100 / hpFull,
                                                         std::numeric_limits<int64_t>::min(),
                                                         std::numeric_limits<int64_t>::max()));
        if (!isMe && Mob::hpImage) {
            // The strip runs from full at the top to nearly empty at the bottom, in rows of 6
            // pixels. At 55 percent k is 4, giving row 30; at 100 percent k is 9, giving row 0;
            // below 20 percent it is row 54.
            const int64_t k = pct <= 9 ? 0 : pct / 10 - 1;
            g.drawRegion(Mob::hpImage, 0, k < 9 ? int32_t(9 - k) * 6 : 0, 9, 6, 0, bx, by, HC | VC);
        }
        const auto own = Char::me();
        const bool shown =
            pkMode != 0 || (own->pkFlag != 0 && pkFlag != 0 && (own->pkFlag == 8 || pkFlag == 8 || own->pkFlag != pkFlag));
        if (!shown) return;
        // Held within the bar: more HP than the full amount or less than none cannot overrun it.
        hpBarFill = partOfWidth(pct, 100, hpBarWidth);
        hpBarImage = pct < 30 ? GameScr::imgMarkRed : pct < 60 ? GameScr::imgMarkYellow : GameScr::imgMarkBlue;
        if (!GameScr::imgMarkRed) return;
        const int32_t w = GameScr::imgMarkRed->getWidth(), h = GameScr::imgMarkRed->getHeight();
        const int32_t fill = partOfWidth(pct, 100, w);
        const int32_t gx = bx - w / 2;
        g.drawImage(GameScr::imgMarkGrey, gx, by - 1, LEFT | TOP);
        // A fill below 5 blinks, shown on three ticks of every six. The grey bar drawn first stays
        // visible throughout.
        if (hpBarFill >= 5 || tick() % 6 <= 2) g.drawRegion(hpBarImage, 0, 0, fill, h, 0, gx, by - 1, LEFT | TOP);
    } catch (const std::exception& e) {
        host::Log::error("Error hp : " + std::to_string(hp) + " - hpFull : " + std::to_string(hpFull));
        host::Log::error(e.what());
    }
}

void Char::paintShadow(DrawContext& g) {
    if (isHidden || headId == 377 || legId == 471 || inTransport || noShadow) return;
    const int32_t m = TileMap::mapId;
    constexpr int32_t t = 24;
    bool clipped = false;
    if (!((m >= 114 && m <= 120) || m == 127 || m == 128) &&
        !TileMap::hasType(shadowX + 12, groundY + 1, TileMap::TILE_WALL_LEFT)) {
        // The clip keeps the shadow from hanging over the edge of the ground. With shadowX = 53 it
        // starts at 53 - 5 = 48, the left edge of that tile. Empty ground on the left cuts only
        // that side, while empty ground on the right narrows the clip to the single tile.
        int32_t cx = 0, width = 0;
        bool clip = true;
        const int32_t row = (groundY + 1) / t;
        if (TileMap::typeAtTile((shadowX - 12) / t, row) == 0) {
            cx = shadowX - shadowX % t;
            width = 100;
        } else if (TileMap::typeAtTile((shadowX + 12) / t, row) == 0) {
            cx = shadowX - shadowX % t;
            width = t;
        } else if (!TileMap::hasType(shadowX - 12, groundY + 1, TileMap::TILE_WALL_RIGHT)) {
            clip = false;
        } else {
            cx = t * (shadowX / t);
            width = t;
        }
        if (clip) {
            int32_t cy = groundY - 30;
            // Rounds up to a tile edge above the ground: groundY 240 gives 210, then 192, and the
            // 100 pixel height still covers the shadow.
            cy -= cy % t;
            g.setClip(cx, cy, width, 100);
            clipped = true;
        }
    }
    g.drawImage(TileMap::shadowImage, shadowX, groundY, HC | VC);
    if (clipped) {
        // The clip belongs to the shared context, so the camera's view is put back. Otherwise
        // whatever is painted next would be cut to one tile.
        const int32_t margin = GameScr::cameraMargin;
        g.setClip(GameScr::cameraX, GameScr::cameraY - margin, GameScr::viewWidth, GameScr::viewHeight + 2 * margin);
    }
}

void Char::paintGuidePointer(DrawContext& g) {
    // A 0 in either coordinate means that no guide point is set.
    if (inSpecialSkill || guidePointX == 0 || guidePointY == 0 || state == STATE_DEAD) return;
    int32_t px = 0, py = 0, transform = 0;
    // A vertical distance over 150 pixels takes priority and gives an arrow above or below the
    // character. Otherwise the arrow stands at the side where the point lies.
    if (std::abs(y - guidePointY) > 150) {
        px = x;
        if (guidePointY < y) {
            py = y - 75;
            transform = 7;
        } else {
            py = y + 45;
            transform = 5;
        }
    } else {
        py = y - 15;
        if (guidePointX < x) {
            px = x - 30;
            transform = 2;
        } else {
            px = x + 30;
            transform = 0;
        }
    }
    if (tick() % 10 <= 4) return;
    // Horizontal distance alone decides between arrow and hand. A point 50 pixels aside but 300
    // above gets the hand at the point, and the arrow position worked out earlier is not used.
    if (std::abs(x - guidePointX) > 100) g.drawRegion(GameScr::imgArrow3, 0, 0, 13, 16, transform, px, py, HC | VC);
    else g.drawImage(guideHandImage, guidePointX - 30, guidePointY - 55, 0);
}
