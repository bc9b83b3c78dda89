/*
 * Runs the launcher overlay from two entry points, updatePointer for input and paint for drawing.
 * Both take their rectangles from the same layout helpers, so a change to a helper moves the
 * picture and its tap area together. A pointer event is offered to the chat button, then to the
 * three top buttons, then to the open grid, and a finished tap that one of them takes is cleared
 * so that nothing later reacts to it. Input and painting share the static menuOpen flag and the
 * image slots, which loadImages fills before either needs them.
 */
#include "ui2/IvraHud.h"

#include <algorithm>

#include "auto/ModSettings.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "game/InfoMessageBox.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/NewStartTheme.h"
#include "start/RadarScreen.h"
#include "ui2/AuctionPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/ClanPanel.h"
#include "ui2/GameSettings.h"
#include "ui2/IvraImages.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/SettingsPanel.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
// The launcher icons by row x 4 + column ("" for the cell without an entry).
constexpr const char* kIconNames[IvraHud::kColumns * IvraHud::kRows] = {
    "82.png", "85.png", "79.png", "77.png",  //
    "84.png", "86.png", "83.png", "76.png",  //
    "",       "87.png", "78.png", "81.png",
};

// A release counts only while its press is still marked valid, so a release alone triggers
// nothing.
bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

// (x, y) within the rectangle widened by slack on every side.
bool within(int32_t x, int32_t y, const IntRect& r, int32_t slack) {
    // Both edges are inclusive: a 30 wide button with slack 4 takes x from r.x - 4 through r.x +
    // 34.
    return r.x - slack <= x && x <= r.x + r.w + slack && r.y - slack <= y && y <= r.y + r.h + slack;
}

void notReady() {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(IvraHud::kNotReady, 0);
}

// The chat line is one shared instance, so its title, input mode and length limit are set on each
// opening instead of relying on what it held before.
void openChatLine() {
    auto& line = ChatTextField::getInstance();
    line.title = "Chat ";
    line.field.title = "chat";
    line.field.setInputMode(TextInput::INPUT_TEXT);
    line.field.maxLength = 80;
    line.open(&GameScr::getInstance(), "");
}

}  // namespace

bool IvraHud::isHidden() {
    return !GameCanvas::isNewInterface || TileMap::isHomeArea() || GameScr::isDuelView();
}

int32_t IvraHud::topButtonX(int32_t button) {
    const int32_t w = GameCanvas::width;
    // On a 400 wide screen the buttons start at 267, 341 and 379. The gaps between them are 4 and
    // 3, and the menu button ends at the screen edge. Any number other than 0 or 1 gives the menu
    // button.
    return button == 0 ? w - 133 : (button == 1 ? w - 59 : w - kMenuButtonWidth);
}

IntRect IvraHud::menuOrigin() { return IntRect(topButtonX(2) - 105, kGridY); }

IntRect IvraHud::cellRect(int32_t row, int32_t column) {
    // The grid starts at y 22 while the top buttons cover y 2 to 22, so they share one row of
    // pixels. updatePointer tests the buttons first, which gives that row to them.
    const IntRect o = menuOrigin();
    return IntRect(o.x + kCell * column, o.y + kCell * row, kCell, kCell);
}

void IvraHud::loadImages() {
    // While this one picture is missing, each call asks for the whole set again. Once it is there,
    // another picture that failed stays missing until resetState.
    if (menuImage) return;
    buttonLeft = IvraImages::getImage("17.png");
    buttonMiddle = IvraImages::getImage("18.png");
    buttonRight = IvraImages::getImage("19.png");
    pressedLeft = IvraImages::getImage("14.png");
    pressedMiddle = IvraImages::getImage("15.png");
    pressedRight = IvraImages::getImage("16.png");
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i] = *kIconNames[i] ? IvraImages::getImage(kIconNames[i]) : nullptr;
    chatFace = IvraImages::getImage("25.png");
    chatSymbol = IvraImages::getImage("29.png");
    menuImage = IvraImages::getImage("206.png");
}

IntRect IvraHud::chatButtonRect() {
    const int32_t s = GameCanvas::width < 380 ? 30 : 34;
    const IntRect safe = NewStartTheme::safeArea();
    const IntRect box = HudSideBoxes::chatBoxRect();
    // The max keeps the far edges from falling before the near ones if the safe area has a
    // negative size.
    const int32_t safeRight = std::max(safe.x, safe.x + safe.w), safeBottom = std::max(safe.y, safe.y + safe.h);
    int32_t x = box.x - s - 5;
    // With the chat box at y 200, 30 high, and the safe area ending at 240, a 34 button gets y =
    // 230 - 42 = 188, so its bottom is 8 above the box's.
    int32_t y = std::min(safeBottom, box.y + box.h) - (s + kMargin);
    bool collides = false;
    // The stick's zone reaches 43 up and down from y0. On a 400 x 240 screen y0 is 195 and the
    // zone runs from 152 to 238, so a button spanning 188 to 222 collides when its x is 87 or
    // less.
    if (GameScr::joystickOn && x <= 87) {
        const int32_t y0 = GameCanvas::height - (GameCanvas::width > 380 ? 45 : 90);
        collides = y < y0 + 43 && y0 - 43 < y + s;
    }
    if (collides || x < safe.x + kMargin) {
        // 88 is the first x outside the stick's zone. The min below only ever lifts the button,
        // never lowers it.
        x = std::max(88, box.x + (box.w - s) / 2);
        y = std::min(y, box.y - s - 26);
    }
    // The max is applied last, so in an area too small for the button and both margins the left
    // and top margins win.
    x = std::max(safe.x + kMargin, std::min(x, safeRight - s - kMargin));
    y = std::max(safe.y + kMargin, std::min(y, safeBottom - s - kMargin));
    return IntRect(x, y, s, s);
}

bool IvraHud::isPressInChatButton(const IntRect& button) {
    // This tests where the press began, not where the pointer is now; callers check the current
    // position separately.
    return within(GameCanvas::pressX, GameCanvas::pressY, button, kSlack);
}

void IvraHud::endPointer(bool clearTarget) {
    // The walking target is dropped when a tap opens something and kept when it only toggles or
    // closes the grid.
    if (clearTarget) Char::me()->moveTarget.reset();
    GameCanvas::clearPointer();
}

bool IvraHud::updateChatButton() {
    if (!GameCanvas::pointerDown && !GameCanvas::releasePending) return false;
    loadImages();
    // Without its face the button is not painted either, so it must not swallow presses.
    if (!chatFace) return false;
    const IntRect button = chatButtonRect();
    // A press that began elsewhere is not the button's, even if the pointer later slides onto it.
    if (!isPressInChatButton(button)) return false;
    // From here on the press belongs to the button: on each frame it is held, it is withdrawn as a
    // pending press and as a map drag, and true is returned until the release.
    GameCanvas::pressPending = false;
    GameScr::getInstance().mapDragging = false;
    if (GameCanvas::pointerDown) return true;
    // Both values are read before endPointer, which clears the pointer state they come from.
    const bool tap = GameCanvas::pressValid;
    const bool releasedIn = within(GameCanvas::pointerX, GameCanvas::pointerY, button, kSlack);
    endPointer(true);
    // Sliding off before the release cancels the tap, but the event still counts as used.
    if (!tap || !releasedIn) return true;
    closeMenu();
    GameCanvas::clearKeysPressed();
    GameCanvas::clearKeysHeld();
    ChatPanel::releaseInput();
    openChatLine();
    GameSettings::getInstance().playButtonClick();
    return true;
}

bool IvraHud::updatePointer() {
    if (isHidden()) {
        closeMenu();
        return false;
    }
    // This comes before the tapped() test because the chat button must also claim a press that is
    // still held, while everything below reacts to finished taps only.
    if (updateChatButton()) return true;
    if (!tapped()) return false;
    if (GameCanvas::isPointerIn(topButtonX(0), kTopY, kMapButtonWidth, kButtonHeight)) {
        // The tap is used up even when there is no panel to open.
        if (auto& p = GameCanvas::panel) {
            p->openMapPanel();
            p->show();
        }
        endPointer(true);
        return true;
    }
    if (GameCanvas::isPointerIn(topButtonX(1), kTopY, kZoneButtonWidth, kButtonHeight)) {
        // The flag is raised before the request goes out, so it is already set when the answer
        // arrives.
        ModSettings::getInstance().zoneListRequested = true;
        RequestSender::getInstance().requestZoneList();
        endPointer(true);
        return true;
    }
    if (GameCanvas::isPointerIn(topButtonX(2), kTopY, kMenuButtonWidth, kButtonHeight)) {
        menuOpen = !menuOpen;
        GameSettings::getInstance().playButtonClick();
        endPointer(false);
        return true;
    }
    // With the grid closed, a tap beside the buttons is left to the game screen.
    if (!menuOpen) return false;
    const IntRect grid = menuOrigin();
    if (GameCanvas::isPointerIn(grid.x, grid.y, kCell * kColumns, kCell * kRows)) {
        // With the grid at (274, 22), a tap at (340, 60) gives row 38 / 30 = 1 and column 66 / 30
        // = 2, which is entry 6. A point that divides to row 3 or column 4 is caught by
        // openEntry's range check.
        openEntry((GameCanvas::pointerY - grid.y) / kCell, (GameCanvas::pointerX - grid.x) / kCell);
        endPointer(true);
    } else {
        closeMenu();
        endPointer(false);
    }
    return true;
}

void IvraHud::openEntry(int32_t row, int32_t column) {
    closeMenu();
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) {
        notReady();
        return;
    }
    switch (row * kColumns + column) {
        case 0: LuckyWheelPanel::getInstance().show(); break;
        case 1: ChatPanel::getInstance().show(); break;
        case 2: PhucLoiPanel::getInstance().show(); break;
        case 3: AuctionPanel::getInstance().openPanel(); break;
        case 5: ClanPanel::getInstance().open(); break;
        case 6: RankBoard::getInstance().open(); break;
        case 7: MailPanel::getInstance().open(); break;
        case 9:
            if (auto& p = GameCanvas::panel) {
                p->openMain();
                p->show();
            }
            break;
        case 10:
            // The card collection is asked for only while the radar knows no card.
            if (RadarScreen::allCards.size() == 0) RequestSender::getInstance().radarAction(0, -1);
            RadarScreen::getInstance().show();
            break;
        case 11: SettingsPanel::getInstance().show(); break;
        default: notReady(); break;
    }
}

void IvraHud::paint(DrawContext& g) {
    if (isHidden()) {
        // Closing here as well keeps the grid from reappearing open when the launcher returns,
        // even if no pointer event came in between.
        closeMenu();
        return;
    }
    loadImages();
    paintChatButton(g);
    // This must precede paintTopButton, which uses the font without a check.
    if (!font) font = IvraFont::create(8, 0xFFFFFF);
    paintTopButton(g, topButtonX(0), kMapButtonWidth, TileMap::mapName);
    paintTopButton(g, topButtonX(1), kZoneButtonWidth, "Khu " + std::to_string(TileMap::zoneId));
    if (menuImage) g.drawImage(menuImage, topButtonX(2), kTopY, 0);
    // Painted last, so the open grid lies over the chat button where they meet.
    if (menuOpen) paintMenu(g);
}

void IvraHud::paintTopButton(DrawContext& g, int32_t x, int32_t w, const std::string& text) {
    // The pressed look follows the pointer's current position, wherever the press began.
    const bool pressed = GameCanvas::pointerDown && GameCanvas::isPointerIn(x, kTopY, w, kButtonHeight);
    if (pressed) IvraImages::drawBar(pressedLeft, pressedMiddle, pressedRight, x, kTopY, w, g);
    else IvraImages::drawBar(buttonLeft, buttonMiddle, buttonRight, x, kTopY, w, g);
    font->drawStringShadowColor(g, text, x + w / 2, kTopY + 1, FontStyle::CENTER, 0x303030);
}

void IvraHud::paintMenu(DrawContext& g) {
    for (int32_t i = 0; i < kColumns * kRows; ++i) {
        const IntRect cell = cellRect(i / kColumns, i % kColumns);
        if (const auto& icon = icons[size_t(i)]) g.drawImage(icon, cell.x + kCell / 2, cell.y + kCell / 2, kCentre);
    }
}

void IvraHud::paintChatButton(DrawContext& g) {
    if (!chatFace) return;
    IntRect r = chatButtonRect();
    const bool pressed = GameCanvas::pointerDown && isPressInChatButton(r) &&
                         within(GameCanvas::pointerX, GameCanvas::pointerY, r, kSlack);
    // A 34 button shrinks to 32 around the same centre, and the symbol then moves down by 1.
    if (pressed) r = IntRect(r.x + 1, r.y + 1, r.w - 2, r.h - 2);
    g.drawImageStretched(chatFace, r.x, r.y, r.w, r.h, 0);
    if (chatSymbol) g.drawImage(chatSymbol, r.x + r.w / 2, r.y + r.h / 2 + (pressed ? 1 : 0), kCentre);
}

void IvraHud::resetState() {
    menuOpen = false;
    font.reset();
    buttonLeft = buttonMiddle = buttonRight = pressedLeft = pressedMiddle = pressedRight = nullptr;
    // Clearing menuImage is what lets loadImages run again.
    menuImage = chatFace = chatSymbol = nullptr;
    icons = {};
}
