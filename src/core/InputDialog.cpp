/*
 * Lets the player type one line over the current screen. open prepares the field, prompt and
 * commands, then show makes the dialog the canvas's current one; from then on keys and ticks reach
 * the field before DialogBase. The layout is fixed at construction, so the canvas size must be
 * known by then.
 */
#include "core/InputDialog.h"

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "core/UiPainter.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"

InputDialog::InputDialog() {
    // The field sits 10 pixels inside the margin on both sides: a canvas 176 wide gives margin 10,
    // x 20 and width 136.
    if (GameCanvas::width < 177) margin = 10;
    field.x = margin + 10;
    field.y = GameCanvas::height - ScreenBase::textFieldHeight - 43;
    field.w = GameCanvas::width - 2 * margin - 20;
    field.h = ScreenBase::textFieldHeight + 2;
    field.setFocused(true);
    cmdRight = field.deleteCommand;
}

void InputDialog::open(const std::string& prompt, std::shared_ptr<Command> ok, int32_t inputMode) {
    const int32_t keptMaxLength = field.maxLength;
    field.clearText();
    field.setInputMode(inputMode);
    field.maxLength = keptMaxLength;
    promptLines = FontStyle::maroonMedium->splitToLineArray(prompt, GameCanvas::width - 2 * margin);
    cmdLeft = std::make_shared<Command>(TextTable::close(), GameCanvas::instance, 8882, std::any{});
    cmdCenter = std::move(ok);
    show();
}

void InputDialog::show() {
    GameCanvas::closeKeyboard();
    // shared_from_this throws unless a shared_ptr already owns the dialog.
    GameCanvas::currentDialog = shared_from_this();
    field.setFocus(true);
}

void InputDialog::paint(DrawContext& g) {
    GameCanvas::uiPainter->paintTextBlock(g, margin, GameCanvas::height - ScreenBase::softKeyHeight - 77,
                                          GameCanvas::width - 2 * margin, 69, promptLines);
    field.paint(g);
    DialogBase::paint(g);
}

void InputDialog::keyPress(int32_t keyCode) {
    field.keyPressed(keyCode);
    DialogBase::keyPress(keyCode);
}

void InputDialog::update() {
    field.update();
    DialogBase::update();
}
