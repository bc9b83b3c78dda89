// The information panel's items: the equipment grid with the figure between its columns, the bag
// grid of tab 1, the detail popup's buttons and the requests they send.
#include <algorithm>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "ui2/IvraImages.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "ui2/InfoBodyPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
// Requests about the bag and the equipment.
constexpr int8_t kMoveWear = 4, kMoveTakeOff = 5, kMoveDiscipleWear = 6, kMoveDiscipleTakeOff = 7;
// kDrop and kPlaceBag are both 1 but go into different arguments of useItem: the kind comes first,
// the place second.
constexpr int8_t kUse = 0, kDrop = 1, kPlaceBag = 1, kPlaceBody = 0;
// Item use sends index -1 (its byte 255) to mean "by template": a slot index stops below it.
constexpr int32_t kUseIndexMax = 254, kMoveIndexMax = 255;

// A handler that uses the tap sets both flags back to false, so whatever tests tapped() after it
// sees no tap.
bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

// The clamp comes before the narrowing cast, so the count cannot turn negative and int32_t loops
// stay valid.
int32_t sizeOf(const std::vector<std::shared_ptr<Item>>& items) {
    return int32_t(std::min<size_t>(items.size(), size_t(INT32_MAX)));
}

// Null stands for an index outside the list as well as for an empty slot, so callers need only one
// test.
std::shared_ptr<Item> slotOf(const std::vector<std::shared_ptr<Item>>& items, int32_t index) {
    return index >= 0 && index < sizeOf(items) ? items[size_t(index)] : nullptr;
}

// Items without a template all give -1 and therefore compare as equal in popupSlotHolds.
int32_t templateIdOf(const Item& item) { return item.template_ ? item.template_->templateId : -1; }

// The position of that very item in the equipment, or -1.
int32_t positionOf(const std::vector<std::shared_ptr<Item>>& items, const Item* item) {
    // Compares addresses, not templates, so a second item of the same kind is not mistaken for
    // this one. A null item would match the first empty slot; performItemAction has already
    // dereferenced its item before it asks.
    for (int32_t i = 0; i < sizeOf(items); ++i)
        if (items[size_t(i)].get() == item) return i;
    return -1;
}

// The button shares ownership of the item, which stays alive as long as the button does. Whoever
// reads the argument must any_cast to exactly this shared pointer type.
std::shared_ptr<Command> makeButton(InfoBodyPanel& panel, const std::string& caption, int32_t action,
                                    const std::shared_ptr<Item>& item) {
    return std::make_shared<Command>(caption, &panel, action, std::any(item));
}

}  // namespace

// ---------------------------------------------------------------- equipment grid

InfoBodyPanel::BodyGridLayout InfoBodyPanel::bodyGridLayout(const std::vector<ItemPtr>& items, int32_t x, int32_t y,
                                                            int32_t w, int32_t /*h*/, bool usePlayerArrangement) {
    BodyGridLayout grid;
    grid.BodyCount = sizeOf(items);
    // Rounded up, so an odd count puts the extra slot on the left: 9 slots give 5 on the left and
    // 4 on the right.
    grid.HalfCount = (grid.BodyCount + 1) / 2;
    grid.XLeft = usePlayerArrangement ? x + 1 : x + 5;
    grid.XRight = usePlayerArrangement ? x + w - 35 : x + w - 39;
    grid.YStart = y + 5;
    // Splits what the span between the columns has beyond 136 evenly, then steps 34 in. With x =
    // 0, w = 200 and the player arrangement, XLeft is 1 and XRight 165, so the result is 1 + 14 +
    // 34 = 49.
    grid.CenterStartX = grid.XLeft + (grid.XRight - grid.XLeft - 136) / 2 + 34;
    grid.CenterY = y + 149;
    grid.UsePlayerArrangement = usePlayerArrangement;
    return grid;
}

// Painting and hit testing both take their coordinates from here, so a slot is tapped where it is
// drawn. An index outside the grid yields a default SlotPlace.
InfoBodyPanel::SlotPlace InfoBodyPanel::slotPosition(const BodyGridLayout& grid, int32_t i) {
    if (i < 0 || i >= grid.BodyCount) return {};
    const int32_t row = grid.RowHeight;
    if (!grid.UsePlayerArrangement) {
        // The plain arrangement fills the left column first: with 9 slots HalfCount is 5, so index
        // 5 opens the right column at row 0.
        if (i < grid.HalfCount) return {true, grid.XLeft, grid.YStart + row * i};
        return {true, grid.XRight, grid.YStart + row * (i - grid.HalfCount)};
    }
    // The player arrangement ignores HalfCount and uses fixed places: 0 to 4 down the left, 5 and
    // 6 on the top two rows of the right, 7 to 9 in the centre row.
    if (i <= 4) return {true, grid.XLeft, grid.YStart + row * i};
    if (i >= 7 && i <= 9) return {true, grid.CenterStartX + grid.CenterStep * (i - 7), grid.CenterY};
    if (i <= 6) return {true, grid.XRight, grid.YStart + row * (i - 5)};
    // From 10 on the right column continues below 5 and 6, which hold rows 0 and 1: index 10 lands
    // on row 10 - 8 = 2.
    return {true, grid.XRight, grid.YStart + row * (i - 8)};
}

// Returns a reference, so the list is not copied. A missing character gets the shared empty list,
// which makes the grid and slotOf work without a null test.
const std::vector<InfoBodyPanel::ItemPtr>& InfoBodyPanel::equipmentOf(const Char* character) {
    return character ? character->worn : emptyEquipment;
}

void InfoBodyPanel::paintEquipment(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, Char& character) {
    const std::vector<ItemPtr>& items = equipmentOf(&character);
    // The arrangement flag has to be the same expression as in tapEquipment, otherwise taps would
    // open other slots than the ones drawn.
    const BodyGridLayout grid = bodyGridLayout(items, x, y, w, h, currentTab != 3);
    for (int32_t i = 0; i < grid.BodyCount; ++i) {
        const SlotPlace at = slotPosition(grid, i);
        const ItemPtr& item = items[size_t(i)];
        IvraItemGrid::drawSlot(g, item, at.x, at.y, grid.SlotW, grid.SlotH, i == touchedBodySlot, false);
        if (!item) paintSlotLabel(g, i, at.x, at.y, grid.SlotW, grid.SlotH);
    }
    // Reference point of the figure and everything around it. The name plate starts at l - 29 and
    // is 70 wide, so its middle is l + 6, where both texts are centred. The figure is drawn after
    // its shadow, and the overlay comes last to lie on top.
    const int32_t l = x + (w - 10) / 2;
    if (TileMap::shadowImage) g.drawImage(TileMap::shadowImage, l + 6, grid.YStart + 147, kCentre);
    character.paintBody(g, l + 5, grid.YStart + 145, 1, character.frame, currentTab != 3);
    const auto font = FontStyle::ivraWhite();
    const FigureTexts& texts = figureTexts(character);
    if (imgNamePlate) {
        paintNamePlate(g, l - 29, grid.YStart + 5);
        font->setSize(9).setColor(TEXT_COLOUR);
        font->drawString(g, texts.name, l + 6, grid.YStart + 4, FontStyle::CENTER);
        font->setSize(6);
        font->drawString(g, texts.power, l + 6, grid.YStart + 14, FontStyle::CENTER);
    }
    if (imgRankMark) {
        IvraItemGrid::prepareFonts(7);
        font->drawStringShadow(g, texts.rank, l + 7, grid.YStart - 6, FontStyle::CENTER, FontStyle::ivraDark());
    }
    if (imgFigureOverlay) g.drawImage(imgFigureOverlay, l - 37, grid.YStart + 70, 0);
}

// Dereferences imgNamePlate for its height, so callers test the image first, as paintEquipment and
// paintFigure do.
void InfoBodyPanel::paintNamePlate(DrawContext& g, int32_t x, int32_t y) const {
    // The plate is a picture other panels share at their own width: cut to the 70 the name is
    // centred in, its rounded ends kept.
    IvraImages::drawNineSlice(g, imgNamePlate, x, y, NAME_PLATE_W, imgNamePlate->getHeight(), 10, 0, false);
}

void InfoBodyPanel::paintSlotLabel(DrawContext& g, int32_t i, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The label list may be shorter than the equipment; slots beyond its end simply stay without
    // text.
    if (i < 0 || i >= int32_t(slotLabels.size()) || slotLabels[size_t(i)].empty()) return;
    const std::string& label = slotLabels[size_t(i)];
    const bool oneLine = label.find('\n') == std::string::npos;
    IvraItemGrid::prepareFonts(7);
    const auto font = FontStyle::ivraWhite();
    // A single line starts 5 lower than a broken one, to sit nearer the middle. For h = 28 the
    // first line is at y + 5 alone, or at y when more follow.
    int32_t top = y + h / 2 - 14 + (oneLine ? 5 : 0);
    size_t start = 0;
    for (;;) {
        const size_t cut = label.find('\n', start);
        // Without a further line break the length passed is npos, which takes the rest of the
        // label. "A\nB" draws "A", moves start to 2, draws "B" and leaves the loop.
        font->drawStringShadow(g, std::string_view(label).substr(start, cut == std::string::npos ? cut : cut - start),
                               x + w / 2, top, FontStyle::CENTER, FontStyle::ivraDark());
        if (cut == std::string::npos) break;
        top += font->getHeight();
        start = cut + 1;
    }
}

bool InfoBodyPanel::tapEquipment(Char& character) {
    if (!tapped()) return false;
    const auto [x, y, w, h] = leftArea();
    const std::vector<ItemPtr>& items = equipmentOf(&character);
    const BodyGridLayout grid = bodyGridLayout(items, x, y, w, h, currentTab != 3);
    for (int32_t i = 0; i < grid.BodyCount; ++i) {
        const SlotPlace at = slotPosition(grid, i);
        if (!GameCanvas::isPointerIn(at.x, at.y, grid.SlotW, grid.SlotH)) continue;
        // Must be set before openBodyItem, which passes touchedBodySlot on as the slot the buttons
        // act on. Tapping an empty slot still marks it and uses up the tap, but closes the popup.
        touchedBodySlot = i;
        openBodyItem(items[size_t(i)], at.x, at.y, grid.SlotW, grid.SlotH);
        GameCanvas::pressValid = GameCanvas::releasePending = false;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the detail popup and its buttons

bool InfoBodyPanel::openDetail(const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h, const char* origin,
                               int32_t bagIndex, int32_t bodyIndex) {
    if (!item) {
        closeDetail();
        return false;
    }
    detailPopup.showTagged(item, x, y, w, h, std::string(origin), false);
    // clearButtons also puts both action indices back to -1, so it has to run before they are
    // assigned. The popup is shown by then because placeButton reads its rectangle.
    clearButtons();
    actionBagIndex = bagIndex;
    actionBodyIndex = bodyIndex;
    return true;
}

void InfoBodyPanel::openBodyItem(const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The bag index of -1 tells performItemAction and popupSlotHolds that the item comes from the
    // equipment.
    if (!openDetail(item, x, y, w, h, "Body", -1, touchedBodySlot)) return;
    if (currentTab == 3) {
        takeOutButton = makeButton(*this, TextTable::takeOut(), ACTION_DISCIPLE_TAKE_OFF, item);
        placeButton(*takeOutButton, 0);
    } else {
        dropButton = makeButton(*this, TextTable::drop(), ACTION_DROP, item);
        placeButton(*dropButton, 0);
        takeOutButton = makeButton(*this, TextTable::takeOut(), ACTION_TAKE_OFF, item);
        placeButton(*takeOutButton, 1);
    }
}

void InfoBodyPanel::openBagItem(const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!openDetail(item, x, y, w, h, "Inventory", bagSelected, -1)) return;
    dropButton = makeButton(*this, TextTable::drop(), ACTION_DROP, item);
    placeButton(*dropButton, 0);
    // Position 1 goes to the disciple button if there is a pet, which moves the use button to 2;
    // otherwise the use button takes 1 and no gap appears.
    int32_t position = 1;
    if (Char::me()->hasPet) {
        discipleUseButton = makeButton(*this, "SD Đệ Tử", ACTION_DISCIPLE_WEAR, item);
        placeButton(*discipleUseButton, position++);
    }
    // The template is tested first, so an item without one counts as usable, not wearable. The
    // caption is the same either way; only the action differs.
    const bool wearable = item->template_ && item->isEquipment();
    useButton = makeButton(*this, TextTable::useLabel(), wearable ? ACTION_WEAR : ACTION_USE, item);
    placeButton(*useButton, position);
}

// Positions count from the right edge: 0 starts 66 before it, 1 starts 118 before it. The step of
// 52 leaves 4 between buttons 48 wide, and the same 4 remains below them.
void InfoBodyPanel::placeButton(Command& command, int32_t position) const {
    command.w = 48;
    command.h = 22;
    command.x = detailPopup.x + detailPopup.width - 66 - 52 * position;
    command.y = detailPopup.y + detailPopup.height - 26;
}

void InfoBodyPanel::paintButton(DrawContext& g, const Command& command) {
    IvraItemGrid::drawButtonBar(g, command.x, command.y, command.w, command.h);
    IvraItemGrid::prepareFonts(8);
    const auto font = FontStyle::ivraWhite();
    font->drawStringShadow(g, command.caption, command.x + command.w / 2,
                           command.y + (command.h - font->getHeight()) / 2 - 6, FontStyle::CENTER,
                           FontStyle::ivraDark());
}

void InfoBodyPanel::paintDetailButtons(DrawContext& g) {
    // Iterates over the addresses of the members, so a button that was reset is skipped by the
    // null test.
    for (const auto* button : {&takeOutButton, &dropButton, &useButton, &discipleUseButton})
        if (*button) paintButton(g, **button);
}

bool InfoBodyPanel::tapDetailButtons() {
    if (!tapped()) return false;
    for (const auto* button : {&takeOutButton, &dropButton, &useButton, &discipleUseButton}) {
        // A copy of the pointer is held because the action may close the popup and reset the
        // member, which would otherwise destroy the command while it runs.
        const std::shared_ptr<Command> b = *button;
        if (!b || !GameCanvas::isPointerIn(b->x, b->y, b->w, b->h)) continue;
        // The tap is used up before the action runs, so nothing the action opens can react to the
        // same tap.
        GameCanvas::pressValid = GameCanvas::releasePending = false;
        b->perform();
        return true;
    }
    // A tap outside the popup closes it and clears the pointer, yet reports false. A tap inside
    // that misses the buttons changes nothing.
    if (!GameCanvas::isPointerIn(detailPopup.x, detailPopup.y, detailPopup.width, detailPopup.height)) {
        closeDetail();
        GameCanvas::clearPointer();
        GameCanvas::clearKeysPressed();
    }
    return false;
}

void InfoBodyPanel::clearButtons() {
    takeOutButton.reset();
    dropButton.reset();
    useButton.reset();
    discipleUseButton.reset();
    upgradeButton.reset();
    actionBagIndex = actionBodyIndex = -1;
}

void InfoBodyPanel::closeDetail() {
    detailPopup.close();
    clearButtons();
}

// Compares template ids instead of pointers, so a slot refilled with a new object of the same kind
// still counts. The bag index is looked at first; with neither index set there is no slot to check
// and the answer is true.
bool InfoBodyPanel::popupSlotHolds(const Item& shown) const {
    const auto me = Char::me();
    if (actionBagIndex >= 0) {
        const ItemPtr slot = slotOf(me->bag, actionBagIndex);
        return slot && templateIdOf(*slot) == templateIdOf(shown);
    }
    if (actionBodyIndex >= 0) {
        // With no pet, equipmentOf gives the empty list, slotOf finds nothing and the popup counts
        // as out of date.
        const ItemPtr slot = slotOf(equipmentOf(currentTab == 3 ? Char::pet().get() : me.get()), actionBodyIndex);
        return slot && templateIdOf(*slot) == templateIdOf(shown);
    }
    return true;
}

void InfoBodyPanel::dropStalePopup() {
    if (detailPopup.item && !popupSlotHolds(*detailPopup.item)) closeDetail();
}

// Keeps the bit pattern of the unsigned byte: 200 becomes -56. An index above max yields nothing
// instead of being cut down, since 256 would turn into slot 0.
std::optional<int8_t> InfoBodyPanel::indexByte(int32_t index, int32_t max) {
    if (index < 0 || index > max) return std::nullopt;
    return int8_t(uint8_t(index));
}

void InfoBodyPanel::performItemAction(int32_t actionId, const ItemPtr& item) {
    auto& requests = RequestSender::getInstance();
    const auto me = Char::me();
    // The server acts on a slot: it must still hold what the player saw.
    if (!popupSlotHolds(*item)) return;
    const auto move = [&](int8_t kind, int32_t index) {
        if (const auto b = indexByte(index, kMoveIndexMax)) requests.moveItem(kind, *b);
    };
    switch (actionId) {
        case ACTION_WEAR:
            if (actionBagIndex >= 0) move(kMoveWear, actionBagIndex);
            break;
        case ACTION_USE:
            if (actionBagIndex < 0) break;
            if (const auto b = indexByte(actionBagIndex, kUseIndexMax)) requests.useItem(kUse, kPlaceBag, *b, -1);
            break;
        case ACTION_TAKE_OFF:
            // If no slot was remembered, the item is searched by identity; the -1 of a failed
            // search is refused by indexByte and no request goes out.
            move(kMoveTakeOff, actionBodyIndex >= 0 ? actionBodyIndex : positionOf(me->worn, item.get()));
            break;
        case ACTION_DROP: {
            const bool fromBag = actionBagIndex >= 0;
            const int32_t index = fromBag ? actionBagIndex : actionBodyIndex;
            if (const auto b = indexByte(index, kUseIndexMax))
                requests.useItem(kDrop, fromBag ? kPlaceBag : kPlaceBody, *b, -1);
            break;
        }
        case ACTION_DISCIPLE_WEAR:
            if (actionBagIndex >= 0) move(kMoveDiscipleWear, actionBagIndex);
            break;
        case ACTION_DISCIPLE_TAKE_OFF:
            move(kMoveDiscipleTakeOff,
                 actionBodyIndex >= 0 ? actionBodyIndex : positionOf(Char::pet()->worn, item.get()));
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- bag grid

void InfoBodyPanel::configureBagScroll() {
    // The same rectangle, 18 shorter than the right area and never of negative height, is used by
    // wheelBag; the two must change together.
    IvraItemGrid::layoutGrid(&bagScroll, IvraItemGrid::bagSlotCount(), layout.RightX, layout.RightY, layout.RightW,
                             std::max(0, layout.RightH - 18), bagScrollCache, IvraItemGrid::BAG_COLUMNS);
}

bool InfoBodyPanel::wheelBag() {
    return IvraItemGrid::handleWheel(&bagScroll, layout.RightX, layout.RightY, layout.RightW,
                                     std::max(0, layout.RightH - 18));
}

bool InfoBodyPanel::tapBag() {
    const int32_t cell = IvraItemGrid::CELL;
    // Centres the grid inside margins of 5. In an area 200 wide a grid of 170 starts at RightX + 5
    // + 10; a grid that does not fit starts at the margin.
    const int32_t x0 = layout.RightX + 5 + std::max(0, (layout.RightW - 10 - IvraItemGrid::bagGridWidth()) / 2);
    const int32_t i = IvraItemGrid::hitTest(&bagScroll, IvraItemGrid::bagCapacity(), x0, IvraItemGrid::BAG_COLUMNS);
    if (i < 0) return false;
    // Set ahead of openBagItem, which passes bagSelected on as the bag index of the popup.
    bagSelected = i;
    // Turns the index into the cell's place on screen: 7 is column 2 of row 1, and subtracting the
    // scroll offset gives the visible position. The 5 per row has to agree with BAG_COLUMNS, which
    // hitTest uses.
    openBagItem(IvraItemGrid::bagItem(i), x0 + i % 5 * cell,
                layout.RightY + i / 5 * cell - IvraItemGrid::hitOffset(&bagScroll) + 5, IvraItemGrid::SLOT,
                IvraItemGrid::SLOT);
    GameCanvas::pressValid = GameCanvas::releasePending = false;
    return true;
}
