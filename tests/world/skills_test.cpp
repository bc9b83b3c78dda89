// Skill records: the texts of the upgrade and the cooldown, the table by id, the option text, the
// stored hit-animation rule, and the cooldown icon on recorded draw calls.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "core/GameCanvas.h"
#include "host/Services.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "world/Skill.h"
#include "world/SkillAnimation.h"
#include "world/SkillOption.h"
#include "world/SkillTable.h"
#include "world/SkillTemplate.h"

using host::testing::DrawCall;
using worldtest::WorldTest;

namespace {

TEST_F(WorldTest, PercentAndCooldownTexts) {
    struct Percent {
        int16_t value;
        const char* text;
    };
    for (const Percent& k : {Percent{1000, "MAX"}, Percent{999, "99.9%"}, Percent{250, "25%"}, Percent{255, "25.5%"},
                             Percent{0, "0%"}, Percent{7, "0.7%"}}) {
        Skill s;
        s.upgradePercent = k.value;
        EXPECT_EQ(s.percentText(), k.text) << k.value;
    }
    struct Cooldown {
        int32_t ms;
        const char* text;
    };
    // Up to two decimals, cut, the trailing zeros dropped.
    for (const Cooldown& k : {Cooldown{1500, "1.5"}, Cooldown{1250, "1.25"}, Cooldown{2000, "2"}, Cooldown{500, "0.5"},
                              Cooldown{1050, "1.05"}, Cooldown{1005, "1"}, Cooldown{1999, "1.99"}, Cooldown{0, "0"},
                              Cooldown{60010, "60.01"}}) {
        Skill s;
        s.cooldownMs = k.ms;
        EXPECT_EQ(s.cooldownText(), k.text) << k.ms;
    }
}

TEST_F(WorldTest, TheSkillTableFindsASkillByIdOrNothing) {
    auto a = std::make_shared<Skill>();
    a->skillId = 12;
    auto b = std::make_shared<Skill>();
    b->skillId = 12;
    SkillTable::addSkill(a);
    EXPECT_EQ(SkillTable::getSkill(12), a);
    SkillTable::addSkill(b);
    EXPECT_EQ(SkillTable::getSkill(12), b);
    EXPECT_EQ(SkillTable::getSkill(13), nullptr);
    EXPECT_EQ(SkillTable::count(), 1);
}

TEST_F(WorldTest, TemplateKindsOptionTextAndStoredHitAnimation) {
    SkillTemplate t;
    t.useKind = 3;
    EXPECT_FALSE(t.isKind1());
    EXPECT_TRUE(t.isKind3());
    SkillOption o;
    o.value = 15;
    EXPECT_EQ(o.optionText(), "");
    o.text.reset();
    o.optionTemplate = std::make_shared<SkillOptionTemplate>();
    o.optionTemplate->name = "Sát thương +#% trong #s";
    EXPECT_EQ(o.optionText(), "Sát thương +15% trong 15s");
    o.value = 99;  // the text is made once
    EXPECT_EQ(o.optionText(), "Sát thương +15% trong 15s");
    EXPECT_EQ(SkillAnimation::hitAnimFromStored(0), 80);
    EXPECT_EQ(SkillAnimation::hitAnimFromStored(-3), 80);
    EXPECT_EQ(SkillAnimation::hitAnimFromStored(1), 1);
    // A skill keeps its template only as long as the template lives.
    auto s = std::make_shared<Skill>();
    {
        auto owner = std::make_shared<SkillTemplate>();
        owner->levels.push_back(s);
        s->template_ = owner;
        EXPECT_EQ(s->getTemplate(), owner);
    }
    EXPECT_EQ(s->getTemplate(), nullptr);
}

class CooldownIcon : public WorldTest {
protected:
    // The context keeps the colour textures of fills only on a canvas of some size.
    CooldownIcon() : scope_(withRecorder()), width_(GameCanvas::width), height_(GameCanvas::height) {
        DrawContext::textureCache.clear();
        GameCanvas::width = 320;
        GameCanvas::height = 240;
    }
    ~CooldownIcon() override {
        DrawContext::textureCache.clear();
        GameCanvas::gameTick = 0;
        GameCanvas::width = width_;
        GameCanvas::height = height_;
    }
    host::Services withRecorder() {
        host::Services s = host::servicesSnapshot();
        rec_ = std::make_shared<host::testing::RecordingSurface>(320, 240);
        s.surface = rec_;
        return s;
    }
    // A fill: where it went and the colour of its one-texel texture.
    struct Fill {
        host::RectF dst;
        host::Rgba8 colour;
    };
    std::vector<Fill> fills() const {
        std::vector<Fill> out;
        for (const DrawCall& c : rec_->callsOf(DrawCall::Op::DrawTexture)) {
            if (c.texW != 1 || c.texH != 1) continue;
            for (const auto& [key, tex] : DrawContext::textureCache)
                if (tex && tex->id() == c.textureId) out.push_back({c.dst, tex->readPixel(0, 0)});
        }
        return out;
    }
    // A colour as the context hands it on: channels of v / 256, alpha a.
    static ::testing::AssertionResult is(const host::Rgba8& got, int32_t rgb, float alpha) {
        const auto near = [](int a, float b) { return std::abs(float(a) - b) <= 1.f; };
        const float r = float((rgb >> 16) & 0xFF) / 256.f * 255.f, g = float((rgb >> 8) & 0xFF) / 256.f * 255.f,
                    b = float(rgb & 0xFF) / 256.f * 255.f;
        if (near(got.r, r) && near(got.g, g) && near(got.b, b) && near(got.a, alpha * 255.f))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }

    std::shared_ptr<host::testing::RecordingSurface> rec_;
    host::ScopedServices scope_;
    int32_t width_, height_;
};

TEST_F(CooldownIcon, TheFillShrinksFromTheTopWhileTheCooldownRuns) {
    DrawContext::zoom = 1;
    harness.clock().setWallMs(100000);
    DrawContext g;
    Skill s;
    s.cooldownMs = 2000;
    s.lastUseTime = 100000 - 500;  // a quarter passed: f = 5
    GameCanvas::gameTick = 0;
    s.paintCooldownIcon(50, 40, g);
    auto calls = fills();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dst.x, 40);
    EXPECT_EQ(calls[0].dst.y, 35);
    EXPECT_EQ(calls[0].dst.w, 20);
    EXPECT_EQ(calls[0].dst.h, 15);
    EXPECT_TRUE(is(calls[0].colour, 0x298861, 0.7f));

    // While the player tries it, it blinks opaque on ticks whose remainder by 6 is above 2.
    rec_->clear();
    s.cooldownBlink = true;
    GameCanvas::gameTick = 3;
    s.lastUseTime = 100000 - 1000;  // half: f = 10
    s.paintCooldownIcon(50, 40, g);
    calls = fills();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dst.y, 40);
    EXPECT_EQ(calls[0].dst.h, 10);
    EXPECT_TRUE(is(calls[0].colour, 0x0D613E, 1.f));
    rec_->clear();
    GameCanvas::gameTick = 2;
    s.paintCooldownIcon(50, 40, g);
    calls = fills();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(is(calls[0].colour, 0x298861, 0.7f));
    EXPECT_TRUE(s.cooldownBlink);

    // Once it has passed: no fill, and the blink ends.
    rec_->clear();
    harness.clock().setWallMs(100000 + 1000);
    s.paintCooldownIcon(50, 40, g);
    EXPECT_TRUE(fills().empty());
    EXPECT_FALSE(s.cooldownBlink);
    // A skill without a cooldown never fills; a use stamped ahead of the clock fills it whole.
    Skill none;
    none.lastUseTime = 100000 + 1000;
    none.paintCooldownIcon(50, 40, g);
    EXPECT_TRUE(fills().empty());
    Skill ahead;
    ahead.cooldownMs = 1000;
    ahead.lastUseTime = 100000 + 5000;
    ahead.paintCooldownIcon(50, 40, g);
    calls = fills();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dst.y, 30);
    EXPECT_EQ(calls[0].dst.h, 20);
}

}  // namespace
