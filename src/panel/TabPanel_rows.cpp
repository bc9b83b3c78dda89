// What picking a row does, by panel type: most rows open the command menu beside the row with the
// detail of the row's item or entry above it; a few rows send their request at once.
#include <string>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "game/InfoMessageBox.h"
#include "media/ImageLoader.h"
#include "media/TextFlagRecord.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MissionEntry.h"
#include "world/RankEntry.h"
#include "world/TileMap.h"

namespace {

using Commands = ObjectList<std::shared_ptr<Command>>;
using Items = std::vector<std::shared_ptr<Item>>;

constexpr const char* kExhausted = "Không thể thực hiện khi đang kiệt sức";

// The item of a slot; none for an empty slot, one out of the list, or one of an unknown kind.
std::shared_ptr<Item> at(const Items& list, int32_t i) {
    // The range is tested before the element is read, so an unselected row of -1 or a row past the
    // end gives null just as an empty slot does. Testing template_ here lets callers read the
    // template of a returned item without a check of their own.
    const auto item = i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
    return item && item->template_ ? item : nullptr;
}

// The row to fall back on once an action is done: -1, which the handlers below treat as nothing
// picked, on touch screens, and the first row elsewhere.
int32_t unselected() { return GameCanvas::isTouch ? -1 : 0; }

// The try-on of an item's parts on the own character (-1 leaves a part as it is).
void preview(const Item& item) {
    Char::me()->setLook(item.previewHead, item.previewBody, item.previewLeg, item.previewExtra);
}

// The item's automation entry, when the automation lists it.
bool listedForAutomation(const TabPanel& p) {
    // The comparison goes through the panel's own selectedItem, so that field must already hold
    // the item being asked about when this is called.
    for (const auto& entry : ModSettings::autoItems)
        if (p.matchesSelectedItem(entry)) return true;
    return false;
}

// "Chat" with the entry's character, the second command, and the teleport to it.
Commands personCommands(TabPanel* p, const std::shared_ptr<InfoMessage>& entry, const char* caption, int32_t actionId) {
    // The first two commands carry the whole entry, while the teleport carries only a character
    // id. An entry without a speaker has no id to give, so its menu stops at two commands.
    Commands menu;
    menu.add(std::make_shared<Command>("Chat", p, 8001, std::any(entry)));
    menu.add(std::make_shared<Command>(caption, p, actionId, std::any(entry)));
    if (entry->speaker)
        menu.add(std::make_shared<Command>(ModSettings::teleportToCaption, p, 8004, std::any(entry->speaker->charId)));
    return menu;
}

}  // namespace

// Dispatches on panelType and takes the picked row from selectedRow. That can be -1 for nothing
// picked, so the range checks lie in the branches here and in the handlers they call.
void TabPanel::runRowAction() {
    switch (panelType) {
        case MAIN: selectMainRow(); break;
        case SHOP:
        case SIDE_SHOP: selectShopRow(); break;
        case CHEST: selectChestRow(); break;
        case ZONES:
        case TRAVEL:
            if (selectedRow < 0) break;
            GameUtil::debugLog("FIRE ZONE");
            // Set before close() runs, so the choice is already recorded when the panel goes. No
            // request is sent from here.
            choiceMade = true;
            if (GameCanvas::panel) GameCanvas::panel->close();
            break;
        case BAG_RIGHT:
            // When the bag stands beside the chest, its rows store items instead of using them.
            // selectChestRow tells the two sides apart by isSecondPanel().
            if (isSecondPanel() && GameCanvas::panel && GameCanvas::panel->panelType == CHEST) selectChestRow();
            else selectBagRow();
            break;
        case MESSAGES: selectChatRow(); break;
        case ACHIEVEMENTS: {
            const auto& missions = Char::me()->missions;
            const int32_t r = selectedRow;
            // A null mission is passed over like a row out of range, so the reference taken next
            // is valid.
            if (r < 0 || size_t(r) >= missions.size() || !missions[size_t(r)]) break;
            const auto& m = *missions[size_t(r)];
            // On touch screens only the claim button at the row's right end claims.
            const bool onButton = !GameCanvas::isTouch || GameCanvas::pointerX > listX + listW - 40;
            // The index is sent as a single byte. With listX 10 and listW 200, a touch has to land
            // right of x 170 to claim; a touch further left on the row does nothing.
            if (m.completed && !m.claimed && onButton) RequestSender::getInstance().claimMission(int8_t(r));
            break;
        }
        case CHAR_ACTIONS:
            // The action list's command runs once the panel has slid out.
            if (selectedRow >= 0 && selectedRow < actionCommands.size()) {
                // Raised before close() so that the closing finds it already set; the command
                // itself is not run here.
                runAfterClose = true;
                close();
            }
            break;
        case FRIENDS: selectFriendRow(); break;
        case COMBINE: selectCombineRow(); break;
        case TRADE: selectTradeRow(); break;
        case TOP_LIST: selectTopRow(); break;
        case ENEMIES: selectEnemyRow(); break;
        case FLAGS: selectFlagRow(); break;
        case PET: selectDiscipleBagRow(false); break;
        case PET2: selectDiscipleBagRow(true); break;
        case NOTICES: selectNotice(); break;
        case GAME_INFO: {
            const auto& pages = Char::me()->infoPages;
            // Only the first page is used. The emptiness test has to come first, because pages[0]
            // does not exist in an empty list.
            if (pages.empty() || selectedRow < 0 || size_t(selectedRow) >= pages[0].size()) break;
            // Taken as a copy, so neither the box nor the command depends on the page list staying
            // as it is.
            const std::string text = pages[0][size_t(selectedRow)];
            if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
            Commands menu;
            menu.add(std::make_shared<Command>(ModSettings::chooseStatCaption, this, 8011, std::any(text)));
            openRowMenu(std::move(menu));
            break;
        }
        case SETTINGS: selectSettingRow(); break;
        case ACCOUNT: selectAccountRow(); break;
        case AUTO_SWITCHES: selectAutoRow(); break;
        case MAP: closeMap(); break;
        default: break;
    }
}

// The order matters for memory: this panel drops its map image before freeMemory(), and the big
// images are loaded only afterwards, so the panel no longer holds the map when they arrive.
void TabPanel::closeMap() {
    imgPlanetMap.reset();
    TileMap::worldMapPlanet = 255;
    SystemUtil::freeMemory();
    ImageLoader::loadBigImages();
    openMain();
    // Comes after openMain() so that it overrides any slide set up there; with target and offset
    // equal, the panel stands in place at once.
    slideTarget = slideOffset = 0;
}

void TabPanel::selectMainRow() {
    // A standard exception thrown by a tab's handler ends here with a log line, so one failing row
    // does not reach the caller of runRowAction().
    try {
        switch (currentTab) {
            case 0:
                openMapPanel();
                break;
            case 1: selectBagRow(); break;
            case 2: showPotentialMenu(); break;
            // With five tabs the fourth is the clan's.
            case 3:
                if (mainTabs.size() == 5) doClanRow();
                else doFunctionRow();
                break;
            // Also reached by tab 4 when the clan takes index 3, so the function rows sit on the
            // last tab with four tabs as well as with five.
            default: doFunctionRow(); break;
        }
    } catch (const std::exception& e) {
        GameUtil::debugLog(std::string("Throw ex ") + e.what());
    }
}

// The common end of the item rows. A null item closes the detail popup and discards the commands,
// but leaves selectedItem as it was, so callers that need it cleared do that themselves.
void TabPanel::showItemMenu(const std::shared_ptr<Item>& item, Commands commands, int32_t y) {
    if (!item) {
        detailPopup.reset();
        return;
    }
    selectedItem = item;
    preview(*item);
    openRowMenu(std::move(commands), y);
    showItemDetail(item);
}

void TabPanel::showItemMenu(const std::shared_ptr<Item>& item, Commands commands) {
    // The bottom edge of the picked row on screen. With rowHeight 24, row 2, listY 80 and scrollY
    // 10 it is 24 * 3 + 80 - 10 = 142.
    showItemMenu(item, std::move(commands), rowHeight * (selectedRow + 1) + listY - scrollY);
}

// The item must not be null, since its kind decides the first id: 2000 for equipment, 2001 for the
// rest. The other two commands depend on the character alone, so the menu grows by one to three
// entries.
void TabPanel::addUseCommands(Commands& menu, const std::shared_ptr<Item>& item) {
    const auto me = Char::me();
    menu.add(std::make_shared<Command>("Sử dụng", this, item->isEquipment() ? 2000 : 2001, std::any(item)));
    if (me->hasPet) menu.add(std::make_shared<Command>("Sử dụng\ncho\nđệ tử", this, 2005, std::any(item)));
    if (me->hasPet2) menu.add(std::make_shared<Command>(ModSettings::useForBelovedCaption, this, 2007, std::any(item)));
}

void TabPanel::selectBagRow() {
    const auto me = Char::me();
    // Tested before paging and item menus alike. The trade, combine and disciple handlers pass
    // their bag rows on to this method, so they share the refusal.
    if (me->state == Char::STATE_DEAD) {
        GameCanvas::showOkDialog(kExhausted);
        return;
    }
    if (selectedRow < 0) {
        detailPopup.reset();
        return;
    }
    const int32_t worn = int32_t(me->worn.size()), bag = int32_t(me->bag.size());
    const bool grid = isFigureBag();
    // The figure bag numbers the worn slots first and the bag slots after them. With 16 worn and
    // 20 bag slots the valid rows are 0 to 35; from 36 on nothing lies under the row, so the
    // selection is dropped completely.
    if (grid && selectedRow >= worn + bag) {
        selectedRow = -1;
        selectedItem.reset();
        detailPopup.reset();
        return;
    }
    // In the list form row 0 is the page choice, read from the pointer, and holds no item. The
    // total covers both lists because the pages run through worn and bag slots together.
    if (!grid && selectedRow == 0) {
        pickPageAtPointer(worn + bag);
        return;
    }
    // The first panel decides what a bag row is for, even when this code runs on the second one:
    // beside a combine panel, for example, the item is offered for combining.
    const int32_t firstType = GameCanvas::panel ? GameCanvas::panel->panelType : panelType;
    // Worn and bag slots share one run of rows across the pages, so the page and the worn count
    // are both needed to find the list and the index within it.
    const bool wornRow = isWornRow(selectedRow, slotPage, worn);
    const auto item = wornRow ? at(me->worn, listIndex()) : at(me->bag, bagIndex(selectedRow, slotPage, worn));
    Commands menu;
    if (item) {
        if (wornRow) menu.add(std::make_shared<Command>("Lấy ra", this, 2002, std::any(item)));
        else if (firstType == COMBINE) menu.add(std::make_shared<Command>("Sử dụng\nđể\nkết hợp", this, 6000, std::any(item)));
        else if (firstType == TRADE) menu.add(std::make_shared<Command>("Sử dụng\nđể\ngiao dịch", this, 7000, std::any(item)));
        else addUseCommands(menu, item);
        // While combining or trading, an item gets just the command added above; discarding,
        // automation and selling are left out.
        if (firstType != COMBINE && firstType != TRADE) {
            if (position == 0) {
                menu.add(std::make_shared<Command>("Bỏ ra", this, 2003, std::any(item)));
                const auto& t = *item->template_;
                if (t.type == 29 || t.type == 33 || t.templateId == 380 || item->quantity > 1) {
                    // showItemMenu() sets this as well, but only after the menu is built, and
                    // listedForAutomation() needs it now.
                    selectedItem = item;
                    const bool listed = listedForAutomation(*this);
                    // Caption and id must switch together: 501 goes with removal and 500 with
                    // adding. ModSettings receives this command, not the panel.
                    menu.add(std::make_shared<Command>(listed ? ModSettings::removeAutoItemCaption
                                                              : ModSettings::addAutoItemCaption,
                                                       &ModSettings::getInstance(), listed ? 501 : 500, std::any(item)));
                }
            } else {
                menu.add(std::make_shared<Command>("Bán", this, 3002, std::any(item)));
            }
        }
    }
    // The figure bag places the menu under the slot's row of the figure and the grid.
    int32_t k = selectedRow + 1, extra = 0;
    if (grid) {
        const int32_t r = selectedRow;
        if (r < worn) {
            // Slots 0 to 4 and 5 to 9 share the first five rows, so slots 2 and 7 both give 3.
            // Slots 10 to 14 form the sixth row, and later ones go five to a row from the seventh:
            // slot 17 gives 7, slot 20 gives 8.
            k = r < 5 ? r + 1 : r < 10 ? r - 4 : r < 15 ? 6 : (r - 15) / 5 + 7;
        } else {
            // The bag starts one row below the last worn row. With 21 worn slots the last of them,
            // slot 20, gives 8, so the bag begins at (21 - 11) / 5 + 7 = 9, and row 27 gives 9 + 6
            // / 5 = 10.
            k = (worn < 16 ? 7 : (worn - 11) / 5 + 7) + (r - worn) / 5;
            extra = 10;
        }
    }
    showItemMenu(item, std::move(menu), listY + rowHeight * k - scrollY + extra);
}

void TabPanel::selectChestRow() {
    if (selectedRow < 0) return;
    const auto me = Char::me();
    // chestUsable is read from the first panel, because this method also runs on the second panel
    // beside the chest.
    const TabPanel& first = GameCanvas::panel ? *GameCanvas::panel : *this;
    const bool usable = first.chestUsable;
    Commands menu;
    std::shared_ptr<Item> item;
    // Only tab 0 of the first panel shows the chest; other tabs and the second panel show the worn
    // and bag slots, with row 0 choosing the page in both cases.
    if (currentTab == 0 && !isSecondPanel()) {
        if (selectedRow == 0) {
            pickPageAtPointer(int32_t(me->box.size()));
            return;
        }
        item = at(me->box, listIndex());
        if (item) {
            menu.add(std::make_shared<Command>("Lấy ra", this, 1000, std::any(item)));
            if (usable) menu.add(std::make_shared<Command>("Sử dụng", this, 2010, std::any(item)));
        }
    } else {
        const int32_t worn = int32_t(me->worn.size());
        if (selectedRow == 0) {
            pickPageAtPointer(worn + int32_t(me->bag.size()));
            return;
        }
        if (isWornRow(selectedRow, slotPage, worn)) {
            item = at(me->worn, listIndex());
            if (item) menu.add(std::make_shared<Command>("Cất vào rương", this, 1002, std::any(item)));
        } else {
            item = at(me->bag, bagIndex(selectedRow, slotPage, worn));
            if (item) {
                menu.add(std::make_shared<Command>("Cất vào\nrương", this, 1001, std::any(item)));
                menu.add(std::make_shared<Command>("Sử dụng", this, item->isEquipment() ? 2000 : 2001, std::any(item)));
            }
        }
    }
    if (item && usable) menu.add(std::make_shared<Command>("Bỏ ra", this, 2011, std::any(item)));
    showItemMenu(item, std::move(menu));
    // The scroll range is worked out again as the height of the rows beyond the visible part: 20
    // rows of 24 in a list 200 high leave 280.
    scrollMax = rowHeight * rowCount - listH;
}

void TabPanel::selectShopRow() {
    // Cleared before the range test, so picking nothing also forgets the item picked earlier.
    selectedItem.reset();
    if (selectedRow < 0) return;
    const auto me = Char::me();
    const int32_t tabs = int32_t(tabLabels.size());
    // Without a second panel the last tab sells from the bag or lists the own consignments.
    const bool lastTab = GameCanvas::panel2 ? currentTab >= tabs : currentTab == tabs - 1;
    const auto tabItem = [&](size_t tab) {
        return tab < me->shopTabs.size() ? at(me->shopTabs[tab], selectedRow) : nullptr;
    };
    Commands menu;
    std::shared_ptr<Item> item;
    if (lastTab || panelType == SIDE_SHOP) {
        // A shopKind of 0 sells from the worn and bag slots. Other kinds read a shop tab, where
        // the item's tradeMode chooses the commands.
        if (shopKind != 0) {
            // The side shop reads list 4 whatever its current tab is. Elsewhere a negative tab is
            // raised to 0 before the cast, which would otherwise turn it into a huge index.
            item = tabItem(panelType == SIDE_SHOP ? 4 : size_t(std::max(0, currentTab)));
            if (item && item->tradeMode == 0) {
                const bool gems = item->hasOption(87);
                menu.add(std::make_shared<Command>(gems ? "Bán bằng\nngọc" : "Bán bằng\nvàng", this, gems ? 10013 : 10012,
                                                   std::any(item)));
            } else if (item && item->tradeMode == 1) {
                menu.add(std::make_shared<Command>("Hủy\nkí gửi", this, 10014, std::any(item)));
                menu.add(std::make_shared<Command>("Up Top", this, 10018, std::any(item)));
            } else if (item && item->tradeMode == 2) {
                menu.add(std::make_shared<Command>("Nhận tiền", this, 10015, std::any(item)));
            }
        } else {
            const int32_t worn = int32_t(me->worn.size());
            if (selectedRow == 0) {
                pickPageAtPointer(worn + int32_t(me->bag.size()));
                return;
            }
            item = isWornRow(selectedRow, slotPage, worn) ? at(me->worn, listIndex())
                                                          : at(me->bag, bagIndex(selectedRow, slotPage, worn));
            if (item) menu.add(std::make_shared<Command>("Bán", this, 3002, std::any(item)));
        }
    } else {
        item = tabItem(size_t(std::max(0, currentTab)));
        if (item) addBuyCommands(menu, item);
    }
    showItemMenu(item, std::move(menu));
}

// The order of the tests matters: kind 4 is settled before prices are looked at, and an item with
// both prices 0 is free in the remaining kinds, whatever their own price rules say.
void TabPanel::addBuyCommands(Commands& menu, const std::shared_ptr<Item>& item) {
    const int32_t gold = item->priceGold, gems = item->priceGems;
    const auto buy = [&](int32_t price, const char* unit, int32_t id) {
        menu.add(std::make_shared<Command>("Mua bằng\n" + GameUtil::compactAmountText(price) + "\n" + unit, this, id,
                                           std::any(item)));
    };
    const auto add = [&](const char* caption, int32_t id) {
        menu.add(std::make_shared<Command>(caption, this, id, std::any(item)));
    };
    if (shopKind == 4) {
        add("Nhận", 30001);
        add("Xóa", 30002);
        add("Nhận tất", 30003);
    } else if (gold == 0 && gems == 0) {
        add("Nhận\nMiễn phí", 3000);
    } else if (shopKind == 2) {
        // In this kind -1 marks a price that is not offered, so the test is against -1 and not
        // against zero as in the kinds below.
        if (gold != -1) buy(gold, "vàng", 10016);
        if (gems != -1) buy(gems, "ngọc", 10017);
    } else if (shopKind == 8) {
        // These ids also stand behind the kind 4 commands above, so an id alone does not tell
        // which command was picked.
        if (gold > 0) buy(gold, "vàng", 30001);
        if (gems >= 1) buy(gems, "ngọc", 30002);
    } else {
        if (gold > 0) buy(gold, "vàng", 3000);
        if (gems > 0) buy(gems, "ngọc", 3001);
        menu.add(std::make_shared<Command>(ModSettings::buy20Caption, this, 3006, std::any(item)));
    }
}

void TabPanel::selectTradeRow() {
    // The lock, the confirmation and the own offer are kept on the first panel, so both panels
    // work on the same state.
    TabPanel& first = GameCanvas::panel ? *GameCanvas::panel : *this;
    if (currentTab == 0 && !isSecondPanel()) {
        selectBagRow();
        return;
    }
    auto& rs = RequestSender::getInstance();
    if (currentTab == 0 || currentTab == 2) {
        GameUtil::debugLog("toi day select= " + std::to_string(selectedRow));
        const auto item = tradeOtherItems.get(selectedRow);
        Commands menu;
        if (item) menu.add(std::make_shared<Command>("Đóng", this, 8000, std::any(item)));
        showItemMenu(item, std::move(menu));
    } else if (selectedRow == rowCount - 3) {
        // The last three rows of the offer are controls, not items: with a rowCount of 10, row 7
        // asks for the money, row 8 locks and row 9 confirms. The money can be changed only before
        // the lock.
        if (!first.tradeLocked) askTradeMoney();
        return;
    } else if (selectedRow == rowCount - 2) {
        if (first.tradeConfirmed) {
            // Taking back the confirmation leaves the lock on; a further press is needed to
            // release that.
            first.tradeConfirmed = false;
        } else if ((first.tradeLocked = !first.tradeLocked)) {
            // The condition flips the lock while testing it, so this branch is the press that has
            // just locked and the next one is the press that has just unlocked.
            rs.trade(5, -1, -1, -1);
        } else {
            // The close cancels the trade; while the panel still opens it cannot, so ask here.
            first.close();
            NoticeBox::showWait();
            if (!first.closeRequested) rs.trade(3, -1, -1, -1);
        }
    } else if (selectedRow == rowCount - 1) {
        // Confirming needs both sides locked and no earlier confirmation. It only opens the
        // question; the trade goes on through command 7002.
        if (first.tradeLocked && !first.tradeConfirmed && first.otherTradeLocked)
            GameCanvas::showDialog("Bạn có chắc muốn giao dịch với những vật phẩm trên không ?",
                                   std::make_shared<Command>("Có", this, 7002), std::make_shared<Command>("Không", this, 4005));
    } else if (!first.tradeLocked) {
        const auto item = first.tradeOwnItems.get(selectedRow);
        Commands menu;
        if (item) menu.add(std::make_shared<Command>("Đóng", this, 8000, std::any(item)));
        showItemMenu(item, std::move(menu));
    } else {
        return;
    }
    // Done last, because showItemMenu() still needs selectedRow to place the menu.
    if (GameCanvas::isTouch) selectedRow = -1;
}

void TabPanel::selectCombineRow() {
    if (currentTab != 0) {
        selectBagRow();
        return;
    }
    TabPanel& first = GameCanvas::panel ? *GameCanvas::panel : *this;
    const int32_t n = first.combineItems.size();
    // Row n is allowed through because it is the row after the items that starts the combining.
    // With no items there is nothing to start, so an empty list ends here.
    if (selectedRow < 0 || n == 0 || selectedRow > n) return;
    if (selectedRow == n) {
        selectedRow = unselected();
        NoticeBox::showWait();
        // The request carries each item's inventory index, not its row in this list, and empty
        // entries are skipped.
        std::vector<int32_t> indexes;
        for (const auto& item : first.combineItems)
            if (item) indexes.push_back(item->inventoryIndex);
        RequestSender::getInstance().combine(1, indexes);
        return;
    }
    const auto item = first.combineItems.get(selectedRow);
    Commands menu;
    if (item) {
        menu.add(std::make_shared<Command>("Lấy ra", this, 6001, std::any(item)));
        if (ModSettings::autoCrystallize) menu.add(std::make_shared<Command>("Nhập số sao", this, 8010, std::any(item)));
    }
    showItemMenu(item, std::move(menu));
}

void TabPanel::selectFriendRow() {
    const auto entry = friends.get(selectedRow);
    if (!entry) return;
    entryIndex = selectedRow;
    openRowMenu(personCommands(this, entry, "Xóa", 8002));
    showFriendInfo(*entry);
}

void TabPanel::selectChatRow() {
    if (selectedRow == 0) {
        viewChat = !viewChat;
        Rms::saveInt("viewchat", viewChat ? 1 : 0);
        if (GameCanvas::isTouch) selectedRow = -1;
        return;
    }
    // Row 0 is the chat switch, so messages begin one row lower: row 3 is message 2.
    const auto entry = messages.get(selectedRow - 1);
    if (selectedRow < 1 || !entry) return;
    entryIndex = selectedRow - 1;
    openRowMenu(personCommands(this, entry, "Kết bạn", 8003));
    showMessageInfo(*entry);
}

void TabPanel::selectEnemyRow() {
    const auto entry = enemies.get(selectedRow);
    if (!entry) return;
    entryIndex = selectedRow;
    Commands menu;
    menu.add(std::make_shared<Command>("Trả thù", this, 10000, std::any(entry)));
    menu.add(std::make_shared<Command>("Xóa", this, 10001, std::any(entry)));
    openRowMenu(std::move(menu));
    showFriendInfo(*entry);
}

void TabPanel::selectTopRow() {
    if (selectedRow < -1) return;
    // In this mode the server gets the list's name and the row number, and no menu opens; the
    // entries matter only in the other mode.
    if (topListRequestMode) {
        RequestSender::getInstance().topListAction(topListName, int8_t(selectedRow));
        return;
    }
    const auto entry = list15.get(selectedRow);
    if (!entry) return;
    Commands menu;
    menu.add(std::make_shared<Command>("Thách đấu", this, 9999, std::any(entry)));
    openRowMenu(std::move(menu));
    showTopDetail(*entry);
}

void TabPanel::selectFlagRow() {
    if (selectedRow < 0) return;
    // The two commands carry no payload, so the picked row has to be kept here for later use.
    entryIndex = selectedRow;
    Commands menu;
    menu.add(std::make_shared<Command>("Đổi cờ", this, 10030));
    menu.add(std::make_shared<Command>("Đóng", this, 10031));
    openRowMenu(std::move(menu));
}

void TabPanel::selectNotice() {
    const auto notice = bossNotices.get(selectedRow);
    if (selectedRow < 0 || !notice) return;
    // The index and the read mark are both in place before the detail opens.
    noticeIndex = selectedRow;
    notice->markRead();
    openNoticeDetail();
}

void TabPanel::selectDiscipleBagRow(bool second) {
    switch (currentTab) {
        case 0: {
            // The worn list of either disciple has no page row, so selectedRow is the slot index
            // itself.
            const auto item = at((second ? Char::pet2() : Char::pet())->worn, selectedRow);
            Commands menu;
            if (item) menu.add(std::make_shared<Command>("Bỏ ra", this, second ? 2008 : 2006, std::any(item)));
            showItemMenu(item, std::move(menu));
            break;
        }
        case 1: showPetPotentialMenu(); break;
        case 2: doPetOrder(); break;
        default: selectBagRow(); break;
    }
}
