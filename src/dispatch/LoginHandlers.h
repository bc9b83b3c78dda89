#pragma once
// The handlers of the log-in road: the login and registration replies, the guest account, the data
// sets, the resource download and the server's system messages. Each handler decodes its message
// and calls the owner's operation (LoginScr, ServerSelectScr, GameScr, Controller, DataSets) or a
// hook below, which the owning subsystem installs (the start road, the automation); a hook left
// empty is skipped. No handler writes another class's fields. Texts that become user text arrive
// normalised to NFC.
#include <cstdint>
#include <functional>
#include <string>

class DispatchTable;

class LoginHandlers {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // -29 (0), after the five LoginScr flags are set: LoginScr.saveCredentials on the canvas's
    // login screen.
    inline static std::function<void()> onLoginAccepted;
    // -29 (1): Registration.onResult(success, text).
    inline static std::function<void(bool success, const std::string& text)> onRegistrationResult;
    // -101: the new guest account (as sent): store "userAo" + the server index, log in with it.
    inline static std::function<void(const std::string& account)> onGuestAccount;
    // -21 (handled with the notices): the log-in road's part (AutoLogin done cleared, the
    // stat-raise reset); the notices then show GameScr.showServerAlert(text) in the game.
    inline static std::function<void(const std::string& text)> onServerAlert;
    // -19: the server list text as sent (ServerSelectScr takes it, autoRelogin).
    inline static std::function<void(const std::string& list)> onServerList;
    // -18, after ServerSelectScr.linkText and SystemUtil.afterServerLinkHook: ChatPopup.linkCommand.
    inline static std::function<void(const std::string& caption, const std::string& address)> onServerLink;
    // 79: a fresh LoginScr, LoginScr.waitingForServer, the re-login from "acc".
    inline static std::function<void()> onRelogin;
    // -14: ModSettings.imageScramble and saveSettings.
    inline static std::function<void(bool on)> onImageScramble;
    // -74 is dropped while this answers true (ServerSelectScr.ignoreResourceMessages).
    inline static std::function<bool()> resourcesIgnored;
    // 42, after the open dialog is closed: the old registration screen of that mode, made once and
    // opened (the canvas's loginRegisterScr).
    inline static std::function<void(int8_t mode)> onOldRegistration;
    // -74: the download page's downloadPercent.
    inline static std::function<void(int32_t percent)> onResourceProgress;
    // -74 (3), after "ResVersion" is stored: dataReady (the download page becomes the menu).
    inline static std::function<void()> onResourcesReady;

    // -11: the advertisement identifier the server sent last.
    inline static std::string adId;
    // -74: files announced and files stored in this download.
    inline static int32_t resourceTotal = 0;
    inline static int32_t resourceDone = 0;

    static void install(DispatchTable& stage1, DispatchTable& stage2);
};
