// Monster data, effect data and scenery images.
#include "base/DataWriter.h"
#include "net/Cmd.h"
#include "net/RequestSender.h"

void RequestSender::requestMonsterData(int8_t id) {
    build("requestMonsterData", Cmd::MONSTER_DATA, [&](DataWriter& w) { w.writeByte(id); });
}

void RequestSender::requestEffectData(int16_t id) {
    build("requestEffectData", Cmd::EFFECT_DATA, [&](DataWriter& w) { w.writeShort(id); });
}

// The scenery image ids start at 888 on the client; the server counts from 0.
void RequestSender::requestSceneryImage(int32_t imageId) {
    build("requestSceneryImage", Cmd::SCENERY_IMAGE, [&](DataWriter& w) { w.writeShort(imageId - 888); }, true);
}
