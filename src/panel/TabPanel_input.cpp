// What a shown panel does with the keys and the pointer each tick: the soft keys, the tab strip,
// the list (keys, drags with a rubber band, flicks, taps and holds, server pages), the bag pages,
// the quest text, the planet map, the combine and trade lists and the text line.
#include <algorithm>
#include <cstdlib>

#include "auto/ModSettings.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/GameSettings.h"
#include "ui2/ScrollState.h"
#include "ui2/StatBonusPopup.h"
#include "world/Char.h"
#include "world/TaskRecord.h"

namespace {

auto& pressed() { return GameCanvas::keysPressed; }
// With touch, nothing is selected until a row is tapped. With keys, row 0 is the start, so the
// first up or down has a row to move from.
int32_t unselected() { return GameCanvas::isTouch ? -1 : 0; }
bool modalNotice() { return NoticeBox::showing && NoticeBox::withSpinner; }
bool mapAllowed() { return !GameScr::isMapIn53To62() && !GameScr::isMapAbove62(); }

}  // namespace

// These five helpers return indexes into keysPressed and keysHeld. The handlers below go through
// them, so a binding is changed here and not at each use.
int32_t TabPanel::upKey() const { return Main::isPC ? 21 : 2; }
int32_t TabPanel::downKey() const { return Main::isPC ? 22 : 8; }
int32_t TabPanel::leftKey() const { return Main::isPC ? 23 : 4; }
int32_t TabPanel::rightKey() const { return Main::isPC ? 24 : 6; }
int32_t TabPanel::fireKey() const { return Main::isPC ? 25 : 5; }

// A tab outside selectedByTab has no stored row and gets the platform's default from unselected().
int32_t TabPanel::tabSelection(int32_t tab) const {
    return tab >= 0 && size_t(tab) < selectedByTab.size() ? selectedByTab[size_t(tab)] : unselected();
}

// Does nothing for a tab that selectedByTab does not cover. In this step it runs only after a key
// move, so a row picked by pointer is not stored here.
void TabPanel::rememberSelection() {
    if (currentTab >= 0 && size_t(currentTab) < selectedByTab.size()) selectedByTab[size_t(currentTab)] = selectedRow;
}

// The index alone is not enough: tab 3 counts as the clan tab only while the main panel has
// exactly five tabs.
bool TabPanel::isClanTab() const { return panelType == MAIN && mainTabs.size() == 5 && currentTab == 3; }

// ---------------------------------------------------------------- the input step

void TabPanel::updateKey() {
    const auto& first = GameCanvas::panel;
    // The acceptsInput test looks at the first panel whichever panel is being stepped, so
    // switching it off there silences the second one too.
    if ((inputField && inputField->showing) || (first && !first->acceptsInput) || modalNotice()) return;
    // The added-stats popup takes the keys while it shows (its own step comes with it).
    if (statPopup && statPopup->open) return;
    if (closeRequested || !isShown) return;
    // The canvas may hand one panel the input twice a tick (by key focus and by pointer); the
    // drag's hold count and trail advance once a tick.
    if (inputTick == GameCanvas::gameTick) return;
    // Stamped only after the checks above, so a call they turn away does not use up the tick for a
    // later one.
    inputTick = GameCanvas::gameTick;
    // The icon picker takes the keys and the pointer while it is open.
    if (iconPicker && iconPicker->isOpen) {
        iconPicker->updateKeys();
        return;
    }
    if (closeCommand->isPressed()) {
        closeCommand->perform();
        return;
    }
    auto& kp = pressed();
    // This key closes every panel type except the map, which goes back to the main panel. Both
    // slide values are zeroed so that the main panel stands in place at once, and the step then
    // carries on.
    if (kp[13]) {
        if (panelType != MAP) {
            close();
            return;
        }
        openMain();
        slideTarget = slideOffset = 0;
    }
    // A select command with a real action id runs at once. Otherwise the press is stored as
    // pendingAction 2, the same value that the quest tab's map button stores.
    if (kp[12] || kp[size_t(fireKey())]) {
        if (selectCommand->actionId >= 1) onAction(selectCommand->actionId, selectCommand->argument);
        else pendingAction = 2;
    }
    // A release beside the first panel closes it, or opens the automation menu on its button.
    if (first.get() == this && !GameCanvas::panel2 && GameCanvas::releasePending && !draggingList &&
        !(GameCanvas::pointerX >= panelX && GameCanvas::pointerX <= panelX + panelW && GameCanvas::pointerY >= panelY &&
          GameCanvas::pointerY <= panelY + panelH)) {
        // The draggingList test above keeps a drag that began on the list and ended beside the
        // panel from closing it. The button is centred on the canvas: width 480 with a 100 pixel
        // button puts its left edge at 190.
        const int32_t bw = ModSettings::menuButtonWidth;
        if (ModSettings::menuButtonShown &&
            GameCanvas::isPointerIn((GameCanvas::width - bw) / 2, 5, bw, ModSettings::menuButtonHeight)) {
            ModSettings::getInstance().openModMenu();
            GameSettings::getInstance().playButtonClick();
            GameCanvas::clearPointer();
        } else {
            close();
        }
        return;
    }
    // While tabsLocked is set, left and right belong to the buttons of the selected row, and taps
    // on the tab strip are ignored as well. prepareRowButtons decides the lock anew after each up
    // or down move.
    if (!tabsLocked) updateTabs();
    switch (panelType) {
        case MAIN:
            if (currentTab == 1) {
                updateBagList();
            } else if (currentTab == 0) {
                // Returns with only the pressed keys cleared. The quest text scrolls on held keys,
                // so clearing those too would stop the scroll after a single tick. The map case
                // below does the same for its cursor.
                updateQuestTab();
                GameCanvas::clearKeysPressed();
                return;
            } else {
                updateList();
                // Runs after updateList, so left and right act on the row selected in this very
                // tick.
                if (currentTab == 3 && mainTabs.size() == 5) moveRowButton();
            }
            break;
        case SHOP:
        case SIDE_SHOP:
        case GAME_INFO:
            if (panelType == SHOP && shopKind == 0 && showsBag()) updateBagList();
            else updateList();
            break;
        case CHEST:
        case BAG_RIGHT: updateBagList(); break;
        case MAP:
            updateMapView();
            GameCanvas::clearKeysPressed();
            return;
        case 5:
        case 6:
        case AUTO_FUNCTIONS: break;
        case COMBINE: updateCombine(); break;
        case TRADE: updateTrade(); break;
        case PET:
        case PET2:
            if (currentTab <= 2) updateList();
            break;
        default: updateList(); break;
    }
    // Both key sets are emptied once the handler is done, so a key used here is not acted on again
    // by whatever reads the keys next.
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
}

// ---------------------------------------------------------------- tabs

void TabPanel::updateTabs() {
    // Tabs must not change under a running drag, which would go on with the scroll values of
    // another tab.
    if (draggingList || (questScroll && questScroll->dragging)) return;
    const int32_t before = currentTab;
    const int32_t tabs = int32_t(tabLabels.size());
    auto& kp = pressed();
    // On the page strip, left and right turn bag pages in turnBagPage, so they must not switch
    // tabs as well. Taps on the tabs still work.
    if (!onPageStrip()) {
        bool keyed = false;
        if (kp[size_t(rightKey())]) {
            const bool bagTab = (panelType == MAIN && currentTab == 1) || (panelType == BAG_RIGHT && currentTab == 0);
            // A selected row of the paged bag turns pages with this key instead.
            if (!bagTab || selectedRow < 0 || isFigureBag()) {
                keyed = true;
                // With three tabs, right on tab 2 wraps to tab 0. If a second panel is open, the
                // tab stays at 2 and the focus moves to that panel instead.
                if (currentTab + 1 < tabs) {
                    ++currentTab;
                } else if (GameCanvas::panel2) {
                    currentTab = tabs - 1;
                    GameCanvas::panel2Focused = true;
                } else {
                    currentTab = 0;
                }
            }
        }
        if (kp[size_t(leftKey())]) {
            keyed = true;
            currentTab = currentTab - 1 < 0 ? tabs - 1 : currentTab - 1;
            GameCanvas::panel2Focused = false;
        }
        if (keyed && currentTab != before) {
            selectedRow = tabSelection(currentTab);
            lastTabByType[size_t(panelType)] = currentTab;
        }
    }
    // Found anew each tick, so a tab counts as pressed only while the pointer is on it. The switch
    // itself waits for the release.
    pressedTab = -1;
    for (int32_t i = 0; i < tabs; ++i)
        if (GameCanvas::isPointerIn(tabStripX + i * tabWidth, 52, tabWidth - 1, 25)) {
            pressedTab = i;
            break;
        }
    if (pressedTab >= 0 && GameCanvas::releasePending) {
        // The release is consumed here so that the list, which is stepped later in the same tick,
        // does not take it as its own.
        GameCanvas::releasePending = false;
        if (panelType == MESSAGES) {
            ModSettings::getInstance().openWorldChatPrompt();
        } else {
            const bool again = pressedTab == currentTab;
            currentTab = pressedTab;
            lastTabByType[size_t(panelType)] = currentTab;
            selectedRow = tabSelection(currentTab);
            // A tap on the tab already shown sends the list back to its top and drops the
            // selection, but not while the list is still coasting.
            if (again && kineticSpeed == 0) {
                scrollTarget = 0;
                selectedRow = unselected();
            }
        }
    }
    if (currentTab != before) {
        // A count above zero marks a paged list for updateList and onPageStrip. It is reset before
        // the sizing so that a tab without pages does not inherit the last tab's count.
        slotPageCount = 0;
        GameSettings::getInstance().playPanelClick();
        sizeCurrentTab();
        // Read again after the sizing, so the row stored for this tab wins over whatever
        // sizeCurrentTab left in selectedRow.
        selectedRow = tabSelection(currentTab);
    }
}

// ---------------------------------------------------------------- the list

int32_t TabPanel::gridRowOfSlot(int32_t slot) const {
    // Gives the visual row of a slot, matching the layout in gridSlotAt: two side columns of five,
    // a row of five below them, then five to a row. With 21 worn slots, slots 15 to 20 fill rows 6
    // and 7, and the first bag slot, 21, gives 2 + 0 + 6 = row 8. The 10 pixel gap above the bag
    // is not counted.
    const int32_t worn = int32_t(Char::me()->worn.size());
    if (slot >= worn) return (worn < 16 ? 0 : (worn - 11) / 5) + (slot - worn) / 5 + 6;
    if (slot < 5) return slot;
    if (slot < 10) return slot - 5;
    if (slot < 15) return 5;
    return (slot - 15) / 5 + 6;
}

// For the figure bag the result is a slot index, not a visual row; selectedRow holds the same kind
// of value there. Elsewhere it is a list row, or -1 beside the rows.
int32_t TabPanel::rowAtPointer() const {
    if (isFigureBag()) return gridSlotAt(GameCanvas::pointerX, GameCanvas::pointerY);
    const int32_t y = scrollTarget + GameCanvas::pointerY - listY;
    // The sign is tested before the division because integer division rounds toward zero: -5 / 24
    // would give row 0 for a point above the list.
    if (y < 0 || rowHeight <= 0) return -1;
    const int32_t row = y / rowHeight;
    return row < rowCount ? row : -1;
}

// The first panel's consignment list pages through the server's pages.
bool TabPanel::requestServerPage(int32_t step) {
    if (GameCanvas::panel.get() != this || shopKind != 2 || currentTab < 0 || currentTab > 3) return false;
    const int32_t pages = serverPageCount[size_t(currentTab)];
    if (pages <= 1) return false;
    const int32_t page = serverPage[size_t(currentTab)];
    // Pages wrap at both ends: with 4 pages, a step back from page 0 asks for page 3, and a step
    // on from page 3 asks for page 0. serverPage itself is not changed here.
    const int32_t next = step < 0 ? (page == 0 ? pages - 1 : page - 1) : (page + 1 >= pages ? 0 : page + 1);
    NoticeBox::showWait();
    RequestSender::getInstance().consign(4, -1, int8_t(currentTab), next, -1);
    // True tells updateList to stop for this tick, so it neither wraps the selection nor scrolls
    // the old page.
    return true;
}

void TabPanel::scrollToSelection() {
    const int32_t r = isFigureBag() ? gridRowOfSlot(selectedRow) : selectedRow;
    // Puts the row's top at half the list's height where the limits allow: row 10 at 24 pixels in
    // a 160 pixel list gives 240 - 80 = 160. Target and position are set together, so the list
    // jumps instead of gliding.
    scrollTarget = scrollY = limitScroll(r * rowHeight - listH / 2);
}

int32_t TabPanel::limitScroll(int32_t v) const {
    // The upper limit comes first and zero last, so a negative scrollMax still ends at 0.
    if (v > scrollMax) v = scrollMax;
    return v < 0 ? 0 : v;
}

void TabPanel::updateList() {
    if (rowCount < 1) return;
    auto& kp = pressed();
    const bool grid = isFigureBag();
    const bool textPage = panelType == NOTICE_TEXT || panelType == STATS_TEXT;
    const bool paged = slotPageCount > 0;
    bool moved = false;
    if (kp[size_t(upKey())]) {
        moved = true;
        if (grid) {
            // Worn and bag slots form one ring for the keys, worn ones first. With no slots at all
            // the selection becomes -1.
            const int32_t n = int32_t(Char::me()->worn.size() + Char::me()->bag.size());
            selectedRow = n == 0 ? -1 : (selectedRow - 1 < 0 ? n - 1 : selectedRow - 1);
        } else {
            // Text pages move three rows at a time and stop at the ends. The server pages and the
            // wrap below are therefore reached only by the other lists.
            selectedRow = textPage ? std::max(0, selectedRow - 3) : selectedRow - 1;
            if (selectedRow < 0) {
                if (requestServerPage(-1)) return;
                // On a paged list, or while a row's buttons hold the tabs locked, going up past
                // the first row leaves nothing selected instead of jumping to the last row.
                selectedRow = paged || tabsLocked ? -1 : rowCount - 1;
            }
        }
    } else if (kp[size_t(downKey())]) {
        moved = true;
        if (grid) {
            const int32_t n = int32_t(Char::me()->worn.size() + Char::me()->bag.size());
            selectedRow = n == 0 ? -1 : (selectedRow + 1 >= n ? 0 : selectedRow + 1);
        } else {
            selectedRow = textPage ? std::min(rowCount - 1, selectedRow + 3) : selectedRow + 1;
            if (selectedRow > rowCount - 1) {
                if (requestServerPage(1)) return;
                selectedRow = 0;
            }
        }
    }
    if (moved) {
        rememberSelection();
        // The column is reset before the new row's buttons are prepared, since an old column may
        // lie past the end of the new row's buttons.
        selectedColumn = 0;
        prepareRowButtons();
        scrollToSelection();
    }
    if (GameCanvas::pointerDown) {
        pageRequested = false;
        if (!draggingList) {
            if (GameCanvas::isPointerIn(listX, listY, listW, listH)) {
                // All three samples start at the touch point, so the first movement is not
                // measured against an earlier drag.
                dragTrail.fill(GameCanvas::pointerY);
                draggingList = true;
                // Remembers that this touch caught a coasting list. Such a touch only stops the
                // list: it counts neither as a tap nor as a hold, and it starts no flick.
                dragHadSpeed = kineticSpeed != 0;
                kineticSpeed = 0;
                dragY = GameCanvas::pointerY;
            }
        } else {
            const int32_t y = GameCanvas::pointerY;
            // On the sixth tick of a still pointer the row is selected before the release. Setting
            // dragY to -1000 then makes the tap test fail: a release at y 200 is 1200 pixels away,
            // so it ends in the hold branch with pendingAction 1.
            if (++holdTicks == 6 && y == dragY && !dragHadSpeed) {
                dragY = -1000;
                selectedRow = rowAtPointer();
                pickRowButton();
            }
            // Any movement since the last tick drops the selection, which also opens the way to
            // the flick branch on release.
            if (y != dragTrail[0] && selectedRow >= 0) selectedRow = selectedColumn = -1;
            const int32_t d = y - dragTrail[0];
            // Newest sample first. The distance d has to be taken before this shift, which
            // overwrites the sample it is measured from.
            dragTrail = {y, dragTrail[0], dragTrail[1]};
            // The target stays within the limits while scrollY may leave them, which gives the
            // list an end to return to. From scrollY 0, two downward moves of 10 pixels give -10
            // and then -15.
            scrollTarget = limitScroll(scrollTarget - d);
            // The list stretches beyond its ends at half speed.
            scrollY -= scrollY < 0 || scrollY > scrollMax ? d / 2 : d;
        }
    }
    if (GameCanvas::releasePending && draggingList) {
        pageRequested = true;
        const int32_t y = GameCanvas::pointerY;
        // A tap allows 19 pixels of drift, both from the last sample and from the touch point, so
        // a slow drag that ends far from its start is not a tap.
        const bool tap = std::abs(y - dragTrail[0]) <= 19 && std::abs(y - dragY) <= 19 && !dragHadSpeed;
        if (tap) {
            kineticSpeed = 0;
            // The target has to match the visible position before rowAtPointer runs, because that
            // method finds list rows from scrollTarget.
            scrollTarget = scrollY;
            dragY = -1000;
            selectedRow = rowAtPointer();
            pickRowButton();
            pendingAction = 10;
            holdTicks = 0;
            GameSettings::getInstance().playPanelClick();
        } else if (selectedRow < 0 && !dragHadSpeed) {
            // A list let go beyond an end gets that end as its target and does not coast.
            if (scrollY < 0) {
                scrollTarget = 0;
            } else if (scrollY > scrollMax) {
                scrollTarget = scrollMax;
            } else {
                // Measured against the oldest of the three samples. A move of 11 pixels or more
                // starts a coast at a fixed speed: downward gives -1000, toward the top, and
                // upward gives 1000. Shorter moves give none.
                const int32_t e = y - dragTrail[2];
                kineticSpeed = e >= 11 ? -1000 : e <= -11 ? 1000 : 0;
            }
        } else if (holdTicks > 5) {
            pendingAction = 1;
        }
        // On lists whose row 0 turns pages, a release in the top 21 pixels of the list area
        // selects row 0 however far the list is scrolled. This comes after the tap handling and
        // overrides the row found there.
        const bool pageRow = panelType == TRADE || (((panelType == MAIN && currentTab == 1) || panelType == BAG_RIGHT) && !grid);
        if (pageRow && y >= listY && y <= listY + 21) selectedRow = 0;
        holdTicks = 0;
        draggingList = false;
        GameCanvas::releasePending = false;
    }
}

void TabPanel::updateBagList() {
    updateList();
    // Has to follow updateList, since it depends on the selection after this tick's move or tap.
    if (selectedRow == 0 && !isFigureBag()) turnBagPage();
}

// ---------------------------------------------------------------- the quest text and the planet map

void TabPanel::updateQuestTab() {
    const auto& held = GameCanvas::keysHeld;
    if (held[size_t(upKey())]) questScrollY -= 5;
    if (held[size_t(downKey())]) questScrollY += 5;
    // Text lines are 12 pixels high, with 60 pixels of extra room: 40 lines in a 200 pixel list
    // scroll up to 480 - 200 + 60 = 340. The inner max keeps the upper bound from falling below 0,
    // which std::clamp requires for short texts.
    questScrollY = std::clamp(questScrollY, 0, std::max(0, questLineCount * 12 - listH + 60));
    if (questScroll) {
        // Without touch the keys own the position, so it is copied into the scroll state. With
        // touch the scroll state keeps its own offset, and copying would undo the drag.
        if (!GameCanvas::isTouch) questScroll->offsetY = questScroll->targetY = questScrollY;
        questScroll->updateMotion();
    }
    questButtonPressed = -1;
    if (!mapFeature) return;
    const int32_t cx = listX + listW / 2, cy = listY + listH - (GameCanvas::height >= 301 ? 20 : 15);
    if (std::abs(GameCanvas::pointerY - cy) <= 15 && std::abs(GameCanvas::pointerX - cx) <= 35 && mapAllowed() &&
        !(questScroll && questScroll->dragging)) {
        // The button shows as pressed while the pointer is within 35 by 15 pixels of its centre,
        // but only the release acts.
        questButtonPressed = 1;
        if (GameCanvas::releasePending) {
            GameSettings::getInstance().playButtonClick();
            pendingAction = 2;
            GameCanvas::clearPointer();
        }
    }
}

void TabPanel::updateMapView() {
    const auto& held = GameCanvas::keysHeld;
    if (held[size_t(upKey())] || held[size_t(downKey())]) {
        mapCursorY += held[size_t(upKey())] ? -5 : 5;
        // The view is placed so that the cursor sits in the middle of the list area. The cursor
        // has its own limits, and the view is limited at the end of the method.
        mapViewY = mapCursorY - listY - listH / 2;
        mapCursorY = std::clamp(mapCursorY, listY, listY + 200);
    }
    if (held[size_t(leftKey())] || held[size_t(rightKey())]) {
        mapCursorX += held[size_t(leftKey())] ? -5 : 5;
        mapViewX = mapCursorX - listW / 2;
        mapCursorX = std::clamp(mapCursorX, 16, 250);
    }
    if (GameCanvas::pointerDown) {
        // The shared drag flag is set for the map as well, which keeps updateTabs from switching
        // tabs and updateKey from closing the panel on a release beside it.
        draggingList = true;
        if (!mapDragging) {
            mapDragging = true;
            mapDragBaseX = mapViewX;
            mapDragBaseY = mapViewY;
        }
        // The view is worked out from its place at the start of the drag, not added up tick by
        // tick: base 40, press at 100 and pointer at 70 give 70.
        mapViewX = mapDragBaseX + GameCanvas::pressX - GameCanvas::pointerX;
        mapViewY = mapDragBaseY + GameCanvas::pressY - GameCanvas::pointerY;
    }
    if (GameCanvas::releasePending) {
        mapDragging = false;
        GameCanvas::pressX = GameCanvas::pointerX;
        GameCanvas::pressY = GameCanvas::pointerY;
        // The tap is stored in map coordinates, the screen position plus the view's offset.
        mapTapX = GameCanvas::pointerX + mapViewX;
        mapTapY = GameCanvas::pointerY + mapViewY;
    }
    if (GameCanvas::pressPending) draggingList = false;
    // Keys and drags both set the view freely above, so this is the one place that keeps it on the
    // map.
    mapViewX = std::clamp(mapViewX, 0, mapViewMaxX);
    mapViewY = std::clamp(mapViewY, 0, mapViewMaxY);
}

// ---------------------------------------------------------------- combine, trade, text line

void TabPanel::updateCombine() {
    updateList();
    if (currentTab != 0) return;
    combinePressed = -1;
    // The row just past the items is the combine button: with four items, rows 0 to 3 are items
    // and row 4 is the button. The press is consumed so that it counts once.
    if (selectedRow == combineItems.size() && GameCanvas::pressPending) {
        combinePressed = 1;
        GameCanvas::pressPending = false;
    }
}

void TabPanel::updateTrade() {
    if (currentTab == 0 && GameCanvas::panel.get() == this) updateBagList();
    else updateList();
}

void TabPanel::updateInputField() {
    if (!inputField || !inputField->showing) return;
    // Kept while a command closes the line and the panel drops it.
    const auto field = inputField;
    auto& kp = pressed();
    const auto tapped = [](const std::shared_ptr<Command>& c) { return c && c->isPressed(); };
    // At most one command runs per tick, with send before close before centre. A command that is
    // not set is skipped, though its key still takes the branch.
    if (kp[12] || tapped(field->sendCommand)) {
        if (field->sendCommand) field->sendCommand->perform();
    } else if (kp[13] || tapped(field->closeCommand)) {
        if (field->closeCommand) field->closeCommand->perform();
    } else if (kp[size_t(fireKey())] || tapped(field->centreCommand)) {
        if (field->centreCommand) field->centreCommand->perform();
    }
    // Zero means no typed key. It is reset after use so that one key press does not enter its
    // character again on the next tick.
    if (GameCanvas::lastTypedKey != 0) {
        field->keyPressed(GameCanvas::lastTypedKey);
        GameCanvas::lastTypedKey = 0;
    }
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
}

// ---------------------------------------------------------------- clan rows, bag pages, hover

void TabPanel::prepareRowButtons() {
    // The tabs are free by default, and only clan rows with buttons of their own lock them. Row 0
    // locks them unless the member list is shown, and rows from 2 on do so outside the clan list.
    tabsLocked = false;
    if (!isClanTab()) return;
    if (selectedRow == 0) {
        buttonColumns.assign(clanButtons.size(), 0);
        tabsLocked = !showMemberList;
    } else if (selectedRow >= 2 && !showClanList) {
        buttonColumns.assign(1, 0);
        tabsLocked = true;
    }
}

std::shared_ptr<ClanMessage> TabPanel::clanMessageAt() const {
    // Rows 0 and 1 are not messages, so row 2 is message 0.
    return selectedRow >= 2 ? ClanMessage::messages.get(selectedRow - 2) : nullptr;
}

namespace {

// The option labels of a message row of the party list, none for any other row.
int32_t rowOptions(const TabPanel& p) {
    if (!p.showPartyList) return 0;
    const auto m = p.clanMessageAt();
    return m && m->commands ? int32_t(m->commands->size()) : 0;
}

}  // namespace

void TabPanel::pickRowButton() {
    if (!isClanTab()) return;
    const int32_t px = GameCanvas::pointerX;
    const auto column = [px](int32_t x0, int32_t width, int32_t n) {
        // Tested before dividing, since a point just left of the buttons would otherwise round to
        // column 0.
        if (px < x0 || width <= 0) return -1;
        const int32_t c = (px - x0) / width;
        return c < n ? c : -1;
    };
    if (selectedRow == 0) {
        const int32_t n = int32_t(clanButtons.size());
        // The buttons are centred in the list. For a list at x 0, 180 wide, with three 40 pixel
        // buttons, they start at 90 - 60 = 30, so a tap at x 75 gives column 1.
        selectedColumn = column(listX + listW / 2 - tabWidth * n / 2, tabWidth, n);
    } else if (const int32_t n = rowOptions(*this); n > 0) {
        // Option labels are 40 pixels each and end 2 pixels short of the list's right edge.
        selectedColumn = column(listX + listW - n * 40 - 2, 40, n);
    }
}

void TabPanel::moveRowButton() {
    auto& kp = pressed();
    const bool left = kp[size_t(leftKey())], right = kp[size_t(rightKey())];
    if (!left && !right) return;
    const int32_t n = selectedRow == 0 ? int32_t(clanButtons.size()) : rowOptions(*this);
    // Rows without buttons keep their column.
    if (n <= 0) return;
    // Wraps at both ends, and also works from -1, the value a drag leaves: left then gives the
    // last button and right the first.
    if (left) selectedColumn = selectedColumn - 1 < 0 ? n - 1 : selectedColumn - 1;
    else selectedColumn = selectedColumn + 1 >= n ? 0 : selectedColumn + 1;
}

void TabPanel::turnBagPage() {
    auto& kp = pressed();
    const bool left = kp[size_t(leftKey())], right = kp[size_t(rightKey())];
    if (!left && !right) return;
    const int32_t before = slotPage;
    // Left on the first page hands the focus to the first panel and selects its row 0. Right on
    // the last page does the same for the second panel, if one is open.
    if (left) {
        if (slotPage > 0) {
            --slotPage;
        } else {
            GameCanvas::panel2Focused = false;
            if (GameCanvas::panel) GameCanvas::panel->selectedRow = 0;
        }
    } else if (slotPage < slotPageCount - 1) {
        ++slotPage;
    } else if (GameCanvas::panel2) {
        GameCanvas::panel2Focused = true;
        GameCanvas::panel2->selectedRow = 0;
    }
    // When only the focus moved, the page is unchanged and there is nothing to size again.
    if (slotPage == before) return;
    const int32_t row = selectedRow;
    sizeCurrentTab();
    // The row is carried over the sizing and cut to the new page's length. An empty page gives -1,
    // no selection.
    selectedRow = std::min(row, rowCount - 1);
}

bool TabPanel::onPageStrip() const {
    if (slotPageCount <= 0) return false;
    // With a single tab, left and right have no tabs to switch, so any selected row may turn
    // pages. With several tabs only row 0 does.
    return tabLabels.size() == 1 ? selectedRow >= 0 : selectedRow == 0;
}

void TabPanel::scrollToHover(int32_t rows) {
    if (GameCanvas::mouseX < listX || GameCanvas::mouseX > listX + listW) return;
    // The first wheel step starts from the selected row. A positive count moves up: from row 10, 3
    // rows give row 7 and a target of 7 * 12 = 84, at most scrollMax.
    if (hoverRow == -1) hoverRow = selectedRow;
    hoverRow = std::max(0, hoverRow - rows);
    if (rows != 0) scrollTarget = std::max(0, std::min(scrollMax, hoverRow * 12));
}
