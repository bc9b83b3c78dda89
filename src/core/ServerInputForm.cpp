/*
 * Runs a text form on top of the game screen, which it keeps updating and painting underneath.
 * open stores the clamped count, layout builds the fields and commands from it, and show makes the
 * form current; onAction then closes it or checks and sends the texts. layout must follow the
 * count, since the other methods walk the fields it made.
 */
#include "core/ServerInputForm.h"

#include <algorithm>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "world/WorldPopup.h"

namespace {

// The form's fields are laid out one under another; no server asks for more than fit a screen.
constexpr int32_t kMaxFields = 127;

}  // namespace

// make_shared gives the form the shared owner that ScreenBase::show needs for shared_from_this.
ServerInputForm& ServerInputForm::getInstance() {
    if (!instance) instance = std::make_shared<ServerInputForm>();
    return *instance;
}

void ServerInputForm::open(int32_t count, const std::string& title) {
    // A count of -1 becomes 0 and 200 becomes 127.
    fieldCount = std::clamp(count, 0, kMaxFields);
    layout(title);
    show();
}

// With W 320, H 240, two fields and one title line: boxW is 300, boxX 10, boxH 70 + 20 + 20 = 110
// and boxY 240 - 110 - 40 = 90, so the fields start at y 125 and 160. The title is split first
// because the heights depend on its line count.
void ServerInputForm::layout(const std::string& title) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    boxW = W >= 340 ? 320 : W - 20;
    titleLines = FontStyle::brownMedium->splitToLineArray(title, boxW - 20);
    const int32_t lines = int32_t(std::min<size_t>(titleLines.size(), 1000));
    boxX = (W - boxW) / 2;
    boxH = fieldCount * 35 + lines * 20 + 20;
    boxY = H - boxH - lines * 20 - 20;
    fields.clear();
    // The shared form may be opened again; without this, cmdRight could keep the delete command of
    // a field just destroyed.
    cmdRight.reset();
    for (int32_t i = 0; i < fieldCount; ++i) {
        auto f = std::make_unique<TextInput>();
        f->title.clear();
        f->x = boxX + 10;
        f->y = boxY + lines * 20 + 15 + 35 * i;
        f->w = boxW - 20;
        f->h = ScreenBase::textFieldHeight + 2;
        if (i == 0 && !GameCanvas::isTouch) {
            f->focused = true;
            cmdRight = f->deleteCommand;
        }
        fields.push_back(std::move(f));
    }
    // The ids 1 and 2 are the ones onAction tests for.
    cmdLeft = std::make_shared<Command>(TextTable::close(), this, 1);
    cmdCenter = std::make_shared<Command>(TextTable::okLabel(), this, 2);
    if (GameCanvas::isTouch) {
        cmdLeft->x = W / 2 - 85;
        cmdCenter->x = W / 2 + 18;
        cmdLeft->y = cmdCenter->y = boxY + boxH + 5;
    }
}

void ServerInputForm::show() {
    focusIndex = 0;
    ScreenBase::show();
}

void ServerInputForm::update() {
    GameScr::getInstance().update();
    for (auto& f : fields) f->update();
}

void ServerInputForm::keyPress(int32_t key) {
    for (auto& f : fields) {
        if (f->focused) {
            f->keyPressed(key);
            break;
        }
    }
    ScreenBase::keyPress(key);
}

// An index past the end takes the focus from every field and leaves cmdRight as it was.
void ServerInputForm::focusField(size_t index) {
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->focused = i == index;
    if (!GameCanvas::isTouch && index < fields.size()) cmdRight = fields[index]->deleteCommand;
}

void ServerInputForm::updateKey() {
    auto& kp = GameCanvas::keysPressed;
    const int32_t n = int32_t(fields.size());
    const bool up = kp[2], down = kp[8];
    // Focus wraps: with three fields, up from 0 goes to 2 and down from 2 goes to 0. Up wins if
    // both are pressed.
    if (n > 0 && up) focusIndex = focusIndex <= 0 ? n - 1 : focusIndex - 1;
    else if (n > 0 && down) focusIndex = focusIndex >= n - 1 ? 0 : focusIndex + 1;
    if (up || down) {
        // Cleared before the base call, so the key that moved the focus cannot also fire a soft
        // key.
        GameCanvas::clearKeysPressed();
        focusField(size_t(std::max(0, focusIndex)));
    }
    ScreenBase::updateKey();
    GameCanvas::clearKeysPressed();
}

void ServerInputForm::paint(DrawContext& g) {
    GameScr::getInstance().paint(g);
    GameCanvas::resetDrawContext(g);
    WorldPopup::paintFrame(g, boxX, boxY, boxW, boxH, -1, true);
    for (size_t i = 0; i < titleLines.size(); ++i)
        FontStyle::darkGreenMedium->drawString(g, titleLines[i], GameCanvas::width / 2, boxY + 15 + 20 * int32_t(i),
                                               FontStyle::CENTER);
    for (auto& f : fields) f->paint(g);
    ScreenBase::paint(g);
}

void ServerInputForm::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == 1) {
        GameScr::getInstance().show();
        // Nothing of the form is touched after this: the canvas still holds it for the rest of the tick.
        clearInstance();
    } else if (actionId == 2) {
        std::vector<std::string> texts;
        for (auto& f : fields) {
            // One empty field stops the whole request: nothing is sent and the form stays open.
            if (f->text.empty()) {
                GameCanvas::showOkDialog(TextTable::text(442));
                return;
            }
            texts.push_back(f->text);
        }
        RequestSender::getInstance().sendForm(texts);
        GameScr::getInstance().show();
    }
}

void ServerInputForm::resetState() {
    instance = {};
}
