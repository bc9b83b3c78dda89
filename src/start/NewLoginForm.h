#pragma once
// The new interface's login form, to which the login screen hands its paint and input while the
// new interface is on. Completed later with the new interface.
#include <cstdint>

class DrawContext;
class LoginScr;

class NewLoginForm {
public:
    explicit NewLoginForm(LoginScr& owner) : owner_(&owner) {}

    void update() {}
    void updateKey() {}
    void keyPress(int32_t /*keyCode*/) {}
    void paint(DrawContext& /*g*/) {}
    LoginScr& owner() const { return *owner_; }

private:
    LoginScr* owner_;
};
