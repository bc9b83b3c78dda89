/*
 * Shows a window of check boxes and a logout button as a screen of its own, while the game screen
 * goes on updating and being painted beneath it. show loads the images and computes the layout;
 * after that paint and handleTap work from the same stored coordinates, so what is drawn and what
 * reacts stay together. The rows table drives both: paint calls a row's state, a tap calls its
 * toggle. Logging out goes through a dialog whose answer comes back to onAction.
 */
#include "ui2/SettingsPanel.h"

#include <algorithm>

#include "base/Rms.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/GameSession.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "ui2/GameSettings.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraMode.h"
#include "world/Char.h"

namespace {

constexpr int32_t kBrown = 0x7B5438;

// A missing image counts with its fallback size, so positions derived from it still hold.
int32_t widthOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getHeight() : fallback; }

}  // namespace

SettingsPanel& SettingsPanel::getInstance() {
    if (!instance) instance = std::make_shared<SettingsPanel>();
    return *instance;
}

// A row's index fixes its cell: even ones go left, odd ones right, two to a line. The state
// functions are asked again at each paint, so a box also follows a setting changed elsewhere.
SettingsPanel::SettingsPanel()
    : rows{{
          {"Hào quang đặc biệt", [] { return Char::showAuras; }, [] { GameSettings::getInstance().toggleSpecialAura(); }},
          {"Hào quang sức mạnh", [] { return Char::showAuras2; }, [] { GameSettings::getInstance().togglePowerAura(); }},
          {"Âm thanh", [] { return GameCanvas::isPlaySound; }, [] { GameSettings::getInstance().toggleSound(); }},
          {"Analog", [] { return GameScr::joystickOn; }, [] { GameSettings::getInstance().toggleAnalog(); }},
          // The panel exists only in the new interface: this row always goes back to the classic one.
          {"Giao diện Ivra", [] { return GameCanvas::isNewInterface; }, [] { IvraMode::setNewInterface(false); }},
          {"Hiệu ứng nhận thưởng", [] { return GameCanvas::showRewardEffect; },
           [] {
               // This row flips the flag and stores it itself, as 1 or 0.
               GameCanvas::showRewardEffect = !GameCanvas::showRewardEffect;
               Rms::saveInt("isShowRewardEffect", GameCanvas::showRewardEffect ? 1 : 0);
           }},
          {"Capsule / bông tai", [] { return IvraMode::quickItems; }, [] { IvraMode::setQuickItems(!IvraMode::quickItems); }},
      }},
      font(IvraFont::create(11, kBrown)) {}

void SettingsPanel::loadImages() {
    imgPanel = IvraImages::getImage("44.png");
    imgClose = IvraImages::getImage("65.png");
    imgTitle = IvraImages::getImage("47.png");
    imgBox = IvraImages::getImage("63.png");
    imgMark = IvraImages::getImage("64.png");
    imgSide = IvraImages::getImage("75.png");
    // The array order is the order in which drawBar receives the pieces. The letters run T, G, F
    // here but F, G, T in the pressed set.
    imgButton = {IvraImages::getImage("102T.png"), IvraImages::getImage("102G.png"), IvraImages::getImage("102F.png")};
    imgButtonPressed = {IvraImages::getImage("43F.png"), IvraImages::getImage("43G.png"), IvraImages::getImage("43T.png")};
}

// Needs the images loaded first, since their sizes decide the positions. The canvas size is kept
// so that update can notice a change.
void SettingsPanel::layout() {
    layoutWidth = GameCanvas::width;
    layoutHeight = GameCanvas::height;
    // Without the image the panel is at most 300 wide and keeps 4 pixels free on either side of a
    // narrow canvas.
    panelW = widthOr(imgPanel, std::min(300, GameCanvas::width - 8));
    panelH = heightOr(imgPanel, std::min(180, GameCanvas::height - 8));
    panelX = GameCanvas::halfWidth - panelW / 2;
    panelY = GameCanvas::halfHeight - panelH / 2;
    closeX = panelX + panelW - widthOr(imgClose, 20) - 3;
    closeY = panelY + 3;
    titleX = panelX + panelW / 2 - widthOr(imgTitle, 82) / 2 + 9;
    titleY = panelY - 2;
    // The button is as wide as its three pieces together, and 50 when they are missing or
    // narrower.
    logoutW = std::max(50, widthOr(imgButton[0], 0) + widthOr(imgButton[1], 0) + widthOr(imgButton[2], 0));
    logoutX = panelX + (panelW - logoutW) / 2 + 5;
    logoutY = panelY + panelH - 25 - 20;
}

void SettingsPanel::show() {
    if (!GameCanvas::isNewInterface) {
        GameScr::getInstance().show();
        return;
    }
    // imgPanel stands for the whole set: while it is missing, each show tries to load all of them
    // again.
    if (!imgPanel) loadImages();
    layout();
    GameScr::isLoadingMap = true;
    GameCanvas::panel2.reset();
    if (GameCanvas::panel) GameCanvas::panel->isShown = false;
    // Drops the pointer state, so the tap that opened the window is not handled again by it.
    GameCanvas::clearPointer();
    ScreenBase::show();
}

void SettingsPanel::close() {
    // Cleared before the game screen takes over, so that the closing tap does not act there too.
    GameCanvas::clearPointer();
    GameScr::getInstance().show();
}

void SettingsPanel::update() {
    // Reached after the interface row has been tapped: its toggle only switches the mode, and the
    // next update leaves the window.
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    GameScr::getInstance().update();
    if (GameCanvas::width != layoutWidth || GameCanvas::height != layoutHeight) layout();
}

void SettingsPanel::updateKey() {
    // A dialog or popup on top takes the input; the keys are left uncleared for it.
    if (GameCanvas::currentDialog || ChatPopup::current || ChatPopup::serverPopup) return;
    if (GameCanvas::isTouch && !ChatTextField::getInstance().showing && !GameCanvas::menu->showing) handleTap();
    const size_t down = Main::isPC ? 22 : 8;
    // handleTap may already have left this screen in the same call; the check keeps the key from
    // closing it a second time.
    if (GameCanvas::keysPressed[down] && GameCanvas::currentScreen.get() == this) {
        GameCanvas::keysPressed[down] = false;
        close();
    }
    GameCanvas::clearKeysPressed();
}

void SettingsPanel::handleTap() {
    // Acts once per tap, on the release of a valid press. The areas are tried in a fixed order and
    // the first match ends the search.
    if (!GameCanvas::pressValid || !GameCanvas::releasePending) return;
    const bool outside = !GameCanvas::isPointerIn(panelX, panelY, panelW, panelH);
    // Without its image the close button has no tap area; a tap outside the panel still closes.
    const bool onClose = imgClose && GameCanvas::isPointerIn(closeX, closeY, imgClose->getWidth(), imgClose->getHeight());
    if (outside || onClose) {
        close();
        return;
    }
    // Tested before the rows because the areas can meet: in a panel 180 high the last row spans
    // 115 to 140 and this button starts at 135, so the shared strip belongs to the button.
    if (GameCanvas::isPointerIn(logoutX, logoutY, logoutW, 25)) {
        GameCanvas::clearPointer();
        GameCanvas::showDialog(kLogoutQuestion, std::make_shared<Command>("Có", this, kLogoutYes),
                               std::make_shared<Command>("Không", this, kLogoutNo));
        return;
    }
    for (int32_t i = 0; i < int32_t(rows.size()); ++i) {
        // A tap at (200, 70) from the panel's corner hits row 3, whose cell starts at 110 + 70 =
        // 180 and 25 + 40 = 65.
        if (!GameCanvas::isPointerIn(cellX(i), cellY(i), kCellWidth, kCellHeight)) continue;
        GameCanvas::clearPointer();
        rows[size_t(i)].toggle();
        return;
    }
}

void SettingsPanel::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId == kLogoutYes) {
        GameSession::getInstance().close();
        if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
        // The login screen is made only if none exists, and is set up completely before it is
        // shown.
        auto login = GameCanvas::loginScr;
        login->guestMode = false;
        login->cancelRegister();
        GameCanvas::endDialog();
        login->show();
    } else if (actionId == kLogoutNo) {
        GameCanvas::endDialog();
    }
}

void SettingsPanel::paint(DrawContext& g) {
    GameScr::getInstance().paint(g);
    // Undoes whatever drawing state the game screen left, so that the window is placed in canvas
    // coordinates.
    GameCanvas::resetDrawContext(g);
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
    if (imgPanel) g.drawImage(imgPanel, panelX, panelY, 0);
    if (imgTitle) g.drawImage(imgTitle, titleX, titleY, 0);
    if (imgClose) g.drawImage(imgClose, closeX, closeY, 0);

    font->setSize(11).setColor(kBrown);
    font->drawString(g, "Cài đặt", titleX + widthOr(imgTitle, 82) / 2,
                     titleY + heightOr(imgTitle, 34) / 2 - font->getHeight() / 2 - 2, FontStyle::CENTER);
    const int32_t sideW = widthOr(imgSide, 57), sideH = heightOr(imgSide, 25);
    // The side tab's right edge lies 29 pixels inside the panel, whatever its width.
    const int32_t sideX = panelX + 29 - sideW, sideY = panelY + 55;
    if (imgSide) g.drawImage(imgSide, sideX, sideY, 0);
    font->setSize(9);
    font->drawString(g, "Cài đặt", sideX + sideW / 2 + 6, sideY + (sideH - font->getHeight()) / 2, FontStyle::CENTER);

    const int32_t boxW = widthOr(imgBox, 15), boxH = heightOr(imgBox, 15);
    constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
    font->setSize(8);
    for (int32_t i = 0; i < int32_t(rows.size()); ++i) {
        const int32_t x = cellX(i), y = cellY(i);
        if (imgBox) g.drawImage(imgBox, x, y, 0);
        if (imgMark && rows[size_t(i)].state()) g.drawImage(imgMark, x + boxW / 2, y + boxH / 2, kCentre);
        font->drawString(g, rows[size_t(i)].label, x + boxW + 8, y + boxH / 2 - 2 - font->getHeight() / 2,
                         FontStyle::LEFT);
    }

    // Uses the same rectangle as the tap test, so the button looks pressed exactly where a release
    // would count.
    const bool pressed = GameCanvas::pointerDown && GameCanvas::isPointerIn(logoutX, logoutY, logoutW, 25);
    const auto& caps = pressed ? imgButtonPressed : imgButton;
    IvraImages::drawBar(caps[0], caps[1], caps[2], logoutX, logoutY, logoutW, g);
    font->setColor(0xFFFFFF);
    font->drawString(g, "Đăng xuất", logoutX + logoutW / 2, logoutY + (heightOr(caps[1], 25) - font->getHeight()) / 2,
                     FontStyle::CENTER);
}
