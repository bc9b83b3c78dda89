#pragma once
// Holds a frame's drawn texts to the boxes they belong to:
// - every text stays on the screen;
// - a text whose middle lies in a box (the smallest one, where boxes nest) stays inside it, and
//   two different texts of one box do not overlap;
// - a frame (a dialog, a panel) owns only the texts drawn over it, after the largest fill or image
//   inside it (its body): what the screen drew before lies under it;
// - a box or frame lies on the screen (but a scrolling strip's); a frame's buttons lie wholly inside it or wholly outside it, never
//   across its edge, and no text of the frame runs under one; a frame whose buttons sit on its
//   bottom edge by design has them centred on that edge.
// Boxes are given in logical px, the texts come in device px (DrawRecording), so the check knows
// the zoom.
#include <string>
#include <vector>

#include "base/IntRect.h"
#include "host/testing/RecordingSurface.h"
#include "support/DrawRecording.h"

namespace test {

class LayoutCheck {
public:
    enum class Buttons { InsideOrOutside, OnBottomEdge };

    LayoutCheck(int zoom, int screenWidthPx, int screenHeightPx);

    // A button, menu slot, field or panel: the texts that start in it end in it. It lies on the
    // screen unless it belongs to a strip that scrolls (the menu's slots).
    void box(std::string name, const IntRect& rect, bool scrolls = false);
    void frame(std::string name, const IntRect& rect, const std::vector<IntRect>& buttons,
               Buttons place = Buttons::InsideOrOutside);

    // One line per fault; empty when the frame is laid out well.
    std::vector<std::string> faults(const std::vector<DrawnText>& texts,
                                    const std::vector<host::testing::DrawCall>& calls) const;

private:
    struct Box {
        std::string name;
        IntRect rect;
        bool isFrame = false;
        bool scrolls = false;
        std::vector<IntRect> buttons;
        Buttons place = Buttons::InsideOrOutside;
    };
    int zoom_, width_, height_;
    std::vector<Box> boxes_;
};

}  // namespace test
