#pragma once
// What the new interface's chest and item upgrade panels share: a screen over the dimmed game
// world with a scrolling grid of the own character's items, the item popup with the one button
// the panel gives it, the close button, and the taps they test. A panel shows and paints only
// while `open`; it lays itself out again when the screen size changed. Main thread only.
#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "host/Types.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/ScrollState.h"

class Command;
class DrawContext;
class Item;

class IvraItemPanel : public ScreenBase, public ActionHandler {
public:
    ScrollState scroll;
    ItemDetailPopup detailPopup;
    // The screen size of the last layout; the lowest int until the first one.
    int32_t layoutScreenW = INT32_MIN, layoutScreenH = INT32_MIN;
    // The grid's last layout; a count of -1 lays it out again.
    IvraItemGrid::Layout gridLayoutKey;
    // The slot whose popup is open, -1 none.
    int32_t selectedSlot = -1;
    bool open = false;

    // A completed tap (pressed without a drag, then released) inside the rectangle.
    static bool tapped(const host::IntRect& r);
    // The pointer and this frame's keys taken.
    static void consumeTap();
    // The skin's close button (its own size, else size x size) at the panel's top right corner.
    static host::IntRect closeRect(int32_t panelX, int32_t panelY, int32_t panelW, int32_t size);
    // The popup's button: 52 wide, h high, 60 left of the popup's right edge, bottomInset above
    // its bottom.
    host::IntRect popupButtonRect(int32_t h, int32_t bottomInset) const;

protected:
    // Made current over the game screen: the game screen marked as left for a sub-screen (so
    // that coming back asks for no map), the classic panels hidden at once, the pointer cleared.
    void leaveGameScreen();
    // Notes the screen size; true when it differs from the last layout's.
    bool screenSizeChanged();
    // The game screen under the panel, the drawing context reset to the screen, dimmed 45 %.
    static void paintWorldUnder(DrawContext& g);
    // A three-part button (pressed while the pointer is down on it), its caption centred at that
    // size, white with the dark shadow.
    static void paintButton(DrawContext& g, const host::IntRect& r, std::string_view caption, int32_t size);
    // The popup and the button it carries.
    void paintPopup(DrawContext& g, const host::IntRect& button);
    // Opens the popup beside a 34 x 34 cell with its one button.
    void openPopup(const std::shared_ptr<Item>& item, int32_t x, int32_t y, std::shared_ptr<Command> button);
    // The popup closed and no slot selected.
    void dropPopup();
    // The open popup takes this frame (false while it is closed): its own scrolling first; then a
    // tap on its button performs the command, a tap elsewhere in it does nothing, and a tap
    // outside closes it.
    bool handlePopupInput(const host::IntRect& button);
};
