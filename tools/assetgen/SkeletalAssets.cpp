// The skeletal data sets: "reward" (animations "appear", "idle") and "enchan" ("success", "fail"),
// written as Ossel/<name>.skel with their pictures in Ossel/<name>/; the display finds them under
// its second lookup name, "Ossel/" + name. The format is described in src/host/SkeletalData.cpp.
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

// Half a turn in radians: rays shifts angles by it, and enchanAtlas steps its dots by a quarter of
// it.
constexpr float kPi = 3.14159265358979323846f;

// Rays from the centre, fading outwards.
host::PixelBuffer rays(int side, int count, Colour c) {
    host::PixelBuffer pic(side, side);
    const float centre = side / 2.f, radius = side / 2.f;
    // One ray plus the gap after it, in radians. For count 12 that is 30 degrees, of which the
    // test below paints the first 40 percent, 12 degrees. count must not be zero.
    const float period = 2 * kPi / count;
    paintShape(
        pic,
        [=](float x, float y) {
            // The disc test compares squares, so no root is needed per sample. atan2 gives -pi to
            // pi and fmod keeps the sign of its first argument, so the shift by kPi has to come
            // first: otherwise every negative angle would pass the last test and fill half the
            // disc.
            const float dx = x - centre, dy = y - centre;
            if (dx * dx + dy * dy > radius * radius) return false;
            float a = std::atan2(dy, dx) + kPi;
            a = std::fmod(a, period);
            return a < period * 0.4f;
        },
        [=](float x, float y) {
            // Only alpha changes with distance, linearly. For side 256 and c.a 0.9, a pixel 64
            // from the centre has d = 0.5 and alpha 0.45.
            const float d = std::hypot(x - centre, y - centre) / radius;
            Colour k = c;
            k.a = c.a * (1 - d);
            return k;
        });
    return pic;
}

// Atlas of the reward box: box (0,0,128,96), lid (0,96,128,48), sparkle (128,0,64,64),
// glow (128,128,128,128).
host::PixelBuffer rewardAtlas() {
    // These rectangles are repeated by hand in the slot rows of kRewardSkel, so a shape that moves
    // here must move there too. The star, for example, spans at most 130 to 190 across, inside its
    // cell of 128 to 192.
    host::PixelBuffer pic(256, 256);
    gradientRoundRect(pic, 4, 4, 120, 88, 8, rgb(0xE8403A), rgb(0x9C1E1A));
    fillRect(pic, 56, 4, 16, 88, rgb(0xF6D24A));  // ribbon
    gradientRoundRect(pic, 2, 98, 124, 44, 8, rgb(0xF05A4E), rgb(0xB82820));
    fillRect(pic, 56, 98, 16, 44, rgb(0xFFE066));
    star(pic, 160, 32, 30, 9, 4, rgb(0xFFFBE0));
    glow(pic, 192, 192, 64, rgb(0xFFE9A0));
    return pic;
}

// Atlas of the upgrade: ring (0,0,128,128), gem (128,0,64,96), shard (192,0,32,64),
// flash (128,128,128,128).
host::PixelBuffer enchanAtlas() {
    host::PixelBuffer pic(256, 256);
    ring(pic, 64, 64, 62, 50, rgb(0x5EC8FF, 0.9f));
    ring(pic, 64, 64, 46, 43, rgb(0xB8ECFF, 0.8f));
    // Eight dots 45 degrees apart, at radius 56, the middle of the outer ring's band of 50 to 62.
    // With radius 5 they reach from 51 to 61 and stay inside it.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        fillCircle(pic, 64 + 56 * std::cos(a), 64 + 56 * std::sin(a), 5, rgb(0xE0F8FF));
    }
    fillPolygon(pic, {{160, 4}, {188, 36}, {160, 92}, {132, 36}}, rgb(0x3FE0D0));
    // The lighter upper facet shares the gem's top, right and middle points, and must come after
    // the gem to lie over it.
    fillPolygon(pic, {{160, 4}, {188, 36}, {160, 36}}, rgb(0xA8FFF4));
    fillPolygon(pic, {{208, 2}, {222, 40}, {200, 62}, {194, 24}}, rgb(0x2AB8AC));
    glow(pic, 192, 192, 64, rgb(0xFFFFFF));
    return pic;
}

// Slot sizes keep the proportions of their atlas rectangles: the box is 2.2 x 1.65 for 128 x 96,
// both 4 to 3. In "idle" each track ends in the pose it starts from (-360 degrees equals 0), so a
// repeat shows no jump.
const char* kRewardSkel = R"(skel 1
# The reward reveal: a gift box over turning rays, with three sparkles.
bone root - 0 0 0 1 1
bone rays root 0 0.3 0 1 1
bone box root 0 0 0 1 1
bone lid box 0 0.55 0 1 1
bone sparkA root -1.4 1.2 0 1 1
bone sparkB root 1.5 0.9 0 1 1
bone sparkC root 0.2 1.9 0 1 1
#    name    bone    order image                  rx  ry  rw  rh  ax  ay    w    h    alpha
slot rays    rays    0 Ossel/reward/rays.png       0   0 256 256   0   0    6    6    0.8
slot glow    root    1 Ossel/reward/atlas.png    128 128 128 128   0   0.2  4    4    0.9
slot box     box     2 Ossel/reward/atlas.png      0   0 128  96   0  -0.3  2.2  1.65 1
slot lid     lid     3 Ossel/reward/atlas.png      0  96 128  48   0   0    2.4  0.9  1
slot sparkA  sparkA  4 Ossel/reward/atlas.png    128   0  64  64   0   0    0.6  0.6  1
slot sparkB  sparkB  4 Ossel/reward/atlas.png    128   0  64  64   0   0    0.5  0.5  1
slot sparkC  sparkC  4 Ossel/reward/atlas.png    128   0  64  64   0   0    0.4  0.4  1
anim appear 0.8
key scale root 0 0.2 0.2
key scale root 0.5 1.15 1.15
key scale root 0.8 1 1
key translate box 0 0 1.5
key translate box 0.5 0 0
key rotate rays 0 -30
key rotate rays 0.8 0
key alpha rays 0 0
key alpha rays 0.8 0.8
key alpha glow 0 0.3
key alpha glow 0.5 0.9
key alpha sparkA 0 0
key alpha sparkA 0.6 0
key alpha sparkA 0.8 1
key alpha sparkB 0 0
key alpha sparkB 0.65 0
key alpha sparkB 0.8 1
key alpha sparkC 0 0
key alpha sparkC 0.7 0
key alpha sparkC 0.8 1
anim idle 2
key rotate rays 0 0
key rotate rays 2 -360
key translate box 0 0 0
key translate box 1 0 0.08
key translate box 2 0 0
key translate lid 0 0 0
key translate lid 1 0 0.05
key translate lid 2 0 0
key alpha sparkA 0 1
key alpha sparkA 1 0.2
key alpha sparkA 2 1
key alpha sparkB 0 0.2
key alpha sparkB 1 1
key alpha sparkB 2 0.2
key scale sparkC 0 1 1
key scale sparkC 1 1.4 1.4
key scale sparkC 2 1 1
)";

// Shards and flash have slot alpha 0 and show only through their alpha keys. The shards hang from
// the gem bone, whose shake is back at 0 0 at time 0.4, just as they start to appear. Both use one
// picture and differ by mirrored offsets and turns.
const char* kEnchanSkel = R"(skel 1
# The item upgrade: a gem in a turning ring; it flares on success and breaks on failure.
bone root - 0 0 0 1 1
bone ring root 0 0 0 1 1
bone gem root 0 0 0 1 1
bone shardL gem -0.3 0 0 1 1
bone shardR gem 0.3 0 0 1 1
bone flash root 0 0 0 1 1
#    name    bone    order image                  rx  ry  rw  rh  ax  ay    w    h    alpha
slot ring    ring    0 Ossel/enchan/atlas.png      0   0 128 128   0   0    3    3    0.9
slot gem     gem     1 Ossel/enchan/atlas.png    128   0  64  96   0   0    1    1.5  1
slot shardL  shardL  2 Ossel/enchan/atlas.png    192   0  32  64   0   0    0.4  0.8  0
slot shardR  shardR  2 Ossel/enchan/atlas.png    192   0  32  64   0   0    0.4  0.8  0
slot flash   flash   3 Ossel/enchan/atlas.png    128 128 128 128   0   0    3.5  3.5  0
anim success 1.2
key rotate ring 0 0
key rotate ring 1.2 -240
key scale ring 0 0.6 0.6
key scale ring 1.2 1 1
key scale gem 0 1 1
key scale gem 0.5 1.3 1.3
key scale gem 1.2 1 1
key alpha flash 0 0
key alpha flash 0.5 1
key alpha flash 1.2 0
anim fail 1
key translate gem 0 0 0
key translate gem 0.1 -0.1 0
key translate gem 0.2 0.1 0
key translate gem 0.3 -0.1 0
key translate gem 0.4 0 0
key alpha gem 0.4 1
key alpha gem 1 0.2
key alpha shardL 0.4 0
key alpha shardL 0.5 1
key alpha shardR 0.4 0
key alpha shardR 0.5 1
key translate shardL 0.4 0 0
key translate shardL 1 -0.6 -0.8
key translate shardR 0.4 0 0
key translate shardR 1 0.6 -0.8
key rotate shardL 0.4 0
key rotate shardL 1 40
key rotate shardR 0.4 0
key rotate shardR 1 -40
key alpha ring 0 0.9
key alpha ring 1 0.3
)";

// The chain stops at the first write that fails and returns false, leaving later files unwritten.
// Picture paths must match those in the slot rows, and the side of 256 must match the rays slot's
// rectangle.
bool generateSkeletons(Context& ctx) {
    return ctx.writeText("Ossel/reward.skel", kRewardSkel) &&
           ctx.writePng("Ossel/reward/rays.png", rays(256, 12, rgb(0xFFE27A, 0.9f))) &&
           ctx.writePng("Ossel/reward/atlas.png", rewardAtlas()) && ctx.writeText("Ossel/enchan.skel", kEnchanSkel) &&
           ctx.writePng("Ossel/enchan/atlas.png", enchanAtlas());
}

}  // namespace

// generateSkeletons has internal linkage, so its registration has to stay in this source file.
ASSETGEN_REGISTER("skeletons", generateSkeletons);

}  // namespace assetgen
