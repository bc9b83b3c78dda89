// The head-up display painters: the own character's box with HP and KI bars and the target line
// (and its duel, arena, battlefield and new-interface forms), the experience bar, the arrow to the
// quest NPC, the chat button, the banner, the lucky number, the splashes and the battlefield bar.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/Checked.h"
#include "base/DebugLog.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TransformCodes.h"
#include "panel/TabPanel.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraImages.h"
#include "ui2/SeedTimer.h"
#include "world/GroundItem.h"
#include "world/BattlefieldInfo.h"
#include "world/EffectImage.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kTopRight = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;

// The shared style of that id, or null before the styles are made.
FontStyle* style(int32_t id) { return TabPanel::colourFont(id); }

// Draws nothing while the style is missing, so the painters may run before the styles are made.
void text(DrawContext& g, int32_t id, const std::string& s, int32_t x, int32_t y, int32_t align) {
    if (auto* f = style(id)) f->drawString(g, s, x, y, align);
}

// Needs both styles: if either one is missing the text is left out altogether, not drawn without
// its shadow.
void shadowed(DrawContext& g, int32_t id, int32_t shadowId, const std::string& s, int32_t x, int32_t y,
              int32_t align) {
    auto* f = style(id);
    auto* sh = style(shadowId);
    if (f && sh) f->drawStringShadowed(g, s, x, y, align, *sh);
}

// Widens the clip to the screen again. A painter that narrows the clip for a bar has to call this
// afterwards, or whatever is drawn next is cut to that bar.
void clipScreen(DrawContext& g) { g.setClip(0, 0, GameCanvas::width, GameCanvas::height); }

int32_t widthOf(const std::shared_ptr<Image>& img) { return DrawContext::imageWidth(img); }
int32_t heightOf(const std::shared_ptr<Image>& img) { return DrawContext::imageHeight(img); }

// Groups the digits with dots, counting from the right: a dot goes before digit i when the digits
// left from there on are a multiple of three. For 1234567 that is at i = 1 and i = 4, giving
// 1.234.567. The sign is set aside first, so that it is not counted as a digit.
std::string thousands(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v), out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

// The new interface's font at that size, made once per size.
IvraFont* ivra(int32_t size) {
    // The map owns the fonts for the rest of the run, which keeps the raw pointers handed out here
    // valid.
    static std::map<int32_t, std::shared_ptr<IvraFont>> fonts;
    auto& f = fonts[size];
    if (!f) {
        try {
            f = IvraFont::create(size, 0xFFFFFF);
        } catch (const std::exception&) {
            // The entry stays null after a failure, so the next call for this size tries again;
            // callers skip their text meanwhile.
            return nullptr;
        }
    }
    return f.get();
}

void ivraText(DrawContext& g, int32_t size, const std::string& s, int32_t x, int32_t y, int32_t align) {
    if (auto* f = ivra(size)) f->drawStringShadowColor(g, s, x, y, align, 0x303030);
}

bool chatLineOpen() { return ChatTextField::getInstance().showing; }
bool panelOpen() { return GameCanvas::panel && GameCanvas::panel->isShown; }

// The battlefield's countdown has run out: its bar shows the scores instead of the lives.
bool battlefieldEnded(const BattlefieldInfo& b) {
    // An empty countdown text is the sign of the end, so the choice of pieces and the text in the
    // middle follow the same source.
    return SystemUtil::remainingTimeText(b.startTime, b.seconds, false, false).empty();
}

// Width of a side's fill: score over total of the half width, kept within it (a score past the
// total, a negative one or a total below 1 from the server cannot overrun the bar).
int32_t battlefieldFill(int32_t score, int32_t total, int32_t half) { return partOfWidth(score, std::max(total, 1), half); }

// Frames of the bar pieces image: left end, right end, the empty track, the fill, a spare, the
// fill of the team whose colour is style 4.
constexpr int32_t kBarLeft = 0, kBarRight = 1, kBarTrack = 2, kBarFill = 3, kBarFillStyle4 = 5;
// Lives drawn per row, and at most in all (the count comes from a server byte).
constexpr int32_t kLivesPerRow = 5, kMaxLives = 20;

// Repeats a frame across w pixels and lets the clip cut the last one: with w = 25 and frames of 10
// it paints at x, x + 10 and x + 20, and half of the third is visible. The check on the frame
// width also keeps the loop from running forever on a step of 0.
void tileFrame(DrawContext& g, const EffectImage& img, int32_t frame, int32_t x, int32_t y, int32_t w) {
    if (w <= 0 || img.frameWidth <= 0) return;
    g.setClip(x, y, w, img.frameHeight);
    for (int32_t px = x; px < x + w; px += img.frameWidth) img.paintFrame(frame, px, y, 0, 0, g);
    clipScreen(g);
}

}  // namespace

// Rounds an exact half to the even neighbour: 1 of 4 over 10 pixels is 2.5 and gives 2. The image
// bars of the new interface get their width here.
int32_t GameScr::barWidth(int64_t value, int64_t max, int32_t width) {
    return partOfWidth(value, max, width, PartRounding::HalfEven);
}

// A width of 320 still counts as narrow, 321 does not.
bool GameScr::isNarrowScreen() { return GameCanvas::width < 321; }

// True in an arena map in two cases: the own character has an opponent, or, on map 130, two
// fighters are found among the players, so that a character who is not fighting sees the duel too.
bool GameScr::isDuelView() {
    if (!TileMap::isArenaMap()) return false;
    return Char::me()->duelOpponentId != -9999 || (TileMap::mapId == 130 && arenaFighterA() && arenaFighterB());
}

// The first player in list order who has an opponent; -9999 is the value for having none.
std::shared_ptr<Char> GameScr::arenaFighterA() {
    for (const auto& c : players)
        if (c && c->duelOpponentId != -9999) return c;
    return nullptr;
}

// The second player with an opponent, found by skipping the first match. The two functions
// therefore return different list entries, and with a single fighter this one returns null.
std::shared_ptr<Char> GameScr::arenaFighterB() {
    bool first = true;
    for (const auto& c : players) {
        if (!c || c->duelOpponentId == -9999) continue;
        if (!first) return c;
        first = false;
    }
    return nullptr;
}

// Sets the seconds that paintInfoBox counts down. Both times start at now, so the first second is
// taken off about one second later.
void GameScr::startDuelCountdown() {
    noticeSeconds = 180;
    noticeTime = noticeTime2 = SystemUtil::currentTimeMillis();
}

// The map is compared so that information kept from another map is not painted over this one.
bool GameScr::isBattlefieldShown() {
    return battlefield && battlefield->mapId == TileMap::mapId && battlefield->hidden == 0;
}

// A negative id together with pkMode 5 marks such a character, unless its name begins with $ or #.
// The search with rfind at position 0 tests just the first character: "$ab" is refused, "a$b" is
// accepted.
bool GameScr::isBossLike(const std::shared_ptr<Char>& c) {
    if (!c || c->charId >= 0 || c->pkMode != 5) return false;
    const std::string& n = c->name;
    return n.rfind('$', 0) != 0 && n.rfind('#', 0) != 0;
}

// ---- the information box ----

void GameScr::paintInfoBox(DrawContext& g) {
    // Leaving here also pauses the countdown and the flash at the end of this function, since both
    // advance only when they are painted.
    if (chatLineOpen()) return;
    resetClip(g);
    const auto me = Char::me();
    const int32_t W = GameCanvas::width;
    // Tested before the own duel, because on map 130 with two fighters both conditions can hold
    // and the fighters from the list take precedence.
    if (TileMap::mapId == 130 && arenaFighterA() && arenaFighterB()) {
        g.translate(W / 2 - 62, 0);
        paintCharBox(g, true, arenaFighterA());
        // Added to the first shift this leaves 3 pixels: for a width of 400 it is 138, then -135.
        // The opponent's box and both heads are placed from that origin, so the two shifts must be
        // changed together.
        g.translate(65 - W / 2, 0);
        paintOpponentBox(g, arenaFighterB());
        arenaFighterA()->paintHead(g, 137, 25, 0);
        arenaFighterB()->paintHead(g, W - 137, 25, TransformCodes::TRANSFORM_MIRROR);
    } else if (isDuelView() && me->focusChar) {
        g.translate(W / 2 - 62, 0);
        // In the own duel the opponent takes the plain box and the own character the mirrored one.
        paintCharBox(g, true, me->focusChar);
        g.translate(65 - W / 2, 0);
        paintOpponentBox(g, me);
        me->paintHead(g, 137, 25, 0);
        me->focusChar->paintHead(g, W - 137, 25, TransformCodes::TRANSFORM_MIRROR);
    } else if (GameCanvas::isNewInterface) {
        paintNewHudBox(g, me);
        paintNewTargetBox(g);
    } else if (isBattlefieldShown() && isNarrowScreen()) {
        paintCompactBox(g, 1, 1, me);
    } else {
        paintCharBox(g, true, me);
        const int32_t x = targetBoxWidth / 2;
        // A mob takes precedence over an NPC and an NPC over a character; with no target the own
        // name and HP fill the line.
        if (me->focusMob) {
            const auto t = me->focusMob->getTemplate();
            if (t) text(g, 6, t->name, x, 9, FontStyle::CENTER);
            if (me->focusMob->maxHp > 0) text(g, 6, thousands(me->focusMob->hp), x, 22, FontStyle::CENTER);
        } else if (me->focusNpc) {
            const auto& tt = Npc::templates;
            const int32_t id = me->focusNpc->templateId;
            // The id is checked against the template table before it is used as an index; without
            // an entry the name is left out.
            if (id >= 0 && size_t(id) < tt.size() && tt[size_t(id)]) text(g, 6, tt[size_t(id)]->name, x, 9, FontStyle::CENTER);
        } else {
            const auto c = me->focusChar ? me->focusChar : me;
            text(g, 6, c->name, x, 9, FontStyle::CENTER);
            text(g, 6, thousands(c->hp), x, 22, FontStyle::CENTER);
        }
    }
    // Takes back whatever shift has built up, so the countdown and the flare below use screen
    // coordinates whichever branch ran.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (isDuelView() && noticeSeconds > 0) {
        const int64_t now = SystemUtil::currentTimeMillis();
        // At most one second is taken off per paint, and the clock restarts from now: after a
        // pause of 2500 ms the count drops by 1, not by 2. The 0 is still painted once, in the
        // paint that reaches it.
        if (now - noticeTime2 > 999) {
            noticeTime2 = now;
            --noticeSeconds;
        }
        shadowed(g, 3, 5, std::to_string(noticeSeconds), W / 2, 13, FontStyle::CENTER);
    }
    if (flashKeyOn) {
        g.drawImage(GroundItem::flareImage, 40, 35, kBottomCentre);
        // The timer counts paints and the flash ends when it falls below 0, so a timer of 5 gives
        // six paints.
        if (--flashKeyTimer < 0) {
            flashKeyOn = false;
            flashKeyTimer = 0;
        }
    }
}

// Paints the panel with two layers per bar, a trailing value below and the current value above it.
// For the own character the trailing values come from the screen's shownHp and shownKi, for
// another one from that character's own shownHp.
void GameScr::paintCharBox(DrawContext& g, bool leftAligned, const std::shared_ptr<Char>& c) {
    if (!c) return;
    const auto me = Char::me();
    const bool own = c == me;
    // A maximum of 0 or less draws no bar: the widths are 0 then.
    int32_t hpLost, hpW, kiLost, kiW;
    if (own) {
        hpLost = partOfWidth(shownHp, c->hpFull, hpBarWidth);
        hpW = partOfWidth(c->hp, c->hpFull, hpBarWidth);
        kiLost = partOfWidth(shownKi, c->mpFull, kiBarWidth);
        kiW = partOfWidth(c->mp, c->mpFull, kiBarWidth);
    } else {
        hpLost = partOfWidth(c->shownHp, c->hpFull, hpBarWidth);
        hpW = partOfWidth(c->hp, c->hpFull, hpBarWidth);
        // For another character the KI is first reduced to whole percent and then to pixels. Both
        // layers get the same width, so no trailing strip appears.
        kiLost = kiW = partOfWidth(partOfWidth(c->mp, c->mpFull, 100), 100, kiBarWidth);
    }
    // Painted before the main panel, which therefore covers it where the two overlap. A maximum of
    // 0 leaves the stamina out.
    if (own && me->staminaMax > 0) {
        g.drawImage(imgPanel2, 58, 29, 0);
        g.setClip(83, 31, partOfWidth(me->stamina, me->staminaMax, 61), 10);
        g.drawImage(imgSp, 83, 31, 0);
        clipScreen(g);
        text(g, 18, me->staminaText + ":" + std::to_string(me->stamina) + "/" + std::to_string(me->staminaMax), 115, 29,
             FontStyle::CENTER);
    }
    // Of another character's panel just the rightmost 95 pixels are kept, which is the part with
    // the bars.
    if (!own) g.setClip(widthOf(imgPanel) - 95, 0, 95, 100);
    g.drawImage(imgPanel, 0, 0, 0);
    clipScreen(g);
    // The image stays at x = 83 and is never scaled; the clip alone decides how much is seen.
    // Aligned right, the clip moves instead: with full = 66 and w = 20 it starts at 129, so the
    // bar empties from its left end.
    const auto bar = [&](const std::shared_ptr<Image>& img, int32_t w, int32_t full, int32_t y, int32_t h) {
        if (w <= 0) return;
        const int32_t x = leftAligned ? 83 : full - w + 83;
        g.setClip(x, y, w, h);
        g.drawImage(img, 83, y, 0);
        clipScreen(g);
    };
    if (c->hpFull > 0) {
        // The order matters: the trailing layer goes first and the current one covers it, leaving
        // the HP just lost as a strip. With 80 shown and 50 left of 100, the strip spans the range
        // from 50 to 80 percent.
        bar(imgHpLost, hpLost, int32_t(hpBarWidth), 5, 10);
        bar(imgHp, hpW, int32_t(hpBarWidth), 5, 10);
    }
    if (c->mpFull > 0) {
        bar(imgMpLost, kiLost, kiBarWidth, 20, 6);
        bar(imgMp, kiW, kiBarWidth, 20, 6);
    }
    // At exactly 0 KI a sliver 2 pixels wide blinks at the start of the bar, visible for four
    // ticks in ten (6 to 9).
    if (me->mp == 0 && GameCanvas::gameTick % 10 >= 6) {
        g.setClip(83, 20, 2, 6);
        g.drawImage(imgMpLost, 83, 20, 0);
        clipScreen(g);
    }
}

// The mirrored counterpart of paintCharBox, placed from the middle of the screen. It uses fixed
// bar widths of 66 and 59 and takes the trailing values from the screen's shownHp and shownKi.
void GameScr::paintOpponentBox(DrawContext& g, const std::shared_ptr<Char>& c) {
    if (!c) return;
    const int32_t half = GameCanvas::width / 2;
    // Mirroring moves the bars to the panel's left side, so the clip starts there, 2 pixels before
    // the panel's left edge.
    g.setClip(half - widthOf(imgPanel) + 58, 0, 95, 100);
    g.drawRegion(imgPanel, 0, 0, widthOf(imgPanel), heightOf(imgPanel), TransformCodes::TRANSFORM_MIRROR, half + 60, 0,
                 kTopRight);
    clipScreen(g);
    const auto bar = [&](const std::shared_ptr<Image>& img, int32_t w, int32_t x, int32_t y, int32_t h) {
        if (w <= 0) return;
        g.setClip(x, y, w, h);
        g.drawImage(img, half - 23, y, kTopRight);
        clipScreen(g);
    };
    if (c->hpFull > 0) {
        const int32_t lost = partOfWidth(shownHp, c->hpFull, 66), w = partOfWidth(c->hp, c->hpFull, 66);
        // The right end stays at half - 23 and the bar grows to the left: with half = 200, a width
        // of 66 covers 111 to 177 and a width of 20 covers 157 to 177.
        bar(imgHpLost, lost, half - lost - 23, 5, 10);
        bar(imgHp, w, half - w - 23, 5, 10);
    }
    if (c->mpFull > 0) {
        const int32_t lost = partOfWidth(shownKi, c->mpFull, 59), w = partOfWidth(c->mp, c->mpFull, 59);
        bar(imgMpLost, lost, half + 66 - lost - 59 - 23, 20, 6);
        bar(imgMp, w, half + 66 - w - 59 - 23, 20, 6);
    }
}

// The small form for narrow screens in a battlefield. One image holds both fills, its lower half
// for HP and its upper half for KI, and each is cut to length as a region instead of by a clip.
void GameScr::paintCompactBox(DrawContext& g, int32_t x, int32_t y, const std::shared_ptr<Char>& c) {
    if (!c) return;
    g.drawImage(imgFrame, x, y, 0);
    const int32_t iw = widthOf(imgHpBar), ih = heightOf(imgHpBar);
    const auto half = [&](int64_t v, int64_t max, int32_t sy, int32_t dy) {
        if (max <= 0 || iw <= 0) return;
        // At least one column is kept, so a region of width 0 is never requested and an empty bar
        // still shows one pixel.
        const int32_t w = std::max(1, partOfWidth(v, max, iw));
        g.drawRegion(imgHpBar, 0, sy, w, ih / 2, 0, x + 3, y + dy, 0);
    };
    half(c->hp, c->hpFull, ih / 2, 19);
    half(c->mp, c->mpFull, 0, 25);
    const int32_t cx = x + widthOf(imgFrame) / 2 + 1;
    text(g, 12, c->name, cx, y + 4, FontStyle::CENTER);
    std::string target;
    if (c->focusMob) {
        if (const auto t = c->focusMob->getTemplate()) target = t->name;
    } else if (c->focusNpc) {
        target = c->focusNpc->name;
    } else if (c->focusChar) {
        target = c->focusChar->name;
    }
    // An untemplated mob or a nameless target leaves the string empty, and then the second line is
    // skipped.
    if (!target.empty()) text(g, 12, target, cx, y + 32, FontStyle::CENTER);
}

void GameScr::loadHpBarImages() {
    if (hpBarImagesLoaded) return;
    // Set before the loading, so the images are requested once even if some of them do not arrive;
    // painters have to allow for null entries.
    hpBarImagesLoaded = true;
    // The order fixes the meaning of the indices used below: 0 the frame, 1 HP, 2 KI, 3 stamina, 4
    // the piece to the right of the frame, 5 the target's frame and 6 its fill. The list must have
    // at least as many names as hpBarImages has places.
    static const char* const names[] = {"3.png", "5.png", "6.png", "7.png", "32.png", "9.png", "8.png"};
    for (size_t i = 0; i < hpBarImages.size(); ++i)
        hpBarImages[i] = IvraImages::getImage(names[i]);
    // Images that are already set are kept; these two serve paintSeedTimer.
    if (!imgNewHudA) imgNewHudA = hpBarImages[0];
    if (!imgNewHudB) imgNewHudB = hpBarImages[4];
}

// The width of the image itself is the full bar, and the clip shows the left part of it that value
// over max asks for.
void GameScr::paintBarImage(DrawContext& g, const std::shared_ptr<Image>& img, int32_t x, int32_t y, int64_t value,
                            int64_t max) {
    const int32_t w = barWidth(value, max, widthOf(img));
    if (img && w > 0) {
        g.setClip(x, y, w, heightOf(img));
        g.drawImage(img, x, y, 0);
    }
    clipScreen(g);
}

void GameScr::paintNewHudBox(DrawContext& g, const std::shared_ptr<Char>& c) {
    loadHpBarImages();
    const auto& frame = hpBarImages[0];
    // Without the frame image nothing of the box is painted, not even the texts.
    if (!frame || !c) return;
    g.drawImage(frame, 0, 3, 0);
    paintBarImage(g, hpBarImages[1], 37, 13, c->hp, c->hpFull);
    paintBarImage(g, hpBarImages[2], 37, 23, c->mp, c->mpFull);
    paintBarImage(g, hpBarImages[3], 37, 33, c->stamina, c->staminaMax);
    c->paintHeadSmall(g, 30, 18);
    // One pixel lower than the frame's top, so that the name's tall letters are not cut.
    ivraText(g, 8, c->name, 32, 1, FontStyle::LEFT);
    ivraText(g, 6, thousands(c->hp) + "/" + thousands(c->hpFull), 73, 9, FontStyle::CENTER);
    ivraText(g, 6, thousands(c->mp) + "/" + thousands(c->mpFull), 73, 19, FontStyle::CENTER);
    // The same spot that paintSeedTimer uses for its box; move them together.
    if (hpBarImages[4]) g.drawImage(hpBarImages[4], widthOf(frame) + 15, 10, kCentre);
}

void GameScr::paintTargetName(DrawContext& g, const std::string& s) {
    if (auto* f = ivra(8)) f->drawStringShadowColor(g, s, GameCanvas::width / 2 + 2, 24, FontStyle::CENTER, 0x303030);
}

void GameScr::paintTargetBar(DrawContext& g, const std::string& name, int64_t value, int64_t max) {
    paintTargetName(g, name);
    // This does not load the images itself. paintInfoBox calls paintNewHudBox first, which does.
    const auto& frame = hpBarImages[5];
    const int32_t w = widthOf(frame), h = heightOf(frame);
    const int32_t x = GameCanvas::width / 2 - w / 2;
    if (frame) g.drawImage(frame, x, 35, 0);
    paintBarImage(g, hpBarImages[6], x, 35, value, max);
    // Negative numbers are written as 0.
    ivraText(g, 5, thousands(std::max<int64_t>(value, 0)) + "/" + thousands(std::max<int64_t>(max, 0)),
             GameCanvas::width / 2 + 2, h / 2 + 30, FontStyle::CENTER);
}

void GameScr::paintNewTargetBox(DrawContext& g) {
    const auto me = Char::me();
    // A mob without a template does not end the search: the character and the NPC are tried after
    // it.
    if (me->focusMob) {
        if (const auto t = me->focusMob->getTemplate()) {
            paintTargetBar(g, t->name, me->focusMob->hp, me->focusMob->maxHp);
            return;
        }
    }
    // Other characters get no bar here, and without a focused NPC nothing at all is painted for
    // them.
    if (isBossLike(me->focusChar)) {
        paintTargetBar(g, me->focusChar->name, me->focusChar->hp, me->focusChar->hpFull);
    } else if (me->focusNpc) {
        paintTargetName(g, me->focusNpc->name);
    }
}

// ---- the rest of the display ----

void GameScr::paintExpBar(DrawContext& g) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    g.setColor(0x808080);
    g.fillRect(0, H - 2, W, 2);
    // Progress is counted in ten-thousandths of a level: 2500 on a screen 400 wide fills 100
    // pixels. The clamp keeps the fill inside the screen.
    const int64_t progress = std::clamp<int64_t>(Char::me()->levelProgress, 0, 10000);
    const int32_t w = int32_t(int64_t(W) * progress / 10000);
    if (w > 0) {
        g.setColor(0xFFFFFF);
        g.fillRect(0, H - 2, w, 2);
    }
    g.setColor(0x000000);
    // Nine marks divide the bar into tenths. They come last, or the fill would cover them.
    for (int32_t i = 1; i < 10; ++i) g.fillRect(W * i / 10, H - 2, 1, 2);
}

// Looks up the NPC template for the current task in a table indexed by task id. Without a task it
// returns -1; an id outside the table gives 0, which findQuestNpc still searches for as a
// template.
int32_t GameScr::questNpcTemplate() {
    const auto& task = Char::me()->task;
    if (!task) return -1;
    if (task->taskId < 0 || size_t(task->taskId) >= hudValueImages.size()) return 0;
    return hudValueImages[size_t(task->taskId)];
}

std::shared_ptr<Npc> GameScr::findQuestNpc() {
    const int32_t id = questNpcTemplate();
    const int32_t meX = Char::me()->x;
    std::shared_ptr<Npc> best;
    for (const auto& n : npcs) {
        if (!n || n->templateId != id) continue;
        // Nearness is horizontal distance alone, and at equal distance the earlier NPC in the list
        // stays.
        if (!best || std::abs(n->x - meX) < std::abs(best->x - meX)) best = n;
    }
    return best;
}

// Returns null for an index outside the list instead of reading past it.
std::shared_ptr<Mob> GameScr::mobAt(int32_t index) {
    if (index < 0 || index >= mobs.size()) return nullptr;
    return mobs.get(index);
}

void GameScr::paintNpcArrow(DrawContext& g) {
    if (ChatPopup::current) return;
    try {
        const auto npc = findQuestNpc();
        if (!npc || npc->state == Char::STATE_HIDDEN) return;
        // An NPC inside the view needs no arrow; one exactly on the border counts as outside.
        if (npc->x > cameraX && npc->x < cameraX + viewWidth && npc->y > cameraY && npc->y < cameraY + viewHeight) return;
        // Blinks: hidden for ticks 0 to 4 of every ten.
        if (GameCanvas::gameTick % 10 < 5) return;
        const auto me = Char::me();
        const int32_t dx = npc->x - me->x, dy = npc->y - me->y;
        resetClip(g);
        const int32_t ay = viewHeight / 2 + (GameCanvas::isTouch ? 10 : 30);
        const bool lowerLeft = dx < 0 && dy > 0;
        // The larger distance picks the axis. On an exact diagonal the arrow goes to the side,
        // except towards the lower left: dx = 50, dy = 50 points right, while dx = -50, dy = 50
        // points down.
        const bool horizontal = std::abs(dx) > std::abs(dy) || (std::abs(dx) == std::abs(dy) && !lowerLeft);
        int32_t x, y, t;
        if (horizontal) {
            x = dx >= 0 ? viewWidth - 10 : 10;
            y = ay;
            t = dx >= 0 ? 0 : 3;
        } else {
            x = viewWidth / 2;
            y = dy > 0 ? viewHeight - 10 : 10;
            t = dy > 0 ? 5 : 6;
        }
        // A single 13 by 16 image serves the four directions through the transform code.
        g.drawRegion(imgArrow3, 0, 0, 13, 16, t, x, y, kCentre);
    } catch (const std::exception& e) {
        // A failure costs just the arrow of this frame; the rest of the display is still painted.
        DebugLog::log(std::string("Loi ham arrow to npc: ") + e.what());
    }
}

void GameScr::paintChatButton(DrawContext& g) {
    if (isPointerBlocked()) return;
    resetClip(g);
    // These conditions hide the chat button alone. The two calls after the block run in any case
    // and make their own decisions.
    if (!TileMap::isHomeArea() && !isDuelView() && !GameCanvas::isNewInterface) {
        const bool pressed = ScreenBase::pressedButton == 15 || ScreenBase::focusedSoftKey == 15;
        g.drawImage(pressed ? imgChat2 : imgChat, chatButtonX + 17, chatButtonY + 17, kCentre);
    }
    IvraHud::paint(g);
    paintSeedTimer(g);
}

void GameScr::paintSeedTimer(DrawContext& g) {
    if (!GameCanvas::isNewInterface || chatLineOpen()) return;
    // Loads the images here as well, so the timer does not depend on the information box having
    // been painted before.
    loadHpBarImages();
    if (!imgNewHudA || !imgNewHudB) return;
    g.drawImage(imgNewHudB, widthOf(imgNewHudA) + 15, 10, kCentre);
    SeedTimer::paintSeedBox(g, widthOf(imgNewHudA) + 15, 10);
}

void GameScr::paintBattlefieldBar(DrawContext& g, int32_t x, int32_t y, int32_t width) {
    if (!battlefield || isLoadingMap || pveBarShown != 1 || panelOpen() || !isBattlefieldShown()) return;
    if (!imgPveBar0 || !imgPveBar1) return;
    const BattlefieldInfo& b = *battlefield;
    const EffectImage& pieces = *imgPveBar0;
    const int32_t fw = pieces.frameWidth, fh = pieces.frameHeight;
    const int32_t cw = imgPveBar1->frameWidth, ch = imgPveBar1->frameHeight;
    // The bar is never narrower than the middle piece plus four frames: with cw = 60, fw = 10 and
    // a requested width of 80 it becomes 100, so half is 50.
    const int32_t half = std::max(width, cw + 4 * fw) / 2;
    // Inside the screen on the right; clear of the box on the left wins when both cannot hold.
    const int32_t cx = std::max(std::min(x, GameCanvas::width - half), widthOf(imgFrame) + 10 + half);
    const int32_t left = cx - half, right = cx + half;
    // The bar stands centred on the middle piece.
    const int32_t barY = y + (ch - fh) / 2;
    const bool ended = battlefieldEnded(b);

    tileFrame(g, pieces, kBarTrack, left + fw, barY, right - left - 2 * fw);
    // The two fills start at the outer ends and grow towards the middle. With a score of 30 out of
    // 100 and half = 50 a side is filled for 15 pixels.
    tileFrame(g, pieces, b.leftStyle == 4 ? kBarFillStyle4 : kBarFill, left, barY,
              battlefieldFill(b.leftScore, b.total, half));
    const int32_t rightFill = battlefieldFill(b.rightScore, b.total, half);
    tileFrame(g, pieces, b.rightStyle == 4 ? kBarFillStyle4 : kBarFill, right - rightFill, barY, rightFill);
    // The end pieces come after the fills, so that they cover the fills' outer ends.
    pieces.paintFrame(kBarLeft, left, barY, 0, 0, g);
    pieces.paintFrame(kBarRight, right - fw, barY, 0, 0, g);
    imgPveBar1->paintFrame(ended ? 1 : 0, cx, y, 0, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP, g);

    // Once the time has run out this text is empty and the middle piece stays blank.
    text(g, 4, SystemUtil::remainingTimeText(b.startTime, b.seconds, false, false), cx, y + ch / 2 - 6,
         FontStyle::CENTER);
    // The names stand on either side of the middle piece, each in its side's style; a style that
    // is not there drops the name.
    if (auto* f = TabPanel::colourFont(b.leftStyle)) f->drawString(g, b.leftName, cx - cw / 2 - 2, barY + fh + 1, FontStyle::RIGHT);
    if (auto* f = TabPanel::colourFont(b.rightStyle)) f->drawString(g, b.rightName, cx + cw / 2 + 2, barY + fh + 1, FontStyle::LEFT);
    if (ended) {
        // The scores appear only after the end, each in the middle of its half; until then the
        // lives are painted below instead.
        text(g, 28, std::to_string(b.leftScore), left + half / 2, barY, FontStyle::CENTER);
        text(g, 28, std::to_string(b.rightScore), right - half / 2, barY, FontStyle::CENTER);
    }
    g.drawImage(imgVs, cx, y + ch, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP);
    if (!ended) paintBattlefieldLives(g, cx, y + ch + 1);
}

void GameScr::paintBattlefieldLives(DrawContext& g, int32_t x, int32_t y) {
    if (!battlefield || !imgCharLife) return;
    const BattlefieldInfo& b = *battlefield;
    // markKind is the number of lives a side starts with, the marks the lives each side has left.
    const int32_t total = std::clamp(b.markKind, 0, kMaxLives);
    // The image is two pictures stacked, so one mark has half its height.
    const int32_t w = widthOf(imgCharLife), h = heightOf(imgCharLife) / 2;
    if (w <= 0 || h <= 0) return;
    const auto side = [&](int32_t livesLeft, bool toLeft) {
        // Limited to total, so a side never shows more lives than there are marks.
        const int32_t full = std::clamp(livesLeft, 0, total);
        for (int32_t i = 0; i < total; ++i) {
            const int32_t col = i % kLivesPerRow, row = i / kLivesPerRow;
            // Both sides count outwards from the middle, with a gap of 13. On the left a whole
            // mark is subtracted as well, because px is the mark's left edge: with w = 8 the first
            // mark starts at x - 22 there and at x + 13 on the right.
            const int32_t px = toLeft ? x - 13 - (col + 1) * (w + 1) : x + 13 + col * (w + 1);
            // The upper half is a life left, the lower one a life lost.
            g.drawRegion(imgCharLife, 0, i < full ? 0 : h, w, h, 0, px, y + row * (h + 1), 0);
        }
    };
    side(b.leftMark, true);
    side(b.rightMark, false);
}
