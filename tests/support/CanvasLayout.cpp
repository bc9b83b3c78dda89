/*
 * Works out where commands, soft keys, the message dialog and the menu slots are painted, and
 * hands those rectangles to a LayoutCheck. The sizes and offsets repeat those of the painting
 * code, so a change there has to be made here too. A dialog is looked for before a menu, and only
 * the first one found is added.
 */
#include "support/CanvasLayout.h"

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/ScreenBase.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"

namespace test {
namespace {

// Slot 0 counts as placed from x 0, the others from x 1 (the soft-key painter's own test).
bool ownPlace(const Command& c, int slot) { return slot == 0 ? (c.x >= 0 && c.y >= 1) : (c.x >= 1 && c.y >= 1); }

}  // namespace

// An image decides the size before any style does. Without one, style 1 is 160 wide, style 2 takes
// the command's own w and the rest 76, all as high as the left frame image.
IntRect commandRect(const Command& c) {
    const int32_t width = c.image ? DrawContext::imageWidth(c.image) : c.style == 1 ? 160 : c.style == 2 ? c.w : 76;
    const int32_t height = c.image ? DrawContext::imageHeight(c.image) : DrawContext::imageHeight(Command::frameLeft);
    return IntRect(c.x, c.y, width, height);
}

IntRect softKeyRect(int slot) {
    // For a canvas 480 wide the three keys start at x 1, 205 and 409.
    const int32_t x[3] = {1, GameCanvas::halfWidth - 35, GameCanvas::width - 71};
    return IntRect(x[slot], GameCanvas::height - ScreenBase::softKeyHeight - 1, DrawContext::imageWidth(GameScr::imgButtonL),
                   DrawContext::imageHeight(GameScr::imgButtonL));
}

void addSoftKeys(LayoutCheck& check, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& centre,
                 const std::shared_ptr<Command>& right, std::vector<IntRect>* placed) {
    const std::shared_ptr<Command>* keys[3] = {&left, &centre, &right};
    for (int s = 0; s < 3; ++s) {
        const auto& k = *keys[s];
        // A missing key or one without a caption gets no box.
        if (!k || k->caption.empty()) continue;
        const IntRect rect = ownPlace(*k, s) ? commandRect(*k) : softKeyRect(s);
        check.box("the button \"" + k->caption + "\"", rect);
        // Keys left in the bar stay out of placed, so the dialog's frame is not held against them.
        if (placed && ownPlace(*k, s)) placed->push_back(rect);
    }
}

bool addCanvasLayer(LayoutCheck& check) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    if (auto* d = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get())) {
        std::vector<IntRect> placed;
        addSoftKeys(check, d->cmdLeft, d->cmdCenter, d->cmdRight, &placed);
        // The box ends 38 above the canvas's bottom: with H 320 and a height of 100 it spans y 182
        // to 282.
        check.frame("the dialog", IntRect(d->margin, H - d->boxHeight - 38, W - 2 * d->margin, d->boxHeight), placed,
                    LayoutCheck::Buttons::OnBottomEdge);
        return true;
    }
    if (GameCanvas::menu && GameCanvas::menu->showing) {
        const auto& m = *GameCanvas::menu;
        // slotY may hold fewer entries than the menu has commands, so both bound the loop.
        for (int32_t i = 0; i < m.commands.size() && size_t(i) < Menu::slotY.size(); ++i)
            check.box("the menu slot \"" + m.commands.get(i)->caption + "\"",
                      IntRect(m.leftX + Menu::kSlot * i + 1 - Menu::scroll, Menu::slotY[size_t(i)], Menu::kSlot, Menu::kSlot),
                      true);
        return true;
    }
    return false;
}

}  // namespace test
