#pragma once
// The data side of our skeletal runtime: the parsed ".skel" data set, poses, and the maths shared by
// the runtime and its tests (bone transforms, sampling, the camera projection). Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Skeletal.h"
#include "host/Types.h"

namespace host::skel {

// Bounds of a data set; a file beyond any of them is refused as malformed.
inline constexpr size_t kMaxFileBytes = 1u << 20;
inline constexpr size_t kMaxLineBytes = 1024;
inline constexpr size_t kMaxNameBytes = 64;
inline constexpr size_t kMaxPathBytes = 256;
inline constexpr size_t kMaxBones = 256;
inline constexpr size_t kMaxSlots = 256;
inline constexpr size_t kMaxAnimations = 64;
inline constexpr size_t kMaxKeysPerAnimation = 4096;
inline constexpr float kMaxDuration = 3600.f;
inline constexpr float kMaxCoordinate = 1e6f;
inline constexpr int kMaxRegionSide = 4096;

struct BoneDef {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotDef {
    std::string name;
    int bone = 0;
    int order = 0;
    std::string image;  // packaged PNG resource path
    IntRect region;     // in image pixels, top-left origin
    float ax = 0, ay = 0;  // centre of the attachment in bone space (world units, y up)
    float w = 1, h = 1;    // size in world units
    float alpha = 1;
};

struct Key {
    float time = 0;
    float a = 0, b = 0;
};

struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Alpha };
    Kind kind = Kind::Rotate;
    int target = 0;  // bone index, or slot index for Alpha
    std::vector<Key> keys;  // time never decreases
};

class AnimationDef final : public Animation {
public:
    AnimationDef(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
    const std::string& name() const override { return name_; }
    float duration() const override { return duration_; }
    const std::vector<Timeline>& timelines() const { return timelines_; }
    std::vector<Timeline>& timelines() { return timelines_; }

private:
    std::string name_;
    float duration_;
    std::vector<Timeline> timelines_;
};

class Data final : public SkeletonData {
public:
    std::string name() const override { return name_; }
    std::vector<const Animation*> animations() const override;
    const Animation* findAnimation(std::string_view name) const override;
    const AnimationDef* findAnimationDef(std::string_view name) const;

    std::string name_;
    std::vector<BoneDef> bones;
    std::vector<SlotDef> slots;
    std::vector<int> drawOrder;  // slot indices, lowest order first, file order among equals
    std::vector<std::unique_ptr<AnimationDef>> anims;
};
using DataPtr = std::shared_ptr<Data>;

// Parses a data set; on failure gives nullptr and sets error to "line N: reason".
std::shared_ptr<Data> parse(std::string_view name, std::string_view text, std::string* error);

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct Pose {
    std::vector<BonePose> bones;
    std::vector<float> alpha;  // per slot
};

Pose setupPose(const Data& data);
// The setup pose with the animation applied at time (clamped to 0..duration).
Pose poseAt(const Data& data, const AnimationDef& anim, float time);
// Linear sampling of one timeline; the first value before the first key, the last after the last.
void sample(const Timeline& t, float time, float& a, float& b);
// Bone -> skeleton space (world units, y up), parents before children.
std::vector<Affine2> boneTransforms(const Data& data, const Pose& pose);
// World (y up) -> target pixels (top-left): ppu = H / (2 size); px = (x - camX) ppu + W/2;
// py = H/2 - (y - camY) ppu.
Affine2 cameraProjection(float size, Vec2 camera, int targetW, int targetH);

}  // namespace host::skel
