#pragma once
// The automation's one controller: its settings (ten of them kept in the "ModSettings" text entry,
// the grid inventory and the two chat texts in their own entries), the run-time switches of the
// automatic features, the captions its menus and the classic panel show, and its small services:
// the scrambled-text form of the stored server list, the restoring of bit-flipped image bytes, the
// local music list, the debug log and the daily log file in logs/. Main thread.
#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ObjectList.h"
#include "base/ScrambleCodec.h"
#include "core/ActionHandler.h"
#include "core/ItemAuto.h"
#include "host/Audio.h"
#include "media/SoundFunc.h"
#include "media/VietnameseTexts.h"
#include "start/Account.h"

class AccountChoice;
class BossNotice;
class ChatTextField;
class Command;
class DrawContext;
class Image;
class Item;
class MapObject;
class Mob;
class Npc;
class Skill;

class ModSettings : public ActionHandler, public ScrambleCodec {
public:
    // Returns every class-level field to its starting value (the resets of StateReset); the switch
    // imageScramble is ScrambleCodec::resetState()'s.
    static void resetState();
    // What the process sets up once and a second entry object keeps (the resets of StateReset).
    static void resetProcessStart();

    // ---- stored settings, in the order of the "ModSettings" text ----
    inline static bool highFrameRate = true;
    inline static bool showZoneCharacters = true;
    inline static bool shortcutButtons = true;
    inline static bool mapButtons = true;
    inline static int32_t beanHpPercent = 20;
    inline static int32_t beanMpPercent = 20;
    inline static bool bossNotices = false;
    // The message reader reads the server's 64-bit amounts as 32-bit ints.
    inline static bool narrowAmounts = false;
    // imageScramble (ScrambleCodec): image bytes from the server and from storage arrive bit-flipped.
    // Debug log lines and the daily log file are written; the login screen offers "Đổi IP".
    inline static bool debugMode = false;

    // ---- further settings and run-time switches ----
    inline static bool gridInventory = false;  // stored under "inventoryGrid"
    inline static std::string autoChatText, worldChatText;  // "ModAutoChat", "ModAutoChatTG"
    inline static bool autoChat = false, autoWorldChat = false;
    inline static bool autoBean = false, petBean = false;
    inline static bool petInfo = false;
    inline static bool autoCrystallize = false;
    inline static bool autoLuckyWheel = false;
    inline static bool chestFull = false;
    inline static bool autoLogin = false;
    inline static bool keepFocus = false;
    inline static bool accountListShown = false;
    inline static bool petPanelRefreshPending = false;
    inline static ObjectList<ItemAuto> autoItems;
    // The newest boss announcements, oldest first (at most 5).
    inline static ObjectList<std::shared_ptr<BossNotice>> bossNoticeList;
    // The text pasted with Ctrl+V on desktop (filled by the entry object, inserted and emptied by
    // the focused text field on the key code 118).
    inline static std::string clipboardText;
    // Name of the main scene: painting, sound and the automation act only while it is active (kept
    // by the sound player of media/).
    inline static std::string& mainSceneName = SoundFunc::mainSceneName;
    // The download notice that the login screen shows.
    inline static std::string downloadText = "Tải Game Tại\n Orvante";
    // The automatic login's choice (none until row 7 switches the automatic login on).
    inline static std::shared_ptr<AccountChoice> autoLoginChoice;

    // Switches of this instance (they start off at every start of the program).
    bool autoAttack = false;
    bool autoRevive = false;
    bool autoZoneRefresh = false;
    bool lineToBoss = false;
    bool focusBoss = false;
    bool zoneListRequested = false;
    bool modsReady = false;

    // ---- captions read by the menus and the classic panel ----
    inline static const std::string addAutoItemCaption = "Thêm vào\nAutoItem";
    inline static const std::string removeAutoItemCaption = "Xoá khỏi\nAutoItem";
    inline static const std::string teleportToCaption = "Dịch\nchuyển tới";
    inline static const std::string buy20Caption = "Mua 20 lần";
    inline static const std::string chooseStatCaption = "Chọn chỉ số";
    inline static const std::string raiseToCaption = "Tăng\ntới\nmức";
    inline static const std::vector<std::string> statNames = {"HP", "MP", "Sức Đánh", "Giáp", "Chí mạng"};
    inline static const std::string accountManagerCaption = "Q.L.T.K";
    // Title of the automation's settings list; the text table copies it into its entry 185 and
    // keeps it (VietnameseTexts::modFunctionsCaption).
    inline static std::string& modFunctionsCaption = VietnameseTexts::modFunctionsCaption;
    inline static const std::vector<std::string> rowCaptions = {
        "FPS Cao",         "Cập Nhật Khu",     "Nhân Vật Trong Khu", "Thông Tin Đệ Tử",
        "Tự Động Pha Lê Hóa", "Tự Động VQMM",   "Tự Động Hồi Sinh",   "Tự Động Đăng Nhập",
        "Phím Tắt",        "Phím XMAP",        "Hành Trang Lưới"};
    inline static const std::string tapToChatSuffix = " [Ấn để chat]";
    inline static const std::string useForBelovedCaption = "Sử dụng\ncho\nNg.iuu";
    inline static const std::string bossNoticeTitle = "Thông báo Boss";
    inline static const std::string changeIpCaption = "Đổi IP";
    // Rows of the classic panel's account menu that name automation features.
    inline static const std::string playerInfoCaption = "Thông tin player";
    inline static const std::string belovedCaption = "Người iuu";
    // The notices of the settings list and the "other" menu.
    inline static const std::string notEnoughGoldNotice = "Không đủ vàng để tự động pha lê hoá";
    inline static const std::string savedNotice = "Đã lưu toàn bộ cài đặt";
    inline static const std::string clearedNotice = "Đã xoá toàn bộ cài đặt";
    inline static const std::string saveFailedNotice = "Không lưu được cài đặt";

    // ---- images (loaded through the loading screen) ----
    inline static std::shared_ptr<Image> logoImage, logoBackground;
    inline static std::vector<std::shared_ptr<Image>> logoImages;
    // Normal and pressed forms of capsule, earring, zone, next map, middle map, previous map.
    inline static std::vector<std::shared_ptr<Image>> buttonImages;
    inline static int32_t buttonSize = 0;
    inline static std::vector<std::shared_ptr<Image>> redTicks, blueTicks;
    static constexpr int32_t kLogoCount = 1;
    // The automation's menu button (placed by the game screen; read by the canvas).
    inline static bool menuButtonShown = false;
    inline static int32_t menuButtonWidth = 0;
    inline static int32_t menuButtonHeight = 0;

    // ---- server entry, music ----
    // name ":" host ":" port ":0,0,0"; only written to the log, scrambled (logBuiltInServer).
    inline static std::string builtInServerEntry;
    inline static int32_t musicCount = 0;
    inline static bool musicLoaded = false;
    inline static bool musicOn = false;
    inline static std::vector<host::ClipPtr> musicClips;

    // Creates the controller on first use and loads the stored settings then.
    static ModSettings& getInstance();
    // The automation's per-frame step once a map has loaded (modsReady); each feature keeps its
    // own wall-clock stamp (ModSettings_tick.cpp).
    void tick();
    inline static int64_t goBackCheckTime = 0;

    // ---- stored form ----
    // Reads "ModSettings" (exactly ten ";" fields, else the settings stay), "inventoryGrid" and the
    // chat texts; any failure applies the fallback values instead.
    static void loadSettings();
    // Writes the ten stored settings as the "ModSettings" text; false when the entry was not written.
    static bool saveSettings();
    // The ten settings, "1"/"0" for a switch and decimal for a percentage, joined by ";".
    static std::string settingsText();
    // Every setting back to its default, stored at once (the "other" menu's "Xoá\ncài đặt");
    // false when an entry was not written.
    static bool restoreDefaults();
    // The stored settings and their three sibling entries; true when all four were written.
    static bool saveAll();
    // 60 frames a second with highFrameRate, else 30; then saveSettings.
    static void applyFrameRate();
    // Inverts gridInventory, stores it, refreshes an open classic panel and shows the notice.
    static void toggleGridInventory();
    // The classic panel's automation list: the effect of row 0..10, then the list lines again.
    void toggleSettingRow(int32_t row);
    // Once the first time: the local music list; every call: game speed 1.5, no automatic items,
    // the frame rate, then the engine's start values (30 frames a second, no vertical sync, ...).
    void startUp();

    // ---- menus and their actions ----
    // The automation's overlay over the game screen (ModSettings_overlay.cpp), and its mark on the
    // classic focus button while the automatic attack or the boss focus runs.
    void drawOverlay(DrawContext& g);
    void paintButton(DrawContext& g, int32_t x, int32_t y);
    // The action handler of the automation's menus and commands (they carry this controller as
    // their handler), of the login screen's "Đổi IP" and of the game screen's actions that no case
    // of its own takes.
    void onAction(int32_t actionId, const std::any& argument) override;

    // ---- small services ----
    // Places the own character at (x, y), (x, y + 1), (x, y) and reports each position.
    static void teleportTo(int32_t x, int32_t y);
    // All automatic attack off.
    void stopAutoFight();
    // Request 18 with one int.
    static void sendRequest18(int32_t value);
    // Teleports onto the first NPC of the template that stands 50 pixels or more away
    // horizontally and focuses it; nearer ones are passed over.
    static void approachNpc(int32_t templateId);
    // The index of the first bag item of the template; -1 when there is none.
    static int32_t bagIndexOf(int32_t templateId);
    // The bag item with that index, or none.
    static std::shared_ptr<Item> bagItemAt(int32_t index);
    // The item's stars: the parameter of its first star-slot option; 0 when there is none.
    static int32_t starCount(const std::shared_ptr<Item>& item);
    // The first NPC of the map with the template, or none.
    static std::shared_ptr<Npc> npcByTemplate(int32_t templateId);
    // The attack request on the mob, or on the own character's focused character; a failure only
    // reaches the debug log.
    static void attackMob(const std::shared_ptr<Mob>& mob);
    static void attackFocusedChar();
    // The skill is used now: its used flag and last-use time.
    static void markSkillUsed(const std::shared_ptr<Skill>& skill);
    // The last travel map name equal to the name, both trimmed and in lower case; -1 when none.
    static int32_t mapIndexByName(std::string_view name);
    // A tap on the target, unless the code pad is shown (only the focused NPC may be tapped then)
    // or a solid tile stands between the own character and a target above it: the focus marker
    // and a walk to the target.
    static void approachTarget(const std::shared_ptr<MapObject>& target);
    // A notice on the game screen's notice box (kind 0), when the box exists.
    static void notice(const std::string& text);
    // "[Bật]" or "[Tắt]".
    static std::string stateMark(bool on);
    // The whole text as a decimal int, or none (a sign, digits only, no overflow).
    static std::optional<int32_t> parseWhole(const std::string& text);

    // ---- scrambled texts: scrambleText, unscrambleText and textKey (ScrambleCodec) ----
    // Writes the scrambled built-in server entry to the platform log (the login screen's constructor).
    static void logBuiltInServer();

    // ---- images ----
    // restoreImageBytes (ScrambleCodec): with imageScramble on, the low bit of the bytes from size / 6 on.
    // The logos, the start background and the twelve joystick buttons; buttonSize.
    void loadAutomationImages();
    // The 20 blue and 20 red tick images.
    void loadTickImages();
    // Frame (gameTick / 4) mod 20 of the blue or red ticks, top-left at (x, y), when loaded.
    static void drawTick(DrawContext& g, bool blue, int32_t x, int32_t y);

    // ---- music ----
    // "musicSize" entries "music_<i>.ogg" of the storage folder, each loaded by a routine into
    // musicClips; a missing file is logged as a warning.
    static void loadMusic();

    // ---- logs ----
    // An information line of the platform log while debugMode is on.
    static void debugLog(std::string_view text);
    // While debugMode is on: one line "HH:mm:ss: text" appended to logs/log_yyyyMMdd.txt of the
    // data root. The text is kept on one line and cut to 500 characters; callers pass error
    // descriptions only, never a password, a token or a chat line.
    static void fileLog(std::string_view text);
    static std::string logFileName();


    // ---- the saved accounts of the login screen ----
    // Most recent first, at most five. Kept in the protected entry "accManager": the passwords
    // never lie in storage in clear.
    inline static std::vector<Account> savedAccounts;
    // "Q.L.T.K" (action 101) and "Đóng" (104), made by every classic login screen.
    inline static std::shared_ptr<Command> accountListCommand, closeAccountListCommand;
    // One pair per saved account: the account (102) and its "Xoá" (103).
    std::vector<std::shared_ptr<Command>> accountCommands, deleteCommands;
    // The automation's item list may be used; the start menu clears it.
    inline static bool itemsReady = false;
    // Reads "accManager" (a plain entry of an older client is read too and sealed at the next
    // save); nothing changes when it is missing or empty.
    void loadAccounts();
    // False when the list was not stored (already logged).
    bool saveAccounts();
    // Puts the account at the front in place of every saved entry of the same name (one entry per
    // name, whatever its password was), keeping five; false when the list was not stored.
    bool rememberAccount(const std::string& username, const std::string& password);
    // The automatic login with the remembered choice: true when it handled the login screen's
    // frame (ModSettings_accounts.cpp).
    bool autoLoginStep();

    // ---- the number prompts ----
    // The number prompts: 1 to 10 sets the engine's time scale; 1 to 100 the bean threshold of HP
    // or MP (stored); a positive number the chosen stat's target. Otherwise the notice says why.
    static void setGameSpeed(const std::string& text);
    static void setBeanThreshold(const std::string& text, bool isMp);
    static void setStatTarget(const std::string& text);
    // The stat the automatic raise works on (-1 none), its target and the sub-command of its
    // requests (16 the own character, 18 the disciple, 20 the second one).
    inline static int32_t statIndex = -1;
    inline static int32_t statTarget = 0;
    inline static int32_t statSubCommand = 16;

    // ---- what the classic panel hands the automatic routines (run by the automation's tick) ----
    // The item to upgrade to targetStars (currentStars as last seen; -1 unknown), the inner power
    // option wanted, and the shop item to buy twenty times.
    inline static std::shared_ptr<Item> crystallizeTarget;
    inline static int32_t targetStars = -1, currentStars = -1;
    inline static std::string innerPowerOption;
    inline static std::shared_ptr<Item> buyItem;
    // A number prompt: the caption as the line's title, the hint in its empty field, digits only,
    // at most 10 of them. On the line given, else on the game's chat line, whose answer the game
    // screen routes by the title.
    static void openNumberPrompt(const std::string& caption, const std::string& hint, ChatTextField* field = nullptr);

    // ---- the automation's menus, chat commands and shortcut keys ----
    // The main menu of the automation ("Bản đồ", "Luyện tập", "Nhặt đồ", "Đậu thần", "BOSS", "Khác").
    void openModMenu();
    // "Đi tới\nMAP " + id (action 1) and "Huỷ" (action 2), both handled here.
    void openBossTravelMenu(int32_t mapId);
    // The classic panel's world-chat line; refused with an alert below 5 gems.
    void openWorldChatPrompt();
    // The chat-command interpreter: true when it consumed the line (it is then not sent).
    bool Chat(const std::string& text);
    // A typed letter of the game screen: true when a shortcut handled it.
    bool handleShortcutKey(int32_t keyCode);
    // Adds (500) or removes (501) the item's template in autoItems, with the notice.
    static void setAutoItem(const std::shared_ptr<Item>& item, bool add);
    // The learned skills into the first skill bar (desktop or keys) or the second, sent.
    static void loadSkillSlots();
    static void useItemByTemplate(int32_t templateId);
    static void useEarring();
    static void sendAutoChat();
    static void sendAutoWorldChat();
    // The number typed for the option chosen with "Chọn chỉ số": kept when it does not pass the
    // option's maximum (the number after "đến ").
    static void setInnerPowerTarget(int32_t value);
    inline static int32_t innerPowerTarget = -1;
    // The earrings that "f" tries, in order.
    static constexpr int32_t kEarrings[] = {454, 921, 1825, 1824, 1826};


    // ==== the tick's features, the NPC routines, the overlay and the automatic login ====
    // Wall-clock stamps of the tick's features (ms, 0 at start).
    inline static int64_t innerPowerTime = 0, buyTime = 0, statTime = 0, beanTime = 0, chatTime = 0, worldChatTime = 0,
                          itemsTime = 0, wheelTime = 0, reviveTime = 0, focusBossTime = 0, attackTime = 0;
    // useAutoItems's 10-second delay has been started (once until itemsReady is cleared).
    inline static bool itemsDelayStarted = false;
    inline static int64_t itemsDelayAt = 0;
    // The go-back switch as the last tick saw it (switching it off forgets the saved spot).
    inline static bool goBackWasOn = false;
    void useAutoItems();
    void attackStep();
    // Crystallisation: 0 away from map 5, 1 crystallising, 2 goal met, 3 selling gold bars.
    inline static int8_t crystallizeState = 0;
    // The crystallisation's step machine on the main thread (the crystallize worker of the
    // settings row): one step when due; at most one loop runs.
    void crystallizeWorker();
    void crystallizeStep();
    void sellGoldBars();
    inline static bool crystallizeRunning = false;
    inline static int8_t crystallizePhase = 0;
    inline static int64_t crystallizeNextAt = 0;
    // -81 re-sends while waiting for the menu; capped, then the step gives up for this round.
    inline static int32_t combineSends = 0;
    static constexpr int32_t kMaxCombineSends = 30;
    static std::string crystallizeStateText();
    // Lucky wheel on map 45 with NPC 19.
    inline static int32_t wheelStep = 0;
    inline static int64_t wheelStepTime = 0, wheelTickTime = 0;
    void luckyWheelStep();
    void wheelNpcStep(bool emptyChest);
    static int32_t findLuckyEntry();
    // Inner power reroll until innerPowerOption reaches innerPowerTarget.
    inline static int8_t innerStep = 0;
    void innerPowerStep();
    static void checkInnerPowerResult(const std::string& text);
    // The server texts of -25 the automation reads ("đạt", the inner-power results), and the
    // alert of -21 (the automatic login's done flag, the stat raise's end).
    static void onServerText(const std::string& text);
    static void onServerAlert(const std::string& text);
    // Stat raise and buying, steps of the tick.
    void statStep();
    void buyStep();
    inline static int32_t buyCount = 20, buyRemaining = 20;
    // The menu entry chosen as a player would: selected, performed, closed.
    static void chooseMenuEntry(int32_t index);
    // Overlay: the characters listed last frame, the banner, the pet poll, the joystick centre.
    std::vector<std::shared_ptr<class Char>> drawnCharacters;
    inline static int32_t joystickX = 0, joystickY = 0;
    ObjectList<std::string> bannerTexts;
    bool bannerRunning = false;
    int32_t bannerX = 0;
    int64_t bannerTime = 0, petPollTime = 0;
    void drawJoystickButtons(DrawContext& g, int32_t centreX, int32_t centreY);
    void touchStep();
    void addBannerText(const std::string& text);
    void bannerStep();
    void drawBanner(DrawContext& g);
    // Where the wall-clock "now" of the automation comes from (the injected clock in tests).
    static int64_t now();
    // The stamps and states of the tick, the routines and the automatic login back to their start.
    static void resetRoutines();

private:
    static ObjectList<std::shared_ptr<Command>> trainingMenu();
    static ObjectList<std::shared_ptr<Command>> pickUpMenu();
    static ObjectList<std::shared_ptr<Command>> beanMenu();
    ObjectList<std::shared_ptr<Command>> bossMenu();
    ObjectList<std::shared_ptr<Command>> otherMenu();
    // A menu entry handled here.
    std::shared_ptr<Command> entry(const std::string& caption, int32_t action, std::any argument = {});
    void goBackAction();

private:
    ModSettings() = default;
    static ModSettings& storage();
    // The instance has read the stored settings since the start or the last reset.
    inline static bool instanceReady = false;
    // Action 100: the stat row and sub-command of the text argument, the panel closed, the target
    // asked on the game's chat line.
    static void startStatRaise(const std::any& argument);
    // Actions 101 to 104 of the saved-account list.
    void accountAction(int32_t actionId, const std::any& argument);
    // Action 8: replaces the server list by the configured server_override, if any; then the
    // restart dialog. The command's argument is not looked at.
    void changeServerAddress();
};
