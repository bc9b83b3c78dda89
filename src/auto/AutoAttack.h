#pragma once
// The new interface's automatic attack: a button opens a menu of three modes (slaughter of
// ordinary monsters, of bosses, and an area mode that attacks only what is in focus). While a mode
// is on, every 100 ms the character picks a target, rotates through its race's attack skills,
// casts the first one ready and in reach, and otherwise closes in. Main thread.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ObjectList.h"
#include "core/ActionHandler.h"

class Char;
class Command;
class MapObject;
class Mob;
class Skill;

enum class AutoAttackMode : int32_t { Off = 0, Mobs = 1, Bosses = 2, Ak = 3 };

class AutoAttack : public ActionHandler {
public:
    static AutoAttack& getInstance();
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() { resetAttack(); }

    // The attack skill templates of each race, tried in turn.
    inline static const std::vector<std::vector<int32_t>> raceSkills = {{0, 1, 9}, {2, 3, 17}, {4, 5}};

    AutoAttackMode mode = AutoAttackMode::Off;
    int32_t rotation = 0;
    int64_t nextAttackTime = 0;
    std::shared_ptr<MapObject> target;
    std::shared_ptr<ObjectList<std::shared_ptr<Command>>> menuItems;

    // The new interface is on and a mode is chosen.
    static bool isActive();
    // Anything automatic fights: the button is drawn lit.
    static bool isAnyAutomationOn();
    // The button: everything off when anything automatic runs, else the mode menu.
    static void openMenu();
    // Actions 1 to 3 choose the mode.
    void onAction(int32_t actionId, const std::any& argument) override;
    // A tap on the button while the mode menu is open closes it and turns everything off; true
    // when the tap was taken.
    static bool closeMenuOnButtonTap();
    static void resetAttack();
    static void turnAllOff(bool showMessage);
    // Per frame while the travel does not run.
    static void frameStep();

    // ---- the step's parts ----
    static bool canCastNow(const std::shared_ptr<Skill>& skill);
    std::shared_ptr<MapObject> chooseTarget() const;
    static bool isAttackableMob(const std::shared_ptr<Mob>& m);
    static bool isFarmMob(const std::shared_ptr<Mob>& m);
    static bool isLiveChar(const std::shared_ptr<Char>& c);
    static bool isBossChar(const std::shared_ptr<Char>& c);

private:
    AutoAttack() = default;
    void autoAttackStep();
    // The step waits: another screen, a map change, blocked input, travel, a listed map, a busy
    // character.
    static bool mustWait();
};
