// Pictures of the new interface's mail panel: the selected mail row ("63"), the unread mark
// ("red_dot"), the reading pane's header band and rule ("123", "124"), where the new interface's
// alias table finds them, and the side tabs' icons of the mailbox and the send form (tab icons
// 7239 and 7240). Drawn at four times their logical size.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4;
const std::string kMain = "res/x4/mainImage/";
const std::string kTabIcons = "ivraui/tabicon/";

// The selected row: a warm gold box with a light inner edge, cut as a nine-slice box.
host::PixelBuffer selectedRow() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    fillRoundRect(pic, 0, 0, float(pic.w), float(pic.h), 22, rgb(0x8A4A14));
    gradientRoundRect(pic, 6, 6, pic.w - 12.f, pic.h - 12.f, 16, rgb(0xF6C25A), rgb(0xD8862A));
    fillRoundRect(pic, 10, 8, pic.w - 20.f, 6, 3, rgb(0xFFF0B8, 0.6f));
    return pic;
}

host::PixelBuffer redDot() {
    host::PixelBuffer pic(6 * kScale, 6 * kScale);
    const float c = pic.w / 2.f;
    fillCircle(pic, c, c, c - 0.5f, rgb(0x7A0A0A));
    fillCircle(pic, c, c, c - 3, rgb(0xF03A2A));
    fillCircle(pic, c - 3, c - 3, 3, rgb(0xFFC8B8, 0.9f));
    return pic;
}

// The band behind the sender and subject lines.
host::PixelBuffer paneHeader() {
    host::PixelBuffer pic(188 * kScale, 28 * kScale);
    gradientRoundRect(pic, 0, 0, float(pic.w), float(pic.h), 16, rgb(0xF3DDB0), rgb(0xE2C28A));
    fillRect(pic, 12, float(pic.h) - 6, pic.w - 24.f, 2, rgb(0xB07A3A, 0.6f));
    return pic;
}

// The rule under the header: a line with a diamond in the middle.
host::PixelBuffer paneRule() {
    host::PixelBuffer pic(188 * kScale, 3 * kScale);
    const float c = pic.w / 2.f, m = pic.h / 2.f;
    fillRect(pic, 8, m - 1.5f, pic.w - 16.f, 3, rgb(0x9A6A34));
    fillPolygon(pic, {{c, 0}, {c + 10, m}, {c, float(pic.h)}, {c - 10, m}}, rgb(0xC8862A));
    return pic;
}

// An envelope, 22 x 18 logical pixels; the send form's carries an arrow.
host::PixelBuffer envelope(bool sending) {
    host::PixelBuffer pic(22 * kScale, 18 * kScale);
    const float w = float(pic.w), h = float(pic.h);
    fillRoundRect(pic, 2, 8, w - 4, h - 12, 8, rgb(0x5A3A1E));
    fillRoundRect(pic, 6, 12, w - 12, h - 20, 6, rgb(0xFFF3D6));
    fillPolygon(pic, {{8, 14}, {w / 2, h / 2 + 6}, {w - 8, 14}, {w - 8, 20}, {w / 2, h / 2 + 14}, {8, 20}},
                rgb(0xC8A06A));
    if (sending) {
        fillPolygon(pic, {{w - 34, h - 22}, {w - 14, h - 22}, {w - 14, h - 30}, {w - 2, h - 14},
                          {w - 14, h + 2 - 4}, {w - 14, h - 6}, {w - 34, h - 6}},
                    rgb(0x2C8F42));
    }
    return pic;
}

}  // namespace

bool generateMailAssets(Context& ctx) {
    const auto main = [&](const std::string& name, const host::PixelBuffer& pic) {
        return ctx.writePng(kMain + name + ".png", pic);
    };
    return main("63", selectedRow()) && main("red_dot", redDot()) && main("123", paneHeader()) &&
           main("124", paneRule()) && ctx.writePng(kTabIcons + "7239.png", envelope(false)) &&
           ctx.writePng(kTabIcons + "7240.png", envelope(true));
}

ASSETGEN_REGISTER("mail", generateMailAssets);

}  // namespace assetgen
