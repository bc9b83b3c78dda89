// The game screen's actions on the map: the hit test, the fire action on a monster and an NPC, the
// KI check, the walk to map edges, the tap protocol, the focus marker, the auto-fight step, the
// -116 message and the command actions (with their checks of arguments and targets).
#include "GameFixture.h"

#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/NoticeBox.h"
#include "game/InfoMessageBox.h"
#include "host/testing/ManualClock.h"
#include "media/IntPair.h"
#include "net/Cmd.h"
#include "world/BigBoss.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/SkillAnimation.h"
#include "world/TaskRecord.h"

using gametest::GameTest;

namespace {

// Replaces the map with w by h tiles of value 0. The pixel size is set separately at 24 pixels a
// tile, so the default 60 by 20 map measures 1440 by 480; a test that needs another width must
// override it after this call.
void mapOf(int32_t w, int32_t h) {
    TileMap::setGrid(w, h, std::vector<int32_t>(size_t(w * h), 0));
    TileMap::pixelWidth = w * 24;
    TileMap::pixelHeight = h * 24;
}

// Puts a living, standing monster with 100 of 100 HP into GameScr::mobs, where the game code
// searches, and returns the same object so a test can compare pointers or change it later.
template <class M = Mob>
std::shared_ptr<M> mobAt(int32_t x, int32_t y, int32_t w = 40, int32_t h = 30) {
    std::shared_ptr<M> m;
    // BigBoss is built with its constructor arguments. Because the choice is made at compile time,
    // the default construction in the other branch is never instantiated for it.
    if constexpr (std::is_same_v<M, BigBoss>) m = std::make_shared<BigBoss>(0, int16_t(x), int16_t(y), 70, 100, 100, 0);
    else m = std::make_shared<M>();
    m->x = x;
    m->y = y;
    m->width = w;
    m->height = h;
    m->status = Mob::MOB_STAND;
    m->hp = m->maxHp = 100;
    GameScr::mobs.add(m);
    return m;
}

// The NPC's first argument is the list's size before the add, which equals its index there.
// Requests carry the template id instead, so the tests pass a template id (7) that differs from
// the index (0).
std::shared_ptr<Npc> npcAt(int32_t x, int32_t y, int32_t templateId) {
    auto n = std::make_shared<Npc>(GameScr::npcs.size(), 0, x, y, templateId, -1);
    GameScr::npcs.add(n);
    return n;
}

// Shared start for the tests below: an empty 60 by 20 map and the own character at (500, 240) with
// 1000 of 1000 KI. The distances in the tests are measured from x = 500 unless a test moves the
// character.
class GameActionsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        mapOf(60, 20);
        game = &GameScr::getInstance();
        InfoMessageBox::getInstance().init();
        auto animation = std::make_shared<HitList>();
        animation->frames.assign(4, HitEntry{});
        // All 140 entries share one four-frame animation. The table has to reach past 136, the
        // highest effect number the marker test counts.
        GameScr::effectTable.assign(140, animation);
        me = Char::me();
        me->x = 500;
        me->y = 240;
        me->mp = me->mpFull = 1000;
    }
    // The own character's current skill: template id, kind, reach, KI cost.
    std::shared_ptr<Skill> useSkill(int templateId, int kind, int rangeX, int rangeY = 60, int cost = 0, int costKind = 0) {
        // The skill is read back from entry 0, so this relies on learnSkills putting the requested
        // template first, also when a test calls useSkill a second time.
        learnSkills({templateId});
        auto s = me->skills.get(0);
        // Kind and cost type are written to the template, while reach, cost and level belong to
        // the skill itself.
        s->getTemplate()->useKind = kind;
        s->getTemplate()->manaUseType = costKind;
        s->rangeX = rangeX;
        s->rangeY = rangeY;
        s->manaCost = cost;
        s->level = 1;
        me->currentSkill = s;
        return s;
    }
    // Gives the newest message of the info box, or an empty string when there is none, so a
    // comparison fails cleanly instead of reading index -1.
    std::string lastInfo() const {
        const auto& l = GameScr::infoBox->list->messages;
        return l.size() ? l.get(l.size() - 1)->text : "";
    }
    // Counts the effects with this number still present in worldPopups; it is not a total of all
    // effects ever created.
    int32_t mapEffects(int32_t number) const {
        int32_t n = 0;
        for (const auto& p : PopupBase::worldPopups)
            if (const auto e = std::dynamic_pointer_cast<MapEffect>(p); e && e->templateNo == number) ++n;
        return n;
    }
    GameScr* game = nullptr;
    std::shared_ptr<Char> me;
};

// The box is half the width plus 30 pixels to each side (200 - 20 - 30 = 150), and from the height
// plus 30 above the foot to 30 below it. The pairs of points sit on a border and one pixel past
// it, so they pin all four borders as inclusive.
TEST_F(GameActionsTest, TheHitTestUsesTheBoxWithSlackAndThePickingRules) {
    const auto mob = mobAt(200, 300, 40, 30);
    // 40 wide at (200, 300): x 150..250, y 300 - 30 - 30 .. 330.
    for (const auto& [x, y, hit] : std::vector<std::tuple<int, int, bool>>{
             {150, 300, true}, {250, 300, true}, {149, 300, false}, {251, 300, false},
             {200, 240, true}, {200, 239, false}, {200, 330, true}, {200, 331, false}}) {
        EXPECT_EQ(game->hitTest(x, y) == mob, hit) << x << "," << y;
    }
    mob->status = Mob::MOB_DYING;
    EXPECT_EQ(game->hitTest(200, 300), nullptr) << "a dying monster is skipped";
    mob->status = Mob::MOB_STAND;
    // A monster and an NPC: the nearer wins.
    const auto near = npcAt(215, 300, 7);
    // The tap at 212 is 3 pixels from the NPC and 12 from the monster; the tap at 195 is 5 from
    // the monster and 20 from the NPC. Both objects are hit each time, so distance decides.
    EXPECT_EQ(game->hitTest(212, 300), std::static_pointer_cast<MapObject>(near));
    EXPECT_EQ(game->hitTest(195, 300), std::static_pointer_cast<MapObject>(mob));
    // No monster hit: the first NPC, even when the second is nearer.
    GameScr::mobs.clear();
    const auto second = npcAt(240, 300, 8);
    // The tap is 23 pixels from the first NPC and 2 from the second, yet the first in the list
    // wins: NPCs are not compared with each other by distance.
    EXPECT_EQ(game->hitTest(238, 300), std::static_pointer_cast<MapObject>(near));
    EXPECT_NE(second, nullptr);
}

// The monster stands 10 pixels to the left, far inside the reach of 120. The character is moved
// away at once rather than walking, stays on the right side of the monster and attacks in the same
// call.
TEST_F(GameActionsTest, ALongReachSkillOnANearMonsterJumpsBackAndAttacks) {
    useSkill(1, 1, 120);
    for (const bool boss : {false, true}) {
        GameScr::mobs.clear();
        // The first round leaves the character at 550 with the after-image running, so both are
        // put back to let the second round prove its own jump.
        me->x = 500;
        me->ghostTicks = 0;
        const std::shared_ptr<Mob> mob = boss ? std::shared_ptr<Mob>(mobAt<BigBoss>(490, 240)) : mobAt(490, 240);
        me->focusMob = mob;
        EXPECT_TRUE(game->actOnFocus()) << boss;
        EXPECT_EQ(me->x, 490 + (boss ? 90 : 60)) << "60 pixels away on its side (90 for a big boss)";
        EXPECT_EQ(me->facing, -1) << "facing the monster";
        EXPECT_EQ(me->ghostTicks, 10) << "an after-image for 10 ticks";
        EXPECT_TRUE(GameScr::keepAttacking);
    }
    // Nothing clears the recorder between the rounds, so two messages mean one for each jump.
    EXPECT_EQ(sentOf(-7).size(), 2u) << "each move is reported";
    EXPECT_TRUE(GameScr::kiGaugeHold) << "a move report holds the KI gauge";
}

// The monster is 200 pixels away and the reach is 100, so the call returns false and only sets a
// walk. The character itself does not move here, which lets both rounds start from x = 500.
TEST_F(GameActionsTest, AFarMonsterIsApproachedToTheSkillsReach) {
    useSkill(1, 1, 100);
    for (const bool boss : {false, true}) {
        GameScr::mobs.clear();
        const std::shared_ptr<Mob> mob = boss ? std::shared_ptr<Mob>(mobAt<BigBoss>(300, 240)) : mobAt(300, 240);
        me->focusMob = mob;
        me->moveTarget.reset();
        EXPECT_FALSE(game->actOnFocus());
        ASSERT_TRUE(me->moveTarget) << boss;
        // The walk ends short of the full reach, so the skill can hit on arrival: 300 + 100 - 20 =
        // 380 for a normal monster, 300 + 100 - 50 = 350 for a big boss.
        EXPECT_EQ(me->moveTarget->x, 300 + (boss ? 50 : 80));
        ASSERT_TRUE(me->pendingCommand);
        EXPECT_EQ(me->pendingCommand->actionId, 8002) << "acts again on arrival";
    }
}

TEST_F(GameActionsTest, APercentCostSkillWithoutEnoughKiIsRefusedWithTheNotice) {
    // The cost of 10 is a percentage of full KI: 10 % of 1000 is 100. So 99 KI is refused and
    // exactly 100 is enough.
    useSkill(1, 1, 100, 60, 10, SkillTemplate::MANA_PERCENT);
    me->mp = 99;
    me->focusMob = mobAt(480, 240);
    EXPECT_FALSE(game->actOnFocus());
    EXPECT_EQ(lastInfo(), "Không đủ KI để sử dụng");
    me->mp = 100;
    EXPECT_TRUE(game->checkSkillUsable(me->currentSkill));
}

// The NPC is 50 pixels away, within the talking distance of 60. The second press falls into the
// cooldown started by the first and sends nothing.
TEST_F(GameActionsTest, AnNpcPressedTwiceWithin50TicksGetsOneRequest) {
    useSkill(1, 1, 100);
    const auto npc = npcAt(450, 240, 7);
    me->focusNpc = npc;
    EXPECT_FALSE(game->actOnFocus());
    EXPECT_FALSE(game->actOnFocus());
    ASSERT_EQ(sentOf(33).size(), 1u);
    EXPECT_EQ(sentOf(33)[0].bytes, (std::vector<int8_t>{0, 7})) << "the template id";
    // The cooldown counts down in update(), one step a tick, so it needs 50 calls and not a moved
    // clock.
    for (int i = 0; i < 50; ++i) game->update();
    NoticeBox::close();
    EXPECT_EQ(game->npcTalkCooldown, 0);
    EXPECT_FALSE(game->actOnFocus());
    EXPECT_EQ(sentOf(33).size(), 2u) << "again after the cooldown";
    // Farther than 60 pixels: walk beside it.
    me->x = 700;
    game->npcTalkCooldown = 0;
    NoticeBox::close();
    EXPECT_FALSE(game->actOnFocus());
    ASSERT_TRUE(me->moveTarget);
    // The stopping place is 20 to 39 pixels to the right of the NPC, the side the character comes
    // from. The test accepts the whole range and does not fix one value. No request goes out while
    // the walk is still ahead.
    EXPECT_GE(me->moveTarget->x, 450 + 20);
    EXPECT_LT(me->moveTarget->x, 450 + 40);
    EXPECT_EQ(sentOf(33).size(), 2u);
}

// The item lies 20 pixels away, so no walk comes first. Its map id 31 is sent as two bytes, high
// byte first.
TEST_F(GameActionsTest, AnItemIsPickedUpNearAndAsksFirstForTheSpecialKind) {
    auto item = std::make_shared<GroundItem>();
    item->x = 520;
    item->y = 240;
    item->itemMapId = 31;
    GameScr::groundItems.add(item);
    me->setFocus(item);
    ASSERT_EQ(me->focusItem, item);
    game->pickUpFocusedItem();
    ASSERT_EQ(sentOf(-20).size(), 1u);
    EXPECT_EQ(sentOf(-20)[0].bytes, (std::vector<int8_t>{0, 31}));
    // The same item stays in focus and only its template changes, so the menu comes from the
    // template id alone.
    item->templateId = 673;
    game->pickUpFocusedItem();
    EXPECT_EQ(sentOf(-20).size(), 1u) << "the special kind asks first";
    ASSERT_TRUE(GameCanvas::menu->showing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    // "Không" sends nothing, "Có" the confirmation.
    GameCanvas::menu->selected = 1;
    GameCanvas::menu->performSelected();
    EXPECT_EQ(sentOf(-20).size(), 1u);
    // The second answer is taken from the same menu by setting the selection again. "Có" sends the
    // same bytes as a direct pick-up.
    GameCanvas::menu->selected = 0;
    GameCanvas::menu->performSelected();
    ASSERT_EQ(sentOf(-20).size(), 2u);
    EXPECT_EQ(sentOf(-20)[1].bytes, (std::vector<int8_t>{0, 31}));
}

TEST_F(GameActionsTest, TapsNearTheMapEdgesWalkToTheEdge) {
    // 1000 / 24 + 1 gives 42 columns, or 1008 pixels. The pixel width is then set to 1000, after
    // mapOf because mapOf would overwrite it, so that the right edge is a round number.
    mapOf(1000 / 24 + 1, 20);
    TileMap::pixelWidth = 1000;
    // A tap 20 pixels from the left edge goes to 0; taps 40 and 20 pixels from the right edge go
    // to 1000. The height of the tap is kept.
    for (const auto& [x, target] : std::vector<std::pair<int, int>>{{20, 0}, {960, 1000}, {980, 1000}}) {
        me->moveTarget.reset();
        game->moveToPoint(x, 100);
        ASSERT_TRUE(me->moveTarget) << x;
        EXPECT_EQ(me->moveTarget->x, target) << x;
        EXPECT_EQ(me->moveTarget->y, 100);
    }
}

TEST_F(GameActionsTest, ATapInTheAirPutsTheMarkerOnTheGroundBelow) {
    // Lays a floor of type 2 across all 60 columns at row 10, whose top is y = 240. The tap at y =
    // 140 is 100 pixels above it, and both marker and walk target drop to 240.
    for (int col = 0; col < 60; ++col) TileMap::addType(col * 24, 10 * 24, 2);
    me->canFly = false;  // one that flies stops the walk where the tap is
    game->moveToPoint(300, 140);
    EXPECT_TRUE(game->moveMarkerShown);
    EXPECT_TRUE(game->moveMarkerOnGround);
    EXPECT_EQ(game->moveMarkerY, 240);
    ASSERT_TRUE(me->moveTarget);
    EXPECT_EQ(me->moveTarget->y, 240);
    EXPECT_FALSE(GameScr::keepAttacking);
    EXPECT_FALSE(me->pendingCommand);
}

// The character stays at x = 500 throughout, as no update runs. Monster a is 20 pixels away and in
// reach of the skill, while b is 200 away and out of reach.
TEST_F(GameActionsTest, TappingTheFocusActsOtherMonstersOnlyTakeTheFocusUntilASecondTap) {
    useSkill(1, 1, 100);
    const auto a = mobAt(480, 240), b = mobAt(300, 240);
    // With the camera at zero, screen coordinates equal map coordinates, so tapAt can take map
    // positions directly.
    GameScr::cameraX = GameScr::cameraY = 0;
    const auto tapAt = [&](int x, int y) {
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        GameCanvas::pressValid = true;
        GameCanvas::releasePending = true;
        game->handleMapTap();
        // The release is cleared after the tap; otherwise the plain handleMapTap() call below
        // would count as a new tap instead of the following tick.
        GameCanvas::releasePending = false;
    };
    tapAt(300, 240);
    EXPECT_EQ(me->focusMob, b) << "the focus moves";
    EXPECT_FALSE(game->pointerWasHold);
    game->handleMapTap();
    EXPECT_TRUE(game->pointerHoldPending) << "the next tick walks and opens the double-tap window";
    ASSERT_TRUE(me->moveTarget);
    harness.clock().advanceMs(200);
    tapAt(300, 240);
    EXPECT_TRUE(me->moveTarget) << "a second tap within 300 ms acts: the monster is out of reach, walk to it";
    EXPECT_EQ(me->moveTarget->x, 300 + 80);
    // The focus is set directly, without a tap, so the next tap is the first one on a and still
    // acts without waiting for a second.
    me->focusMob = a;
    tapAt(480, 240);
    EXPECT_TRUE(game->pointerWasHold) << "the focus acts at once";
    EXPECT_TRUE(GameScr::keepAttacking);
}

// Effect 135 marks a monster in focus and 136 another one when forced. The count of 2 also relies
// on the first effect still being in worldPopups after ten ticks.
TEST_F(GameActionsTest, TheFocusMarkerShowsAtMostOncePer10Ticks) {
    const auto mob = mobAt(900, 240);
    me->focusMob = mob;
    game->showFocusMarker(mob, false);
    game->showFocusMarker(mob, false);
    EXPECT_EQ(mapEffects(135), 1);
    for (int i = 0; i < 10; ++i) game->update();
    game->showFocusMarker(mob, false);
    EXPECT_EQ(mapEffects(135), 2);
    const auto other = mobAt(100, 240);
    // The call just before restarted the wait. It is cleared so that the missing effect below is
    // due to the focus rule and not to the wait.
    game->targetTapCooldown = 0;
    game->showFocusMarker(other, false);
    EXPECT_EQ(mapEffects(136), 0) << "not a focus: nothing unless forced";
    game->showFocusMarker(other, true);
    EXPECT_EQ(mapEffects(136), 1);
}

// With 1000 full HP the limit is 200: at 200 a bean is eaten, at 201 it is not. The step also
// takes its skill from keySkills, which is why slot 0 is filled.
TEST_F(GameActionsTest, AutoFightEatsABeanAtExactly20PercentAndTargetsALiveMonster) {
    GameScr::autoFightAllowed = true;
    useSkill(1, 1, 100);
    GameScr::keySkills[0] = me->currentSkill;
    auto bean = std::make_shared<Item>();
    bean->template_ = std::make_shared<ItemTemplate>();
    bean->template_->type = Item::ITEM_TYPE_6;
    bean->template_->templateId = 13;
    me->bag = {bean};
    me->hpFull = 1000;
    me->hp = 200;
    const auto mob = mobAt(300, 240);
    game->autoFightStep();
    EXPECT_EQ(sentOf(-43).size(), 1u) << "a bean at exactly 20 % of full HP";
    EXPECT_EQ(me->focusMob, mob);
    // The character ends 20 pixels to the left of the monster: 300 - 20 = 280.
    EXPECT_EQ(me->x, 280) << "placed at the monster, then beside it to strike";
    EXPECT_FALSE(sentOf(-7).empty());
    me->hp = 201;
    game->autoFightStep();
    EXPECT_EQ(sentOf(-43).size(), 1u);
    GameScr::autoFightAllowed = false;
    // 10 HP is far below the limit, so only the missing permission can hold the bean back.
    me->hp = 10;
    game->autoFightStep();
    EXPECT_EQ(sentOf(-43).size(), 1u) << "not allowed: nothing";
}

TEST_F(GameActionsTest, TheServerAllowsAutoFightWithMessageMinus116) {
    gametest::dispatch(-116, testserver::Body().i8(1));
    EXPECT_TRUE(GameScr::autoFightAllowed);
    gametest::dispatch(-116, testserver::Body().i8(0));
    EXPECT_FALSE(GameScr::autoFightAllowed);
}

TEST_F(GameActionsTest, ZoneChangeToTheCurrentZoneSendsNothingAndSaysSo) {
    TileMap::zoneId = 2;
    // The action reads the wanted zone from selectedZone, not from its argument, which is empty
    // here.
    GameScr::selectedZone = 2;
    game->performAction(11067, {});
    EXPECT_TRUE(sentOf(21).empty());
    EXPECT_EQ(lastInfo(), "Bạn đang ở khu vực này");
    GameScr::selectedZone = 5;
    game->performAction(11067, {});
    ASSERT_EQ(sentOf(21).size(), 1u);
    EXPECT_EQ(sentOf(21)[0].bytes, (std::vector<int8_t>{5}));
}

TEST_F(GameActionsTest, ActionsWithoutTheirTargetOrWithTheWrongArgumentDoNothing) {
    // No focus is set and every id gets a string, so this covers both a missing target and an
    // argument of the wrong type. The check below is on all messages, not on one command.
    for (int id : {2003, 2004, 2006, 110391, 11111, 11115, 11112, 11113, 11114, 12002, 12004, 11120, 11057})
        game->performAction(id, std::any(std::string("sai")));
    // 11059 acts only for a slot 0..9 holding a skill.
    for (int slot : {-1, 10, 3}) {
        game->pressedSkillSlot = slot;
        game->performAction(11059, {});
    }
    EXPECT_TRUE(recorder.sent.empty());
    // With a target, the duel request names it.
    auto other = std::make_shared<Char>();
    // The id 77 appears as the last four bytes, 0 0 0 77, high byte first.
    other->charId = 77;
    me->focusChar = other;
    game->performAction(2003, {});
    ASSERT_EQ(sentOf(-59).size(), 1u);
    EXPECT_EQ(sentOf(-59)[0].bytes, (std::vector<int8_t>{0, 3, 0, 0, 0, 77}));
    // This action takes the character from its argument, unlike 2003, which uses the focus.
    game->performAction(11113, std::any(other));
    ASSERT_EQ(sentOf(-86).size(), 1u);
    EXPECT_EQ(sentOf(-86)[0].bytes[0], 0);
}

TEST_F(GameActionsTest, TheRevivesAndTheNpcMenuChoiceSendTheirRequests) {
    game->performAction(110383, {});
    game->performAction(110382, {});
    EXPECT_EQ(sentOf(-16).size(), 1u);
    EXPECT_EQ(sentOf(-15).size(), 1u);
    const auto npc = npcAt(450, 240, 7);
    // The reply holds the template id 7 in two bytes and then the index of the chosen line, 1 for
    // "Hai".
    game->openNpcMenu({"Một", "Hai"}, npc);
    GameCanvas::menu->selected = 1;
    GameCanvas::menu->performSelected();
    ASSERT_EQ(sentOf(32).size(), 1u);
    EXPECT_EQ(sentOf(32)[0].bytes, (std::vector<int8_t>{0, 7, 1}));
}

TEST_F(GameActionsTest, PuttingASkillOnASlotEmptiesItsOldSlot) {
    learnSkills({0, 1});
    const auto s = me->skills.get(1);
    GameScr::screenSkills[2] = s;
    // The argument is a pair of the skill and the slot number as text. Slot 2 must be emptied, or
    // the same skill would sit on two slots.
    game->performAction(11120, std::any(std::make_pair(s, std::string("5"))));
    EXPECT_FALSE(GameScr::screenSkills[2]);
    EXPECT_EQ(GameScr::screenSkills[5], s);
    ASSERT_EQ(sentOf(-113).size(), 1u);
}

TEST_F(GameActionsTest, EachFireUsesTheSkillWithItsCostCooldownAndANewAttack) {
    const auto skill = useSkill(1, 1, 100, 60, 30);
    skill->cooldownMs = 500;
    skill->skillId = 2;
    GameScr::skillAnimations.assign(3, std::make_shared<SkillAnimation>());
    me->focusMob = mobAt(480, 240);
    for (int use = 1; use <= 2; ++use) {
        // Each round starts as if the earlier use had finished, and 600 ms pass the cooldown of
        // 500. Without these resets the second round could pass on what the first one left behind.
        me->attackDone = true;  // the earlier use sent its attack
        me->skillAnim.reset();
        harness.clock().advanceMs(600);
        const int64_t ki = me->mp;
        game->fire(0, true);
        EXPECT_TRUE(me->skillAnim) << use;
        EXPECT_FALSE(me->attackDone) << "a new use sends its own attack";
        EXPECT_LE(me->mp, ki - 30) << "the KI of each use";
        EXPECT_EQ(skill->lastUseTime, SystemUtil::currentTimeMillis());
    }
    // Within the cooldown the use is refused.
    me->skillAnim.reset();
    // The clock has not moved since the last use, so 0 of 500 ms have passed. The refusal shows as
    // the blink flag and no animation.
    game->fire(0, true);
    EXPECT_FALSE(me->skillAnim);
    EXPECT_TRUE(skill->cooldownBlink);
}

TEST_F(GameActionsTest, KindThreeAndFourSkillsPlayTheirAnimationAndWalkingEndsARegeneration) {
    GameScr::skillAnimations.assign(3, std::make_shared<SkillAnimation>());
    me->focusMob = mobAt(480, 240);
    // A kind-3 skill: the fire key plays it at once; started from a slot it is refused without KI.
    const auto kind3 = useSkill(1, 3, 100, 60, 50);
    kind3->skillId = 2;
    game->fire(0, true);
    EXPECT_TRUE(me->skillAnim);
    me->skillAnim.reset();
    // 10 KI is below the cost of 50. The animation was cleared before, so a null one proves that
    // the call started nothing.
    me->mp = 10;
    game->startKind3Skill(kind3);
    EXPECT_FALSE(me->skillAnim);
    EXPECT_EQ(lastInfo(), "Không đủ KI để sử dụng");
    me->mp = 1000;
    harness.clock().advanceMs(1000);
    game->startKind3Skill(kind3);
    EXPECT_TRUE(me->skillAnim);
    // A kind-4 skill chosen again is cast at the focus.
    me->skillAnim.reset();
    me->task = std::make_shared<TaskRecord>();
    me->task->taskId = 5;
    const auto kind4 = useSkill(2, 4, 100);
    kind4->skillId = 1;
    // Marks the skill as the one chosen last, which makes the selectSkill call below count as
    // choosing it again.
    game->lastChosenSkill = kind4;
    harness.clock().advanceMs(1000);
    game->selectSkill(kind4, true);
    EXPECT_TRUE(me->skillAnim);
    // A walk ends the regeneration the character channels, and says so to the server.
    me->isRegenerating = true;
    // The casts above may have sent messages of their own; clearing them leaves only what the walk
    // sends.
    recorder.sent.clear();
    game->moveToPoint(300, 240);
    EXPECT_FALSE(me->isRegenerating);
    const auto actions = sentOf(Cmd::SKILL_ACTION);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].bytes, (std::vector<int8_t>{3}));
}

TEST_F(GameActionsTest, ASkillAnimationIdOutsideTheTableIsSkippedByFire) {
    const auto skill = useSkill(1, 1, 100);
    me->focusMob = mobAt(480, 240);
    // The table has three empty entries. Id 300 tests the range check and id 2 the null check, two
    // separate cases that must both leave skillAnim empty.
    GameScr::skillAnimations.assign(3, nullptr);
    skill->skillId = 300;
    game->fire(0, true);
    EXPECT_FALSE(me->skillAnim) << "no animation, no failure";
    skill->skillId = 2;
    game->fire(0, true);
    EXPECT_FALSE(me->skillAnim) << "an empty slot of the table";
    // Only the table entry changes, so the animation that now starts shows that the empty entry
    // alone held the earlier use back.
    GameScr::skillAnimations[2] = std::make_shared<SkillAnimation>();
    game->fire(0, true);
    EXPECT_EQ(me->skillAnim, GameScr::skillAnimations[2]);
}

}  // namespace
