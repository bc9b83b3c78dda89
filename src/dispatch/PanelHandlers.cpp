/*
 * Reads the server's messages about shops, bag, chest, trade, combining, clans, disciples and
 * ranked or notice lists, and brings them to the panels. Small readers turn bytes into records;
 * handlers store these on the own character or the panel, then open the panel or size a list that
 * is already shown. Storing comes before opening or sizing, because the panel works from the
 * stored lists. The same data serves the classic TabPanel and the new interface's panels, and
 * GameCanvas::isNewInterface picks the one to show it where both exist.
 */
#include "dispatch/PanelHandlers.h"

#include <memory>
#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "core/ClanMessage.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/RecordHandlers.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "media/ClanRecord.h"
#include "media/TextFlagRecord.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "ui2/IvraChest.h"
#include "ui2/IvraClanRequests.h"
#include "ui2/IvraUpgrade.h"
#include "ui2/MailPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplateTable.h"
#include "world/MemberInfo.h"
#include "world/MissionEntry.h"
#include "world/Npc.h"
#include "world/RankEntry.h"
#include "world/SkillTable.h"

namespace {

using Items = std::vector<std::shared_ptr<Item>>;

// Smallest records, checked against the bytes left before each one is read.
constexpr int32_t kMinSlot = 2, kMinShopItem = 19, kMinPerson = 13, kMinClan = 20, kMinMember = 25,
                  kMinRank = 26, kMinMission = 7, kMinClanMessage = 14, kMinTravel = 4;

// For handlers that cannot go on without the classic panel. Refreshes that may find no panel use
// eachPanel instead.
TabPanel& panel() { return checkedRef(GameCanvas::panel, "classic panel"); }

// The panels that stand: the first, then a second one.
template <class Fn>
void eachPanel(Fn&& fn) {
    // The copied shared pointers keep both panels alive while fn runs, even if it makes GameCanvas
    // let go of one. A second panel opened by fn during the walk is not visited.
    const auto first = GameCanvas::panel, second = GameCanvas::panel2;
    if (first) fn(*first);
    if (second) fn(*second);
}

std::vector<std::shared_ptr<Item>> readSlotList(DataReader& r) {
    Items slots;
    // Empty slots stay in the list as null. The list index is therefore the server's slot index,
    // which the one-slot updates and the combine choice rely on.
    bounded::records(r, r.readUnsignedByte(), kMinSlot, [&](int32_t i) { slots.push_back(RecordHandlers::readSlot(r, i)); });
    return slots;
}

// A shop item; none for a kind the item table lacks (read all the same).
std::shared_ptr<Item> readShopItem(DataReader& r) {
    // The fixed part is 2 + 4 x 4 + 1 = 19 bytes, which is kMinShopItem. The template is looked up
    // last, so an unknown id still has its whole record read and the next item starts at the right
    // byte.
    const int16_t templateId = r.readShort();
    auto item = std::make_shared<Item>();
    item->itemId = r.readInt();
    item->priceGold = r.readInt();
    item->priceGems = r.readInt();
    item->quantity = r.readInt();
    // An option is two 4-byte numbers, hence 8 bytes for each one counted.
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 8);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = r.readInt(), param = r.readInt();
        try {
            // Both numbers are read before the option is built, so skipping an unknown one does
            // not shift the next. Read errors are not caught here and end the item.
            item->options.emplace_back(id, param);
        } catch (const CheckError&) {
            GameUtil::debugLog("option " + std::to_string(id) + " unknown, skipped");
        }
    }
    item->template_ = ItemTemplateTable::getTemplate(templateId);
    return item->template_ ? item : nullptr;
}

bool readShopItems(DataReader& r, Items& out) {
    return bounded::records(r, r.readUnsignedByte(), kMinShopItem, [&](int32_t i) {
        if (auto item = readShopItem(r)) {
            // The index is the item's place in the message, not in out. If the second of three
            // items is unknown, the two kept ones carry 0 and 2.
            item->inventoryIndex = i;
            out.push_back(std::move(item));
        }
    });
}

// A friend or an enemy: the character, its power text and whether it is online.
std::shared_ptr<InfoMessage> readPerson(DataReader& r) {
    // This Char serves as a holder for the name and the look in the list; it is not put on the
    // map.
    auto c = std::make_shared<Char>();
    c->charId = r.readInt();
    c->name = bounded::userText(r);
    c->headId = r.readShort();
    c->bodyId = r.readShort();
    c->legId = r.readShort();
    auto entry = std::make_shared<InfoMessage>(bounded::userText(r));
    entry->online = r.readBool();
    entry->speaker = std::move(c);
    return entry;
}

void readPersons(DataReader& r, ObjectList<std::shared_ptr<InfoMessage>>& out) {
    ObjectList<std::shared_ptr<InfoMessage>> list;
    bounded::records(r, r.readUnsignedByte(), kMinPerson, [&](int32_t) { list.add(readPerson(r)); });
    // The panel's former list stays until reading is over, then is replaced whole, also by an
    // empty one.
    out = std::move(list);
}

std::shared_ptr<ClanRecord> readClan(DataReader& r) {
    auto c = std::make_shared<ClanRecord>();
    c->id = r.readInt();
    // The icon and both member counts are read unsigned: a byte of 200 stays 200 instead of
    // becoming -56.
    c->iconId = r.readUnsignedByte();
    c->name = bounded::userText(r);
    c->slogan = bounded::userText(r);
    c->leaderName = bounded::userText(r);
    c->powerText = bounded::userText(r);
    c->memberCount = r.readUnsignedByte();
    c->maxMembers = r.readUnsignedByte();
    c->level = r.readByte();
    c->founded = r.readInt();
    return c;
}

bool readMembers(DataReader& r, ObjectList<std::shared_ptr<MemberInfo>>& out) {
    ObjectList<std::shared_ptr<MemberInfo>> list;
    const bool whole = bounded::records(r, r.readUnsignedByte(), kMinMember, [&](int32_t) {
        auto m = std::make_shared<MemberInfo>();
        m->charId = r.readInt();
        m->headId = r.readShort();
        m->avatarId = r.readShort();
        m->bodyId = r.readShort();
        m->legId = r.readShort();
        m->memberName = bounded::userText(r);
        m->role = r.readByte();
        m->powerText = bounded::userText(r);
        m->contribution = r.readInt();
        m->points = r.readInt();
        list.add(std::move(m));
    });
    // The members read so far replace the list even when it was cut. The result tells the caller
    // whether the reader stands right behind the list, which ownClan needs before it reads on.
    out = std::move(list);
    return whole;
}

// The panel shows the clan tab: its list is sized again.
void resizeClanTab() {
    eachPanel([](TabPanel& p) {
        // Tab 3 is taken as the clan tab only while the main panel has five tabs; with another
        // number of tabs nothing is sized.
        if (p.isShown && p.panelType == TabPanel::MAIN && p.currentTab == 3 && TabPanel::mainTabs.size() == 5)
            p.sizeClanList();
    });
}

// A shown bag list is sized again for the bag as it is now, keeping its row; a whole new bag
// shown on the main panel's bag tab refreshes that tab as a setting change does.
void resizeShownBags(bool wholeBag) {
    eachPanel([wholeBag](TabPanel& p) {
        if (!p.isShown || !p.showsBag()) return;
        if (wholeBag && p.panelType == TabPanel::MAIN) {
            p.refreshBagTab();
            return;
        }
        if (p.panelType == TabPanel::SHOP) {
            p.sizeShopTab();
            return;
        }
        // The row is saved before sizing and put back after it, limited to the last row: row 20 in
        // a list that now has 15 rows becomes 14. An empty list gives -1.
        const int32_t row = p.selectedRow;
        p.sizeBag(false);
        p.selectedRow = std::min(row, p.rowCount - 1);
    });
}

void resizeShownChest() {
    eachPanel([](TabPanel& p) {
        // Tab 0 of the chest panel lists the chest's box; with another tab in view there is
        // nothing to size. The row is kept as for the bag.
        if (!p.isShown || p.panelType != TabPanel::CHEST || p.currentTab != 0) return;
        const int32_t row = p.selectedRow;
        p.sizeChestBox();
        p.selectedRow = std::min(row, p.rowCount - 1);
    });
}

// One slot's new quantity; below 1 the slot is empty. The slot's index.
int32_t setSlotQuantity(Items& slots, DataReader& r) {
    const int8_t index = r.readByte();
    const int32_t quantity = r.readInt();
    // Both fields are read before the index is checked against the list. The slot is taken by
    // reference, so the changes below reach the stored list.
    auto& slot = checkedAt(slots, index, "slot index");
    // A message can change or empty a slot but not fill an empty one, as it carries no item.
    if (!slot) return index;
    if (quantity < 1) slot.reset();
    else slot->quantity = quantity;
    return index;
}

void readDisciple(DataReader& r, Char& pet) {
    // The fields go straight into the given record in wire order, so adding or moving a field here
    // must match the message. The worn items and the skills are each read aside and replace the
    // former list as a whole.
    pet.petMode = r.readByte();
    pet.headId = r.readShort();
    pet.bodyId = r.readShort();
    pet.legId = r.readShort();
    pet.name = bounded::userText(r);
    pet.hp = r.readLong();
    pet.hpFull = r.readLong();
    pet.mp = r.readLong();
    pet.mpFull = r.readLong();
    pet.power = r.readLong();
    pet.potential = r.readLong();
    pet.damage = r.readLong();
    pet.defence = r.readInt();
    pet.critical = r.readInt();
    pet.worn = readSlotList(r);
    ObjectList<std::shared_ptr<Skill>> skills;
    bounded::records(r, r.readUnsignedByte(), 2, [&](int32_t) {
        // Ids the skill table does not know are left out, so the list can be shorter than the
        // count sent.
        if (auto s = SkillTable::getSkill(r.readShort())) skills.add(std::move(s));
    });
    pet.skills = std::move(skills);
}

void readNotices(DataReader& r) {
    ObjectList<std::shared_ptr<TextFlagRecord>> list;
    // The message has no count: notices follow each other until fewer than the 2 bytes of an id
    // are left.
    while (r.available() >= 2) {
        try {
            const int16_t id = r.readShort();
            std::string title = bounded::userText(r), body = bounded::userText(r);
            list.add(std::make_shared<TextFlagRecord>(id, std::move(title), std::move(body)));
        } catch (const ReadError&) {
            // A notice cut short ends the list; the whole ones stay.
            bounded::listCut(list.size(), list.size() + 1);
            break;
        }
    }
    // This one list serves both notice messages, and it is replaced even when no notice was read.
    TabPanel::bossNotices = std::move(list);
}

std::vector<std::string> lines(const std::string& text) { return GameUtil::split(text, "\n", 0); }

// ---------------------------------------------------------------- handlers

void shop(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("shop tabs");
    const int8_t kind = r.readByte();
    const int32_t tabCount = r.readUnsignedByte();
    std::vector<Items> tabs;
    TabPanel::TabSet labels;
    const bool whole = bounded::records(r, tabCount, 2, [&](int32_t) {
        auto caption = lines(bounded::userText(r));
        Items items;
        const bool all = readShopItems(r, items);
        // Caption and items are pushed together, so labels and tabs keep the same length and a
        // tab's index is valid in both.
        labels.push_back(std::move(caption));
        tabs.push_back(std::move(items));
        // After a cut the reader may stand in the middle of an item. Throwing keeps the loop from
        // taking those bytes as the next tab's caption; the tab itself was already stored above.
        if (!all) throw ReadError("shop tab cut short");
    });
    // The greeting is optional and is read only when the tabs came whole and its 2 length bytes
    // are left. Otherwise it is emptied, so that a former shop's greeting does not show.
    TabPanel::shopGreeting = whole && r.available() >= 2 ? bounded::userText(r) : std::string();
    const auto me = Char::me();
    me->shopTabNames.clear();
    for (const auto& l : labels) me->shopTabNames.push_back(l);
    me->shopTabs = std::move(tabs);
    auto& p = panel();
    // Names and items must be in place before openShop, which gets nothing but the kind.
    p.typeTabs[TabPanel::SHOP] = labels;
    p.openShop(kind);
    p.show();
    // The consignment shop shows the own consignments beside it when two panels fit.
    if (kind == 2 && 2 * 240 < GameCanvas::width) {
        // Reached from a width of 481, as 2 x 240 must be smaller. The new panel becomes
        // GameCanvas's second one before it is opened, replacing any former second panel.
        auto side = std::make_shared<TabPanel>();
        GameCanvas::panel2 = side;
        side->openSideShop();
        side->show();
    }
}

void itemUseQuestion(Message& m) {
    DataReader& r = m.reader();
    const int8_t kind = r.readByte(), where = r.readByte();
    const int32_t index = r.readUnsignedByte();
    // The text is the one read left inside the call. The other fields were read before it, as the
    // order of arguments is not fixed.
    panel().confirmItemUse(kind, bounded::userText(r), where, index);
}

void saleQuestion(Message& m) {
    DataReader& r = m.reader();
    const int8_t kind = r.readByte();
    const int16_t index = r.readShort();
    panel().confirmItemSale(kind, bounded::userText(r), index);
}

void statChoice(Message& m) {
    // The lines of each tab, when the message brings them (u8 tabs, per tab u8 lines of text);
    // without them the lines held are shown again.
    DataReader& r = m.reader();
    if (r.available() > 0) {
        std::vector<std::vector<std::string>> pages;
        const int32_t tabs = r.readUnsignedByte();
        bounded::records(r, tabs, 1, [&r, &pages](int32_t) {
            const int32_t n = bounded::count(r, r.readUnsignedByte(), 2);
            // Inside this lambda the local list hides the helper function of the same name.
            std::vector<std::string> lines;
            for (int32_t i = 0; i < n; ++i) lines.push_back(bounded::userText(r));
            pages.push_back(std::move(lines));
        });
        // Replaced after all tabs are read; a read error that leaves the handler before this keeps
        // the former pages.
        Char::me()->infoPages = std::move(pages);
    }
    auto& p = panel();
    p.openStatChoice();
    p.show();
}

void friends(Message& m) {
    auto& p = panel();
    // The list is filled first because openFriends takes no list of its own; the enemies follow
    // the same order.
    readPersons(m.reader(), p.friends);
    p.openFriends();
    p.show();
}

void enemies(Message& m) {
    auto& p = panel();
    readPersons(m.reader(), p.enemies);
    p.openEnemies();
    p.show();
}

// The panel that shows the partner's offer: the second panel when there is one.
TabPanel& offerPanel() { return GameCanvas::panel2 ? *GameCanvas::panel2 : panel(); }

void trade(Message& m) {
    DataReader& r = m.reader();
    const int8_t action = r.readByte();
    auto& p = panel();
    if (action == 0) {
        const auto partner = GameScr::findPlayer(r.readInt());
        // A partner who is not on the map opens no trade.
        if (!partner) return;
        p.openTrade(partner);
        p.show();
    } else if (action == 1) {
        auto& shown = offerPanel();
        shown.tradeOtherGold = r.readLong();
        shown.tradeOtherItems.clear();
        // Empty slots are dropped here, so an index in the partner's list is not a slot index,
        // unlike in the bag and the chest.
        for (auto& item : readSlotList(r))
            if (item) shown.tradeOtherItems.add(std::move(item));
        // The offer is in view on a second panel, or on tab 2 when one panel holds both sides.
        // Elsewhere the new offer is stored without sizing.
        if (shown.panelType == TabPanel::TRADE && (shown.isSecondPanel() || shown.currentTab == 2)) shown.sizeTradeList(false);
    } else if (action == 2) {
        p.otherTradeLocked = true;
    } else if (action == 3 || action == 7) {
        // Ended by the other side or done: closing sends no cancel.
        p.tradeConfirmed = true;
        // The panel is hidden only if it still shows the trade; another panel type opened since
        // then stays.
        if (p.isShown && p.panelType == TabPanel::TRADE) p.hide();
    }
}

void consignmentPage(Message& m) {
    DataReader& r = m.reader();
    const int8_t tab = r.readByte(), page = r.readByte(), pages = r.readByte();
    Items items;
    // The result is not used: a page cut short shows the items that were read.
    readShopItems(r, items);
    auto& tabs = Char::me()->shopTabs;
    // The tab number is checked against the shop's tabs here, before it indexes the page numbers
    // below. Those lists have their own size, hence the second test.
    checkedAt(tabs, tab, "consignment tab") = std::move(items);
    auto& p = panel();
    if (tab < int8_t(p.serverPage.size())) {
        p.serverPage[size_t(tab)] = page;
        p.serverPageCount[size_t(tab)] = pages;
    }
    // A page for a tab that is not in view is stored without touching what the player sees.
    if (p.isShown && p.panelType == TabPanel::SHOP && p.currentTab == tab) p.sizeShopTab();
}

void combineOpen(Message& m) {
    DataReader& r = m.reader();
    const std::string text = bounded::userText(r), tip = bounded::userText(r);
    if (GameCanvas::isNewInterface) {
        IvraUpgrade::getInstance().openUpgradePanel(text, tip);
        return;
    }
    auto& p = panel();
    // The hint's lines come first and the tip follows as one more: a text of two lines with a tip
    // gives three lines.
    p.combineHint = lines(text);
    if (!tip.empty()) p.combineHint.push_back(tip);
    p.openCombine();
    p.show();
}

void combineChoice(Message& m) {
    DataReader& r = m.reader();
    auto& p = panel();
    const bool newInterface = GameCanvas::isNewInterface;
    // The former selection goes first in either interface, because the loop below only adds items.
    if (newInterface) IvraUpgrade::getInstance().selectionCleared();
    else p.clearCombineMarks();
    const auto& bag = Char::me()->bag;
    bounded::records(r, r.readUnsignedByte(), 1, [&](int32_t) {
        const int32_t index = r.readUnsignedByte();
        // An index beyond the bag or on an empty slot is passed over, and the loop goes on with
        // the next one. With 20 slots, the indexes 3, 3 and 25 mark one item: 25 is out of range
        // and the second 3 is already listed.
        if (size_t(index) >= bag.size() || !bag[size_t(index)]) return;
        const auto& item = bag[size_t(index)];
        if (p.combineItems.contains(item)) return;
        item->panelMark = true;
        p.combineItems.add(item);
    });
    if (newInterface) {
        if (IvraUpgrade::hasInstance()) IvraUpgrade::getInstance().selectionFilled();
    } else if (p.isShown && p.panelType == TabPanel::COMBINE && p.currentTab == 0) {
        p.sizeCombineList();
    }
}

// The combine's result: sub-commands 2 (success) and 3 (failure) carry nothing, 4, 5 and 7 the
// result's icon, 6 two icons (the second unless it is -1), 8 (failure) nothing. The classic panel
// then reads the combining NPC's template and the scene's centre.
void combineResult(Message& m, int8_t sub) {
    DataReader& r = m.reader();
    int16_t icon = -1, first = -1, second = -1;
    if (sub == 4 || sub == 5 || sub == 7) {
        icon = r.readShort();
    } else if (sub == 6) {
        first = r.readShort();
        second = r.readShort();
        // The new interface shows one icon, so the second wins when there is one: 10 and 12 give
        // 12, while 10 and -1 give 10.
        icon = second >= 0 ? second : first;
    }
    // The new interface is done at this point; the NPC and the centre that follow are read for the
    // classic effect alone.
    if (GameCanvas::isNewInterface) {
        IvraUpgrade::getInstance().showResult(sub, icon);
        return;
    }
    // The classic effect's kinds: 0 for 2 and 3, 1 for 4, 2 for 5, 3 for 6, 4 for 7 and 8.
    static constexpr int32_t kClassicKinds[] = {0, 0, 1, 2, 3, 4, 4};
    // install binds this handler to 2 through 8, which gives the indexes 0 to 6 of the table.
    // Sub-command 6 takes index 4 and so kind 3. Another sub-command would need its own entry.
    const int32_t kind = kClassicKinds[sub - 2];
    const int16_t npcTemplate = r.readShort(), x = r.readShort(), y = r.readShort();
    // The combine's wait ends with its result, as in the new interface.
    NoticeBox::close();
    auto& p = panel();
    auto& e = p.combineRing;
    // The failures 3 and 8 set step 1, the other results step 0.
    p.combineStep = sub == 3 || sub == 8 ? 1 : 0;
    // Kind 4 also covers sub-command 8, which brings no icon, so -1 stays. Kind 3 has two icons
    // and gets them after the start below.
    e.resultIcon = kind == 1 || kind == 2 || kind == 4 ? icon : -1;
    e.npcTemplateId = npcTemplate;
    // Map positions become screen positions by taking off the camera: x 500 with the camera at 120
    // gives 380.
    e.centreX = x - GameScr::cameraX;
    e.centreY = y - GameScr::cameraY;
    // If the combining NPC is on the map, its own position replaces the centre sent. The first
    // match is enough; without one the message's centre stands.
    for (const auto& npc : GameScr::npcs) {
        if (!npc || npc->templateId != npcTemplate) continue;
        e.centreX = npc->x - GameScr::cameraX;
        e.centreY = npc->y - GameScr::cameraY;
        break;
    }
    p.startCombineEffect(kind);
    if (kind == 3) {
        // For two icons the second is the result and the first is kept beside it. Both are written
        // after the effect has started.
        e.firstIcon = first;
        e.resultIcon = second;
    }
}

// The new interface's chest after its contents or one slot changed.
void refreshChestPanel() {
    // Without a chest panel there is nothing to refresh; its next opening comes from chestOpen.
    if (GameCanvas::isNewInterface && IvraChest::hasInstance()) IvraChest::getInstance().refreshChestPanel();
}

void chestContents(Message& m) {
    Char::me()->box = readSlotList(m.reader());
    resizeShownChest();
    refreshChestPanel();
}

void chestOpen(Message& m) {
    DataReader& r = m.reader();
    bool usable = false, endsWithOne = true;
    // The message is a run of bytes of which two matter: the first says whether the chest is
    // usable, the last whether it ends with 1. Bytes 1, 0 give usable and no ending 1. An empty
    // message leaves the starting values, not usable and ending with 1.
    for (bool first = true; r.available() > 0; first = false) {
        const int8_t b = r.readByte();
        if (first) usable = b > 0;
        endsWithOne = b == 1;
    }
    // An ending 1 leads to the classic panel even in the new interface, so both branches are
    // needed there.
    if (GameCanvas::isNewInterface && !endsWithOne) {
        IvraChest::getInstance().openChestPanel();
        return;
    }
    auto& p = panel();
    p.chestUsable = usable;
    p.openChest();
    p.show();
}

void chestSlot(Message& m) {
    setSlotQuantity(Char::me()->box, m.reader());
    resizeShownChest();
    refreshChestPanel();
}

// The bag changed (all of it, or the one slot given): the comparison marks, the classic bag lists,
// the new interface's panels.
void bagChanged(bool wholeBag, int32_t slot) {
    // The marks are renewed for the whole bag even after a change to one slot, and before any list
    // is sized again.
    for (const auto& item : Char::me()->bag)
        if (item) item->refreshCompareState();
    resizeShownBags(wholeBag);
    if (!GameCanvas::isNewInterface) return;
    if (IvraUpgrade::hasInstance()) IvraUpgrade::getInstance().bagChanged(wholeBag);
    if (MailPanel::hasInstance()) MailPanel::getInstance().bagChanged();
    // A whole new bag refreshes the full chest panel, a single change just its slot. The slot
    // number is not looked at for a whole bag, so bagContents passes -1.
    if (wholeBag) refreshChestPanel();
    else if (IvraChest::hasInstance()) IvraChest::getInstance().bagSlotChanged(slot);
}

void bagContents(Message& m) {
    Char::me()->bag = readSlotList(m.reader());
    bagChanged(true, -1);
}

void bagSlot(Message& m) {
    // The argument is worked out before the call, so the slot already has its new quantity when
    // the panels are told.
    bagChanged(false, setSlotQuantity(Char::me()->bag, m.reader()));
}

void achievements(Message& m) {
    DataReader& r = m.reader();
    const int8_t n = r.readByte();
    // A count below 1 brings no records: the missions already held stay and the panel opens with
    // them.
    if (n >= 1) {
        std::vector<std::shared_ptr<MissionEntry>> rows;
        bounded::records(r, n, kMinMission, [&](int32_t) { rows.push_back(RecordHandlers::readMission(r)); });
        Char::me()->setMissions(std::move(rows));
    }
    auto& p = panel();
    p.openAchievements();
    p.show();
}

// A disciple's record; the classic panel shows it (the new interface paints the record where it
// shows it).
void discipleRecord(Message& m, bool second) {
    // Both disciples have the same layout; the flag picks the record to fill and the panel to
    // open.
    readDisciple(m.reader(), *(second ? Char::pet2() : Char::pet()));
    // Any record of the first disciple ends the wait for a refresh, and this comes before the new
    // interface leaves the handler.
    if (!second) ModSettings::petPanelRefreshPending = false;
    if (GameCanvas::isNewInterface) return;
    auto& p = panel();
    second ? p.openSecondPet() : p.openPet();
    p.show();
}

void disciple(Message& m) { discipleRecord(m, false); }
void secondDisciple(Message& m) { discipleRecord(m, true); }

void bossNotices(Message& m) {
    readNotices(m.reader());
    auto& p = panel();
    p.openNoticeList();
    p.show();
}

void noticeList(Message& m) {
    readNotices(m.reader());
    // Unlike the boss notices, this message opens nothing: it sizes the list again where it is
    // already in view.
    eachPanel([](TabPanel& p) {
        if (p.isShown && p.panelType == TabPanel::NOTICES) p.sizeCurrentTab();
    });
}

void clanList(Message& m) {
    DataReader& r = m.reader();
    std::vector<std::shared_ptr<ClanRecord>> clans;
    bounded::records(r, r.readUnsignedByte(), kMinClan, [&](int32_t) { clans.push_back(readClan(r)); });
    auto& p = panel();
    p.clanList = std::move(clans);
    p.showClanList = true;
    // One of the clan list, the member list and the party list is shown at a time, so setting one
    // flag clears the other two. The tab is sized after that.
    p.showMemberList = p.showPartyList = false;
    p.clanText.clear();
    resizeClanTab();
}

void clanMembers(Message& m) {
    DataReader& r = m.reader();
    const int32_t clanId = r.readInt();
    auto& p = panel();
    const auto& own = Char::me()->clan;
    // The own clan's members go to a list of their own, so looking at another clan does not
    // overwrite them. An unset viewedClan goes with the own clan's list.
    if (own && own->id == clanId) {
        readMembers(r, p.ownMemberList);
        p.viewedClan.reset();
    } else {
        readMembers(r, p.memberList);
        // Cleared before the search, so that a clan missing from the list does not leave the
        // former one as the viewed clan.
        p.viewedClan.reset();
        if (p.clanList)
            for (const auto& c : *p.clanList)
                if (c && c->id == clanId) p.viewedClan = c;
    }
    p.showMemberList = true;
    p.showClanList = p.showPartyList = false;
    resizeClanTab();
}

void ownClan(Message& m) {
    DataReader& r = m.reader();
    auto clan = readClan(r);
    auto& p = panel();
    const bool whole = readMembers(r, p.ownMemberList);
    // The clan is stored after its members are read, so a read error thrown in between leaves the
    // own clan as it was.
    Char::me()->clan = std::move(clan);
    // The messages are an optional last part. After a cut member list the reader stands inside a
    // record, so they are not read, and the messages held are kept.
    if (whole && r.available() >= 1) {
        ClanMessage::messages.clear();
        // readClanMessage is given the whole message; r refers to that message's reader, so both
        // move through the same bytes.
        bounded::records(r, r.readUnsignedByte(), kMinClanMessage,
                         [&](int32_t) { Controller::getInstance().readClanMessage(m, -1); });
    }
    resizeClanTab();
    if (GameCanvas::isNewInterface) IvraClanRequests::requestClanData();
}

// The first panel on a type whose list it holds, shown.
void openType(int32_t type) {
    auto& p = panel();
    // The caller must have stored what the type shows, because the current tab is sized here
    // before the panel is shown.
    p.panelType = type;
    p.setType(0);
    p.sizeCurrentTab();
    p.show();
}

void characterText(Message& m) {
    DataReader& r = m.reader();
    // The leading number is not used but stands before the text. Three commands share this
    // handler, so their layouts must stay alike.
    r.readInt();
    TabPanel::infoLines = lines(bounded::userText(r));
    openType(TabPanel::STATS_TEXT);
}

void autoFunctions(Message& m) {
    TabPanel::autoReviveOn = m.reader().readBool();
    // Set whatever the message says: the bool read above concerns the revival switch alone.
    GameScr::autoFunctionsOn = true;
    openType(TabPanel::AUTO_FUNCTIONS);
}

void topList(Message& m) {
    DataReader& r = m.reader();
    const int8_t flag = r.readByte();
    std::string name = bounded::userText(r);
    ObjectList<std::shared_ptr<RankEntry>> rows;
    // The rows are gathered in a local list and the panel is fetched afterwards, so a read error
    // that leaves the handler changes nothing on it.
    bounded::records(r, r.readUnsignedByte(), kMinRank, [&](int32_t) {
        auto e = std::make_shared<RankEntry>();
        e->rank = r.readInt();
        e->playerId = r.readInt();
        e->headId = r.readShort();
        e->lookExtra = r.readShort();
        e->bodyId = r.readShort();
        e->legId = r.readShort();
        e->name = bounded::userText(r);
        e->info = bounded::userText(r);
        e->info2 = bounded::userText(r);
        rows.add(std::move(e));
    });
    auto& p = panel();
    p.list15 = std::move(rows);
    p.topListName = std::move(name);
    p.openList15(flag);
    p.show();
}

void mapTransfer(Message& m) {
    DataReader& r = m.reader();
    std::vector<std::string> captions, descriptions;
    bounded::records(r, r.readUnsignedByte(), kMinTravel, [&](int32_t) {
        // Both texts are read before either is stored. An entry cut between them adds nothing, so
        // names and descriptions keep the same length and share an index.
        std::string caption = bounded::userText(r), description = bounded::userText(r);
        captions.push_back(std::move(caption));
        descriptions.push_back(std::move(description));
    });
    auto& p = panel();
    p.travelNames = std::move(captions);
    p.travelDescriptions = std::move(descriptions);
    // Told last, when both lists are on the panel. This handler opens no panel itself.
    XmapChat::onCapsuleListReceived();
}

}  // namespace

// All panel messages belong to the first stage; the second table is taken so that the signature
// matches the other handler classes.
void PanelHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::SHOP, "SHOP", shop);
    stage1.add(Cmd::USE_ITEM, "USE_ITEM", itemUseQuestion);
    stage1.add(Cmd::SELL_ITEM, "SELL_ITEM", saleQuestion);
    stage1.add(Cmd::STAT_ACTION, "STAT_ACTION", statChoice);
    stage1.add(Cmd::FRIEND, "FRIEND", friends);
    stage1.add(Cmd::ENEMY, "ENEMY", enemies);
    stage1.add(Cmd::TRADE, "TRADE", trade);
    stage1.add(Cmd::CONSIGN, "CONSIGN", consignmentPage);
    stage1.addSub(Cmd::COMBINE, 0, "COMBINE", combineOpen);
    stage1.addSub(Cmd::COMBINE, 1, "COMBINE", combineChoice);
    // The lambda copies sub, so each of the seven entries keeps its own number. A captured
    // reference would outlive the loop variable.
    for (int8_t sub = 2; sub <= 8; ++sub)
        stage1.addSub(Cmd::COMBINE, sub, "COMBINE", [sub](Message& m) { combineResult(m, sub); });
    stage1.addSub(Cmd::CHEST, 0, "CHEST", chestContents);
    stage1.addSub(Cmd::CHEST, 1, "CHEST", chestOpen);
    stage1.addSub(Cmd::CHEST, 2, "CHEST", chestSlot);
    stage1.addSub(Cmd::BAG, 0, "BAG", bagContents);
    stage1.addSub(Cmd::BAG, 2, "BAG", bagSlot);
    stage1.add(Cmd::CLAIM_MISSION, "CLAIM_MISSION", achievements);
    stage1.add(Cmd::PET_INFO, "PET_INFO", disciple);
    stage1.addSub(Cmd::PET2, Cmd::Pet2::INFO, "PET2", secondDisciple);
    stage1.add(Cmd::BOSS_NOTICES, "BOSS_NOTICES", bossNotices);
    stage1.add(Cmd::NOTICE_LIST, "NOTICE_LIST", noticeList);
    stage1.add(Cmd::CLAN_SEARCH, "CLAN_SEARCH", clanList);
    stage1.add(Cmd::CLAN_MEMBERS, "CLAN_MEMBERS", clanMembers);
    stage1.add(Cmd::CLAN_DATA, "CLAN_DATA", ownClan);
    // This command and the two sub-commands below bring the same layout, a number and a text, and
    // end in one handler.
    stage1.add(Cmd::CHAR_INFO_REQUEST, "CHAR_INFO_REQUEST", characterText);
    stage1.addSub(Cmd::SUB_COMMAND, Cmd::SubCommand::CHAR_DETAIL, "SUB_COMMAND", characterText);
    stage1.addSub(Cmd::SUB_COMMAND, Cmd::SubCommand::CHAR_DETAIL_KIND, "SUB_COMMAND", characterText);
    stage1.add(Cmd::AUTO_FUNCTIONS, "AUTO_FUNCTIONS", autoFunctions);
    stage1.add(Cmd::TOP_LIST, "TOP_LIST", topList);
    stage1.add(Cmd::MAP_TRANSFER, "MAP_TRANSFER", mapTransfer);
}
