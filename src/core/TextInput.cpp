/*
 * Edits, scrolls and draws one text field, and shares a single on-screen keyboard among the
 * fields. Keys reach keyPressed, which deletes, moves the caret, or inserts through typeChar or
 * keypadKey; those edits refresh the masked copy and the sideways shift that the classic painter
 * reads. The caller has to run update for the timers, the blinking caret and the taps to work.
 * Keyboard state is class-level, so a field must gain and lose it through setFocus, setFocused and
 * closeKeyboard, which copy the typed text back before letting go.
 */
#include "core/TextInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "auto/ModSettings.h"
#include "base/Utf8.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/InputDialog.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/ScreenBase.h"
#include "host/Clock.h"
#include "host/Codec.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/AnchorFlags.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "ui2/RewardReveal.h"

// Indexed by key code minus 48. Repeated presses walk through a group character by character and
// wrap at its end, so the digit comes after the plain letters.
const std::array<std::string, 12> TextInput::letterKeys = {
    " 0",
    ".,@?!_1\"/$-():*+<=>;%&~#%^&*{}[];'/1",
    "abc2áàảãạâấầẩẫậăắằẳẵặ2",
    "def3đéèẻẽẹêếềểễệ3",
    "ghi4íìỉĩị4",
    "jkl5",
    "mno6óòỏõọôốồổỗộơớờởỡợ6",
    "pqrs7",
    "tuv8úùủũụưứừửữự8",
    "wxyz9ýỳỷỹỵ9",
    "*",
    "#"};

const std::array<std::string, 12> TextInput::plainKeys = {"0",     "1",    "abc2", "def3", "ghi4", "jkl5",
                                                          "mno6",  "pqrs7", "tuv8", "wxyz9", "0",    "0"};

namespace {

// Ties deleteCommand, built in the constructor, to the test in onAction.
constexpr int32_t kDeleteAction = 1000;

// The filter typeChar applies in password and plain mode; accented letters fail it.
bool isAsciiLetterOrDigit(int32_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

// Width in the style the classic look measures with; 0 before the styles exist.
int32_t classicWidth(std::string_view text) {
    return FontStyle::maroonMedium ? FontStyle::maroonMedium->getWidth(text) : 0;
}

int32_t classicLineHeight() { return FontStyle::maroonMedium ? FontStyle::maroonMedium->getHeight() : 0; }

bool onPhone() { return !Main::isPC && Main::isIPhone; }

// Lines of the skinned look: a carriage return is skipped, a line feed ends the line, a character
// that would make a non-empty line wider than the limit starts a new one; the last line is always
// there, also when empty.
std::vector<std::string> wrapSkinned(IvraFont& font, std::string_view text, int32_t limit) {
    // Breaks at characters, not at words. The empty-line test lets a character wider than the
    // limit stand alone instead of pushing an empty line before it. Text ending in a line feed,
    // such as "ab\n", gives "ab" and "", so a caret after the line feed gets its own row.
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& c : utf8::chars(text)) {
        if (c == "\r") continue;
        if (c == "\n") {
            lines.push_back(line);
            line.clear();
            continue;
        }
        if (!line.empty() && font.getWidth(line + c) > limit) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
    }
    lines.push_back(line);
    return lines;
}

}  // namespace

// Writes class-level state too: every new field sets the shared caret height again, and on desktop
// the shared timeout entry. The frame image is loaded only while the shared slot is empty, so it
// comes back after resetState.
TextInput::TextInput() {
    caretHeight = ScreenBase::textFieldHeight + 1;
    deleteCommand = std::make_shared<Command>(TextTable::deleteLabel(), this, kDeleteAction);
    if (Main::isPC) timeoutIndex = 0;
    if (!frameImage) frameImage = GameCanvas::loadImageX4("/mainImage/myTexture2dtf.png");
}

TextInput::~TextInput() {
    // A field that goes takes its keyboard with it, so nothing is left pointing at it.
    if (keyboardOwner == this) {
        // closeKeyboard is not used here, as it would copy text into a field that is being
        // destroyed. The owner is cleared and the handle taken out first, then the keyboard is
        // switched off.
        keyboardOwner = nullptr;
        if (keyboard) {
            host::OskHandlePtr k = std::move(keyboard);
            k->setActive(false);
            keyboardScreen.reset();
            keyboardDialog.reset();
            DrawContext::keyboardOffset = 0;
        }
    }
}

// ---- Editing -------------------------------------------------------------------------------------

void TextInput::setText(std::string_view value) {
    // Ends a pending keypad letter before the mask is rebuilt; otherwise the character before the
    // caret could be shown in clear, and the next press could replace it.
    pendingTicks = 0;
    pendingIndex = 0;
    lastKey = NO_KEY;
    text = std::string(value);
    shownText = text;
    // The comparison avoids writing the same text back when the call comes from syncFromKeyboard.
    // maxLength is not applied here.
    if (ownsKeyboard() && keyboard->text() != text) keyboard->setText(text);
    rebuildMasked();
    caret = utf8::length(text);
    fixScroll();
}

// A caller with its own limit must set maxLength after this call. Text already held is neither
// filtered nor masked again here.
void TextInput::setInputMode(int32_t mode) {
    inputMode = mode;
    maxLength = 500;
}

void TextInput::clearText() {
    text.clear();
    if (ownsKeyboard()) keyboard->setText("");
    caret = 0;
    scrollToCaret();
    rebuildMasked();
}

void TextInput::deleteBeforeCaret() {
    if (caret < 1 || text.empty()) return;
    // text and caret are public, so the caret may lie past the end after a direct assignment. With
    // "abc" and caret 2, the next step joins "a" and "c", and the caret becomes 1.
    caret = std::min(caret, utf8::length(text));
    // Only the character before the caret goes; what follows the caret stays.
    text = utf8::substring(text, 0, caret - 1) + utf8::substring(text, caret, utf8::length(text));
    --caret;
    scrollToCaret();
    rebuildMasked();
    // Without this, the next syncFromKeyboard would bring the deleted character back.
    if (ownsKeyboard()) keyboard->setText(text);
}

void TextInput::clearKeyboardText() {
    if (ownsKeyboard()) keyboard->setText("");
}

bool TextInput::keyPressed(int32_t code) {
    // The lock lets a repeated -8 delete once until update releases it; further ones are still
    // reported as handled.
    if (Main::isPC && code == -8) {
        if (deleteLock == 0) {
            deleteLock = 1;
            deleteBeforeCaret();
        }
        return true;
    }
    if (code == -8 || code == 204 || code == 8) {
        deleteBeforeCaret();
        return true;
    }
    // Returns false even when typeChar refuses the character, so the result does not tell whether
    // the text changed.
    if (code > 31 && hasFullKeyboard) {
        typeChar(code);
        return false;
    }
    if (!hasFullKeyboard) {
        // Moves star (42) and hash (35) to 58 and 59, right behind the digits, so that code minus
        // 48 gives indexes 10 and 11 in the key tables.
        int32_t key = code;
        if (key == 42) key = 58;
        if (key == 35) key = 59;
        if (key >= 48 && key <= 59) {
            if (inputMode == INPUT_NUMBER) {
                // Number mode has no letter cycle: the digit goes in at once, and the single
                // pending tick runs out in the next update.
                typeChar(key);
                pendingTicks = 1;
            } else {
                keypadKey(key);
            }
            return true;
        }
    }
    // Any other key ends the letter cycle, so the same keypad key then starts a new letter. The
    // code stored in the default case lies outside 48 to 59 and cannot be mistaken for a keypad
    // key.
    pendingIndex = 0;
    lastKey = NO_KEY;
    switch (code) {
        case 19:
            deleteBeforeCaret();
            return false;
        case 15:
            if (caret < utf8::length(text)) {
                ++caret;
                scrollToCaret();
                // Holds the caret steady for a few updates, so it does not blink out while it is
                // being moved.
                caretShowTicks = caretShowTime;
                return false;
            }
            return true;
        case 14:
            if (caret >= 1) {
                --caret;
                scrollToCaret();
                caretShowTicks = caretShowTime;
                return false;
            }
            return true;
        default:
            lastKey = code;
            return true;
    }
}

void TextInput::typeChar(int32_t code) {
    const bool lettersOnly = inputMode == INPUT_PASSWORD || inputMode == INPUT_PLAIN;
    if ((!lettersOnly || isAsciiLetterOrDigit(code)) && utf8::length(text) < maxLength) {
        std::string piece;
        // On desktop, code 118 (the letter v) inserts the waiting clipboard text instead of the
        // letter. The clipboard is emptied by that, so the next 118 types a plain v.
        if (Main::isPC && code == 118 && !ModSettings::clipboardText.empty()) {
            // The paste comes from outside: keep its tone marks composed.
            piece = host::normalizeNfc(ModSettings::clipboardText);
            ModSettings::clipboardText.clear();
        } else {
            piece = utf8::encode(static_cast<char32_t>(code));
        }
        caret = std::min(caret, utf8::length(text));
        text = utf8::insertAt(text, caret, piece);
        caret += utf8::length(piece);
        rebuildMasked();
        scrollToCaret();
    }
    // Runs for a refused character as well; the keyboard must hold the same text as the field, or
    // the next sync would overwrite the edit.
    if (ownsKeyboard()) keyboard->setText(text);
}

void TextInput::keypadKey(int32_t code) {
    // code must be 48 to 59, which keyPressed ensures; anything else would index outside the
    // tables.
    const size_t key = static_cast<size_t>(code - 48);
    const bool plain = inputMode == INPUT_PASSWORD || inputMode == INPUT_PLAIN;
    const std::string& group = plain ? plainKeys[key] : letterKeys[key];
    const int32_t groupLength = utf8::length(group);
    // Same key while its letter is pending: the letter is exchanged, so the length stays the same
    // and no limit is checked. With the group "abc2", presses give a, b, c, 2 and then (3 + 1) % 4
    // = 0, a again. The caret test covers a text emptied in the meantime, where there is nothing
    // to replace.
    if (code == lastKey && caret >= 1) {
        pendingIndex = (pendingIndex + 1) % groupLength;
        text = utf8::replaceAt(text, caret - 1, utf8::charAt(group, pendingIndex));
        pendingTicks = pendingTimeouts[static_cast<size_t>(timeoutIndex)];
        rebuildMasked();
    } else if (utf8::length(text) < maxLength) {
        pendingIndex = 0;
        caret = std::min(caret, utf8::length(text));
        text = utf8::insertAt(text, caret, utf8::charAt(group, 0));
        ++caret;
        // Each press restarts the wait; entry 2 of pendingTimeouts gives 11 updates before the
        // letter is final.
        pendingTicks = pendingTimeouts[static_cast<size_t>(timeoutIndex)];
        rebuildMasked();
        fixScroll();
    }
    lastKey = code;
}

void TextInput::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == kDeleteAction) deleteBeforeCaret();
}

void TextInput::rebuildMasked() {
    // With "abc1", the caret at 4 and a letter pending, the result is "***1"; once update ends the
    // wait it rebuilds this as "****". In the other modes maskedText is left alone, since
    // refreshShown does not read it.
    if (inputMode == INPUT_PASSWORD) {
        const int32_t n = utf8::length(text);
        maskedText.assign(static_cast<size_t>(n), '*');
        if (pendingTicks >= 1 && caret >= 1 && caret <= n)
            maskedText = utf8::replaceAt(maskedText, caret - 1, utf8::charAt(text, caret - 1));
    }
    refreshShown();
}

void TextInput::refreshShown() { shownText = inputMode == INPUT_PASSWORD ? maskedText : text; }

// Places the caret 12 pixels short of the right edge, whatever the shift was before. With w 100
// and 150 pixels of text before the caret, the shift is 100 - 150 - 12 = -62 and the caret lands
// at 88. With only 50 pixels before it the result would be 38, which is cut to 0 so the text
// starts at the left.
void TextInput::scrollToCaret() {
    refreshShown();
    scrollWidth = w;
    const int32_t before = classicWidth(utf8::prefix(shownText, caret));
    textOffset = w - before - 12;
    if (textOffset > 0) {
        textOffset = 0;
    } else {
        const int32_t lowest = w - classicWidth(shownText) - 12;
        if (textOffset < lowest) textOffset = lowest;
    }
}

// Unlike scrollToCaret, keeps the present shift while the caret is in view. Example with w 100,
// textInset 4, rightInset 0, text 120 wide, shift -50: the text would end at 70, below 83, so the
// shift becomes -30.
void TextInput::fixScroll() {
    refreshShown();
    scrollWidth = w;
    const int32_t whole = classicWidth(shownText);
    if (textOffset < 0 && whole + textOffset < w - textInset - rightInset - 13)
        textOffset = w - rightInset - whole - 10;
    // Now the caret itself: past the left edge it is put at 40. In the same example, a caret at
    // 120 stands at 90, not below 88, so the shift becomes 100 - 120 - 8 - 10 = -38 and the caret
    // stands at 82.
    const int32_t p = classicWidth(utf8::prefix(shownText, caret));
    if (textOffset + p < 1) textOffset = 40 - p;
    else if (!(textOffset + p < w - rightInset - 12)) textOffset = w - rightInset - p - 2 * textInset - 10;
    if (textOffset > 0) textOffset = 0;
}

void TextInput::update() {
    // While the account list is shown the field stands still: no timers run and no taps are taken.
    if (ModSettings::accountListShown) return;
    updated = true;
    if (Main::isPC) deleteLock = 0;
    ++ticks;
    // When the wait runs out the letter is final: the same key now inserts a new one, and a
    // password letter turns into a star.
    if (pendingTicks > 0 && --pendingTicks == 0) {
        pendingIndex = 0;
        lastKey = NO_KEY;
        rebuildMasked();
    }
    if (caretShowTicks > 0) --caretShowTicks;
    if (GameCanvas::releasePending && GameCanvas::pressValid) onTap();
}

void TextInput::onTap() {
    if (!canTakeFocus()) return;
    if (!GameCanvas::isPointerIn(x, y, w, h)) {
        setFocused(false);
        return;
    }
    // Read before setFocus changes it, so the tap that gives the focus cannot also clear the text.
    // Only a later tap in the 20 pixels at the right end does, and only in the classic look.
    const bool wasFocused = focused;
    setFocus(true);
    if (!skinned && wasFocused && showCaret && !text.empty() && GameCanvas::isPointerIn(x + w - 20, y, 20, h))
        clearText();
}

// ---- Focus ---------------------------------------------------------------------------------------

bool TextInput::canTakeFocus() const {
    // The checks go from the topmost layer down: popups and a visible reward reveal block every
    // field, and an open dialog blocks all but the input dialog's own field. The menu matters only
    // when no dialog is open.
    if (ChatPopup::current || ChatPopup::serverPopup) return false;
    if (GameCanvas::isNewInterface && RewardReveal::exists() && RewardReveal::getInstance().visible) return false;
    if (GameCanvas::currentDialog) {
        const InputDialog* input = GameCanvas::inputDialog.get();
        return input && GameCanvas::currentDialog.get() == static_cast<const DialogBase*>(input) &&
               &input->field == this;
    }
    return !(GameCanvas::menu && GameCanvas::menu->showing);
}

void TextInput::setFocused(bool on) {
    if (on) {
        if (!canTakeFocus()) return;
        if (keyboardOwner && keyboardOwner != this) {
            // Kept in a local because closeKeyboard clears keyboardOwner only when a keyboard is
            // open. Without one, the previous field still has to lose its focus and ownership
            // here.
            TextInput* previous = keyboardOwner;
            closeKeyboard();
            previous->focused = false;
            if (keyboardOwner == previous) keyboardOwner = nullptr;
        }
    } else if (keyboardOwner == this) {
        // Closing comes before the owner is cleared, since the copy of the typed text needs the
        // owner.
        closeKeyboard();
        keyboardOwner = nullptr;
    }
    // lastKey is shared by all fields, so a letter cycle must not carry over into the next one.
    lastKey = NO_KEY;
    focused = on;
    if (on) keyboardOwner = this;
}

void TextInput::setFocus(bool on) {
    if (!on) {
        setFocused(false);
        return;
    }
    if (!canTakeFocus()) return;
    setFocused(true);
    // From here on only the phone keyboard is concerned; each early return leaves the field
    // focused without opening one.
    if (!onPhone()) return;
    if (!host::Thread::isMainThread()) return;
    if (!host::osk().isSupported()) return;
    // A visible keyboard is already this field's, because setFocused has closed any other owner's.
    if (keyboard && keyboard->visible()) return;
    // Drops a keyboard that is no longer visible. That also takes the focus and ownership away, so
    // both are set again before opening.
    closeKeyboard();
    focused = true;
    keyboardOwner = this;
    openKeyboard();
    // updateKeyboard compares these with the current screen and dialog and closes the keyboard
    // when either has changed.
    keyboardScreen = GameCanvas::currentScreen;
    keyboardDialog = GameCanvas::currentDialog;
}

// ---- On-screen keyboard --------------------------------------------------------------------------

void TextInput::openKeyboard() {
    host::OskRequest request;
    request.text = text;
    // Password and plain mode share the Ascii kind; only password mode also asks for secure entry.
    request.kind = inputMode == INPUT_NUMBER ? host::OskRequest::Kind::NumberPad
                   : inputMode == INPUT_TEXT ? host::OskRequest::Kind::Default
                                             : host::OskRequest::Kind::Ascii;
    request.autocorrect = false;
    request.multiLine = multiLine;
    request.secure = inputMode == INPUT_PASSWORD;
    request.alert = false;
    request.placeholder = title;
    request.characterLimit = maxLength;
    request.hideInputLine = !showInputInKeyboard;
    keyboard = host::osk().open(request);
}

void TextInput::closeKeyboard() {
    if (keyboard) {
        // The copy must come first: syncFromKeyboard does nothing once the keyboard or its owner
        // is cleared.
        if (TextInput* owner = keyboardOwner) {
            owner->syncFromKeyboard();
            owner->focused = false;
        }
        // The shared slots are emptied before the keyboard is switched off, so code run by
        // setActive finds no open keyboard; the local handle lasts until the call is done.
        host::OskHandlePtr k = std::move(keyboard);
        keyboard.reset();
        keyboardOwner = nullptr;
        k->setActive(false);
    }
    keyboardScreen.reset();
    keyboardDialog.reset();
    DrawContext::keyboardOffset = 0;
}

void TextInput::syncFromKeyboard() {
    if (!ownsKeyboard()) return;
    // Text typed on the keyboard enters here: composed, and never longer than the field takes.
    std::string typed = host::normalizeNfc(keyboard->text());
    // With a limit of 10 and 12 characters typed, the first 10 stay and are written back, so the
    // keyboard and the field agree.
    if (utf8::length(typed) > maxLength) {
        typed = utf8::prefix(typed, std::max(0, maxLength));
        keyboard->setText(typed);
    }
    // Only on a real change: setText moves the caret to the end, which would otherwise happen on
    // every tick.
    if (typed != text) setText(typed);
}

void TextInput::updateKeyboard() {
    if (!keyboard) return;
    TextInput* owner = keyboardOwner;
    // A lost focus, a covering popup, or another screen or dialog closes the keyboard. The typed
    // text is still kept, as closeKeyboard copies it to the owner.
    if (!owner || !owner->focused || !owner->canTakeFocus() ||
        keyboardScreen.lock() != GameCanvas::currentScreen || keyboardDialog.lock() != GameCanvas::currentDialog) {
        closeKeyboard();
        return;
    }
    const host::OskHandle::Status status = keyboard->status();
    owner->syncFromKeyboard();
    if (status == host::OskHandle::Status::Visible) return;
    // The command is held in a local and performed last, when the keyboard state is already
    // cleared, so it may focus another field or remove this one. Any ending other than Done closes
    // without performing it.
    std::shared_ptr<Command> done;
    if (status == host::OskHandle::Status::Done) done = owner->doneCommand;
    closeKeyboard();
    if (done) done->perform();
}

int32_t TextInput::keyboardOffset() {
    if (!keyboard || !keyboardOwner || !keyboard->visible()) return 0;
    const TextInput& owner = *keyboardOwner;
    // The height arrives in device pixels and is rounded up to logical ones. When it is zero or
    // less, half the canvas height stands in for it.
    const int32_t zoom = std::max(1, DrawContext::zoom);
    int32_t k = static_cast<int32_t>(std::ceil(keyboard->coveredHeightPx() / float(zoom)));
    if (k <= 0) k = GameCanvas::height / 2;
    // Example: canvas height 240, keyboard 100, field y 180 and h 20, softKeyHeight 24 give 180 +
    // 20 + 24 - 140 + 8 = 92. The cap of y - 8 keeps the top of the field at least 8 pixels below
    // the canvas top when there is room.
    const int32_t b = owner.y + owner.h + ScreenBase::softKeyHeight - std::max(0, GameCanvas::height - k) + 8;
    if (b < 0) return 0;
    return std::min(std::max(0, owner.y - 8), b);
}

// ---- Painting ------------------------------------------------------------------------------------

void TextInput::paint(DrawContext& g) {
    if (skinned) paintSkinned(g);
    else paintClassic(g);
}

void TextInput::paintClassic(DrawContext& g) {
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    refreshShown();
    if (w != scrollWidth) fixScroll();
    // Frame: 29 x 27 tiles from the top row of the frame image, the focused look further right.
    const int32_t tile = focused ? 81 : 0;
    g.drawRegion(frameImage, tile, 0, 29, 27, 0, x, y - 1, 0);
    g.drawRegion(frameImage, tile + 54, 0, 29, 27, 0, x + w - 29, y - 1, 0);
    g.drawRegion(frameImage, tile + 27, 0, 29, 27, 0, x + w - 58, y - 1, 0);
    // With w 120, (120 - 58) / 29 = 2 tiles go to x + 29 and x + 58. They end at x + 87, and the
    // tile already drawn at x + 62 covers the rest up to the right end at x + 91.
    if (w - 58 > 28) {
        for (int32_t i = 0; i < (w - 58) / 29; ++i)
            g.drawRegion(frameImage, tile + 27, 0, 29, 27, 0, x + 29 + i * 29, y - 1, 0);
    }

    g.setClip(x + 3, y, w - 4, h + 5);
    const int32_t tx = textOffset + textInset + x + 1;
    const int32_t ty = y + (h - classicLineHeight()) / 2 + 2;
    if (shownText.empty()) {
        const Ref<FontStyle>& hint = focused ? FontStyle::paleGreenMedium : FontStyle::creamMedium;
        if (!title.empty() && hint) hint->drawString(g, title, tx, ty, FontStyle::LEFT);
    } else if (FontStyle::maroonMedium) {
        FontStyle::maroonMedium->drawString(g, shownText, tx, ty, FontStyle::LEFT);
    }

    g.setClip(x + 3, y + 1, w - 4, h - 2);
    g.setColor(0x000000);
    // The caret is hidden while a keypad letter is pending and steady after a caret move.
    // Otherwise, with blinkDivider 5, it shows for 5 of every 20 updates.
    if (focused && showCaret && updated && pendingTicks == 0 &&
        (caretShowTicks > 0 || ((ticks / blinkDivider) & 3) == 0)) {
        // An "a" is appended and its width taken off again, so the text before the caret is
        // measured as it stands in front of a letter.
        const int32_t cx = textOffset + textInset + x + classicWidth(utf8::prefix(shownText, caret) + "a") -
                           caretWidth - classicWidth("a") + 1;
        g.setColor(0x7A1125);
        g.fillRect(cx, y + (h - caretHeight) / 2 + 5, caretWidth, caretHeight);
    }

    GameCanvas::resetDrawContext(g);
    // The icon sits within the strip at the right end where onTap clears the text.
    if (GameCanvas::isTouch && !text.empty())
        g.drawImage(GameCanvas::clearTextIcon, x + w - 13, y + h / 2 + 3, AnchorFlags::ANCHOR_CENTER);
}

void TextInput::paintSkinned(DrawContext& g) {
    const std::shared_ptr<IvraFont> font = FontStyle::ivraWhite();
    font->setSize(fontSize);
    // Backdrop: the fixed ends of the image with its middle repeated between them.
    if (backdropImage) {
        const int32_t bw = backdropImage->getWidth(), bh = backdropImage->getHeight();
        // An image without a middle part is drawn whole. This also keeps the step of the loop
        // below above zero, so the loop ends.
        if (bw <= 2 * edgeWidth || bh <= 0) {
            g.drawImage(backdropImage, x, y, 0);
        } else {
            const int32_t middle = bw - 2 * edgeWidth;
            g.drawRegion(backdropImage, 0, 0, edgeWidth, bh, 0, x, y, 0);
            // The last piece is cut to fit: with w 100, edges of 5 and a middle of 20, pieces
            // start at 5, 25, 45, 65 and 85, the last one 10 wide.
            for (int32_t px = x + edgeWidth; px < x + w - edgeWidth; px += middle)
                g.drawRegion(backdropImage, edgeWidth, 0, std::min(middle, x + w - edgeWidth - px), bh, 0, px, y, 0);
            g.drawRegion(backdropImage, bw - edgeWidth, 0, edgeWidth, bh, 0, x + w - edgeWidth, y, 0);
        }
    }

    const int32_t innerWidth = w - marginLeft - marginRight;
    const int32_t lh = font->getHeight();
    // At least one row, however small the field. With h 60, marginTop 5, line height 10 and
    // spacing 2, it is 53 / 12 = 4.
    const int32_t rows = std::max(1, (h - marginTop - 2) / std::max(1, lh + lineSpacing));
    g.setClip(x + marginLeft, y + 2, innerWidth, h - 4);
    if (!text.empty()) {
        font->setColor(textColour);
        if (multiLine) {
            const std::vector<std::string> lines = wrapSkinned(*font, text, innerWidth);
            const size_t first = lines.size() > size_t(rows) ? lines.size() - size_t(rows) : 0;
            int32_t ly = y + marginTop + textOffsetY;
            for (size_t i = first; i < lines.size() && ly + lh < y + h - 2; ++i, ly += lh + lineSpacing)
                font->drawString(g, lines[i], x + marginLeft, ly, FontStyle::LEFT);
        } else {
            // The shift is worked out afresh at each paint: with 90 pixels inside and 120 before
            // the caret it is -33, which leaves 3 pixels for the caret.
            const int32_t s = std::min(0, innerWidth - font->getWidth(utf8::prefix(text, caret)) - 3);
            font->drawString(g, text, x + marginLeft + s, y + (h - lh) / 2 + textOffsetY, FontStyle::LEFT);
        }
    } else if (!focused && !placeholder.empty()) {
        font->setColor(placeholderColour);
        const int32_t py = multiLine ? y + marginTop : y + (h - lh) / 2;
        font->drawString(g, placeholder, x + marginLeft, py + placeholderOffsetY, FontStyle::LEFT);
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);

    // Blinks by the clock, not by updates: 250 ms shown, 250 ms hidden.
    if (!focused || !updated || (host::clock().monotonicMillis() / 250) % 2 != 0) return;
    const std::string before = utf8::prefix(text, caret);
    std::string kept = before;
    int32_t cx = 0, cy = 0;
    if (multiLine) {
        // Wraps only the text before the caret, so the caret belongs at the end of the last line.
        // At the end of 6 lines with 4 rows, the row is 5 - 2 = 3, the lowest one.
        const std::vector<std::string> lines = wrapSkinned(*font, before, innerWidth);
        const int32_t count = int32_t(lines.size());
        const int32_t row = count - 1 - std::max(0, count - rows);
        kept = lines.back();
        cx = x + marginLeft;
        cy = y + marginTop + row * (lh + lineSpacing);
    } else {
        cx = x + marginLeft + std::min(0, innerWidth - font->getWidth(before) - 3);
        cy = y + (h - lh) / 2 - 2;
    }
    g.setClip(x + marginLeft, y + 2, innerWidth, h - 4);
    g.setColor(caretColour);
    g.fillRect(cx + font->getWidth(kept), cy + caretOffsetY, 1, lh - 2);
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

// Empties the keyboard slots without copying any text back, unlike closeKeyboard. The next field
// constructed sets the caret height and loads the frame image again.
void TextInput::resetState() {
    caretHeight = 0;
    caretWidth = 1;
    blinkDivider = 5;
    textInset = 4;
    caretShowTime = 10;
    rightInset = 0;
    hasFullKeyboard = true;
    lastKey = NO_KEY;
    frameImage = {};
    keyboard = {};
    keyboardOwner = nullptr;
    keyboardScreen = {};
    keyboardDialog = {};
    timeoutIndex = 2;
}
