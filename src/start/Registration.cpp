/*
 * Runs one registration as a small state machine in static fields. start() stores the pending pair
 * and begins connecting; update() sends the request once the session and the token allow it, and
 * watches the deadline. onResult() ends the wait with the server's answer, while fail() and
 * cancel() end it without one. A set pendingAccount means a request is running, and a set
 * doneDialog means the success dialog has taken over, after which fail() and cancel() leave
 * everything as it is.
 */
#include "start/Registration.h"

#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "host/Regex.h"
#include "media/TextTable.h"
#include "net/ClientToken.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "start/LoginScr.h"
#include "start/RegistrationDoneDialog.h"
#include "start/ServerSelectScr.h"
#include "world/Char.h"

namespace {

// Both texts repeat the length limits of the patterns in the header, so a change to one needs the
// other.
constexpr const char* kAccountError = "Tài khoản cần 6-20 ký tự, chỉ gồm chữ a-z, số và dấu gạch dưới.";
constexpr const char* kPasswordError = "Mật khẩu cần 6-100 ký tự, chỉ gồm chữ a-z, số và dấu gạch dưới.";

bool matches(const char* pattern, const std::optional<std::string>& text) {
    if (!text) return false;
    static const auto account = host::Regex::compile(Registration::kAccountPattern);
    static const auto password = host::Regex::compile(Registration::kPasswordPattern);
    // The pattern is told apart by its address, not its text, so callers must pass one of the two
    // class constants; another pointer is taken for the password pattern.
    const auto& re = pattern == Registration::kAccountPattern ? account : password;
    return re && re->fullMatch(*text);
}

int64_t now() { return SystemUtil::currentTimeMillis(); }

}  // namespace

std::optional<std::string> Registration::checkFields(const std::optional<std::string>& account,
                                                     const std::optional<std::string>& password) {
    if (!matches(kAccountPattern, account)) return std::string(kAccountError);
    if (!matches(kPasswordPattern, password)) return std::string(kPasswordError);
    return std::nullopt;
}

void Registration::clear() {
    pendingAccount.reset();
    pendingPassword.reset();
    originScreen.reset();
    // doneDialog is left alone: this ends the pending stage only.
    requestSent = false;
}

void Registration::start(const std::string& account, const std::string& password) {
    if (isPending() || isDoneDialogOpen()) return;
    if (const auto error = checkFields(account, password)) {
        GameCanvas::showOkDialog(*error);
        return;
    }
    pendingAccount = account;
    pendingPassword = password;
    originScreen = GameCanvas::currentScreen;
    requestSent = false;
    deadline = now() + kTimeoutMs;
    LoginScr::waitingForServer = false;
    GameCanvas::closeKeyboard();
    // The wait dialog has to be open before the next update(), which takes a missing dialog for
    // the player having left and cancels.
    GameCanvas::showWaitDialog(TextTable::connecting());
    if (GameCanvas::instance) GameCanvas::instance->connectMain();
}

void Registration::update() {
    if (doneDialog) {
        LoginScr::waitingForServer = false;
        if (GameCanvas::loginScr && GameCanvas::currentScreen == GameCanvas::loginScr) {
            // Holds the dialog object while it updates, because its login action resets
            // doneDialog.
            auto done = doneDialog;
            GameCanvas::currentDialog = done->dialog;
            done->update();
        }
        return;
    }
    if (!isPending()) return;
    if (originScreen.lock() != GameCanvas::currentScreen || !GameCanvas::currentDialog) {
        cancel();
        return;
    }
    // The one deadline covers connecting, sending and waiting: a start at 1,000,000 ms fails from
    // 1,030,000 ms on, however far it got.
    if (now() < deadline) {
        if (requestSent || !GameSession::getInstance().isReady() || ClientToken::clientToken.empty()) return;
        // Set before the send, so that it goes out once; a send that returns false falls through
        // to fail() as already sent.
        requestSent = true;
        GameCanvas::showWaitDialog(TextTable::text(42));
        if (RequestSender::getInstance().register_(*pendingAccount, *pendingPassword)) return;
    }
    fail();
}

bool Registration::fail() {
    if (doneDialog) return true;
    if (!isPending()) return false;
    // Read before clear() resets it, because the message depends on it: after a send the account
    // may exist, so the player is told to try logging in first.
    const bool sent = requestSent;
    clear();
    auto& session = GameSession::getInstance();
    session.close();
    session.dropQueued();
    session.clearReceived();
    GameCanvas::showOkDialog(sent ? "Chưa nhận được kết quả đăng ký. Hãy thử đăng nhập bằng tài khoản vừa nhập trước khi "
                                    "đăng ký lại."
                                  : "Không thể kết nối máy chủ để đăng ký. Vui lòng thử lại.");
    return true;
}

void Registration::cancel() {
    if (doneDialog) return;
    const bool sent = requestSent;
    // fail() has already shown its own message; only a request that was never sent can be called
    // cancelled, so only then is the text replaced.
    if (fail() && !sent) GameCanvas::showOkDialog("Đã hủy yêu cầu đăng ký.");
}

bool Registration::onResult(bool success, const std::string& text) {
    if (doneDialog) return true;
    // A success before the request went out cannot be its answer and is left to the caller; a
    // refusal is accepted even then.
    if (!isPending() || (success && !requestSent)) return false;
    if (originScreen.lock() != GameCanvas::currentScreen || !GameCanvas::currentDialog) {
        cancel();
        return true;
    }
    // Copied out because clear() empties the pending pair.
    const std::string account = *pendingAccount;
    const std::string password = *pendingPassword;
    clear();
    if (!success) {
        GameCanvas::showOkDialog(text);
        return true;
    }
    LoginScr::storeLogin(account, password);
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    auto login = GameCanvas::loginScr;
    login->guestMode = false;
    login->registerMode = false;
    login->show();
    // Filled after show(), so the fields hold the new login whatever show() put there.
    login->accountField.setText(account);
    login->passwordField.setText(password);
    LoginScr::retrySeconds = 0;
    LoginScr::waitingForServer = false;
    ServerSelectScr::autoRelogin = false;
    ServerSelectScr::inputHold = false;
    Char::waitingForServer = false;
    doneDialog = std::make_shared<RegistrationDoneDialog>(account, password);
    GameCanvas::closeKeyboard();
    // Keys and pointer events from before are dropped, so that a leftover press does not trigger
    // the button of the new dialog.
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
    GameCanvas::pressPending = false;
    GameCanvas::releasePending = false;
    GameCanvas::currentDialog = doneDialog->dialog;
    return true;
}

void Registration::resetState() {
    pendingAccount = {};
    pendingPassword = {};
    deadline = 0;
    requestSent = false;
    originScreen = {};
    doneDialog = {};
}
