// The panel's paint: the frame, the header box with its avatar, the money bar, the title or the tab
// strip, then the painter of the type and tab, and over it the stats box, the detail popup and the
// close button. Also the helpers every list painter shares: the list frame, the scroll arrows, the
// upgrade grades and their colours, the rarity fonts and the option marks.
#include <algorithm>
#include <array>
#include <charconv>

#include "base/Guard.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/RankEntry.h"
#include "world/WorldPopup.h"

namespace {

// Anchor values are bits, so a horizontal and a vertical one are joined with | to say which point
// of an image lands on the given position.
constexpr int32_t kHC = DrawContext::ANCHOR_HCENTER, kVC = DrawContext::ANCHOR_VCENTER;
constexpr int32_t kCentre = kHC | kVC;
constexpr int32_t kRule = 0xCE5E0C;

// The drawing context's translation cancelled, its top offset kept.
void cancelTranslation(DrawContext& g) {
    // The first call brings the origin back to zero whatever was added before, so the second sets
    // an absolute offset. Without the first, offsets left by an earlier painter would add up.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.translate(0, DrawContext::keyboardOffset);
}

// The titles of the types that show one line instead of the tab strip, and whether they centre on
// the list (else on the tab).
struct Title {
    const char* text;
    // True centres the text at listX + listW / 2, false at the middle of the first tab's place,
    // tabStripX + tabWidth / 2.
    bool onList;
};

// A null result is a normal answer: it tells paintTitle to draw the tab strip. The titles are
// static, so the returned pointer stays valid after the call.
const Title* titleOf(const TabPanel& p) {
    static const Title chest{"Rương đồ", true}, zones{"Chọn khu vực", false}, map{"Bản đồ", false},
        bag{"Trang bị", false}, messages{"Tin nhắn [Ấn để chat]", false}, missions{"Nhiệm vụ thành tích", true},
        actions{"Bạn muốn làm gì", false}, friends{"Bạn bè", true}, combine{"Nâng cấp", true}, trade{"Item nhận", true},
        travel{"Chọn nơi muốn đến", false}, top{"", true}, enemies{"Kẻ thù", true}, side{"Kí gửi", false},
        flags{"Đổi cờ", true}, settings{"Cấu hình", true}, account{"Tài khoản", true}, autos{"Chức năng auto", true},
        notices{"Thông báo Boss", true}, mod{"Chức Năng MOD", true}, stats{"Thông tin player", true};
    // The chest and the combine have a title only while a second panel exists. With a single panel
    // they need the tab strip to reach their other tab, so they return null then.
    const bool second = GameCanvas::panel2 != nullptr;
    switch (p.panelType) {
        case TabPanel::CHEST: return second ? &chest : nullptr;
        case TabPanel::ZONES: return &zones;
        case TabPanel::MAP: return &map;
        case TabPanel::BAG_RIGHT: return &bag;
        case TabPanel::MESSAGES: return &messages;
        case TabPanel::ACHIEVEMENTS: return &missions;
        case TabPanel::CHAR_ACTIONS: return &actions;
        case TabPanel::FRIENDS: return &friends;
        case TabPanel::COMBINE: return second ? &combine : nullptr;
        // In a trade the second panel shows one list and gets a title, while the first panel keeps
        // its tabs.
        case TabPanel::TRADE: return p.isSecondPanel() ? &trade : nullptr;
        case TabPanel::TRAVEL: return &travel;
        case TabPanel::TOP_LIST: return &top;
        case TabPanel::ENEMIES: return &enemies;
        case TabPanel::SIDE_SHOP: return &side;
        case TabPanel::FLAGS: return &flags;
        case TabPanel::SETTINGS: return &settings;
        case TabPanel::ACCOUNT: return &account;
        case TabPanel::AUTO_FUNCTIONS: return &autos;
        case TabPanel::NOTICES:
        case TabPanel::NOTICE_TEXT: return &notices;
        case TabPanel::AUTO_SWITCHES: return &mod;
        case TabPanel::STATS_TEXT: return &stats;
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- the frame

void TabPanel::paint(DrawContext& g) {
    // Start from a known origin, then move by the slide. Everything painted below shifts left by
    // slideOffset, so the whole panel slides as one piece.
    cancelTranslation(g);
    g.translate(-slideOffset, 0);
    g.translate(panelX, panelY);
    const auto& first = GameCanvas::panel;
    // The test reads the first panel's combineStep even when this is the second panel, so both
    // stop their normal painting together. A step of -1 means that no combine scene is running.
    if (first && first->combineStep != -1) {
        // The combine's result takes the whole first panel; the second shows nothing meanwhile.
        if (first.get() == this) paintCombineScene(g);
        // The early return has to leave the clip reset too, just as the normal end of the paint
        // does.
        GameScr::resetClip(g);
        return;
    }
    if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintPanelFrame(panelX, panelY, panelW, panelH, g);
    guard::run("TabPanel.paintHeader", [&] { paintHeader(g); });
    paintMoneyBar(g);
    paintTitle(g);
    // One copy of the tab serves all the cases below, and the tab's meaning depends on panelType:
    // tab 0 is the quest in MAIN but the box in CHEST.
    const int32_t tab = currentTab;
    switch (panelType) {
        case MAIN:
            // The place of the clan tab depends on the number of main tabs. With five, tab 3 is
            // the clan and tab 4 the functions; with four there is no clan tab and tab 3 falls
            // through to the functions.
            if (tab == 0) paintQuest(g);
            else if (tab == 1) paintBag(g);
            else if (tab == 2) paintPotential(g);
            else if (tab == 3 && mainTabs.size() != 4) paintClan(g);
            else paintFunctions(g);
            break;
        case SHOP:
        case SIDE_SHOP: paintShop(g); break;
        case CHEST: tab == 0 ? paintChest(g) : paintBag(g); break;
        case ZONES: paintZones(g); break;
        case MAP: paintPlanetMap(g); break;
        case BAG_RIGHT: paintBag(g); break;
        case MESSAGES: paintMessages(g); break;
        case ACHIEVEMENTS: paintAchievements(g); break;
        case CHAR_ACTIONS: paintCharActions(g); break;
        case FRIENDS: paintFriends(g); break;
        case COMBINE: tab == 0 ? paintCombine(g) : paintBag(g); break;
        case TRADE:
            // The first panel's tab 0 is the own bag. Otherwise paintTrade gets true for tab 1
            // alone, so the first panel's tab 2 and the second panel's tab 0 both pass false.
            if (tab == 0 && !isSecondPanel()) paintBag(g);
            else paintTrade(g, tab == 1);
            break;
        case TRAVEL: paintTravelList(g); break;
        case TOP_LIST: paintTopList(g); break;
        case ENEMIES: paintEnemies(g); break;
        case FLAGS: paintFlagList(g); break;
        case SETTINGS: paintSettings(g); break;
        case ACCOUNT: paintAccounts(g); break;
        case PET:
        case PET2: {
            // Both disciple types share their painters, and this flag picks whose data they read.
            // Tabs past 2 show the own bag, which needs no flag.
            const bool second = panelType == PET2;
            if (tab == 0) paintPetEquipment(g, second);
            else if (tab == 1) paintPetInfo(g, second);
            else if (tab == 2) paintPetOrders(g);
            else paintBag(g);
            break;
        }
        case NOTICES: paintBossNotices(g); break;
        case NOTICE_TEXT: paintBossNoticeText(g); break;
        case GAME_INFO: paintGameInfo(g); break;
        case STATS_TEXT: paintTextLines(g); break;
        default: break;
    }
    // A list painter can leave the clip on its list, since endList puts back the origin but not
    // the clip. Without this reset the boxes painted next would be cut at the list's edge.
    GameScr::resetClip(g);
    if (isFigureBag()) paintCharInfoBox(g);
    paintDetailPopup(g);
    // The close button waits until the slide has reached its target, and it stays hidden while a
    // menu is showing.
    if (slideTarget == slideOffset && !(GameCanvas::menu && GameCanvas::menu->showing) && closeCommand)
        closeCommand->paint(g);
    // The painters moved the origin; the canvas's next painters start from none.
    GameScr::resetClip(g);
    // The icon picker comes last so that it covers the panel. It is placed from the screen's
    // origin, so the panel's own shift is cancelled first.
    if (iconPicker && iconPicker->isOpen) {
        cancelTranslation(g);
        iconPicker->paint(g);
        GameScr::resetClip(g);
    }
}

void TabPanel::paintHeader(DrawContext& g) {
    // Long names and tall pictures are cut at the box instead of running into the frame or the
    // list. This clip stays set after the header, so the money bar must widen it again.
    g.setClip(panelX + 1, panelY, panelW - 2, listY - 2);
    g.setColor(0x987B55);
    g.fillRect(panelX, panelY, panelW - 2, 50);
    const auto me = Char::me();
    const int32_t tab = currentTab;
    const auto own = [&] { paintAvatar(g, *me); };
    // The anchor is the bottom centre at y 50, the lower edge of the filled box, so pictures of
    // different heights all stand on the same line.
    const auto icon = [&](int32_t id) {
        ImageLoader::drawSmallImage(g, id, panelX + 25, 50, 0, kHC | DrawContext::ANCHOR_BOTTOM);
    };
    switch (panelType) {
        case MAIN:
            // The clan header paints the avatar itself, so this case leaves before own() would
            // draw it a second time.
            if (tab == 3 && mainTabs.size() == 5) {
                paintClanHeader(g);
                break;
            }
            own();
            if (tab == 0) paintOwnCharHeader(g);
            else if (tab == 1) isFigureBag() ? paintCharHeader(g, *me) : paintOwnStatsHeader(g);
            else if (tab == 2) paintPotentialHeader(g);
            else paintAccountHeader(g);
            break;
        case SETTINGS: case ACCOUNT: case AUTO_FUNCTIONS: case AUTO_SWITCHES:
            own();
            paintAccountHeader(g);
            break;
        case SHOP:
            // On a single panel the last shop tab gets the own avatar. paintShopHeader makes the
            // same test to choose its text, so change both together or the picture and the text
            // will disagree.
            if (currentTab == int32_t(tabLabels.size()) - 1 && !GameCanvas::panel2) own();
            else if (me->npcTalking) paintAvatar(g, *me->npcTalking);
            paintShopHeader(g);
            break;
        case CHEST:
            if (tab == 0) {
                icon(526);
                paintChestHeader(g);
            } else {
                own();
                paintOwnStatsHeader(g);
            }
            break;
        case ZONES:
            icon(561);
            paintZoneHeader(g);
            break;
        case MAP:
        case TRAVEL:
            own();
            paintMapHeader(g);
            break;
        case COMBINE:
            if (tab == 0) {
                // The combine can be open with no NPC in conversation, so a fixed icon stands in
                // for the NPC's avatar.
                if (me->npcTalking) paintAvatar(g, *me->npcTalking);
                else icon(1410);
                paintCombineHeader(g);
            } else {
                own();
                paintOwnCharHeader(g);
            }
            break;
        case TRADE:
            // Tabs 0 and 1 of the first panel show the own side with the steps of the trade. The
            // remaining tab and the second panel show the partner, and the box stays empty while
            // targetChar is null.
            if (tab <= 1 && !isSecondPanel()) {
                own();
                paintTradeHeader(g);
            } else if (targetChar) {
                paintAvatar(g, *targetChar);
                paintCharHeader(g, *targetChar);
            }
            break;
        case CHAR_ACTIONS:
            if (targetChar) {
                paintAvatar(g, *targetChar);
                paintCharHeader(g, *targetChar);
            }
            break;
        case PET:
        case PET2: {
            const bool second = panelType == PET2;
            // The own bag tab leaves before the disciple is read. For the other tabs the disciple
            // of the chosen kind must exist, because the pointer is dereferenced below.
            if (tab == 3) {
                own();
                paintOwnStatsHeader(g);
                break;
            }
            paintAvatar(g, *(second ? Char::pet2() : Char::pet()));
            if (tab == 0) paintPetHeader(g, second);
            else if (tab == 1) paintPetStatsHeader(g, second);
            else paintPetStateHeader(g, second);
            break;
        }
        // These two types keep just the filled box, without an avatar or text. Without the case
        // they would fall to the default and show the own character.
        case 5:
        case 6: break;
        default:
            own();
            paintOwnCharHeader(g);
            break;
    }
}

// A negative avatar id means the character has none. Both ways of drawing use the same
// bottom-centre point, so the picture stands in the same place either way.
void TabPanel::paintAvatar(DrawContext& g, const Char& c) {
    const int32_t avatar = c.avatarId();
    if (avatar >= 0) {
        ImageLoader::drawSmallImage(g, avatar, panelX + 25, 50, 0, kHC | DrawContext::ANCHOR_BOTTOM);
        return;
    }
    // No avatar: the head part's first picture stands in (an NPC's head is its kind's).
    const auto* npc = dynamic_cast<const Npc*>(&c);
    const auto part = GameScr::partById(npc && npc->template_ ? npc->template_->headId : c.headId);
    // A head with no known part, or a part without pictures, leaves the avatar's place empty.
    if (!part || part->images.empty()) return;
    ImageLoader::drawSmallImage(g, part->images[0].imageId, panelX + 25, 50, 0, kHC | DrawContext::ANCHOR_BOTTOM);
}

void TabPanel::paintMoneyBar(DrawContext& g) {
    // The partner's side of a trade has no money bar, as the amounts below are the own
    // character's.
    if (panelType == TRADE && (currentTab == 2 || isSecondPanel())) return;
    // paintHeader left the clip on the header box, and the bar lies at the bottom of the panel, so
    // without this call nothing of it would show.
    clipToScreen(g);
    // The bar is 14 pixels high and ends one pixel above panelH: with a panelH of 300 it fills
    // rows 285 to 298.
    const int32_t x = panelX, y = panelH - 15;
    g.setColor(0xB49F84);
    g.fillRect(x + 1, y, panelW - 2, 14);
    g.setColor(kRule);
    g.fillRect(x + 1, y, panelW - 2, 1);
    const auto me = Char::me();
    g.drawImage(imgGold, x + 11, panelH - 7, kCentre);
    g.drawImage(imgGem, x + 75, panelH - 8, kCentre);
    g.drawImage(imgLockedGem, x + 130, panelH - 8, kCentre);
    FontStyle* money = FontStyle::yellowSmall.get();
    FontStyle* edge = FontStyle::blackSmall.get();
    // If either font is missing the icons stay and the amounts are left out. The bordered text
    // needs both, the second one for its edge.
    if (!money || !edge) return;
    money->drawStringBordered(g, me->goldText, x + 24, panelH - 13, FontStyle::LEFT, *edge);
    money->drawStringBordered(g, me->gemText, x + 85, panelH - 13, FontStyle::LEFT, *edge);
    money->drawStringBordered(g, me->lockedGemText, x + 140, panelH - 13, FontStyle::LEFT, *edge);
}

void TabPanel::paintTitle(DrawContext& g) {
    if (const Title* t = titleOf(*this)) {
        // The top list's entry in the table has an empty text, because its caption is set at run
        // time in topListName.
        const std::string_view caption = panelType == TOP_LIST ? std::string_view(topListName) : t->text;
        const int32_t cx = t->onList ? listX + listW / 2 : tabStripX + tabWidth / 2;
        paintText(g, 5, caption, cx, 59, FontStyle::CENTER);
        g.setColor(kRule);
        g.fillRect(panelX + 1, 78, panelW - 2, 1);
        return;
    }
    // The shift stays for the list painter after the strip; the paint's end resets it.
    if (currentTab == 3 && mainTabs.size() != 4) g.translate(-slideOffset, 0);
    for (int32_t t = 0; t < int32_t(tabLabels.size()); ++t) {
        const int32_t x = tabStripX + t * tabWidth;
        const bool current = t == currentTab;
        // The frame is one pixel narrower than the tab's step, which leaves a thin gap between
        // neighbours.
        WorldPopup::paintFrame(g, x, 52, tabWidth - 1, 25, current ? 1 : 0, true);
        if (t == pressedTab) g.drawImage(GroundItem::flareImage, x + tabWidth / 2, 62, kCentre);
        const auto& label = tabLabels[size_t(t)];
        const int32_t style = current ? 12 : 14;
        // A label holds one or two lines. A single line sits at y 59, near the middle of the
        // 25-pixel tab, while two lines sit at 53 and 64. A label with no entries at all draws the
        // bare frame.
        const bool oneLine = label.size() < 2 || label[1].empty();
        if (!label.empty() && !label[0].empty())
            paintText(g, style, label[0], x + tabWidth / 2, oneLine ? 59 : 53, FontStyle::CENTER);
        if (!oneLine) paintText(g, style, label[1], x + tabWidth / 2, 64, FontStyle::CENTER);
    }
    // While a clan message waits, the flare shows on one tick in four and so blinks. Five labels
    // mean that the clan tab exists at index 3; with a tabWidth of 30 its middle is tabStripX +
    // 105.
    if (panelType == MAIN && tabLabels.size() == 5 && GameScr::clanMessagePending && GameCanvas::gameTick % 4 == 0)
        g.drawImage(GroundItem::flareImage, tabStripX + 3 * tabWidth + tabWidth / 2, 77,
                    kHC | DrawContext::ANCHOR_BOTTOM);
    g.setColor(kRule);
    g.fillRect(1, 78, panelW - 2, 1);
}

// ---------------------------------------------------------------- the top list and the popup

void TabPanel::paintTopList(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    // Only rows that touch the window are drawn. With scrollY 50 and listH 120, first is 2 and
    // last is 170 / 24 + 1 = 8, so rows 2 to 7 are painted. The range counts 24 pixels a row while
    // positions use rowHeight, so the two must agree.
    const int32_t first = scrollY / 24, last = std::min(rowCount, (scrollY + listH) / 24 + 1);
    const auto me = Char::me();
    // A list pulled past its top has a negative scrollY, which could give a negative first row;
    // the loop then starts at 0.
    for (int32_t i = std::max(0, first); i < last; ++i) {
        const auto entry = list15.get(i);
        // A missing entry leaves its place blank. The rows after it don't move up, so row numbers
        // still match selectedRow.
        if (!entry) continue;
        // The row is filled one pixel short of its height, so that a line of background separates
        // it from the next.
        const int32_t y = listY + i * rowHeight, h = rowHeight - 1;
        const bool selected = i == selectedRow;
        g.setColor(selected ? 0x919600 : 0x987B55);
        g.fillRect(listX, y, 24, h);
        g.setColor(selected ? 0xF9FF4A : 0xE7DFD2);
        g.fillRect(listX + 24, y, listW - 24, h);
        paintRowHead(g, Char::avatarForHead(entry->headId), entry->headId, listX, y, 3);
        // The player's own row is found by comparing names, and its name is drawn in another
        // style.
        paintText(g, entry->name == me->name ? 6 : 5, entry->name, listX + 29, y, FontStyle::LEFT);
        paintText(g, 14, entry->info, listX + listW - 5, y + 11, FontStyle::RIGHT);
        // lineText is scratch storage shared by the painters. A line composed in it must be drawn
        // before the same slot is filled again.
        std::string& rank = lineText[0];
        rank.assign("Hạng: ");
        appendNumber(rank, entry->rank);
        paintText(g, 14, rank, listX + 29, y + 11, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

// The picture goes over the popup in a fixed order of preference: a look given as head, body and
// leg ids, then a character, then an icon. A value of -1 in detailLook[0] or detailIcon means that
// it is not set.
void TabPanel::paintDetailPopup(DrawContext& g) {
    if (!detailPopup) return;
    detailPopup->paint(g);
    const int32_t x = detailPopup->x, y = detailPopup->y;
    if (detailLook[0] != -1) {
        if (!lookChar) lookChar = std::make_shared<Char>();
        lookChar->headId = detailLook[0];
        lookChar->bodyId = detailLook[1];
        lookChar->legId = detailLook[2];
        lookChar->paintBody(g, x + 20, y + 45, 1, 0, false);
    } else if (detailChar) {
        detailChar->paintBody(g, x + 20, y + 45, 1, 0, false);
    } else if (detailIcon != -1) {
        ImageLoader::drawSmallImage(g, detailIcon, x + 14, y + 14, 0, kCentre);
    }
}

// ---------------------------------------------------------------- list helpers

void TabPanel::beginList(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dx, int32_t dy) {
    // There is one saved origin per panel, so lists can't be nested: a second beginList before
    // endList would overwrite it.
    listOriginX = g.translateX;
    listOriginY = g.translateY;
    // The clip is set before the scroll shift. It therefore stays on the list's window while the
    // rows move beneath it; the other order would scroll the window along with the rows.
    g.setClip(x, y, w, h);
    g.translate(dx, dy);
}

void TabPanel::endList(DrawContext& g) {
    // translateX and translateY hold the offset multiplied by the zoom, while translate takes
    // unscaled units, hence the division. At zoom 2, a saved 40 and a current -60 give a move of
    // 50. The move is worked out from the saved origin, so shifts made by a row painter are undone
    // too.
    g.translate((listOriginX - g.translateX) / DrawContext::zoom, (listOriginY - g.translateY) / DrawContext::zoom);
}

// An avatar is drawn at the row's corner as it is. Without one (-1), the head part's first picture
// is used with its own offsets, and dy moves that picture alone.
void TabPanel::paintRowHead(DrawContext& g, int32_t avatarId, int32_t headId, int32_t x, int32_t y, int32_t dy) {
    if (avatarId != -1) {
        ImageLoader::drawSmallImage(g, avatarId, x, y, 0, 0);
        return;
    }
    const auto part = GameScr::partById(headId);
    if (!part || part->images.empty()) return;
    const auto& pic = part->images[0];
    ImageLoader::drawSmallImage(g, pic.imageId, x + pic.dx, y + pic.dy + dy, 0, 0);
}

void TabPanel::paintScrollArrows(DrawContext& g) {
    const auto& arrows = Mob::hpImage;
    // A paged shop shows both arrows whatever the scroll, because the list goes on over the
    // server's pages. The limits on currentTab also keep the index into serverPageCount in range,
    // so they must stand before it.
    const bool paged = GameCanvas::panel.get() == this && shopKind == 2 && currentTab >= 0 && currentTab < 5 &&
                       serverPageCount[size_t(currentTab)] >= 2;
    const bool rows = rowCount > 0;
    // The up arrow appears from 25 pixels of scroll and the down arrow goes away at scrollMax.
    // Both use the same 9 by 6 region of the image, told apart by the argument after its height.
    if (paged || (rows && scrollY >= 25)) g.drawRegion(arrows, 0, 0, 9, 6, 1, listX + listW - 12, listY + 3, 0);
    if (paged || (rows && scrollY < scrollMax)) g.drawRegion(arrows, 0, 0, 9, 6, 0, listX + listW - 12, listY + listH - 8, 0);
}

// The grades don't rise with the level: 9 gives 4, 10 gives 1, 11 gives 5, 12 gives 3, 13 gives 2,
// and 14 or more gives 6. They pick a look, so don't compare them as ranks. The two limits keep
// the table index within 0 to 4.
int32_t TabPanel::upgradeGrade(int32_t level) {
    if (level < 9) return 0;
    static constexpr std::array<int32_t, 5> kGrades = {4, 1, 5, 3, 2};
    return level >= 14 ? 6 : kGrades[size_t(level - 9)];
}

int32_t TabPanel::gradeColor(int32_t grade) {
    static constexpr std::array<int32_t, 6> kColoursByGrade = {0x2A8600, 0x6C0099, 0xBF4E02, 0x135D9A, 0xCAA200, 0xB10000};
    // Grades start at 1 and the table at 0. Level 12 has grade 3 and so takes entry 2, 0xBF4E02.
    // Grade 0 gives -1, which callers must test for before using it as a colour.
    return grade >= 1 && grade <= 6 ? kColoursByGrade[size_t(grade - 1)] : -1;
}

FontStyle* TabPanel::rarityFont(int32_t code) {
    // Codes 0 to 8 (6 is none); the item font for any other.
    static constexpr std::array<int32_t, 9> kStyles = {5, 6, 2, 7, 19, 9, 12, 1, 4};
    // The range is tested before the table is read, so any code may be passed in. Code 4 gives
    // style 19, while code 9 or -1 gives style 12.
    return colourFont(code >= 0 && code < 9 ? kStyles[size_t(code)] : 12);
}

FontStyle* TabPanel::nameFont(const Item& item, FontStyle* plain) {
    // The option's value 1 to 4 is turned into a rarity code and then into a style: value 3 gives
    // code 8, which is style 4. Other values leave the plain font, and if several options match
    // the last one wins.
    static constexpr std::array<int32_t, 4> kCodes = {0, 2, 8, 7};
    FontStyle* f = plain;
    for (const auto& o : item.options)
        if (optionIdOf(o) == Item::OPTION_NAME_COLOUR && o.param >= 1 && o.param <= 4) f = rarityFont(kCodes[size_t(o.param - 1)]);
    return f;
}

int32_t TabPanel::gradeCellColour(const Item& item, int32_t plain) {
    int32_t colour = plain;
    for (const auto& o : item.options) {
        // Levels 1 to 8 pass this test but have grade 0, whose colour is -1, so the plain colour
        // stays for them. Of several coloured levels the last one counts.
        if (optionIdOf(o) != Item::OPTION_UPGRADE_LEVEL || o.param <= 0) continue;
        if (const int32_t c = gradeColor(upgradeGrade(o.param)); c != -1) colour = c;
    }
    return colour;
}

bool TabPanel::worseThanWorn(const Item& item) {
    // A negative compareState marks the item as worse. Items of type 5, and those without a
    // template, are not reported whatever their state.
    return item.compareState < 0 && item.template_ && item.template_->type != 5;
}

void TabPanel::paintOptionMark(DrawContext& g, int32_t optionId, int32_t x, int32_t y, int32_t height) {
    // The three ids must follow one another, since the distance from the first one is the index
    // into the three marks.
    if (optionId < Item::OPTION_34 || optionId > Item::OPTION_36) return;
    if (!optionMarksLoaded) {
        // The flag is set before the loading, so a picture that can't be loaded is not asked for
        // again on every paint.
        optionMarksLoaded = true;
        imgOptionMarks = {GameCanvas::loadImageX4("/mainImage/o_1.png"), GameCanvas::loadImageX4("/mainImage/o_2.png"),
                          GameCanvas::loadImageX4("/mainImage/o_3.png")};
    }
    const auto& mark = imgOptionMarks[size_t(optionId - Item::OPTION_34)];
    // Subtracting the picture's height puts the mark on the bottom edge of the cell, at its left
    // side.
    if (mark) g.drawImage(mark, x, y + height - DrawContext::imageHeight(mark), 0);
}

// ---------------------------------------------------------------- text helpers

void TabPanel::paintText(DrawContext& g, int32_t style, std::string_view s, int32_t x, int32_t y, int32_t align) {
    // A style without a font draws nothing, so callers can pass a style number without testing it.
    if (FontStyle* f = colourFont(style)) f->drawString(g, s, x, y, align);
}

void TabPanel::clipToScreen(DrawContext& g) {
    // The clip is given relative to the current origin, so the origin is subtracted to reach the
    // screen's corner: with the origin at x 100 the clip starts at -100.
    g.setClip(-g.getTranslateX(), -(g.translateY / DrawContext::zoom), GameCanvas::width, GameCanvas::height);
}

void TabPanel::appendNumber(std::string& s, int64_t v) {
    // The longest 64-bit number takes 20 characters with its sign, so 24 are enough and to_chars
    // can't run out of room. It writes no ending zero, which is why the end pointer is passed to
    // append.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
    s.append(digits.data(), end);
}

void TabPanel::appendOption(std::string& s, const ItemOption& o) {
    if (!o.optionTemplate) return;
    for (const char ch : o.optionTemplate->name) {
        // The template's name holds a # where the value belongs: "HP +#%" with 15 becomes "HP
        // +15%". The name is copied byte by byte, which leaves UTF-8 letters whole, as # is never
        // part of one.
        if (ch == '#') appendNumber(s, o.param);
        else s += ch;
    }
}

const std::string& TabPanel::itemName(const Item& item, bool optionText) {
    // The result lives in lineText[0], so it must be drawn or copied before another helper fills
    // that slot. Template 12 named X with upgrade 7 gives "[12] X [+7]".
    std::string& name = lineText[0];
    name.clear();
    name += '[';
    appendNumber(name, item.template_ ? item.template_->templateId : 0);
    name += "] ";
    if (item.template_) name += item.template_->name;
    const ItemOption* upgrade = nullptr;
    // No break here: if an item carries the upgrade option twice, the last one is shown.
    for (const auto& o : item.options)
        if (optionIdOf(o) == Item::OPTION_UPGRADE_LEVEL) upgrade = &o;
    if (upgrade) {
        name += " [+";
        if (optionText) appendOption(name, *upgrade);
        else appendNumber(name, upgrade->param);
        name += "]";
    }
    return name;
}

const std::string& TabPanel::optionLine(const Item& item, size_t count, bool firstAlways) {
    // This uses slot 1, so the name from itemName in slot 0 stays valid beside it.
    std::string& line = lineText[1];
    line.clear();
    const auto& opts = item.options;
    // count limits how many options are looked at, not how many are listed, so a hidden star
    // option still uses up one of them. firstAlways lets the option at index 0 through even if it
    // is a star option.
    for (size_t i = 0; i < opts.size() && i < count; ++i) {
        if (!(i == 0 && firstAlways) && !listedOption(opts[i])) continue;
        if (i > 0) line += ",";
        appendOption(line, opts[i]);
    }
    return line;
}

void TabPanel::paintItemCell(DrawContext& g, const Item& item, int32_t x, int32_t y, int32_t w, int32_t h, bool marks,
                             int32_t bob) {
    // bob moves the icon up or down alone; the marks, the glow and the quantity stay fixed to the
    // cell.
    if (item.template_) ImageLoader::drawSmallImage(g, item.template_->iconId, x + w / 2, y + h / 2 + bob, 0, kCentre);
    if (marks) {
        for (const auto& o : item.options) {
            // Both calls are made for each option, and each returns at once for ids that are not
            // its own.
            paintOptionMark(g, optionIdOf(o), x, y, h);
            paintOptionGlow(g, optionIdOf(o), o.param, x, y, w, h);
        }
    }
    // A single item shows no number. The quantity is composed in slot 2, so a name and an option
    // line held in slots 0 and 1 are kept.
    if (item.quantity <= 1) return;
    std::string& q = lineText[2];
    q.clear();
    appendNumber(q, item.quantity);
    if (FontStyle* f = colourFont(13)) f->drawString(g, q, x + w, y + h - f->getHeight(), FontStyle::RIGHT);
}

// The -1 for an option without a template lets callers compare ids without testing the pointer
// first.
int32_t TabPanel::optionIdOf(const ItemOption& o) { return o.optionTemplate ? o.optionTemplate->optionId : -1; }

bool TabPanel::listedOption(const ItemOption& o) {
    const int32_t id = optionIdOf(o);
    // The two star options are left out of the text lines. The filled stars can still show on the
    // cell, through paintOptionGlow.
    return id != Item::OPTION_STARS_FILLED && id != Item::OPTION_STAR_SLOTS;
}

const std::vector<std::string>& TabPanel::wrappedLines(FontStyle* font, const std::string& s, int32_t width) {
    // Font, width and text must all match, since any of them changes the line breaks. The returned
    // reference points into the cache, so use it before the next call, which may clear the cache.
    for (const auto& w : wrapCache)
        if (w.font == font && w.width == width && w.text == s) return w.lines;
    // A bounded cache: texts change rarely, a full one starts again.
    if (wrapCache.size() >= 64) wrapCache.clear();
    // The entry keeps its own copy of the text, because callers may pass a string that they fill
    // again later.
    WrappedText w{font, width, s, {}};
    if (font) w.lines = font->splitToLineArray(s, width);
    else w.lines = {s};
    wrapCache.push_back(std::move(w));
    return wrapCache.back().lines;
}

void TabPanel::paintOptionGlow(DrawContext& g, int32_t optionId, int32_t value, int32_t x, int32_t y, int32_t w,
                               int32_t h) {
    // The glow starts above the star limit and takes the excess as its strength. With a limit of
    // 8, a value of 10 passes 2, along with upgradeGrade(10), which is 1.
    if (optionId != Item::OPTION_STARS_FILLED || value <= ChatPopup::starLimit) return;
    paintBorderSparkle(g, x, y, w, h, value - ChatPopup::starLimit, upgradeGrade(value));
}
