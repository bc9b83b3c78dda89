#include "start/RegistrationDoneDialog.h"

#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "start/LoginScr.h"
#include "start/Registration.h"

#include "base/Utf8.h"

RegistrationDoneDialog::RegistrationDoneDialog(std::string account, std::string password)
    : dialog(std::make_shared<MessageDialog>()),
      account(std::move(account)),
      password(std::move(password)),
      loginAt(SystemUtil::currentTimeMillis() + 10000) {
    refreshText();
}

void RegistrationDoneDialog::refreshText() {
    int64_t seconds = (loginAt - SystemUtil::currentTimeMillis() + 999) / 1000;
    if (seconds < 0) seconds = 0;
    // The password is a secret: it is shown masked, one "*" per character, so a picture of the
    // dialog keeps the account's name only.
    const std::string masked(static_cast<size_t>(utf8::length(password)), '*');
    const std::string text = "Đăng ký thành công!\nTài khoản: " + account + "\nMật khẩu: " + masked + "\n" +
                             kKeepText + "\n\nHệ thống sẽ tự động đăng nhập sau\n" + std::to_string(seconds) + " giây.";
    if (!dialog->cmdCenter) dialog->cmdCenter = std::make_shared<Command>("Đăng nhập", this, 4001);
    dialog->setMessage(text, nullptr, dialog->cmdCenter, nullptr);
}

void RegistrationDoneDialog::update() {
    refreshText();
    if (SystemUtil::currentTimeMillis() >= loginAt) onAction(4001, {});
}

void RegistrationDoneDialog::onAction(int32_t /*actionId*/, const std::any& /*argument*/) {
    if (Registration::doneDialog.get() != this || GameCanvas::currentDialog != dialog || !GameCanvas::loginScr ||
        GameCanvas::currentScreen != GameCanvas::loginScr)
        return;
    // This object goes with the dialog; keep it until the login is on its way.
    const auto self = Registration::doneDialog;
    Registration::doneDialog.reset();
    LoginScr::retrySeconds = 0;
    LoginScr::storeLogin(account, password);
    GameCanvas::endDialog();
    auto login = GameCanvas::loginScr;
    login->doLogin();
}
