#pragma once
// The dialog after a successful registration: the new account and its masked password, a reminder
// of what to keep, and a countdown of 10 seconds after which (or on "Đăng nhập") the login is sent
// once.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ActionHandler.h"

class MessageDialog;

class RegistrationDoneDialog : public ActionHandler {
public:
    // What the player can keep of the dialog: a picture holds the name, the password stays masked.
    inline static const std::string kKeepText = "Hãy chụp lại để lưu tên tài khoản và ghi nhớ mật khẩu vừa nhập.";

    std::shared_ptr<MessageDialog> dialog;
    std::string account;
    std::string password;
    // Milliseconds since 1970: creation + 10,000.
    int64_t loginAt = 0;

    RegistrationDoneDialog(std::string account, std::string password);
    void refreshText();
    void update();
    // Logs in with the new account when this dialog is the open one over the login screen.
    void onAction(int32_t actionId, const std::any& argument) override;
};
