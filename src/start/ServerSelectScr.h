#pragma once
// The start menu and server list screen. Completed later with the start screens; for now the link
// text that the system utility opens in the browser and what the canvas reads and calls.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "core/ScreenBase.h"

class Command;

class ServerSelectScr : public ScreenBase {
public:
    // The address that command 13 opens; the server may replace it.
    inline static std::string linkText;
    // -1 while the main session connects, 2 once connected.
    inline static int connectionState = 0;

    // ---- read and called by the canvas ----
    inline static std::vector<std::string> serverNames;
    inline static std::vector<std::string> serverHosts;
    inline static std::vector<int16_t> serverPorts;
    inline static int32_t selectedServer = 0;
    // The stored server-list text.
    inline static std::string rawServerList;
    // Absent until a list is parsed.
    inline static std::optional<std::vector<bool>> fallbackTried;
    inline static bool cameBack = false;
    inline static bool showLogin = false;
    inline static bool downloading = false;
    inline static bool downloadFlag = false;
    inline static int32_t loginStep = 0;
    inline static bool busy = false;
    inline static bool busy2 = false;
    // Idle counter of the screen; the character creation screen clears it when it shows (added
    // with that screen; completed later with the start screens).
    inline static int32_t idleTicks = 0;

    // Fills the server arrays from the text and resets the tried flags. Completed later: lines of
    // "name,host,port" only, every server in group 0.
    static void parseServerList(const std::string& text);
    // The back command of the screen. Completed later.
    static void makeClearDataCommand() {}
    // Shown again after a failed connection. Completed later.
    void onConnectFail() { show(); }
    void showConnected() { show(); }
    void showServerList() { show(); }

    // --- Read by the text table -------------------------------------------------------------------
    // Shown at the top right of the start screens; a copy of the automation's download text.
    inline static std::string siteText = ModSettings::downloadText;

    // ---- used by the loading screen, the interface choice and the automation (completed later
    // with the start screens) ----
    // Group of each server (also the language index of the texts).
    inline static std::vector<int8_t> serverGroups;
    // Number of servers in each group.
    inline static std::array<int32_t, 3> groupCounts{0, 0, 0};
    // Index of the default server; -1 = a random server of the current language's group.
    inline static int8_t defaultServer = -1;
    // The screen's clear-data command; none until the start screens make it.
    inline static std::shared_ptr<Command> clearDataCommand;

    // Writes the built-in server entry to the log (the automation's logBuiltInServer).
    ServerSelectScr();
    // The stored scrambled list "AMlink2" when it holds servers (entries "name:host:port", all in
    // group 0), else the raw list; then the loading screen's server choice.
    static void loadServerList();
    // Stores the text scrambled as "AMlink2", then the loading screen's server choice.
    static void setServerList(const std::string& text);
    static void storeServerList() { setServerList(rawServerList); }
    // Makes the selected server the application's, stores "svselect", switches the texts to its
    // group and starts waiting for the connection. Completed later: no menu is rebuilt.
    static void connectSelected();
    // Runs the clear-data command when it was tapped. Completed later.
    static void updateClearDataCommand();
};
