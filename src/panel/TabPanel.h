#pragma once
// The classic interface's large slide-in panel. One object serves 29 panel types (main menu, shop,
// chest, zones, planet map, messages, friends, trade, disciples ...): the type picks the tab strip,
// the list shown and what a row does. The panel is a column of panelWidth pixels at the left or
// the right screen edge that slides in from that edge; the canvas keeps the first panel for the
// whole run and a second one (panel2) only while two columns stand side by side.
//
// Sources: TabPanel.cpp (model, tables, show, close, hide), TabPanel_openers.cpp (openers and list
// sizers), TabPanel_input.cpp (keys, taps, drags, scrolling), TabPanel_update.cpp (the per-tick
// step), TabPanel_motion.cpp (its slide and scroll part), TabPanel_text.cpp (the text line's
// answers), TabPanel_colourFont.cpp (the font table).
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ObjectList.h"
#include "core/ActionHandler.h"
#include "core/ChatInputHandler.h"
#include "panel/PanelGroup.h"

class Char;
class ChatPopup;
class ChatTextField;
class ClanIconPicker;
class ClanMessage;
class Command;
class DrawContext;
class FontStyle;
class Image;
class InfoMessage;
class Item;
class ItemOption;
class MemberInfo;
class RankEntry;
class Skill;
class SkillTemplate;
class ScrollState;
class StatBonusPopup;
class TextFlagRecord;
struct ClanRecord;
struct ItemAuto;

class TabPanel : public ActionHandler, public ChatInputHandler {
public:
    // A tab caption: its lines (most captions have two).
    using TabLabel = std::vector<std::string>;
    // A type's tabs; empty while the type has no tab set.
    using TabSet = std::vector<TabLabel>;

    static constexpr int32_t kTypes = 29;
    // Panel types (the shop's kinds are separate: 0 plain, 2 consignment, 4 gift box, 8 special).
    enum Type : int32_t {
        MAIN = 0, SHOP = 1, CHEST = 2, ZONES = 3, MAP = 4, BAG_RIGHT = 7, MESSAGES = 8, ACHIEVEMENTS = 9,
        CHAR_ACTIONS = 10, FRIENDS = 11, COMBINE = 12, TRADE = 13, TRAVEL = 14, TOP_LIST = 15, ENEMIES = 16,
        SIDE_SHOP = 17, FLAGS = 18, SETTINGS = 19, ACCOUNT = 20, PET = 21, AUTO_FUNCTIONS = 22, NOTICES = 23,
        NOTICE_TEXT = 24, GAME_INFO = 25, AUTO_SWITCHES = 26, STATS_TEXT = 27, PET2 = 28
    };
    // The panel's named colours.
    static constexpr std::array<int32_t, 8> kColours = {0xF3F3F5, 0x2A8600, 0x6C0099, 0xBF4E02,
                                                        0x135D9A, 0xCAA200, 0xB10000, 0x1F1E1E};

    // ==== class-level state ====
    // Every class-level field back to its starting value (the resets of StateReset).
    static void resetState();
    // The shared font style of a style number (0 to 31), or null for another number or before the
    // styles are made.
    static FontStyle* colourFont(int32_t style);
    // Loads the shared images once at start; a missing image stays null.
    static void loadImages();

    inline static int32_t panelWidth = 0;
    // The raw stored "lowGraphic" byte.
    inline static int32_t graphicsLevel = 1;
    inline static std::shared_ptr<Image> imgPlanetMap, imgHand, imgClose, imgGold, imgGoldBar, imgGem, imgLockedGem,
        imgUp, imgDown, imgStar, imgStarEmpty, imgStar8, imgNew, imgTicket;
    // The planet whose map image is loaded, 255 none.
    inline static int32_t loadedPlanet = 255;
    // The main type's tabs (four below quest 12, five from 12 on), none before the first quest.
    inline static TabSet mainTabs;
    // The own character has a quest: the quest tab offers the planet map.
    inline static bool mapFeature = true;
    // The world chat is shown (stored "viewchat"; set at every camera set-up).
    inline static bool viewChat = true;
    // The world map asked the game screen to drop its right soft key.
    inline static bool dropRightCommand = false;
    // The rows of the functions list, the settings list and the automation switches, rebuilt by
    // their owners with their marks; the account list and the automatic-functions list.
    inline static std::vector<std::string> functionNames, settingsMenuTexts, modMenuTexts, accountNames,
        autoFunctionNames;
    // The automatic revive of the automatic-functions list is on (the server's flag).
    inline static bool autoReviveOn = false;
    // The lines of the text pages (types 24 and 27).
    inline static std::vector<std::string> infoLines;
    // The server's notices (types 23 and 24), and the shop's greeting.
    inline static ObjectList<std::shared_ptr<TextFlagRecord>> bossNotices;
    inline static std::string shopGreeting;

    // ---- tables ----
    // The planet map: per planet 0..2 the map ids shown and each marker's x and y (parallel).
    static const std::array<std::vector<int32_t>, 3> planetMapIds, planetMapX, planetMapY;
    // The potential cost of a critical level (the last entry for higher levels, the first below 0).
    static int64_t criticalCost(int32_t level);
    // The name colours of bag rows whose item the automation lists, normal and selected.
    static constexpr std::array<int32_t, 3> kAutoItemColours = {0x2382D0, 0x890EB7, 0xFF0606};
    static constexpr std::array<int32_t, 3> kAutoItemColoursSelected = {0x45EFFF, 0xFF1CFF, 0xFF0C0C};
    // The side boxes' border lights: dot sizes and seven ramps of six shades, brightest first.
    static constexpr std::array<int32_t, 3> kBorderDotSizes = {2, 1, 1};
    static const std::array<std::array<int32_t, 6>, 7> kBorderRamps;
    // The marker of a map on the planet's map image, -1 when the planet does not list it.
    static int32_t markerX(int32_t planet, int32_t mapId);
    static int32_t markerY(int32_t planet, int32_t mapId);
    // The main tabs for the own character's quest number (also into the first panel's tab table);
    // the map offer follows whether there is a quest.
    static void setMainTabs(int32_t questNumber);

    // ==== geometry (setType) ====
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t listX = 0, listY = 0, listW = 0, listH = 0;
    int32_t position = 0;
    int32_t tabWidth = 0, tabStripX = 0;
    int32_t slideTarget = 0, slideOffset = 0;
    int32_t slideStep = 0, slideRemainder = 0;

    // ==== type and tabs ====
    int32_t panelType = 0;
    int32_t currentTab = 0;
    std::vector<TabSet> typeTabs;
    TabSet tabLabels;
    std::vector<int32_t> lastTabByType;
    int32_t pressedTab = -1;
    int32_t shopKind = -1;

    // ==== the list ====
    int32_t rowHeight = 24;
    int32_t rowCount = 0;
    int32_t selectedRow = 0;
    int32_t selectedColumn = 0;
    std::vector<int32_t> selectedByTab, tabScroll;
    int32_t scrollY = 0, scrollTarget = 0, scrollMax = 0;
    int32_t scrollRemainder = 0, scrollStep = 0;
    int32_t slotPage = 0;
    int8_t slotPageCount = 0;
    // Per tab of a server-paged list (the consignment shop), the server's pages and the one shown.
    std::array<int32_t, 5> serverPageCount{}, serverPage{};
    // The desktop mouse's row, -1 none.
    int32_t hoverRow = -1;

    // ==== input and timing ====
    bool isShown = false;
    int32_t openingTicks = 0;
    bool closeRequested = false;
    // A close was taken up: the panel slides out and hides once it is out.
    bool slidingOut = false;
    int32_t pendingAction = 0;
    bool draggingList = false, dragHadSpeed = false;
    int32_t dragY = 0, holdTicks = 0;
    std::array<int32_t, 3> dragTrail{};
    int32_t kineticSpeed = 0;
    bool pageRequested = false;
    // The canvas tick of the last input step.
    int32_t inputTick = -1;
    bool tabsLocked = false;
    bool choiceMade = false;
    // The selected row's command of the action list runs once the panel has slid out.
    bool runAfterClose = false;
    bool acceptsInput = true;
    // A tap in the strip beside the first panel closes it (the canvas's test).
    bool closeOnOutsideTap = true;

    // ==== lists and data ====
    ObjectList<std::shared_ptr<InfoMessage>> messages;
    ObjectList<std::shared_ptr<Command>> actionCommands;
    // The target character ids (decimal) of the action list's last rows.
    ObjectList<std::string> actionNames;
    ObjectList<std::shared_ptr<InfoMessage>> friends, enemies;
    ObjectList<std::shared_ptr<Item>> combineItems, tradeOwnItems, tradeOtherItems, list18;
    ObjectList<std::shared_ptr<RankEntry>> list15;
    ObjectList<std::shared_ptr<MemberInfo>> ownMemberList, memberList;
    // The clan search's clans; none before the first answer.
    std::optional<std::vector<std::shared_ptr<ClanRecord>>> clanList;
    std::vector<std::string> travelNames, travelDescriptions;
    std::vector<std::string> petOrders;
    std::shared_ptr<Char> targetChar;
    bool tradeLocked = false, otherTradeLocked = false, tradeConfirmed = false;
    int64_t tradeOwnGold = 0, tradeOtherGold = 0;
    // The combine's lines shown while its list is empty; the top list asks the server for a row.
    std::vector<std::string> combineHint;
    bool topListRequestMode = false;
    std::string topListName;
    // The chest offers "Sử dụng" (the message that opened it says so).
    bool chestUsable = false;

    // ---- the clan tab ----
    TabSet clanButtons;
    bool showClanList = false, showPartyList = false, showMemberList = false;
    std::string clanHeader, clanNotice, clanText;
    std::shared_ptr<ClanRecord> viewedClan;
    std::vector<int32_t> buttonColumns;

    // ---- the clan tab's actions and prompts (TabPanel_clan.cpp) ----
    // The clan tab's row action: the button row (selectedColumn), the list rows and the messages.
    void doClanRow();
    void askClanSearch();
    void askClanChat();
    void askNewClanName();
    void askClanSlogan();
    // -46 (1) while in a clan: the picker with the text line's text as the clan name.
    void openClanIconPicker();
    // The own clan's member list, or the messages, as the clan tab's view.
    void showOwnClanMembers();
    void showClanMessages();

    // ---- detail popup ----
    std::shared_ptr<ChatPopup> detailPopup;
    int32_t detailIcon = -1;
    std::array<int32_t, 3> detailLook{-1, -1, -1};
    std::shared_ptr<Item> selectedItem;
    std::shared_ptr<Char> detailChar;

    // ---- planet map ----
    int32_t mapViewX = 0, mapViewY = 0, mapViewMaxX = 0, mapViewMaxY = 0;
    int32_t mapDragBaseX = 0, mapDragBaseY = 0;
    bool mapDragging = false;
    int32_t mapCursorX = 0, mapCursorY = 0, mapTapX = 0, mapTapY = 0;
    int32_t ownMarkerX = -1, ownMarkerY = -1, taskMarkerX = -1, taskMarkerY = -1;

    // ---- quest tab and combine ----
    int32_t questScrollY = 0;
    // The quest text's lines, counted by its painter.
    int32_t questLineCount = 0;
    int32_t questButtonPressed = -1;
    std::shared_ptr<ScrollState> questScroll;
    int32_t combinePressed = -1;
    int32_t combineStep = -1;

    // ---- commands, text line and popups ----
    std::shared_ptr<Command> selectCommand, closeCommand;
    std::shared_ptr<ChatTextField> inputField;
    std::shared_ptr<StatBonusPopup> statPopup;
    std::map<std::string, PanelGroup> groups;
    // The zone list's box colour by load state.
    std::array<int32_t, 3> zoneColours{0x00AA00, 0xE0F812, 0xD80000};

    TabPanel();
    ~TabPanel() override;
    TabPanel(const TabPanel&) = delete;
    TabPanel& operator=(const TabPanel&) = delete;

    // ==== lifecycle (TabPanel.cpp) ====
    // Every type's last tab forgotten; the last tapped map point is the view plus the press point.
    void resetTabMemory();
    // Lays the panel out for panelType: 0 left, 1 right, any other value keeps the geometry.
    void setType(int32_t position);
    void show();
    // The back-or-close request: refused while opening, back to the parent type where the type has
    // one, otherwise hide().
    void close();
    // Closes at once: the shop's look back, an open trade cancelled, the second panel dropped, the
    // input cleared; the panel slides out.
    void hide();
    bool isShopOpen() const { return panelType == SHOP; }
    // Newest first, at most 20.
    void addMessage(std::shared_ptr<InfoMessage> message);
    void addAction(std::shared_ptr<Command> command);
    // The combine marks of the listed items cleared and the list emptied.
    void clearCombineMarks();
    // ---- the combine effect (TabPanel_combineEffect.cpp): the result's scene around the NPC ----
    struct CombineRing {
        int32_t kind = 0, npcTemplateId = -1, centreX = 0, centreY = 0, radius = 90, angle = 0, startAngle = 0,
                stepAngle = 0, speed = 1, cycles = 0, iconCount = 0, firstIcon = -1, secondIcon = -1,
                resultIcon = -1, holdTicks = 0, startDelay = 0, flashTimer = 0;
        bool contracting = false, spinning = false, finished = true, ended = true;
        std::vector<int32_t> iconX, iconY, iconDx, iconDy, icons;
    } combineRing;
    // Starts the scene of the combine's result of that kind (0 to 4) from the main panel's list;
    // combineStep, the result icon, the NPC and the centre are set before.
    void startCombineEffect(int32_t kind);
    void updateCombineEffect();
    void placeCombineItems();
    void npcSay(int32_t templateId, const std::string& text);
    void paintCombineEffect(DrawContext& g);
    // The automation item entry names the selected item's template.
    bool matchesSelectedItem(const ItemAuto& entry) const;
    // This panel is the canvas's second panel.
    bool isSecondPanel() const;

    // ==== openers (TabPanel_openers.cpp) ====
    void openMain();
    void openShop(int32_t kind);
    void openChest();
    void openZones();
    void openMapPanel();
    void openBagRight();
    void openList8();
    void openAchievements();
    void openCharActions(const std::shared_ptr<Char>& target);
    void openFriends();
    void openCombine();
    void openTrade(const std::shared_ptr<Char>& other);
    void openTravelList();
    void openList15(int8_t flag);
    void openEnemies();
    void openSideShop();
    void openList18();
    void openPet();
    void openSecondPet();

    // ---- sizers ----
    void sizeTravelList();
    void sizeSideShop();
    void sizeBag(bool resetSelection);
    void sizeActionList();
    void sizeList18();
    void sizeFriends();
    void sizeEnemies();
    void sizeList15();
    void sizeList8();
    void sizeShopTab();
    void sizeChestBox();
    void sizeCombineList();
    void sizeList22();
    void sizePetBody(bool second);
    void sizePetSkills(bool second);
    void sizePetCommands();
    void sizeSkillList();
    void sizeFunctionList();
    void sizeClanTab();
    void sizeClanList();
    void sizeZoneList();
    void sizeTradeList(bool ownOffer);
    void sizeGameInfo();
    // The main type's bag tab again after a setting changed.
    void refreshBagTab();
    // The list of the current tab sized again, as a tab switch sizes it.
    void sizeCurrentTab();
    // The inventory grid is on and this first panel shows the main type's bag tab.
    bool isFigureBag() const;
    // This panel shows a bag list now.
    bool showsBag() const;

    // ---- planet map ----
    void loadMapView();
    int32_t currentMapMarkerX() const;
    int32_t currentMapMarkerY() const;
    int32_t taskMapMarkerX() const;
    int32_t taskMapMarkerY() const;

    // ==== input (TabPanel_input.cpp) ====
    void updateKey();
    void updateTabs();
    void updateList();
    void updateBagList();
    void updateQuestTab();
    void updateMapView();
    void updateCombine();
    void updateTrade();
    void updateInputField();
    // The row under the pointer, -1 below the rows (the grid slot in the grid bag).
    int32_t rowAtPointer() const;
    // ---- the clan tab's button rows, bag pages and the hover scroll ----
    void prepareRowButtons();
    void pickRowButton();
    void moveRowButton();
    void turnBagPage();
    bool onPageStrip() const;
    // The desktop wheel: rows up (negative down).
    void scrollToHover(int32_t rows);
    // The clan message of the selected row, none for rows below 2 or past the board.
    std::shared_ptr<ClanMessage> clanMessageAt() const;

    // ==== per tick (TabPanel_update.cpp, TabPanel_motion.cpp) ====
    // The per-tick step: the text line while it shows, else the price prompt's wait, else the clan
    // icon picker while it shows, else the slide and scroll step and the row-action countdown,
    // which runs the selected row's action when it ends.
    void update();
    void updateSlideAndScroll();

    // ==== paint (TabPanel_paint.cpp: the frame, header box, money bar, title and tab strip, the
    // dispatcher and shared helpers; TabPanel_paintHeaders.cpp: the header painters;
    // TabPanel_paintItems.cpp: the item lists, the bag and its slots; TabPanel_paintLists.cpp: the
    // potential, quest, clan and text lists and the list painters) ====
    // The frame, the header, the money bar, the title or the tab strip, the list of the type and
    // tab, then over it the stats box, the detail popup and the close button.
    void paint(DrawContext& g);
    // The width of one button of the bag's and the chest's page strip.
    int32_t pageButtonWidth = 0;
    // The quest tab shows the task (0) or the side goals (1); nothing switches it yet.
    int32_t questMode = 0;
    int32_t questTextX = 0, questTextY = 0, questCursorY = 0;
    // paintWrappedText's window: the first line shown (-1: the first 14) and the lines and the y
    // it has run through.
    int32_t firstVisibleLine = -1, paintedLines = 0, textY = 0;
    // The special ability row of the potential tab (none without a text).
    inline static std::string specialSkillText;
    inline static int32_t specialSkillIcon = -1;
    // The border sparkle's squares per sparkle and the offset of the last square drawn.
    inline static int32_t sparkleTrail = 1, sparkleOffsetX = 0, sparkleOffsetY = 0;
    // The marks of options 34 to 36 ("/mainImage/o_1.png" ...), loaded on first use.
    inline static std::array<std::shared_ptr<Image>, 3> imgOptionMarks;
    inline static bool optionMarksLoaded = false;
    // Consignment rows name their seller (a setting nothing turns on yet).
    inline static bool showSeller = false;

    // ---- the header ----
    void paintHeader(DrawContext& g);
    void paintMoneyBar(DrawContext& g);
    // A one-line title or the tab strip (which may leave the origin shifted for the list).
    void paintTitle(DrawContext& g);
    void paintOwnCharHeader(DrawContext& g);
    void paintCharHeader(DrawContext& g, Char& c);
    void paintOwnStatsHeader(DrawContext& g);
    void paintPotentialHeader(DrawContext& g);
    void paintClanHeader(DrawContext& g);
    void paintAccountHeader(DrawContext& g);
    void paintShopHeader(DrawContext& g);
    void paintChestHeader(DrawContext& g);
    void paintZoneHeader(DrawContext& g);
    void paintMapHeader(DrawContext& g);
    void paintTradeHeader(DrawContext& g);
    void paintCombineHeader(DrawContext& g);
    void paintPetHeader(DrawContext& g, bool second);
    void paintPetStatsHeader(DrawContext& g, bool second);
    void paintPetStateHeader(DrawContext& g, bool second);
    // Lines no wider than the text width, the first at y, each further one 12 lower; counts every
    // line into paintedLines and textY.
    void paintWrappedText(DrawContext& g, int32_t style, const std::string& text, int32_t x, int32_t y, int32_t align);

    // ---- item lists and the bag ----
    void paintChest(DrawContext& g);
    void paintPetEquipment(DrawContext& g, bool second);
    void paintShop(DrawContext& g);
    // The figure bag of the main type's bag tab, else the bag list.
    void paintBag(DrawContext& g);
    void paintBagList(DrawContext& g);
    void paintItemSlot(DrawContext& g, const Item* item, int32_t x, int32_t y, int32_t w, int32_t h, bool selected);
    // count sparkles of the grade's shades chasing clockwise round the rectangle.
    static void paintBorderSparkle(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t count,
                                   int32_t grade);

    // ---- the other lists ----
    void paintPotential(DrawContext& g);
    void paintPetInfo(DrawContext& g, bool second);
    void paintQuest(DrawContext& g);
    void paintClan(DrawContext& g);
    void paintFunctions(DrawContext& g);
    void paintPetOrders(DrawContext& g);
    void paintBossNotices(DrawContext& g);
    void paintBossNoticeText(DrawContext& g);
    void paintZones(DrawContext& g);
    void paintAchievements(DrawContext& g);
    void paintGameInfo(DrawContext& g);
    void paintPlanetMap(DrawContext& g);
    void paintMessages(DrawContext& g);
    void paintCharActions(DrawContext& g);
    void paintFriends(DrawContext& g);
    void paintEnemies(DrawContext& g);
    void paintCombine(DrawContext& g);
    void paintTravelList(DrawContext& g);
    void paintFlagList(DrawContext& g);
    void paintSettings(DrawContext& g);
    void paintAccounts(DrawContext& g);
    void paintTextLines(DrawContext& g);
    void paintTopList(DrawContext& g);
    void paintDetailPopup(DrawContext& g);
    // The clan tab's member or clan of the selected row (rows 0 and 1 are the fixed rows).
    std::shared_ptr<MemberInfo> memberAtSelectedRow() const;
    std::shared_ptr<ClanRecord> clanAtSelectedRow() const;

    // ---- shared helpers ----
    // An option's id (-1 without a kind); the star options show as stars, never as text.
    static int32_t optionIdOf(const ItemOption& o);
    static bool listedOption(const ItemOption& o);
    // The up and down arrows of a list that can scroll that way.
    void paintScrollArrows(DrawContext& g);
    // The grade of an upgrade level: 0 below 9, 9 -> 4, 10 -> 1, 11 -> 5, 12 -> 3, 13 -> 2, 6 above.
    static int32_t upgradeGrade(int32_t level);
    // 0xRRGGBB of grades 1 to 6, -1 for any other.
    static int32_t gradeColor(int32_t grade);
    // The name font of a rarity code, the item font for an unknown code.
    static FontStyle* rarityFont(int32_t code);
    // An item's name font: plain, or the rarity of its name-colour option (1 to 4).
    static FontStyle* nameFont(const Item& item, FontStyle* plain);
    // The icon cell's colour: the grade of the item's upgrade level, else plain.
    static int32_t gradeCellColour(const Item& item, int32_t plain);
    // Worse than what the own character wears (never for template type 5).
    static bool worseThanWorn(const Item& item);
    // The marks of options 34 to 36 at the bottom of the cell.
    static void paintOptionMark(DrawContext& g, int32_t optionId, int32_t x, int32_t y, int32_t rowHeight);
    // The sparkle of stars above the popup's limit (option 102) round the slot.
    static void paintOptionGlow(DrawContext& g, int32_t optionId, int32_t value, int32_t x, int32_t y, int32_t w,
                                int32_t h);

    // ==== the text line's answers (TabPanel_text.cpp) ====
    // What a prompt asks, told apart by the line's title alone (its trailing blanks included).
    enum class Prompt {
        DesiredStat, StarCount, ClanSearch, ClanChat, NewClanName, ClanSlogan, ProtectionCode, WorldChat,
        PlayerChat, TradeQuantity, TradeMoney, GoldQuantity, GemQuantity, GoldPrice, GoldPriceAfterQuantity,
        GemPrice, GemPriceAfterQuantity
    };
    struct PromptTitle {
        const char* title;
        Prompt prompt;
    };
    static const std::array<PromptTitle, 17> kPromptTitles;
    static constexpr const char* kGoldPriceAfterQuantity = "Bán bằng vàng ";
    static constexpr const char* kGemPriceAfterQuantity = "Bán bằng ngọc  ";
    static constexpr int32_t kPriceLength = 9;
    // The prompt of a title, none for a title no prompt of the panel gives.
    static std::optional<Prompt> promptOf(const std::string& title);
    // A typed consignment quantity was taken: the price prompt opens on the tenth tick after.
    bool goldPricePending = false, gemPricePending = false;
    int32_t pricePromptTicks = 0;
    // The "Chọn biểu tượng bang" popup of a clan to create; dropped once it has closed.
    std::shared_ptr<ClanIconPicker> clanIconPicker;
    // The answer of the line this panel handles, by the line's title.
    void onChatSubmitted(const std::string& text, const std::string& target) override;
    // A prompt closed empty: the line back to plain text.
    void onChatCancelled() override;
    // The gem price read from the line, then the question before the gem consignment.
    void confirmGemConsign(bool afterQuantity);
    // The detail popup's last line becomes "Đã nhận received/total" (nothing without one).
    void setReceivedLine(int32_t received, int32_t total);

    // ---- the settings, account and automation lists (TabPanel_settings.cpp) ----
    // The stat choice (type 25) on its first tab.
    void openStatChoice();
    // The account list (type 20), the settings (19) and the automation switches (26): rows rebuilt
    // from the switches, then sized (24 pixels a row, the tab's scroll kept where it fits).
    void refreshAccountList();
    void refreshSettingsList();
    void refreshAutoList();
    void selectSettingRow();
    void selectAccountRow();
    void selectAutoRow();
    // The account list's top-up: the web page for the web-top-up language, else the card screen
    // once task 11 is done.
    void openTopUp();
    inline static const std::string topUpCaption = "Nạp tiền", autoFunctionsCaption = "Chức năng auto",
                                     protectionCodeTitle = "Nhập mã bảo vệ";

    // ==== what the player does in the panel (TabPanel_actions.cpp: the commands and their
    // requests; TabPanel_detail.cpp: the detail texts; TabPanel_menus.cpp: the potential and
    // disciple menus, the functions list and its text pages; TabPanel_rows.cpp: the row actions;
    // TabPanel_gridSlot.cpp: the grid bag's hit test; TabPanel_statsBox.cpp:
    // the stats box) ====
    // The panel's commands (its menus, its close button, the dialogs it opens). An id it does not
    // know, an argument of another kind, or an index outside its bag, chest or list sends nothing.
    void onAction(int32_t actionId, const std::any& argument) override;
    // The server's question before an item is used or sold: "Có" answers with the arguments.
    void confirmItemUse(int8_t kind, const std::string& text, int8_t where, int32_t index);
    void confirmItemSale(int8_t kind, const std::string& text, int16_t index);
    // The bag and chest lists' slot numbers: the list index of the selected row (the figure bag has
    // no page row); a row of page 0 within the worn slots shows a worn item, the others bag items.
    int32_t listIndex() const;
    bool isWornRow(int32_t row, int32_t page, int32_t worn) const;
    int32_t bagIndex(int32_t row, int32_t page, int32_t worn) const;

    // ---- detail texts: a new popup beside the list above the command menu ----
    void showItemDetail(const std::shared_ptr<Item>& item);
    void showMemberDetail(const MemberInfo& member);
    void showClanMessageDetail(const ClanMessage& entry);
    void showClanDetail(const ClanRecord& clan);
    void showTopDetail(const RankEntry& entry);
    // The skill's text: its current level (none: not learnt) and the next one (none at the top).
    void showSkillDetail(const SkillTemplate& skill, const Skill* current, const Skill* next);
    void showFriendInfo(const InfoMessage& entry);
    void showMessageInfo(const InfoMessage& entry);
    // The trade prompts on the panel's text line (their answers go to the first panel).
    void askTradeQuantity();
    void askTradeMoney();
    // The text wrapped into the popup, which is placed beside the panel above the command menu
    // (the menu moves down when the popup would leave the top).
    void layoutDetailPopup(ChatPopup& popup, const std::string& text);
    // -1 without an item or for equipment without options, 0 for an item that is no equipment;
    // otherwise the item's first option value less that of the first worn item of its kind with
    // options (its whole value when there is none). Options of kinds 22 and 23 count as 6 and 7
    // in thousands; nothing stored changes.
    static int32_t compareWithWorn(const Item* item);

    // ---- the potential and disciple menus ----
    void showPotentialMenu();
    void showPetPotentialMenu();
    // The cost popup of a stat row of the character.
    void showPotentialInfo(int32_t row, const Char& character);
    void doPetOrder();

    // ---- the functions list, its text pages and openers ----
    void doFunctionRow();
    void openCharInfo();
    void openNoticeList();
    void openNoticeDetail();
    void openSettings();
    void openRadar();
    void requestDiscipleInfo();
    void requestPartnerInfo();
    // The page strip's page under the pointer for a paged list of count entries (0 when empty).
    void pickPageAtPointer(int32_t count);
    // The notice the notice list opened, -1 none.
    int32_t noticeIndex = -1;
    // The entry whose menu is open in the friend, enemy, message or flag list, -1 none.
    int32_t entryIndex = -1;

    // ---- row actions: what picking a row does, by panel type ----
    // The selected row's action, run when the row-action countdown ends.
    void runRowAction();
    void selectMainRow();
    // The planet map's row action: its image let go, the large item images loaded, the main panel.
    void closeMap();
    void selectBagRow();
    void selectChestRow();
    void selectShopRow();
    void selectTradeRow();
    void selectFriendRow();
    void selectChatRow();
    void selectEnemyRow();
    void selectTopRow();
    void selectFlagRow();
    void selectNotice();
    void selectCombineRow();
    void selectDiscipleBagRow(bool second);

    // ---- the grid bag's hit test ----
    // The worn or bag slot of the figure bag under the point (the canvas pointer's coordinates),
    // numbered worn slots first; -1 outside the slots or without the figure bag.
    int32_t gridSlotAt(int32_t x, int32_t y) const;

    // ---- the stats box beside the figure bag ----
    void paintCharInfoBox(DrawContext& g);
    // Sums of the worn items' option values: by option id, or of the options whose name holds
    // every word (any case).
    static int32_t sumOptionById(int32_t id);
    static int32_t sumOptionByWords(const std::vector<std::string>& words);
    static void paintInfoRow(DrawContext& g, const std::string& label, const std::string& value, int32_t x, int32_t y,
                             bool bright);
    static int32_t infoRowWidth(const std::string& label, const std::string& value);
    // The combine's result scene in place of the panel: the dimmed game, the NPC layer, the ring's
    // icons or the result.
    void paintCombineScene(DrawContext& g);
    // The trade's own (true) or other side's offer: a row per offered item, then the money row, the
    // lock row and the partner row (TabPanel_trade.cpp).
    void paintTrade(DrawContext& g, bool own);

private:
    // ---- paint helpers (TabPanel_paint*.cpp) ----
    // Text in a font style by number; nothing before the styles are made.
    static void paintText(DrawContext& g, int32_t style, std::string_view text, int32_t x, int32_t y, int32_t align);
    // The clip over the whole screen in the current origin.
    static void clipToScreen(DrawContext& g);
    static void appendNumber(std::string& s, int64_t v);
    // An option's text ("#" replaced by its parameter) appended.
    static void appendOption(std::string& s, const ItemOption& o);
    // "[id] name", with " [+level]" of the last upgrade option (its text in place of the bare level
    // when optionText): the name line of an item row, composed into lineText[0].
    const std::string& itemName(const Item& item, bool optionText);
    // The option line of an item row in lineText[1]: its first count options, each after the first
    // behind a ","; the star options are left out, the first one too unless firstAlways.
    const std::string& optionLine(const Item& item, size_t count, bool firstAlways);
    // An item's icon centred in the cell (x, y, w, h) (bob pixels lower), its option marks and
    // glows over the cell when marks, and a quantity above 1 at the cell's bottom right.
    void paintItemCell(DrawContext& g, const Item& item, int32_t x, int32_t y, int32_t w, int32_t h, bool marks,
                       int32_t bob = 0);
    // Texts composed during a paint keep their buffers, so a frame allocates nothing once warm.
    std::array<std::string, 3> lineText;
    // Wrapped texts by font, width and text, so a paint wraps nothing it wrapped before.
    struct WrappedText {
        const FontStyle* font = nullptr;
        int32_t width = 0;
        std::string text;
        std::vector<std::string> lines;
    };
    std::vector<WrappedText> wrapCache;
    const std::vector<std::string>& wrappedLines(FontStyle* font, const std::string& text, int32_t width);
    // The look of the detail popup's part ids, painted by a character kept for it.
    std::shared_ptr<Char> lookChar;
    // The translation a list painter started from (device pixels), restored before its arrows.
    int32_t listOriginX = 0, listOriginY = 0;
    // Clips to the rectangle and translates by (dx, dy), remembering where it started.
    void beginList(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t dx, int32_t dy);
    void endList(DrawContext& g);
    // A clip given in the origin the list started from.
    void clipAtListOrigin(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    // The five base-stat rows of the potential tab and the disciple's information; row ends at 5.
    void paintStatRows(DrawContext& g, const Char& c, int32_t& row);
    // A row's y is within the list area once scrolled.
    bool rowVisible(int32_t y) const { return y - scrollY >= listY - rowHeight && y - scrollY <= listY + listH; }
    // The avatar of the header box: the small image, else the head part's first picture.
    void paintAvatar(DrawContext& g, const Char& c);
    // A person's head in a row's icon cell (its avatar, else its head part's first picture, dy
    // lower).
    static void paintRowHead(DrawContext& g, int32_t avatarId, int32_t headId, int32_t x, int32_t y, int32_t dy);
    // One item row of the chest and the pet items (10.121): allText joins every option.
    void paintItemRow(DrawContext& g, const Item* item, int32_t x, int32_t y, bool selected, bool chest, bool pet);
    void paintPersons(DrawContext& g, const ObjectList<std::shared_ptr<InfoMessage>>& list, const char* empty);
    void paintOneCellRows(DrawContext& g, const std::vector<std::string>& rows, bool centred, int32_t style);
    void paintPlainRows(DrawContext& g, const std::vector<std::string>& rows, bool badgeBoss);
    void paintNoticeLines(DrawContext& g, int32_t style);
    // The stamina bar at (x, y): the empty bar, then the full one clipped to the stamina.
    static void paintStaminaBar(DrawContext& g, const Char& c, int32_t x, int32_t y);

    // The tab sets shared by every panel until an opener replaces them (chest, zones, map, combine,
    // trade and the two disciples).
    inline static std::array<TabSet, kTypes> sharedTabs;
    static void makeSharedTabs();
    // A fresh second panel on the right showing the bag.
    void openBagBeside();
    void openDisciple(int32_t type);
    // Hidden once slid out: the zone or travel choice applied, the action list's command run.
    void finishClosing();
    // The input of the panel ends with the close or the return to a parent type.
    void endInput();
    // The sizing rule: row count and height, the largest scroll, the tab's scroll restored (how a
    // scroll above the largest is treated), the selection reset or kept.
    enum class AboveMax { Max, Top, Cur };
    void sizeRows(int32_t rows, int32_t height, AboveMax above, bool resetSelection);
    // A list of 24-pixel rows that shows in place, without sliding.
    void sizeInPlace(int32_t rows, bool resetSelection);
    // The bag or chest in pages of 20 for n entries (worn items first in the bag).
    int32_t pagedRows(int32_t n);
    int32_t tabSelection(int32_t tab) const;
    void rememberSelection();
    void scrollToSelection();
    // v within 0 .. scrollMax (0 while the list cannot scroll).
    int32_t limitScroll(int32_t v) const;
    int32_t gridRowOfSlot(int32_t slot) const;
    bool isClanTab() const;
    // The previous (step -1) or next server page of the consignment list asked for; false when the
    // list has no server pages.
    bool requestServerPage(int32_t step);
    int32_t upKey() const;
    int32_t downKey() const;
    int32_t leftKey() const;
    int32_t rightKey() const;
    int32_t fireKey() const;

    // ---- the parts of what the player does ----
    void itemAction(int32_t actionId, const std::any& argument);
    void combineOrTradeAction(int32_t actionId, const std::any& argument);
    void consignmentAction(int32_t actionId, const std::any& argument);
    void socialAction(int32_t actionId, const std::any& argument);
    void logOut();
    // The panel's text line, made on first use for the handler (which it also takes when it has
    // none), and a prompt on it: the title names what is asked, the hint fills the empty field.
    ChatTextField& ensureInputField(ChatInputHandler* handler);
    void openPrompt(ChatInputHandler* handler, const std::string& title, const std::string& hint, int32_t mode,
                    int32_t maxLength);
    // A stat row of the potential menus for the character (the own one with no stat argument, a
    // disciple's with its code); auto is the automation command's code.
    void potentialStatRow(int32_t row, const Char& character, const std::any& statArgument, int32_t autoCode,
                          bool ownMenu);
    void openClanPrompt(const std::string& caption, const std::string& hint, bool focus);
    void doClanRowWithoutClan(int32_t row, int32_t button);
    void doClanRowInClan(int32_t row, int32_t button);
    // The command menu beside the selected row.
    void openRowMenu(ObjectList<std::shared_ptr<Command>> commands, int32_t y);
    void openRowMenu(ObjectList<std::shared_ptr<Command>> commands);
    // The own potential tab's skill row.
    void showSkillRowMenu(int32_t row);
    // The item's menu beside the selected row (or at y) with its detail above, the item tried on;
    // without an item only the detail goes.
    void showItemMenu(const std::shared_ptr<Item>& item, ObjectList<std::shared_ptr<Command>> commands, int32_t y);
    void showItemMenu(const std::shared_ptr<Item>& item, ObjectList<std::shared_ptr<Command>> commands);
    void addUseCommands(ObjectList<std::shared_ptr<Command>>& menu, const std::shared_ptr<Item>& item);
    void addBuyCommands(ObjectList<std::shared_ptr<Command>>& menu, const std::shared_ptr<Item>& item);
    // A new detail popup with the text; the look, the drawn character and the icon it shows.
    void showDetail(const std::string& text, std::array<int32_t, 3> look, int32_t icon);
};
