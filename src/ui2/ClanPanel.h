#pragma once
// The clan window of the new interface, one instance over the dimmed game screen. Two views chosen
// by the mode buttons at its left edge: the own clan (BangHoi: six tabs "Thông tin", "Thành viên",
// "Yêu cầu", "Rương Bang", "Tinh Linh", "Nâng cấp", or the creation form without a clan) and the
// list of all clans (DanhSach, with the search and the join request). The clan data belong to the
// own character's clan record, the classic panel's clan and member lists, the clan message board
// and IvraClanRequests; the panel caches only layouts and the member list copy, rebuilt by
// onClanDataChanged. Every entry point does nothing while the new interface is off. Main thread.
#include <any>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/IvraClanRequests.h"
#include "ui2/ScrollState.h"

class ClanIconPicker;
class ClanMessage;
class Command;
class DrawContext;
class Image;
class Item;
class MemberInfo;
struct ClanRecord;

enum class ClanPanelMode { BangHoi = 0, DanhSach = 1 };

struct ClanSkillInfo {
    int32_t id = 0;
    std::string name;
    int32_t icon = 0;
    std::string description;
};

class ClanPanel : public ScreenBase, public ActionHandler {
public:
    inline static std::shared_ptr<ClanPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static ClanPanel& getInstance();
    // Drops the singleton.
    static void resetState() {
        instance.reset();
        images_.reset();
        sentMark.reset();
    }

    static constexpr int32_t kRowPitch = 32, kRowHeight = 30, kChestSlots = 40, kSkillSlotSize = 28;
    static constexpr int32_t kJoinCooldownSeconds = 15;
    static constexpr int32_t kFallbackWidth = 370, kFallbackHeight = 180;
    static constexpr int32_t kShadow = 0x3B2415, kTitle = 0x7B4A28, kEmptyText = 0x76513A, kTabText = 0x7B5438;
    // Commands of the panel (perform's action ids).
    static constexpr int32_t ACT_LEAVE = 200, ACT_CANCEL = 201, ACT_SLOGAN = 202, ACT_NO = 203, ACT_DISBAND = 204,
                             ACT_DONATE_GOLD = 205, ACT_DONATE_GEMS = 206, ACT_DONATE = 207, ACT_WITHDRAW = 212,
                             ACT_DEPOSIT_ITEM = 214, ACT_DEPOSIT_QUANTITY = 215, ACT_DEPOSIT = 216, ACT_UPGRADE = 220,
                             ACT_LEADER = 5001, ACT_PROMOTE = 5002, ACT_DEMOTE = 5003, ACT_KICK = 5004,
                             ACT_POPUP_CLOSE = 8000;
    // The info commands' ids.
    static constexpr int32_t CMD_GOLD = 100, CMD_GEMS = 101, CMD_SLOGAN = 102, CMD_DISBAND = 103, CMD_LEAVE = 104,
                             CMD_SKILL_DEV = 105, CMD_SKILL = 106, CMD_ICON = 107, CMD_BEANS = 210;
    inline static const std::string kChestTag = "ClanChest";
    inline static const std::array<std::string, 6> tabTitles = {"Thông tin", "Thành viên", "Yêu cầu",
                                                                "Rương Bang", "Tinh Linh", "Nâng cấp"};

    struct SkillSlotRect {
        int32_t X = 0, Y = 0, W = 0, H = 0;
        int32_t SkillIndex = 0;
    };
    struct MemberPopup {
        bool isShow = false;
        std::shared_ptr<MemberInfo> member;
        int32_t x = 0, y = 0, w = 180, h = 150;
        std::vector<std::shared_ptr<Command>> commands;
    };
    // A list's last configuration: redone when the rectangle or the count changed, or it is stale.
    struct ListLayout {
        bool valid = false;
        int32_t x = 0, y = 0, w = 0, h = 0, count = -1;
    };
    struct Rect {
        int32_t x = 0, y = 0, w = 0, h = 0;
    };

    // The shared images the panel draws, looked up once (a missing one stays none).
    struct Images {
        std::shared_ptr<Image> background, close, modeCurrent, modeOther, row, rowSelected, box, tabHighlight, input,
            inputFocused, chestBox, popup, sentMark;
        std::array<std::shared_ptr<Image>, 3> normal, normalHeld, alternate, alternateHeld;
        std::array<std::shared_ptr<Image>, 2> modeIcons;
    };
    static const Images& images();
    inline static std::unique_ptr<Images> images_;
    // The clan list rows' texts, made again when the list or the cooldown changes.
    struct ClanRowText {
        std::string title, leader, founded;
    };
    std::vector<ClanRowText> clanRowTexts;
    const void* clanRowSource = nullptr;
    size_t clanRowCount = SIZE_MAX;
    bool clanRowOwn = false;
    std::string chestCountText;
    int32_t chestCountShown = -1;

    ClanPanel();

    // ---- state ----
    TextInput searchField, nameField;
    ScrollState clanScroll, memberScroll, requestScroll, chestScroll, infoScroll;
    ListLayout clanLayout, memberLayout, requestLayout, chestLayout, infoLayout;
    std::shared_ptr<ClanIconPicker> picker;
    std::string pendingClanName;
    int32_t currentTab = 0;
    int32_t selectedUpgradeKind = 0;
    bool hasPendingUpgrade = false;
    ClanUpgradeEntry pendingUpgrade;
    int32_t pendingUpgradeClanId = -1;
    std::vector<std::shared_ptr<Command>> infoCommands;
    bool pendingDonationGold = true;
    int64_t pendingDonation = 0;
    std::vector<ClanSkillInfo> skills;
    std::vector<SkillSlotRect> skillSlots;
    int32_t selectedSkillSlot = -1;
    std::vector<std::shared_ptr<MemberInfo>> members;
    int32_t selectedMember = -1;
    MemberPopup memberPopup;
    int32_t selectedChestSlot = -1;
    // The chest item the popup shows, as it was when tapped.
    std::shared_ptr<Item> chestPopupItem;
    int32_t chestPopupTemplate = -1;
    ItemDetailPopup itemDetail;
    int32_t depositIndex = -1, depositQuantity = 0;
    // The bag item chosen for the deposit, as it was when chosen.
    std::shared_ptr<Item> depositItem;
    int32_t depositTemplate = -1;
    ClanPanelMode mode = ClanPanelMode::DanhSach;
    int32_t selectedClan = -1;
    bool shown = false;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t contentX = 0, contentY = 0, contentW = 0, contentH = 0;
    int32_t centreX = INT32_MIN, centreY = INT32_MIN;
    bool joinCooldown = false;
    double joinCooldownSince = 0;
    inline static std::shared_ptr<Image> sentMark;

    // ---- the frame (ClanPanel.cpp) ----
    void open();
    void show() override;
    void close();
    // Marks the layouts stale, rebuilds the info commands and reloads the member list.
    static void onClanDataChanged();
    void keyPress(int32_t keyCode) override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    // The panel over the game screen (dimmed), without the game screen.
    void paintPanel(DrawContext& g);
    void onAction(int32_t actionId, const std::any& argument) override;
    void perform(int32_t actionId, const std::any& argument) { onAction(actionId, argument); }

    static bool hasClan();
    static std::shared_ptr<ClanRecord> ownClan();
    static int32_t ownRole();
    void layout(bool force);
    static int32_t buttonHeight();
    void placeSearchField();
    void placeNameField();
    Rect modeButtonRect(int32_t a) const;
    Rect clanListRect() const;
    Rect tabListRect() const;
    Rect infoTextRect() const;
    Rect chestRect() const;
    Rect closeRect() const;
    void markOwnLayoutsStale();
    void loadMembers();
    void refreshMembersIfChanged();
    void requestClanListIfMissing();
    void closeItemDetail();
    void clearDeposit();
    void updateListPointer();
    // Runs the handler with the release flag set for the call.
    bool dispatchListTap(bool (ClanPanel::*handler)());
    static bool isHeld(int32_t x, int32_t y, int32_t w, int32_t h);
    static int32_t rowAtPointer(int32_t x, int32_t y, int32_t w, int32_t h, int32_t offset, int32_t count);
    // Configures the list when its rectangle or count changed or it is stale; the offset stays.
    static void layoutList(ScrollState& s, ListLayout& l, const Rect& r, int32_t count);
    static void applyWheel(ScrollState& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t step);
    bool tapModeButtons();
    bool tapClanList();
    bool tapCreate();
    void openPicker(const std::string& name);
    void layoutClanList();
    const std::vector<std::shared_ptr<ClanRecord>>* clanList() const;

    // ---- shared drawing (ClanPanel_paint.cpp) ----
    static void drawShadowText(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t size,
                               int32_t colour, int32_t align);
    static int32_t drawTextRun(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t size,
                               int32_t colour);
    static void drawButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption,
                           bool alternate, int32_t size, int32_t yOffset);
    static void drawActionButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                 const std::string& caption, int32_t size, int32_t yOffset);
    static void drawCommand(DrawContext& g, Command& c, int32_t x, int32_t y, int32_t w, int32_t h);
    static bool isCommandTapped(const std::shared_ptr<Command>& c);
    static void drawBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    static void drawEmptyText(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text);
    static void drawRowBox(DrawContext& g, int32_t x, int32_t y, int32_t w, bool selected);
    static void drawClanIcon(DrawContext& g, int32_t number, int32_t cx, int32_t cy);
    static void drawClanListIcon(DrawContext& g, int32_t iconId, int32_t cx, int32_t cy);
    static void drawInputBox(DrawContext& g, const TextInput& field);
    static std::string shorten(const std::string& text, int32_t n);
    void paintModeButtons(DrawContext& g);
    void paintClanList(DrawContext& g);
    void paintClanRow(DrawContext& g, const ClanRecord& clan, size_t index, int32_t x, int32_t y, int32_t w,
                      bool selected);
    void paintCreate(DrawContext& g);

    // ---- own clan: tabs, information, members, requests (ClanPanel_own.cpp) ----
    void buildInfoCommands();
    std::shared_ptr<Command> infoCommand(int32_t id) const;
    void paintOwnClan(DrawContext& g);
    void paintTabBar(DrawContext& g);
    void paintInfoTab(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    void paintMembers(DrawContext& g);
    void paintMemberRow(DrawContext& g, const MemberInfo& m, int32_t x, int32_t y, int32_t w, bool selected);
    void paintRequests(DrawContext& g);
    void paintRequestRow(DrawContext& g, const ClanMessage& m, int32_t x, int32_t y, int32_t w);
    void paintMemberPopup(DrawContext& g);
    void layoutInfo();
    void layoutMembers();
    void layoutRequests();
    bool tapTabBar();
    bool tapInfoButtons();
    bool tapMemberRow();
    bool tapRequestRow();
    bool tapMemberPopup();
    bool tapOwnClan();
    void openMemberPopup(const std::shared_ptr<MemberInfo>& member);
    void closeMemberPopup();
    std::vector<std::shared_ptr<Command>> memberCommands(const std::shared_ptr<MemberInfo>& member);
    void layoutPopupCommands();
    static bool isRequestShown(const ClanMessage& m);
    static int32_t countRequests();
    static std::shared_ptr<ClanMessage> requestAt(int32_t i);
    // "Vĩnh viễn", "Đã hết hạn", days and hours, or hours and minutes left until the expiry.
    static std::string formatTimeLeft(int64_t expirySeconds);
    static std::string formatTimeLeft(int64_t expirySeconds, int64_t nowSeconds);
    static void drawOptionText(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t size);
    static int32_t iconOptionCount(const ClanRecord& clan);

    // ---- donations, chest and upgrade (ClanPanel_chest.cpp) ----
    void askDonation(bool gold);
    void confirmDonation(bool gold, int64_t amount);
    struct ChestGrid {
        int32_t x = 0, y = 0, w = 0, h = 0, slot = 0, bottom = 0;
    };
    ChestGrid chestGridGeometry() const;
    static std::vector<std::shared_ptr<Item>> chestItems();
    void layoutChest();
    void paintChest(DrawContext& g);
    void paintItemDetailCommands(DrawContext& g);
    bool updateChestInput();
    bool tapChestTab();
    bool tapChestSlot();
    bool tapItemDetailCommands();
    void openDepositMenu();
    void chooseDepositItem(int32_t bagIndex);
    void confirmDeposit(int32_t quantity);
    static std::string upgradeKindName(int32_t kind);
    void paintUpgradeTab(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    bool tapUpgradeTab();
    // Whether the shown chest popup's record still matches the clan's chest.
    bool chestPopupMatches() const;

    // ---- skills (ClanPanel_skills.cpp) ----
    void makeSkills();
    const ClanSkillInfo* skillInSlot(const ClanRecord* clan, int32_t i) const;
    void paintSkills(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    bool tapSkillSlot();

private:
    void makeTextField(TextInput& field, const std::string& placeholder, int32_t maxLength, int32_t textY,
                       int32_t placeholderY, int32_t caretY);
    bool routeRelease();
    void donateFromInput(bool gold);
};
