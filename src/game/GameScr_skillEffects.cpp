// The creators of the skill effects and their sorting into the four layer lists.
#include "game/GameScr.h"
#include "world/Char.h"
#include "world/SkillEffect.h"

// Builds an effect at a fixed point. The list and the caller share ownership of the same object,
// so changes the caller makes to the returned effect also reach the one in the list.
std::shared_ptr<SkillEffect> GameScr::addSkillEffect(int32_t kind, int32_t variant, int32_t level, int32_t x,
                                                     int32_t y, int32_t layer, int32_t direction, int32_t durationMs,
                                                     const std::vector<std::shared_ptr<FlyingProjectile>>& targets) {
    auto e = std::make_shared<SkillEffect>(kind, variant, level, x, y, layer, direction, durationMs, targets);
    addSkillEffectToList(e);
    return e;
}

// As above, except that the tag goes to the effect's constructor as well.
std::shared_ptr<SkillEffect> GameScr::addSkillEffect(int32_t kind, int32_t variant, int32_t level, int32_t x,
                                                     int32_t y, int32_t layer, int32_t direction, int32_t durationMs,
                                                     const std::vector<std::shared_ptr<FlyingProjectile>>& targets,
                                                     int32_t tag) {
    auto e = std::make_shared<SkillEffect>(kind, variant, level, x, y, layer, direction, durationMs, targets, tag);
    addSkillEffectToList(e);
    return e;
}

std::shared_ptr<SkillEffect> GameScr::addSkillEffect(int32_t kind, int32_t variant, int32_t level,
                                                     const std::shared_ptr<Char>& caster,
                                                     const std::shared_ptr<FlyingProjectile>& targetPoint,
                                                     int32_t layer, int32_t durationMs, int32_t scatter,
                                                     int32_t tag) {
    // A copy, so that the effect does not follow the caster's later moves.
    auto copy = caster ? caster->cloneForPreview() : nullptr;
    // The copy is null when there is no caster, so the constructor can receive a null caster here.
    // Moving it leaves the new effect as the one that takes over the copy.
    auto e = std::make_shared<SkillEffect>(kind, variant, level, std::move(copy), targetPoint, layer, durationMs,
                                           scatter, tag);
    addSkillEffectToList(e);
    return e;
}

// Files the effect by its own layer field, read once at this moment: a later change of the field
// does not move it to another list. A null effect is ignored.
void GameScr::addSkillEffectToList(const std::shared_ptr<SkillEffect>& effect) {
    if (!effect) return;
    switch (effect->layer) {
        case 0: SkillEffectList::topLayer.add(effect); break;
        case 1: SkillEffectList::frontLayer.add(effect); break;
        case 2: SkillEffectList::middleLayer.add(effect); break;
        // Takes layer 3 and also each value outside 0 to 2, so a layer of -1 or 7 still lands in a
        // list.
        default: SkillEffectList::backLayer.add(effect); break;
    }
}
