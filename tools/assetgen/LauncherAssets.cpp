// Pictures of the new interface on the game screen ("ivraui/mainimage/"): the launcher's menu
// button ("206") and its eleven icons ("76" to "79", "81" to "87"), the chat button's symbol ("29"),
// the zone window's title plate ("47"), state icons ("48" to "50") and row frame ("51" to "53"),
// and the quest box's body ("171") and collapse arrow ("20"). All drawn for zoom 4 (the loaders
// scale them down); the sizes below are logical pixels.
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kScale = 4;
const std::string kDir = "ivraui/mainimage/";

// An icon of 24 logical pixels on a dark round plate with a gold rim; draw paints the symbol in
// device pixels around the centre c.
template <class Draw>
host::PixelBuffer icon(Draw draw) {
    const int s = 24 * kScale;
    host::PixelBuffer pic(s, s);
    const float c = s / 2.f;
    fillCircle(pic, c, c, c - 1, rgb(0x6A4414));
    fillCircle(pic, c, c, c - 5, rgb(0x2A1A10, 0.92f));
    ring(pic, c, c, c - 7, c - 9, rgb(0xE8B04A, 0.6f));
    draw(pic, c);
    return pic;
}

host::PixelBuffer wheel() {
    return icon([](host::PixelBuffer& pic, float c) {
        const uint32_t colours[6] = {0xE8402A, 0xF5C63A, 0x3AB83A, 0x2A8AE8, 0xB84AE0, 0xF5862A};
        const float r = 30;
        for (int k = 0; k < 6; ++k) {
            const float a0 = k * kPi / 3, a1 = (k + 1) * kPi / 3;
            std::vector<host::Vec2> pts{{c, c}};
            for (int i = 0; i <= 6; ++i) {
                const float a = a0 + (a1 - a0) * i / 6.f;
                pts.push_back({c + r * std::cos(a), c + r * std::sin(a)});
            }
            fillPolygon(pic, pts, rgb(colours[k]));
        }
        ring(pic, c, c, r + 3, r - 1, rgb(0xFFE27A));
        fillCircle(pic, c, c, 6, rgb(0xFFFFFF));
        fillPolygon(pic, {{c - 7, c - r - 8}, {c + 7, c - r - 8}, {c, c - r + 6}}, rgb(0xFFFFFF));
    });
}

host::PixelBuffer chatBubble(int side, uint32_t body, uint32_t dots, bool plate) {
    const auto draw = [=](host::PixelBuffer& pic, float c) {
        const float w = side * kScale * 0.62f, h = side * kScale * 0.44f;
        fillRoundRect(pic, c - w / 2, c - h / 2 - 4, w, h, h / 2.5f, rgb(body));
        fillPolygon(pic, {{c - w / 4, c + h / 2 - 8}, {c - w / 4 + 14, c + h / 2 - 8}, {c - w / 4 - 6, c + h / 2 + 10}},
                    rgb(body));
        for (int i = -1; i <= 1; ++i) fillCircle(pic, c + i * w / 4, c - 4, side * kScale * 0.045f, rgb(dots));
    };
    if (plate) return icon(draw);
    host::PixelBuffer pic(side * kScale, side * kScale);
    draw(pic, side * kScale / 2.f);
    return pic;
}

host::PixelBuffer gift() {
    return icon([](host::PixelBuffer& pic, float c) {
        fillRoundRect(pic, c - 26, c - 8, 52, 34, 4, rgb(0xD8302A));
        fillRoundRect(pic, c - 30, c - 18, 60, 12, 4, rgb(0xF0483A));
        fillRect(pic, c - 5, c - 18, 10, 44, rgb(0xFFD24A));
        ring(pic, c - 10, c - 24, 9, 4, rgb(0xFFD24A));
        ring(pic, c + 10, c - 24, 9, 4, rgb(0xFFD24A));
    });
}

host::PixelBuffer gavel() {
    return icon([](host::PixelBuffer& pic, float c) {
        fillPolygon(pic, {{c - 22, c + 22}, {c - 16, c + 28}, {c + 10, c + 2}, {c + 4, c - 4}}, rgb(0xC8923A));
        fillPolygon(pic, {{c - 6, c - 18}, {c + 12, c - 36}, {c + 32, c - 16}, {c + 14, c + 2}}, rgb(0xE8C05A));
        fillPolygon(pic, {{c - 2, c - 14}, {c + 12, c - 28}, {c + 18, c - 22}, {c + 4, c - 8}}, rgb(0xFFF0A8));
        fillRoundRect(pic, c - 30, c + 24, 34, 8, 3, rgb(0x8A5A1A));
    });
}

host::PixelBuffer eventStar() {
    return icon([](host::PixelBuffer& pic, float c) {
        star(pic, c, c + 2, 32, 14, 5, rgb(0xB84AE0));
        star(pic, c, c + 2, 24, 10, 5, rgb(0xE8A8FF));
        fillCircle(pic, c - 6, c - 4, 4, rgb(0xFFFFFF, 0.9f));
    });
}

host::PixelBuffer clanFlag() {
    return icon([](host::PixelBuffer& pic, float c) {
        fillRect(pic, c - 24, c - 30, 5, 60, rgb(0xD8C8A8));
        fillPolygon(pic, {{c - 19, c - 30}, {c + 28, c - 22}, {c + 18, c - 10}, {c + 28, c + 2}, {c - 19, c + 4}},
                    rgb(0x2A8AE8));
        star(pic, c + 2, c - 13, 10, 4, 5, rgb(0xFFE27A));
    });
}

host::PixelBuffer trophy() {
    return icon([](host::PixelBuffer& pic, float c) {
        ring(pic, c - 20, c - 14, 12, 7, rgb(0xE8B040));
        ring(pic, c + 20, c - 14, 12, 7, rgb(0xE8B040));
        fillPolygon(pic, {{c - 20, c - 30}, {c + 20, c - 30}, {c + 14, c}, {c - 14, c}}, rgb(0xF5C63A));
        fillRect(pic, c - 5, c, 10, 14, rgb(0xE8B040));
        fillRoundRect(pic, c - 18, c + 14, 36, 10, 3, rgb(0xC8921E));
        fillPolygon(pic, {{c - 12, c - 26}, {c - 4, c - 26}, {c - 8, c - 6}}, rgb(0xFFF4C0, 0.8f));
    });
}

host::PixelBuffer envelope() {
    return icon([](host::PixelBuffer& pic, float c) {
        fillRect(pic, c - 28, c - 18, 56, 38, rgb(0xF5EBD8));
        fillPolygon(pic, {{c - 28, c - 18}, {c + 28, c - 18}, {c, c + 4}}, rgb(0xD8C8A8));
        fillPolygon(pic, {{c - 28, c - 18}, {c - 24, c - 18}, {c, c + 0}, {c + 24, c - 18}, {c + 28, c - 18}, {c, c + 4}},
                    rgb(0x8A6A48));
        fillCircle(pic, c, c + 2, 5, rgb(0xD8302A));
    });
}

host::PixelBuffer bag() {
    return icon([](host::PixelBuffer& pic, float c) {
        ring(pic, c, c - 18, 12, 7, rgb(0x8A5A2A));
        fillRoundRect(pic, c - 26, c - 14, 52, 42, 12, rgb(0xB8763A));
        fillRoundRect(pic, c - 18, c - 2, 36, 18, 6, rgb(0x8A5A2A));
        fillRect(pic, c - 4, c - 2, 8, 8, rgb(0xFFD24A));
    });
}

host::PixelBuffer radar() {
    return icon([](host::PixelBuffer& pic, float c) {
        fillCircle(pic, c, c, 30, rgb(0x0A3A1A));
        ring(pic, c, c, 30, 27, rgb(0x5AE07A));
        ring(pic, c, c, 19, 17, rgb(0x5AE07A, 0.7f));
        ring(pic, c, c, 9, 7, rgb(0x5AE07A, 0.7f));
        fillPolygon(pic, {{c, c}, {c + 30, c - 4}, {c + 22, c - 20}}, rgb(0x9BFFB0, 0.8f));
        fillCircle(pic, c - 12, c + 10, 4, rgb(0xFFE27A));
    });
}

host::PixelBuffer gear() {
    return icon([](host::PixelBuffer& pic, float c) {
        std::vector<host::Vec2> pts;
        for (int i = 0; i < 32; ++i) {
            const float a = i * kPi / 16;
            const float r = (i / 2) % 2 == 0 ? 30.f : 22.f;
            pts.push_back({c + r * std::cos(a), c + r * std::sin(a)});
        }
        fillPolygon(pic, pts, rgb(0xC8C8D0));
        fillCircle(pic, c, c, 10, rgb(0x2A1A10));
    });
}

// The menu button, 21 square: a brown plate with three light bars.
host::PixelBuffer menuButton() {
    const int s = 21 * kScale;
    host::PixelBuffer pic(s, s);
    fillRoundRect(pic, 0, 0, s, s, 18, rgb(0x7A3A0A));
    gradientRoundRect(pic, 5, 5, s - 10.f, s - 10.f, 14, rgb(0xFFD27A), rgb(0xE0862A));
    for (int i = 0; i < 3; ++i) fillRoundRect(pic, 20, 24 + i * 15.f, s - 40.f, 8, 4, rgb(0x5A2A08));
    return pic;
}

// The zone window's title plate, 100 x 24: cream inside a brown border.
host::PixelBuffer titlePlate() {
    host::PixelBuffer pic(100 * kScale, 24 * kScale);
    fillRoundRect(pic, 0, 0, pic.w, pic.h, 40, rgb(0x6A3E1A));
    gradientRoundRect(pic, 8, 8, pic.w - 16.f, pic.h - 16.f, 32, rgb(0xFFF1C8), rgb(0xF1D3A0));
    return pic;
}

// A zone's state, 24 logical pixels: a pale disc (the zone number is drawn over it in brown).
host::PixelBuffer stateIcon(uint32_t rim, uint32_t fill) {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    const float c = pic.w / 2.f;
    fillCircle(pic, c, c, c - 1, rgb(rim));
    fillCircle(pic, c, c, c - 8, rgb(fill));
    fillCircle(pic, c - 22, c - 22, 5, rgb(0xFFFFFF, 0.6f));
    return pic;
}

// One cap (10 wide) or the middle (8 wide) of a zone row, 28 high: one dark rounded bar of
// 10 + 8 + 10 cut in three (its middle stays clear of the corners, so it tiles).
host::PixelBuffer rowPiece(int piece) {
    const float start[3] = {0, 40, 72};
    const int w = (piece == 1 ? 8 : 10) * kScale, h = 28 * kScale;
    host::PixelBuffer pic(w, h);
    const float x = -start[piece], span = 28 * kScale;
    fillRoundRect(pic, x, 0, span, float(h), 24, rgb(0xB07A3A));
    gradientRoundRect(pic, x + 5, 5, span - 10, float(h) - 10, 20, rgb(0x6A4426), rgb(0x4A2E18));
    return pic;
}

// The quest box's body, 24 square (drawn as a nine-slice): a translucent dark box with a light edge.
host::PixelBuffer questBoxBody() {
    const int s = 24 * kScale;
    host::PixelBuffer pic(s, s);
    fillRoundRect(pic, 0, 0, s, s, 20, rgb(0xD8B078, 0.75f));
    fillRoundRect(pic, 4, 4, s - 8.f, s - 8.f, 16, rgb(0x1A120C, 0.8f));
    return pic;
}

// The collapse arrow, 14 square, pointing right (mirrored while the box is open).
host::PixelBuffer collapseArrow() {
    const int s = 14 * kScale;
    host::PixelBuffer pic(s, s);
    const float c = s / 2.f;
    fillCircle(pic, c, c, c - 1, rgb(0x7A3A0A));
    fillCircle(pic, c, c, c - 5, rgb(0xE0962A));
    fillPolygon(pic, {{c - 8, c - 14}, {c + 12, c}, {c - 8, c + 14}}, rgb(0xFFFFFF));
    return pic;
}

}  // namespace

bool generateLauncherAssets(Context& ctx) {
    const auto png = [&](const std::string& name, const host::PixelBuffer& pic) {
        return ctx.writePng(kDir + name + ".png", pic);
    };
    return png("206", menuButton()) && png("82", wheel()) && png("85", chatBubble(24, 0xFFFFFF, 0x2A8AE8, true)) &&
           png("79", gift()) && png("77", gavel()) && png("84", eventStar()) && png("86", clanFlag()) &&
           png("83", trophy()) && png("76", envelope()) && png("87", bag()) && png("78", radar()) &&
           png("81", gear()) && png("29", chatBubble(18, 0xFFFFFF, 0x7A3A0A, false)) && png("47", titlePlate()) &&
           png("48", stateIcon(0x3A8A2A, 0xC8F5B0)) && png("49", stateIcon(0xB8861A, 0xFFF0A0)) &&
           png("50", stateIcon(0xB8302A, 0xFFC0B0)) && png("51", rowPiece(0)) && png("52", rowPiece(1)) &&
           png("53", rowPiece(2)) && png("171", questBoxBody()) && png("20", collapseArrow());
}

ASSETGEN_REGISTER("launcher", generateLauncherAssets);

}  // namespace assetgen
