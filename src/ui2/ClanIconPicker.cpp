#include "ui2/ClanIconPicker.h"

#include <cstdlib>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "media/ClanIconTemplate.h"
#include "net/RequestSender.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"

ClanIconPicker::ClanIconPicker()
    : chooseCommand(std::make_shared<Command>("Chọn", this, kChoose)),
      closeCommand(std::make_shared<Command>("Đóng", this, kClose)) {}

void ClanIconPicker::open(bool compactForm) {
    compact = compactForm;
    isOpen = true;
    layout();
}

void ClanIconPicker::openWithList(int32_t value) {
    ownListMode = true;
    presetValue = value;
    isOpen = true;
    layout();
}

void ClanIconPicker::close() { slideTarget = x + w; }

void ClanIconPicker::layout() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    w = kWidth;
    if (!compact) {
        h = 170;
        x = W / 2 - 85;
        y = H <= 239 ? H / 2 - 95 : H / 2 - 85;
    } else {
        h = 118;
        x = W / 2 - 85;
        y = H / 2 - 59;
    }
    slideTarget = 0;
    slideOffset = x;
    rowCount = ownListMode ? ownList.size() : ClanIconTemplate::templates.size();
    chooseCommand->x = x;
    chooseCommand->y = y + h + 5;
    closeCommand->x = x + w - 68;
    closeCommand->y = y + h + 5;
    listScroll = std::make_shared<ScrollState>();
    listScroll->configure(rowCount, rowHeight, x, y + listTop, w, h - listTop, true, 1);
}

void ClanIconPicker::update() {
    if (listScroll) listScroll->updateMotion();
    while (slideOffset != slideTarget) {
        const int32_t d = slideTarget - slideOffset, t = slideCarry + 4 * d;
        slideOffset += t >> 3;
        slideCarry = t & 15;
        slideStep = 4 * d;
        if (std::abs(slideTarget - slideOffset) < 10) slideOffset = slideTarget;
        break;
    }
    if (slideOffset >= x + w - 10 && slideTarget >= x + w - 10) isOpen = false;
}

void ClanIconPicker::updateKeys() {
    auto& kp = GameCanvas::keysPressed;
    if (kp[12] || chooseCommand->isPressed()) chooseCommand->perform();
    else if (kp[13] || closeCommand->isPressed()) closeCommand->perform();
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
}

void ClanIconPicker::paint(DrawContext&) {}

void ClanIconPicker::onAction(int32_t actionId, const std::any&) {
    if (actionId == kClose) {
        close();
        return;
    }
    if (actionId != kChoose || compact || ownListMode || selectedRow < 0) return;
    close();
    const auto t = ClanIconTemplate::templates.size() > selectedRow ? ClanIconTemplate::templates.get(selectedRow)
                                                                    : nullptr;
    if (!t) return;
    if (!Char::me()->clan) RequestSender::getInstance().clanInfo(2, int8_t(t->id), clanName);
    else RequestSender::getInstance().clanInfo(4, int8_t(t->id), "");
}
