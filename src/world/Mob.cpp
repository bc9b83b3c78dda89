#include "world/Mob.h"

void Mob::resetState() {
    templates.clear();
    loadedTemplates.clear();
    mapTemplates.clear();
    hpImage.reset();
}

std::shared_ptr<MobTemplate> Mob::getTemplate() const {
    if (templateId < 0 || static_cast<size_t>(templateId) >= templates.size()) return nullptr;
    return templates[static_cast<size_t>(templateId)];
}
