#pragma once
// The text field of every screen, panel and dialog that takes text. It holds its text and a caret
// (both counted in characters, not bytes), masks the text in password mode, filters characters by
// input mode, scrolls its text sideways so the caret stays visible, and on phones hands editing to
// the on-screen keyboard, copying the keyboard's text back every tick. At most one field owns the
// keyboard; the canvas updates it once per tick. Fields are painted in the classic look (frame
// tiles, font styles) or the skinned look of the new interface. Main thread only.
//
// The text of a field is never logged: not typed, not pasted, not from the keyboard.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ActionHandler.h"
#include "host/Keyboard.h"

class Command;
class DialogBase;
class DrawContext;
class Image;
class ScreenBase;

class TextInput : public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t INPUT_TEXT = 0;      // any text
    static constexpr int32_t INPUT_NUMBER = 1;    // the keyboard opens as a number pad; typing is not filtered
    static constexpr int32_t INPUT_PASSWORD = 2;  // masked; letters and digits only
    static constexpr int32_t INPUT_PLAIN = 3;     // letters and digits only, not masked
    // lastKey when no keypad key is pending.
    static constexpr int32_t NO_KEY = -1984;

    // ---- Class-level state.
    // Height and width of the classic caret; the height is set at each construction.
    inline static int32_t caretHeight = 0;
    inline static int32_t caretWidth = 1;
    inline static int32_t blinkDivider = 5;
    inline static int32_t textInset = 4;
    inline static int32_t caretShowTime = 10;
    inline static int32_t rightInset = 0;
    // Keys arrive as characters; when off, digit keys type letters as on a phone keypad.
    inline static bool hasFullKeyboard = true;
    // The keypad key of the pending letter, or NO_KEY.
    inline static int32_t lastKey = NO_KEY;
    // Tiles of the classic frame, loaded once.
    inline static std::shared_ptr<Image> frameImage;
    // The open on-screen keyboard, the field that owns it (not owned; a field gives it up when it
    // goes) and the screen and dialog current when it opened.
    inline static host::OskHandlePtr keyboard;
    inline static TextInput* keyboardOwner = nullptr;
    inline static std::weak_ptr<ScreenBase> keyboardScreen;
    inline static std::weak_ptr<DialogBase> keyboardDialog;

    // Keypad letter groups (digit keys 0 to 9, star, hash): letterKeys in text mode, plainKeys in
    // password and plain mode. A group is a sequence of characters.
    static const std::array<std::string, 12> letterKeys;
    static const std::array<std::string, 12> plainKeys;
    // Updates a typed keypad letter stays pending.
    static constexpr std::array<int32_t, 7> pendingTimeouts = {30, 14, 11, 9, 6, 4, 2};
    // Entry of pendingTimeouts in use: 11 updates on a phone, 30 on desktop (each field made on
    // desktop sets 0).
    inline static int32_t timeoutIndex = 2;

    // ---- Fields.
    bool focused = false;
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::string text;
    // In password mode one "*" per character (the pending keypad letter shown in clear).
    std::string maskedText;
    // What the classic look draws: maskedText in password mode, else text.
    std::string shownText;
    // 0 to the number of characters of text.
    int32_t caret = 0;
    int32_t ticks = 0;
    // Most characters typing accepts.
    int32_t maxLength = 500;
    // Sideways shift of the classic text, 0 or negative.
    int32_t textOffset = 0;
    // The width textOffset was placed for: a field filled before its size was set (or resized
    // since) places its text again when it is painted.
    int32_t scrollWidth = -1;
    // Updates until a keypad letter is committed.
    int32_t pendingTicks = 0;
    int32_t pendingIndex = 0;
    int32_t caretShowTicks = 10;
    int32_t inputMode = INPUT_TEXT;
    // Draw the caret, and let a tap on the right end clear the text.
    bool showCaret = true;
    bool skinned = false;
    // Skinned look.
    std::shared_ptr<Image> backdropImage;
    std::string placeholder;
    int32_t edgeWidth = 5;
    int32_t textOffsetY = -2;
    int32_t placeholderOffsetY = -3;
    int32_t caretOffsetY = 10;
    int32_t textColour = 0xFFFFFF;
    int32_t placeholderColour = 0x888888;
    int32_t caretColour = 0xFFFFFF;
    int32_t marginLeft = 6, marginRight = 4, marginTop = 5;
    bool multiLine = false;
    int32_t fontSize = 8;
    int32_t lineSpacing = 2;
    // Hint of the classic look while empty; placeholder of the on-screen keyboard.
    std::string title;
    // "Xóa" (action 1000) with this field as its handler.
    std::shared_ptr<Command> deleteCommand;
    // Performed when the on-screen keyboard is closed with its done key.
    std::shared_ptr<Command> doneCommand;
    // Desktop: one deletion per update.
    int32_t deleteLock = 0;
    // The caret is drawn only after the first update.
    bool updated = false;
    bool showInputInKeyboard = true;

    TextInput();
    ~TextInput() override;
    // The delete command and the keyboard refer to the field by address.
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // ---- Editing.
    void setText(std::string_view value);
    // Also resets maxLength to 500.
    void setInputMode(int32_t mode);
    void clearText();
    // Removes the one character before the caret.
    void deleteBeforeCaret();
    void clearKeyboardText();
    // A game key code; true when it was taken as a control key, false as input.
    bool keyPressed(int32_t code);
    // Action 1000 deletes the character before the caret.
    void onAction(int32_t actionId, const std::any& argument) override;
    void update();
    void paint(DrawContext& g);

    // ---- Focus.
    bool canTakeFocus() const;
    // The focus mark only.
    void setFocused(bool on);
    // The focus, and on a phone the on-screen keyboard.
    void setFocus(bool on);

    // ---- On-screen keyboard.
    static void closeKeyboard();
    // The canvas calls it first thing in every update.
    static void updateKeyboard();
    // How far the canvas lifts the picture so the owner stays above the keyboard (logical px).
    static int32_t keyboardOffset();
    void syncFromKeyboard();

private:
    bool ownsKeyboard() const { return keyboardOwner == this && keyboard != nullptr; }
    void openKeyboard();
    void typeChar(int32_t code);
    void keypadKey(int32_t code);
    void rebuildMasked();
    void refreshShown();
    void scrollToCaret();
    void fixScroll();
    void onTap();
    void paintClassic(DrawContext& g);
    void paintSkinned(DrawContext& g);
};
