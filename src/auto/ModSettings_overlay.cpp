// What the automation draws over the game screen: the own figures in the classic interface, the
// crystallisation status, the pet's figures, the boss notices, the characters of the zone, the
// focused character's states, lines to bosses, its menu button and the scrolling banner; and the
// six touch buttons around the joystick with their taps.
#include <climits>
#include <cmath>

#include "auto/AutoPosition.h"
#include "auto/BossNotice.h"
#include "auto/ModSettings.h"
#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

// The item id that bagIndexOf looks up to count the gold bars for the money line.
constexpr int32_t kGoldBar = 457;

// The shared font styles by their id (0 to 31), through the panel's one table; an id outside it
// draws in style 0. Styles not loaded yet fail the step.
FontStyle& style(int32_t id) {
    FontStyle* const f = TabPanel::colourFont(id >= 0 && id < 32 ? id : 0);
    return checkedRef(f, "font style");
}

void text(DrawContext& g, std::string_view s, int32_t x, int32_t y, int32_t styleId, int32_t align) {
    style(styleId).drawString(g, s, x, y, align);
}

// Draws through the same table as text, but with style 14 as the border font, so an outlined text
// needs both its own style and style 14 to be loaded.
void outlined(DrawContext& g, std::string_view s, int32_t x, int32_t y, int32_t styleId, int32_t align) {
    style(styleId).drawStringBordered(g, s, x, y, align, style(14));
}

std::string grouped(int64_t v) { return VargoUtil::groupDigits(std::to_string(v)); }

// A text composed from a few values, made again only when one of them changed: the overlay paints
// every frame without making its texts anew.
struct CachedText {
    // No real figure is INT64_MIN, so the first get on a slot builds its text even when the owner
    // is null and the value is 0. Starting at 0 would hand back the empty string for an fps of 0.
    int64_t a = INT64_MIN, b = INT64_MIN, c = INT64_MIN;
    // Compared by address and never dereferenced, so a slot may outlive the object it was made
    // for. It also tells two characters with the same figures apart.
    const void* owner = nullptr;
    std::string text;
    template <class Make>
    const std::string& get(const void* who, int64_t x, int64_t y, int64_t z, Make make) {
        // Everything make reads that can change has to be among these keys, or the old text stays
        // on screen. The returned reference holds until the same slot is rebuilt.
        if (who != owner || x != a || y != b || z != c) {
            owner = who;
            a = x;
            b = y;
            c = z;
            text = make();
        }
        return text;
    }
};

// The slots must not overlap. The six pet lines take 10 to 15, so the focus line starts at 16.
// Five notices take 20 to 24 for their lines and 25 to 29 for their lowered place names. Zone rows
// begin at 30 with two slots each; 18 and 19 are free.
constexpr size_t kFps = 0, kHp = 1, kMp = 2, kMapLine = 3, kStateLine = 4, kTargetLine = 5, kStarsLine = 6,
                 kGoalLine = 7, kGemsLine = 8, kGoldLine = 9, kPetLines = 10, kFocusLine = 16, kZoneTitle = 17,
                 kNotices = 20, kRows = 30;
// Caps the zone list at 34 rows, which makes 30 + 2 * 34 = 98 slots in all.
constexpr size_t kMaxRows = 34;

// The cached texts by slot: each line of the overlay keeps its own, every zone row two of them.
CachedText& cached(size_t slot) {
    // Sized once and not resized afterwards, so a reference into one slot stays valid while other
    // slots are filled.
    static std::vector<CachedText> slots(kRows + 2 * kMaxRows);
    return slots[slot < slots.size() ? slot : slots.size() - 1];
}

// The map's name and zone (the zone list's title and the classic line under the bars).
const std::string& mapLine(size_t slot) {
    // The name enters the key through its length, next to the zone and the map id. The two callers
    // pass different slots, though both get the same text, such as the name followed by " - K3" in
    // zone 3.
    return cached(slot).get(&TileMap::mapName, TileMap::zoneId, int64_t(TileMap::mapName.size()), TileMap::mapId,
                            [] { return TileMap::mapName + " - K" + std::to_string(TileMap::zoneId); });
}

// A list title right-aligned at (right, y) on its dark box, with the yellow bracket down to bottom
// along the widest row.
void paintTitle(DrawContext& g, const std::string& title, int32_t right, int32_t y, int32_t widest, int32_t bottom) {
    // With right = 300, a title 60 wide and a widest row of 90, left is 300 - 90 - 6 = 204: the
    // bar runs from 204 to 235, just short of the title's box at 237, and the bracket drops from y
    // + 7 to bottom at x 204.
    FontStyle& f = style(18);
    const int32_t w = f.getWidth(title);
    g.fillRectAlpha(right - w - 3, y + 1, w + 4, 12, 0x000000, 0.8f);
    outlined(g, title, right, y, 18, FontStyle::RIGHT);
    g.setColorChannels(host::Rgba{1.0f, 0.92156863f, 0.015686275f, 1.0f});
    const int32_t left = right - std::max(w, widest) - 6;
    g.drawThickLine(left, y + 7, right - w - 5, y + 7, 3);
    g.drawThickLine(left, y + 7, left, bottom, 3);
}

// One boss notice, right-aligned at (x, y): highlighted on its map, again when the boss is there.
int32_t paintNotice(DrawContext& g, BossNotice& n, int32_t x, int32_t y, size_t slot) {
    // Whole seconds, so 65400 ms gives 65 and the line's text is rebuilt at most once a second
    // rather than on every frame.
    const int64_t age = (ModSettings::now() - n.createdAt) / 1000;
    int32_t styleId = 11;
    // Shared by all notices and kept between frames; the map's name is trimmed and lowered again
    // only after it changes.
    static std::string lowerMap, lowerMapOf;
    if (lowerMapOf != TileMap::mapName) {
        lowerMapOf = TileMap::mapName;
        lowerMap = utf8::toLower(utf8::trim(TileMap::mapName));
    }
    // The place name sits five slots after the line, which is why drawOverlay stops at five
    // notices. The creation time is in the key because a new notice can land at the address of a
    // freed one.
    const std::string& lowerPlace = cached(slot + 5).get(&n, n.createdAt, 0, 0, [&] { return utf8::toLower(utf8::trim(n.placeName)); });
    if (lowerMap == lowerPlace) {
        styleId = 13;
        // Moves just this line down; y is a copy, so the caller's row spacing is unaffected.
        y += 2;
        // The boss counts as present when a character with a negative id bears exactly the
        // notice's name. This loop runs just for notices on the current map.
        for (const auto& c : GameScr::players)
            if (c && c->charId < 0 && c->name == n.bossName) {
                styleId = 15;
                break;
            }
    }
    const std::string& line = cached(slot).get(&n, age, n.createdAt, 0, [&] {
        return n.bossName + " - " + n.placeName + " - " + VargoUtil::durationText(age) + " <<";
    });
    const int32_t w = style(styleId).getWidth(line);
    // Kept on the notice as last painted; the width varies with the age text and the style.
    n.paintedWidth = w;
    g.fillRectAlpha(x - w - 3, y + 3, w + 2, 10, 0x000000, 0.2f);
    outlined(g, line, x, y, styleId, FontStyle::RIGHT);
    return w;
}

// Splits the zone list into its two passes: ids from -999 to -1, except -114, are listed first in
// the boss style, everyone else second. So -5 is in the first group, -1000 and 12 in the second.
bool listedAsOther(const Char& c) { return c.charId >= 0 || c.charId < -999 || c.charId == -114; }

// The boss mode wins over the race. A race outside 0 to 2 gives an empty text, so the row then
// ends after its dash.
std::string planetText(const Char& c) {
    if (c.pkMode == 5) return "BOSS";
    switch (c.race) {
        case 0: return "TĐ";
        case 1: return "VL";
        case 2: return "KR";
        default: return "";
    }
}

// A square centred on (cx, cy) with its edges included. Half the side is an integer division: side
// 25 reaches 12 pixels each way, side 1 leaves just the centre point.
bool hit(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t side) {
    return std::abs(px - cx) <= side / 2 && std::abs(py - cy) <= side / 2;
}

// The place in kButtons is the button's identity: it selects the image pair in drawJoystickButtons
// and the action in touchStep's switch, so the three must be reordered together.
struct Button {
    bool shortcut;  // shortcutButtons, else mapButtons
    int32_t dx, dy;  // from the joystick centre (S-relative for the map buttons)
    // When set, buttonSize is also subtracted from both coordinates, moving the button left and up
    // as the buttons grow.
    bool sized;
};

// capsule, earring, zone, next map, middle map, previous map.
constexpr Button kButtons[6] = {{true, -46, 38, false}, {true, -21, 20, false}, {true, -64, 64, false},
                                {false, -19, 22, true}, {false, -44, 40, true}, {false, -62, 66, true}};

// Painting and tapping both get their centres here, so the touch area stays on the picture. With
// the joystick at (100, 300) and buttonSize 24, button 0 lies at (54, 338) and button 3 at (100 -
// 19 - 24, 300 + 22 - 24) = (57, 298).
void buttonPoint(int32_t i, int32_t cx, int32_t cy, int32_t& x, int32_t& y) {
    const int32_t s = kButtons[i].sized ? ModSettings::buttonSize : 0;
    x = cx + kButtons[i].dx - s;
    y = cy + kButtons[i].dy - s;
}

}  // namespace

void ModSettings::paintButton(DrawContext& g, int32_t x, int32_t y) {
    if (autoAttack || focusBoss) drawTick(g, true, x + 30, y);
}

// Runs once per painted frame, and later sections draw over earlier ones. It needs the own
// character to exist. Besides painting it sends the pet poll and refills drawnCharacters.
void ModSettings::drawOverlay(DrawContext& g) {
    const int32_t w = GameCanvas::width;
    const Char& me = *Char::me();
    // 1. The classic interface's figures.
    if (!GameCanvas::isNewInterface) {
        // The frame time turned into a rate: 0.02 s gives 50. A zero delta shows 0 instead of
        // dividing by it.
        const float dt = host::loop().unscaledDeltaSeconds();
        const int32_t fps = dt > 0 ? int32_t(std::nearbyint(1.0f / dt)) : 0;
        text(g, cached(kFps).get(nullptr, fps, 0, 0, [&] { return std::to_string(fps); }), 6, 34, 4, FontStyle::LEFT);
        // The open chat field hides the figures and the map line; the frame rate stays.
        if (!ChatTextField::getInstance().showing) {
            // Both figures are centred on the bar, which starts at x 84: a width of 100 puts them
            // at 134.
            const int32_t bar = int32_t(GameScr::hpBarWidth);
            outlined(g, cached(kHp).get(nullptr, me.hp, 0, 0, [&] { return grouped(me.hp); }), bar / 2 + 84, 4, 1, FontStyle::CENTER);
            outlined(g, cached(kMp).get(nullptr, me.mp, 0, 0, [&] { return grouped(me.mp); }), bar / 2 + 84, 17, 2, FontStyle::CENTER);
            outlined(g, mapLine(kMapLine), 84, 28, 3, FontStyle::LEFT);
        }
    }
    // 2, 3. The crystallisation and the money.
    if (autoCrystallize) {
        const Item* target = crystallizeTarget.get();
        text(g, cached(kStateLine).get(nullptr, crystallizeState, 0, 0, [] { return "Trạng thái: " + crystallizeStateText(); }),
             w / 2, 72, 7, FontStyle::CENTER);
        // Keyed by the item's address alone, so the name is read again when another item becomes
        // the target, or none.
        text(g, cached(kTargetLine).get(target, 0, 0, 0, [target] {
            return target && target->template_ ? target->template_->name : std::string("Chưa có");
        }), w / 2, 82, 4, FontStyle::CENTER);
        // Without a target the line shows -1, whatever count the last item left behind.
        const int32_t stars = target ? currentStars : -1;
        text(g, cached(kStarsLine).get(nullptr, stars, 0, 0, [stars] { return "Số sao: " + std::to_string(stars); }), w / 2, 92,
             3, FontStyle::CENTER);
        text(g, cached(kGoalLine).get(nullptr, targetStars, 0, 0, [] { return "Số sao cần đập: " + std::to_string(targetStars) + " sao"; }),
             w / 2, 102, 24, FontStyle::CENTER);
    }
    if (autoCrystallize || autoLuckyWheel) {
        text(g, cached(kGemsLine).get(nullptr, me.gems, me.rubies, 0, [&] {
            return "Ngọc xanh: " + grouped(me.gems) + " - Hồng ngọc: " + grouped(me.rubies);
        }), w / 2, 112, 2, FontStyle::CENTER);
        // A bag without bars shows 0. The figure is the quantity of the one stack that was found.
        const auto bar = bagItemAt(bagIndexOf(kGoldBar));
        const int64_t bars = bar ? bar->quantity : 0;
        text(g, cached(kGoldLine).get(nullptr, me.gold, bars, 0, [&] {
            return "Vàng: " + grouped(me.gold) + " - Thỏi vàng : " + grouped(bars);
        }), w / 2, 122, 4, FontStyle::CENTER);
    }
    // 4. The pet's figures, polled every 2 s.
    if (petInfo) {
        // The poll goes out from the paint path, so it pauses while the overlay is not drawn or
        // petInfo is off. Stamping the time on sending keeps a slow reply from causing a request
        // per frame.
        if (now() - petPollTime > 2000) {
            RequestSender::getInstance().requestPetInfo();
            petPollTime = now();
        }
        const auto pet = Char::pet();
        const auto& menu = GameScr::getInstance().cmdMenu;
        // The block hangs below the command menu's button, or from the top of the screen without
        // one. The rows run from y0 + 50 to y0 + 100.
        const int32_t y0 = menu ? menu->y : 0;
        outlined(g, "Đệ tử:", 10, y0 + 40, 4, FontStyle::LEFT);
        if (pet) {
            static const char* const kLabels[] = {"SM: ", "TN: ", "SĐ: ", "HP : ", "MP : ", "Giáp: "};
            // Must keep the order and the count of kLabels, since one index picks the label, the
            // value and the cache slot.
            const int64_t values[] = {pet->power, pet->potential, pet->damage, pet->hp, pet->mp, pet->defence};
            for (size_t i = 0; i < 6; ++i) {
                const std::string& line = cached(kPetLines + i).get(nullptr, values[i], 0, 0, [&] { return kLabels[i] + grouped(values[i]); });
                outlined(g, line, 10, y0 + 50 + 10 * int32_t(i), 3, FontStyle::LEFT);
            }
        }
    }
    // 5. The boss notices.
    if (bossNotices) {
        // Rows are painted at y - 20, so the first is at 52, under the title at 40. After two
        // notices y is 92 and the bracket ends at 76, beside the second row.
        int32_t widest = 0, y = 72;
        size_t slot = kNotices;
        for (const auto& n : bossNoticeList) {
            // A skipped notice uses up neither a row nor a slot. The sixth would reach into slots
            // 25 and up, which hold the place names.
            if (!n || slot >= kNotices + 5) continue;
            widest = std::max(widest, paintNotice(g, *n, w - 5, y - 20, slot++));
            y += 10;
        }
        if (widest > 0) paintTitle(g, bossNoticeTitle, w - 5, 40, widest, y - 16);
    }
    // 6. The other characters of the zone: bosses first, then the others.
    if (showZoneCharacters) {
        // Refilled every frame in drawing order, so entry i is the character whose row was painted
        // at first + 10 * i.
        drawnCharacters.clear();
        // Starts under the notices: three of them give 72 + 30 = 102, with the title at 90. With
        // notices off it starts at 52.
        const int32_t first = bossNotices ? 72 + 10 * bossNoticeList.size() : 52;
        const int32_t limit = GameCanvas::height - GameScr::hudBottomInset - 40;
        int32_t y = first, widest = 0;
        size_t slot = kRows;
        // Two walks over the same list put the first group on top without sorting, keeping the
        // players' order within each group.
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (const auto& c : GameScr::players) {
                if (!c || c.get() == &me || c->name.empty() || c->isHidden || c->skipPaint) continue;
                if (listedAsOther(*c) != (pass == 1)) continue;
                // The referee gets no row. The slot is not advanced on a skip, so the next
                // character takes it over and misses the cache through its different address.
                if (cached(slot).get(c.get(), int64_t(c->name.size()), 0, 0, [&] { return utf8::toLower(c->name); }) == "trọng tài")
                    continue;
                // Stops at the bottom of the free screen or at the 35th row, when slot reaches 98.
                // The break leaves just this pass; the second can add its own dots but no further
                // row, since both conditions still hold.
                if (y > limit || slot + 1 >= kRows + 2 * kMaxRows) {
                    outlined(g, "...", w - 2, y, 18, FontStyle::RIGHT);
                    y += 10;
                    break;
                }
                // The first match decides: boss group, focused character, clan mate, others. The
                // test for a clan id above 0 keeps two characters without a clan from counting as
                // mates.
                const int32_t styleId = pass == 0 ? 15 : c == me.focusChar ? 13 : (me.clanId > 0 && c->clanId == me.clanId) ? 17 : 18;
                // Race and mode share the third key: race 2 with mode 5 gives 37. Pairs stay
                // distinct while the mode is 0 to 15.
                const std::string& row = cached(slot + 1).get(c.get(), c->hp, c->hpFull, c->race * 16 + c->pkMode, [&] {
                    return c->name + " [" + SystemUtil::shortAmount(c->hp) + "/" + SystemUtil::shortAmount(c->hpFull) + "] - " +
                           planetText(*c);
                });
                slot += 2;
                const int32_t rw = style(styleId).getWidth(row);
                widest = std::max(widest, rw);
                g.fillRectAlpha(w - 2 - rw - 2, y + 3, rw + 2, 10, 0x000000, 0.2f);
                outlined(g, row, w - 2, y, styleId, FontStyle::RIGHT);
                drawnCharacters.push_back(c);
                y += 10;
            }
        }
        if (!drawnCharacters.empty()) paintTitle(g, mapLine(kZoneTitle), w - 2, first - 12, widest, y + 2);
    }
    // 7. The focused character's state.
    if (me.focusChar && !GameCanvas::isNewInterface && me.canAttackChar(me.focusChar)) {
        const Char& f = *me.focusChar;
        outlined(g, cached(kFocusLine).get(&f, f.hp, f.hpFull, 0, [&] {
            return f.name + " [" + grouped(f.hp) + " / " + grouped(f.hpFull) + "]";
        }), w / 2, 70, 4, FontStyle::CENTER);
        int32_t y = 80;
        // y moves on just for a state that is on, so the lines close up: a shield and a stun alone
        // stand at 80 and 90.
        const auto line = [&](bool on, const char* s, int32_t styleId) {
            if (!on) return;
            text(g, s, w / 2, y, styleId, FontStyle::CENTER);
            y += 10;
        };
        line(f.hasShield, "Khiên năng lượng", 2);
        line(f.formType == 1, "Biến khỉ", 24);
        line(f.isHypnotized, "Bị thôi miên", 5);
        line(f.boundBy != 0, "Bị trói", 1);
        line(f.isStunned, "Bị choáng", 3);
    }
    // 8. Lines to the bosses.
    if (lineToBoss) {
        g.setColor(0xFF0000);
        // The rfind from position 0 is a starts-with test: bosses whose name begins with a capital
        // "Đ" get no line. Subtracting the camera turns world positions into screen positions.
        for (const auto& c : GameScr::players)
            if (c && c->pkMode == 5 && c->name.rfind("Đ", 0) != 0)
                g.drawLine(me.x - GameScr::cameraX, me.y - GameScr::cameraY, c->x - GameScr::cameraX, c->y - GameScr::cameraY);
    }
    // 9. The menu button.
    if (const auto& img = GameScr::imgModButton) {
        // The hover test covers the image's own rectangle, the same one touchStep uses for the
        // tap.
        const int32_t bx = GameScr::modButtonX, by = GameScr::modButtonY;
        g.drawImage(img, bx, by, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        const int32_t iw = img->getWidth(), ih = img->getHeight();
        if (GameCanvas::isMouseIn(bx, by, iw, ih) && GameScr::imgFocus2)
            g.drawImage(GameScr::imgFocus2, bx + iw / 2, by + ih / 2, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
    // 10.
    drawBanner(g);
}

// Besides painting, this records where the joystick is, which touchStep relies on for its hit
// tests. While something covers the game screen it returns early and the last centre stays.
void ModSettings::drawJoystickButtons(DrawContext& g, int32_t centreX, int32_t centreY) {
    if (Main::isPC || GameCanvas::currentDialog || ChatPopup::current || (GameCanvas::menu && GameCanvas::menu->showing) ||
        GameScr::getInstance().isOverlayOpen() || (GameCanvas::panel && GameCanvas::panel->isShown) ||
        ChatTextField::getInstance().showing || Char::me()->powerLevel <= 0)
        return;
    if (!shortcutButtons && !mapButtons) return;
    joystickX = centreX;
    joystickY = centreY;
    // At least 1, so that a size of 0 still leaves a hit area of one point; touchStep applies the
    // same floor.
    const int32_t s = std::max(1, buttonSize);
    for (int32_t i = 0; i < 6; ++i) {
        if (kButtons[i].shortcut ? !shortcutButtons : !mapButtons) continue;
        int32_t x = 0, y = 0;
        buttonPoint(i, centreX, centreY, x, y);
        const bool pressed = GameCanvas::pointerDown && hit(GameCanvas::pointerX, GameCanvas::pointerY, x, y, s);
        // Two images per button, released then pressed: button 4 held down takes image 9. A
        // missing image leaves the button unpainted, though touchStep still accepts its tap.
        const size_t index = size_t(2 * i + (pressed ? 1 : 0));
        if (index < buttonImages.size() && buttonImages[index])
            g.drawImage(buttonImages[index], x, y, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
}

// Handles a finished tap. Clearing releasePending claims it, so a tap that hits nothing here is
// left for other handlers.
void ModSettings::touchStep() {
    if (!(GameCanvas::releasePending && GameCanvas::pressValid)) return;
    // The buttons lie on the game screen: a tap meant for a panel, menu or dialog over it is theirs.
    if (GameCanvas::currentScreen.get() != &GameScr::getInstance() || GameCanvas::menu->showing ||
        GameCanvas::currentDialog || (GameCanvas::panel && GameCanvas::panel->isShown))
        return;
    const int32_t px = GameCanvas::pointerX, py = GameCanvas::pointerY;
    if (const auto& img = GameScr::imgModButton;
        img && GameCanvas::isPointerIn(GameScr::modButtonX, GameScr::modButtonY, img->getWidth(), img->getHeight())) {
        // Claimed before the menu opens, so the same release is not taken again as a choice in it.
        GameCanvas::releasePending = false;
        openModMenu();
        return;
    }
    // Placed after the menu button, which therefore works on a PC and without touch, while the
    // joystick buttons do not.
    if (Main::isPC || !GameCanvas::isTouch || (!shortcutButtons && !mapButtons) || GameScr::getInstance().isInputLocked()) return;
    const int32_t s = std::max(1, buttonSize);
    for (int32_t i = 0; i < 6; ++i) {
        if (kButtons[i].shortcut ? !shortcutButtons : !mapButtons) continue;
        int32_t x = 0, y = 0;
        buttonPoint(i, joystickX, joystickY, x, y);
        if (!hit(px, py, x, y, s)) continue;
        GameCanvas::releasePending = false;
        switch (i) {
            case 0: useItemByTemplate(194); break;
            case 1: useEarring(); break;
            case 2:
                // Set before the request goes out, so the flag is already up when the reply
                // arrives.
                zoneListRequested = true;
                RequestSender::getInstance().requestZoneList();
                break;
            case 3: AutoPosition::getInstance().goRight(); break;
            case 4: AutoPosition::getInstance().goMiddle(); break;
            default: AutoPosition::getInstance().goLeft(); break;
        }
        // One tap triggers one button; where two squares overlap, the lower index wins.
        return;
    }
}

// ---------------------------------------------------------------- banner

void ModSettings::addBannerText(const std::string& text) {
    // While a banner runs the text just joins the queue and the position is left alone. Otherwise
    // it starts at three quarters of the width: 300 on a screen 400 wide, right of the box that
    // ends at 266.
    bannerTexts.add(text);
    if (bannerRunning) return;
    bannerRunning = true;
    bannerX = GameCanvas::width / 4 + GameCanvas::width / 2;
    bannerTime = now();
}

void ModSettings::bannerStep() {
    // At most one pixel per 10 ms. The time is taken afresh after each move, so a late call does
    // not catch up.
    if (!bannerRunning || now() - bannerTime < 10) return;
    --bannerX;
    bannerTime = now();
    const int32_t w = GameCanvas::width;
    if ((bannerTexts.size() == 0)) {
        bannerRunning = false;
        return;
    }
    // Measured in style 13, the one drawBanner paints with. On a width of 400 a text 80 wide
    // leaves the queue below x = 200 - 80 - 100 = 20, when its end is left of the box at 134; the
    // next one starts at 300.
    if (bannerX < w / 2 - style(13).getWidth(bannerTexts.first()) - 100) {
        bannerX = w / 2 + 100;
        bannerTexts.removeAt(0);
        // Stopping here lets the next addBannerText place its text at the start again.
        if ((bannerTexts.size() == 0)) bannerRunning = false;
    }
}

void ModSettings::drawBanner(DrawContext& g) {
    if ((bannerTexts.size() == 0)) return;
    const int32_t w = GameCanvas::width, left = w / 2 - w / 6, width = 2 * (w / 6);
    // The clip cuts the text and the tick at the box's edges while they slide through. On a width
    // of 400 the box runs from 134 to 266.
    g.setClip(left, 50, width, 12);
    g.fillRectAlpha(left, 50, width, 12, 0x000000, 0.6f);
    outlined(g, bannerTexts.first(), bannerX, 50, 13, FontStyle::LEFT);
    drawTick(g, true, bannerX - 12, 51);
    // Without this, whatever is painted next would be cut to the banner's box.
    GameScr::resetClip(g);
}
