/*
 * Shows a form of account name, password and repeated password and hands it to Registration. Soft
 * keys, menu entries and dialog answers all arrive as numbered commands in onAction, which ignores
 * them while a registration is pending. focusIndex says which field takes the keys and
 * registerMode which pair of soft keys is offered; after changing them, applyFocus and setSoftKeys
 * carry the change to the fields and keys. The background scrolls through the shared GameScr
 * camera.
 */
#include "start/LoginRegisterScr.h"

#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/Midlet.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "start/HelpLink.h"
#include "start/Registration.h"
#include "start/ServerSelectScr.h"
#include "ui2/GameSettings.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// While either popup shows, paint draws only the background and update leaves the soft keys alone.
bool chatPopupOpen() { return ChatPopup::current || ChatPopup::serverPopup; }

}  // namespace

LoginRegisterScr::LoginRegisterScr(int8_t mode) {
    const int32_t fieldHeight = ScreenBase::textFieldHeight + 2;
    for (TextInput* input : {&accountInput, &passwordInput, &confirmInput}) {
        input->w = 180;
        input->h = fieldHeight;
    }
    accountInput.setInputMode(TextInput::INPUT_TEXT);
    passwordInput.setInputMode(TextInput::INPUT_PASSWORD);
    confirmInput.setInputMode(TextInput::INPUT_PASSWORD);
    if (mode == 1) {
        // Samples are hints only: nothing is typed for the player.
        accountInput.title = "ví dụ lorvan";
        passwordInput.title = "ví dụ: matkhau123";
    } else {
        accountInput.title = "Tên Tài Khoản Bạn Muốn Đăng Kí";
        passwordInput.title = "Nhập Mật Khẩu Cần Đăng Kí";
    }
    confirmInput.title = "Nhập Lại Mật Khẩu";
    const int32_t kind = static_cast<int32_t>(SystemUtil::currentTimeMillis() % 9);
    // The clock picks 0 to 8, and 5 and 6 are replaced by 4: a remainder of 6 loads background 4,
    // a remainder of 7 loads 7.
    TileMap::bgTypeId = kind == 5 || kind == 6 ? 4 : kind;
    GameCanvas::loadBackground(TileMap::bgTypeId);
    GameScr::loadCamera(-1, -1);
    GameScr::cameraX = 100;
    // The ids are dispatched in onAction; 2008 and 2002 both end in registerAccount, so the center
    // key submits the form in either mode.
    okCommand = std::make_shared<Command>(TextTable::okLabel(), this, 2008);
    exitCommand = std::make_shared<Command>(TextTable::exit(), this, 1003);
    registerCommand = std::make_shared<Command>(TextTable::registerLabel(), this, 2002);
    cancelCommand = std::make_shared<Command>(TextTable::text(436), this, 10021);
    focusIndex = 0;
    registerMode = false;
    applyFocus();
    setSoftKeys();
    layoutInputs();
}

std::shared_ptr<LoginRegisterScr> LoginRegisterScr::create(int8_t mode) { return std::make_shared<LoginRegisterScr>(mode); }

int32_t LoginRegisterScr::storedServerIndex() { return Rms::loadInt("indServer"); }

void LoginRegisterScr::applyFocus() {
    // At most one field has the focus; an index of -1 leaves all three without it.
    accountInput.setFocused(focusIndex == 0);
    passwordInput.setFocused(focusIndex == 1);
    confirmInput.setFocused(focusIndex == 2);
}

void LoginRegisterScr::setSoftKeys() {
    cmdCenter = registerMode ? registerCommand : okCommand;
    cmdLeft = registerMode ? cancelCommand : exitCommand;
}

void LoginRegisterScr::layoutInputs() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    boxX = (W - kBoxWidth) / 2;
    boxY = (H - kBoxHeight) / 2;
    // The fields' tops lie 20, 50 and 80 below the top of the box. paint calls this again before
    // drawing the form, so it follows a changed canvas size.
    int32_t y = boxY + 20;
    for (TextInput* input : {&accountInput, &passwordInput, &confirmInput}) {
        input->x = W / 2 - input->w / 2;
        input->y = y;
        y += 30;
    }
}

void LoginRegisterScr::open() {
    host::Log::info("Res switch");
    GameSettings::getInstance().stopMusic();
    // On a touch device no field is focused until one is tapped; with keys the account name is
    // ready at once.
    focusIndex = GameCanvas::isTouch ? -1 : 0;
    applyFocus();
    ScreenBase::show();
}

void LoginRegisterScr::update() {
    accountInput.update();
    passwordInput.update();
    confirmInput.update();
    // On a canvas 320 wide the camera runs from 100 to 1060 and then starts again at 100.
    if (++GameScr::cameraX > 3 * GameCanvas::width + 100) GameScr::cameraX = 100;
    if (chatPopupOpen()) return;
    setSoftKeys();
}

void LoginRegisterScr::updateKey() {
    // Holds a share of this screen until the method returns, as a command run by the base class
    // may switch screens and drop the last other owner.
    auto self = weak_from_this().lock();
    auto& keys = GameCanvas::keysPressed;
    const bool up = keys[21], down = keys[22];
    // The selection wraps at both ends. From -1, no field, up goes to the last field and down to
    // the first.
    if (up) focusIndex = focusIndex <= 0 ? 2 : focusIndex - 1;
    else if (down) focusIndex = focusIndex >= 2 ? 0 : focusIndex + 1;
    if (up || down) {
        GameCanvas::clearKeysPressed();
        applyFocus();
    }
    setSoftKeys();
    // A release inside a field focuses it; one outside all three leaves the focus where it was.
    if (GameCanvas::releasePending) {
        TextInput* inputs[] = {&accountInput, &passwordInput, &confirmInput};
        for (int32_t i = 0; i < 3; ++i) {
            if (GameCanvas::isPointerIn(inputs[i]->x, inputs[i]->y, inputs[i]->w, inputs[i]->h)) {
                focusIndex = i;
                applyFocus();
                break;
            }
        }
    }
    ScreenBase::updateKey();
    // Cleared only after the base class has seen the keys; clearing sooner would hide them from
    // the soft keys.
    GameCanvas::clearKeysPressed();
}

void LoginRegisterScr::keyPress(int32_t keyCode) {
    // The key goes to the focused field alone, and then to the base class in any case.
    if (accountInput.focused) accountInput.keyPressed(keyCode);
    else if (passwordInput.focused) passwordInput.keyPressed(keyCode);
    else if (confirmInput.focused) confirmInput.keyPressed(keyCode);
    ScreenBase::keyPress(keyCode);
}

void LoginRegisterScr::paint(DrawContext& g) {
    const int32_t W = GameCanvas::width;
    GameCanvas::paintBackground(g);
    if (chatPopupOpen()) return;
    // An open dialog hides the form and the age notice, while the version box stays.
    const bool noDialog = !GameCanvas::currentDialog;
    if (noDialog) {
        layoutInputs();
        WorldPopup::paintFrame(g, boxX, boxY, kBoxWidth, kBoxHeight, -1, true);
        accountInput.paint(g);
        passwordInput.paint(g);
        confirmInput.paint(g);
        // The buttons take their place from the last field, so the layout has to run first. With a
        // field 180 wide the exit button starts 100 to the right of the OK button.
        okCommand->x = confirmInput.x;
        okCommand->y = confirmInput.y + 40;
        exitCommand->x = confirmInput.x + confirmInput.w - 80;
        exitCommand->y = confirmInput.y + 40;
        okCommand->paint(g);
        exitCommand->paint(g);
    }
    g.setColor(0x000000);
    g.fillRect(W - 40, 4, 36, 11);
    FontStyle::whiteMedium->drawString(g, Midlet::version, W - 22, 4, FontStyle::CENTER);
    if (noDialog) {
        auto& font = *FontStyle::whiteMedium;
        auto& shadow = *FontStyle::blackSmall;
        if (W > 250) {
            font.drawStringShadowed(g, "Dưới 18 tuổi", 260, 10, FontStyle::LEFT, shadow);
            font.drawStringShadowed(g, "chỉ có thể chơi", 260, 25, FontStyle::LEFT, shadow);
            font.drawStringShadowed(g, "180p 1 ngày", 260, 40, FontStyle::LEFT, shadow);
        } else {
            font.drawStringShadowed(g, "Dưới 18 tuổi chỉ có thể chơi", W / 2, 5, FontStyle::CENTER, shadow);
            font.drawStringShadowed(g, "180p 1 ngày", W / 2, 15, FontStyle::CENTER, shadow);
        }
    }
    ScreenBase::paint(g);
}

void LoginRegisterScr::registerAccount() {
    if (Registration::isPending()) return;
    // The passwords are compared and sent exactly as typed, blanks included; only the account name
    // is trimmed.
    if (passwordInput.text != confirmInput.text) {
        GameCanvas::showOkDialog("Mật khẩu và mật khẩu nhập lại không khớp");
        return;
    }
    Registration::start(trimmed(accountInput.text), passwordInput.text);
}

void LoginRegisterScr::openMenu() {
    ObjectList<std::shared_ptr<Command>> list;
    list.add(std::make_shared<Command>(TextTable::text(61), this, 2004));
    list.add(std::make_shared<Command>(TextTable::text(62), this, 1004));
    list.add(std::make_shared<Command>(TextTable::text(64), this, 1003));
    list.add(std::make_shared<Command>(TextTable::text(103), this, 1005));
    // The menu offers the opposite of the stored graphics setting.
    if (Rms::loadInt("lowGraphic") == 1) list.add(std::make_shared<Command>("Tăng đồ họa (cho máy mạnh)", this, 10041));
    else list.add(std::make_shared<Command>("Giảm đồ họa (cho máy yếu)", this, 10042));
    list.add(std::make_shared<Command>(TextTable::exit(), GameCanvas::instance, 8885));
    GameCanvas::menu->show(std::move(list), 0);
}

void LoginRegisterScr::startRegister() {
    // The old dialog is ended before the notice is shown; the other way round the notice itself
    // would be closed.
    GameCanvas::endDialog();
    GameCanvas::showOkDialog(TextTable::text(430));
    registerMode = true;
    focusIndex = 0;
    applyFocus();
    setSoftKeys();
}

void LoginRegisterScr::cancelRegister() {
    registerMode = false;
    focusIndex = 0;
    applyFocus();
    setSoftKeys();
}

void LoginRegisterScr::onAction(int32_t actionId, const std::any& argument) {
    // Covers every command of this screen, leaving and cancelling included, until the pending
    // registration is over.
    if (Registration::isPending()) return;
    // Showing the login screen may release this one, so a share is held until the action is done.
    auto self = weak_from_this().lock();
    switch (actionId) {
        case 1000: HelpLink::openAndCloseDialog(argument); break;
        case 1001:
            GameCanvas::endDialog();
            // The soft keys are not set here; the next updateKey brings them in line with the
            // mode.
            registerMode = false;
            break;
        case 1003:
            // The connection is closed before the login screen comes up, so that screen does not
            // start on this session.
            GameSession::getInstance().close();
            if (GameCanvas::loginScreen) GameCanvas::loginScreen->show();
            break;
        case 1004:
            ServerSelectScr::reparseServerList();
            if (GameCanvas::loginScreen) GameCanvas::loginScreen->show();
            break;
        case 1005: ServerSelectScr::openSite(); break;
        case 2002:
        case 2008:
        case 4000: registerAccount(); break;
        case 2003: openMenu(); break;
        case 2004: startRegister(); break;
        case 10021: cancelRegister(); break;
        default: break;
    }
}
