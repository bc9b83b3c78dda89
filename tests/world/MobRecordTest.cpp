// The monster record and its kind: construction, frame groups, the HP percentage and its bar
// image, the kinds' data from the resources or the server with both cache bounds, the reload of
// dropped data, the frame table and the kinds the table lacks.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/SentRecorder.h"
#include "world/BigBoss.h"
#include "world/MobFixture.h"

using mobtest::MobTest;

namespace {

class MobRecordTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        GameScr::imgMarkRed = Image::createImage(40, 4);
        GameScr::imgMarkYellow = Image::createImage(40, 4);
        GameScr::imgMarkBlue = Image::createImage(40, 4);
    }
    // The monster-data requests sent so far, by kind.
    std::vector<int> requests() const {
        std::vector<int> out;
        for (const auto& s : sent.sent)
            if (s.cmd == Cmd::MONSTER_DATA) out.push_back(s.bytes.empty() ? -1 : s.bytes[0]);
        return out;
    }
    test::SentRecorder sent;
};

}  // namespace

TEST_F(MobRecordTest, TheFullConstructorTakesItsGroupsSequencesAndNotesTheKindOnce) {
    struct Case {
        int id;
        int group;
    };
    const Case cases[] = {{10, Mob::FRAME_GROUP_A}, {57, Mob::FRAME_GROUP_A}, {58, Mob::FRAME_GROUP_B},
                          {65, Mob::FRAME_GROUP_B}, {66, Mob::FRAME_GROUP_A}, {67, Mob::FRAME_GROUP_B},
                          {68, Mob::FRAME_GROUP_B}, {69, Mob::FRAME_GROUP_A}, {72, Mob::FRAME_GROUP_A},
                          {73, Mob::FRAME_GROUP_C}, {75, Mob::FRAME_GROUP_C}, {76, Mob::FRAME_GROUP_D},
                          {90, Mob::FRAME_GROUP_C}};
    for (const Case& c : cases) {
        kind(c.id, Mob::MOB_TYPE_GROUND);
        const auto m = mob(1, c.id, 200, 240);
        const auto& s = Mob::sequencesOf(c.group);
        EXPECT_EQ(Mob::frameGroup(c.id), c.group) << c.id;
        EXPECT_EQ(m->standFrames, s.stand) << c.id;
        EXPECT_EQ(m->moveFramesBig, s.moveBig) << c.id;
        EXPECT_EQ(m->nearAttackFrames, s.nearAttack) << c.id;
        EXPECT_EQ(m->farAttackFrames, s.farAttack) << c.id;
        EXPECT_EQ(m->hurtFrames, std::vector<int32_t>{0}) << c.id;
    }
    EXPECT_EQ(Mob::sequencesOf(Mob::FRAME_GROUP_D).nearAttack, (std::vector<int32_t>{3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5}));
    EXPECT_EQ(Mob::sequencesOf(Mob::FRAME_GROUP_D).farAttack, Mob::sequencesOf(Mob::FRAME_GROUP_D).nearAttack);

    // Home, shadow and size from the record and the kind's data; a kind met twice is noted once.
    // (Thirteen kinds hold data now: the next monster built would drop it all first.)
    Mob::templates.clear();
    kind(10, Mob::MOB_TYPE_GROUND);
    const auto a = mob(2, 10, 300, 200, Mob::MOB_WALK);
    mob(3, 10, 320, 200);
    EXPECT_EQ(a->homeX, 300);
    EXPECT_EQ(a->homeY, 200);
    EXPECT_EQ(a->shadowX, 300);
    EXPECT_EQ(a->shadowY, 200);
    EXPECT_EQ(a->width, 30);
    EXPECT_EQ(a->height, 40);
    EXPECT_EQ(a->status, Mob::MOB_WALK);
    int tens = 0;
    for (const auto& t : Mob::mapTemplates) tens += t == "10";
    EXPECT_EQ(tens, 1);
    EXPECT_EQ(Mob::mapTemplates.size(), int32_t(std::size(cases)));
}

TEST_F(MobRecordTest, TheHpPercentPicksTheBarImageAndAFullOrEmptyMaximumNeverDivides) {
    kind(10, Mob::MOB_TYPE_GROUND);
    struct Case {
        int64_t hp, maxHp;
        int32_t percent;
        std::shared_ptr<Image> image;
    };
    const int64_t big = std::numeric_limits<int64_t>::max();
    const Case cases[] = {
        {50, 200, 25, GameScr::imgMarkRed},     {29, 100, 29, GameScr::imgMarkRed},
        {30, 100, 30, GameScr::imgMarkYellow},  {59, 100, 59, GameScr::imgMarkYellow},
        {60, 100, 60, GameScr::imgMarkBlue},    {100, 100, 100, GameScr::imgMarkBlue},
        {0, 0, 0, GameScr::imgMarkRed},         {7, 0, 100, GameScr::imgMarkBlue},
        {7, -5, 100, GameScr::imgMarkBlue},     {0, -5, 0, GameScr::imgMarkRed},
        {big / 2, big, 49, GameScr::imgMarkYellow},
    };
    for (const Case& c : cases) {
        const auto m = mob(1, 10, 200, 240, Mob::MOB_STAND, c.hp, c.maxHp);
        EXPECT_EQ(m->hpPercent, c.percent) << c.hp << " of " << c.maxHp;
        EXPECT_EQ(m->shownHpPercent, c.percent) << c.hp << " of " << c.maxHp;
        EXPECT_EQ(m->hpBarImage, c.image) << c.hp << " of " << c.maxHp;
    }
    // Back to full HP: both values 100 and the green fill; below full the trailing value stays.
    const auto m = mob(1, 10, 200, 240, Mob::MOB_STAND, 50, 200);
    m->hp = 200;
    m->updateHpBar();
    EXPECT_EQ(m->hpPercent, 100);
    EXPECT_EQ(m->shownHpPercent, 100);
    EXPECT_EQ(m->hpBarImage, GameScr::imgMarkBlue);
    m->setHp(80, std::nullopt);
    EXPECT_EQ(m->hpPercent, 40);
    EXPECT_EQ(m->shownHpPercent, 100) << "the trail still shows the HP before the hit";
    EXPECT_EQ(m->status, Mob::MOB_INJURED) << "damage of 2 or more";
    m->status = Mob::MOB_STAND;
    m->setHp(79, 400);
    EXPECT_EQ(m->status, Mob::MOB_STAND) << "damage of 1 starts no hurt animation";
    EXPECT_EQ(m->maxHp, 400);
    EXPECT_EQ(m->hpPercent, 19);
}

TEST_F(MobRecordTest, KindsComeFromTheResourcesOrOneRequestAndTheCacheKeepsSixteen) {
    // The generated resources hold kinds 12, 60, 74 and 76; the size is that of frame 0.
    for (int id : {12, 60, 74, 76, 99, 98}) kind(id, Mob::MOB_TYPE_GROUND, 2, 40, 500, false);
    const auto hare = mob(1, 12, 200, 240);
    ASSERT_TRUE(Mob::templates[12]->data);
    EXPECT_TRUE(Mob::templates[12]->data->image);
    EXPECT_EQ(Mob::templates[12]->data->frames.size(), 12u);
    EXPECT_EQ(hare->width, 32);
    EXPECT_EQ(hare->height, 28);
    EXPECT_EQ(mob(2, 76, 200, 240)->height, 44);
    EXPECT_TRUE(requests().empty());

    // A kind without a resource is asked of the server once, while its answer is awaited.
    const auto serverKind = mob(3, 99, 200, 240);
    mob(4, 99, 220, 240);
    EXPECT_EQ(requests(), std::vector<int>{99});
    ASSERT_TRUE(Mob::templates[99]->data) << "an empty data object stands in meanwhile";
    EXPECT_FALSE(Mob::templates[99]->data->image);
    EXPECT_TRUE(serverKind->isActive()) << "updated while empty";

    // The template 70 of the big boss loads nothing and trims nothing.
    kind(70, Mob::MOB_TYPE_STILL, 0, 0, 500, false);
    for (int id = 20; id < 30; ++id) kind(id, Mob::MOB_TYPE_GROUND);
    mob(5, 70, 200, 240);
    EXPECT_FALSE(Mob::templates[70]->data);
    EXPECT_TRUE(Mob::templates[20]->data);
    // Any other kind built with ten kinds holding data drops them all first.
    mob(6, 98, 200, 240);
    EXPECT_FALSE(Mob::templates[20]->data);
    EXPECT_FALSE(Mob::templates[12]->data);
    EXPECT_TRUE(Mob::templates[98]->data) << "then its own data is made";

    // Sixteen kinds loaded by this class: the seventeenth drops the oldest's data.
    Mob::loadedTemplates.clear();
    for (int id = 100; id < 117; ++id) {
        kind(id, Mob::MOB_TYPE_GROUND, 2, 40, 500, false);
        Mob m;
        m.templateId = id;
        m.loadTemplateData();
    }
    EXPECT_EQ(Mob::loadedTemplates.size(), 16);
    EXPECT_EQ(Mob::loadedTemplates.get(0), "101");
    EXPECT_FALSE(Mob::templates[100]->data);
    EXPECT_TRUE(Mob::templates[101]->data);
    EXPECT_TRUE(Mob::templates[116]->data);
}

TEST_F(MobRecordTest, DroppedDataIsLoadedAgainAtMostEveryFewSecondsWithoutASecondRequest) {
    kind(12, Mob::MOB_TYPE_STILL, 0, 0, 500, false);
    kind(99, Mob::MOB_TYPE_STILL, 0, 0, 500, false);
    const auto hare = mob(1, 12, 200, 240);
    const auto other = mob(2, 99, 300, 240);
    ASSERT_EQ(requests(), std::vector<int>{99});

    // The resource kind comes back on the next update; dropped again at once, only after the wait.
    Mob::templates[12]->data.reset();
    hare->update();
    ASSERT_TRUE(Mob::templates[12]->data);
    EXPECT_TRUE(Mob::templates[12]->data->image);
    Mob::templates[12]->data.reset();
    hare->update();
    EXPECT_FALSE(Mob::templates[12]->data) << "not twice within the interval";
    clock().advanceMs(Mob::kReloadIntervalMs);
    DrawContext g;
    hare->paint(g);
    EXPECT_TRUE(Mob::templates[12]->data) << "a paint finds it missing too";

    // The server's kind: its data object comes back, but no second request while one is awaited.
    Mob::templates[99]->data.reset();
    clock().advanceMs(Mob::kReloadIntervalMs);
    other->update();
    EXPECT_TRUE(Mob::templates[99]->data);
    EXPECT_EQ(requests(), std::vector<int>{99});
    // Once the answer is long overdue it is asked again.
    Mob::templates[99]->data.reset();
    clock().advanceMs(Mob::kRequestTimeoutMs + 1);
    other->update();
    EXPECT_EQ(requests(), (std::vector<int>{99, 99}));
    // An answer ends the wait.
    EXPECT_TRUE(Mob::receiveTemplateData(99, {}, 0, {}));
    EXPECT_EQ(Mob::templates[99]->requestTime, 0);

    // A gone monster asks for nothing.
    Mob::templates[12]->data.reset();
    hare->status = Mob::MOB_GONE;
    clock().advanceMs(Mob::kReloadIntervalMs);
    hare->update();
    EXPECT_FALSE(Mob::templates[12]->data);
}

TEST_F(MobRecordTest, AKindTheTableLacksStaysInTheListWithoutDataAndDrawsNothing) {
    kind(5, Mob::MOB_TYPE_GROUND);
    const auto m = mob(1, 50, 200, 240, Mob::MOB_WALK);
    EXPECT_FALSE(m->getTemplate());
    EXPECT_TRUE(requests().empty()) << "no kind to ask for";
    EXPECT_EQ(GameScr::mobs.size(), 1);
    EXPECT_FALSE(m->isActive());
    ticks(*m, 5);
    EXPECT_EQ(m->x, 200);
    mediatest::RecordingScope rec;
    DrawContext g;
    TileMap::shadowImage = Image::createImage(24, 8);
    m->paint(g);
    EXPECT_TRUE(maptest::blits(rec.rec()).empty());
    EXPECT_TRUE(requests().empty());
}

TEST_F(MobRecordTest, TheFrameTableReplacesTheSequencesOnceAndAShortOneKeepsTheDefaults) {
    const auto t = kind(81, Mob::MOB_TYPE_STILL);
    t->dataFormat = 2;
    Controller::FrameTable table = {{0, 0, 1, 1}, {2, 3}, {2}, {4, 5}, {6, 7}, {7, 1}};
    Controller::frameTables.put("81", std::make_shared<Controller::FrameTable>(table));
    const auto m = mob(1, 81, 200, 240);
    EXPECT_TRUE(m->hasFrameTableFormat());
    m->update();
    EXPECT_FALSE(m->frameTablePending);
    EXPECT_EQ(m->standFrames, (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(m->moveFramesBig, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(m->moveFramesSmall, (std::vector<int32_t>{2}));
    EXPECT_EQ(m->nearAttackFrames, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(m->farAttackFrames, (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(m->hurtFrames, (std::vector<int32_t>{7, 1}));
    EXPECT_EQ(m->frameTable.size(), 6u);

    // Fewer than six rows, an empty row, or none stored: the sequences stay usable.
    const auto group = Mob::sequencesOf(Mob::frameGroup(81));
    Controller::frameTables.put("81", std::make_shared<Controller::FrameTable>(Controller::FrameTable(5, {1})));
    const auto shortTable = mob(2, 81, 220, 240);
    shortTable->update();
    EXPECT_EQ(shortTable->standFrames, group.stand);
    EXPECT_FALSE(shortTable->frameTablePending);
    Controller::frameTables.put("81", std::make_shared<Controller::FrameTable>(
                                          Controller::FrameTable{{}, {1}, {1}, {1}, {1}, {1}}));
    const auto emptyRow = mob(3, 81, 240, 240);
    emptyRow->update();
    EXPECT_EQ(emptyRow->standFrames, group.stand);
    EXPECT_EQ(emptyRow->moveFramesBig, std::vector<int32_t>{1});
    Controller::frameTables.clear();
    const auto none = mob(4, 81, 260, 240);
    ticks(*none, 30);
    EXPECT_EQ(none->standFrames, group.stand);

    // Without the frame-table format nothing is applied and it stays pending.
    t->dataFormat = 0;
    const auto plain = mob(5, 81, 280, 240);
    plain->update();
    EXPECT_TRUE(plain->frameTablePending);
}

TEST_F(MobRecordTest, RespawnIsTakenOnlyFromGoneOrDyingAndTheBigKindsStandTwentyToTheRight) {
    kind(10, Mob::MOB_TYPE_GROUND);
    for (int32_t status = Mob::MOB_GONE; status <= Mob::MOB_INJURED; ++status) {
        const auto m = mob(1, 10, 200, 240, status, 0, 100);
        m->x = 5;
        m->isKilled = true;
        const bool taken = m->respawn(3, 0, 700);
        const bool expected = status == Mob::MOB_GONE || status == Mob::MOB_DYING;
        EXPECT_EQ(taken, expected) << status;
        if (!expected) {
            EXPECT_EQ(m->status, status);
            continue;
        }
        EXPECT_EQ(m->status, Mob::MOB_WALK);
        EXPECT_EQ(m->x, 200);
        EXPECT_EQ(m->hp, 700);
        EXPECT_EQ(m->maxHp, 700);
        EXPECT_EQ(m->hpPercent, 100);
        EXPECT_FALSE(m->isKilled);
        EXPECT_EQ(m->attribute, 3);
    }
    const auto elite = mob(2, 10, 200, 240, Mob::MOB_GONE);
    elite->respawn(0, 2, 100);
    EXPECT_GE(elite->auraKind, 0);
    EXPECT_LE(elite->auraKind, 2);

    BigBoss boss(7, 300, 200, 70, 900, 1000, 1);
    EXPECT_EQ(boss.x, 320);
    EXPECT_EQ(boss.homeX, 320);
    EXPECT_EQ(boss.y, 200);
    EXPECT_EQ(boss.status, Mob::MOB_STAND);
    EXPECT_EQ(boss.hpPercent, 90);
    EXPECT_TRUE(boss.isSpecialKind());
    EXPECT_FALSE(Mob().isSpecialKind());
}
