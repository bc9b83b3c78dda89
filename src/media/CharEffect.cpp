/*
 * Builds timed effects from server records, resolving each one's template in the shared table,
 * which has to be filled before read or the constructor can succeed.
 */
#include "media/CharEffect.h"

#include "base/Checked.h"
#include "base/DataReader.h"

CharEffect::CharEffect(int32_t templateIndex, int32_t s, int32_t durationMillis, int16_t p)
    : effectTemplate(checkedAt(templates, templateIndex, "effect template")), start(s),
      duration(durationMillis / 1000), param(p) {
    // A valid index can still point at an empty slot.
    if (!effectTemplate) throw CheckError("unknown effect template " + std::to_string(templateIndex));
}

std::shared_ptr<CharEffect> CharEffect::read(DataReader& r) {
    const int32_t index = r.readByte();
    const int32_t s = r.readInt();
    const int32_t millis = r.readInt();
    const int16_t p = r.readShort();
    // Tested here because the constructor would throw on the same index.
    if (index < 0 || size_t(index) >= templates.size() || !templates[size_t(index)]) return nullptr;
    return std::make_shared<CharEffect>(index, s, millis, p);
}

void CharEffect::resetState() {
    templates = {};
}
