/*
 * Turns two effect messages into calls on the world objects. One passes a block of effect data
 * with its image to Effect::receiveData; the other finds the addressed character and adds or
 * removes effects on it. Both are registered in the first stage, and a character that cannot be
 * found makes the second do nothing.
 */
#include "dispatch/EffectHandlers.h"

#include <memory>
#include <vector>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/Effect.h"

namespace {

// The own character or another one of the map with that id.
std::shared_ptr<Char> charOnMap(int32_t charId) {
    // Null when neither matches; empty slots in the players list are skipped.
    const auto me = Char::me();
    if (me && me->charId == charId) return me;
    for (const auto& c : GameScr::players)
        if (c && c->charId == charId) return c;
    return nullptr;
}

}  // namespace

void EffectHandlers::readEffectData(Message& m) {
    DataReader& r = m.reader();
    const int16_t id = r.readShort();
    const std::vector<int8_t> data = bounded::bytes32(r);
    const int8_t format = r.readByte();
    const std::vector<int8_t> image = bounded::bytes32(r);
    Controller::markStep("filling the effect data");
    Effect::receiveData(id, data, format, image);
}

void EffectHandlers::readCharEffect(Message& m) {
    DataReader& r = m.reader();
    const int32_t charId = r.readInt();
    const int8_t action = r.readByte();
    const auto c = charOnMap(charId);
    switch (action) {
        case 0: {
            const int16_t id = r.readShort();
            const int8_t layer = r.readByte();
            const int8_t loops = r.readByte();
            const int16_t passes = r.readShort();
            const int8_t anyState = r.readByte();
            int8_t dx = 0, dy = 0;
            // The offsets are an optional pair: with fewer than two bytes left both stay 0, so a
            // single trailing byte is ignored.
            if (r.available() >= 2) {
                dx = r.readByte();
                dy = r.readByte();
            }
            // The new effect is given the character it is attached to, hence the null check before
            // it is built.
            if (!c) return;
            Controller::markStep("attaching the effect");
            c->addEffect(std::make_shared<Effect>(id, c, layer, loops, passes, anyState, dx, dy));
            return;
        }
        case 1: {
            const int16_t id = r.readShort();
            if (c) c->removeEffect(0, id);
            return;
        }
        case 2:
            // -1 without an id clears all effects, while action 1 passes 0 and the id.
            if (c) c->removeEffect(-1);
            return;
        default:
            return;
    }
}

void EffectHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::EFFECT_DATA, "EFFECT_DATA", readEffectData);
    stage1.add(Cmd::CHAR_EFFECT, "CHAR_EFFECT", readCharEffect);
}
