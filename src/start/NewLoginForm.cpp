/*
 * Lays out, paints and handles input for a two-field login panel that grows to three fields for
 * registration. The frame update, the tap handling and the painting each begin by running the
 * layout, so what is drawn and what is hit-tested come from the same rectangles. The owning
 * screen's registration flag decides how many fields count, and the account and password texts
 * live in that screen, so edits made here are what it submits. While the on-screen keyboard is
 * open, the fields share one position and the current index tells which of them is shown.
 */
#include "start/NewLoginForm.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "host/Device.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "start/LoginScr.h"
#include "start/NewStartTheme.h"
#include "start/ServerSelectScr.h"
#include "ui2/IvraImages.h"

namespace {

constexpr int32_t kDark = 0x5A321B;

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

IntRect rectOf(const TextInput& f) { return IntRect(f.x, f.y, f.w, f.h); }

// The inputs never act on a tap themselves: the release is hidden while they update, and given
// back afterwards whatever the update does.
class HiddenRelease {
public:
    HiddenRelease() : saved_(GameCanvas::releasePending) { GameCanvas::releasePending = false; }
    ~HiddenRelease() { GameCanvas::releasePending = saved_; }
    // A copy would write the saved flag back a second time, at a moment of its own.
    HiddenRelease(const HiddenRelease&) = delete;
    HiddenRelease& operator=(const HiddenRelease&) = delete;

private:
    bool saved_;
};

}  // namespace

// The owner is held as a plain pointer, so the login screen must outlive this form.
NewLoginForm::NewLoginForm(LoginScr& owner) : owner_(&owner) {
    confirmInput.setInputMode(TextInput::INPUT_PASSWORD);
    confirmInput.maxLength = 500;
}

// Returns the live input, not a copy. An index other than 0 or 1 gives the confirm field, so loops
// may run over all three in either mode.
TextInput& NewLoginForm::field(int32_t index) {
    if (index == 0) return owner_->accountField;
    if (index == 1) return owner_->passwordField;
    return confirmInput;
}

int32_t NewLoginForm::fieldCount() const { return owner_->registerMode ? 3 : 2; }

std::string NewLoginForm::fieldLabel(int32_t index) {
    switch (index) {
        case 0: return "Tài khoản / Email";
        case 1: return "Mật khẩu";
        default: return "Nhập lại mật khẩu";
    }
}

void NewLoginForm::layout() {
    const IntRect safe = NewStartTheme::safeArea();
    const int32_t S = safe.h;
    safeHeight_ = S;
    const bool reg = owner_->registerMode;
    // Leaving registration with the confirm field current would leave index 2 pointing at a field
    // that login does not show; it becomes 1.
    currentField = std::clamp(currentField, 0, reg ? 2 : 1);
    const int32_t height = reg ? (S < 250 ? 235 : 275) : (S < 250 ? 200 : 235);
    panelRect = NewStartTheme::centeredPanel(height, 300);
    const auto& keyboard = TextInput::keyboard;
    keyboardMode = !Main::isPC && keyboard && keyboard->visible();
    if (keyboardMode) {
        // The lower bound keeps the division below away from zero.
        const float screenH = std::max(host::device().screenSizePx().y, 2.f);
        // Turns the keyboard's height from screen pixels into canvas units, rounding up: 900 of
        // 2000 pixels on a canvas 300 high gives 135.
        const int32_t kh =
            static_cast<int32_t>(std::ceil(keyboard->coveredHeightPx() * float(GameCanvas::height) / screenH));
        // A keyboard that is visible but reports no height is taken to start three fifths of the
        // way down the safe area.
        const int32_t kt = kh < 1 ? safe.y + S * 3 / 5 : GameCanvas::height - kh;
        panelRect.h = 100;
        // The panel is 100 high and starts 106 above the keyboard, which leaves a gap of 6. When
        // there is too little room, staying 4 below the top of the safe area wins.
        panelRect.y = std::max(std::min(safe.y + safe.h, kt) - 106, safe.y + 4);
    }
    const int32_t W = panelRect.w;
    const int32_t fw = roundEven(0.92 * (W - 58));
    const int32_t bx = panelRect.x + (W - 58) / 2;
    const int32_t firstY = panelRect.y + (S < 250 ? 34 : 47), step = S < 250 ? 28 : 32;
    // The confirm field is placed in login mode too. In keyboard mode all three get the same
    // rectangle, so painting and tap tests must keep to the current field.
    for (int32_t i = 0; i < 3; ++i) {
        TextInput& f = field(i);
        f.x = bx + 42 - fw / 2;
        f.w = fw;
        f.h = keyboardMode || S > 249 ? 26 : 22;
        f.y = keyboardMode ? panelRect.y + 37 : firstY + i * step;
        f.placeholder = fieldLabel(i);
    }
    const int32_t mw = roundEven(0.65 * (W - 58));
    // Follows the last field in use, so the extra row of registration pushes it and the two lower
    // buttons down by one step.
    mainButtonRect = IntRect(bx + 42 - mw / 2, firstY + fieldCount() * step + 2, mw, S < 250 ? 16 : 18);
    const int32_t c = bx + 32;
    int32_t bw = 0, bh = 0, by = 0;
    if (keyboardMode) {
        bw = (fw - 8) / 2;
        bh = 24;
        by = panelRect.y + 70;
    } else {
        bw = roundEven(0.65 * ((W - 66) / 2));
        bh = 16;
        by = mainButtonRect.y + (S < 250 ? 31 : 35);
    }
    // The left button ends at c + 6 and the right one starts at c + 14, so the gap stays 8
    // whatever their width.
    leftButtonRect = IntRect(c - bw + 6, by, bw, bh);
    rightButtonRect = IntRect(c + 14, by, bw, bh);
    // The show/hide switch covers the right-hand 36 units of the password field, or of the current
    // field in keyboard mode. It gets a rectangle even for the account field, so users of it must
    // check the index.
    const TextInput& shown = field(keyboardMode ? currentField : 1);
    showButtonRect = IntRect(shown.x + fw - 36, shown.y, 36, shown.h);
}

void NewLoginForm::update() {
    layout();
    if (NewStartTheme::isInputBlocked()) return;
    for (int32_t i = 0; i < fieldCount(); ++i) {
        // Made anew for each field, so the flag is back in place before the next one is updated.
        HiddenRelease hidden;
        field(i).update();
    }
    // In login mode the loop above skips the confirm field, so a focus left from registration is
    // taken away here.
    if (!owner_->registerMode) confirmInput.setFocused(false);
    // The panel moves itself above the keyboard, so the shared drawing offset has to stay at zero.
    DrawContext::keyboardOffset = 0;
}

void NewLoginForm::keyPress(int32_t keyCode) {
    if (NewStartTheme::isInputBlocked()) return;
    for (int32_t i = 0; i < fieldCount(); ++i) {
        if (field(i).focused) {
            field(i).keyPressed(keyCode);
            return;
        }
    }
}

void NewLoginForm::closeKeyboard() { GameCanvas::closeKeyboard(); }

void NewLoginForm::focusField(int32_t index, bool openKeyboard) {
    currentField = std::clamp(index, 0, owner_->registerMode ? 2 : 1);
    // Covers all three inputs, even the one login does not show, so that no second field keeps the
    // focus and takes the keys.
    for (int32_t i = 0; i < 3; ++i)
        if (i != currentField) field(i).setFocused(false);
    if (openKeyboard) field(currentField).setFocus(true);
    else field(currentField).setFocused(true);
}

// The keyboard closes first on each path. A mismatch leaves both password texts as they are, ready
// to be corrected.
void NewLoginForm::submit() {
    closeKeyboard();
    if (!owner_->registerMode) {
        owner_->loginWithFields();
        return;
    }
    // Refused here, before anything is sent.
    if (owner_->passwordField.text != confirmInput.text) {
        GameCanvas::showOkDialog(kMismatch);
        return;
    }
    owner_->onAction(2002, {});
}

// At most one action runs per call: each branch that handles a tap or a focus move returns.
// Smaller areas lying inside a field are tested before the field itself.
void NewLoginForm::updateKey() {
    if (NewStartTheme::isInputBlocked() || LoginScr::waitingForServer) return;
    // Showing the start menu lets the canvas drop its login screen, which owns this form.
    const auto keepOwner = owner_->weak_from_this().lock();
    layout();
    const int32_t count = fieldCount();
    // Tested before the fields because it lies inside one of them. In keyboard mode the account
    // field has no such switch, hence the index check.
    if ((!keyboardMode || currentField >= 1) && NewStartTheme::wasTapped(showButtonRect)) {
        showPassword = !showPassword;
        return;
    }
    if (NewStartTheme::wasTapped(leftButtonRect)) {
        if (!keyboardMode) {
            closeKeyboard();
            if (!GameCanvas::loginScreen) GameCanvas::loginScreen = std::make_shared<ServerSelectScr>();
            GameCanvas::loginScreen->show();
        } else if (currentField == 0) {
            closeKeyboard();
        } else {
            focusField(currentField - 1, true);
        }
        return;
    }
    if (NewStartTheme::wasTapped(rightButtonRect)) {
        if (keyboardMode) {
            // With two fields, the button goes from field 0 to field 1, and from field 1 it closes
            // the keyboard.
            if (currentField >= count - 1) closeKeyboard();
            else focusField(currentField + 1, true);
        } else {
            closeKeyboard();
            // Switching modes keeps the account and password texts but empties the confirm field
            // and hides the passwords again.
            owner_->registerMode = !owner_->registerMode;
            showPassword = false;
            owner_->guestMode = false;
            confirmInput.setText("");
            focusField(0, false);
        }
        return;
    }
    // In keyboard mode this visits the current field alone, since the others lie under the same
    // rectangle.
    for (int32_t i = keyboardMode ? currentField : 0; i < (keyboardMode ? currentField + 1 : count); ++i) {
        TextInput& f = field(i);
        const IntRect r = rectOf(f);
        // The password field has its show/hide switch where the clearing "x" would be; so has the
        // confirm field in keyboard mode.
        const bool clears = i == 0 || (i == 2 && !keyboardMode);
        if (clears && !f.text.empty() && NewStartTheme::wasTapped(IntRect(r.x + r.w - 20, r.y, 20, r.h))) {
            f.setText("");
            focusField(i, false);
            return;
        }
        if (NewStartTheme::wasTapped(r)) {
            focusField(i, !Main::isPC);
            return;
        }
    }
    // Works on a copy, so that focusField changes the index and the inputs' focus flags together.
    int32_t next = currentField;
    if (NewStartTheme::moveFocus(next, count)) {
        focusField(next, keyboardMode);
        return;
    }
    // The fire key submits whichever field is current. Keyboard mode neither draws nor tests the
    // main button.
    if (!keyboardMode && (NewStartTheme::wasTapped(mainButtonRect) || NewStartTheme::isFirePressed())) submit();
}

void NewLoginForm::paint(DrawContext& g) {
    layout();
    NewStartTheme::paintBackground(g);
    NewStartTheme::paintPanel(g, panelRect);
    if (!keyboardMode) NewStartTheme::paintLogo(g, panelRect);
    const bool reg = owner_->registerMode;
    const int32_t titleX = panelRect.x + panelRect.w / 2 + 3;
    if (keyboardMode) NewStartTheme::drawText(g, fieldLabel(currentField), titleX, panelRect.y + 10, 12, kDark, 2);
    else NewStartTheme::drawText(g, reg ? "ĐĂNG KÝ" : "ĐĂNG NHẬP", titleX, panelRect.y + 10, 14, kDark, 2);
    if (keyboardMode) {
        paintField(g, currentField);
        NewStartTheme::paintButton(g, leftButtonRect, currentField > 0 ? "< Trước" : "Đóng", false, false, 100);
        NewStartTheme::paintButton(g, rightButtonRect, currentField < fieldCount() - 1 ? "Tiếp >" : "Xong", true,
                                   false, 100);
        return;
    }
    // Below a height of 250 the first field starts 34 under the panel's top, which leaves no room
    // for this line at 30.
    if (safeHeight_ > 249)
        NewStartTheme::drawText(g, "Máy chủ: " + NewStartTheme::selectedServerName(), titleX, panelRect.y + 30, 8,
                                0x8A6342, 2);
    for (int32_t i = 0; i < fieldCount(); ++i) paintField(g, i);
    NewStartTheme::paintButton(g, mainButtonRect, reg ? "Tạo tài khoản" : "Vào game", true, false, 100);
    NewStartTheme::paintButton(g, leftButtonRect, "< Quay lại", false, false, 100);
    NewStartTheme::paintButton(g, rightButtonRect, reg ? "Đăng nhập" : "Đăng ký", false, false, 100);
    NewStartTheme::paintFooter(g);
}

void NewLoginForm::paintField(DrawContext& g, int32_t i) {
    if (!imagesLoaded) {
        // Set before loading, so a picture that is missing is not asked for again in every frame.
        imagesLoaded = true;
        inputBox = IvraImages::getImage("input.png");
        inputBoxFocused = IvraImages::getImage("input-f.png");
    }
    TextInput& f = field(i);
    // Without the focused picture the plain one serves both states; with no usable picture a
    // bordered rectangle is drawn.
    const auto& box = f.focused && inputBoxFocused ? inputBoxFocused : inputBox;
    if (box) {
        IvraImages::drawNineSlice(g, box, f.x, f.y, f.w, f.h, 4, 0, false);
    } else {
        g.fillRectAlpha(f.x, f.y, f.w, f.h, 0xFFF4DC, 1.f);
        g.setColor(f.focused ? 0xC96A1A : 0x9E7238);
        g.drawRect(f.x, f.y, f.w, f.h);
    }
    const bool masked = i >= 1 && !showPassword;
    std::string text = f.text;
    // One star per character, not per byte: accented letters take several bytes in UTF-8.
    if (masked) text = std::string(size_t(utf8::length(f.text)), '*');
    // Room kept at the right: 39 for the show/hide word, 22 for the "x".
    const int32_t reserve = i == 1 || (i == 2 && keyboardMode) ? 39 : 22;
    g.setClip(f.x + 7, f.y + 1, f.w - reserve - 7, f.h - 2);
    const int32_t ty = f.y + (f.h - 14) / 2;
    if (text.empty()) {
        NewStartTheme::drawText(g, fieldLabel(i), f.x + 7, ty, 9, 0x805936, 0);
    } else {
        // Reckons about 5 units per character and keeps the end of the text, where typing happens.
        // A password field 223 wide keeps (223 - 39 - 10) / 5 = 34 characters.
        const int32_t keep = std::max((f.w - reserve - 10) / 5, 8);
        const int32_t n = utf8::length(text);
        if (n > keep) text = utf8::substring(text, n - keep, n);
        if (f.focused && GameCanvas::gameTick % 20 < 10) text += "|";
        NewStartTheme::drawText(g, text, f.x + 7, ty, 9, kDark, 0);
    }
    // The text's clip has to end here, because the word or "x" below is drawn in the strip it
    // leaves out.
    GameCanvas::resetDrawContext(g);
    if (i == 1 || (i == 2 && keyboardMode)) {
        NewStartTheme::drawText(g, showPassword ? "Ẩn" : "Hiện", showButtonRect.x + showButtonRect.w / 2, ty, 8, kDark,
                                2);
    } else if (!f.text.empty()) {
        NewStartTheme::drawText(g, "x", f.x + f.w - 11, ty, 9, kDark, 2);
    }
}

void NewLoginForm::resetState() {
    // Cleared along with the pictures; otherwise paintField would never load them again.
    imagesLoaded = false;
    inputBox = {};
    inputBoxFocused = {};
}
