// Attacks and skills.
#include <cctype>

#include "base/DataWriter.h"
#include "host/Log.h"
#include "net/Cmd.h"
#include "net/RequestCount.h"
#include "net/RequestSender.h"

// Sends the combat requests. Each method passes build a name, a command and a lambda that writes
// the body, so the order of the write calls is the field order of the request; a request without a
// body passes {}. Methods that need the own character's facing or position take one ownState
// snapshot before building.
void RequestSender::attack(const std::vector<MobTarget>& mobs, const std::vector<int32_t>& chars, int32_t kind) {
    if (kind == 0 || (mobs.empty() && chars.empty())) return;
    const OwnState own = ownState();
    if (!mobs.empty() && !chars.empty()) {
        // Mixed targets have a command for kinds 1 and 2 only. Kind 3 with a mob and a character
        // is dropped here, while kind 3 with mobs alone still goes out below.
        if (kind != 1 && kind != 2) {
            host::Log::warning("attack: kind " + std::to_string(kind) + " has no request for mixed targets");
            return;
        }
        build("attack", kind == 1 ? Cmd::ATTACK_BOTH : Cmd::ATTACK_BOTH_KIND2, [&](DataWriter& w) {
            // Only the mobs are counted; the character ids fill the space up to the final facing
            // byte.
            w.writeByte(requestCount(mobs.size(), 127, "attack"));
            for (const MobTarget& m : mobs) w.writeByte(m.id);
            for (int32_t id : chars) w.writeInt(id);
            w.writeByte(own.facing);
        });
    } else if (!chars.empty()) {
        build("attack", Cmd::ATTACK_CHARS, [&](DataWriter& w) {
            for (int32_t id : chars) w.writeInt(id);
            w.writeByte(own.facing);
        });
    } else {
        build("attack", Cmd::ATTACK_MOBS, [&](DataWriter& w) {
            for (const MobTarget& m : mobs) {
                // A leading -1 announces a full int id: companion 300 is written as -1, 300, plain
                // mob 5 as just 5.
                if (m.companion) {
                    w.writeByte(-1);
                    w.writeInt(m.id);
                } else {
                    w.writeByte(m.id);
                }
            }
            w.writeByte(own.facing);
        });
    }
}

void RequestSender::skillAction(int8_t code) {
    build("skillAction", Cmd::SKILL_ACTION, [&](DataWriter& w) { w.writeByte(code); });
}

void RequestSender::skillTarget(int8_t kind, int8_t facing, int16_t tx, int16_t ty) {
    const OwnState own = ownState();
    build("skillTarget", Cmd::SKILL_ACTION, [&](DataWriter& w) {
        // This shares its command with skillAction, so the TARGET byte has to come first.
        w.writeByte(Cmd::SkillAction::TARGET);
        w.writeByte(kind);
        w.writeShort(own.x);
        w.writeShort(own.y);
        w.writeByte(facing);
        w.writeShort(tx);
        w.writeShort(ty);
    });
}

void RequestSender::sendSkillChoice(int16_t templateId) {
    build("sendSkillChoice", Cmd::SKILL_CHOICE, [&](DataWriter& w) { w.writeShort(templateId); });
}

void RequestSender::sendSkillLayout(const std::array<uint8_t, 10>& slots) {
    build("sendSkillLayout", Cmd::SKILL_LAYOUT, [&](DataWriter& w) {
        w.writeByte(Cmd::SkillLayout::BAR);
        for (uint8_t s : slots) w.writeUnsignedByte(s);
    });
}

void RequestSender::requestBeans() { build("requestBeans", Cmd::BEANS, {}); }

void RequestSender::sendCodeKey(char c) {
    // toupper is undefined for negative values other than EOF, and char may be signed, hence the
    // cast.
    const int upper = std::toupper(static_cast<unsigned char>(c));
    build("sendCodeKey", Cmd::CODE_KEY, [&](DataWriter& w) { w.writeByte(upper); });
}

void RequestSender::changeFlag(int8_t action, int8_t flag) {
    build("changeFlag", Cmd::FLAG, [&](DataWriter& w) {
        w.writeByte(action);
        if (action != 0) w.writeByte(flag);
    });
}

void RequestSender::requestBossNotices() { build("requestBossNotices", Cmd::BOSS_NOTICES, {}); }
