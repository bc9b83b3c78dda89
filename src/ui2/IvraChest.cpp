/*
 * Shows the character's chest and bag as two grids and turns taps into move and sort requests,
 * without changing either container itself. update() keeps the game screen running and refreshes
 * the layout, updateKey() offers the input in turn to the close button, tabs, popup, sort button
 * and grid, and paint() draws the result over the world. Input and painting share the rectangles
 * derived from the fields that layout() sets, so both call it first. Moving an item takes two
 * steps: tapGrid() packs tab, slot and item into the popup's command, and onAction() checks them
 * against the container as it stands then before sending.
 */
#include "ui2/IvraChest.h"

#include <algorithm>

#include "base/Guard.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"
#include "world/Item.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int32_t kTitleColour = 0x7B5438;
// Entry of the text table: the chest's "Lấy ra".
constexpr int32_t kTakeOut = 316;

// The fallback keeps the layout arithmetic working while an image is missing: without its frame
// image the panel is laid out as 230 by 220.
int32_t widthOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getWidth() : fallback; }
int32_t heightOr(const std::shared_ptr<Image>& i, int32_t fallback) { return i ? i->getHeight() : fallback; }

// No container counts as length 0, so a passed test of slot < lengthOf(items) also proves that
// items is not null.
int32_t lengthOf(const IvraChest::Items* items) {
    return items ? int32_t(std::min<size_t>(items->size(), size_t(INT32_MAX))) : 0;
}

}  // namespace

// The reference lasts only as long as something holds the instance; resetState() gives up the
// pointer kept here.
IvraChest& IvraChest::getInstance() {
    if (!instance) instance = std::make_shared<IvraChest>();
    return *instance;
}

// The open tab is static and would outlive the instance, so it is reset separately.
void IvraChest::resetState() {
    instance.reset();
    selectedTab = 0;
}

// Points into the character's own vector without holding the character, so fetch it anew for each
// use and do not store it.
const IvraChest::Items* IvraChest::containerOf(int32_t tab) {
    const std::shared_ptr<Char> me = Char::me();
    if (!me || (tab != 0 && tab != 1)) return nullptr;
    return tab == 0 ? &me->box : &me->bag;
}

// Can exceed the container's length: 20 slots still give 30 cells, while 42 slots give 42. A cell
// index must therefore be checked against the length before it is used on the container.
int32_t IvraChest::cellCount() const {
    return std::max(IvraItemGrid::BAG_MIN_SLOTS, lengthOf(containerOf(selectedTab)));
}

int32_t IvraChest::usedCount() const {
    const Items* items = containerOf(selectedTab);
    if (!items) return 0;
    return int32_t(std::count_if(items->begin(), items->end(),
                                 [](const auto& it) { return it && it->template_ && it->quantity > 0; }));
}

// ---------------------------------------------------------------- lifecycle

void IvraChest::clearSelection() {
    dropPopup();
    IvraItemGrid::resetScroll(&scroll);
}

// Leaves the current screen as it is; close() is the one that returns to the game screen.
void IvraChest::resetChestPanel() {
    open = false;
    selectedTab = 0;
    clearSelection();
    gridLayoutKey = {};
}

// The popup goes because its command holds a slot and item of the old contents. While another
// screen is current only the layout key is emptied, and show() does the layout later.
void IvraChest::refreshChestPanel() {
    if (!GameCanvas::isNewInterface) return;
    dropPopup();
    gridLayoutKey = {};
    if (GameCanvas::currentScreen.get() == this) resetGrid();
}

void IvraChest::openChestPanel() {
    if (!GameCanvas::isNewInterface) return;
    if (GameCanvas::currentScreen.get() == this) refreshChestPanel();
    else show();
}

// A slot number alone does not name the container, hence the tab test: slot 4 of the chest is not
// slot 4 of the bag. A negative slot is refused so that it cannot match a negative selection.
void IvraChest::bagSlotChanged(int32_t slot) {
    if (selectedTab == 1 && selectedSlot == slot && slot >= 0) dropPopup();
}

void IvraChest::show() {
    if (!GameCanvas::isNewInterface) return;
    loadImages();
    open = true;
    clearSelection();
    // Forced, so that it runs even when the screen size is unchanged, and placed before
    // resetGrid(), which uses the grid rectangle set here.
    layout(true);
    resetGrid();
    leaveGameScreen();
}

void IvraChest::hide() {
    open = false;
    clearSelection();
}

void IvraChest::close() {
    hide();
    // Drops the tap that closed the panel, so the game screen shown next does not act on it too.
    GameCanvas::clearPointer();
    // When another screen has already taken over, it stays; only the panel's own state is closed.
    if (GameCanvas::currentScreen.get() == this) GameScr::getInstance().show();
}

void IvraChest::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    // The world stays visible under the panel, so its screen is updated from here while the panel
    // is current.
    GameScr::getInstance().update();
    layout(false);
    // Repeated on each update because a stored reply can change the container's length at any
    // time.
    layoutGrid();
    scroll.updateMotion();
}

// ---------------------------------------------------------------- layout

void IvraChest::loadImages() {
    IvraSkin::ensureLoaded();
    IvraItemGrid::loadImages();
    if (!frameImage) frameImage = IvraImages::getImage("155f.png");
    if (!titleImage) titleImage = IvraImages::getImage("47.png");
    // A flag instead of a null test: an icon that was not found is not looked up again, whereas
    // the frame and title images are asked for on each call while missing.
    if (!tabIconsTried) {
        tabIconsTried = true;
        for (size_t tab = 0; tab < tabIcons.size(); ++tab) tabIcons[tab] = IvraImages::getTabIcon(tabIconIds[tab]);
    }
}

void IvraChest::layout(bool force) {
    // screenSizeChanged() stands first so that it is called on a forced layout too; with the
    // operands swapped, force would skip it.
    if (!screenSizeChanged() && !force) return;
    loadImages();
    panelW = widthOr(frameImage, 230);
    panelH = heightOr(frameImage, 220);
    // The panel stands right of the middle, leaving room for the tab column on its left.
    const int32_t centreX = GameCanvas::width / 2 + widthOr(IvraSkin::tabActive, 82) / 2 - 30;
    // With the fallback sizes on a 480 by 320 screen, centreX is 240 + 41 - 30 = 251, which gives
    // panelX 136 and panelY 50.
    panelY = GameCanvas::height / 2 - panelH / 2;
    panelX = centreX - panelW / 2;
    titleY = panelY - 2;
    titleX = centreX - widthOr(titleImage, 82) / 2 + 9;
    // Measured from the frame's right edge: 254 less the grid's width of 224 leaves 30 pixels on
    // the right, whatever the frame's width.
    gridX = panelX + panelW - 254;
    gridY = panelY + (panelH - 160) / 2 - 4;
    gridW = 224;
    gridH = 142;
    gridLayoutKey = {};
}

void IvraChest::layoutGrid() {
    const int32_t length = lengthOf(containerOf(selectedTab));
    IvraItemGrid::layoutGrid(&scroll, cellCount(), gridX, gridY, gridW, gridH, gridLayoutKey, COLUMNS);
    // Compared with the real length, not the padded cell count: if the bag shrinks from 40 slots
    // to 30 while slot 35 is selected, the popup closes.
    if (selectedSlot >= length) dropPopup();
}

void IvraChest::resetGrid() {
    IvraItemGrid::resetScroll(&scroll);
    gridLayoutKey = {};
    layoutGrid();
}

host::IntRect IvraChest::tabRect(int32_t tab) const {
    const std::shared_ptr<Image>& image = tab == selectedTab ? IvraSkin::tabActive : IvraSkin::tabInactive;
    const int32_t w = widthOr(image, tab == selectedTab ? 82 : 38), h = heightOr(image, 34);
    const int32_t tabH = heightOr(IvraSkin::tabActive, 34);
    // Both tab widths end at panelX + 42, so the wider selected tab grows to the left: 82 wide
    // starts at panelX - 40, 38 wide at panelX + 4. The row step uses the selected tab's height
    // for either tab, so the rows stay put when the selection changes.
    return {panelX - w + 42, panelY + tab * (tabH + 8) + 55, w, h};
}

host::IntRect IvraChest::closeButtonRect() const { return closeRect(panelX, panelY, panelW, 20); }

host::IntRect IvraChest::sortButtonRect() const { return {gridX + gridW - 51, gridY + gridH + 2, 46, 16}; }

// ---------------------------------------------------------------- actions

void IvraChest::onAction(int32_t actionId, const std::any& argument) {
    if (!GameCanvas::isNewInterface) return;
    if (actionId == ACTION_CLOSE) {
        close();
        return;
    }
    // The pointer form of any_cast gives null for an argument of another type instead of throwing.
    const auto* args = std::any_cast<MoveArgs>(&argument);
    if (actionId != ACTION_MOVE || !args) return;
    const Items* items = containerOf(args->tabIndex);
    const int32_t slot = args->slotIndex;
    if (!items || slot < 0 || slot >= lengthOf(items) || slot > LAST_MOVABLE_SLOT) return;
    const std::shared_ptr<Item>& held = (*items)[size_t(slot)];
    // Compared by identity, so an equal item stored anew in the slot also stops the move.
    // Arguments without an item skip this comparison.
    if (!held || (args->item && held != args->item)) return;
    // The cast keeps the byte: slot 254 becomes -2, which is sent as the same eight bits.
    RequestSender::getInstance().moveItem(int8_t(args->tabIndex == 1 ? 1 : 0), int8_t(slot));
}

// ---------------------------------------------------------------- input

void IvraChest::updateKey() {
    if (!GameCanvas::isNewInterface) {
        GameCanvas::clearPointer();
        return;
    }
    guard::run("-key-ruongdo-ivra", [this] { handleInput(); });
}

void IvraChest::selectTab(int32_t tab) {
    // Tapping the open tab again keeps its popup and scroll position.
    if (tab == selectedTab) return;
    selectedTab = tab;
    dropPopup();
    resetGrid();
}

void IvraChest::handleInput() {
    auto& keys = GameCanvas::keysPressed;
    const size_t select = Main::isPC ? 25 : 5;
    if (keys[select] || keys[12]) {
        // Both are cleared before closing, so the next screen does not see the same key press.
        keys[select] = keys[12] = false;
        close();
        return;
    }
    layout(false);
    if (tapped(closeButtonRect())) {
        consumeTap();
        close();
        return;
    }
    for (int32_t tab = 0; tab < 2; ++tab) {
        if (!tapped(tabRect(tab))) continue;
        consumeTap();
        selectTab(tab);
        return;
    }
    // The popup is painted over the grid and the sort button, so it gets the input before them.
    if (handlePopupInput(moveButtonRect())) return;
    if (tapped(sortButtonRect())) {
        consumeTap();
        dropPopup();
        RequestSender::getInstance().sortContainer(int8_t(selectedTab));
        return;
    }
    tapGrid();
    GameCanvas::clearKeysPressed();
}

void IvraChest::tapGrid() {
    IvraItemGrid::handleWheel(&scroll, gridX, gridY, gridW, gridH);
    const Items* items = containerOf(selectedTab);
    const int32_t left = IvraItemGrid::gridLeft(scroll.viewX, scroll.viewWidth, COLUMNS);
    // The hit test covers the padded cells too. With 20 slots, cell 25 is a hit but fails the
    // length test below and leaves the popup alone, while an empty slot inside the container
    // closes it.
    const int32_t slot = IvraItemGrid::hitTest(&scroll, cellCount(), left, COLUMNS);
    if (slot >= 0 && slot < lengthOf(items)) {
        if (const std::shared_ptr<Item>& item = (*items)[size_t(slot)]) {
            selectedSlot = slot;
            // The anchor is the cell as drawn: with six columns, slot 8 is column 2 of row 1,
            // moved up by the scroll offset.
            const int32_t x = left + (slot % COLUMNS) * IvraItemGrid::CELL;
            const int32_t y = scroll.viewY + (slot / COLUMNS) * IvraItemGrid::CELL - IvraItemGrid::hitOffset(&scroll) +
                              IvraItemGrid::TOP;
            const std::string caption = selectedTab == 0 ? TextTable::text(kTakeOut) : "Cất vào";
            openPopup(item, x, y,
                      std::make_shared<Command>(caption, this, ACTION_MOVE, MoveArgs{selectedTab, slot, item}));
        } else {
            dropPopup();
        }
    }
    // A release outside the frame closes the panel, unless it ends a scroll drag. The parts of the
    // tabs that stick out of the frame are handled earlier in handleInput() and do not reach this
    // test.
    if (!scroll.dragging && GameCanvas::pressValid && GameCanvas::releasePending &&
        !GameCanvas::isPointerIn(panelX, panelY, panelW, panelH))
        close();
}

// ---------------------------------------------------------------- paint

void IvraChest::paint(DrawContext& g) {
    if (!open || !GameCanvas::isNewInterface) return;
    guard::run("-pnt-ruongdo-ivra", [this, &g] {
        paintWorldUnder(g);
        paintPanel(g);
    });
}

void IvraChest::paintPanel(DrawContext& g) {
    layout(false);
    if (frameImage) g.drawImage(frameImage, panelX, panelY, 0);
    else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(panelX, panelY, panelW, panelH, g);
    if (titleImage) g.drawImage(titleImage, titleX, titleY, 0);
    const auto font = FontStyle::ivraWhite();
    font->setSize(11).setColor(kTitleColour);
    font->drawString(g, tabNames[size_t(selectedTab)], titleX + widthOr(titleImage, 82) / 2,
                     titleY + heightOr(titleImage, 34) / 2 - font->getHeight() / 2 - 2, FontStyle::CENTER);
    paintTabs(g);
    const host::IntRect close = closeButtonRect();
    if (IvraSkin::closeButton) g.drawImage(IvraSkin::closeButton, close.x + close.w / 2, close.y + close.h / 2, kCentre);
    paintGridBox(g);
    const std::shared_ptr<Image> plate = IvraItemGrid::moneyBox();
    // Centres three plates with two gaps of 8, then shifts them by 10: with the fallback sizes,
    // (230 - 192 - 16) / 2 + 10 = 21 pixels from the frame's left edge.
    IvraItemGrid::drawMoneyRow(g, panelX + (panelW - 3 * widthOr(plate, 64) - 16) / 2 + 10, panelY + panelH - 8, 8);
    // Painted last so that it lies over the grid and the currency bar.
    paintPopup(g, moveButtonRect());
}

void IvraChest::paintTabs(DrawContext& g) {
    for (int32_t tab = 0; tab < 2; ++tab) {
        const host::IntRect r = tabRect(tab);
        const bool selected = tab == selectedTab;
        if (const auto& image = selected ? IvraSkin::tabActive : IvraSkin::tabInactive) g.drawImage(image, r.x, r.y, 0);
        else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(r.x, r.y, r.w, r.h, g);
        if (selected) {
            IvraItemGrid::prepareFonts(9);
            const auto white = FontStyle::ivraWhite();
            white->drawStringShadow(g, tabNames[size_t(tab)], r.x + r.w / 2, r.y + (r.h - white->getHeight()) / 2,
                                    FontStyle::CENTER, FontStyle::ivraDark());
        } else if (const auto& icon = tabIcons[size_t(tab)]) {
            g.drawImage(icon, r.x + r.w / 2, r.y + r.h / 2, kCentre);
        }
    }
}

void IvraChest::paintGridBox(DrawContext& g) {
    // The box reaches 20 pixels below the grid, which makes the strip for the count line and the
    // sort button.
    if (IvraSkin::boxFrame) IvraImages::drawNineSlice(g, IvraSkin::boxFrame, gridX, gridY - 2, gridW, gridH + 22, 6, 0, false);
    // Laid out again before painting, so a container that shrank since the last update does not
    // leave a selection past its end.
    layoutGrid();
    const Items* items = containerOf(selectedTab);
    const IvraItemGrid::ItemAt itemAt = [items](int32_t n) -> IvraItemGrid::ItemPtr {
        // The grid has more cells than a short container has slots; the extra cells get null, as
        // empty slots do.
        return items && n >= 0 && size_t(n) < items->size() ? (*items)[size_t(n)] : nullptr;
    };
    IvraItemGrid::paintGrid(g, gridX, gridY, gridW, gridH, &scroll, lengthOf(items), cellCount(), itemAt,
                            IvraItemGrid::defaultSlotPainter, selectedSlot, 3, COLUMNS);
    const int32_t used = usedCount(), length = lengthOf(items);
    // The text is rebuilt only when a number changes; the initial -1 values make the first paint
    // build it.
    if (used != countUsed || length != countLength) {
        countLine = "Số lượng " + std::to_string(used) + "/" + std::to_string(length);
        countUsed = used;
        countLength = length;
    }
    IvraItemGrid::prepareFonts(7);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, countLine, gridX + 7, gridY + gridH + (18 - white->getHeight()) / 2, FontStyle::LEFT,
                            FontStyle::ivraDark());
    const host::IntRect sort = sortButtonRect();
    IvraItemGrid::drawSortButton(g, sort.x, sort.y, sort.w, sort.h, 7);
}
