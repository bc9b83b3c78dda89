#pragma once
// The fight of the world, on the meadow map: the monster template table of the map data set (1),
// the dart table of the first data set (0, "AM_dart"), the monsters and items of the map (written
// by MapMonsters.cpp and MapGroundItems.cpp from the tables here), and after the character
// selection the small-image announcement. When the client asks for the data of the kind that only
// the server has (11), the answer comes with its frame table, and the fight plays: the thorn
// thrower darts the own character, loses HP, dies with its "-" text, drops an item that is picked
// up by the own character, and comes back.
//
// Field orders (the client reads them in the same order):
// "AMmobTemplates": i8 n; per kind (id = position) i8 type, utf name, i32 hp, i8 rangeMove,
//   i8 speed, i8 dartType.
// "AM_dart": i16 n; per dart i16 id, i16 trailLength, i16 speed, i16 sparkChance, then the four
//   arrays trailImages, trailImagesBack, sparkImagesEven, sparkImagesOdd (i16 n, n x i16 each),
//   then headFrames and headGlowFrames (i16 frames, per frame i16 n, n x i16).
// 11: i8 kind, bytes32 data (the sized layout of format 2), i8 2, bytes32 image (PNG at the
//   client's zoom), i8 rows, per row i8 n, n x i8 frame numbers.
// 4: u8 mobId, i32 charId, i64 damage, i32 mpLoss. 1: u8 mobId, i64 hp. 8: u8 mobId, i64 damage,
//   bool critical. 9: u8 mobId, i8 attribute, i8 eliteLevel, i64 hp. 57: i16 itemMapId,
//   i16 templateId, i16 sourceX, i16 sourceY, i16 x, i16 y, i32 ownerId. 58: i16 itemMapId,
//   i32 picker charId. -10: i16 n, n check bytes.
//
// The own character's attacks are answered: an attack on monsters (54: per monster u8 mobId, or
// i8 -1 then i32 id; then i8 facing) takes kAttackDamage from each named monster (1 MOB_HP); at 0
// the monster dies (8) and drops an item (57). The first attack also brings the duellist in: it
// enters (30), attacks the walker and then the own character (26), ends its skill (28), and
// starts and releases a special skill (36).
// 26: i32 charId, i16 animation, bool inAir, i8 n, n x u8 mobId, i8 m, m x i32 charId.
// 28: i32 charId, i8 which. 36: i32 charId, i8 0 (start), i16 skillId, bool alt, i8 kind, i8 level,
//   i8 facing, i32 effectParam, i32 extra; or i8 1 (release), i16 skillId, i16 x, i16 y,
//   i32 delayMs, i16 range, i8 level, i8 n, n x (i8 isChar, i32 charId or u8 mobId), i32 extra.
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class FightPart final : public WorldPart {
public:
    const char* name() const override { return "fight"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    // The kinds with resources of the client (one per frame group) and the one only the server has.
    static constexpr int kHare = 12, kBat = 60, kThrower = 74, kGuard = 76, kJelly = 81;
    static constexpr int kKinds = 82;
    // The thrower's dart, the charging characters' dart and the server's visual dart.
    static constexpr int kThornDart = 30, kChargeDart = 25, kVisualDart = 29;

    // One monster of the map, by index (its mobId).
    struct Monster {
        int templateId;
        int x, y;
        int64_t hp, maxHp;
        int status, elite;
    };
    static const std::vector<Monster>& monsters();
    static constexpr int kWalkerIndex = 0, kFlierIndex = 1, kThrowerIndex = 2, kJellyIndex = 3;

    // One item lying on the map.
    struct Item {
        int itemMapId, templateId, x, y, ownerId, radius;
    };
    static const std::vector<Item>& groundItems();
    // The item kind of type 22 (the sparkle) and the kind the thrower drops.
    static constexpr int kSparkleKind = 15, kDropKind = 7;
    static constexpr int kDropItemId = 40;

    // The fight's numbers.
    static constexpr int64_t kDartDamage = 120, kThrowerHpAfterHit = 300, kKillDamage = 300, kRespawnHp = 1000;
    // The level auras (7598 to 7678) are the highest numbers drawn.
    static constexpr int kSmallImages = 8000;

    static ByteVec monsterTemplates();
    static ByteVec dartTable();
    // The record of the fight's dart with that id, in the stored dart table's form (the world's
    // table of darts takes these in place of its own); false for another id.
    static bool writeDart(Body& b, int id);
    // The answer to the data request of the server's kind, its image at that zoom.
    static Body jellyData(int zoom);
    // The server's kind's frame table: stand, big move, small move, near attack, far attack, hurt.
    static const std::vector<std::vector<int>>& jellyFrameTable();

    // The own character's attacks: the hare takes five.
    static constexpr int64_t kAttackDamage = 400, kHareHp = 2000;
    static constexpr int kAttackDropKind = 9, kAttackDropItemId = 41;
    // The duellist: another player that attacks and plays a special skill.
    static constexpr int32_t kDuellistId = 7202;
    static constexpr const char* kDuellistName = "Đông Phong";
    static constexpr int kDuellistX = 600, kDuellistY = 240;
    static constexpr int kDuellistAnimation = 5, kSpecialSkill = 24;
    static constexpr int kSpecialX = 520, kSpecialY = 200;
    static Body duellistEnters();

    // The fight's records of the stored drawing tables (the tables part takes them in place of its
    // own): three slot effects and the hit animation (numbers from 1), an arrow kind (number from
    // 1), the homing dart and three skill animations: one that shoots the arrow, one that fires
    // the dart and one that strikes with its three slots. Their small images lie from
    // kFirstImage below kSmallImages (the asset generator draws them).
    static constexpr int kSlotEffectA = 150, kSlotEffectB = 151, kSlotEffectC = 152, kHitEffect = 153;
    static constexpr int kArrowNumber = 20, kHomingDart = 31;
    static constexpr int kArrowAnimation = 10, kDartAnimation = 11, kStrikeAnimation = 12;
    static constexpr int kFirstImage = 4652;
    // Frames of the effects, in image order from kFirstImage.
    static constexpr int kSlotFramesA = 4, kSlotFramesB = 4, kSlotFramesC = 3, kHitFrames = 8;
    static int effectFirstImage(int number);
    static int effectFrameCount(int number);
    static int arrowImage(int k);
    // The dart's images from its first: 4 trail, 2 back, 2 even sparks, 2 odd sparks, 2 x 3 heads,
    // 2 x 3 glows.
    static constexpr int kDartFirstImage = 4674;
    static bool writeEffect(Body& b, int index);
    static bool writeArrow(Body& b, int index);
    static bool writeSkill(Body& b, int id);

private:
    bool onAttack(WorldSession& s, const ClientFrame& f);
    bool fightStarted_ = false;
    bool duellistCame_ = false;
    // HP of the monsters the own character fights, by index (-1: not yet hit).
    std::vector<int64_t> hp_;
};

}  // namespace testserver
