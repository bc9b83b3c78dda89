// Steps of the game screen's screen layer: the characters' white flashes, the soft-key bar, and the
// rows of clan members who stand off screen.
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/GroundItem.h"

namespace {

// Counted once per painted frame; white on every third game tick, over after 100 frames.
void stepFlash(DrawContext& g, Char& c) {
    ++c.whiteFlashTicks;
    if (GameCanvas::gameTick % 3 == 0) {
        g.setColor(0xFFFFFF);
        // The fill covers the whole screen, not just the character who is flashing.
        g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
    }
    if (c.whiteFlashTicks > 99) c.endWhiteFlash();
}

}  // namespace

void GameScr::paintCharacterFlashes(DrawContext& g) {
    const auto me = Char::me();
    // The own flash needs no visibility test. Another character's counter moves only while that
    // character is on screen, because stepFlash does the counting; off screen the flash waits
    // instead of running out.
    if (me->whiteFlash) stepFlash(g, *me);
    for (const auto& c : players)
        if (c && c != me && c->whiteFlash && c->isVisibleOnScreen()) stepFlash(g, *c);
}

void GameScr::paintSoftKeyBar(DrawContext& g) {
    const bool panelShown = GameCanvas::panel && GameCanvas::panel->isShown;
    const bool covered = panelShown || GameCanvas::currentDialog || dialogOpen || ChatPopup::current ||
                         ChatPopup::serverPopup || GameCanvas::currentScreen.get() != this;
    if (!covered) {
        ScreenBase::paint(g);
        if (ScreenBase::focusedSoftKey == 1 && cmdMenu && GroundItem::flareImage)
            g.drawImage(GroundItem::flareImage, cmdMenu->x + 7, cmdMenu->y + 15,
                        DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
    // Done even when the bar is covered, so what is painted next starts from a reset clip either
    // way.
    resetClip(g);
}

void GameScr::paintClanMembersOffScreen(DrawContext& g) {
    const auto me = Char::me();
    if (!me->clan) return;
    const bool icons = Char::timedBuffs.size() > 0;
    const int32_t rows = icons ? timedBuffs.size() : 0;
    // Both columns start 12 lower for each timed buff. With 3 buffs, the second name on a side has
    // y = 36 + 12 = 48 and is drawn at 136, its head at 143.
    const int32_t rowsShift = 12 * rows;
    // Both tests below use "greater than", so one more row than the limit fits: a height of 400
    // gives 20, hence up to 21 rows on the right, and 18 on the left with 3 buffs.
    const int32_t maxRows = (GameCanvas::height - 160) / 12;
    FontStyle* name = FontStyle::limeSmall.get();
    FontStyle* shadow = FontStyle::greySmall.get();
    int32_t leftCount = 0, rightCount = 0;
    for (const auto& c : players) {
        if (!c || c == me || c->clanId == -1 || c->clanId != me->clan->id) continue;
        if (!c->isOffScreenX()) continue;
        // The side depends on the own character's x; a member at the same x would go to the right.
        if (c->x < me->x) {
            if (leftCount > maxRows - rows) continue;
            const int32_t y = rowsShift + 12 * leftCount;
            // A missing font drops only the name. The head is still painted and the row still
            // counted.
            if (name && shadow) name->drawStringShadowed(g, c->name, 20, y + 88, FontStyle::LEFT, *shadow);
            c->paintHeadWithHp(g, 10, y + 95);
            ++leftCount;
        } else {
            if (rightCount > maxRows) continue;
            const int32_t y = rowsShift + 12 * rightCount;
            if (name && shadow)
                name->drawStringShadowed(g, c->name, GameCanvas::width - 25, y + 88, FontStyle::RIGHT, *shadow);
            c->paintHeadWithHp(g, GameCanvas::width - 15, y + 95);
            ++rightCount;
        }
    }
}
