/*
 * Lists the account's characters as rows and asks the server to enter with the selected one.
 * layoutSlots sets the row positions and makes both commands, which update then polls and paint
 * draws, so it has to run for a new list to get its rows. The list is shared by the class, while
 * slots, selection and commands belong to the panel.
 */
#include "core/CharSelectPanel.h"

#include <exception>

#include "base/GameUtil.h"
#include "base/Guard.h"
#include "core/Command.h"
#include "core/FigurePainter.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "world/Char.h"
#include "world/WorldPopup.h"

CharSelectPanel::CharSelectPanel() {
    // The box of 300 by 200 is centred on the canvas size of this moment; the rows and commands
    // are later placed relative to it.
    panelRect = {GameCanvas::width / 2 - 150, GameCanvas::height / 2 - 100, 300, 200};
}

void CharSelectPanel::layoutSlots(int32_t count) {
    // A count from the server below 0 means no rows, never an array size.
    const size_t n = count > 0 ? size_t(count) : 0;
    slotX.assign(n, 0);
    slotY.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        slotX[i] = panelRect[0] + 20;
        // Rows are 70 apart. The sum is made in 64 bits and capped, since an index above about 30
        // million would overflow 32 bits.
        slotY[i] = int32_t(std::min<int64_t>(int64_t(panelRect[1]) + 50 + 70 * int64_t(i), INT32_MAX));
    }
    const int32_t cy = panelRect[1] + panelRect[3] - 30;
    // Before the first layout both commands are null, which is why update and paint test them.
    commands[1] = std::make_shared<Command>("Vào game", this, 1, std::any{}, panelRect[0] + panelRect[2] - 160, cy);
    commands[0] = std::make_shared<Command>("Trở ra", this, 2, std::any{}, panelRect[0] + panelRect[2] - 80, cy);
}

void CharSelectPanel::show() {
    // All waiting flags are cleared before the panel appears, since the list's arrival ends the
    // waits they stand for.
    Char::waitingForServer = false;
    ServerSelectScr::busy = false;
    ServerSelectScr::busy2 = false;
    LoginScr::waitingForServer = false;
    // The list is the answer the wait notice stood for (a new character's, say).
    if (NoticeBox::withSpinner) NoticeBox::close();
    // The rows draw figures built from character parts, so loading is called for before the screen
    // is shown.
    GameScr::loadPartsAndImages();
    ScreenBase::show();
}

void CharSelectPanel::update() {
    // In a cycle of ten ticks frame 0 lasts three and frame 1 seven.
    animFrame = GameCanvas::gameTick % 10 > 2 ? 1 : 0;
    for (const auto& c : commands)
        if (c && c->isPressed()) c->perform();
    for (size_t i = 0; i < slotX.size(); ++i) {
        // A press selects the row; so does a click pressed and released within one frame.
        const bool touched = GameCanvas::pointerDown || (GameCanvas::releasePending && GameCanvas::pressValid);
        if (GameCanvas::isPointerIn(slotX[i] + hitOffsetX, slotY[i] + rowOffsetY, 300, 60) && touched) {
            selectedIndex = int32_t(i);
            // Rows are 60 high at a pitch of 70, so no second row can contain the pointer.
            break;
        }
    }
    ScreenBase::update();
}

void CharSelectPanel::paint(DrawContext& g) {
    guard::run("CharSelectPanel.paint", [&] {
        GameCanvas::paintBackground(g);
        WorldPopup::paintFrame(g, panelRect[0] - 10, panelRect[1], 320, 200, 0xFFFFFF, true);
        for (const auto& c : commands)
            if (c) c->paint(g);
        // The list and the slots are filled separately and may differ in size, so the shorter one
        // bounds the loop.
        const size_t rows = std::min(characters.size(), slotX.size());
        for (size_t i = 0; i < rows; ++i) {
            const ListingEntry& e = characters[i];
            const int32_t rx = slotX[i], ry = slotY[i];
            WorldPopup::paintFrame(g, rx - 20, ry + rowOffsetY, 300, 60, 0xFFFFFF, false);
            // The figure, the name and the power stand in the middle of the row's height, inside
            // its frame.
            FigurePainter::paint(g, e.part1, e.part3, e.part2, animFrame, rx, ry + kFigureDrop);
            auto& font = int32_t(i) == selectedIndex ? FontStyle::orangeMedium : FontStyle::brownMedium;
            const int32_t lineHeight = font->getHeight();
            // Centres two text lines in the 60-pixel row: a line height of 14 gives (60 - 28) / 2
            // = 16 below the frame's top.
            const int32_t textY = ry + rowOffsetY + (60 - 2 * lineHeight) / 2;
            font->drawString(g, e.name, rx + 275, textY, FontStyle::RIGHT);
            font->drawString(g, TextTable::text(265) + " " + GameUtil::compactAmountText(e.power), rx + 275,
                             textY + lineHeight, FontStyle::RIGHT);
        }
    });
    ScreenBase::paint(g);
}

void CharSelectPanel::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == 1) {
        // The selection outlives a replaced list, so with a shorter or empty list it can point
        // past the end; nothing is sent then.
        if (selectedIndex < 0 || size_t(selectedIndex) >= characters.size()) return;
        GameCanvas::startWaiting();
        RequestSender::getInstance().selectCharacter(characters[size_t(selectedIndex)].id);
    } else if (actionId == 2) {
        if (auto* canvas = GameCanvas::getInstance()) canvas->doResetToLoginScr(GameCanvas::loginScreen);
    }
}

void CharSelectPanel::resetState() {
    // Just the list is reset, being class-level; slots and selection last as long as the panel.
    characters = {};
}
