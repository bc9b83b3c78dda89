/*
 * Keeps the panel's class-level state and tables, and the steps that lay a panel out, show it and
 * take it away. The panel type is set first, then setType() copies that type's captions and works
 * out the geometry, and show() starts the opening countdown. close() either returns to a parent
 * type or passes on to hide(), which settles what the open type left pending, raises
 * closeRequested and leaves the sliding out to the per-tick step. Shared captions are copied into
 * a panel's typeTabs at construction and from there into tabLabels, so a change at one level is
 * not seen at the next until it is copied again.
 */
#include "panel/TabPanel.h"

#include <algorithm>

#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/ItemAuto.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "game/InfoMessage.h"
#include "media/DrawContext.h"
#include "media/TextFlagRecord.h"
#include "net/RequestSender.h"
#include "ui2/GameSettings.h"
#include "ui2/ScrollState.h"
#include "ui2/StatBonusPopup.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"
#include "world/RankEntry.h"
#include "world/TileMap.h"
#include "media/ClanRecord.h"

namespace {

constexpr int32_t kMessagesKept = 20;

constexpr std::array<int64_t, 14> kCriticalCosts = {
    50'000'000LL,      250'000'000LL,     1'250'000'000LL,   5'000'000'000LL,   15'000'000'000LL,
    30'000'000'000LL,  45'000'000'000LL,  60'000'000'000LL,  75'000'000'000LL,  90'000'000'000LL,
    110'000'000'000LL, 130'000'000'000LL, 150'000'000'000LL, 170'000'000'000LL};

// Finds the map's position in planetMapIds and reads the same position of the given table without
// a bounds check, so a coordinate row must be at least as long as its id row. Planet 0, map 24
// sits at position 4, which gives x 61 and y 88.
int32_t markerAt(const std::array<std::vector<int32_t>, 3>& table, int32_t planet, int32_t mapId) {
    if (planet < 0 || planet >= int32_t(table.size())) return -1;
    const auto& ids = TabPanel::planetMapIds[size_t(planet)];
    for (size_t k = 0; k < ids.size(); ++k)
        if (ids[k] == mapId) return table[size_t(planet)][k];
    return -1;
}

}  // namespace

// The three tables are edited together: a map added here needs an x and a y at the same position
// in the next two. The rows hold 16, 14 and 14 entries; maps 47 and 46 share the point (125, 20).
const std::array<std::vector<int32_t>, 3> TabPanel::planetMapIds = {{
    {21, 0, 1, 2, 24, 3, 4, 5, 6, 27, 28, 29, 30, 42, 47, 46},
    {22, 7, 8, 9, 25, 11, 12, 13, 10, 31, 32, 33, 34, 43},
    {23, 14, 15, 16, 26, 17, 18, 20, 19, 35, 36, 37, 38, 44},
}};
const std::array<std::vector<int32_t>, 3> TabPanel::planetMapX = {{
    {39, 42, 105, 93, 61, 93, 142, 165, 210, 100, 165, 220, 233, 10, 125, 125},
    {55, 30, 93, 80, 24, 149, 219, 220, 233, 170, 148, 195, 148, 10},
    {90, 95, 144, 234, 231, 122, 176, 158, 205, 54, 105, 159, 231, 27},
}};
const std::array<std::vector<int32_t>, 3> TabPanel::planetMapY = {{
    {28, 60, 48, 96, 88, 131, 136, 95, 32, 200, 189, 167, 120, 110, 20, 20},
    {136, 84, 69, 34, 25, 42, 32, 110, 192, 70, 106, 156, 210, 57},
    {10, 43, 20, 36, 69, 87, 112, 167, 160, 151, 173, 207, 194, 29},
}};
const std::array<std::array<int32_t, 6>, 7> TabPanel::kBorderRamps = {{
    {0xFFFFFF, 0xE4E4E5, 0xCDCECF, 0xB2B2B3, 0x939494, 0x787878},
    {0x00F200, 0x00E500, 0x00CC00, 0x00B300, 0x009900, 0x008000},
    {0xCE00FF, 0xB800E5, 0xA300CC, 0x8F00B3, 0x7A0099, 0x660080},
    {0xFF7F00, 0xE57300, 0xCC6600, 0xB35900, 0x994C00, 0x804000},
    {0x0090FF, 0x0082E5, 0x006DCC, 0x005FB3, 0x005299, 0x004480},
    {0xFFFC00, 0xE5D800, 0xC0CC00, 0xB3B100, 0x999000, 0x7E8000},
    {0xFF0000, 0xE50000, 0xCC0000, 0xB30000, 0x990000, 0x800000},
}};

void TabPanel::makeSharedTabs() {
    sharedTabs = {};
    sharedTabs[CHEST] = {{"Rương", "Đồ"}, {"Hành", "Trang"}};
    sharedTabs[ZONES] = {{"Khu", "Vực"}};
    sharedTabs[MAP] = {{"Bản", "đồ"}};
    sharedTabs[COMBINE] = {{"Kết", "hợp"}, {"Hành", "Trang"}};
    sharedTabs[TRADE] = {{"Hành", "Trang"}, {"Item", "cho"}, {"Item", "nhận"}};
    sharedTabs[PET] = {{"Đệ", "Tử"}, {"Thông", "Tin"}, {"Trạng", "Thái"}, {"Hành", "Trang"}};
    // Copied, so this line has to follow the one that fills PET.
    sharedTabs[PET2] = sharedTabs[PET];
}

void TabPanel::resetState() {
    panelWidth = 0;
    graphicsLevel = 1;
    imgPlanetMap = imgHand = imgClose = imgGold = imgGoldBar = imgGem = imgLockedGem = imgUp = imgDown = imgStar =
        imgStarEmpty = imgStar8 = imgNew = imgTicket = {};
    mainTabs = {};
    mapFeature = true;
    viewChat = true;
    dropRightCommand = false;
    functionNames = {"Thông báo Boss", "Đổi cờ", "Đổi khu vực", "Chat thế giới", "Tài khoản", "Cấu hình", "Đổi tài khoản"};
    // The fourth caption names the screen size to switch to, so it depends on the zoom at the time
    // of the reset.
    settingsMenuTexts = {"Âm thanh",     "Tăng đồ họa (cho máy mạnh)", "Bàn phím ảo",
                         DrawContext::zoom < 2 ? "Màn hình lớn" : "Màn hình nhỏ",
                         "Cấu hình thấp", "Hành Trang Lưới",           "Giao diện Ivra"};
    modMenuTexts = {""};
    accountNames = {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Nạp tiền"};
    autoFunctionNames = {"Tự động hồi sinh"};
    autoReviveOn = false;
    infoLines = {};
    bossNotices.clear();
    shopGreeting.clear();
    specialSkillText.clear();
    specialSkillIcon = -1;
    sparkleTrail = 1;
    sparkleOffsetX = sparkleOffsetY = 0;
    imgOptionMarks = {};
    optionMarksLoaded = false;
    showSeller = false;
    // Rebuilt so that panels made after the reset start from the default captions; panels that
    // already exist keep their own copies.
    makeSharedTabs();
}

void TabPanel::loadImages() {
    const auto load = [](const char* path) { return GameCanvas::loadImageX4(path); };
    // The planet is read at load time, and hide() drops this image again, so the map needs a new
    // load after a panel has closed.
    imgPlanetMap = GameCanvas::loadImageX4("/img/map" + std::to_string(TileMap::planetId) + ".png");
    imgHand = load("/mainImage/myTexture2dbantay.png");
    imgClose = load("/mainImage/myTexture2dbtX.png");
    imgGold = load("/mainImage/myTexture2dimgMoney.png");
    imgGoldBar = load("/mainImage/thoivang.png");
    imgGem = load("/mainImage/myTexture2dimgDiamond.png");
    imgLockedGem = load("/mainImage/luongkhoa.png");
    imgUp = load("/mainImage/myTexture2dup.png");
    imgDown = load("/mainImage/myTexture2ddown.png");
    imgStar = load("/mainImage/star.png");
    imgStarEmpty = load("/mainImage/starE.png");
    imgStar8 = load("/mainImage/star8.png");
    imgNew = load("/mainImage/new.png");
    imgTicket = load("/mainImage/ticket12.png");
}

int64_t TabPanel::criticalCost(int32_t level) {
    // Level 3 costs 5,000,000,000; level 20 is clamped to index 13 and costs 170,000,000,000.
    return kCriticalCosts[size_t(std::clamp<int32_t>(level, 0, int32_t(kCriticalCosts.size()) - 1))];
}

int32_t TabPanel::markerX(int32_t planet, int32_t mapId) { return markerAt(planetMapX, planet, mapId); }
int32_t TabPanel::markerY(int32_t planet, int32_t mapId) { return markerAt(planetMapY, planet, mapId); }

void TabPanel::setMainTabs(int32_t questNumber) {
    mainTabs = {{"Nhiệm", "Vụ"}, {"Hành", "Trang"}, {"Kỹ", "Năng"}};
    // The clan tab goes in before the functions tab, which therefore has index 3 below quest 12
    // and index 4 from then on. Code that picks a main tab by index must allow for both.
    if (questNumber >= 12) mainTabs.push_back({"Bang", "Hội"});
    mainTabs.push_back({"Chức", "Năng"});
    mapFeature = questNumber >= 0;
    // Changes the stored set alone; a main panel already laid out keeps its strip until setType()
    // runs again. There may be no first panel yet.
    if (GameCanvas::panel) GameCanvas::panel->typeTabs[MAIN] = mainTabs;
}

TabPanel::TabPanel() {
    // An empty chest set means the shared captions were not built yet, as when a panel is made
    // before resetState().
    if (sharedTabs[CHEST].empty()) makeSharedTabs();
    selectCommand = std::make_shared<Command>("Chọn", 0);
    typeTabs.assign(kTypes, {});
    for (int32_t t = 0; t < kTypes; ++t) {
        // Types without a shared set get one blank tab if they are plain lists. Types 0, 1, 5 and
        // 6 stay empty here, and setType() covers them with a blank tab until captions arrive.
        if (!sharedTabs[size_t(t)].empty()) typeTabs[size_t(t)] = sharedTabs[size_t(t)];
        else if ((t >= 7 && t <= 11) || (t >= 14 && t <= 20) || (t >= 22 && t <= 27)) typeTabs[size_t(t)] = {{""}};
    }
    clanButtons = {{"Tìm", "bang"}, {"Lập", "bang"}};
    petOrders = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể", "Hợp thể vĩnh viễn"};
    // Must follow the filling of typeTabs, whose size decides how many types can remember a tab.
    resetTabMemory();
    closeCommand = std::make_shared<Command>("", this, 1003);
}

TabPanel::~TabPanel() = default;

void TabPanel::resetTabMemory() {
    lastTabByType.assign(typeTabs.size(), -1);
    mapTapX = mapViewX + GameCanvas::pressX;
    mapTapY = mapViewY + GameCanvas::pressY;
}

// Turns false as soon as endInput() drops the second panel, so ask before that call.
bool TabPanel::isSecondPanel() const { return GameCanvas::panel2.get() == this; }

void TabPanel::setType(int32_t pos) {
    shopKind = -1;
    panelWidth = 240;
    panelW = panelWidth;
    rowHeight = 24;
    panelY = 0;
    panelH = GameCanvas::height;
    if (pos == 0) {
        position = 0;
        panelX = 0;
        listX = 2;
        listY = 80;
        listW = panelWidth - 4;
        listH = GameCanvas::height - 96;
        slideTarget = 0;
        // The offset starts away from the target so that the panel slides in. A caller that wants
        // it in place sets both to 0 afterwards, as close() does.
        slideOffset = listW;
    } else if (pos == 1) {
        position = 1;
        listW = panelWidth - 4;
        listH = GameCanvas::height - 96;
        listY = 80;
        // The list starts 2 pixels right of panelX, as on the left side: width - 236 against width
        // - 238.
        listX = GameCanvas::width - listW;
        slideTarget = GameCanvas::width - panelWidth;
        slideOffset = -(GameCanvas::width + panelWidth);
        panelX = GameCanvas::width - panelWidth + 2;
    }
    currentTab = 0;
    // Only the paged lists' sizers count pages.
    slotPageCount = 0;
    // A type whose tabs have not arrived shows one empty tab.
    tabLabels = checkedAt(typeTabs, panelType, "panel type");
    if (tabLabels.empty()) tabLabels = {{""}};
    const int32_t tabs = int32_t(tabLabels.size());
    // Fewer than five tabs get 5 extra pixels each. On the left, two tabs are 52 wide and start at
    // 2 + 118 - 52 = 68; five are 47 wide and start at 2 + 118 - 117 = 3.
    tabWidth = panelWidth / 5 - 1 + (tabs < 5 ? 5 : 0);
    tabStripX = listX + listW / 2 - tabWidth * tabs / 2;
    // Touch starts with no row selected, while keys need a row to move from.
    selectedByTab.assign(size_t(tabs), GameCanvas::isTouch ? -1 : 0);
    tabScroll.assign(size_t(tabs), 0);
    // The set may have shrunk since the tab was remembered: tab 4 of five becomes tab 3 of four.
    if (const int32_t last = checkedAt(lastTabByType, panelType, "panel type"); last != -1)
        currentTab = std::clamp(last, 0, tabs - 1);
    questScroll.reset();
}

void TabPanel::show() {
    // The shared image may arrive after the first panel was made.
    closeCommand->image = imgClose;
    closeCommand->w = imgClose ? DrawContext::imageWidth(imgClose) : 20;
    closeCommand->h = imgClose ? DrawContext::imageHeight(imgClose) : 20;
    if (GameCanvas::isTouch) {
        closeCommand->x = 156;
        closeCommand->y = 3;
    } else {
        closeCommand->x = GameCanvas::width - 19;
        closeCommand->y = GameCanvas::height - 19;
    }
    closeCommand->focused = false;
    ChatPopup::current.reset();
    NoticeBox::close();
    isShown = true;
    closeRequested = false;
    // While this count is at least 1, close() and hide() refuse, so the panel cannot be dismissed
    // in the middle of opening.
    openingTicks = 20;
    GameSettings::getInstance().playPanelOpen();
    // Taken before any item is tried on; hide() puts this look back when the shop closes.
    if (panelType == SHOP) Char::me()->saveLook();
}

void TabPanel::endInput() {
    GuideArrow::pointAtNpc();
    // This may release the last owner of the running panel, and members are still written below.
    // Callers therefore hold a reference to the second panel until they return.
    GameCanvas::panel2.reset();
    GameCanvas::clearPointer();
    GameCanvas::clearKeysPressed();
    draggingList = false;
    holdTicks = 0;
    dragY = 0;
    GameCanvas::panel2Focused = false;
}

void TabPanel::close() {
    // Dropping the second panel must not end this object while it runs.
    [[maybe_unused]] const auto self = isSecondPanel() ? GameCanvas::panel2 : nullptr;
    // The request is dropped, not postponed: it has to be made again once the countdown is over.
    if (openingTicks >= 1) {
        closeRequested = false;
        return;
    }
    tabsLocked = false;
    switch (panelType) {
        case ZONES:
        case TRAVEL:
            // With a choice made the panel really closes, since the choice is applied after it has
            // slid out. Without one it goes back to the main type like the types below.
            if (choiceMade) {
                hide();
                return;
            }
            [[fallthrough]];
        case MAP: case FLAGS: case SETTINGS: case ACCOUNT: case PET: case AUTO_SWITCHES: case STATS_TEXT: case PET2:
            openMain();
            // Overrides the slide set by the opener, so the parent type appears in place.
            slideTarget = slideOffset = 0;
            break;
        case MESSAGES: case FRIENDS: case ENEMIES:
            // Set before setType(), which looks up captions and the remembered tab by panelType.
            panelType = ACCOUNT;
            setType(0);
            refreshAccountList();
            slideTarget = slideOffset = 0;
            break;
        case NOTICES: openMain(); break;
        case NOTICE_TEXT: openNoticeList(); break;
        // Returns at once because hide() has already ended the input.
        default: hide(); return;
    }
    endInput();
}

void TabPanel::hide() {
    [[maybe_unused]] const auto self = isSecondPanel() ? GameCanvas::panel2 : nullptr;
    if (openingTicks >= 1) {
        closeRequested = false;
        return;
    }
    const auto me = Char::me();
    if (panelType == SHOP) me->restoreLook();
    if (panelType == TRADE) {
        if (inputField && inputField->showing) inputField.reset();
        // Leaving without having confirmed cancels the trade on the server; a confirmed one is
        // left to run.
        if (!tradeConfirmed) RequestSender::getInstance().trade(3, -1, -1, -1);
    }
    if (panelType == TOP_LIST) RequestSender::getInstance().sendChallenge(-1);
    GameSettings::getInstance().cueClose();
    GameScr::overlaysOn = true;
    TileMap::worldMapPlanet = 255;
    imgPlanetMap.reset();
    SystemUtil::freeMemory();
    tabsLocked = false;
    // isShown is left as it is, because the panel is still drawn while it slides out.
    closeRequested = true;
    clearCombineMarks();
    // A closed panel holds no item of a menu: an answer that comes late sends nothing.
    selectedItem.reset();
    endInput();
    // The flag alone is not enough: health must be gone or the state dead or dying. A dying
    // character with 5 health left passes and is set to 0 below.
    if (me->deadFlag && (me->hp <= 0 || me->state == Char::STATE_DEAD || me->state == Char::STATE_DYING)) {
        // Without a listener the command goes to the game screen.
        GameScr::getInstance().cmdCenter = std::make_shared<Command>("Kiệt sức", 11038);
        me->hp = 0;
    }
}

void TabPanel::addMessage(std::shared_ptr<InfoMessage> message) {
    // Inserted in front, so the entry removed at the end is the oldest: the 21st message pushes
    // out the first.
    messages.insert(std::move(message), 0);
    if (messages.size() > kMessagesKept) messages.removeAt(messages.size() - 1);
}

void TabPanel::addAction(std::shared_ptr<Command> command) { actionCommands.add(std::move(command)); }

void TabPanel::clearCombineMarks() {
    // The mark sits on the item itself, which outlives this list, so it is cleared before the list
    // is emptied.
    for (const auto& item : combineItems)
        if (item) item->panelMark = false;
    combineItems.clear();
}

// Compares template ids, so any item of the same template matches, not just the selected one.
// Without a selection or a template the answer is false.
bool TabPanel::matchesSelectedItem(const ItemAuto& entry) const {
    return selectedItem && selectedItem->template_ && entry.id == selectedItem->template_->templateId;
}


