#pragma once
// The classic login screen: an account field and a password field, a register mode in which the
// same fields create a new account, guest play on the guest account of the selected server, and
// the soft keys. It sends the login, keeps the credentials as the remember flag says, counts down
// the server's re-login wait and sends the challenge answer once the downloaded data are complete.
// In the new interface it hands its paint and input to its NewLoginForm.
//
// Stored entries: "acc" (plain), "pass" (protected: sealed with the device key, never in clear),
// "check" (1 remember, 2 do not), "userAo" + server index (the guest account name, protected: the
// name alone logs the guest in).
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/IntRect.h"
#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"

class Command;
class Image;
class NewLoginForm;

class LoginScr : public ScreenBase, public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The one-character password of a guest login; the server ignores it for guest accounts.
    static constexpr const char* kGuestPassword = "a";

    TextInput accountField;
    TextInput passwordField;
    // 0 account field, 1 password field, anything else no field.
    int32_t focusIndex = 0;
    bool rememberPassword = true;
    bool registerMode = false;
    // The player uses the guest account of the selected server.
    bool guestMode = false;
    std::shared_ptr<Command> okCommand, registerCommand, cancelCommand, menuCommand;
    int32_t formX = 0, formY = 0;

    // While set, updateKey ignores all input and the canvas keeps watching its wait deadline.
    inline static bool waitingForServer = false;
    inline static std::string serverName;
    // Seconds left before the login is sent again.
    inline static int16_t retrySeconds = 0;
    inline static int64_t retryTick = 0, retryNow = 0;
    // The challenge answer is still to be sent after a successful login.
    inline static bool answerPending = false;
    // The data version, map, skill and item sets announced at login are still to be stored.
    inline static bool versionPending = false;
    inline static bool mapPending = false;
    inline static bool skillPending = false;
    inline static bool itemPending = false;
    // The automatic login of a phone start ran (once per run).
    inline static bool startLoginDone = false;

    LoginScr();
    ~LoginScr() override;

    NewLoginForm& getForm();
    // Stops the music, focuses the account field (no field on touch devices) and shows the screen.
    void show() override;
    void loadSavedFields();
    void openMenu();
    void confirmRegister();
    // Registration.start with the trimmed text and the password field's text.
    void register_(const std::string& account);
    static int32_t storedServerIndex();
    // Logs in with the stored account, or the guest account of the selected server.
    void doLogin();
    void cancelRegister();
    // Called when the server accepts the login: keeps or forgets the credentials; a remembered,
    // non-guest login also becomes the saved account of its name.
    void saveCredentials();
    void loginWithFields();
    void startRegister();
    void changeAccount();
    // Guest play (action 1002).
    void playAsGuest();

    void update() override;
    void updateKey() override;
    void keyPress(int32_t keyCode) override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

    // ---- the stored login ----
    static std::string storedAccount();
    static std::optional<std::string> storedPassword();
    // "acc" in the clear, "pass" protected. False when either was not stored (already logged).
    static bool storeLogin(const std::string& account, const std::string& password);
    // The server accepted the login (-29 0): the answer and the four data-version checks pend.
    static void markLoginAccepted();
    // The server asks to wait before the next login (-22): retrySeconds.
    static void setRetrySeconds(int16_t seconds) { retrySeconds = seconds; }
    static std::optional<std::string> storedGuestAccount(int32_t serverIndex);
    static bool storeGuestAccount(int32_t serverIndex, const std::string& name);
    // The account manager's frame: x (W + (100 when W < 200) - 260) / 2, y (H - 180) / 2, 260
    // (160 when W < 200) by 180; higher on a short canvas, where its close command would leave it.
    static IntRect accountManagerFrame();
    // Shown where the player asked for the account to be saved and it could not be.
    inline static const std::string saveFailedText = "Không lưu được tài khoản";

private:
    // The automation's logo at a quarter of its size times the zoom, centred, its bottom at bottom.
    static void paintLogoAbove(DrawContext& g, const std::shared_ptr<Image>& logo, int32_t bottom);
    void layoutFields();
    void updateFields();
    void applyFocus();
    void setSoftKeys();
    bool inputLocked() const;

    std::unique_ptr<NewLoginForm> form_;
};
