#pragma once
// The old registration screen that the server opens (command 42): an account field, a password
// field and a confirm field in a framed box over the scene, two soft keys, the client version in
// the top right corner and the play-time notice for players under 18. Mode 1 shows a sample
// account and password as hints; the fields always start empty.
#include <any>
#include <cstdint>
#include <memory>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"

class Command;

class LoginRegisterScr : public ScreenBase, public ActionHandler {
public:
    static constexpr int32_t kBoxWidth = 240, kBoxHeight = 163;

    TextInput accountInput;
    TextInput passwordInput;
    TextInput confirmInput;
    // 0 account, 1 password, 2 confirm, -1 none.
    int32_t focusIndex = 0;
    bool registerMode = false;
    std::shared_ptr<Command> okCommand, exitCommand, registerCommand, cancelCommand;
    int32_t boxX = 0, boxY = 0;

    explicit LoginRegisterScr(int8_t mode);
    static std::shared_ptr<LoginRegisterScr> create(int8_t mode);

    void open();
    void update() override;
    void updateKey() override;
    void keyPress(int32_t keyCode) override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;
    void registerAccount();
    void openMenu();
    void startRegister();
    void cancelRegister();
    static int32_t storedServerIndex();

private:
    void applyFocus();
    void setSoftKeys();
    void layoutInputs();
};
