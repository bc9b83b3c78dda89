#pragma once
// The bosses' orders: the big boss (BIG_BOSS 101), the effect-data and big monsters (MOB_SUB 14) and
// the Gorun (GORUN_ACTION 51, GORUN_GRAB 52). Target ids that name neither the own character nor a
// character of the map are dropped with their damage; an order for a boss that is not on the map
// changes nothing.
//
// Layouts (targets: i8 n, n x (i32 charId, i32 damage)):
// - BIG_BOSS 101: i8 action; 0, 1, 2, 4: targets; 3: i16 x, i16 y (land and home, then it leaves);
//   5: nothing (second form, standing); 6: i16 x, i16 y (data 100, placed there); 7: nothing;
//   8: i16 x, i16 y (land and home, standing); 9: nothing (gone to -1000).
// - MOB_SUB 14: i8 sub, u8 monster index (within GameScr.mobs), then by sub: 0, 1, 2 (leaping
//   monster) and 3, 4 (effect-data monster): targets; 5: i16 x; 6, 7: nothing (hidden); 10: i16 x,
//   i16 y; 11 to 20: targets, i8 facing; 21: i16 x, i16 y (the anchor, then waiting); 23: nothing.
// - GORUN_ACTION 51: i32 boss charId, i8 action, i16 x, i16 y, targets.
// - GORUN_GRAB 52: i8 sub, i32 boss charId; sub 2: i32 victim charId; sub 0 shows the victim again.
#include <cstdint>
#include <memory>
#include <vector>

class Char;
class DataReader;
class DispatchTable;

class BossHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);

    struct TargetList {
        std::vector<std::shared_ptr<Char>> chars;
        std::vector<int32_t> damages;
    };
    // i8 n, then n x (i32 charId, i32 damage); ids not on the map are dropped.
    static TargetList readTargets(DataReader& r);
};
