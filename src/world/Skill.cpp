/*
 * Formats a skill's upgrade progress and cooldown as text with integer arithmetic, and paints its
 * icon with the share of the cooldown still to wait. The painting compares the system clock with
 * lastUseTime at each call, so no countdown has to be kept.
 */
#include "world/Skill.h"

#include <algorithm>

#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "world/SkillTemplate.h"

std::string Skill::percentText() const {
    if (upgradePercent > 999) return "MAX";
    // The sign is written apart, because -5 / 10 is 0 and would lose it: -5 gives "-0.5%".
    const int32_t p = upgradePercent < 0 ? -int32_t(upgradePercent) : upgradePercent;
    std::string text = upgradePercent < 0 ? "-" : "";
    text += std::to_string(p / 10);
    if (p % 10 != 0) text += "." + std::to_string(p % 10);
    return text + "%";
}

std::string Skill::cooldownText() const {
    const int64_t ms = cooldownMs < 0 ? -int64_t(cooldownMs) : cooldownMs;
    std::string text = cooldownMs < 0 ? "-" : "";
    text += std::to_string(ms / 1000);
    // Hundredths, cut; the trailing zeros go.
    int64_t hundredths = ms % 1000 / 10;
    if (hundredths == 0) return text;
    std::string decimals = (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
    if (decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

void Skill::paintCooldownIcon(int32_t x, int32_t y, DrawContext& g) {
    if (const auto t = getTemplate())
        ImageLoader::drawSmallImage(g, t->iconId, x, y, 0, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    const int64_t elapsed = SystemUtil::currentTimeMillis() - lastUseTime;
    // A cooldown of 0 or less leaves here, before it can reach partOfWidth as the whole.
    if (cooldownMs <= 0 || elapsed >= cooldownMs) {
        cooldownBlink = false;
        return;
    }
    // A use stamped in the future (the clock went back) shows the whole fill.
    const int32_t f = partOfWidth(elapsed, cooldownMs, 20);
    // In each six game ticks the last three show the opaque colour.
    if (cooldownBlink && GameCanvas::gameTick % 6 > 2) {
        g.setColor(0x0D613E);
        g.fillRect(x - 10, y - 10 + f, 20, 20 - f);
    } else {
        g.fillRectAlpha(x - 10, y - 10 + f, 20, 20 - f, 0x298861, 0.7f);
    }
}
