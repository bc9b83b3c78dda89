#pragma once
// The start menu: holds the server list and the selected server, connects the game session to it
// and watches the connection, and is the menu shown before login (play with the stored account or
// as a guest, a quick account, change account, choose the server). While the game data are not
// downloaded it shows the download page instead. In the new interface it hands its paint and input
// to the new start screen.
//
// The server list text is entries "name:host:port:group" separated by ",", then the language index
// and the default server index (-1: a random server of the language's group). The whole text is
// read before anything changes: malformed entries are skipped, a group outside 0..2 is counted in
// no bucket (the server is kept), and a text without a valid entry keeps the previous list. A
// scrambled copy is stored under "AMlink2" and read back with the same reader.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auto/ModSettings.h"
#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "media/VietnameseTexts.h"

class Command;

class ServerSelectScr : public ScreenBase, public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Servers beyond this many are dropped: the selected index is stored in one signed byte.
    static constexpr size_t kMaxServers = 127;
    // The longest server list text taken (a longer one keeps the previous list): room for every
    // server with the longest name and host, and its scrambled copy (three bytes per byte) stays
    // within the longest stored text.
    static constexpr size_t kMaxListBytes = 128 * 1024;

    // ---- the server list ----
    inline static std::vector<std::string> serverNames;
    inline static std::vector<std::string> serverHosts;
    inline static std::vector<int16_t> serverPorts;
    // 0 the Vietnam group, other values the global groups; also the language index of the texts.
    inline static std::vector<int8_t> serverGroups;
    inline static std::array<int32_t, 3> groupCounts{0, 0, 0};
    // -1: a random server of the current language's group.
    inline static int8_t defaultServer = 0;
    inline static int32_t selectedServer = 0;
    // The canvas's fallback after a failed connection; absent until a list is parsed.
    inline static std::optional<std::vector<bool>> fallbackTried;
    // The server list text as last received.
    inline static std::string rawServerList;
    // Parses a server list text handed over as a command's text.
    inline static std::shared_ptr<Command> listCommand;
    // Action 14 at (width - 78, height - 26); made once.
    inline static std::shared_ptr<Command> clearDataCommand;
    // Shown at the top right of the start screens; starts as the automation's download text. The
    // text table quotes it, so it is kept there (VietnameseTexts::siteText).
    inline static std::string& siteText = VietnameseTexts::siteText;
    // The address that command 13 opens; the server may replace it.
    inline static std::string linkText;

    // ---- the menu and the connection watch ----
    inline static int32_t menuFocus = 0;
    // The base soft-key input of this screen is skipped.
    inline static bool inputHold = false;
    // -1 connecting, 0 not connected, 2 connected (the canvas sets it once the server's key has
    // arrived).
    inline static int32_t connectionState = -1;
    inline static bool connectionWatch = true;
    inline static int32_t watchCounter = 0;
    // Frames to wait before the next connection attempt or question.
    inline static int32_t reconnectWait = 0;
    // A server switch ordered by the server: connect after 50 frames, log in after 100.
    inline static bool autoRelogin = false;
    inline static int32_t reloginFrames = 0;

    // ---- the download page ----
    inline static bool dataReady = false;
    inline static bool downloadPageHidden = false;
    inline static bool downloading = false;
    inline static int32_t downloadPercent = 0;
    inline static std::string downloadStatus;
    // "Tải dữ liệu" (action 2), or "Hủy" (4) while downloading.
    inline static std::shared_ptr<Command> downloadCommand;
    // Resource messages of the server are dropped.
    inline static bool ignoreResourceMessages = false;

    // ---- read and set by the canvas ----
    inline static bool cameBack = false;
    inline static bool showLogin = false;
    inline static bool downloadFlag = false;
    inline static int32_t loginStep = 0;
    // Keep the canvas's waiting overlay up.
    inline static bool busy = false;
    inline static bool busy2 = false;
    // Frames without a reply, counted by the character screens.
    inline static int32_t idleTicks = 0;

    // ---- instance ----
    std::vector<std::shared_ptr<Command>> menu;
    // 1 when a stored account or a guest account of the selected server exists.
    int32_t hasAccount = 0;

    ServerSelectScr();

    void buildMenu();

    // Reads the whole text; with a valid entry it replaces the list, sets the language and the
    // default, and stores the list (then the loading screen's server choice runs).
    static void parseServerList(const std::string& text);
    // The address command 13 opens, as the server sent it (it opens only as http or https).
    static void setLinkText(const std::string& address) { linkText = address; }
    // Stores rawServerList scrambled under "AMlink2", then the server choice. A copy that cannot be
    // stored is logged; the list in use stays.
    static void storeServerList();
    // The scrambled copy of a list text under "AMlink2"; false (logged) when it was not stored.
    static bool storeListText(const std::string& text);
    // The same with the given text, which also replaces the list.
    static void setServerList(const std::string& text);
    // The stored list when it is readable (then the server choice), else rawServerList parsed.
    static void loadServerList();
    static void reparseServerList();
    // Opens the web site that siteText names: its address is the setting site_url.
    static void openSite();
    // The classic start screens' corner: the client version right-aligned at (width - 2, 22) and
    // siteText at (width - 2, 2), or from (width - 2, height - 15) with siteAtBottom; all of it as
    // much lower as keeps the top line on the screen, which is returned.
    static int32_t paintCornerTexts(DrawContext& g, bool siteAtBottom);
    static void onServerListText(const std::optional<std::string>& text);
    // Starts the server-list download (the setting server_list_url) and polls it every frame;
    // a received list becomes rawServerList and is parsed.
    static void downloadServerList();
    // The server list announced by the server: taken, and the server switch starts.
    static void onServerListFromServer(const std::string& text);

    // Makes selectedServer the server of the application, stores it and starts the watch.
    static void connectSelected();
    static void makeClearDataCommand();
    static void updateClearDataCommand();
    void updateCenterCommand();

    // The show operation: as showMenu, and the characters' loading lock is cleared.
    void show() override;
    void showMenu();
    void showDownloadPage();
    void startDownload();
    // A failed connection while the download page is up.
    void onConnectFail();
    void showConnected() { show(); }
    void showServerList() { show(); }
    static bool bothFallbacksTried();
    // The download page is current: the data are not ready.
    static bool isDownloadPage() { return !dataReady; }

    // Deletes the downloaded game data only: the stored logins, the saved accounts, the guest
    // account names, the interface choice and the server choice stay.
    static void clearGameData();
    // Whether a stored entry is one of the player's logins or front-door choices.
    static bool isKeptOnDataClear(std::string_view key);

    // "Chơi Tài Khoản: " and the account, which shows its first 23 characters and "..." from 24 on.
    static std::string playCaption(const std::string& account);

    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    void setSoftKeysForMenu();
    std::shared_ptr<Command> serverEntry() const;
};
