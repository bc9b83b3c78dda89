// The automatic attack's menu, the choice of targets per mode, the castable test and the switch
// that turns everything off.
#include <gtest/gtest.h>

#include "auto/AutoFixture.h"
#include "core/Command.h"

namespace {

// Calls the automatic attack directly, without a server, on a character at a fixed place and
// monsters set around it. openMenu is both the opener and the off switch: while anything fights it
// turns everything off, otherwise it shows the three modes, and onAction starts the chosen one.
// The choice of target depends on the mode and the character's focus, the castable test on HP and
// the fixture's clock.
class AutoAttackTest : public autotest::AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        GameCanvas::isNewInterface = true;
        me().x = 500;
        me().y = 300;
    }
    static Char& me() { return *Char::me(); }
    static AutoAttack& attack() { return AutoAttack::getInstance(); }
};

TEST_F(AutoAttackTest, TheMenuChoosesAModeAndTheButtonTurnsEverythingOff) {
    AutoAttack::openMenu();
    ASSERT_TRUE(GameCanvas::menu->showing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 3);
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->caption, "Tàn sát\nquái VIP");
    EXPECT_EQ(GameCanvas::menu->commands.get(2)->caption, "Chế độ\nAK VIP");
    // Action numbers are not entry indexes: action 2 starts the boss mode, while entry 2 of the
    // menu is the AK mode.
    attack().onAction(2, {});
    EXPECT_TRUE(AutoAttack::isActive());
    EXPECT_TRUE(noticed("Tàn sát boss [Bật]"));
    // The button while anything fights: all off, with the notice, no menu.
    AutoAttack::openMenu();
    EXPECT_FALSE(AutoAttack::isActive());
    EXPECT_TRUE(noticed("Đã tắt toàn bộ auto tấn công"));
}

TEST_F(AutoAttackTest, TheButtonWhileTheSlaughterRunsTurnsItOffInsteadOfOpeningTheMenu) {
    AutoPlay::slaughterMobs = true;
    AutoPlay::goBackOn = true;
    me().moveTarget = IntRect(9, 9);
    AutoAttack::openMenu();
    EXPECT_FALSE(GameCanvas::menu->showing);
    EXPECT_FALSE(AutoPlay::slaughterMobs);
    EXPECT_FALSE(AutoPlay::goBackOn);
    EXPECT_FALSE(me().moveTarget);
    EXPECT_TRUE(noticed("Đã tắt toàn bộ auto tấn công"));
}

TEST_F(AutoAttackTest, TheClassicInterfaceHasNoAutomaticAttack) {
    GameCanvas::isNewInterface = false;
    AutoAttack::openMenu();
    EXPECT_FALSE(GameCanvas::menu->showing);
    // The action refuses by itself too, even when it is reached without the menu.
    attack().onAction(1, {});
    EXPECT_FALSE(AutoAttack::isActive());
}

TEST_F(AutoAttackTest, EachModeChoosesItsTarget) {
    const auto near = mob(0, 520, 300);
    const auto big = mob(1, 900, 300);
    big->isBig = true;
    const auto far = mob(2, 1200, 300);
    attack().mode = AutoAttackMode::Mobs;
    EXPECT_EQ(attack().chooseTarget(), near);
    near->hp = 0;
    // The big monster at 900 is nearer than the one at 1200 but is passed over in this mode.
    EXPECT_EQ(attack().chooseTarget(), far) << "the big one is no farm monster";
    attack().mode = AutoAttackMode::Bosses;
    EXPECT_EQ(attack().chooseTarget(), big);
    attack().mode = AutoAttackMode::Ak;
    EXPECT_EQ(attack().chooseTarget(), nullptr) << "only the focus";
    me().focusMob = far;
    EXPECT_EQ(attack().chooseTarget(), far);
    me().focusMob = std::make_shared<Mob>();
    EXPECT_EQ(attack().chooseTarget(), nullptr) << "a monster that is not on the map";
}

TEST_F(AutoAttackTest, TemplateNineNeedsMoreThanATenthOfTheHp) {
    learnSkills({9});
    const auto s = me().skills.get(0);
    s->level = 1;
    me().hpFull = 1000;
    struct Case {
        int64_t hp;
        bool can;
    };
    // The bound is strict: a tenth of 1000 is 100, so 100 HP is refused and 101 is enough.
    for (const Case c : {Case{100, false}, Case{101, true}, Case{50, false}}) {
        me().hp = c.hp;
        EXPECT_EQ(AutoAttack::canCastNow(s), c.can) << c.hp;
    }
    // Full HP leaves the cooldown as the only obstacle. It is over at exactly 500 ms, without the
    // extra 25 ms that AutoPickup::isSkillReady waits.
    me().hp = 1000;
    ModSettings::markSkillUsed(s);
    s->cooldownMs = 500;
    EXPECT_FALSE(AutoAttack::canCastNow(s));
    clock().advanceMs(500);
    EXPECT_TRUE(AutoAttack::canCastNow(s));
    EXPECT_FALSE(AutoAttack::canCastNow(nullptr));
}

}  // namespace
