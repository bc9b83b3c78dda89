/*
 * Runs the upgrade screen around one list, the classic panel's combineItems. A tapped item opens a
 * popup whose command comes back through onAction to toggle, and the upgrade button sends the bag
 * indices of the list. The server's answer enters at showResult, which starts an animation that
 * endAnimation finishes, called by the display's completion or by update. Each bag item's
 * panelMark mirrors the list, so code that changes the list must renew the marks too. Hit tests
 * and painting take their rectangles from the fields layout fills, so layout runs before both.
 */
#include "ui2/IvraUpgrade.h"

#include <algorithm>

#include "base/Guard.h"
#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "media/OsselUi.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kBrown = 0x7B4B28, kLineColour = 0xB87931, kTextColour = 0x5B351B;
constexpr int32_t kLineStep = 9;
// Entry of the text table: "Bỏ ra".
constexpr int32_t kTakeOff = 317;

int32_t widthOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getHeight() : fallback; }

// The item still stands in its bag slot.
bool inItsSlot(const Item& item) {
    // Compares the object, not its content: an equal item stored anew in the same slot counts as
    // gone. The test for a negative slot must precede the cast to size_t, which would turn it into
    // a huge index.
    const std::shared_ptr<Char> me = Char::me();
    const int32_t slot = item.inventoryIndex;
    return me && slot >= 0 && size_t(slot) < me->bag.size() && me->bag[size_t(slot)].get() == &item;
}

int32_t indexIn(const IvraUpgrade::Selection& list, const Item& item) {
    for (int32_t i = 0; i < list.size(); ++i)
        if (const auto e = list.get(i); e && IvraUpgrade::sameItem(*e, item)) return i;
    return -1;
}

}  // namespace

IvraUpgrade& IvraUpgrade::getInstance() {
    if (!instance) instance = std::make_shared<IvraUpgrade>();
    return *instance;
}

bool IvraUpgrade::isUpgradePanelShown() {
    return instance && instance->open && GameCanvas::currentScreen == instance;
}

IvraUpgrade::Selection* IvraUpgrade::selection() {
    return GameCanvas::panel ? &GameCanvas::panel->combineItems : nullptr;
}

// The slot alone is not enough, because another kind of item may have moved into it. Without a
// template on both sides, only the very same object matches.
bool IvraUpgrade::sameItem(const Item& a, const Item& b) {
    if (&a == &b) return true;
    return a.inventoryIndex == b.inventoryIndex && a.template_ && b.template_ &&
           a.template_->templateId == b.template_->templateId;
}

void IvraUpgrade::AnimationEnd::operator()() const {
    // The weak pointer keeps a pending completion from holding the panel alive; once the instance
    // is dropped, lock gives null and nothing happens.
    if (const auto p = panel.lock()) p->endAnimation(token);
}

// ---------------------------------------------------------------- selection

void IvraUpgrade::selectionCleared() {
    if (GameCanvas::panel) GameCanvas::panel->clearCombineMarks();
}

void IvraUpgrade::selectionFilled() {
    dropPopup();
    renewMarks();
}

void IvraUpgrade::renewMarks() {
    // Clearing comes first, since selected items are normally in the bag too and would lose their
    // marks in the opposite order.
    if (const std::shared_ptr<Char> me = Char::me())
        for (const auto& item : me->bag)
            if (item) item->panelMark = false;
    if (Selection* list = selection())
        for (const auto& item : *list)
            if (item) item->panelMark = true;
}

bool IvraUpgrade::dropStaleItems() {
    Selection* list = selection();
    if (!list) return false;
    bool dropped = false;
    // Runs from the end so that a removal shifts only entries already checked: taking out index 1
    // of 4 moves the old 2 and 3, both done. Null entries are removed as well.
    for (int32_t i = list->size() - 1; i >= 0; --i) {
        const std::shared_ptr<Item> item = list->get(i);
        if (item && inItsSlot(*item)) continue;
        // Cleared here because renewMarks unmarks only what is in the bag, which this item may
        // have left.
        if (item) item->panelMark = false;
        list->removeAt(i);
        dropped = true;
    }
    return dropped;
}

void IvraUpgrade::toggle(const std::shared_ptr<Item>& item) {
    Selection* list = selection();
    if (!item || !item->template_ || !list) return;
    // The match goes by sameItem, so the listed object can be another one than the tapped, and
    // both lose their mark. Taking out element 0 makes the next item the main one.
    if (const int32_t at = indexIn(*list, *item); at >= 0) {
        if (const auto listed = list->get(at)) listed->panelMark = false;
        item->panelMark = false;
        list->removeAt(at);
        return;
    }
    // One item per kind: with an item of template 20 from slot 3 in the list, another of template
    // 20 from slot 8 brings the dialog and leaves the list as it was.
    const int32_t kind = item->template_->templateId;
    for (const auto& e : *list) {
        if (e && e->template_ && e->template_->templateId == kind) {
            GameCanvas::showOkDialog(kAlreadyChosen);
            return;
        }
    }
    item->panelMark = true;
    list->add(item);
}

void IvraUpgrade::onAction(int32_t actionId, const std::any& argument) {
    if (!GameCanvas::isNewInterface || actionId != ACTION_TOGGLE) return;
    // The pointer form of any_cast gives null for an argument of another type instead of throwing.
    // The popup is dropped only afterwards, as the argument may belong to the command it holds.
    if (const auto* item = std::any_cast<std::shared_ptr<Item>>(&argument)) toggle(*item);
    dropPopup();
}

void IvraUpgrade::bagChanged(bool fullReload) {
    if (!GameCanvas::isNewInterface) return;
    // A full reload forgets the whole selection, while a single slot change costs only the entries
    // that dropStaleItems finds out of place.
    if (fullReload) {
        selectionCleared();
    } else {
        dropStaleItems();
        renewMarks();
    }
    dropPopup();
    gridLayoutKey = {};
    // Scrolling back to the start matters only on the visible panel; show does the same when it
    // opens.
    if (GameCanvas::currentScreen.get() == this) resetGrid();
}

// ---------------------------------------------------------------- animation

bool IvraUpgrade::showResult(int32_t kind, int16_t iconId) {
    if (!GameCanvas::isNewInterface) return false;
    // Comes before the test for the shown panel, so the wait notice put up by requestCombine goes
    // away even if the player has left the panel meanwhile.
    NoticeBox::close();
    if (!isUpgradePanelShown()) return false;
    const bool success = kind != 3 && kind != 8;
    resultIconId = iconId;
    animating = true;
    animationDeadline = SystemUtil::currentTimeMillis() + ANIMATION_MS;
    // Counted in unsigned arithmetic because signed overflow is undefined. Raised before the new
    // animation starts: a late completion carrying 7 no longer matches 8 and is ignored.
    animationToken = int32_t(uint32_t(animationToken) + 1u);
    const int32_t token = animationToken;
    // The display is placed by mainSlotX and slotY, so these must fit the current screen size
    // first.
    layout(false);
    OsselUi& display = OsselUi::getInstance();
    display.place(float(mainSlotX + 17), float(slotY + 17), 250, 250, 1, 2);
    // shared_from_this needs an instance owned by a shared_ptr, as getInstance makes it.
    const auto self = std::static_pointer_cast<IvraUpgrade>(shared_from_this());
    display.show("enchan", success ? "success" : "fail", false, AnimationEnd{self, token});
    // If the display did not start, or has finished already, the animation is ended now; otherwise
    // taps would stay blocked until a later update noticed.
    if (!display.isShow) endAnimation(token);
    return true;
}

void IvraUpgrade::endAnimation(int32_t token) {
    // Whichever of completion and update comes first ends the animation; the second call finds
    // animating false and returns. The token isn't raised here, as that flag is enough.
    if (!animating || token != animationToken) return;
    resultIconId = -1;
    animating = false;
    // Asks hasInstance first so that no display is made just to be hidden.
    if (OsselUi::hasInstance()) {
        OsselUi::getInstance().hide();
        OsselUi::getInstance().resetView();
    }
}

void IvraUpgrade::stopAnimation() {
    animating = false;
    resultIconId = -1;
    // Raised even when nothing is running, which cuts off every completion handed out so far.
    animationToken = int32_t(uint32_t(animationToken) + 1u);
    if (OsselUi::hasInstance()) {
        OsselUi::getInstance().hide();
        OsselUi::getInstance().resetView();
    }
}

// ---------------------------------------------------------------- lifecycle

void IvraUpgrade::clearSelection() {
    dropPopup();
    IvraItemGrid::resetScroll(&scroll);
    gridLayoutKey = {};
    stopAnimation();
    selectionCleared();
}

void IvraUpgrade::resetUpgradePanel() {
    open = false;
    infoText.clear();
    tipText.clear();
    infoLines.clear();
    clearSelection();
}

void IvraUpgrade::openUpgradePanel(const std::string& info, const std::string& tip) {
    if (!GameCanvas::isNewInterface) return;
    // The texts are set before layout, which is where they are wrapped. The layout is forced
    // because new texts alone don't change the screen size.
    infoText = info;
    tipText = tip;
    clearSelection();
    if (GameCanvas::currentScreen.get() == this) {
        layout(true);
        resetGrid();
    } else {
        show();
    }
}

void IvraUpgrade::show() {
    if (!GameCanvas::isNewInterface) return;
    // The pictures come before layout, which takes the panel's size from the frame. The selection
    // is left alone here; openUpgradePanel has emptied it beforehand.
    loadImages();
    open = true;
    layout(true);
    resetGrid();
    leaveGameScreen();
}

void IvraUpgrade::hide() {
    open = false;
    clearSelection();
}

void IvraUpgrade::close() {
    // Otherwise the tap that closed the panel could still be acted on by the screen that follows.
    GameCanvas::clearPointer();
    if (GameCanvas::currentScreen.get() == this) GameScr::getInstance().show();
    else hide();
}

void IvraUpgrade::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    // The game world goes on running under the panel.
    GameScr::getInstance().update();
    layout(false);
    layoutGrid();
    scroll.updateMotion();
    // Covers a completion that never arrives: an animation started at 10000 ms ends in the first
    // update at or after 16000, or sooner if the display is gone or hidden. Passing the current
    // token makes endAnimation accept the call.
    if (animating && (SystemUtil::currentTimeMillis() >= animationDeadline || !OsselUi::hasInstance() ||
                      !OsselUi::getInstance().isShow))
        endAnimation(animationToken);
}

// ---------------------------------------------------------------- layout

void IvraUpgrade::loadImages() {
    IvraSkin::ensureLoaded();
    IvraItemGrid::loadImages();
    frameImage = IvraSkin::panelBackground;
    // Tried again at each call while empty, unlike the skin's slots, which are tried once.
    if (!stageImage) stageImage = IvraImages::getImage("167.png");
    if (!plusImage) plusImage = IvraImages::getImage("plus.png");
}

void IvraUpgrade::layout(bool force) {
    if (!screenSizeChanged() && !force) return;
    loadImages();
    // Example without a frame picture, on an 800 by 480 screen: the panel is 450 by 271 at (185,
    // 105), the grid starts at (427, 139), the stage is 216 wide from x 203, and its middle is
    // 311.
    panelW = widthOr(frameImage, 450);
    panelH = heightOr(frameImage, 271);
    panelX = GameCanvas::width / 2 - panelW / 2 + 10;
    panelY = GameCanvas::height / 2 - panelH / 2;
    gridW = 188;
    gridH = 196;
    gridX = panelX + panelW - 208;
    gridY = panelY + std::max(29, (panelH - 196) / 2 - 3);
    stageX = panelX + 18;
    stageY = panelY + 31;
    stageW = gridX - stageX - 8;
    stageH = gridH;
    slotY = panelY + 38;
    materialY = panelY + 103;
    const int32_t stageMid = stageX + stageW / 2;
    materialX = infoX = stageMid - 67;
    resultSlotX = stageMid + 32;
    mainSlotX = stageMid - 52;
    // Ends the text 20 pixels left of the grid, unless the minimum of 60 applies: in the example
    // it starts at 244, is 163 wide and stops at 407.
    infoWidth = std::max(60, gridX - stageMid + 47);
    infoY = materialY + 42;
    buttonX = stageMid - 26;
    buttonY = panelY + panelH - 43;
    const std::string& shown = infoText.empty() ? tipText : infoText;
    infoLines.clear();
    // Wrapped at size 7, the size paintText draws with; a different size in one place would make
    // lines overrun the width.
    if (!shown.empty()) infoLines = FontStyle::ivraWhite()->setSize(7).splitToWidth(shown, infoWidth);
    gridLayoutKey = {};
}

void IvraUpgrade::layoutGrid() {
    // The list gives up the lowest 18 pixels of the grid box to the sort button, which is 16 high
    // at the bottom. tapGrid must pass the same height to handleWheel.
    IvraItemGrid::layoutGrid(&scroll, IvraItemGrid::bagSlotCount(), gridX, gridY, gridW, gridH - 18, gridLayoutKey,
                             COLUMNS);
}

void IvraUpgrade::resetGrid() {
    IvraItemGrid::resetScroll(&scroll);
    gridLayoutKey = {};
    layoutGrid();
}

host::IntRect IvraUpgrade::titleTabRect() const {
    const auto& image = IvraSkin::tabActive;
    const int32_t w = widthOr(image, 58);
    // The tab sticks out to the left: 58 wide, it overlaps the panel by 40 and lies 18 outside, so
    // tapGrid has to test it separately from the panel.
    return {panelX - w + 40, panelY + 55, w, heightOr(image, 25)};
}

host::IntRect IvraUpgrade::closeButtonRect() const { return closeRect(panelX, panelY, panelW, 17); }

// ---------------------------------------------------------------- input

void IvraUpgrade::updateKey() {
    if (!GameCanvas::isNewInterface) {
        GameCanvas::clearPointer();
        return;
    }
    guard::run("-key-ivra-upgrade", [this] { handleInput(); });
}

void IvraUpgrade::handleInput() {
    auto& keys = GameCanvas::keysPressed;
    const size_t select = Main::isPC ? 25 : 5;
    // Stands before the closing keys because the select key serves both: with a popup open it
    // performs the popup's command, otherwise it closes the panel.
    if (detailPopup.isOpen() && detailPopup.firstCommand && keys[select]) {
        keys[select] = false;
        detailPopup.firstCommand->perform();
        GameCanvas::clearKeysPressed();
        return;
    }
    if (keys[12] || (keys[select] && (!Main::isPC || !GameCanvas::keysHeld[15]))) {
        keys[12] = keys[select] = false;
        close();
        return;
    }
    layout(false);
    // Tested ahead of the popup and the animation, so the panel can be closed during either.
    if (tapped(closeButtonRect())) {
        consumeTap();
        close();
        return;
    }
    // The popup takes its input before the controls and the grid that may lie under it.
    if (handlePopupInput(toggleButtonRect())) return;
    // Finished taps are swallowed while the animation runs, so the selection can't be changed from
    // the slots or the bag, nor a second request sent by the button.
    if (animating) {
        if (GameCanvas::pressValid && GameCanvas::releasePending) consumeTap();
        return;
    }
    if (tapControls()) return;
    tapGrid();
    GameCanvas::clearKeysPressed();
}

bool IvraUpgrade::tapControls() {
    if (!GameCanvas::pressValid || !GameCanvas::releasePending) return false;
    if (tapped(upgradeButtonRect())) {
        consumeTap();
        requestCombine();
        return true;
    }
    if (tapped(sortButtonRect())) {
        consumeTap();
        RequestSender::getInstance().sortContainer(1);
        return true;
    }
    const Selection* list = selection();
    // k is the position in the selection: 0 is the main slot, 1 to 4 are materials 0 to 3. A tap
    // on an empty slot is consumed too and doesn't reach the grid.
    for (int32_t k = 0; k <= MATERIAL_SLOTS; ++k) {
        const host::IntRect r = k == 0 ? mainSlotRect() : materialSlotRect(k - 1);
        if (!tapped(r)) continue;
        consumeTap();
        if (list && k < list->size())
            if (const auto item = list->get(k)) openItemPopup(item, r);
        return true;
    }
    return false;
}

void IvraUpgrade::requestCombine() {
    Selection* list = selection();
    if (!list || list->size() == 0) {
        GameCanvas::showOkDialog(kNothingChosen);
        return;
    }
    // An item that left its slot would send another one's index: the selection shows what is left.
    if (dropStaleItems()) {
        renewMarks();
        return;
    }
    std::vector<int32_t> indices;
    indices.reserve(size_t(list->size()));
    // The items need no null test, since dropStaleItems has just found nothing to remove. The
    // order is kept, main item first: items in slots 12, 3 and 7 go out as 12, 3, 7.
    for (const auto& item : *list) indices.push_back(item->inventoryIndex);
    NoticeBox::showWait();
    RequestSender::getInstance().combine(1, indices);
}

void IvraUpgrade::openItemPopup(const std::shared_ptr<Item>& item, const host::IntRect& anchor) {
    const Selection* list = selection();
    // Decides only the button's label and the popup's flag; toggle looks the item up again when
    // the command is performed.
    const bool chosen = list && indexIn(*list, *item) >= 0;
    openPopup(item, anchor.x, anchor.y,
              std::make_shared<Command>(chosen ? TextTable::text(kTakeOff) : "Chọn", this, ACTION_TOGGLE, item));
    detailPopup.ownerFlag = chosen;
}

void IvraUpgrade::tapGrid() {
    IvraItemGrid::handleWheel(&scroll, gridX, gridY, gridW, gridH - 18);
    const int32_t left = IvraItemGrid::gridLeft(scroll.viewX, scroll.viewWidth, COLUMNS);
    const int32_t slot = IvraItemGrid::hitTest(&scroll, IvraItemGrid::bagSlotCount(), left, COLUMNS);
    // A hit beyond the bag's capacity is ignored, while one on an empty slot inside it closes the
    // popup.
    if (slot >= 0 && slot < IvraItemGrid::bagCapacity()) {
        if (const IvraItemGrid::ItemPtr item = IvraItemGrid::bagItem(slot)) {
            selectedSlot = slot;
            // Rebuilds the cell's place on screen for the popup: with five columns, slot 13 is
            // column 3 of row 2, moved up by the scroll offset.
            const int32_t x = left + (slot % COLUMNS) * IvraItemGrid::CELL;
            const int32_t y = scroll.viewY + (slot / COLUMNS) * IvraItemGrid::CELL - IvraItemGrid::hitOffset(&scroll) +
                              IvraItemGrid::TOP;
            openItemPopup(item, {x, y, IvraItemGrid::SLOT, IvraItemGrid::SLOT});
        } else {
            dropPopup();
        }
    }
    const host::IntRect tab = titleTabRect();
    // A finished tap outside the panel closes it, except when it ends a drag of the grid. The 12
    // pixels below the panel count as inside, because the money row starts only 8 above the lower
    // edge.
    if (!scroll.dragging && GameCanvas::pressValid && GameCanvas::releasePending &&
        !GameCanvas::isPointerIn(panelX, panelY, panelW, panelH + 12) && !GameCanvas::isPointerIn(tab.x, tab.y, tab.w, tab.h))
        close();
}

// ---------------------------------------------------------------- paint

void IvraUpgrade::paint(DrawContext& g) {
    if (!open || !GameCanvas::isNewInterface) return;
    guard::run("-pnt-ivra-upgrade", [this, &g] {
        paintWorldUnder(g);
        paintPanel(g);
    });
}

void IvraUpgrade::paintPanel(DrawContext& g) {
    layout(false);
    if (frameImage) g.drawImage(frameImage, panelX, panelY, 0);
    else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(panelX, panelY, panelW, panelH, g);
    if (stageImage) g.drawImage(stageImage, stageX + stageW / 2 + 5, stageY + stageH / 2 - 2, kCentre);
    paintSlots(g);
    paintText(g);
    IvraItemGrid::paintBag(g, gridX, gridY, gridW, gridH, IvraSkin::boxFrame, &scroll, gridLayoutKey, selectedSlot, 3, 1,
                           false);
    const std::shared_ptr<Image> plate = IvraItemGrid::moneyBox();
    // Centres three plates with two gaps of 8, hence the 16: plates of 64 make a row of 208.
    IvraItemGrid::drawMoneyRow(g, panelX + (panelW - 3 * widthOr(plate, 64) - 16) / 2, panelY + panelH - 8, 8);
    const host::IntRect tab = titleTabRect();
    if (IvraSkin::tabActive) g.drawImage(IvraSkin::tabActive, tab.x, tab.y, 0);
    IvraItemGrid::prepareFonts(9);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, "Nâng cấp", tab.x + tab.w / 2, tab.y + (tab.h - white->getHeight()) / 2,
                            FontStyle::CENTER, FontStyle::ivraDark());
    const host::IntRect close = closeButtonRect();
    if (IvraSkin::closeButton) g.drawImage(IvraSkin::closeButton, close.x + close.w / 2, close.y + close.h / 2, kCentre);
    // Painted last so that the popup covers the rest of the panel.
    paintPopup(g, toggleButtonRect());
}

void IvraUpgrade::paintSlot(DrawContext& g, const host::IntRect& r, const std::shared_ptr<Item>& item) {
    if (item) IvraItemGrid::drawSlot(g, item, r.x, r.y, r.w, r.h, false, true);
    else if (plusImage) g.drawImage(plusImage, r.x + r.w / 2, r.y + r.h / 2, kCentre);
    else IvraItemGrid::drawSlotFrame(g, r.x, r.y, r.w, r.h, false, false);
}

void IvraUpgrade::paintSlots(DrawContext& g) {
    const Selection* list = selection();
    const int32_t count = list ? list->size() : 0;
    // Positions past the end give null, which paintSlot draws as an empty slot.
    const auto at = [&](int32_t i) { return i < count ? list->get(i) : nullptr; };
    const std::shared_ptr<Item> main = at(0);
    const host::IntRect mainRect = mainSlotRect();
    if (main) IvraItemGrid::drawSlot(g, main, mainRect.x, mainRect.y, mainRect.w, mainRect.h, true, true);
    else paintSlot(g, mainRect, nullptr);
    const host::IntRect result = resultSlotRect();
    IvraItemGrid::drawSlotFrame(g, result.x, result.y, result.w, result.h, main != nullptr, false);
    // The server's icon wins while it is set; once endAnimation puts it back to -1, the slot shows
    // the main item's own icon again, or nothing without a main item.
    const int32_t icon = resultIconId >= 0 ? resultIconId : (main && main->template_ ? main->template_->iconId : -1);
    if (icon >= 0) ImageLoader::drawSmallImage(g, icon, result.x + result.w / 2, result.y + result.h / 2, 0, kCentre);
    const int32_t mid = stageX + stageW / 2;
    g.fillRectAlpha(mid - 62, slotY + 41, 134, 1, kLineColour, 1.f);
    const auto font = FontStyle::ivraWhite();
    font->setSize(9).setColor(kBrown);
    font->drawString(g, "NGUYÊN LIỆU", mid + 5, slotY + 45, FontStyle::CENTER);
    for (int32_t k = 0; k < MATERIAL_SLOTS; ++k) paintSlot(g, materialSlotRect(k), at(k + 1));
    // The list may hold more than the five slots can show: with 7 items the line reads "+2 vật
    // phẩm". Its text is built again only when the count changes, not on each paint.
    if (count > MATERIAL_SLOTS + 1) {
        if (count != moreCount) {
            moreLine = "+" + std::to_string(count - MATERIAL_SLOTS - 1) + " vật phẩm";
            moreCount = count;
        }
        font->setSize(7).setColor(kBrown);
        font->drawString(g, moreLine, materialX + 145, materialY + 26, FontStyle::RIGHT);
    }
}

void IvraUpgrade::paintText(DrawContext& g) {
    const auto font = FontStyle::ivraWhite();
    font->setSize(7).setColor(kTextColour);
    for (size_t i = 0; i < infoLines.size(); ++i) {
        const int32_t y = infoY + int32_t(i) * kLineStep;
        // Stops before a line would come within 3 pixels of the button: with infoY 250 and buttonY
        // 333, the eighth line ends at 322 and is drawn, the ninth would end at 331 and is left
        // out.
        if (y + kLineStep > buttonY - 3) break;
        font->drawString(g, infoLines[i], infoX, y, FontStyle::LEFT);
    }
    paintButton(g, upgradeButtonRect(), "Nâng Cấp", 8);
}
