#pragma once
// The new interface's login and registration form, to which the login screen hands its paint and
// input while the new interface is on. It edits the login screen's account and password fields
// plus a confirm field of its own, and submits through the login screen. On phones, while the
// on-screen keyboard is open, it shows one field at a time in a short panel above the keyboard.
// Its rectangles are laid out again every frame, so it follows safe-area and keyboard changes.
#include <cstdint>
#include <memory>
#include <string>

#include "base/IntRect.h"
#include "core/TextInput.h"

class DrawContext;
class Image;
class LoginScr;

class NewLoginForm {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // "input.png" and "input-f.png" (focused), shared by every form.
    inline static bool imagesLoaded = false;
    inline static std::shared_ptr<Image> inputBox, inputBoxFocused;

    inline static const std::string kMismatch = "Mật khẩu nhập lại chưa khớp.";

    // The confirm field is made in password mode.
    explicit NewLoginForm(LoginScr& owner);
    NewLoginForm(const NewLoginForm&) = delete;
    NewLoginForm& operator=(const NewLoginForm&) = delete;

    TextInput confirmInput;
    bool showPassword = false;
    bool keyboardMode = false;
    int32_t currentField = 0;
    IntRect panelRect, mainButtonRect, leftButtonRect, rightButtonRect, showButtonRect;

    void update();
    void updateKey();
    // The first focused field (index order) takes the key.
    void keyPress(int32_t keyCode);
    void paint(DrawContext& g);
    // Lays out the panel, the fields and the buttons for this frame.
    void layout();
    // 0 the owner's account field, 1 its password field, 2 the confirm field.
    TextInput& field(int32_t index);
    int32_t fieldCount() const;
    static std::string fieldLabel(int32_t index);
    // currentField = index (clamped); the others lose the focus; with openKeyboard the chosen
    // field also opens the on-screen keyboard on phones.
    void focusField(int32_t index, bool openKeyboard);
    // Login, or in registration mode the confirmation once both passwords match.
    void submit();
    void closeKeyboard();
    LoginScr& owner() const { return *owner_; }

private:
    void paintField(DrawContext& g, int32_t index);
    // The safe-area height of the last layout.
    int32_t safeHeight_ = 0;
    LoginScr* owner_;
};
