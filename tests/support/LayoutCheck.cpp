/*
 * Collects rectangles from a test and holds one frame's drawn texts against them, returning a line
 * for each broken rule. box() and frame() fill the list, and faults() reads it without changing
 * it, so one set of boxes can serve several frames. Each text gets as owner the smallest rectangle
 * around its middle, and the checks on box edges, buttons and pairs of texts rest on that owner.
 * The rectangles themselves are checked last, apart from the texts.
 */
#include "support/LayoutCheck.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace test {
namespace {

using host::testing::DrawCall;

// Anti-aliased edges and the rounding of centred texts.
constexpr float kSlack = 1.f;

// The slack widens the outer rectangle on all four sides: with 1 px, a text starting at 9.5 passes
// in a box starting at 10, and one starting at 8.5 does not.
bool inside(const host::RectF& in, const host::RectF& out, float slack = kSlack) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}

// The right and bottom edges do not belong to the rectangle, so a middle on the line between two
// adjoining boxes lies in one of them, not both.
bool contains(const host::RectF& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Overlapping by more than the slack both ways.
bool overlap(const host::RectF& a, const host::RectF& b) {
    // The shared length goes negative when the two lie apart. Spans 0 to 10 and 9 to 20 share 1
    // px, which the slack forgives; 0 to 10 and 8 to 20 share 2 and count.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

// Exact, in logical px: rectangles that only touch do not overlap, so a button may sit right
// against a frame.
bool overlaps(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool within(const IntRect& in, const IntRect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

template <class R>
std::string describe(const R& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return s.str();
}

// The largest fill or picture inside the rectangle (a dialog's body, a panel's centre): where the
// frame covers what was drawn before it.
size_t coverOf(const host::RectF& r, const std::vector<DrawCall>& calls) {
    // This value means that no cover was found. Text orders stay below it, so a frame without a
    // body owns no texts.
    size_t cover = std::numeric_limits<size_t>::max();
    float largest = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& c = calls[i];
        if (c.op != DrawCall::Op::FillRect && c.op != DrawCall::Op::DrawTexture &&
            c.op != DrawCall::Op::DrawTextureRegion && c.op != DrawCall::Op::DrawTextureFit)
            continue;
        host::RectF dst = c.dst;
        // The call's rectangle is relative to its clip groups, so each origin is added: x 5 in
        // groups at 10 and 100 lies at 115 on the screen.
        for (const auto& g : c.clipChain) {
            dst.x += float(g.x);
            dst.y += float(g.y);
        }
        // A negative size runs back from its origin: x 50 with width -20 becomes x 30 with width
        // 20. Otherwise the area and the edge tests would be wrong.
        if (dst.w < 0) dst = {dst.x + dst.w, dst.y, -dst.w, dst.h};
        if (dst.h < 0) dst = {dst.x, dst.y + dst.h, dst.w, -dst.h};
        const float area = dst.w * dst.h;
        // Strictly larger, so the first of several equal fills wins and an empty one never counts.
        if (area > largest && dst.x >= r.x - 2 && dst.y >= r.y - 2 && dst.x + dst.w <= r.x + r.w + 2 &&
            dst.y + dst.h <= r.y + r.h + 2) {
            largest = area;
            cover = i;
        }
    }
    return cover;
}

}  // namespace

LayoutCheck::LayoutCheck(int zoom, int screenWidthPx, int screenHeightPx)
    : zoom_(zoom), width_(screenWidthPx), height_(screenHeightPx) {}

void LayoutCheck::box(std::string name, const IntRect& rect, bool scrolls) {
    boxes_.push_back({std::move(name), rect, false, scrolls, {}, Buttons::InsideOrOutside});
}

void LayoutCheck::frame(std::string name, const IntRect& rect, const std::vector<IntRect>& buttons, Buttons place) {
    boxes_.push_back({std::move(name), rect, true, false, buttons, place});
}

std::vector<std::string> LayoutCheck::faults(const std::vector<DrawnText>& texts,
                                             const std::vector<DrawCall>& calls) const {
    std::vector<std::string> out;
    const float z = float(zoom_);
    const auto device = [z](const IntRect& r) { return host::RectF{r.x * z, r.y * z, r.w * z, r.h * z}; };
    const host::RectF screen{0, 0, float(width_), float(height_)};
    std::vector<size_t> covers;
    // Runs parallel to boxes_. A plain box gets 0, which shuts out no text by its order.
    for (const Box& b : boxes_) covers.push_back(b.isFrame ? coverOf(device(b.rect), calls) : 0);

    std::vector<const Box*> owners;
    for (const DrawnText& t : texts) {
        const std::string quoted = "\"" + t.text + "\" " + describe(t.box);
        // Nothing is drawn past the screen's edge: there the slack would cut a glyph.
        if (!inside(t.box, screen, 0)) out.push_back(quoted + " leaves the screen");
        const float cx = t.box.x + t.box.w / 2, cy = t.box.y + t.box.h / 2;
        const Box* owner = nullptr;
        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& b = boxes_[i];
            // A text drawn before the frame's body lies under it and falls to another box around
            // its middle, or to none.
            if (!contains(device(b.rect), cx, cy) || t.order < covers[i]) continue;
            // Widened before multiplying, so large rectangles do not overflow an int. Of two equal
            // areas the box added first stays the owner.
            if (!owner || int64_t(b.rect.w) * b.rect.h < int64_t(owner->rect.w) * owner->rect.h) owner = &b;
        }
        // Pushed for a text without an owner too, since the pair check below uses the same index
        // for texts and owners.
        owners.push_back(owner);
        if (!owner) continue;
        if (!inside(t.box, device(owner->rect))) out.push_back(quoted + " passes " + owner->name + " " + describe(device(owner->rect)));
        for (const IntRect& button : owner->buttons)
            if (overlap(t.box, device(button))) out.push_back(quoted + " runs under a button of " + owner->name);
    }
    // Outlines and shadows draw one text several times; other texts of one box keep apart.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (owners[i] && owners[i] == owners[j] && texts[i].text != texts[j].text && overlap(texts[i].box, texts[j].box))
                out.push_back("\"" + texts[i].text + "\" and \"" + texts[j].text + "\" overlap in " + owners[i]->name);

    for (const Box& b : boxes_) {
        // Compared in device px but reported in logical px, as the test gave it; the text faults
        // above report device px.
        if (!b.scrolls && !inside(device(b.rect), screen, 0))
            out.push_back(b.name + " " + describe(b.rect) + " leaves the screen");
        for (const IntRect& button : b.buttons) {
            if (b.place == Buttons::OnBottomEdge) {
                // One px is allowed for halving an odd height. With the bottom edge at 120, a
                // button 20 high fits at y 110 and is a fault at 112.
                if (std::abs(button.y + button.h / 2 - (b.rect.y + b.rect.h)) > 1)
                    out.push_back("a button " + describe(button) + " is not centred on the bottom edge of " + b.name);
            } else if (overlaps(button, b.rect) && !within(button, b.rect)) {
                out.push_back("a button " + describe(button) + " crosses the edge of " + b.name + " " + describe(b.rect));
            }
        }
    }
    return out;
}

}  // namespace test
