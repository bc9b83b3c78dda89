#pragma once
// The character information panel of the new interface, laid over the running game screen: a
// column of tabs ("Thông tin", "Hành trang", "Kỹ năng" and, with a disciple, "Đệ tử") beside a
// frame with a left and a right area. Tab 0 shows the own equipment and the information lines, tab
// 1 the equipment and the bag, tab 2 the potential entries and the class skills with the detail of
// the selected one, tab 3 the disciple's equipment and its information, skills and modes. Items
// open the detail popup with their action buttons; potential points and skill levels are raised
// through dialogs and menus. Every request goes to the server, which answers with the changed
// records; the panel keeps only indexes and reads the records afresh each frame. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/ScrollState.h"

class Char;
class Command;
class DrawContext;
class Image;
class Item;

class InfoBodyPanel : public ScreenBase, public ActionHandler {
public:
    using ImagePtr = std::shared_ptr<Image>;
    using ItemPtr = std::shared_ptr<Item>;

    // The geometry: the inner content rectangle of the frame and the right area.
    struct LayoutInfo {
        int32_t ContentX = 0, ContentY = 0, ContentW = 0, ContentH = 0;
        int32_t RightX = 0, RightY = 0, RightW = 0, RightH = 0;
    };
    // Where the equipment slots of one character lie.
    struct BodyGridLayout {
        int32_t BodyCount = 0, HalfCount = 0, SlotW = 34, SlotH = 34, RowHeight = 36;
        int32_t XLeft = 0, XRight = 0, YStart = 0, CenterStartX = 0, CenterY = 0, CenterStep = 34;
        bool UsePlayerArrangement = false;
    };
    struct SlotPlace {
        bool valid = false;
        int32_t x = 0, y = 0;
    };
    // What raising a potential entry costs: one, ten and a hundred raises (critical: one only), and
    // the one-raise cost shown. Saturated at the largest 64-bit value; none for the special entry.
    struct RaiseCosts {
        int64_t c1 = 0, c10 = 0, c100 = 0, d1 = 0;
    };

    static constexpr int32_t DEFAULT_WIDTH = 370, DEFAULT_HEIGHT = 320;
    static constexpr int32_t TAB_SELECTED_W = 82, TAB_NORMAL_W = 38, TAB_H = 34;
    static constexpr int32_t TAB_TOP = 55, TAB_GAP = 10, TAB_OVERHANG = 40;
    static constexpr int32_t TAB_COUNT = 4, DISCIPLE_TAB_COUNT = 3;
    static constexpr int32_t TEXT_COLOUR = 0x7B5438;
    static constexpr int32_t NAME_PLATE_W = 70;
    // The item actions of the detail popup's buttons.
    static constexpr int32_t ACTION_WEAR = 2000, ACTION_USE = 2001, ACTION_TAKE_OFF = 2002, ACTION_DROP = 2003,
                             ACTION_DISCIPLE_WEAR = 2005, ACTION_DISCIPLE_TAKE_OFF = 2006;
    // The skills tab's upgrade button, the raising answers and the skill menu.
    static constexpr int32_t ACTION_RAISE_DIALOG = 3000, ACTION_SKILL_MENU = 3001, ACTION_RAISE_ONE = 9000,
                             ACTION_SKILL_UPGRADE = 9002, ACTION_SKILL_SHORTCUT = 9003, ACTION_SKILL_LEARN = 9004,
                             ACTION_RAISE_TEN = 9006, ACTION_RAISE_HUNDRED = 9007, ACTION_CANCEL = 4007;

    inline static const std::array<std::string, TAB_COUNT> tabCaptions = {"Thông tin", "Hành trang", "Kỹ năng",
                                                                           "Đệ tử"};
    static constexpr std::array<int32_t, TAB_COUNT> tabIconIds = {7254, 7244, 7255, 7256};
    inline static const std::array<std::string, DISCIPLE_TAB_COUNT> discipleTabCaptions = {"Thông tin", "Kỹ năng",
                                                                                           "Trạng thái"};
    // Labels of the empty equipment slots ("\n" breaks the line).
    inline static const std::array<std::string, 13> slotLabels = {
        "Áo", "Quần", "Găng\ntay", "Giày", "Rada", "Cải\ntrang", "Giáp\nluyện tập", "Phụ\nkiện", "Đeo\nlưng",
        "Ván\nbay", "Danh\nhiệu", "Chân\nmệnh", "Tuyệt\nkĩ"};
    // Stands in for a character without an equipment array.
    inline static const std::vector<ItemPtr> emptyEquipment = std::vector<ItemPtr>(10);
    // Icons of the six potential entries; the last one is the classic panel's special icon.
    static constexpr std::array<int32_t, 5> potentialIcons = {567, 569, 568, 721, 719};

    inline static std::shared_ptr<InfoBodyPanel> instance;
    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static InfoBodyPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // ---- fields ----
    int32_t panelX = 0, panelY = 0;
    ImagePtr imgBackground, imgClose, imgTabSelected, imgTabNormal, imgFrame, imgFigureOverlay, imgNamePlate,
        imgRankMark, imgHighlight;
    int32_t currentTab = 0;
    bool visible = false;
    int32_t discipleTab = 0;
    ScrollState bagScroll;
    int32_t bagSelected = -1;
    IvraItemGrid::Layout bagScrollCache;
    ItemDetailPopup detailPopup;
    std::shared_ptr<Command> takeOutButton, dropButton, useButton, discipleUseButton;
    std::shared_ptr<Command> upgradeButton;
    int32_t actionBagIndex = -1, actionBodyIndex = -1;
    int32_t touchedBodySlot = -1;
    ScrollState skillScroll;
    bool skillScrollSet = false;
    std::array<int32_t, 5> skillScrollCache{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    int32_t selectedEntry = -1;
    ScrollState infoScroll;
    bool infoScrollSet = false;
    std::array<int32_t, 4> infoScrollCache{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    ScrollState discipleInfoScroll;
    bool discipleInfoScrollSet = false;
    std::array<int32_t, 4> discipleInfoScrollCache{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    ScrollState discipleSkillScroll;
    bool discipleSkillScrollSet = false;
    std::array<int32_t, 5> discipleSkillScrollCache{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    LayoutInfo layout;
    bool layoutDirty = true;
    int32_t lastCentreX = INT32_MIN, lastCentreY = INT32_MIN;

    // ---- entry points ----
    // Does nothing while the new interface is off; the tab (3 sends the disciple request while
    // there is a disciple), then show.
    void openTab(int32_t tab);
    // Closes the popup and forgets the selection; the panel is no longer visible.
    void reset();
    void show() override;
    void hide() override;
    void update() override;
    void updateKey() override;
    // The game screen beneath, dimmed, then the panel.
    void paint(DrawContext& g) override;
    // The panel itself: frame, tabs, both areas, the money row and the detail popup.
    void paintPanel(DrawContext& g);
    void onAction(int32_t actionId, const std::any& argument) override;
    // Back to the game screen, on the first tab.
    void close();
    // 4 with a disciple, else 3.
    static int32_t tabCount();

    // ---- frame and tabs ----
    int32_t panelWidth() const;
    int32_t panelHeight() const;
    void loadImages();
    void updatePosition();
    void updateLayout();
    // The left area of the current tab: (x, y, w, h).
    std::array<int32_t, 4> leftArea() const;
    std::array<int32_t, 4> tabRect(int32_t i) const;
    void paintTabs(DrawContext& g);
    bool hitTab();
    bool hitCloseButton();
    void paintCurrencyBar(DrawContext& g);

    // ---- equipment, bag and item actions ----
    static BodyGridLayout bodyGridLayout(const std::vector<ItemPtr>& items, int32_t x, int32_t y, int32_t w, int32_t h,
                                         bool usePlayerArrangement);
    static SlotPlace slotPosition(const BodyGridLayout& grid, int32_t i);
    // The character's equipment, or the empty array of 10.
    static const std::vector<ItemPtr>& equipmentOf(const Char* character);
    void paintEquipment(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, Char& character);
    static void paintSlotLabel(DrawContext& g, int32_t i, int32_t x, int32_t y, int32_t w, int32_t h);
    // The name plate at (x, y), NAME_PLATE_W wide.
    void paintNamePlate(DrawContext& g, int32_t x, int32_t y) const;
    bool tapEquipment(Char& character);
    // The popup for the item beside its slot, its old buttons cleared and the slot it acts on
    // noted; no item closes it (false).
    bool openDetail(const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h, const char* origin,
                    int32_t bagIndex, int32_t bodyIndex);
    void openBodyItem(const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h);
    void openBagItem(const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h);
    void configureBagScroll();
    bool wheelBag();
    bool tapBag();
    void placeButton(Command& command, int32_t position) const;
    static void paintButton(DrawContext& g, const Command& command);
    void paintDetailButtons(DrawContext& g);
    bool tapDetailButtons();
    void clearButtons();
    void closeDetail();
    // The popup's item still lies in the slot its buttons act on (the same kind at that index).
    bool popupSlotHolds(const Item& shown) const;
    // Closes the popup once the server's records no longer hold its item in its slot.
    void dropStalePopup();
    void performItemAction(int32_t actionId, const ItemPtr& item);
    // 0 up to max as the byte a request carries; none beyond.
    static std::optional<int8_t> indexByte(int32_t index, int32_t max);

    // ---- information lines ----
    // Sums of the equipment's options by template id: 77, 103, 50, 101, 95, 96, 108 (64-bit,
    // saturating), and whether 116 and 106 occur.
    struct OptionSums {
        std::array<int64_t, 7> sums{};
        bool resistFlare = false, resistCold = false;
    };
    static constexpr std::array<int32_t, 7> optionIds = {77, 103, 50, 101, 95, 96, 108};
    inline static const std::array<std::string, 7> optionLabels = {"- HP%",     "- KI%",      "- Sức đánh%", "- TNSM%",
                                                                   "- Hút HP%", "- Hút KI%", "- Né Đòn%"};
    static OptionSums optionSums(const std::vector<ItemPtr>& equipment);
    // The texts of one character's figures and option sums, made again only when one of them
    // changes, so that a frame of the panel allocates nothing.
    struct FigureTexts {
        uint64_t key = 0;
        bool made = false;
        std::string name, planet, mode, power, rank, potential, hp, mp, damage, critical, armour, stamina, activity;
        std::array<std::string, 7> sums;
        bool resistFlare = false, resistCold = false;
    };
    FigureTexts ownTexts, discipleTexts;
    // The own character's texts or the disciple's, brought up to date.
    const FigureTexts& figureTexts(Char& character);
    static std::string planetName(int32_t race);
    static std::string pair(int64_t a, int64_t b);
    static void paintInfoRow(DrawContext& g, std::string_view label, std::string_view value, int32_t left,
                             int32_t right, int32_t& y, int32_t step);
    static void paintOptionRows(DrawContext& g, const FigureTexts& texts, int32_t left, int32_t right, int32_t& y);
    // The own list's rows or the disciple's from y, then the option rows.
    static void paintLines(DrawContext& g, const FigureTexts& texts, bool own, int32_t left, int32_t right,
                           int32_t y);
    void paintOwnInfo(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void paintDiscipleInfo(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void configureInfoScroll();
    void configureDiscipleInfoScroll();

    // ---- disciple tab ----
    static const std::vector<std::string>& modeList();
    static std::string modeName(int32_t mode);
    // The disciple's rank text: the server's when it sent one, the rank name, else "cấp " + index.
    static std::string discipleRank(Char& disciple);
    void paintDiscipleTab(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    bool hitDiscipleSubTab();
    bool tapDiscipleMode();
    void paintDiscipleSkills(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void paintDiscipleModes(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void configureDiscipleSkillScroll();
    // The icon of a skill without a template: the first frame's image of hit animation 98, or 0.
    static int32_t fallbackSkillIcon();

    // ---- skills tab ----
    void paintSkillsLeft(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void paintFigure(DrawContext& g, int32_t x, int32_t y, Char& character, bool showEmblem);
    void paintSkillGrid(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    static void paintSkillCell(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t icon,
                               bool selected);
    void paintClassSkills(DrawContext& g, int32_t x, int32_t y, int32_t size, int32_t gap);
    static void paintHeading(DrawContext& g, int32_t x, int32_t y, std::string_view text);
    void configureSkillScroll();
    bool tapSkillEntry();
    bool tapUpgradeButton();
    void paintEntryDetail(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void paintUpgradeButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t actionId);
    void openSkillMenu();
    void sendSkillLevel(int32_t index, int32_t level);

    // ---- potential raising ----
    static std::optional<RaiseCosts> raiseCosts(int32_t entry, const Char& me);
    void openRaiseDialog(int32_t entry);
    void sendPotentialRaise(int32_t count);

private:
    void paintRightArea(DrawContext& g);
    void paintLeftArea(DrawContext& g);
    void handleTabInput();
    void handlePopupInput();
    // The skill template of the own class list at k, or none.
    static std::shared_ptr<class SkillTemplate> classSkill(int32_t k);
    static int32_t classSkillCount();
    void paintPotentialDetail(DrawContext& g, int32_t x, int32_t y, int32_t w);
    void paintSkillDetail(DrawContext& g, int32_t x, int32_t y);
};
