#pragma once
// The zones of the meadow, in every world: the zone list request (29, the proof byte only) is
// answered with five zones, the own zone 0 first, zone 1 with two ranked players present and
// zone 2 full. The world "zones-cut" sends the same list cut short in its third zone (the count
// still says five). The world "zones" also gives the own character a task of three counted steps
// (after the records' task, which it replaces), long enough for the quest box to scroll. A zone
// chosen from the list (21) is the actions part's.
//
// Field orders (the client reads them in the same order):
// 29: i8 n; n x (i8 zone, i8 state, i8 players, i8 limit, i8 hasRanked; when it is 1: utf name A,
//     i32 rank A, utf name B, i32 rank B)
// 47: i8 0, i16 taskId, i8 step, utf title, utf text, i8 n, n goals, n i16 counts, i16 count, n texts
#include "testserver/World.h"

namespace testserver {

class ZonesPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "zones";
    static constexpr const char* kCutWorld = "zones-cut";
    const char* name() const override { return "zones"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    struct Zone {
        int zone, state, players, limit;
        const char* nameA;  // null: no ranked player present
        int rankA;
        const char* nameB;
        int rankB;
    };
    static constexpr Zone kZones[] = {
        {0, 0, 4, 20, nullptr, 0, nullptr, 0},    {1, 1, 12, 20, "Lôi Vũ", 1, "Thanh Mộc", 7},
        {2, 2, 20, 20, nullptr, 0, nullptr, 0},   {3, 0, 0, 20, nullptr, 0, nullptr, 0},
        {4, 1, 9, 20, nullptr, 0, nullptr, 0},
    };
    // The cut list ends inside this zone's record.
    static constexpr int kCutInZone = 2;
    // The task of the world "zones": its title ends in a task number the quest box drops.
    static constexpr const char* kTaskTitle = "Hành trình qua rừng thông [12]";
    static constexpr const char* kTaskGoals[] = {"Hạ 5 con sói xám ở bìa rừng phía tây",
                                                 "Nhặt 3 bình nước trong bên bờ suối",
                                                 "Trở về làng gặp trưởng làng để nhận thưởng"};
    static constexpr int kTaskCounts[] = {5, 3, 1};
    static constexpr int kTaskCount = 2;

    static Body zoneList(bool cut);
};

}  // namespace testserver
