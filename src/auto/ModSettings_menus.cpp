// The automation's menu tree, its action handler, the boss travel menu, the automatic item list,
// the skill bar filling and the inner power target. Every entry carries the controller as its
// handler, so the game screen's own actions with the same ids (1 closes a dialog, 2 a menu) never
// reach it. Main thread.
#include <algorithm>
#include <climits>
#include <optional>

#include "auto/AutoAttack.h"
#include "auto/AutoPlay.h"
#include "auto/ModSettings.h"
#include "auto/XmapController.h"
#include "base/ObjectList.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/TileMap.h"

namespace {

using Commands = ObjectList<std::shared_ptr<Command>>;

// Does nothing when the game has no menu object yet. The list is taken by value and moved on, so
// callers hand over their freshly built list.
void showMenu(Commands list) {
    if (GameCanvas::menu) GameCanvas::menu->show(std::move(list), 0);
}

// Inverts the switch and shows the text with the mark of its new state.
void toggle(bool& flag, const std::string& text) {
    // The flip comes before the notice so that the mark shows the new state. Nothing is saved
    // here; the change lives in memory until the settings are stored.
    flag = !flag;
    ModSettings::notice(text + ModSettings::stateMark(flag));
}

// Text of whitespace alone gives an empty string. Past that test a last non-blank character must
// exist, so " a b " with a = 1 and b = 3 yields the 3 characters "a b".
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

// The number is the only link between a menu row and its effect: it must match a case in onAction,
// and the argument must hold exactly the type that case casts to.
std::shared_ptr<Command> ModSettings::entry(const std::string& caption, int32_t action, std::any argument) {
    return std::make_shared<Command>(caption, this, action, std::move(argument));
}

// ---------------------------------------------------------------- menus

void ModSettings::openModMenu() {
    // Rows 45, 89, 3, 32 and 53 open submenus through onAction, while 883 goes to the destination
    // menu of XmapController.
    Commands list;
    list.add(entry("Bản đồ", 883));
    list.add(entry("Luyện tập", 45));
    list.add(entry("Nhặt đồ", 89));
    list.add(entry("Đậu thần", 3));
    list.add(entry("BOSS", 32));
    list.add(entry("Khác", 53));
    showMenu(std::move(list));
}

// Offers one row per kind of attackable mob nearby, then the switches. Captions carry the state at
// the time of building, so a menu has to be built anew to show a change.
ObjectList<std::shared_ptr<Command>> ModSettings::trainingMenu() {
    ModSettings& m = getInstance();
    Commands list;
    std::vector<int32_t> listed;
    for (const auto& mob : GameScr::mobs) {
        if (!mob || !GameScr::canAttackMob(mob)) continue;
        const int32_t id = mob->templateId;
        // Skips kinds that already have a row, and the next test skips kinds already chosen. With
        // templates 4, 4 and 7 on the map and 7 chosen, only one row for 4 appears.
        if (std::find(listed.begin(), listed.end(), id) != listed.end()) continue;
        const auto& chosen = AutoPlay::slaughterTemplates;
        if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) continue;
        listed.push_back(id);
        const auto t = mob->getTemplate();
        // The row holds the shared pointer itself, so the mob object stays alive until the row is
        // picked. Case 49 casts to the same pointer type.
        list.add(m.entry("Tàn sát " + (t ? t->name : std::string()), 49, std::any(mob)));
    }
    list.add(m.entry("Tàn sát " + stateMark(AutoPlay::slaughterMobs), 44));
    list.add(m.entry("Tàn sát\nngười " + stateMark(AutoPlay::slaughterPlayers), 48));
    list.add(m.entry("Tự đánh " + stateMark(m.autoAttack), 42));
    list.add(m.entry("Né siêu quái " + stateMark(AutoPlay::avoidSuperMobs), 43));
    list.add(m.entry("Vượt địa hình " + stateMark(AutoPlay::crossTerrain), 76));
    list.add(m.entry("Dịch chuyển\n" + stateMark(AutoPlay::teleportMove), 80));
    list.add(m.entry("Goback Tọa Độ " + stateMark(AutoPlay::goBackOn), 38));
    list.add(m.entry("Xoá danh sách tàn sát", 51));
    return list;
}

ObjectList<std::shared_ptr<Command>> ModSettings::pickUpMenu() {
    ModSettings& m = getInstance();
    Commands list;
    list.add(m.entry("Tự động nhặt " + stateMark(AutoPlay::autoPickup), 90));
    list.add(m.entry("Nhặt tất cả " + stateMark(AutoPlay::pickAll), 91));
    list.add(m.entry("Nhặt xa\n" + stateMark(AutoPlay::pickFar), 92));
    return list;
}

// The two percentages are written into the captions, so each row shows the current threshold and
// opens the prompt that changes it.
ObjectList<std::shared_ptr<Command>> ModSettings::beanMenu() {
    ModSettings& m = getInstance();
    Commands list;
    list.add(m.entry("Tự động ăn đậu " + stateMark(autoBean), 4));
    list.add(m.entry("Ăn đậu dưới " + std::to_string(beanHpPercent) + "% HP", 5));
    list.add(m.entry("Ăn đậu dưới " + std::to_string(beanMpPercent) + "% MP", 6));
    list.add(m.entry("Buff đậu cho đệ " + stateMark(petBean), 7));
    return list;
}

ObjectList<std::shared_ptr<Command>> ModSettings::bossMenu() {
    Commands list;
    list.add(entry(bossNotices ? "Thông báo BOSS [Bật]" : "Thông báo BOSS [Tắt]", 46));
    list.add(entry(lineToBoss ? "Kẻ đường tới BOSS [Bật]" : "Đường kẻ tới BOSS [Tắt]", 47));
    list.add(entry(focusBoss ? "Focus BOSS [Bật]" : "Focus BOSS [Tắt]", 52));
    return list;
}

ObjectList<std::shared_ptr<Command>> ModSettings::otherMenu() {
    Commands list;
    list.add(entry("Tốc độ\nGame", 54));
    list.add(entry("Hành trang\nLưới " + stateMark(gridInventory), 63));
    list.add(entry("Tự động\nChat " + stateMark(autoChat), 55));
    list.add(entry("Tự động\nChat Thế\nGiới " + stateMark(autoWorldChat), 56));
    list.add(entry("Load ô\nskill", 57));
    list.add(entry("Lưu\ncài đặt", 58));
    list.add(entry("Xoá\ncài đặt", 59));
    list.add(entry(musicOn ? "Tắt nhạc" : "Bật nhạc", 62));
    return list;
}

void ModSettings::openBossTravelMenu(int32_t mapId) {
    Commands list;
    // The map id travels as text because case 1 casts to a string and parses it; an integer
    // argument would be refused there as an invalid place.
    list.add(entry("Đi tới\nMAP " + std::to_string(mapId), 1, std::any(std::to_string(mapId))));
    list.add(entry("Huỷ", 2));
    showMenu(std::move(list));
}

// ---------------------------------------------------------------- actions

void ModSettings::onAction(int32_t actionId, const std::any& argument) {
    // While AutoAttack is active, these three switches serve as its off button: it stops and the
    // return leaves their own flags unchanged. A second call is needed to flip the flag itself.
    if (AutoAttack::isActive() && (actionId == 42 || actionId == 44 || actionId == 48)) {
        AutoAttack::turnAllOff(false);
        return;
    }
    switch (actionId) {
        case 1: {
            const auto* text = std::any_cast<std::string>(&argument);
            // A missing argument, another type and text that does not parse all end as an empty
            // optional, so one test covers them and no travel starts.
            const auto map = text ? parseWhole(*text) : std::nullopt;
            if (!map) {
                notice("Địa điểm không hợp lệ!");
                break;
            }
            XmapController::start(*map);
            notice("Di chuyển đến boss ở MAP " + std::to_string(*map));
            break;
        }
        // Travel starts only with the other row of that menu, so refusing it needs no more than
        // the notice.
        case 2: notice("Đã huỷ di chuyển đến Boss"); break;
        case 3: showMenu(beanMenu()); break;
        case 32: showMenu(bossMenu()); break;
        case 45: showMenu(trainingMenu()); break;
        case 53: showMenu(otherMenu()); break;
        case 89: showMenu(pickUpMenu()); break;
        case 4: toggle(autoBean, "Tự động ăn đậu "); break;
        case 5: openNumberPrompt("% HP", "VD: 20"); break;
        case 6: openNumberPrompt("% MP", "VD: 20"); break;
        case 7: toggle(petBean, "Buff đậu cho đệ "); break;
        case 8: changeServerAddress(); break;
        case 38: goBackAction(); break;
        case 42: toggle(autoAttack, "Tự đánh "); break;
        case 43: toggle(AutoPlay::avoidSuperMobs, "Né siêu quái "); break;
        case 44: {
            // Mobs and players are never both targets: 44 clears the player switch before setting
            // its own, and 48 does the reverse.
            AutoPlay::slaughterPlayers = false;
            const auto* on = std::any_cast<bool>(&argument);
            // A bool argument sets the state and an empty one flips it. From off, both true and an
            // empty argument turn it on; from on, true leaves it on while an empty one turns it
            // off.
            AutoPlay::slaughterMobs = on ? *on : !AutoPlay::slaughterMobs;
            notice("Tàn sát " + stateMark(AutoPlay::slaughterMobs));
            break;
        }
        case 46:
            bossNotices = !bossNotices;
            notice("Thông báo BOSS " + stateMark(bossNotices));
            // Stored at once, unlike the switches that go through toggle.
            saveSettings();
            break;
        case 47: toggle(lineToBoss, "Kẻ đường tới BOSS "); break;
        case 48: {
            AutoPlay::slaughterMobs = false;
            const auto* on = std::any_cast<bool>(&argument);
            AutoPlay::slaughterPlayers = on ? *on : !AutoPlay::slaughterPlayers;
            notice("Tàn sát người " + stateMark(AutoPlay::slaughterPlayers));
            break;
        }
        case 49: {
            const auto* mob = std::any_cast<std::shared_ptr<Mob>>(&argument);
            // The first test covers an argument of another type, the second a null mob pointer.
            if (!mob || !*mob) break;
            auto& chosen = AutoPlay::slaughterTemplates;
            const int32_t id = (*mob)->templateId;
            // A menu left open can offer a kind that has been chosen since, so the template is
            // added only if absent and the list stays free of duplicates.
            if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
            const auto t = (*mob)->getTemplate();
            notice("Tàn sát " + (t ? t->name : std::string()));
            // Passing true forces the switch on. With an empty argument, choosing a second kind
            // while the first is being hunted would turn the hunt off.
            onAction(44, std::any(true));
            break;
        }
        case 51:
            // Only the list is emptied; the mob switch keeps its state.
            AutoPlay::slaughterTemplates.clear();
            notice("Đã xoá danh sách quái tàn sát!");
            break;
        case 52: toggle(focusBoss, "Focus BOSS "); break;
        case 54: openNumberPrompt("Nhập tốc độ game", "1 đến 10"); break;
        case 55: toggle(autoChat, "Tự động chat "); break;
        case 56: toggle(autoWorldChat, "Tự động chat thế giới "); break;
        case 57:
            loadSkillSlots();
            notice("Đã load ô skill");
            break;
        case 58: notice(saveAll() ? savedNotice : saveFailedNotice); break;
        case 59: notice(restoreDefaults() ? clearedNotice : saveFailedNotice); break;
        case 63: toggleGridInventory(); break;
        case 76: toggle(AutoPlay::crossTerrain, "Vượt địa hình "); break;
        case 80: toggle(AutoPlay::teleportMove, "Dịch chuyển đến quái\n"); break;
        case 90: toggle(AutoPlay::autoPickup, "Tự động nhặt "); break;
        case 91: toggle(AutoPlay::pickAll, "Nhặt tất cả "); break;
        case 92: toggle(AutoPlay::pickFar, "Nhặt xa "); break;
        case 100: startStatRaise(argument); break;
        // The commands built in loadAccounts use this controller as their handler, so their ids
        // arrive here and are passed on with the account as argument.
        case 101:
        case 102:
        case 103:
        case 104: accountAction(actionId, argument); break;
        case 500:
        case 501:
            // Checks the type only; a null item pointer is turned away inside setAutoItem. 500
            // adds and 501 removes.
            if (const auto* item = std::any_cast<std::shared_ptr<Item>>(&argument))
                setAutoItem(*item, actionId == 500);
            break;
        case 883: XmapController::openDestinationMenu(); break;
        default: break;
    }
}

// Switching on records the map, zone and position where the character stands at that moment, so
// moving the return spot takes one press to switch off and another at the new place.
void ModSettings::goBackAction() {
    const auto me = Char::me();
    AutoPlay::goBackOn = !AutoPlay::goBackOn;
    if (AutoPlay::goBackOn) {
        AutoPlay::goBackMap = TileMap::mapId;
        AutoPlay::goBackZone = TileMap::zoneId;
        AutoPlay::goBackX = me->x;
        AutoPlay::goBackY = me->y;
        notice("Map Goback: " + TileMap::mapName + " | Khu: " + std::to_string(TileMap::zoneId));
        notice("Tọa độ X: " + std::to_string(me->x) + " | Y: " + std::to_string(me->y));
    } else {
        // Off forgets the spot, so a later death does not bring the character back to it.
        AutoPlay::goBackMap = AutoPlay::goBackZone = -1;
        AutoPlay::goBackX = AutoPlay::goBackY = 0;
        AutoPlay::cancelGoBack();
    }
    notice("Goback tọa độ " + stateMark(AutoPlay::goBackOn));
}

// ---------------------------------------------------------------- services of the menus

void ModSettings::setAutoItem(const std::shared_ptr<Item>& item, bool add) {
    // Both the item and its template are needed, for the ids and for the name in the notice;
    // without either the call is ignored.
    if (!item || !item->template_) return;
    const ItemTemplate& t = *item->template_;
    const ItemAuto entry{t.iconId, t.templateId};
    if (add) {
        autoItems.add(entry);
        notice("Đã thêm " + t.name + " vào Auto Item");
        return;
    }
    const int32_t at = autoItems.indexOf(entry);
    // Removing an item that is not listed changes nothing and shows no notice.
    if (at < 0) return;
    autoItems.removeAt(at);
    notice("Đã xóa " + t.name + " khỏi Auto Item");
}

void ModSettings::loadSkillSlots() {
    // Desktop and non-touch devices fill the key bar, touch phones the on-screen bar. The same
    // flag picks the send call at the end, so the bar that is sent is the one that was filled.
    const bool first = !GameCanvas::isTouch || Main::isPC;
    auto& bar = first ? GameScr::keySkills : GameScr::screenSkills;
    const auto& learned = Char::me()->skills;
    // Stops at the shorter of the two lists. With fewer skills than slots, the remaining slots
    // keep their content unless their skill was moved forward.
    for (int32_t i = 0; i < learned.size() && size_t(i) < bar.size(); ++i) {
        const auto skill = learned.get(i);
        // Clearing the skill's old slot first keeps it from appearing twice. With the bar [B, A]
        // and the learned order A, B, the first pass gives [A, empty] and the second [A, B].
        for (auto& slot : bar)
            if (slot == skill) slot.reset();
        bar[size_t(i)] = skill;
    }
    if (first) GameScr::sendKeySkills();
    else GameScr::sendScreenSkills();
}

void ModSettings::setInnerPowerTarget(int32_t value) {
    // A copy, because the member is overwritten below while the full text is still being searched.
    const std::string option = innerPowerOption;
    if (option.empty()) {
        notice("Chỉ số đã chọn không đúng! (1)");
        return;
    }
    std::optional<int32_t> maximum;
    if (const size_t from = option.find("đến "); from != std::string::npos) {
        // The length is taken from the string because these letters occupy more than one byte each
        // in UTF-8, so counting characters would cut in the wrong place.
        const std::string rest = option.substr(from + std::string("đến ").size());
        maximum = parseWhole(rest.substr(0, rest.find('%')));
    }
    // For an option such as "HP +5% đến 20%" the maximum is 20: 1 to 20 are accepted, 0 and 21 are
    // refused. An option without a readable maximum is refused too, and both members stay as they
    // were.
    if (!maximum || value <= 0 || *maximum < value) {
        notice("Chỉ số đã chọn không đúng! (0)");
        return;
    }
    innerPowerTarget = value;
    if (const size_t plus = option.find('+'); plus != std::string::npos) {
        // Keeps only the name before the sign, "HP" in that example. The range is gone afterwards,
        // so another call needs the full option text set again.
        innerPowerOption = trim(option.substr(0, plus));
    } else if (option.find("dưới") != std::string::npos) {
        innerPowerOption = trim(option.substr(0, option.find("dưới ")));
    } else {
        // Neither form was recognised, so the target stored above is withdrawn and the option
        // emptied, leaving no half-set goal behind.
        innerPowerOption.clear();
        innerPowerTarget = -1;
        notice("Có lỗi xảy ra, vui lòng liên hệ ADMIN!");
    }
}
