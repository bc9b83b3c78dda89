// The openers of every panel type and the sizing of their lists.
#include <algorithm>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "core/ClanMessage.h"
#include "core/GameCanvas.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "game/InfoMessageBox.h"
#include "media/ClanRecord.h"
#include "base/SystemUtil.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace {

// The width setType gives every panel; two panels stand side by side when twice this fits.
constexpr int32_t kPanelWidth = 240;
// pickPageAtPointer divides by the same 20 as a literal, so the two must change together or a tap
// picks the wrong page.
constexpr int32_t kPageSize = 20;

// The comparison is strict: at a width of exactly 480 the bag stays a tab of the one panel.
bool twoPanelsFit() { return 2 * kPanelWidth < GameCanvas::width; }
// On touch no row is marked until one is tapped. Otherwise the first row is, giving the keys a
// place to start.
int32_t unselected() { return GameCanvas::isTouch ? -1 : 0; }
// The signed result matters: count(list) - 1 is -1 for an empty list, where an unsigned size would
// wrap to a huge number.
int32_t count(const auto& list) { return int32_t(std::size(list)); }

}  // namespace

// ---------------------------------------------------------------- the sizing rule

void TabPanel::sizeRows(int32_t rows, int32_t height, AboveMax above, bool resetSelection) {
    // Sets the row geometry, scroll range, scroll position and selection together. It reads listH
    // and the scroll remembered for currentTab, so the layout and the tab should be settled before
    // it is called.
    rowHeight = height;
    rowCount = std::max(0, rows);
    // The product is taken in 64 bits so that a long list cannot overflow. A list that fits gets
    // 0: 30 rows of 24 in a height of 200 give 520, while 5 rows give 0 instead of -80.
    scrollMax = int32_t(std::clamp<int64_t>(int64_t(rowCount) * rowHeight - listH, 0, INT32_MAX));
    // updateSlideAndScroll stores scrollY here on its steps, which is how a tab comes back to
    // where it was left.
    int32_t restored = currentTab >= 0 && size_t(currentTab) < tabScroll.size() ? tabScroll[size_t(currentTab)] : 0;
    if (restored < 0) restored = 0;
    // A remembered scroll past the end shows the end, or the top; the eased scroll never runs
    // past the end either way.
    if (restored > scrollMax) restored = above == AboveMax::Top ? 0 : scrollMax;
    // Setting both together leaves the easing no distance to cover, so the list appears at its
    // place without gliding there.
    scrollTarget = scrollY = restored;
    // A kept selection is capped to the last row and becomes -1 when the list is empty.
    if (resetSelection) selectedRow = unselected();
    else selectedRow = std::min(selectedRow, rowCount - 1);
}

int32_t TabPanel::pagedRows(int32_t n) {
    // Returns the rows of the current page: its items plus one more row. With 45 items, pages 0
    // and 1 have 21 rows and page 2 has 45 % 20 + 1 = 6. With 40, the last page is full and has 21
    // as well.
    const int32_t pages = (std::max(0, n) + kPageSize - 1) / kPageSize;
    slotPageCount = int8_t(std::min(pages, 127));
    // The page may lie past the end after items are gone, so it is pulled back to the last one.
    // The lower bound comes second because a page count of 0 would otherwise leave the page at -1.
    if (slotPage >= slotPageCount) slotPage = slotPageCount - 1;
    if (slotPage < 0) slotPage = 0;
    const bool lastPage = slotPage == slotPageCount - 1;
    return lastPage && n % kPageSize != 0 ? n % kPageSize + 1 : kPageSize + 1;
}

// ---------------------------------------------------------------- sizers

void TabPanel::sizeTravelList() { sizeRows(count(travelNames), 24, AboveMax::Cur, true); }

void TabPanel::sizeSideShop() {
    // The side shop sells from the fifth tab, and the list is empty when fewer tabs are loaded.
    const auto& tabs = Char::me()->shopTabs;
    sizeRows(tabs.size() > 4 ? count(tabs[4]) : 0, 24, AboveMax::Max, true);
}

void TabPanel::sizeBag(bool resetSelection) {
    const auto me = Char::me();
    const int32_t worn = count(me->worn), bag = count(me->bag);
    // The figure layout is not paged, so the page state is cleared. Up to 15 worn slots take 8
    // rows, further ones add rows of five, and the bag is rounded up to rows of five. With 16 worn
    // and 12 in the bag that is 9 + 3 = 12 rows.
    if (isFigureBag()) {
        slotPageCount = 0;
        slotPage = 0;
        sizeRows((worn < 16 ? 8 : (worn - 11) / 5 + 8) + (bag + 4) / 5, 25, AboveMax::Top, resetSelection);
        return;
    }
    // Worn items and the bag are paged as one run, so a page can hold the end of one and the start
    // of the other.
    sizeRows(pagedRows(worn + bag), 24, AboveMax::Top, resetSelection);
}

void TabPanel::sizeActionList() { sizeRows(actionCommands.size(), 24, AboveMax::Max, true); }

void TabPanel::sizeInPlace(int32_t rows, bool resetSelection) {
    // Used when a list changes while it is shown: the slide is ended so that the panel stands
    // still. The callers passing false keep the player's row, which is why their openers clear the
    // selection themselves.
    sizeRows(rows, 24, AboveMax::Max, resetSelection);
    slideTarget = slideOffset = 0;
}

void TabPanel::sizeList18() { sizeInPlace(list18.size(), false); }
void TabPanel::sizeFriends() { sizeInPlace(friends.size(), false); }
void TabPanel::sizeEnemies() { sizeInPlace(enemies.size(), false); }
void TabPanel::sizeList15() { sizeInPlace(list15.size(), false); }
void TabPanel::sizeList8() { sizeInPlace(messages.size() + 1, true); }

void TabPanel::sizeShopTab() {
    // The sell tab exists only when neither a second panel nor shop kind 2 rules it out. showsBag
    // tests the same three conditions, and the two must agree or the rows would be counted from
    // one list and treated as another.
    const bool lastTab = currentTab == count(tabLabels) - 1;
    if (!lastTab || GameCanvas::panel2 || shopKind == 2) {
        const auto& tabs = Char::me()->shopTabs;
        const bool known = currentTab >= 0 && size_t(currentTab) < tabs.size();
        sizeRows(known ? count(tabs[size_t(currentTab)]) : 0, 24, AboveMax::Max, true);
        return;
    }
    // The last tab of a shop without a second panel sells from the bag.
    const auto me = Char::me();
    sizeRows(pagedRows(count(me->worn) + count(me->bag)), 24, AboveMax::Max, true);
}

void TabPanel::sizeChestBox() {
    // The chest counts only the box, with no worn items in front of it.
    sizeRows(pagedRows(count(Char::me()->box)), 24, AboveMax::Max, true);
    // An empty chest can still be pulled a little.
    if (scrollMax == 0) scrollMax = 9;
}

void TabPanel::sizeCombineList() {
    sizeRows(combineItems.size() + 1, 24, AboveMax::Max, true);
    // The same range that sizeRows computes, but without its floor at 0, so that a short list can
    // be told by its negative value. Three items in a height of 200 give 72 - 200 + 24 = -104,
    // which becomes 9 and still allows a small pull.
    scrollMax = combineItems.size() * 24 - listH + 24;
    if (scrollMax < 0) scrollMax = 9;
}

void TabPanel::sizeList22() { sizeRows(1, 24, AboveMax::Max, true); }

void TabPanel::sizePetBody(bool second) {
    sizeRows(count((second ? Char::pet2() : Char::pet())->worn), 30, AboveMax::Top, true);
}

void TabPanel::sizePetSkills(bool second) {
    // The five extra rows are the stats that showPetPotentialMenu answers, and the pet's skills
    // follow them.
    sizeRows((second ? Char::pet2() : Char::pet())->skills.size() + 5, 30, AboveMax::Cur, true);
}

void TabPanel::sizePetCommands() { sizeRows(count(petOrders), 24, AboveMax::Max, true); }

void TabPanel::sizeSkillList() {
    const auto& skillClass = Char::me()->charClass;
    // Six rows come before the skills: five stats and the row that sends the stat action.
    // showSkillRowMenu subtracts the same 6, and without a class only those rows remain.
    sizeRows((skillClass ? count(skillClass->templates) : 0) + 6, 30, AboveMax::Cur, true);
}

void TabPanel::sizeFunctionList() {
    // The account menu is built before functionNames is counted, so that the count fits the rows
    // just made.
    GameSettings::getInstance().buildAccountMenu();
    sizeRows(count(functionNames), 24, AboveMax::Max, true);
}

void TabPanel::sizeTradeList(bool ownOffer) {
    // The own offer is read from the main panel, even when another panel asks for it. The other
    // side's offer is read from this panel's own list.
    const auto& owner = ownOffer && GameCanvas::panel ? *GameCanvas::panel : *this;
    const int32_t n = ownOffer ? owner.tradeOwnItems.size() : tradeOtherItems.size();
    sizeRows(n + 3, 24, AboveMax::Max, true);
    // 72 is the height of the three extra rows at 24 each, so it must change together with n + 3.
    scrollMax = std::max(0, n * 24 - listH + 72);
}

void TabPanel::sizeZoneList() {
    const int32_t rows = count(GameScr::getInstance().zoneIds);
    sizeRows(rows, 24, AboveMax::Max, true);
    // Overrides the scroll that sizeRows has just restored: the zones start from the top each
    // time.
    scrollY = scrollTarget = 0;
    // Negative while the zones fit: the list never scrolls then.
    scrollMax = rows * 24 - listH;
}

void TabPanel::sizeGameInfo() {
    const auto& pages = Char::me()->infoPages;
    // Before the pages have arrived, or on a tab without one, the list is empty rather than read
    // out of range.
    const bool known = currentTab >= 0 && size_t(currentTab) < pages.size();
    sizeRows(known ? count(pages[size_t(currentTab)]) : 0, 24, AboveMax::Max, true);
}

void TabPanel::sizeClanTab() {
    // A remembered first row is turned into no selection before tabSelection may read it at the
    // end.
    if (selectedByTab.size() > 3 && selectedByTab[3] == 0) selectedByTab[3] = -1;
    GameScr::clanMessagePending = false;
    const bool hasClan = Char::me()->clan != nullptr;
    showMemberList = false;
    // Exactly one of the three lists is on: the clan search without a clan, the messages with one.
    // The flags must be set before sizeClanList, which takes its rows, header and buttons from
    // them.
    showClanList = !hasClan;
    showPartyList = hasClan;
    sizeClanList();
    selectedColumn = -1;
    ensureInputField(GameCanvas::panel ? GameCanvas::panel.get() : this);
    if (!hasClan) {
        clanText = "Đang tìm bang";
        // Sent on each sizing of the tab without a clan, so returning to the tab asks the server
        // again.
        RequestSender::getInstance().clanSearch("");
    }
    // Comes last because sizeClanList only caps the old selection and would otherwise leave the
    // row of another list.
    selectedRow = GameCanvas::isTouch ? -1 : tabSelection(currentTab);
}

void TabPanel::sizeClanList() {
    const auto me = Char::me();
    const auto& ownClan = me->clan;
    // Two rows stand outside the entries, and the list that is on adds its own. The flags are
    // tested in the order clans, members, messages, so the first one set wins.
    int32_t rows = 2;
    if (showClanList) {
        rows += clanList ? count(*clanList) : 0;
        clanHeader = "Danh sách bang";
    } else if (showMemberList) {
        // A viewed clan brings its own member list and name. Without one, both come from the
        // player's clan, and the two choices must stay in step or the header would name the wrong
        // clan.
        rows += (viewedClan ? memberList : ownMemberList).size();
        clanNotice.clear();
        const auto& clan = viewedClan ? viewedClan : ownClan;
        clanHeader = "Thành viên " + (clan ? clan->name : std::string());
    } else if (showPartyList) {
        rows += ClanMessage::messages.size();
        clanHeader = "Tin nhắn";
        clanNotice.clear();
    }
    // Counts the player's own clan, even while another clan's members are shown, because the
    // buttons act for the player.
    const bool several = ownMemberList.size() > 1;
    // The first match wins. A role of 1 or more on the member list gets two buttons whatever the
    // member count, while role 0 gets four with several members and three alone. On the messages,
    // a clan with one member leaves only the members button.
    if (!ownClan) clanButtons = {{"Tìm", "bang"}, {"Lập", "bang"}};
    else if (showMemberList && me->clanRole >= 1) clanButtons = {{"Tin", "nhắn"}, {"Rời", "bang"}};
    else if (showMemberList && several)
        clanButtons = {{"Tin", "nhắn"}, {"Rời", "bang"}, {"Khẩu", "hiệu"}, {"Biểu", "tượng"}};
    else if (showMemberList) clanButtons = {{"Tin", "nhắn"}, {"Khẩu", "hiệu"}, {"Biểu", "tượng"}};
    else if (several) clanButtons = {{"Chat", "bang"}, {"Xin", "đậu"}, {"Thành", "viên"}};
    else clanButtons = {{"Thành", "viên"}};
    // Keeps the selected row, capped to the new length, so that arriving messages or members do
    // not throw the player back.
    sizeRows(rows, 24, AboveMax::Max, false);
}

void TabPanel::refreshBagTab() {
    // May be called whenever the bag changes: it does nothing unless the main panel type shows its
    // bag tab.
    if (panelType != MAIN || currentTab != 1) return;
    sizeBag(true);
    rememberSelection();
}

bool TabPanel::isFigureBag() const {
    // Holds only for the main panel's own bag tab, so the bag on a second panel or in a chest
    // stays a paged list even with the grid switched on.
    return ModSettings::gridInventory && GameCanvas::panel.get() == this && panelType == MAIN && currentTab == 1;
}

bool TabPanel::showsBag() const {
    // Must follow the same split of types and tabs as sizeCurrentTab. In a trade, for example, tab
    // 0 is the bag on the first panel but the received items on the second.
    switch (panelType) {
        case MAIN: case CHEST: case COMBINE: return currentTab == 1;
        case BAG_RIGHT: return true;
        case TRADE: return currentTab == 0 && !isSecondPanel();
        case PET: case PET2: return currentTab == 3;
        case SHOP: return currentTab == count(tabLabels) - 1 && !GameCanvas::panel2 && shopKind != 2;
        default: return false;
    }
}

void TabPanel::sizeCurrentTab() {
    // Sizes whatever list the panel type and tab call for. A new panel type needs a case here, or
    // its rows keep the geometry of the list shown before.
    const int32_t tab = currentTab;
    switch (panelType) {
        case MAIN:
            // The first tab has no rows to size, so only its own scroll goes back to the top.
            if (tab == 0) questScrollY = 0;
            else if (tab == 1) sizeBag(true);
            else if (tab == 2) sizeSkillList();
            else if (tab == 3 && mainTabs.size() != 4) sizeClanTab();
            else sizeFunctionList();
            break;
        case SHOP: sizeShopTab(); break;
        case SIDE_SHOP: sizeSideShop(); break;
        case CHEST: tab == 0 ? sizeChestBox() : sizeBag(true); break;
        case COMBINE: tab == 0 ? sizeCombineList() : sizeBag(true); break;
        case ZONES: sizeZoneList(); break;
        case BAG_RIGHT: sizeBag(true); break;
        case MESSAGES: sizeList8(); break;
        case ACHIEVEMENTS: sizeRows(count(Char::me()->missions), 24, AboveMax::Top, true); break;
        case CHAR_ACTIONS: sizeActionList(); break;
        case FRIENDS: sizeFriends(); break;
        case TRADE:
            if (tab == 0 && !isSecondPanel()) sizeBag(true);
            else sizeTradeList(tab == 1);
            break;
        case TRAVEL: sizeTravelList(); break;
        case TOP_LIST: sizeList15(); break;
        case ENEMIES: sizeEnemies(); break;
        case FLAGS: sizeList18(); break;
        case SETTINGS: sizeRows(count(settingsMenuTexts), 24, AboveMax::Max, true); break;
        case ACCOUNT: refreshAccountList(); break;
        case PET:
        case PET2: {
            const bool second = panelType == PET2;
            if (tab == 0) sizePetBody(second);
            else if (tab == 1) sizePetSkills(second);
            else if (tab == 2) sizePetCommands();
            else sizeBag(true);
            break;
        }
        case AUTO_FUNCTIONS: sizeList22(); break;
        case NOTICES: sizeRows(bossNotices.size(), 24, AboveMax::Max, true); break;
        case GAME_INFO: sizeGameInfo(); break;
        case AUTO_SWITCHES: sizeRows(count(modMenuTexts), 24, AboveMax::Max, true); break;
        case NOTICE_TEXT:
        // Text pages are not wrapped again here. The lines made by their opener are counted, with
        // the same 16 pixel height the opener used.
        case STATS_TEXT: sizeRows(count(infoLines), 16, AboveMax::Max, true); break;
        default: break;
    }
}

// ---------------------------------------------------------------- openers

void TabPanel::openMain() {
    panelType = MAIN;
    setType(0);
    // Tab 0 needs no row sizing, so only another tab left open by setType is sized.
    if (currentTab != 0) sizeCurrentTab();
}

void TabPanel::openShop(int32_t kind) {
    panelType = SHOP;
    setType(0);
    // Sized for the tab shown and the kind the shop is of.
    shopKind = kind;
    // The tab is set before the sizing, since sizeShopTab picks the list by it and sizeRows
    // restores the scroll by it.
    currentTab = 0;
    sizeShopTab();
}

void TabPanel::openSideShop() {
    panelType = SIDE_SHOP;
    setType(1);
    sizeSideShop();
    currentTab = 0;
    shopKind = 2;
}

// The chest and the combine: one tab and the bag on a second panel when two panels fit, else
// the bag as a second tab.
void TabPanel::openChest() {
    const bool two = twoPanelsFit();
    // The tabs are written before setType, so that the panel is set up with the set that fits this
    // screen. They go both to the shared table and to this panel's own.
    sharedTabs[CHEST] = two ? TabSet{{"Rương", "Đồ"}} : TabSet{{"Rương", "Đồ"}, {"Hành", "Trang"}};
    typeTabs[CHEST] = sharedTabs[CHEST];
    panelType = CHEST;
    setType(0);
    sizeCurrentTab();
    if (two) openBagBeside();
}

void TabPanel::openCombine() {
    const bool two = twoPanelsFit();
    sharedTabs[COMBINE] = two ? TabSet{{"Kết", "hợp"}} : TabSet{{"Kết", "hợp"}, {"Hành", "Trang"}};
    typeTabs[COMBINE] = sharedTabs[COMBINE];
    panelType = COMBINE;
    setType(0);
    sizeCurrentTab();
    acceptsInput = true;
    // Starts with no combine step running, whatever the last use of the panel left behind.
    combineStep = -1;
    if (two) openBagBeside();
}

void TabPanel::openBagBeside() {
    // GameCanvas::panel2 shares ownership, so the panel outlives this method and any earlier
    // second panel loses that reference. The tabs and type are set before setType, as for the main
    // panel.
    auto second = std::make_shared<TabPanel>();
    second->typeTabs[BAG_RIGHT] = {{""}};
    second->panelType = BAG_RIGHT;
    second->setType(1);
    second->sizeBag(true);
    second->currentTab = 0;
    GameCanvas::panel2 = second;
    second->show();
}

void TabPanel::openTrade(const std::shared_ptr<Char>& other) {
    panelType = TRADE;
    typeTabs[TRADE] = {{"Hành", "Trang"}, {"Item", "cho"}, {"Item", "nhận"}};
    // Both offers, the gold and all three lock flags start afresh, so nothing from an earlier
    // trade can carry over.
    tradeOwnItems.clear();
    tradeOtherItems.clear();
    tradeLocked = otherTradeLocked = tradeConfirmed = false;
    tradeOwnGold = tradeOtherGold = 0;
    // With room for two, the received items move to the second panel and the first keeps only the
    // bag and the own offer. Otherwise one panel holds all three tabs.
    if (twoPanelsFit()) {
        auto second = std::make_shared<TabPanel>();
        second->panelType = TRADE;
        second->typeTabs[TRADE] = {{"Item", "nhận"}};
        second->setType(1);
        second->sizeTradeList(false);
        typeTabs[TRADE] = {{"Hành", "Trang"}, {"Item", "cho"}};
        GameCanvas::panel2 = second;
        second->show();
        second->targetChar = other;
    }
    // Only the main panel is laid out here, and this has to follow the choice of tabs above.
    if (GameCanvas::panel.get() == this) setType(0);
    sizeCurrentTab();
    targetChar = other;
}

void TabPanel::openZones() {
    panelType = ZONES;
    setType(0);
    sizeZoneList();
    slideTarget = slideOffset = 0;
}

void TabPanel::openBagRight() {
    panelType = BAG_RIGHT;
    setType(1);
    sizeBag(true);
    currentTab = 0;
}

void TabPanel::openList8() {
    panelType = MESSAGES;
    setType(0);
    sizeList8();
    currentTab = 0;
}

void TabPanel::openAchievements() {
    const int32_t rows = count(Char::me()->missions);
    panelType = ACHIEVEMENTS;
    setType(0);
    sizeRows(rows, 24, AboveMax::Top, true);
}

void TabPanel::openCharActions(const std::shared_ptr<Char>& target) {
    panelType = CHAR_ACTIONS;
    setType(0);
    // The list is sized from actionCommands, so the commands must be filled in before this is
    // called. finishClosing runs the chosen one and then clears the commands and the target.
    sizeActionList();
    targetChar = target;
}

void TabPanel::openFriends() {
    panelType = FRIENDS;
    setType(0);
    // sizeFriends keeps the selection, so without this line the row of the panel shown before
    // would stay marked.
    selectedRow = unselected();
    sizeFriends();
}

void TabPanel::openEnemies() {
    panelType = ENEMIES;
    setType(0);
    selectedRow = unselected();
    sizeEnemies();
}

void TabPanel::openList18() {
    panelType = FLAGS;
    setType(0);
    selectedRow = unselected();
    sizeList18();
}

void TabPanel::openList15(int8_t flag) {
    panelType = TOP_LIST;
    setType(0);
    selectedRow = unselected();
    sizeList15();
    topListRequestMode = flag != 0;
}

void TabPanel::openTravelList() {
    panelType = TRAVEL;
    setType(0);
    sizeTravelList();
    slideTarget = slideOffset = 0;
}

void TabPanel::openPet() { openDisciple(PET); }
void TabPanel::openSecondPet() { openDisciple(PET2); }

void TabPanel::openDisciple(int32_t type) {
    TabSet tabs = {{"Đệ", "Tử"}, {"Thông", "Tin"}, {"Trạng", "Thái"}};
    // A second panel takes the place of the fourth tab, on which showsBag and sizeCurrentTab place
    // the bag.
    if (!GameCanvas::panel2) tabs.push_back({"Hành", "Trang"});
    sharedTabs[size_t(type)] = tabs;
    typeTabs[size_t(type)] = tabs;
    // The index is the order number that doPetOrder sends, so new orders must not be put between
    // these. The permanent fusion becomes row 5, which doPetOrder treats apart.
    petOrders = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể"};
    if (Char::me()->race == Char::RACE_VELTAR) petOrders.push_back("Hợp thể vĩnh viễn");
    panelType = type;
    // The disciple keeps the panel where it stands; a panel never laid out goes to the left.
    setType(panelW == 0 ? 0 : 2);
    sizeCurrentTab();
}

// ---------------------------------------------------------------- planet map

void TabPanel::openMapPanel() {
    // Some maps have no planet map to show, and the feature may be missing altogether. The check
    // comes first so that neither the task flags nor the current panel change then.
    if (GameScr::isMapIn53To62() || GameScr::isMapAbove62() || !mapFeature) return;
    if (GuideArrow::isTaskStep(2, 0)) {
        GuideArrow::task2Done = true;
        if (GameScr::infoBox) GameScr::infoBox->addInfo("Hãy đến vị trí chớp nháy trên bản đồ để làm nhiệm vụ", 0);
    } else if (GuideArrow::isTaskStep(3, 0)) {
        GuideArrow::task3Ready = true;
    }
    panelType = MAP;
    tabLabels = {{"Bản", "đồ"}};
    slideTarget = slideOffset = 0;
    // This opener does not call setType, so it lays out its single tab itself and centres it over
    // the list.
    tabWidth = panelWidth / 5 - 1 + 5;
    tabStripX = listX + listW / 2 - tabWidth / 2;
    loadMapView();
}

void TabPanel::loadMapView() {
    if (!mapFeature) return;
    const int32_t planet = TileMap::planetId;
    // The image is loaded only when the planet differs from the one loaded last. Planet 1 reads
    // "/img/map1.png", and worldMapPlanet then records it so that opening again reuses the image.
    if (planet != TileMap::worldMapPlanet) {
        GameUtil::debugLog("LOAD TAM HINH");
        imgPlanetMap = GameCanvas::loadZoomImage("/img/map" + std::to_string(planet) + ".png");
        TileMap::worldMapPlanet = uint8_t(planet);
    }
    const int32_t mx = currentMapMarkerX(), my = currentMapMarkerY();
    // Puts the marker in the middle of the view: a marker at 100 with a list 240 wide gives -20.
    mapViewX = mx - listW / 2;
    mapViewY = my - listH / 2;
    // The largest scroll on a map of 250 by 220: a list 240 wide leaves 10 pixels, and one wider
    // than the map leaves 0 instead of a negative limit.
    mapViewMaxX = std::max(0, 250 - listW);
    mapViewMaxY = std::max(0, 220 - listH);
    mapDragBaseX = mapViewX;
    mapDragBaseY = mapViewY;
    mapCursorX = mx + listX;
    mapCursorY = my + listY + 5;
    // A map the planet does not list has no marker.
    ownMarkerX = mx < 0 ? -1 : mx + listX;
    ownMarkerY = my < 0 ? -1 : my + listY;
    const int32_t tx = taskMapMarkerX(), ty = taskMapMarkerY();
    taskMarkerX = tx < 0 ? -1 : tx + listX;
    taskMarkerY = ty < 0 ? -1 : ty + listY;
    SystemUtil::freeMemory();
}

int32_t TabPanel::currentMapMarkerX() const { return markerX(TileMap::planetId, TileMap::mapId); }
int32_t TabPanel::currentMapMarkerY() const { return markerY(TileMap::planetId, TileMap::mapId); }

int32_t TabPanel::taskMapMarkerX() const {
    // Without a task there is no step to look up. The -1 passes through loadMapView unshifted, so
    // it still means no marker there.
    if (!Char::me()->task) return -1;
    return markerX(TileMap::planetId, GameScr::taskStepMapId());
}

int32_t TabPanel::taskMapMarkerY() const {
    if (!Char::me()->task) return -1;
    return markerY(TileMap::planetId, GameScr::taskStepMapId());
}
