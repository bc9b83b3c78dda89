/*
 * Turns typed or stored credentials into a login request and paints the screen around them. Login
 * goes through storage: onAction 2008 and loginWithFields write the fields with storeLogin, and
 * doLogin reads the entries back, falling back to the guest account of the selected server. update
 * runs the timed work: the retry countdown, the challenge answer that waits for the flags raised
 * by markLoginAccepted, and the automatic login at start. While the new interface is on and the
 * account list is closed, updateKey, keyPress and paint pass straight to the form from getForm.
 * The pending flags and the countdown are static, so they outlive a single screen object.
 */
#include "start/LoginScr.h"

#include <algorithm>
#include <cctype>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/Midlet.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/HelpLink.h"
#include "start/NewLoginForm.h"
#include "start/Registration.h"
#include "start/ServerSelectScr.h"
#include "ui2/GameSettings.h"
#include "world/PopupBase.h"
#include "world/WorldPopup.h"

namespace {

constexpr const char* kRestartText = "Xin khởi động lại game để cập nhật dữ liệu";

// Text of nothing but whitespace returns early, because substr would throw on a start of npos. For
// "  ab " first is 2 and the last kept index is 3, so two characters are copied.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each server index has its own entry: server 3 uses "userAo3". Changing this form would orphan
// the guest accounts already stored.
std::string guestKey(int32_t server) { return "userAo" + std::to_string(server); }

// Gate used by the login and register operations and by onAction: they do nothing while a
// registration runs or its closing dialog is open.
bool registrationBusy() { return Registration::isPending() || Registration::isDoneDialogOpen(); }

}  // namespace

// ---------------------------------------------------------------- the stored login

std::string LoginScr::storedAccount() { return Rms::loadText("acc").value_or(""); }

// No value and an empty text mean different things to doLogin: no value stops it, an empty
// password moves the focus to the password field.
std::optional<std::string> LoginScr::storedPassword() { return Rms::loadProtectedText("pass"); }

// Both saves run before either result is tested, so a failed account save doesn't skip the
// password. True means that both entries were stored.
bool LoginScr::storeLogin(const std::string& account, const std::string& password) {
    const bool accountSaved = Rms::saveText("acc", account);
    const bool passwordSaved = Rms::saveProtectedText("pass", password);
    if (accountSaved && passwordSaved) return true;
    host::Log::error("the login was not stored");
    return false;
}

// Callers must test for an empty name as well as for no value; doLogin and playAsGuest treat the
// two alike, as no guest account.
std::optional<std::string> LoginScr::storedGuestAccount(int32_t serverIndex) {
    return Rms::loadProtectedText(guestKey(serverIndex));
}

bool LoginScr::storeGuestAccount(int32_t serverIndex, const std::string& name) {
    if (Rms::saveProtectedText(guestKey(serverIndex), name)) return true;
    host::Log::error("the guest account was not stored");
    return false;
}

int32_t LoginScr::storedServerIndex() { return Rms::loadInt("indServer"); }

// ---------------------------------------------------------------- construction

LoginScr::LoginScr() {
    accountField.setInputMode(TextInput::INPUT_TEXT);
    accountField.title = TextTable::account();
    passwordField.setInputMode(TextInput::INPUT_PASSWORD);
    passwordField.title = TextTable::password();
    accountField.setText(storedAccount());
    passwordField.setText(storedPassword().value_or(""));
    // A value other than 1 or 2 leaves rememberPassword at its default, true.
    const int32_t check = Rms::loadInt("check");
    if (check == 1) rememberPassword = true;
    else if (check == 2) rememberPassword = false;
    // The ids given here come back through onAction, so each must keep a matching case there.
    okCommand = std::make_shared<Command>(TextTable::okLabel(), this, 2008);
    registerCommand = std::make_shared<Command>(TextTable::registerLabel(), this, 2002);
    cancelCommand = std::make_shared<Command>(TextTable::text(436), this, 10021);
    menuCommand = std::make_shared<Command>(TextTable::menu(), this, 2003);
    // These two commands are static members of ModSettings, so constructing another LoginScr
    // replaces them for everyone. They must exist before setSoftKeys below, which puts
    // accountListCommand on the left soft key.
    auto& mod = ModSettings::getInstance();
    ModSettings::accountListCommand = std::make_shared<Command>("Q.L.T.K", &mod, 101);
    ModSettings::closeAccountListCommand = std::make_shared<Command>(TextTable::close(), &mod, 104);
    mod.loadAccounts();
    layoutFields();
    setSoftKeys();
}

// Defined here rather than in the header, because unique_ptr needs the complete NewLoginForm type
// to delete it and the header just declares the class.
LoginScr::~LoginScr() = default;

// The form is built on first use and kept until the screen is destroyed. It is given this screen
// by reference, so it must not outlive it.
NewLoginForm& LoginScr::getForm() {
    if (!form_) form_ = std::make_unique<NewLoginForm>(*this);
    return *form_;
}

// For a canvas of 320 by 240, formX is 68 and formY is 90, which puts the account field at (78,
// 110) and the password field at (78, 145), both 160 wide.
void LoginScr::layoutFields() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    const int32_t fieldWidth = W < 200 ? 140 : 160;
    const int32_t fieldHeight = ScreenBase::softKeyHeight + 2;
    // Below a width of 185 the box moves 16 to the right: at 176 this gives 12, where the plain
    // formula would give -4 and cut the box at the left edge.
    formX = W / 2 - 92 + (W < 185 ? 16 : 0);
    formY = H / 2 - 30;
    accountField.x = formX + 10;
    accountField.y = formY + 20;
    passwordField.x = formX + 10;
    passwordField.y = formY + 55;
    accountField.w = passwordField.w = fieldWidth;
    accountField.h = passwordField.h = fieldHeight;
}

// The account list is tested first, so it wins over register mode. The keys depend on both flags,
// so code that changes either must have this run again; update does so on the frames that reach
// it.
void LoginScr::setSoftKeys() {
    if (ModSettings::accountListShown) {
        // The account manager has its own buttons; the screen's menu would open over it.
        cmdLeft.reset();
        cmdCenter.reset();
        cmdRight.reset();
    } else if (registerMode) {
        cmdCenter = registerCommand;
        cmdLeft = cancelCommand;
        cmdRight.reset();
    } else {
        cmdCenter = okCommand;
        cmdLeft = ModSettings::accountListCommand;
        // The screen's menu (registration, server, lost password, site) on the right soft key.
        cmdRight = menuCommand;
    }
}

// An index other than 0 or 1, such as the -1 that show sets on touch devices, takes the focus from
// both fields.
void LoginScr::applyFocus() {
    accountField.setFocused(focusIndex == 0);
    passwordField.setFocused(focusIndex == 1);
}

void LoginScr::show() {
    GameSettings::getInstance().stopMusic();
    focusIndex = GameCanvas::isTouch ? -1 : 0;
    applyFocus();
    GameCanvas::loadBackground(2);
    // The canvas size is read afresh here, since it may have changed since the constructor placed
    // the fields.
    layoutFields();
    setSoftKeys();
    ScreenBase::show();
}

// An empty or absent entry leaves the field's present text alone, so what the player typed is not
// wiped.
void LoginScr::loadSavedFields() {
    const std::string account = storedAccount();
    const auto password = storedPassword();
    if (!account.empty()) accountField.setText(account);
    if (password && !password->empty()) passwordField.setText(*password);
}

// ---------------------------------------------------------------- operations

void LoginScr::openMenu() {
    ObjectList<std::shared_ptr<Command>> list;
    list.add(std::make_shared<Command>(TextTable::text(61), this, 2004));
    // A guest gets no server entry (action 1004) in this menu.
    if (!guestMode) list.add(std::make_shared<Command>(TextTable::text(62), this, 1004));
    list.add(std::make_shared<Command>(TextTable::text(64), this, 1003));
    list.add(std::make_shared<Command>(TextTable::text(103), this, 1005));
    if (Main::isPC) list.add(std::make_shared<Command>(TextTable::exit(), GameCanvas::instance, 8885));
    GameCanvas::menu->show(std::move(list), 0);
}

// First half of registering: nothing is sent here. The agree command raises action 4000, which
// calls register_; the other button goes to GameCanvas and leaves the fields as they are.
void LoginScr::confirmRegister() {
    if (registrationBusy()) return;
    const std::string account = trimmed(accountField.text);
    // checkFields gives back an error text, or no value when the fields are acceptable.
    if (const auto error = Registration::checkFields(account, passwordField.text)) {
        GameCanvas::showOkDialog(*error);
        return;
    }
    GameCanvas::messageDialog->setMessage("Tạo tài khoản: " + account + "?",
                                          std::make_shared<Command>(TextTable::agree(), this, 4000), nullptr,
                                          std::make_shared<Command>(TextTable::noLabel(), GameCanvas::instance, 8882));
    GameCanvas::currentDialog = GameCanvas::messageDialog;
}

// Trims again because action 4000 passes the raw field text, while confirmRegister trimmed just
// its own copy.
void LoginScr::register_(const std::string& account) { Registration::start(trimmed(account), passwordField.text); }

// Reads the stored entries, not the fields, so a caller with new input must call storeLogin first.
// It returns silently in register mode, or when there is no account, no password value or no
// client version.
void LoginScr::doLogin() {
    if (registrationBusy() || registerMode) return;
    std::optional<std::string> account = Rms::loadText("acc");
    std::optional<std::string> password = storedPassword();
    // Without a stored account the guest account of the selected server is used, and guestMode
    // records whether one was found. With a stored account guestMode is left as it was, which is
    // why loginWithFields clears it first.
    if (!account || account->empty()) {
        const auto guest = storedGuestAccount(ServerSelectScr::selectedServer);
        guestMode = guest && !guest->empty();
        if (!guestMode) return;
        account = *guest;
        password = std::string(kGuestPassword);
    }
    if (!password || Midlet::version.empty() || account->empty()) return;
    if (password->empty()) {
        focusIndex = 1;
        applyFocus();
        return;
    }
    // The connection is requested before the login is sent; the check after the login then picks
    // between the waiting overlay and the server-down dialog.
    if (!GameSession::getInstance().isConnected() && GameCanvas::instance) GameCanvas::instance->connectMain();
    RequestSender::getInstance().login(*account, *password, Midlet::version, guestMode);
    if (GameSession::getInstance().isConnected()) GameCanvas::startWaiting();
    else if (GameCanvas::messageDialog) GameCanvas::showOkDialog(TextTable::serverDown());
    focusIndex = 0;
    // The guest test prevents endless recursion: in guest mode cancelRegister calls doLogin, which
    // would come straight back here.
    if (!guestMode) cancelRegister();
    // Gives the server 30 seconds from now to answer.
    GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000;
}

void LoginScr::cancelRegister() {
    if (guestMode) {
        doLogin();
        return;
    }
    registerMode = false;
    focusIndex = 0;
    accountField.setFocused(true);
    passwordField.setFocused(false);
    setSoftKeys();
}

void LoginScr::saveCredentials() {
    if (rememberPassword) {
        Rms::saveInt("check", 1);
        // The name is stored trimmed and in lower case, so "  Abc " is kept as "abc"; the password
        // is stored exactly as typed.
        const std::string account = lowerAscii(trimmed(accountField.text));
        storeLogin(account, passwordField.text);
        // The accepted login replaces what was saved under its name (a mistyped password before it
        // is never saved).
        if (!guestMode && !account.empty()) ModSettings::getInstance().rememberAccount(account, passwordField.text);
    } else {
        // The constructor reads this 2 back as "do not remember". Storing empty texts overwrites
        // the old login, and doLogin then finds no account and looks for a guest one.
        Rms::saveInt("check", 2);
        storeLogin("", "");
    }
}

void LoginScr::loginWithFields() {
    if (registrationBusy()) return;
    const std::string account = trimmed(accountField.text);
    if (!account.empty() && !passwordField.text.empty()) {
        // Must come before doLogin, which sends guestMode with the request and doesn't clear it
        // when a stored account exists.
        guestMode = false;
        storeLogin(account, passwordField.text);
        GameCanvas::closeKeyboard();
        doLogin();
    } else {
        // With both fields empty the account message (56) is shown; 57 appears when the password
        // alone is empty.
        GameCanvas::showOkDialog(account.empty() ? TextTable::text(56) : TextTable::text(57));
    }
}

// The fields keep their text, so what was typed for a login becomes the starting point of the new
// account.
void LoginScr::startRegister() {
    GameCanvas::endDialog();
    registerMode = true;
    focusIndex = 0;
    accountField.setFocused(true);
    passwordField.setFocused(false);
    setSoftKeys();
}

void LoginScr::changeAccount() {
    GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000;
    ServerSelectScr::watchCounter = 0;
    if (guestMode) {
        // The classic panel logs out ("Có") or closes the question.
        ActionHandler* panel = GameCanvas::panel.get();
        GameCanvas::showDialog(TextTable::text(429), std::make_shared<Command>(TextTable::yesLabel(), panel, 10019),
                               std::make_shared<Command>(TextTable::noLabel(), panel, 10020));
        return;
    }
    if (GameCanvas::instance) {
        GameCanvas::instance->resetToLoginRequested = false;
        // weak_from_this().lock() gives a null pointer when no shared_ptr owns the screen, where
        // shared_from_this() would throw.
        GameCanvas::instance->doResetToLoginScr(weak_from_this().lock());
    }
}

void LoginScr::playAsGuest() {
    GameCanvas::startWaiting();
    // The waiting overlay's watchdog gives the server its 30 seconds, as a login does.
    GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000;
    // With no guest account stored for this server, one is requested and the method ends without a
    // login, leaving guestMode unchanged.
    const auto guest = storedGuestAccount(ServerSelectScr::selectedServer);
    if (!guest || guest->empty()) {
        RequestSender::getInstance().createGuestAccount("");
        return;
    }
    guestMode = true;
    // Order matters here: the connection first, then the client information, then the login.
    if (GameCanvas::instance) GameCanvas::instance->connectMain();
    RequestSender::getInstance().sendClientInfo();
    RequestSender::getInstance().login(*guest, "", Midlet::version, true);
}

// ---------------------------------------------------------------- per frame

bool LoginScr::inputLocked() const { return guestMode && !registerMode; }

void LoginScr::updateFields() {
    // Guest play outside register mode takes the focus away on every call, so keyPress finds no
    // focused field and typed keys can't alter the texts.
    if (inputLocked()) {
        accountField.setFocused(false);
        passwordField.setFocused(false);
    }
    accountField.update();
    passwordField.update();
    if (TextInput::keyboard && TextInput::keyboard->visible()) DrawContext::keyboardOffset = 50;
}

// The early returns set priorities: the done dialog stops everything, and a pending registration
// or an automatic login step holds back the countdown, the challenge answer and the scrolling for
// that frame.
void LoginScr::update() {
    if (Registration::isDoneDialogOpen()) return;
    // The account list is painted by the classic screen even in the new interface, so the form is
    // bypassed while the list is shown.
    const bool form = GameCanvas::isNewInterface && !ModSettings::accountListShown;
    if (form) getForm().update();
    if (Registration::isPending()) return;
    if (!registerMode && ModSettings::getInstance().autoLoginStep()) return;
    if (retrySeconds > 0) {
        GameCanvas::startWaiting();
        retryNow = SystemUtil::currentTimeMillis();
        if (retryNow - retryTick > 999) {
            // The old value is kept because the decrement comes first: was == 1 means the counter
            // has just reached 0, so the login is sent once per countdown. It runs on
            // GameCanvas::loginScr, which need not be this object.
            const int16_t was = retrySeconds--;
            if (was == 1 && GameCanvas::loginScr) GameCanvas::loginScr->doLogin();
            retryTick = retryNow;
        }
    }
    if (!form) updateFields();
    // The size is read again on each turn, so the loop stays within bounds if a popup's update
    // shortens the list.
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i)
        if (auto popup = PopupBase::worldPopups.get(i)) popup->update();
    // All four data flags must be down before the answer goes out. answerPending is cleared first,
    // so the answer is sent once per accepted login.
    if (answerPending && !versionPending && !itemPending && !mapPending && !skillPending) {
        answerPending = false;
        SystemUtil::freeMemory();
        RequestSender::getInstance().sendChallengeAnswer();
    }
    // Scrolls the scene by one unit a frame and wraps: at a width of 320 it climbs to 1060, and
    // the next step sets it back to 100.
    if (++GameScr::cameraX > 3 * GameCanvas::width + 100) GameScr::cameraX = 100;
    if (ChatPopup::current || ChatPopup::serverPopup) return;
    if (!form) updateFields();
    setSoftKeys();
    if (registerMode) return;
    const bool keyboardHidden = !(TextInput::keyboard && TextInput::keyboard->visible());
    // Applies to the classic interface off PC, with the keyboard hidden. The fields are tested for
    // content, but doLogin itself uses the stored login.
    if (!startLoginDone && !GameCanvas::isNewInterface && !Main::isPC && keyboardHidden && !Main::isMiniApp &&
        !Main::isWindowsPhone) {
        // Set even when a field is empty, so text typed later never triggers a login by itself.
        // The flag is static, so a new screen object doesn't try again either.
        startLoginDone = true;
        if (!lowerAscii(trimmed(accountField.text)).empty() && !passwordField.text.empty()) doLogin();
        Main::isMiniApp = true;
    }
}

void LoginScr::updateKey() {
    if (GameCanvas::isNewInterface && !ModSettings::accountListShown) {
        getForm().updateKey();
        return;
    }
    if (waitingForServer) return;
    // Holds a reference for the length of the call, so a command that makes the canvas drop this
    // screen can't destroy it while the method is still running.
    auto self = weak_from_this().lock();
    auto& keys = GameCanvas::keysPressed;
    const size_t up = Main::isPC ? 21 : 2, down = Main::isPC ? 22 : 8;
    bool moved = false;
    if (keys[up]) {
        focusIndex = focusIndex == 0 ? 1 : focusIndex == 1 ? 0 : focusIndex - 1;
        moved = true;
    } else if (keys[down] || keys[16]) {
        // Steps down with wrap-around: -1 goes to 0, 0 to 1 and 1 back to 0.
        focusIndex = focusIndex >= 1 ? 0 : focusIndex + 1;
        moved = true;
    }
    if (moved) {
        GameCanvas::clearKeysPressed();
        // In locked guest mode the index still moves, but the fields stay unfocused.
        if (!inputLocked()) applyFocus();
    }
    setSoftKeys();
    // While the account list is shown its buttons lie over the fields, so a tap there must not
    // move the focus behind them.
    if (GameCanvas::releasePending && !inputLocked() && !ModSettings::accountListShown) {
        if (GameCanvas::isPointerIn(accountField.x, accountField.y, accountField.w, accountField.h)) focusIndex = 0;
        else if (GameCanvas::isPointerIn(passwordField.x, passwordField.y, passwordField.w, passwordField.h))
            focusIndex = 1;
    }
    // Enter runs the right soft key where that is a field's own command; the screen's menu sits
    // there on touch screens, and Enter goes on to the centre soft key ("OK", "Đăng ký").
    if (Main::isPC && keys[25] && cmdRight && cmdRight != menuCommand) {
        keys[25] = false;
        cmdRight->perform();
    }
    if (ModSettings::accountListShown) {
        auto& mod = ModSettings::getInstance();
        // Both lists are copied because a command may change the originals when performed, which
        // would invalidate the iterators of these loops. The copies also keep the commands alive
        // until the loops end.
        const auto accounts = mod.accountCommands;
        const auto deletes = mod.deleteCommands;
        for (const auto& c : accounts)
            if (c && c->isPressed()) c->perform();
        for (const auto& c : deletes)
            if (c && c->isPressed()) c->perform();
        if (auto close = ModSettings::closeAccountListCommand; close && close->isPressed()) close->perform();
    }
    ScreenBase::updateKey();
    // Runs last, after the base class has seen the keys, so that no press is handled again in the
    // next frame.
    GameCanvas::clearKeysPressed();
}

void LoginScr::keyPress(int32_t keyCode) {
    if (GameCanvas::isNewInterface && !ModSettings::accountListShown) {
        getForm().keyPress(keyCode);
        return;
    }
    // At most one field receives the key, the account field being asked first; the base class gets
    // it in either case.
    if (accountField.focused) accountField.keyPressed(keyCode);
    else if (passwordField.focused) passwordField.keyPressed(keyCode);
    ScreenBase::keyPress(keyCode);
}

// With H = 240 and a soft key height of 24, centring gives y = 30 but the limit gives 26, so the
// frame sits at 26.
IntRect LoginScr::accountManagerFrame() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    // Centred, but never so low that the close command under it (at y + 190) leaves the screen.
    const int32_t y = std::min((H - 180) / 2, H - 190 - ScreenBase::softKeyHeight);
    // The extra 100 makes the formula for a 260 box centre the 160 one: at W = 176, x is (176 +
    // 100 - 260) / 2 = 8, which is also (176 - 160) / 2.
    return IntRect((W + (W < 200 ? 100 : 0) - 260) / 2, y, W < 200 ? 160 : 260, 180);
}

void LoginScr::paintLogoAbove(DrawContext& g, const std::shared_ptr<Image>& logo, int32_t bottom) {
    int32_t w = logo->getWidth() * DrawContext::zoom / 4, h = logo->getHeight() * DrawContext::zoom / 4;
    // Shrunk to the room above, so that the screen's edge never cuts it.
    const int32_t room = bottom - 2;
    // With less than 16 units of room the logo is left out, as is one whose scaled height comes to
    // 0.
    if (room < 16 || h < 1) return;
    if (h > room) {
        // The width must be scaled before h is overwritten. A 200 by 100 logo with bottom = 52 has
        // room 50, so it becomes 100 by 50 and its top lies at 2.
        w = w * room / h;
        h = room;
    }
    g.drawImageStretched(logo, GameCanvas::width / 2 - w / 2, bottom - h, w, h, 0);
}

void LoginScr::paint(DrawContext& g) {
    if (GameCanvas::isNewInterface && !ModSettings::accountListShown) {
        getForm().paint(g);
        return;
    }
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    GameCanvas::paintBackground(g);
    ServerSelectScr::paintCornerTexts(g, SystemUtil::clientType == 1 && !GameCanvas::isTouch);
    // An open chat popup leaves just the background and corner texts; returning here also skips
    // the base class paint at the end.
    if (ChatPopup::current || ChatPopup::serverPopup) return;
    // A dialog hides the form or the account list, but ScreenBase::paint below still runs.
    if (!GameCanvas::currentDialog) {
        const auto& logo = ModSettings::logoImage;
        if (ModSettings::accountListShown) {
            const IntRect frame = accountManagerFrame();
            const int32_t fx = frame.x, fy = frame.y;
            WorldPopup::paintFrame(g, fx, fy, frame.w, frame.h, -1, true);
            setSoftKeys();
            auto& mod = ModSettings::getInstance();
            for (size_t i = 0; i < mod.accountCommands.size(); ++i) {
                // Rows are 30 apart, so row 2 lies at fy + 80. The commands get their positions
                // here, at painting time.
                const int32_t y = fy + 20 + 30 * static_cast<int32_t>(i);
                if (auto& c = mod.accountCommands[i]) {
                    c->x = fx + 20;
                    c->y = y;
                    c->paint(g);
                }
                // The delete list may be shorter than the account list, so its size is checked
                // before indexing.
                if (i < mod.deleteCommands.size() && mod.deleteCommands[i]) {
                    auto& d = mod.deleteCommands[i];
                    d->x = fx + 190;
                    d->y = y;
                    d->paint(g);
                }
            }
            if (auto& close = ModSettings::closeAccountListCommand) {
                close->x = W / 2 - close->w / 2;
                // Ten units below the frame, which is 180 high; accountManagerFrame keeps this
                // place free, so the two must change together.
                close->y = fy + 190;
                close->paint(g);
            }
            if (logo && H > 160) paintLogoAbove(g, logo, fy - 20);
        } else {
            // Repeated on each paint so that the fields follow a change of canvas size.
            layoutFields();
            WorldPopup::paintFrame(g, formX, formY - 10, W < 200 ? 160 : 180, 105, -1, true);
            if (logo && H > 160) {
                const int32_t w = logo->getWidth() * DrawContext::zoom / 4, h = logo->getHeight() * DrawContext::zoom / 4;
                // The lift is measured to the middle of the logo: at H = 240 the account field is
                // at 110, so the logo is centred on y = 60.
                const int32_t lift = H >= 221 ? 50 : 45;
                g.drawImageStretched(logo, W / 2 - w / 2, accountField.y - lift - h / 2, w, h, 0);
            }
            accountField.paint(g);
            passwordField.paint(g);
            if (W <= 175) {
                FontStyle::brownMedium->drawString(g, TextTable::text(74) + ":", accountField.x - 35, accountField.y + 7,
                                                   FontStyle::LEFT);
                FontStyle::brownMedium->drawString(g, TextTable::text(75) + ":", passwordField.x - 35,
                                                   passwordField.y + 7, FontStyle::LEFT);
                FontStyle::brownMedium->drawString(g, "Máy chủ:" + serverName, W / 2, passwordField.y + 32,
                                                   FontStyle::CENTER);
            }
        }
    }
    ScreenBase::paint(g);
}

// ---------------------------------------------------------------- actions

void LoginScr::onAction(int32_t actionId, const std::any& argument) {
    if (registrationBusy()) return;
    // Keeps the screen alive until the action ends, since several cases switch to another screen.
    auto self = weak_from_this().lock();
    switch (actionId) {
        case 13:
            if (SystemUtil::clientType == 4) ServerSelectScr::openSite();
            break;
        case 1000: HelpLink::openAndCloseDialog(argument); break;
        case 1001:
            // The soft keys are not refreshed here; the next update or updateKey that reaches
            // setSoftKeys does it.
            GameCanvas::endDialog();
            registerMode = false;
            break;
        case 1002: playAsGuest(); break;
        case 1003:
            GameCanvas::showOkDialog("Để lấy lại mật khẩu, hãy liên hệ Tarsin tại Box Zalo (" + ServerSelectScr::siteText +
                                     ")");
            break;
        case 1004:
            // The server list is parsed again before the screen is shown, so that it opens with
            // the current entries.
            ServerSelectScr::reparseServerList();
            if (GameCanvas::loginScreen) GameCanvas::loginScreen->show();
            break;
        case 1005: ServerSelectScr::openSite(); break;
        case 2001: rememberPassword = !rememberPassword; break;
        case 2002: confirmRegister(); break;
        case 2003: openMenu(); break;
        case 2004: startRegister(); break;
        case 2008: {
            // OK stores the login without sending it, then moves on to the login screen, or to its
            // download page while the data are not ready. Empty fields are stored too, which makes
            // a later doLogin look for a guest account.
            const std::string account = trimmed(accountField.text);
            const std::string password = trimmed(passwordField.text);
            // The saved accounts take it once the server accepts it (saveCredentials).
            const bool stored = storeLogin(account, password);
            if (auto menu = GameCanvas::loginScreen) {
                if (ServerSelectScr::dataReady) menu->show();
                else menu->showDownloadPage();
            }
            // Shown after the screen change, so that the message appears over the screen just
            // opened.
            if (!stored) GameCanvas::showOkDialog(saveFailedText);
            break;
        }
        case 4000: register_(accountField.text); break;
        case 10021: cancelRegister(); break;
        case 10041:
        case 10042:
            // 10041 stores 0 and 10042 stores 1. The dialog that follows asks for a restart and
            // carries 8885, the id behind the exit entry of openMenu.
            Rms::saveInt("lowGraphic", actionId == 10041 ? 0 : 1);
            GameCanvas::showActionDialog(kRestartText, 8885, {});
            break;
        default: break;
    }
}

// The five flags belong together: with answerPending raised alone, update would send the answer
// without waiting for the data.
void LoginScr::markLoginAccepted() {
    answerPending = true;
    versionPending = true;
    mapPending = true;
    skillPending = true;
    itemPending = true;
}

// Covers the changeable static members; the fields, focus and modes belong to each object and are
// not touched. A new static state member needs a line here, or its value survives the reset.
void LoginScr::resetState() {
    waitingForServer = false;
    serverName = {};
    retrySeconds = 0;
    retryTick = 0;
    retryNow = 0;
    answerPending = false;
    versionPending = false;
    mapPending = false;
    skillPending = false;
    itemPending = false;
    startLoginDone = false;
}
