// The own character's two skill bars of ten slots (keys and screen): filled from the server's
// layouts or by default and sent back, the current skill at login, the slot menus, and where the
// slots lie on the screen.
#include <string>
#include <utility>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "game/VirtualJoystick.h"
#include "base/DebugLog.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

using Bar = std::array<std::shared_ptr<Skill>, GameScr::kSkillSlots>;

int32_t templateIdOf(const Skill& s) {
    const auto t = s.getTemplate();
    // A skill without a template gives -1, which layoutBytes turns into the empty slot's 255.
    return t ? t->type : -1;
}

// The first own skill of that template id, or null. Ids are the template's signed byte, so the
// empty slot's 255 (-1) matches none.
std::shared_ptr<Skill> ownSkillOfTemplate(int32_t templateId) {
    for (const auto& s : Char::me()->skills) {
        const auto t = s ? s->getTemplate() : nullptr;
        if (t && t->type == templateId) return s;
    }
    return nullptr;
}

void fillFromLayout(Bar& bar, const std::vector<int8_t>& layout) {
    // The bar is emptied first, so slots past the end of a short layout, and ids the character has
    // no skill for, stay empty. Entries beyond the tenth are ignored.
    bar = {};
    const size_t n = std::min(layout.size(), bar.size());
    for (size_t i = 0; i < n; ++i) bar[i] = ownSkillOfTemplate(layout[i]);
}

void fillDefault(Bar& bar) {
    // Takes the first ten own skills in their list order; with fewer skills, the remaining slots
    // are empty.
    bar = {};
    const auto& skills = Char::me()->skills;
    for (int32_t i = 0; i < GameScr::kSkillSlots && i < skills.size(); ++i) bar[size_t(i)] = skills.get(i);
}

// Slot i at i x pitch on the bar's top; with more than five slots the second half forms a row above.
void placeSlots(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        // With ten slots and pitch 40, slot 7 belongs to the upper row: x is 40 * (7 - 5) = 80,
        // and y is 32 above the bar's top.
        const bool upper = n > 5 && i >= n / 2;
        GameScr::skillSlotX[size_t(i)] = GameScr::skillSlotPitch * (upper ? i - n / 2 : i);
        GameScr::skillSlotY[size_t(i)] = upper ? GameScr::skillBarTop - 32 : GameScr::skillBarTop;
    }
}

}  // namespace

void GameScr::setScreenSkills(const std::vector<int8_t>* layout) {
    DebugLog::log("GET onScreenSkill!");
    // Null means the server has no layout: the default is built and sent back. A layout that did
    // arrive is not echoed, and an empty one leaves the bar empty.
    if (!layout) {
        defaultScreenSkills();
        return;
    }
    fillFromLayout(screenSkills, *layout);
}

void GameScr::setKeySkills(const std::vector<int8_t>* layout) {
    DebugLog::log("GET KEYSKILL!");
    if (!layout) {
        defaultKeySkills();
        return;
    }
    fillFromLayout(keySkills, *layout);
}

void GameScr::defaultScreenSkills() {
    DebugLog::log("LOAD DEFAULT ONmScreen SKILL");
    fillDefault(screenSkills);
    sendScreenSkills();
}

void GameScr::defaultKeySkills() {
    DebugLog::log("LOAD DEFAULT KEY SKILL");
    fillDefault(keySkills);
    sendKeySkills();
}

void GameScr::setCurrentSkill(const std::vector<int8_t>* bytes) {
    DebugLog::log("GET CURRENTSKILL!");
    Char& me = *Char::me();
    if (bytes && !bytes->empty()) {
        // An id the character has no skill for leaves the current skill as it was. The first own
        // skill is the fallback only for missing or empty bytes.
        if (auto s = ownSkillOfTemplate(bytes->front())) me.currentSkill = std::move(s);
    } else if (me.skills.size() > 0) {
        me.currentSkill = me.skills.get(0);
    }
    // The choice is sent whether it came from the server's byte, the fallback or an earlier value;
    // without a current skill nothing is sent.
    if (me.currentSkill) RequestSender::getInstance().sendSkillChoice(int16_t(templateIdOf(*me.currentSkill)));
}

// The reverse of fillFromLayout: slot order is kept, and an empty slot becomes 255, which reads as
// -1 in the signed bytes of a layout.
std::array<uint8_t, GameScr::kSkillSlots> GameScr::layoutBytes(const Bar& bar) {
    std::array<uint8_t, kSkillSlots> out{};
    for (size_t i = 0; i < bar.size(); ++i) out[i] = bar[i] ? uint8_t(templateIdOf(*bar[i])) : uint8_t(255);
    return out;
}

void GameScr::sendScreenSkills() { RequestSender::getInstance().sendSkillLayout(layoutBytes(screenSkills)); }

void GameScr::sendKeySkills() { RequestSender::getInstance().sendSkillLayout(layoutBytes(keySkills)); }

void GameScr::openScreenSlotMenu(int32_t templateId) {
    const auto skill = ownSkillOfTemplate(templateId);
    ObjectList<std::shared_ptr<Command>> list;
    // The label counts from 1 but the command carries the index from 0: the first entry shows 1
    // and carries "0".
    for (int32_t i = 0; i < kSkillSlots; ++i)
        list.add(std::make_shared<Command>("Vào ô\nthứ " + std::to_string(i + 1), 11120,
                                           std::any(std::pair(skill, std::to_string(i)))));
    GameCanvas::menu->show(std::move(list), 0);
}

void GameScr::openKeySlotMenu(int32_t templateId) {
    const auto skill = ownSkillOfTemplate(templateId);
    ObjectList<std::shared_ptr<Command>> list;
    // The labels follow the number keys, so the tenth slot, index 9, shows (9 + 1) % 10 = 0.
    for (int32_t i = 0; i < kSkillSlots; ++i)
        list.add(std::make_shared<Command>("Vào\nphím " + std::to_string((i + 1) % 10), 11121,
                                           std::any(std::pair(skill, std::to_string(i)))));
    GameCanvas::menu->show(std::move(list), 0);
}

void GameScr::layoutSkillBar() {
    const int32_t n = kSkillSlots;
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    // Both lists must have their full size before placeSlots, which writes them by index.
    skillSlotX.assign(size_t(n), 0);
    skillSlotY.assign(size_t(n), 0);
    skillSlotPitch = 30;
    if (W <= 320) {
        skillBarLeft = viewHalfWidth - 30 * n / 2 - 25;
        skillBarTop = viewHeight - 36;
    } else {
        skillBarLeft = 10;
        skillSlotPitch = 40;
        skillBarTop = H - 33;
    }
    // Final for screens without touch. With touch, the bar's edges change below and the slots are
    // placed a second time.
    placeSlots(n);
    barButtonY = skillBarTop;
    barButtonX = n * skillSlotPitch;
    if (!GameCanvas::isTouch) return;
    skillBarLeft = 17;
    skillBarTop = H - 40;
    if (joystickOn && joystick && joystick->small) {
        barButtonY = H - 40;
        barButtonX = skillSlotPitch * n;
    } else {
        barButtonY = H - 45;
        barButtonX = W - 45;
    }
    // Must come after the touch positions and before the second placeSlots: it may replace the
    // pitch, the bar's left edge and barButtonX set above.
    layoutJoystickButtons();
    placeSlots(n);
}

void GameScr::layoutJoystickButtons() {
    if (!joystickOn) return;
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    menuButtonX = attackButtonX = W - 45;
    // The bar starts to the right of the large joystick's zone, with a narrower pitch of 35. On a
    // width of 480 the attack button is at x 435 and the bar button beside it at 390.
    if (joystick && joystick->large) {
        skillBarLeft = joystick->zoneRight + 20;
        skillSlotPitch = 35;
        barButtonX = attackButtonX - 45;
    } else if (joystick && joystick->medium) {
        barButtonX = attackButtonX - 45;
    }
    menuButtonY = H - 90;
    attackButtonY = H - 45;
}
