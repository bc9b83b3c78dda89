// The panel world's combine: each combine request (-81 1: u8 n, n x u8 bag index) is answered by
// the next result kind in turn, 2 to 8 (-81 2..8, then i16 NPC template, i16 x, i16 y: the
// shopkeeper and its place). Results 4, 5 and 7 carry the icon of the first item combined, 6 that
// icon and the upgraded one.
#include <string>

#include "testserver/world/PanelPart.h"

namespace testserver {
namespace {

constexpr int kCombine = -81;

}  // namespace

Body PanelPart::combineResult(int sub, int16_t icon) {
    Body b;
    b.i8(sub);
    if (sub == 4 || sub == 5 || sub == 7) b.i16(icon);
    else if (sub == 6) b.i16(icon).i16(int16_t(icon + 1));
    b.i16(kNpcTemplate).i16(kNpcX).i16(kNpcY);
    return b;
}

bool PanelPart::answerCombine(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kCombine) return false;
    s.log("< COMBINE " + toHex(f.body));
    BodyReader r(f.body);
    const auto action = r.sized(1, true);
    const auto n = r.sized(1, false);
    if (!action || *action != 1 || !n || *n == 0) return true;
    const auto first = r.sized(1, false);
    const int16_t icon = int16_t(kCombineIcon + (first ? int(*first) : 0));
    const int sub = kFirstResult + combines_ % kResultKinds;
    ++combines_;
    if (s.send(kCombine, combineResult(sub, icon))) s.log("> COMBINE_RESULT " + std::to_string(sub));
    return true;
}

}  // namespace testserver
