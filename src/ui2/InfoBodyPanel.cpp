/*
 * Runs the character panel from opening to closing: it places itself around the screen centre,
 * paints over the game screen and routes taps. In update the game screen is ticked first, then
 * position, layout and scrolls follow, since the lists take their rectangles from the layout.
 * updateKey offers a tap to the close button, then the tabs, then the content of the current tab,
 * and the first taker ends the chain. The flag layoutDirty ties positioning to layout, and
 * currentTab decides which painter, list and handler run. Buttons and dialogs come back through
 * onAction, which sends requests or opens further menus.
 */
#include "ui2/InfoBodyPanel.h"

#include <algorithm>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// Only tests the flags; a handler that takes the tap calls consumeTap, or the handlers after it
// would see the same tap again.
bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

void consumeTap() {
    GameCanvas::pressValid = false;
    GameCanvas::releasePending = false;
}

// The fallback keeps the geometry usable while an image is missing.
int32_t widthOr(const std::shared_ptr<Image>& image, int32_t fallback) { return image ? image->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& image, int32_t fallback) {
    return image ? image->getHeight() : fallback;
}

void frameBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(x, y, w, h, g);
}

}  // namespace

// Do not keep the reference across resetState, after which the next call makes a new panel with
// default state.
InfoBodyPanel& InfoBodyPanel::getInstance() {
    if (!instance) instance = std::make_shared<InfoBodyPanel>();
    return *instance;
}

// The disciple tab is the last one, so leaving it out keeps the indexes 0 to 2 of the others.
int32_t InfoBodyPanel::tabCount() { return Char::me()->hasPet ? TAB_COUNT : TAB_COUNT - 1; }

// ---------------------------------------------------------------- entry points

void InfoBodyPanel::openTab(int32_t tab) {
    if (!GameCanvas::isNewInterface) return;
    // Set before show, which falls back to tab 0 if the index is too high: 3 without a disciple
    // ends as tab 0, and no request is sent.
    currentTab = tab;
    show();
    if (currentTab == 3 && Char::me()->hasPet) RequestSender::getInstance().requestPetInfo();
}

// Unlike hide, it leaves the bag's scroll alone; neither of them changes the tab.
void InfoBodyPanel::reset() {
    visible = false;
    closeDetail();
    selectedEntry = touchedBodySlot = bagSelected = -1;
}

void InfoBodyPanel::show() {
    if (!GameCanvas::isNewInterface) return;
    // Images come first, because updatePosition centres the panel by the size of the background.
    loadImages();
    IvraItemGrid::preloadGlows();
    IvraItemGrid::forgetScroll(&bagScroll);
    bagScrollCache = {};
    GameScr::isLoadingMap = true;
    if (GameCanvas::panel) GameCanvas::panel->hide();
    if (currentTab >= tabCount()) currentTab = 0;
    // Makes updatePosition do its work even if the screen centre has not moved, as the
    // background's size may have changed; the flag stays set for the next updateLayout.
    layoutDirty = true;
    updatePosition();
    // Shown again while current, the base show would hide this very panel.
    if (GameCanvas::currentScreen.get() != this) ScreenBase::show();
    visible = true;
}

// Both tab indexes go back to 0, so a later show starts on the first tab unless openTab sets
// another. The selections are not cleared here but in hide and reset.
void InfoBodyPanel::close() {
    discipleTab = 0;
    currentTab = 0;
    closeDetail();
    visible = false;
    IvraItemGrid::forgetScroll(&bagScroll);
    GameScr::getInstance().show();
}

void InfoBodyPanel::hide() {
    closeDetail();
    selectedEntry = touchedBodySlot = bagSelected = -1;
    visible = false;
    IvraItemGrid::forgetScroll(&bagScroll);
}

// The pointers are taken from the skin, so ensureLoaded has to run before them.
void InfoBodyPanel::loadImages() {
    IvraSkin::ensureLoaded();
    imgBackground = IvraSkin::panelBackground;
    imgClose = IvraSkin::closeButton;
    imgTabSelected = IvraSkin::tabActive;
    imgTabNormal = IvraSkin::tabInactive;
    imgFrame = IvraSkin::boxFrame;
    imgHighlight = IvraSkin::tabSegment;
    imgFigureOverlay = IvraImages::getImage("101.png");
    imgNamePlate = IvraImages::getImage("47.png");
    imgRankMark = IvraImages::getImage("4.png");
}

// ---------------------------------------------------------------- geometry

int32_t InfoBodyPanel::panelWidth() const { return widthOr(imgBackground, DEFAULT_WIDTH); }
int32_t InfoBodyPanel::panelHeight() const { return heightOr(imgBackground, DEFAULT_HEIGHT); }

// Does nothing while the centre is unchanged and no layout is due. On a screen of 800 by 480 with
// the default panel size the centre is (400, 240), so panelX is 400 - 185 + 10 = 225 and panelY is
// 240 - 160 - 8 = 72.
void InfoBodyPanel::updatePosition() {
    const int32_t cx = GameCanvas::width / 2, cy = GameCanvas::height / 2;
    if (cx == lastCentreX && cy == lastCentreY && !layoutDirty) return;
    lastCentreX = cx;
    lastCentreY = cy;
    panelX = cx - panelWidth() / 2 + 10;
    panelY = cy - panelHeight() / 2 - 8;
    layoutDirty = true;
}

// With the default height of 320, RightH is min(188, 302) = 188 and RightY lies (320 - 188) / 2 -
// 4 = 62 below panelY. The right area ends 29 before the panel's right edge.
void InfoBodyPanel::updateLayout() {
    if (!layoutDirty) return;
    layoutDirty = false;
    const int32_t w = panelWidth(), h = panelHeight();
    // A five-column bag grid and its standard height of 178, each with 10 to spare.
    layout.RightW = std::min(w - 18, IvraItemGrid::bagGridWidth() + 10);
    layout.RightH = std::min(178 + 10, h - 18);
    layout.ContentX = panelX + 9;
    layout.ContentY = panelY + 29;
    layout.ContentW = w - 18;
    layout.ContentH = h - 39;
    layout.RightX = panelX + w - layout.RightW - 29;
    layout.RightY = panelY + std::max(0, (h - layout.RightH) / 2) - 4;
    // Clearing the flags has these two lists configured again even if their rectangle came out the
    // same.
    infoScrollSet = false;
    skillScrollSet = false;
}

// The left edge is the same on all tabs and only the width differs: the area ends 5 before RightX,
// but on the skills tab 35 beyond it.
std::array<int32_t, 4> InfoBodyPanel::leftArea() const {
    const int32_t w = currentTab == 2 ? layout.RightW + 25 : layout.RightW - 15;
    return {layout.RightX - layout.RightW + 10, layout.RightY, w, layout.RightH};
}

// The step is taken from the selected image for every tab, so the tops do not move when the
// selection changes: with the fallback sizes they lie 44 apart. The right edge is always panelX +
// 40, so the wider selected tab grows to the left.
std::array<int32_t, 4> InfoBodyPanel::tabRect(int32_t i) const {
    const int32_t step = heightOr(imgTabSelected, TAB_H);
    const bool selected = i == currentTab;
    const int32_t w = selected ? widthOr(imgTabSelected, TAB_SELECTED_W) : widthOr(imgTabNormal, TAB_NORMAL_W);
    const int32_t h = selected ? heightOr(imgTabSelected, TAB_H) : heightOr(imgTabNormal, TAB_H);
    return {panelX - w + TAB_OVERHANG, panelY + TAB_TOP + i * (step + TAB_GAP), w, h};
}

// ---------------------------------------------------------------- tabs and close button

void InfoBodyPanel::paintTabs(DrawContext& g) {
    const int32_t count = tabCount();
    // The disciple may be gone since the last tick, and then index 3 no longer has a tab.
    if (currentTab >= count) currentTab = 0;
    const auto font = FontStyle::ivraWhite();
    for (int32_t i = 0; i < count; ++i) {
        const auto [x, y, w, h] = tabRect(i);
        const bool selected = i == currentTab;
        if (const ImagePtr& back = selected ? imgTabSelected : imgTabNormal) g.drawImage(back, x, y, 0);
        else frameBox(g, x, y, w, h);
        if (selected) {
            font->setSize(9).setColor(TEXT_COLOUR);
            font->drawString(g, tabCaptions[size_t(i)], x + w / 2, y + (h - font->getHeight()) / 2 - 2,
                             FontStyle::CENTER);
        } else if (const ImagePtr icon = IvraImages::getTabIcon(tabIconIds[size_t(i)])) {
            g.drawImage(icon, x + w / 2, y + h / 2, kCentre);
        }
    }
}

bool InfoBodyPanel::hitTab() {
    if (!tapped()) return false;
    // The left area is painted after the tabs and covers their right part, so an unselected tab
    // takes taps only up to 6 pixels inside that area. The selected tab takes them over its whole
    // width.
    const int32_t limitOthers = leftArea()[0] + 6;
    for (int32_t i = 0; i < tabCount(); ++i) {
        const auto [x, y, w, h] = tabRect(i);
        const int32_t limit = i == currentTab ? x + w : limitOthers;
        if (!GameCanvas::isPointerIn(x, y, w, h) || GameCanvas::pointerX >= limit) continue;
        if (i != currentTab) {
            // The upgrade button belongs to the selected entry of the skills tab, so both are
            // dropped together.
            upgradeButton.reset();
            currentTab = i;
            selectedEntry = -1;
            // The list of the tab being entered is set up afresh; the disciple tab asks the server
            // for its records instead.
            switch (i) {
                case 0: infoScrollSet = false; break;
                case 1: bagScrollCache = {}; break;
                case 2: skillScrollSet = false; break;
                default:
                    touchedBodySlot = -1;
                    closeDetail();
                    if (Char::me()->hasPet) RequestSender::getInstance().requestPetInfo();
                    break;
            }
        }
        // A tap on the tab already shown is consumed too, so it does not go on to the content.
        consumeTap();
        return true;
    }
    return false;
}

// The square of 20 is fixed and does not follow the image, so moving the button in paintPanel
// means moving it here as well.
bool InfoBodyPanel::hitCloseButton() {
    if (!tapped() || !GameCanvas::isPointerIn(panelX + panelWidth() - 22, panelY - 2, 20, 20)) return false;
    consumeTap();
    close();
    return true;
}

void InfoBodyPanel::paintCurrencyBar(DrawContext& g) {
    // Three boxes and two gaps of 8 are centred on the panel: boxes of 100 in a width of 370 leave
    // 54, so the row starts 27 from the left edge.
    const ImagePtr box = IvraItemGrid::moneyBox();
    const int32_t boxW = widthOr(box, 0);
    IvraItemGrid::drawMoneyRow(g, panelX + (panelWidth() - 3 * boxW - 16) / 2, panelY + panelHeight() - 8, 8);
}

// ---------------------------------------------------------------- per frame

void InfoBodyPanel::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    guard::run("-upd-infobody", [this] {
        if (currentTab >= tabCount()) currentTab = 0;
        // The panel ticks the game screen itself, so the game beneath goes on while the panel is
        // shown.
        GameScr::getInstance().update();
        // Position goes before layout, because it raises the flag that updateLayout acts on in the
        // same tick; the lists below are then configured from finished rectangles.
        updatePosition();
        updateLayout();
        dropStalePopup();
        if (currentTab == 1) configureBagScroll();
        // The scrolls of the other tabs advance as well, so a motion does not freeze when its tab
        // is left.
        for (ScrollState* s : {&bagScroll, &infoScroll, &skillScroll, &discipleInfoScroll, &discipleSkillScroll})
            s->updateMotion();
        // A dialog or the menu over the panel keeps the pointer from the lists.
        const bool pointer = !GameCanvas::currentDialog && !GameCanvas::menu->showing;
        // Stays null on the bag tab, whose scroll gets no handlePointer call from here, and on the
        // disciple's mode list, which does not scroll.
        ScrollState* followed = nullptr;
        if (currentTab == 0) {
            configureInfoScroll();
            followed = &infoScroll;
        } else if (currentTab == 2) {
            configureSkillScroll();
            followed = &skillScroll;
        } else if (currentTab == 3 && discipleTab == 0) {
            configureDiscipleInfoScroll();
            followed = &discipleInfoScroll;
        } else if (currentTab == 3 && discipleTab == 1) {
            configureDiscipleSkillScroll();
            followed = &discipleSkillScroll;
        }
        if (followed && pointer) followed->handlePointer();
    });
}

void InfoBodyPanel::updateKey() {
    if (!GameCanvas::isNewInterface) {
        GameCanvas::clearPointer();
        GameCanvas::clearKeysPressed();
        return;
    }
    // A dialog or the menu over the panel takes the input itself.
    if (GameCanvas::currentDialog || GameCanvas::menu->showing) return;
    auto& keys = GameCanvas::keysPressed;
    const size_t centre = Main::isPC ? 25 : 5;
    // Both keys are cleared before closing, so the game screen does not get the press that closed
    // the panel.
    if (keys[12] || keys[centre]) {
        keys[12] = keys[centre] = false;
        close();
        return;
    }
    guard::run("-key-infobody", [this] {
        if (!hitCloseButton() && !hitTab()) handleTabInput();
    });
    // Keys the panel has no use for are dropped as well and do not pile up for later.
    GameCanvas::clearKeysPressed();
}

void InfoBodyPanel::handleTabInput() {
    const auto me = Char::me();
    switch (currentTab) {
        case 0:
            // An open popup takes the input before the slots, so a tap on it cannot select the
            // item behind it.
            if (detailPopup.isOpen()) handlePopupInput();
            else tapEquipment(*me);
            break;
        case 1:
            if (detailPopup.isOpen()) handlePopupInput();
            else if (!tapEquipment(*me) && !wheelBag()) tapBag();
            break;
        case 2:
            // The rectangle is leftArea of the skills tab drawn in by 5 on each side; the two must
            // change together.
            if (!tapUpgradeButton() &&
                GameCanvas::isPointerIn(layout.RightX - layout.RightW + 15, layout.RightY + 5, layout.RightW + 15,
                                        layout.RightH - 10))
                tapSkillEntry();
            break;
        default:
            // The sub-tab bar is tried first, then the modes, which answer only on their own
            // sub-tab, and last the disciple's slots.
            if (detailPopup.isOpen()) handlePopupInput();
            else if (!hitDiscipleSubTab() && !tapDiscipleMode()) tapEquipment(*Char::pet());
            break;
    }
}

void InfoBodyPanel::handlePopupInput() {
    // The buttons are tried only if the popup did not take the pointer. If it did, the release is
    // cleared here, so that it does not count as a tap elsewhere.
    if (!detailPopup.handlePointer()) tapDetailButtons();
    else if (GameCanvas::releasePending) GameCanvas::clearPointer();
}

void InfoBodyPanel::paint(DrawContext& g) {
    if (!GameCanvas::isNewInterface || !visible) return;
    guard::run("-pnt-infobody", [this, &g] {
        GameScr::getInstance().paint(g);
        GameScr::resetClip(g);
        g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
        paintPanel(g);
    });
    // The area painters narrow the clip; whatever is painted after the panel gets the full screen
    // back.
    GameScr::resetClip(g);
}

void InfoBodyPanel::paintPanel(DrawContext& g) {
    const int32_t w = panelWidth(), h = panelHeight();
    if (imgBackground) g.drawImage(imgBackground, panelX, panelY, 0);
    else frameBox(g, panelX, panelY, w, h);
    if (imgClose) g.drawImage(imgClose, panelX + w - 9, panelY + 11, kCentre);
    paintTabs(g);
    paintLeftArea(g);
    paintRightArea(g);
    paintCurrencyBar(g);
    // Painted last to lie above both areas. The skills tab has no item popup, even if one is still
    // held.
    if (currentTab != 2 && detailPopup.item) {
        detailPopup.paint(g);
        paintDetailButtons(g);
    }
}

void InfoBodyPanel::paintLeftArea(DrawContext& g) {
    if (!imgFrame) return;
    const auto [x, y, w, h] = leftArea();
    IvraImages::drawNineSlice(g, imgFrame, x, y, w, h, 6, 0, false);
    if (currentTab == 2) paintSkillsLeft(g, x, y, w, h);
    else paintEquipment(g, x, y, w, h, currentTab == 3 ? *Char::pet() : *Char::me());
}

void InfoBodyPanel::paintRightArea(DrawContext& g) {
    const int32_t x = layout.RightX, y = layout.RightY, w = layout.RightW, h = layout.RightH;
    switch (currentTab) {
        case 0: paintOwnInfo(g, x, y, w, h); break;
        case 1:
            IvraItemGrid::paintBag(g, x, y, w, h, imgFrame, &bagScroll, bagScrollCache, bagSelected, 0, 1, true);
            break;
        case 2:
            // The right area stays empty until an entry is selected.
            if (selectedEntry >= 0) paintEntryDetail(g, x, y, w, h);
            break;
        default: paintDiscipleTab(g, x, y, w, h); break;
    }
}

// ---------------------------------------------------------------- actions

void InfoBodyPanel::onAction(int32_t actionId, const std::any& argument) {
    // The ids below 3000 are the item actions and carry the item as argument. The pointer form of
    // any_cast gives null for another type instead of throwing, so a wrong or empty argument ends
    // here without a request and leaves the popup open.
    if (actionId < ACTION_RAISE_DIALOG) {
        const ItemPtr* item = std::any_cast<ItemPtr>(&argument);
        if (!item || !*item) return;
        performItemAction(actionId, *item);
        closeDetail();
        return;
    }
    switch (actionId) {
        case ACTION_RAISE_DIALOG:
            // Entries 0 to 5 are the potential ones; from 6 on they are class skills at index
            // entry - 6, so entry 8 is skill 2.
            if (selectedEntry >= 0 && selectedEntry <= 5) openRaiseDialog(selectedEntry);
            break;
        case ACTION_SKILL_MENU:
            if (selectedEntry > 5) openSkillMenu();
            break;
        case ACTION_RAISE_ONE:
            // Entry 5 has its own request instead of a potential raise.
            if (selectedEntry == 5) RequestSender::getInstance().statAction(0);
            else sendPotentialRaise(1);
            break;
        case ACTION_RAISE_TEN: sendPotentialRaise(10); break;
        case ACTION_RAISE_HUNDRED: sendPotentialRaise(100); break;
        case ACTION_SKILL_UPGRADE:
            // The wanted level is sent, not a step: a skill learned at level 3 asks for 4, one not
            // learned yet for 1.
            if (const auto t = classSkill(selectedEntry - 6)) {
                const auto learned = Char::me()->findSkill(t);
                sendSkillLevel(selectedEntry - 6, learned ? learned->level + 1 : 1);
            }
            break;
        case ACTION_SKILL_LEARN:
            if (selectedEntry > 5) sendSkillLevel(selectedEntry - 6, 1);
            break;
        case ACTION_SKILL_SHORTCUT:
            if (const auto* t = std::any_cast<std::shared_ptr<SkillTemplate>>(&argument); t && *t) {
                auto& game = GameScr::getInstance();
                if (GameCanvas::isTouch && !Main::isPC) game.openScreenSlotMenu((*t)->type);
                else game.openKeySlotMenu((*t)->type);
            }
            break;
        case ACTION_CANCEL:
            // The question's "Hủy": the dialog does not close by itself.
            GameCanvas::endDialog();
            break;
        default: break;
    }
    // Reached by all ids from 3000 on, unknown ones included; the item branch above closes the
    // popup itself.
    closeDetail();
}
