// Fuzzes the game screen's readers of the five stored drawing tables and its skill-layout
// messages. The first byte chooses: 0 body parts, 1 hit animations, 2 arrows, 3 darts, 4 skill
// animations (over a skill table of 126 skills), otherwise a SKILL_LAYOUT message whose first
// byte is its sub-command, over own skills of three templates. Nothing may crash or hang, no table
// grows past what a 16-bit count allows, and a new skill animation table is as long as the skills.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Main.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Thread.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTable.h"
#include "world/SkillTemplate.h"

namespace {

std::vector<std::shared_ptr<SkillTemplate>> templates;

void prime() {
    for (int i = 0; i < 126; ++i) {
        auto s = std::make_shared<Skill>();
        s->skillId = static_cast<int16_t>(i);
        SkillTable::addSkill(s);
    }
    for (int id : {0, 1, 2}) {
        auto t = std::make_shared<SkillTemplate>();
        t->type = static_cast<int8_t>(id);
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        templates.push_back(t);
        Char::me()->skills.add(s);
    }
}

bool primed = false;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::Thread::setCurrentName("Main");
    Main::mainThreadName = "Main";
    host::Log::setSink([](host::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (!primed) {
        prime();
        primed = true;
    }
    std::vector<int8_t> rest(data + 1, data + size);
    switch (data[0]) {
        case 0: GameScr::readPart(std::move(rest)); break;
        case 1: GameScr::readEffect(std::move(rest)); break;
        case 2: GameScr::readArrow(std::move(rest)); break;
        case 3: GameScr::ReadDart(std::move(rest)); break;
        case 4: {
            // A new table is as long as the skill table; without a readable count the old one stays.
            const size_t before = GameScr::skillAnimations.size();
            GameScr::readSkill(std::move(rest));
            const size_t after = GameScr::skillAnimations.size();
            if (after != before && after != size_t(SkillTable::count())) __builtin_trap();
            break;
        }
        default: {
            Message m(Cmd::SKILL_LAYOUT, std::move(rest));
            Controller::getInstance().onMessage(m);
            break;
        }
    }
    if (GameScr::partTable.size() > 32767 || GameScr::effectTable.size() > 32767 || GameScr::arrowTemplates.size() > 32767 ||
        GameScr::dartTemplates.size() > 32767)
        __builtin_trap();
    return 0;
}
