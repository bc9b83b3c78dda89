// The panel's commands: what each action id of its menus, its close button and the dialogs it
// opens asks of the server, with the slot arithmetic of the bag and chest lists. A command whose
// argument is of another kind, or whose row no longer holds its item, sends nothing.
#include <optional>
#include <string>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemActionArgs.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"
#include "world/RankEntry.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

// Rows to a slot page. With one heading row above the slots, row 3 of page 1 is list position 3 +
// 20 - 1 = 22; in the figure bag, which has no such row, it is 23.
constexpr int32_t kPageSize = 20;
constexpr int32_t kSpecialSkill = 4;
// The text line's lengths: an amount, any other text.
constexpr int32_t kAmountLength = 9, kTextLength = 500;

RequestSender& requests() { return RequestSender::getInstance(); }

// The pointer form of any_cast gives null on a mismatch instead of throwing. The match is on the
// exact type: the argument must have been stored as shared_ptr<T>, so a pointer to a derived or
// const type does not count. A null result therefore means either a wrong kind or a stored null
// pointer, and callers treat both alike.
template <class T>
std::shared_ptr<T> argOf(const std::any& a) {
    if (const auto* p = std::any_cast<std::shared_ptr<T>>(&a)) return *p;
    return nullptr;
}

// No conversion takes place: an int8_t or int16_t stored in the argument gives nullopt, so menus
// must store an int32_t.
std::optional<int32_t> intOf(const std::any& a) {
    if (const auto* p = std::any_cast<int32_t>(&a)) return *p;
    return std::nullopt;
}

using Items = std::vector<std::shared_ptr<Item>>;

// The slot still holds the item the menu was opened on (a refreshed list holds new items).
bool holds(const Items& list, int32_t index, const std::shared_ptr<Item>& item) {
    // Items are compared by pointer, not by content, so an equal item in a refreshed list fails.
    // The null test keeps an empty slot from matching a missing item, and the sign test must come
    // before the cast to size_t, since the heading row gives index -1.
    return item && index >= 0 && size_t(index) < list.size() && list[size_t(index)] == item;
}

// An item without a template gets -1, which matches neither id in closesPanel.
int16_t templateIdOf(const Item& item) { return item.template_ ? item.template_->templateId : int16_t(-1); }

// Using these items ends the panel.
bool closesPanel(const Item& item) {
    const int16_t id = templateIdOf(item);
    return id == 193 || id == 194;
}

// The two values go into the use and sell requests unchanged. Chest items have no BagSlot: their
// commands send place 2 with the index from chestSlot.
struct BagSlot {
    int8_t place;  // 0 worn, 1 bag
    int8_t index;
};

// The worn or bag slot of the selected row, when it holds the item.
std::optional<BagSlot> rowSlot(const TabPanel& p, const std::shared_ptr<Item>& item) {
    // The list runs through the worn items first and the bag after them. With 10 worn items and a
    // heading row, row 10 of page 0 is worn slot 9, while row 12 is bag slot 12 - 1 - 10 = 1.
    const auto me = Char::me();
    const int32_t worn = int32_t(me->worn.size());
    if (p.isWornRow(p.selectedRow, p.slotPage, worn)) {
        const int32_t i = p.listIndex();
        if (!holds(me->worn, i, item)) return std::nullopt;
        return BagSlot{0, int8_t(i)};
    }
    const int32_t i = p.bagIndex(p.selectedRow, p.slotPage, worn);
    if (!holds(me->bag, i, item)) return std::nullopt;
    return BagSlot{1, int8_t(i)};
}

// The worn slot of the selected row and the bag slot of the selected row, each when it holds the item.
std::optional<int8_t> wornSlot(const TabPanel& p, const std::shared_ptr<Item>& item) {
    // Worn rows exist on page 0 only, where listIndex equals the position isWornRow has tested, so
    // the same index serves for the worn list.
    const int32_t i = p.listIndex();
    if (!p.isWornRow(p.selectedRow, p.slotPage, int32_t(Char::me()->worn.size())) || !holds(Char::me()->worn, i, item))
        return std::nullopt;
    return int8_t(i);
}

// Refuses worn rows, so for one row at most one of wornSlot and bagSlot gives a value. Commands
// that move an item out of the bag use this one; those that accept either place use rowSlot.
std::optional<int8_t> bagSlot(const TabPanel& p, const std::shared_ptr<Item>& item) {
    const auto me = Char::me();
    const int32_t worn = int32_t(me->worn.size());
    const int32_t i = p.bagIndex(p.selectedRow, p.slotPage, worn);
    if (p.isWornRow(p.selectedRow, p.slotPage, worn) || !holds(me->bag, i, item)) return std::nullopt;
    return int8_t(i);
}

std::optional<int8_t> chestSlot(const TabPanel& p, const std::shared_ptr<Item>& item) {
    // The chest list has no worn part in front, so the list position is the slot itself.
    const int32_t i = p.listIndex();
    if (!holds(Char::me()->box, i, item)) return std::nullopt;
    return int8_t(i);
}

// The pet's worn slot of the selected row.
std::optional<int8_t> petSlot(const TabPanel& p, const Char& pet, const std::shared_ptr<Item>& item) {
    // The pet's list uses the row as it stands, with no page and no heading row taken off: row 0
    // is worn slot 0.
    if (!holds(pet.worn, p.selectedRow, item)) return std::nullopt;
    return int8_t(p.selectedRow);
}

// The item is still one of the own character's listings.
bool listed(const std::shared_ptr<Item>& item) {
    // Looks through all shop tabs for the very same object. Once a tab has been filled with new
    // items, a pointer kept from before no longer counts as listed.
    if (!item) return false;
    for (const auto& tab : Char::me()->shopTabs)
        for (const auto& i : tab)
            if (i == item) return true;
    return false;
}

// The lists and flags of combining and trading are kept on the main panel, so a command run from
// the second panel must work on that one. Without a main panel the caller stands in for it.
TabPanel& firstPanel(TabPanel& self) { return GameCanvas::panel ? *GameCanvas::panel : self; }

std::string freeUpgradeText(const Skill& skill) {
    return "Khi có " + std::to_string(skill.powerRequired) + " tiềm năng, bạn sẽ được nâng cấp miễn phí " +
           skill.moreInfo + ". Ngoài ra bạn có thể mua Bí Kíp từ Tesik để học nhanh";
}

bool isSpecial(const Skill& skill) {
    const auto t = skill.getTemplate();
    // A skill without a template counts as an ordinary one and gets the free upgrade text.
    return t && t->type == kSpecialSkill;
}

}  // namespace

// ---------------------------------------------------------------- slot arithmetic

int32_t TabPanel::listIndex() const { return selectedRow + slotPage * kPageSize - (isFigureBag() ? 0 : 1); }

// False for the heading row, whose position is -1, and for every page after the first.
bool TabPanel::isWornRow(int32_t row, int32_t page, int32_t worn) const {
    if (page != 0) return false;
    const int32_t i = row - (isFigureBag() ? 0 : 1);
    return i >= 0 && i < worn;
}

// The result is negative for the heading row and for worn rows; callers leave it to holds to
// refuse those. With 10 worn items and a heading row, row 3 of page 1 is bag slot 3 + 20 - 1 - 10
// = 12.
int32_t TabPanel::bagIndex(int32_t row, int32_t page, int32_t worn) const {
    return row + page * kPageSize - (isFigureBag() ? 0 : 1) - worn;
}

// ---------------------------------------------------------------- the server's questions

void TabPanel::confirmItemUse(int8_t kind, const std::string& text, int8_t where, int32_t index) {
    GameCanvas::endDialog();
    // The server's values travel inside the "Có" command and come back as the argument of action
    // 2004, so the answer does not depend on which row is selected by then. "Không" runs 4005,
    // which only ends the dialog.
    auto args = std::make_shared<ItemActionArgs>();
    args->values[ItemActionArgs::kIndex] = index;
    args->values[ItemActionArgs::kPlace] = where;
    args->values[ItemActionArgs::kKind] = kind;
    GameCanvas::showDialog(text, std::make_shared<Command>("Có", this, 2004, std::any(args)),
                           std::make_shared<Command>("Không", this, 4005));
}

// Works like confirmItemUse, with 3003 as the answer. No place is stored, since 3003 reads just
// the kind and the index.
void TabPanel::confirmItemSale(int8_t kind, const std::string& text, int16_t index) {
    auto args = std::make_shared<ItemActionArgs>();
    args->values[ItemActionArgs::kIndex] = index;
    args->values[ItemActionArgs::kKind] = kind;
    GameCanvas::showDialog(text, std::make_shared<Command>("Có", this, 3003, std::any(args)),
                           std::make_shared<Command>("Không", this, 4005));
}

// ---------------------------------------------------------------- the text line

ChatTextField& TabPanel::ensureInputField(ChatInputHandler* handler) {
    // The line is made on first use and then kept, so its position and commands are set up once.
    if (!inputField) {
        inputField = std::make_shared<ChatTextField>();
        inputField->field.y = GameCanvas::height - 35 - ScreenBase::textFieldHeight;
        inputField->handler = handler;
        inputField->setUpCommands();
    }
    // A handler already set stays in force; the one passed in counts only while the line has none.
    if (!inputField->handler) inputField->handler = handler;
    return *inputField;
}

// Every prompt shares this one line, so title, hint, text, mode and length are all set anew each
// time; whatever is left out would carry over from the previous prompt.
void TabPanel::openPrompt(ChatInputHandler* handler, const std::string& title, const std::string& hint, int32_t mode,
                          int32_t maxLength) {
    auto& line = ensureInputField(handler);
    line.title = title;
    // The classic field shows its name while empty: the hint (the new look its placeholder).
    line.field.title = hint;
    line.field.placeholder = hint;
    line.field.setText("");
    line.field.setInputMode(mode);
    line.field.maxLength = maxLength;
    line.setShowing(true);
    // The device keyboard opens for it on phones.
    line.field.setFocus(true);
    // Must follow the assignment of the hint above, which it replaces on this platform.
    if (Main::isWindowsPhone) line.field.title = title;
    // Passes the line's own handler rather than the parameter, as ensureInputField may have kept
    // an earlier one.
    if (Main::isIPhone) line.open(line.handler, "");
}

void TabPanel::askTradeQuantity() {
    openPrompt(&firstPanel(*this), "Nhập số lượng muốn giao dịch", "Nhập số lượng", TextInput::INPUT_NUMBER, kTextLength);
}

void TabPanel::askTradeMoney() {
    // Nine digits hold the amount to 999,999,999, which still fits an int32_t.
    openPrompt(&firstPanel(*this), "Nhập số tiền muốn giao dịch", "Nhập số tiền", TextInput::INPUT_NUMBER, kAmountLength);
}

// ---------------------------------------------------------------- the commands

void TabPanel::onAction(int32_t actionId, const std::any& argument) {
    // Dropping the second panel (a close) must not end this object while it runs.
    [[maybe_unused]] const auto self = isSecondPanel() ? GameCanvas::panel2 : nullptr;
    // The ranges do not overlap. Ids that match none of them, unknown ones included, end in
    // socialAction, whose default does nothing. A new id must fall into the range of the method
    // that handles it.
    if (actionId >= 1000 && actionId < 4000) itemAction(actionId, argument);
    else if (actionId >= 6000 && actionId < 8000) combineOrTradeAction(actionId, argument);
    else if (actionId >= 30001 && actionId <= 30003) {
        static constexpr const char* kTraces[] = {"nhan do", "xoa do", "nhan tat"};
        GameUtil::debugLog(kTraces[actionId - 30001]);
        // The offset from 30001 picks both the trace text and the request's kind: 30002 logs "xoa
        // do" and sends 1. The selected row goes where the shop commands send a template id.
        requests().buyItem(int8_t(actionId - 30001), int16_t(selectedRow), 0);
    }
    else if ((actionId >= 10012 && actionId <= 10018) || (actionId >= 11000 && actionId <= 11002))
        consignmentAction(actionId, argument);
    else socialAction(actionId, argument);
}

void TabPanel::itemAction(int32_t actionId, const std::any& argument) {
    const auto me = Char::me();
    // Null for ids that carry something else, such as 2004 and 3003. The slot helpers refuse a
    // null item; the cases that do without them test it themselves.
    const auto item = argOf<Item>(argument);
    auto& rs = requests();
    // The first argument of moveItem decides which list the index counts in: 0 the chest, 1, 4, 6
    // and 8 the bag, 3 and 5 the worn items, 7 and 9 a pet's worn items. Each code must stay
    // paired with the helper for that list.
    switch (actionId) {
        case 1000:
            if (const auto i = chestSlot(*this, item)) rs.moveItem(0, *i);
            break;
        case 1001:
            if (const auto i = bagSlot(*this, item)) rs.moveItem(1, *i);
            break;
        case 1002:
            if (const auto i = wornSlot(*this, item)) rs.moveItem(3, *i);
            break;
        case 1003: close(); break;
        case 2000:
            if (const auto i = bagSlot(*this, item)) rs.moveItem(4, *i);
            break;
        case 2001:
            if (const auto s = rowSlot(*this, item)) {
                GameUtil::debugLog("use item");
                rs.useItem(0, s->place, s->index, -1);
                // rowSlot gives a slot only for a non-null item, so the dereference needs no test
                // of its own. The request goes out before the panel closes.
                if (closesPanel(*item)) firstPanel(*this).close();
            }
            break;
        case 2002:
            if (const auto i = wornSlot(*this, item)) rs.moveItem(5, *i);
            break;
        case 2003:
            if (const auto s = rowSlot(*this, item)) {
                GameUtil::debugLog("remove item");
                rs.useItem(1, s->place, s->index, -1);
            }
            break;
        case 2004:
            if (const auto args = argOf<ItemActionArgs>(argument)) {
                GameCanvas::endDialog();
                // Kind 0 is answered with 3, any other kind with 2. Place and index are those the
                // server named in its question, not the selected row's.
                rs.useItem(args->kind() == 0 ? 3 : 2, int8_t(args->place()), int8_t(args->index()), -1);
            }
            break;
        case 2005:
        case 2007:
            if (const auto i = bagSlot(*this, item)) rs.moveItem(actionId == 2005 ? 6 : 8, *i);
            break;
        case 2006:
        case 2008:
            if (const auto i = petSlot(*this, *(actionId == 2006 ? Char::pet() : Char::pet2()), item))
                rs.moveItem(actionId == 2006 ? 7 : 9, *i);
            break;
        case 2010:
            if (const auto i = chestSlot(*this, item)) {
                // Place 2 stands for the chest here, beside 0 and 1 of BagSlot.
                rs.useItem(0, 2, *i, -1);
                if (closesPanel(*item)) firstPanel(*this).close();
            }
            break;
        case 2011:
            if (const auto i = chestSlot(*this, item)) rs.useItem(1, 2, *i, -1);
            break;
        case 3000:
            // Buying goes by template id, not by slot, so the item need not be in any list of the
            // character; it only has to be there.
            if (item) {
                GameUtil::debugLog("mua do");
                rs.buyItem(0, templateIdOf(*item), 0);
            }
            break;
        case 3001:
            if (item) {
                GameCanvas::messageDialog->showWait();
                rs.buyItem(1, templateIdOf(*item), 0);
            }
            break;
        case 3002:
            // Ended before the row is checked, so the dialog goes away even when the item has
            // moved and nothing is sold.
            GameCanvas::endDialog();
            if (const auto s = rowSlot(*this, item)) rs.sellItem(0, s->place, s->index);
            break;
        case 3003:
            if (const auto args = argOf<ItemActionArgs>(argument)) {
                GameCanvas::endDialog();
                // The kind kept by confirmItemSale goes where 3002 sends the place.
                rs.sellItem(1, int8_t(args->kind()), int16_t(args->index()));
            }
            break;
        case 3004:
        case 3005:
            if (item) rs.buyItem(3, templateIdOf(*item), 0);
            break;
        // Nothing is sent: the item is only remembered, and an argument of another kind clears the
        // one remembered before.
        case 3006: ModSettings::buyItem = item; break;
        default: break;
    }
}

void TabPanel::combineOrTradeAction(int32_t actionId, const std::any& argument) {
    auto& first = firstPanel(*this);
    auto& rs = requests();
    // Handled ahead of the item test below, which would drop it when it carries no item. The flag
    // is already set when close runs.
    if (actionId == 7002) {
        first.tradeConfirmed = true;
        GameCanvas::endDialog();
        rs.trade(7, -1, -1, -1);
        first.close();
        return;
    }
    const auto item = argOf<Item>(argument);
    if (!item) return;
    switch (actionId) {
        case 6000: {
            // Duplicates are judged by template, so a second stack of the same kind is refused
            // too, not just the same object.
            for (const auto& listed : first.combineItems)
                if (listed && templateIdOf(*listed) == templateIdOf(*item)) {
                    GameCanvas::showOkDialog("Đã có vật phẩm này");
                    return;
                }
            item->panelMark = true;
            first.combineItems.add(item);
            // The list is measured again only while its tab is showing.
            if (first.currentTab == 0) first.sizeCombineList();
            if (ModSettings::autoCrystallize) ModSettings::crystallizeTarget = item;
            break;
        }
        case 6001:
            if (!first.combineItems.contains(item)) return;
            item->panelMark = false;
            first.combineItems.remove(item);
            if (first.currentTab == 0) first.sizeCombineList();
            if (ModSettings::autoCrystallize) {
                ModSettings::crystallizeTarget.reset();
                // Both star counts go back to -1 along with the target, so none of them outlives
                // the item taken out.
                ModSettings::targetStars = ModSettings::currentStars = -1;
            }
            break;
        // Nothing is marked, added or sent until every check has passed: the trade is unlocked,
        // the bag row still holds the item, its slot is not offered yet, and it is a single item.
        case 7000: {
            if (first.tradeLocked) {
                GameCanvas::showOkDialog("Vui lòng mở khóa trước khi sử dụng vật phẩm để giao dịch");
                return;
            }
            const auto slot = bagSlot(*this, item);
            if (!slot) return;
            // Offers are separate objects, not the bag's own items, so a repeat is found by
            // inventory index and not by pointer.
            for (const auto& offered : first.tradeOwnItems)
                if (offered && offered->inventoryIndex == item->inventoryIndex) {
                    GameCanvas::showOkDialog("Đã có vật phẩm này");
                    return;
                }
            // A stack of two or more is kept as selectedItem while its quantity is asked for; this
            // path neither marks it nor sends anything.
            if (item->quantity >= 2) {
                selectedItem = item;
                askTradeQuantity();
                return;
            }
            item->panelMark = true;
            // The offer names the slot; a single item goes with the quantity 0.
            auto offer = std::make_shared<Item>();
            offer->template_ = item->template_;
            offer->options = item->options;
            offer->inventoryIndex = item->inventoryIndex;
            first.tradeOwnItems.add(offer);
            rs.trade(2, -1, int8_t(offer->inventoryIndex), offer->quantity);
            break;
        }
        case 7001: {
            // The argument here is the offer made under 7000, not the bag item. That is why the
            // bag must be searched by inventory index to clear the mark there.
            if (!first.tradeOwnItems.contains(item)) return;
            item->panelMark = false;
            // The bag item it was offered from is free again.
            for (const auto& bagItem : Char::me()->bag)
                if (bagItem && bagItem->inventoryIndex == item->inventoryIndex) bagItem->panelMark = false;
            first.tradeOwnItems.remove(item);
            if (first.currentTab == 1) first.sizeTradeList(true);
            // Code 4 takes back what code 2 offered, naming the same inventory index; -1 fills the
            // arguments without a use here.
            rs.trade(4, -1, int8_t(item->inventoryIndex), -1);
            break;
        }
        default: break;
    }
}

void TabPanel::consignmentAction(int32_t actionId, const std::any& argument) {
    auto& rs = requests();
    if (actionId == 10012 || actionId == 10013) {
        // The sale works on selectedItem and ignores the argument. A single item is asked for its
        // price at once, a stack for its quantity first.
        if (!selectedItem) return;
        const bool gold = actionId == 10012;
        // The second panel answers the prompt when there is one, unlike the trade prompts, which
        // go to the main panel.
        ChatInputHandler* handler = GameCanvas::panel2 ? GameCanvas::panel2.get() : &firstPanel(*this);
        // The blanks after the quantity title tell the gold and the gem sale apart.
        if (selectedItem->quantity == 1)
            openPrompt(handler, gold ? "Bán bằng vàng" : "Bán bằng ngọc", "Nhập số tiền", TextInput::INPUT_NUMBER, kAmountLength);
        else
            openPrompt(handler, gold ? "Nhập số lượng " : "Nhập số lượng  ", "Nhập số lượng", TextInput::INPUT_NUMBER,
                       kAmountLength);
        return;
    }
    if (actionId == 11000 || actionId == 11001) {
        // Comes before the test, because a failed test opens a dialog of its own that would
        // otherwise be ended with this one.
        GameCanvas::endDialog();
        // The listing may have left the list (a new page, a closed panel) since the prompt.
        if (!listed(selectedItem)) {
            GameCanvas::showOkDialog("Nhập sai số tiền, vui lòng nhập lại");
            return;
        }
        // 11000 sends a quantity of 1, while 11001 sends the quantity stored on the item.
        rs.consign(0, int16_t(selectedItem->itemId), 1, selectedItem->panelValue2,
                   actionId == 11000 ? 1 : selectedItem->requestedQuantity);
        return;
    }
    if (actionId == 11002) {
        // The line exists only once a prompt has been opened, hence the test.
        if (inputField) inputField->setShowing(false);
        GameCanvas::endDialog();
        return;
    }
    const auto item = argOf<Item>(argument);
    if (!item) return;
    // Listings are named to the server by item id, not by row or slot, so a changed order does not
    // matter.
    const auto id = int16_t(item->itemId);
    switch (actionId) {
        case 10014: rs.consign(1, id, -1, -1, -1); break;
        case 10015: rs.consign(2, id, -1, -1, -1); break;
        // The third argument goes with the price: 0 with the gold price, 1 with the gem price. The
        // two must be changed together.
        case 10016: rs.consign(3, id, 0, item->priceGold, -1); break;
        case 10017: rs.consign(3, id, 1, item->priceGems, -1); break;
        case 10018: rs.consign(5, id, -1, -1, -1); break;
        // Returns instead of breaking, so the wait notice appears only after a request has been
        // sent.
        default: return;
    }
    NoticeBox::showWait();
}

void TabPanel::socialAction(int32_t actionId, const std::any& argument) {
    auto& rs = requests();
    switch (actionId) {
        case 4000:
            if (const auto clan = argOf<ClanRecord>(argument)) {
                GameCanvas::endDialog();
                rs.clanChat(2, "", clan->id);
            }
            break;
        case 4001:
            if (const auto clan = argOf<ClanRecord>(argument)) {
                NoticeBox::showWait();
                clanNotice = "Xin chờ";
                rs.clanMembers(clan->id);
            }
            break;
        // 4005 is the "Không" of the use and sale questions above; all three ids just end the
        // dialog.
        case 4005:
        case 4007:
        case 10020: GameCanvas::endDialog(); break;
        case 4006:
            if (const auto entry = argOf<ClanMessage>(argument)) rs.clanGiveBeans(entry->messageId);
            break;
        case 5001:
        case 5002:
        case 5003:
        case 5004:
            if (const auto member = argOf<MemberInfo>(argument)) {
                // Indexed from 5001: 5002 sends 1 and 5004 sends -1. Another id in this group
                // needs another entry here.
                static constexpr int8_t kRoles[] = {0, 1, 2, -1};
                rs.clanMemberCommand(member->charId, kRoles[actionId - 5001]);
            }
            break;
        case 8001:
            if (const auto entry = argOf<InfoMessage>(argument); entry && entry->speaker)
                openPrompt(&firstPanel(*this), "Chat player", "Chat với " + entry->speaker->name, TextInput::INPUT_TEXT,
                           kTextLength);
            break;
        case 8002:
        case 8003:
            // An entry may come without a speaker, so both are tested before the character's id is
            // read.
            if (const auto entry = argOf<InfoMessage>(argument); entry && entry->speaker)
                rs.friendAction(actionId == 8002 ? 2 : 1, entry->speaker->charId);
            break;
        case 8004:
            if (const auto id = intOf(argument)) rs.sendRequest18(*id);
            break;
        case 8010:
            ModSettings::openNumberPrompt("Nhập số sao cần đập", "Chỉ được nhập số", &ensureInputField(this));
            break;
        case 8011: {
            // The text is stored as a plain std::string, not behind a shared_ptr, so argOf does
            // not apply. Any other kind, a string literal included, leaves the option empty, and
            // the prompt still opens.
            const auto* text = std::any_cast<std::string>(&argument);
            ModSettings::innerPowerOption = text ? *text : std::string();
            ModSettings::openNumberPrompt("Nhập chỉ số mong muốn", "Chỉ nhập số", &ensureInputField(this));
            break;
        }
        case 9000:
        case 9006:
        case 9007: {
            // One step for 9000, ten for 9006, a hundred for 9007; the selected row tells which
            // potential is raised.
            const int16_t amount = actionId == 9000 ? 1 : actionId == 9006 ? 10 : 100;
            // Without an int32_t argument 16 is sent in its place, so this command sends a request
            // either way.
            rs.raisePotential(int8_t(intOf(argument).value_or(16)), int8_t(selectedRow), amount);
            GameCanvas::endDialog();
            NoticeBox::showWait();
            break;
        }
        // Only explains how the skill is raised or learned; no request goes out.
        case 9002:
        case 9004:
            if (const auto skill = argOf<Skill>(argument)) {
                const char* special = actionId == 9002
                                          ? "Khi đạt tối đa thành thạo, hãy đến Ostrel (Hành tinh Dumar) để nâng cấp tuyệt kỹ"
                                          : "Tới Ostrel (Hành tinh Dumar) để học tuyệt kỹ";
                GameCanvas::showOkDialog(isSpecial(*skill) ? std::string(special) : freeUpgradeText(*skill));
            }
            break;
        case 9003:
            // Expects the template, unlike the two cases above, which take the Skill itself.
            if (const auto skill = argOf<SkillTemplate>(argument)) {
                auto& game = GameScr::getInstance();
                // Touch devices other than a PC choose a slot on the screen; the rest choose a
                // key.
                if (!GameCanvas::isTouch || Main::isPC) game.openKeySlotMenu(skill->type);
                else game.openScreenSlotMenu(skill->type);
            }
            break;
        case 9999:
            if (const auto entry = argOf<RankEntry>(argument)) rs.sendChallenge(entry->playerId);
            break;
        case 10000:
        case 10001:
            if (const auto entry = argOf<InfoMessage>(argument); entry && entry->speaker) {
                rs.enemyAction(actionId == 10000 ? 1 : 2, entry->speaker->charId);
                // 10000 hides the main panel at once, while 10001 keeps it and shows the wait
                // notice.
                if (actionId == 10000) firstPanel(*this).hide();
                else NoticeBox::showWait();
            }
            break;
        case 10019: logOut(); break;
        case 10030:
            rs.changeFlag(1, int8_t(selectedRow));
            firstPanel(*this).hide();
            break;
        // Only drops the connection; the stored account stays, unlike with logOut.
        case 10031: GameSession::getInstance().close(); break;
        case 170391:
            // Clearing must come first, as the level is written into the same storage. It is 1
            // from zoom 2 upwards, otherwise 0, and is there for the next start.
            Rms::clearAll(true);
            Rms::saveInt("levelScreenKN", DrawContext::zoom >= 2 ? 1 : 0);
            Main::exitApp();
            break;
        default: break;
    }
}

// Closes the session before anything else, then clears the account both in storage and on the
// login screen.
void TabPanel::logOut() {
    GameSession::getInstance().close();
    // Nothing of the account stays: the name emptied, the sealed password removed.
    Rms::saveText("acc", "");
    Rms::deleteFile("pass");
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    auto& login = *GameCanvas::loginScr;
    // The login screen may be one that was used before, so the typed name and password and the
    // guest mode are reset before it shows.
    login.accountField.setText("");
    login.passwordField.setText("");
    login.guestMode = false;
    login.show();
    GameCanvas::endDialog();
    // Off the screen whatever list the panel showed (a close would go back to the main tabs).
    hide();
}
