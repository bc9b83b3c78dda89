#pragma once
// One level of a skill template, with its cost, reach and cooldown, and the marks of its last use.
#include <cstdint>
#include <memory>
#include <string>

class DrawContext;
class SkillTemplate;

class Skill {
public:
    // The owning template (the template holds its skills, so this is a back reference).
    std::weak_ptr<SkillTemplate> template_;
    // Key of the skill table.
    int16_t skillId = 0;
    int32_t level = 0;
    int64_t powerRequired = 0;
    // An amount of KI, or a percentage of the maximum KI when the template's manaUseType is 1.
    int32_t manaCost = 0;
    int32_t cooldownMs = 0;
    int32_t rangeX = 0, rangeY = 0;
    int32_t maxTargets = 0;
    int32_t percent = 0;
    int32_t price = 0;
    std::string moreInfo;
    // System time (ms) of the last use.
    int64_t lastUseTime = 0;
    // The player tried the skill during its cooldown.
    bool cooldownBlink = false;
    // Upgrade progress in tenths of a percent.
    int16_t upgradePercent = 0;
    // The automation has used the skill and waits for its cooldown to pass.
    bool used = false;

    // The template, or null when it is gone.
    std::shared_ptr<SkillTemplate> getTemplate() const { return template_.lock(); }

    // "MAX" above 999; otherwise the tenths as a percentage: 250 gives "25%", 255 "25.5%".
    std::string percentText() const;
    // The cooldown in seconds with up to two decimals, cut and without trailing zeros: 1500 gives
    // "1.5", 1250 "1.25", 1050 "1.05", 1005 "1", 2000 "2".
    std::string cooldownText() const;
    // The template's icon centred at (x, y); while the cooldown runs, a fill that shrinks from the
    // top as it passes (0x298861 at alpha 0.7, or opaque 0x0D613E while cooldownBlink blinks).
    // Once the cooldown has passed, cooldownBlink is cleared.
    void paintCooldownIcon(int32_t x, int32_t y, DrawContext& g);
};
