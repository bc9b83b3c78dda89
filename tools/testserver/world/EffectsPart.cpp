#include "testserver/world/EffectsPart.h"

#include <cmath>
#include <string>

#include "host/Codec.h"
#include "host/Types.h"

namespace testserver {
namespace {

constexpr int kEffectData = -66, kCharEffect = 45;
// Six pieces of 20 x 28 side by side: a crystal turning.
constexpr int kPieces = 6, kPieceW = 20, kPieceH = 28;

}  // namespace

ByteVec EffectsPart::serverOnlyData() {
    Body b;
    b.i8(kPieces);
    for (int k = 0; k < kPieces; ++k) b.i8(k).i16(k * kPieceW).i16(0).i8(kPieceW).i8(kPieceH);
    b.i16(kPieces);
    for (int k = 0; k < kPieces; ++k) b.i8(1).i16(-kPieceW / 2).i16(-kPieceH).i8(k);
    b.i16(kPieces);
    for (int k = 0; k < kPieces; ++k) b.i16(k);
    return b.bytes;
}

ByteVec EffectsPart::serverOnlyImage(int zoom) {
    const int z = zoom < 1 || zoom > 4 ? 2 : zoom;
    host::PixelBuffer pic(kPieces * kPieceW * z, kPieceH * z);
    for (int k = 0; k < kPieces; ++k) {
        // A diamond whose width turns with the frame, violet with a light core.
        const float half = (3.f + 6.f * std::fabs(std::cos(float(k) * 3.14159265f / kPieces))) * float(z);
        const float cx = (float(k * kPieceW) + kPieceW / 2.f) * float(z), cy = kPieceH / 2.f * float(z);
        const float halfH = (kPieceH / 2.f - 1.f) * float(z);
        for (int y = 0; y < pic.h; ++y) {
            for (int x = k * kPieceW * z; x < (k + 1) * kPieceW * z; ++x) {
                const float u = std::fabs(float(x) + 0.5f - cx) / half, v = std::fabs(float(y) + 0.5f - cy) / halfH;
                if (u + v > 1.f) continue;
                pic.at(x, y) = u + v < 0.45f ? host::Rgba8{0xF0, 0xD8, 0xFF, 255} : host::Rgba8{0x9A, 0x3A, 0xE8, 255};
            }
        }
    }
    return host::encodePng(pic).value_or(ByteVec{});
}

void EffectsPart::enter(WorldSession& s) {
    Body b;
    b.i32(s.charId).i8(0).i16(kOwnEffect).i8(1).i8(-1).i16(1).i8(1).i8(0).i8(0);
    if (s.send(kCharEffect, b)) s.log("> CHAR_EFFECT " + std::to_string(kOwnEffect) + " on " + std::to_string(s.charId));
}

bool EffectsPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kEffectData) return false;
    BodyReader r(f.body);
    const auto id = r.sized(2, true);
    if (!id) return true;
    s.log("< effect data " + std::to_string(*id));
    if (*id != kServerOnly.id) return true;
    const int zoom = s.zoom;
    s.after(kReplyDelayMs, [&s, zoom] {
        Body reply;
        reply.i16(kServerOnly.id).bytes32(serverOnlyData()).i8(kServerFormat).bytes32(serverOnlyImage(zoom));
        if (s.send(kEffectData, reply)) s.log("> EFFECT_DATA " + std::to_string(kServerOnly.id));
    });
    return true;
}

}  // namespace testserver
