// The records of the other map objects: monsters, NPCs and items on the ground answer the
// map-object operations and start with their defaults; the lucky wheel's tokens carry a character.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/ScriptedChar.h"

using worldtest::WorldTest;

namespace {

// Both ends and each status between them are tried on a fresh monster, so no state carries over.
// Any status other than gone or dying must count as in play.
TEST_F(WorldTest, AMonsterIsOutOfPlayOnlyWhileGoneOrDying) {
    for (int32_t status = Mob::MOB_GONE; status <= Mob::MOB_INJURED; ++status) {
        Mob m;
        m.status = status;
        EXPECT_EQ(m.isOutOfPlay(), status == Mob::MOB_GONE || status == Mob::MOB_DYING) << status;
    }
    Mob m;
    m.x = 5, m.y = 6, m.width = 30, m.height = 40;
    // Read through the base reference, so the size must come from the monster's own overrides and
    // be callable on a const object.
    const MapObject& o = m;
    EXPECT_EQ(o.getWidth(), 30);
    EXPECT_EQ(o.getHeight(), 40);
    EXPECT_EQ(m.hpPercent, 100);
    EXPECT_TRUE(m.hitPending);
    EXPECT_TRUE(m.frameTablePending);
    ASSERT_EQ(m.frameTable.size(), 6u);
    EXPECT_EQ(m.frameTable[5], (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(m.moveFramesSmall, (std::vector<int32_t>{1, 1, 2, 2, 3, 3, 2}));
    EXPECT_EQ(m.hurtFrames, (std::vector<int32_t>{0}));
    m.setImageLook(44);
    EXPECT_TRUE(m.hasImageLook);
    EXPECT_EQ(m.imageLookId, 44);
    m.clearImageLook();
    EXPECT_FALSE(m.hasImageLook);
    EXPECT_EQ(m.getTemplate(), nullptr);
    // The same monster that answered null above finds its kind once the table has a row and
    // templateId points at it, so the earlier null was not kept.
    Mob::templates.push_back(std::make_shared<MobTemplate>());
    m.templateId = 0;
    EXPECT_EQ(m.getTemplate(), Mob::templates[0]);
}

TEST_F(WorldTest, AnNpcTakesItsKindUnlessItsIdIsMinusOne) {
    auto kind = std::make_shared<NpcTemplate>();
    kind->templateId = 0;
    kind->name = "Ông lão";
    // Assigning the whole table puts this kind at index 0 whatever the table held before.
    Npc::templates = {kind};
    const Npc a(3, Char::STATE_STAND, 40, 50, 0, 12);
    EXPECT_EQ(a.template_, kind);
    EXPECT_EQ(a.avatarId(), 12);
    EXPECT_EQ(a.shadowX, 40);
    EXPECT_EQ(a.groundY, 50);
    EXPECT_EQ(a.height, 32);
    // Kind 0 exists here, so only the id of -1 can leave the template null.
    EXPECT_FALSE(Npc(-1, 0, 0, 0, 0, -1).template_);
    EXPECT_FALSE(Npc(4, 0, 0, 0, 9, -1).template_);  // beyond the table
    // The second argument, a state for the first NPC, ends up as the picture index here.
    const Npc picture(5, 2, 0, 0, 51, -1);
    EXPECT_EQ(picture.pictureIndex, 2);
    EXPECT_FALSE(picture.infoLoaded);
    EXPECT_EQ(Npc(6, 0, 0, 0, 42, -1).height, 45);
}

TEST_F(WorldTest, AGroundItemIsTwentyByTwenty) {
    GroundItem g;
    g.x = 7, g.y = 9;
    const MapObject& o = g;
    EXPECT_EQ(o.getX(), 7);
    EXPECT_EQ(o.getY(), 9);
    EXPECT_EQ(o.getWidth(), 20);
    EXPECT_EQ(o.getHeight(), 20);
    EXPECT_FALSE(o.isOutOfPlay());
    EXPECT_EQ(g.pointCount, 120);
}

TEST_F(WorldTest, ANewTokenHasNoTargetAndACharacterOfItsOwn) {
    // The id is checked only as a range, from -999 up to but not including -800, so many rounds
    // give a stray value more chances to show.
    for (int i = 0; i < 50; ++i) {
        ScriptedChar t;
        EXPECT_EQ(t.targetX, -999);
        EXPECT_EQ(t.targetY, -999);
        EXPECT_TRUE(t.visible);
        t.makeChar();
        ASSERT_TRUE(t.innerChar);
        // A reference into the token's character: syncChar has to move this same object for the
        // checks on c.x and c.y to see it.
        const Char& c = *t.innerChar;
        EXPECT_GE(c.charId, -999);
        EXPECT_LT(c.charId, -800);
        EXPECT_EQ(c.headId, -1);
        EXPECT_EQ(c.bodyId, -1);
        EXPECT_EQ(c.legId, -1);
        EXPECT_EQ(c.clanIconId, -1);
        EXPECT_EQ(c.name, "");
        EXPECT_EQ(c.hp, 20);
        EXPECT_EQ(c.hpFull, 20);
        t.posX = 33 + i, t.posY = 44;
        t.syncChar();
        EXPECT_EQ(c.x, 33 + i);
        EXPECT_EQ(c.y, 44);
    }
}

}  // namespace
