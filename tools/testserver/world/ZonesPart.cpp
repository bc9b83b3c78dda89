/*
 * Sends a fixed zone list on request and, in one world, a task on entry. Both bodies are built
 * from the header's constants, and no state is kept between calls, so repeated requests in a world
 * get the same list.
 */
#include "testserver/world/ZonesPart.h"

#include <iterator>
#include <string>

namespace testserver {
namespace {

constexpr int kZoneList = 29, kTask = 47;

}  // namespace

Body ZonesPart::zoneList(bool cut) {
    Body b;
    b.i8(int(std::size(kZones)));
    for (const Zone& z : kZones) {
        // The cut body holds zones 0 and 1 whole, then just two bytes of zone 2.
        if (cut && z.zone == kCutInZone) {
            b.i8(z.zone).i8(z.state);
            break;
        }
        b.i8(z.zone).i8(z.state).i8(z.players).i8(z.limit).i8(z.nameA ? 1 : 0);
        if (z.nameA) b.utf(z.nameA).i32(z.rankA).utf(z.nameB).i32(z.rankB);
    }
    return b;
}

void ZonesPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    Body task;
    task.i8(0).i16(12).i8(0).utf(kTaskTitle).utf("Giúp dân làng dọn đường qua rừng thông.");
    task.i8(int(std::size(kTaskGoals)));
    for (const char* g : kTaskGoals) task.utf(g);
    for (const int c : kTaskCounts) task.i16(c);
    task.i16(kTaskCount);
    for (const char* t : {"Sói xám ở bìa rừng.", "Suối ở phía đông.", "Trưởng làng đang chờ."}) task.utf(t);
    if (s.send(kTask, task)) s.log("> TASK of three counted steps");
}

bool ZonesPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kZoneList) return false;
    // A wrong length or byte is logged and gets no reply, but still counts as handled. The cast
    // compares the byte as 0 to 255.
    if (f.body.size() != 1 || int(uint8_t(f.body[0])) != s.proofByte()) {
        s.log("< ZONE_LIST without its proof byte");
        return true;
    }
    const bool cut = s.world() == kCutWorld;
    s.log("< ZONE_LIST with the proof byte");
    if (s.send(kZoneList, zoneList(cut))) s.log(cut ? "> ZONE_LIST cut short" : "> ZONE_LIST of 5 zones");
    return true;
}

}  // namespace testserver
