// The ".skel" text format of our skeletal runtime.
//
// One record per line; fields are separated by spaces or tabs; "#" starts a comment; blank lines
// are skipped. Names and paths are single tokens. World units, y up, degrees counter-clockwise.
//
//   skel 1                                       the first record: format and version
//   bone <name> <parent|-> <x> <y> <rotation> <scaleX> <scaleY>
//   slot <name> <bone> <order> <image> <rx> <ry> <rw> <rh> <ax> <ay> <w> <h> <alpha>
//   anim <name> <duration>
//   key rotate <bone> <time> <degrees>
//   key translate <bone> <time> <dx> <dy>
//   key scale <bone> <time> <sx> <sy>
//   key alpha <slot> <time> <alpha>
//
// A bone's parent is declared before it ("-" for a root). A slot shows the region (rx, ry, rw, rh:
// pixels, top-left origin) of a packaged PNG as a w x h rectangle centred at (ax, ay) in its bone's
// space; slots draw by ascending order, file order among equals. "anim" opens an animation of the
// given duration (seconds) and the "key" lines after it belong to it. Keys are linear: rotate and
// translate add to the setup pose, scale multiplies it, alpha replaces it; keys of one timeline come
// in time order within 0..duration; before the first key the first value holds, after the last the
// last. Every count, length and number is bounded (see SkeletalData.h); anything else is malformed.
#include "host/SkeletalData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace host::skel {
namespace {

// Thrown by the helpers and the Parser for malformed input and caught in parse(), which prefixes
// the line number. The throwing code therefore needs to know only the reason.
struct Failure {
    std::string why;
};

// Cuts a line into views that point into the caller's text, so they must not outlive it. Anything
// that is to be kept is copied into a std::string, as name() does.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Tested after the blanks are skipped, so trailing blanks add no empty field. A line
        // holding just a comment gives an empty list.
        if (i >= line.size() || line[i] == '#') break;
        // A "#" also ends a field with no blank before it: "arm#left" yields "arm" and the rest is
        // comment.
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '#') ++j;
        out.push_back(line.substr(i, j - i));
        // Checked after the push, so 32 fields pass and the 33rd throws.
        if (out.size() > 32) throw Failure{"too many fields"};
        i = j;
    }
    return out;
}

// Reads a float that must fill the whole token: "1.5x" fails because r.ptr stops at the "x". Both
// bounds are inclusive, and the defaults limit the size of plain coordinates, angles and scales.
float number(std::string_view t, const char* what, float lo = -kMaxCoordinate, float hi = kMaxCoordinate) {
    float v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars accepts "inf" and "nan". NaN has to be caught here because both comparisons of
    // the range test below are false for it.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
        throw Failure{std::string("bad number for ") + what};
    if (v < lo || v > hi) throw Failure{std::string(what) + " out of range"};
    return v;
}

// Same whole-token rule as number(), so "3.0" is refused as an integer. A value too big for int
// comes back as an error code and is reported as a bad integer, not as out of range.
int integer(std::string_view t, const char* what, int lo, int hi) {
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) throw Failure{std::string("bad integer for ") + what};
    if (v < lo || v > hi) throw Failure{std::string(what) + " out of range"};
    return v;
}

std::string name(std::string_view t, const char* what, size_t maxBytes = kMaxNameBytes) {
    if (t.empty() || t.size() > maxBytes) throw Failure{std::string("bad ") + what};
    // The bytes are read as unsigned so that those from 0x80 up, as in UTF-8 names, pass. As
    // signed char they would be negative and fail the test against 0x21.
    for (unsigned char c : t)
        if (c < 0x21 || c == 0x7F) throw Failure{std::string("bad ") + what};
    return std::string(t);
}

// Must run before a record method indexes its fields. n counts the record word itself, so a bone
// line needs 8.
void expect(const std::vector<std::string_view>& f, size_t n, const char* record) {
    if (f.size() != n) throw Failure{std::string("wrong field count for ") + record};
}

// Fills a Data one record at a time. Records refer to each other by name, and the two maps turn
// those names into indices as the lines arrive, so a name has to be declared before it is used.
class Parser {
public:
    explicit Parser(Data& d) : d_(d) {}

    // Needs at least one field, since it reads f[0]; parse() drops empty lines before calling.
    // Until the header has been accepted, no other record gets through.
    void line(const std::vector<std::string_view>& f) {
        if (!started_) {
            if (f.size() != 2 || f[0] != "skel" || f[1] != "1") throw Failure{"not a skel 1 file"};
            started_ = true;
            return;
        }
        const std::string_view kind = f[0];
        if (kind == "bone") return bone(f);
        if (kind == "slot") return slot(f);
        if (kind == "anim") return anim(f);
        if (kind == "key") return key(f);
        throw Failure{"unknown record"};
    }

    // Called once after the last line. It builds drawOrder here because slots may be declared
    // anywhere in the file, even after an animation.
    void finish() {
        if (!started_) throw Failure{"empty file"};
        if (d_.bones.empty()) throw Failure{"no bones"};
        d_.drawOrder.resize(d_.slots.size());
        for (size_t i = 0; i < d_.slots.size(); ++i) d_.drawOrder[i] = int(i);
        // The stable sort is what keeps file order among equal orders: slots with orders 5, 0, 5
        // give drawOrder 1, 0, 2. The slots themselves stay put, as timelines refer to them by
        // index.
        std::stable_sort(d_.drawOrder.begin(), d_.drawOrder.end(),
                         [&](int a, int b) { return d_.slots[a].order < d_.slots[b].order; });
    }

private:
    void bone(const std::vector<std::string_view>& f) {
        expect(f, 8, "bone");
        if (d_.bones.size() >= kMaxBones) throw Failure{"too many bones"};
        BoneDef b;
        b.name = name(f[1], "bone name");
        if (bones_.count(b.name)) throw Failure{"duplicate bone"};
        // The parent is looked up before this bone is registered, so a bone can't be its own
        // parent and parent indices are always lower than the bone's own. boneTransforms() relies
        // on that to work in a single pass.
        if (f[2] != "-") {
            const auto p = bones_.find(std::string(f[2]));
            if (p == bones_.end()) throw Failure{"unknown parent bone"};
            b.parent = p->second;
        }
        b.x = number(f[3], "x");
        b.y = number(f[4], "y");
        b.rotation = number(f[5], "rotation");
        b.scaleX = number(f[6], "scaleX");
        b.scaleY = number(f[7], "scaleY");
        // The index is taken before the push, while size() is still the position the new bone will
        // get. b.name is also read here, before b is moved from.
        bones_[b.name] = int(d_.bones.size());
        d_.bones.push_back(std::move(b));
    }

    void slot(const std::vector<std::string_view>& f) {
        expect(f, 14, "slot");
        if (d_.slots.size() >= kMaxSlots) throw Failure{"too many slots"};
        SlotDef s;
        s.name = name(f[1], "slot name");
        if (slots_.count(s.name)) throw Failure{"duplicate slot"};
        const auto b = bones_.find(std::string(f[2]));
        if (b == bones_.end()) throw Failure{"unknown bone"};
        s.bone = b->second;
        s.order = integer(f[3], "order", -100000, 100000);
        // Only the form of the path is checked. The image is first read when the slot is drawn, so
        // a missing picture doesn't fail the parse.
        s.image = name(f[4], "image path", kMaxPathBytes);
        s.region.x = integer(f[5], "rx", 0, kMaxRegionSide);
        s.region.y = integer(f[6], "ry", 0, kMaxRegionSide);
        // Width and height start at 1 while the corner may be 0. Whether the region fits inside
        // its image isn't known yet; the renderer clips it to the texture.
        s.region.w = integer(f[7], "rw", 1, kMaxRegionSide);
        s.region.h = integer(f[8], "rh", 1, kMaxRegionSide);
        s.ax = number(f[9], "ax");
        s.ay = number(f[10], "ay");
        // The small positive minimum keeps the rectangle from being empty or mirrored. Mirroring
        // is done through a negative bone scale, which number() allows.
        s.w = number(f[11], "w", 1e-6f, kMaxCoordinate);
        s.h = number(f[12], "h", 1e-6f, kMaxCoordinate);
        s.alpha = number(f[13], "alpha", 0, 1);
        slots_[s.name] = int(d_.slots.size());
        d_.slots.push_back(std::move(s));
    }

    void anim(const std::vector<std::string_view>& f) {
        expect(f, 3, "anim");
        if (d_.anims.size() >= kMaxAnimations) throw Failure{"too many animations"};
        std::string n = name(f[1], "animation name");
        if (d_.findAnimationDef(n)) throw Failure{"duplicate animation"};
        const float duration = number(f[2], "duration", 0, kMaxDuration);
        // number() takes its lower bound as inclusive, so 0 needs a test of its own. Playback
        // divides by the duration and takes fmod with it, which a zero would turn into NaN or
        // infinity.
        if (!(duration > 0)) throw Failure{"duration must be above 0"};
        d_.anims.push_back(std::make_unique<AnimationDef>(std::move(n), duration));
        // The key limit is per animation, across all of its timelines, so the count restarts with
        // each "anim" line.
        keys_ = 0;
    }

    // Adds a key to the animation opened last. The kind decides how many values follow and whether
    // the target is a bone or a slot; the key then joins the timeline for that kind and target.
    void key(const std::vector<std::string_view>& f) {
        if (d_.anims.empty()) throw Failure{"key outside an animation"};
        // Guards the read of f[1]. The exact count is checked once the kind is known: 5 fields for
        // rotate and alpha, 6 for translate and scale.
        if (f.size() < 5) throw Failure{"wrong field count for key"};
        AnimationDef& a = *d_.anims.back();
        if (++keys_ > kMaxKeysPerAnimation) throw Failure{"too many keys"};
        Timeline::Kind kind;
        size_t values = 1;
        if (f[1] == "rotate") {
            kind = Timeline::Kind::Rotate;
        } else if (f[1] == "translate") {
            kind = Timeline::Kind::Translate;
            values = 2;
        } else if (f[1] == "scale") {
            kind = Timeline::Kind::Scale;
            values = 2;
        } else if (f[1] == "alpha") {
            kind = Timeline::Kind::Alpha;
        } else {
            throw Failure{"unknown key kind"};
        }
        expect(f, 4 + values, "key");
        const auto& names = kind == Timeline::Kind::Alpha ? slots_ : bones_;
        const auto target = names.find(std::string(f[2]));
        if (target == names.end()) throw Failure{kind == Timeline::Kind::Alpha ? "unknown slot" : "unknown bone"};
        Key k;
        // Bounded by the animation's own duration, so a key can't lie where playback never
        // reaches.
        k.time = number(f[3], "time", 0, a.duration());
        if (kind == Timeline::Kind::Alpha) {
            k.a = number(f[4], "alpha", 0, 1);
        } else {
            k.a = number(f[4], "value");
            if (values == 2) k.b = number(f[5], "value");
        }
        auto& tls = a.timelines();
        // One timeline exists per kind and target, however the key lines are interleaved. poseAt()
        // would apply a second one on top of the first.
        auto tl = std::find_if(tls.begin(), tls.end(),
                               [&](const Timeline& t) { return t.kind == kind && t.target == target->second; });
        if (tl == tls.end()) {
            tls.push_back(Timeline{kind, target->second, {}});
            tl = tls.end() - 1;
        }
        // Equal times are allowed and make a jump: after keys at 1 s with values 5 and 9, the
        // value climbs to 5 and goes on from 9. sample() searches by time and needs this order.
        if (!tl->keys.empty() && k.time < tl->keys.back().time) throw Failure{"keys out of time order"};
        tl->keys.push_back(k);
    }

    Data& d_;
    bool started_ = false;
    size_t keys_ = 0;
    // Name to index in d_.bones and d_.slots. The maps are separate, so a bone and a slot may
    // share a name.
    std::map<std::string, int> bones_, slots_;
};

}  // namespace

// The pointers are owned by the data set and are valid only while it lives.
std::vector<const Animation*> Data::animations() const {
    std::vector<const Animation*> out;
    out.reserve(anims.size());
    for (const auto& a : anims) out.push_back(a.get());
    return out;
}

const Animation* Data::findAnimation(std::string_view n) const { return findAnimationDef(n); }

// A linear, case-sensitive search over at most kMaxAnimations entries. The definitions sit behind
// unique_ptr, so a returned pointer stays put when the vector grows.
const AnimationDef* Data::findAnimationDef(std::string_view n) const {
    for (const auto& a : anims)
        if (a->name() == n) return a.get();
    return nullptr;
}

std::shared_ptr<Data> parse(std::string_view dataName, std::string_view text, std::string* error) {
    auto d = std::make_shared<Data>();
    d->name_ = std::string(dataName);
    // Stays 0 for a file refused for its size. An error from finish() carries the number of the
    // last line read.
    size_t lineNo = 0;
    try {
        if (text.size() > kMaxFileBytes) throw Failure{"file too large"};
        Parser p(*d);
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // Steps over the newline. After a last line without one, pos ends up past the size and
            // the loop stops.
            pos = end + 1;
            ++lineNo;
            // Accepts CRLF files. Otherwise the "\r" would stick to the last field and make its
            // number or name invalid.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > kMaxLineBytes) throw Failure{"line too long"};
            if (line.find('\0') != std::string_view::npos) throw Failure{"NUL byte"};
            const auto f = tokens(line);
            if (!f.empty()) p.line(f);
        }
        p.finish();
    } catch (const Failure& f) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + f.why;
        return nullptr;
    }
    return d;
}

// Entries match data.bones and data.slots index for index, which poseAt() and the renderer depend
// on.
Pose setupPose(const Data& data) {
    Pose p;
    p.bones.reserve(data.bones.size());
    for (const auto& b : data.bones) p.bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    p.alpha.reserve(data.slots.size());
    for (const auto& s : data.slots) p.alpha.push_back(s.alpha);
    return p;
}

// Leaves a and b untouched for a timeline without keys; parse() never produces one, as a timeline
// is created together with its first key.
void sample(const Timeline& t, float time, float& a, float& b) {
    const auto& k = t.keys;
    if (k.empty()) return;
    if (time <= k.front().time) {
        a = k.front().a;
        b = k.front().b;
        return;
    }
    if (time >= k.back().time) {
        a = k.back().a;
        b = k.back().b;
        return;
    }
    // Finds the first key later than time. The two early returns guarantee that it is neither the
    // first key nor the end, so hi - 1 exists.
    const auto hi = std::upper_bound(k.begin(), k.end(), time, [](float v, const Key& key) { return v < key.time; });
    const auto lo = hi - 1;
    const float span = hi->time - lo->time;
    // Runs from 0 at lo to 1 at hi. With keys (0 s, 10) and (2 s, 30), time 0.5 gives u = 0.25 and
    // the value 15.
    const float u = span > 0 ? (time - lo->time) / span : 1.f;
    a = lo->a + (hi->a - lo->a) * u;
    b = lo->b + (hi->b - lo->b) * u;
}

// Starts from a fresh setup pose every time, so offsets never pile up from frame to frame and the
// result depends only on the arguments.
Pose poseAt(const Data& data, const AnimationDef& anim, float time) {
    Pose p = setupPose(data);
    time = std::clamp(time, 0.f, anim.duration());
    for (const auto& tl : anim.timelines()) {
        float a = 0, b = 0;
        sample(tl, time, a, b);
        // A negative target would become a huge size_t and fail the range tests below, as would an
        // index beyond the pose.
        const size_t i = size_t(tl.target);
        switch (tl.kind) {
            case Timeline::Kind::Rotate:
                if (i < p.bones.size()) p.bones[i].rotation += a;
                break;
            case Timeline::Kind::Translate:
                if (i < p.bones.size()) {
                    p.bones[i].x += a;
                    p.bones[i].y += b;
                }
                break;
            case Timeline::Kind::Scale:
                if (i < p.bones.size()) {
                    p.bones[i].scaleX *= a;
                    p.bones[i].scaleY *= b;
                }
                break;
            case Timeline::Kind::Alpha:
                if (i < p.alpha.size()) p.alpha[i] = std::clamp(a, 0.f, 1.f);
                break;
        }
    }
    return p;
}

// Goes through the bones in index order, so a parent's matrix is finished before a child
// multiplies by it. Each local matrix scales first, then rotates, then translates.
std::vector<Affine2> boneTransforms(const Data& data, const Pose& pose) {
    std::vector<Affine2> world(data.bones.size());
    for (size_t i = 0; i < data.bones.size() && i < pose.bones.size(); ++i) {
        const BonePose& b = pose.bones[i];
        const Affine2 local =
            Affine2::translate(b.x, b.y) * Affine2::rotate(b.rotation) * Affine2::scale(b.scaleX, b.scaleY);
        const int parent = data.bones[i].parent;
        world[i] = parent >= 0 && size_t(parent) < i ? world[size_t(parent)] * local : local;
    }
    return world;
}

Affine2 cameraProjection(float size, Vec2 camera, int targetW, int targetH) {
    // With size 4.2 and a target 840 pixels high this is 100 pixels per unit. With the camera at
    // the origin and a width of 840, world (1, 2) lands on pixel (520, 220). A size of 0 or less
    // collapses everything onto the target's centre instead of dividing by zero.
    const float ppu = size > 0 ? float(targetH) / (2 * size) : 0.f;
    return {ppu, 0, 0, -ppu, targetW / 2.f - camera.x * ppu, targetH / 2.f + camera.y * ppu};
}

}  // namespace host::skel
