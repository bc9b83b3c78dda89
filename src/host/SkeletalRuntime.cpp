// Our skeletal runtime: data sets cached by name, instances with one animation track, and cameras
// that render the active instances of their layer into render targets. Main thread only.
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "host/Codec.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/SkeletalData.h"
#include "host/Surface.h"
#include "host/Thread.h"

namespace host {
namespace {

using skel::Data;
using skel::DataPtr;

// A long step never fires more completions than this at once; the rest are skipped.
constexpr int kMaxEventsPerUpdate = 256;

// Guard for the calls that walk the shared lists. It logs the refused call by name, and the caller
// then returns without doing anything.
bool onMainThread(const char* op) {
    if (Thread::isMainThread()) return true;
    Log::error(std::string("skeletal: ") + op + " called off the main thread");
    return false;
}

// One playing or queued animation, handed to the caller as a handle. Instance::step() drives its
// public time and completions; the entry itself only stores settings and calls handlers.
class Entry final : public TrackEntry {
public:
    Entry(DataPtr data, const skel::AnimationDef* anim, bool loop, float delay)
        : data_(std::move(data)), anim_(anim), loop_(loop), delay_(delay) {}

    const std::string& animationName() const override { return anim_->name(); }
    bool loop() const override { return loop_; }
    int addCompleteHandler(std::function<void(TrackEntry&)> fn) override {
        // Ids start at 1, so 0 can stand for "nothing was registered". Removing 0 later finds no
        // match and does nothing.
        if (!fn) return 0;
        const int id = nextId_++;
        handlers_.emplace_back(id, std::move(fn));
        return id;
    }
    void removeCompleteHandler(int id) override {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }

    // Calls the handlers registered now; one removed by an earlier handler is skipped. Each is
    // called through a copy, so a handler may remove itself.
    void fireComplete() {
        const auto snapshot = handlers_;
        for (const auto& [id, fn] : snapshot) {
            // Looks in the live list by id. Ids are never reused within an entry, so a match is
            // the same handler, and one added by a handler during this pass waits for the next
            // completion.
            const bool still = std::any_of(handlers_.begin(), handlers_.end(), [id = id](const auto& h) { return h.first == id; });
            if (still) fn(*this);
        }
    }

    const skel::AnimationDef& anim() const { return *anim_; }
    float delay() const { return delay_; }

    // Never wrapped for a looping entry, so it keeps growing; a double still resolves small frame
    // steps after hours of play.
    double time = 0;      // seconds since the entry started (negative while it waits)
    // With duration 2, a looping entry at time 5 has passed 2 ends. A non-looping entry stops at
    // 1.
    int completions = 0;  // loop ends passed

private:
    DataPtr data_;  // keeps anim_ alive
    const skel::AnimationDef* anim_;
    bool loop_;
    float delay_;
    std::vector<std::pair<int, std::function<void(TrackEntry&)>>> handlers_;
    int nextId_ = 1;
};

// A skeleton with a pose, a placement and a single animation track: the current entry plus a
// queue. update() moves the time, fires completions, starts queued entries and then samples the
// pose that the runtime draws. A new instance is inactive until setActive(true).
class Instance final : public SkeletonInstance {
public:
    explicit Instance(DataPtr data) { setDataImpl(std::move(data)); }

    SkeletonDataPtr data() const override { return data_; }
    // A null pointer or another implementation's data set casts to null. The instance then has no
    // data and an empty pose: update() returns at once and the renderer skips it.
    void setData(SkeletonDataPtr data) override { setDataImpl(std::dynamic_pointer_cast<Data>(data)); }
    void reinitialise() override {
        clearTracks();
        setToSetupPose();
    }
    void setPosition(Vec3 p) override { position_ = p; }
    void setScale(Vec3 s) override { scale_ = s; }
    void setLayer(int layer) override { layer_ = layer; }
    int layer() const override { return layer_; }
    // destroyed_ is never reset, so a destroyed instance can't be made active again.
    void setActive(bool active) override { active_ = active && !destroyed_; }
    bool active() const override { return active_; }
    void destroy() override {
        destroyed_ = true;
        active_ = false;
        clearTracks();
    }
    // Leaves pose_ as last sampled, so the figure freezes in place. reinitialise() also puts it
    // back to the setup pose.
    void clearTracks() override {
        current_.reset();
        queue_.clear();
    }
    void setToSetupPose() override { pose_ = data_ ? skel::setupPose(*data_) : skel::Pose{}; }

    TrackEntryPtr setAnimation(int track, std::string_view name, bool loop) override {
        // Looked up before anything changes, so an unknown name or a track other than 0 leaves the
        // running animation and its queue alone.
        const auto* anim = find(track, name);
        if (!anim) return nullptr;
        queue_.clear();
        // The replaced entry gets no completion call. The pose follows at the next update().
        current_ = std::make_shared<Entry>(data_, anim, loop, 0.f);
        return current_;
    }

    // The delay counts from the end of the current entry's first pass, even if that entry loops:
    // with duration 2 and delay 0.5 the new one starts at 2.5 on its clock. On an empty track it
    // counts from now.
    TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay) override {
        const auto* anim = find(track, name);
        if (!anim) return nullptr;
        if (!std::isfinite(delay) || delay < 0) delay = 0;
        auto e = std::make_shared<Entry>(data_, anim, loop, delay);
        if (!current_) {
            // Negative time is the wait. update() samples it as 0, so the first frame is already
            // shown during the delay.
            e->time = -double(delay);
            current_ = e;
        } else {
            // A finished non-looping entry remains current and holds its last frame, so an
            // animation added after it also comes through the queue and starts in the next update.
            queue_.push_back(e);
        }
        return e;
    }

    TrackEntryPtr current() const override { return current_; }

    void update(float seconds) override {
        if (!data_ || destroyed_) return;
        if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
        if (current_) {
            current_->time += seconds;
            step(seconds);
        }
        // Tested again because a handler run by step() may have cleared the track, destroyed the
        // instance or changed its data. Each of these empties current_, so a current entry still
        // belongs to data_.
        if (current_) {
            const auto& e = *current_;
            const double d = e.anim().duration();
            double t = std::max(e.time, 0.0);
            // Time 5 in a loop of 2 seconds shows second 1, and exactly 4 shows the start. Without
            // looping, the min() below holds the last frame.
            if (e.loop()) t = std::fmod(t, d);
            pose_ = skel::poseAt(*data_, e.anim(), float(std::min(t, d)));
        }
    }

    bool destroyed() const { return destroyed_; }
    Vec3 position() const { return position_; }
    Vec3 scale() const { return scale_; }
    const skel::Pose& pose() const { return pose_; }
    const DataPtr& dataImpl() const { return data_; }

private:
    // The old entries point into the old data set and the old pose has its bone count, so both are
    // replaced together with the data.
    void setDataImpl(DataPtr data) {
        data_ = std::move(data);
        reinitialise();
    }

    const skel::AnimationDef* find(int track, std::string_view name) const {
        if (track != 0 || !data_ || destroyed_) return nullptr;
        return data_->findAnimationDef(name);
    }

    // Fires the completions and starts the queued entries that the current time has reached, in
    // time order. A handler may replace or clear the track; then this update stops there. An entry
    // that starts carries over the time past its start, at most this update's step (an entry queued
    // behind one that ended long ago starts now, from its beginning).
    void step(double seconds) {
        // A shared copy, since a handler may drop the entry from the track while it is still in
        // use here. Comparing it with current_ then tells whether the track was changed.
        auto e = current_;
        const double d0 = e->anim().duration();
        // If more loop ends are due than one update may fire, the count jumps to just before the
        // latest. Duration 0.5 at time 200 makes 400 ends: the count becomes 399 and, with nothing
        // queued, a single completion fires. The cap keeps the conversion within int.
        if (e->loop() && e->time / d0 - e->completions > kMaxEventsPerUpdate)
            e->completions = int(std::min(std::floor(e->time / d0) - 1, double(INT_MAX / 2)));
        // The guard counts completions and entry starts together. What is left over stays due,
        // because time and completions are kept, and goes on in the next update.
        for (int guard = 0; guard < kMaxEventsPerUpdate && current_ == e; ++guard) {
            const double d = e->anim().duration();
            // On the entry's own clock. A non-looping entry has just one end, so after it there is
            // nothing more to wait for.
            const double nextComplete =
                e->loop() || e->completions == 0 ? (e->completions + 1) * d : INFINITY;
            const double startNext = queue_.empty() ? INFINITY : d + queue_.front()->delay();
            // On a tie the completion comes first: with duration 2 and delay 0, both fall at 2,
            // and the old entry reports its end before the next one takes over.
            if (nextComplete <= e->time && nextComplete <= startNext) {
                // Counted before the call, so the same end can't fire twice. The queue is read
                // again on the next round, which lets a handler add an animation that starts in
                // this same update.
                ++e->completions;
                e->fireComplete();
                continue;
            }
            if (startNext <= e->time) {
                auto next = queue_.front();
                queue_.pop_front();
                // At time 2.3 with a start due at 2 and a step of 0.5, the next entry begins at
                // 0.3, so no time is lost between them. If the start was due a minute ago, the
                // step is the limit.
                next->time = std::min(e->time - startNext, seconds);
                current_ = next;
                // e must follow current_, or the loop condition would end here and an entry short
                // enough to finish within the carried time would report late.
                e = next;
                continue;
            }
            break;
        }
    }

    DataPtr data_;
    skel::Pose pose_;
    Vec3 position_;
    Vec3 scale_{1, 1, 1};
    int layer_ = 0;
    bool active_ = false;
    bool destroyed_ = false;
    // Null while the track is empty. addAnimation() fills it before using the queue, so the queue
    // holds entries only behind a current one.
    std::shared_ptr<Entry> current_;
    std::deque<std::shared_ptr<Entry>> queue_;
};

// Holds the view settings that Runtime::renderCameras() reads. Unlike an instance, it is enabled
// from the start, but nothing is drawn until it has a target.
class Camera final : public SkeletalCamera {
public:
    void setOrthographicSize(float halfHeight) override {
        // Zero, negative and non-finite sizes are ignored and the previous one stays, because the
        // projection divides by it.
        if (std::isfinite(halfHeight) && halfHeight > 0) size_ = halfHeight;
    }
    void setPosition(Vec3 p) override { position_ = p; }
    void setClearColour(Rgba c) override { clear_ = c; }
    void setClipPlanes(float nearPlane, float farPlane) override {
        near_ = nearPlane;
        far_ = farPlane;
    }
    void setCullingLayer(int layer) override { layer_ = layer; }
    void setTarget(RenderTargetPtr target) override { target_ = std::move(target); }
    void setEnabled(bool enabled) override { enabled_ = enabled && !destroyed_; }
    bool enabled() const override { return enabled_; }
    void destroy() override {
        destroyed_ = true;
        enabled_ = false;
        // Drops the camera's share of the target at once, even if the caller keeps the camera
        // handle.
        target_.reset();
    }

    bool destroyed() const { return destroyed_; }
    float size() const { return size_; }
    Vec3 position() const { return position_; }
    Rgba clearColour() const { return clear_; }
    int layer() const { return layer_; }
    const RenderTargetPtr& target() const { return target_; }
    // The camera looks along +z; it sees what lies between its near and far planes.
    bool sees(const Vec3& p) const {
        // With the camera at z = -10 and the default planes, positions from about z = -9.9 to 40
        // are seen. Depth decides only visibility; it doesn't change size or draw order.
        const float depth = p.z - position_.z;
        return depth >= near_ && depth <= far_;
    }

private:
    float size_ = 4.2f;
    Vec3 position_;
    Rgba clear_{0, 0, 0, 0};
    float near_ = 0.1f, far_ = 50.f;
    int layer_ = 0;
    RenderTargetPtr target_;
    bool enabled_ = true;
    bool destroyed_ = false;
};

// Ties the pieces together: data sets are held strongly in a cache, while instances and cameras
// are held weakly, so they live only as long as the caller keeps their handles. advance() moves
// the animations and renderCameras() draws the resulting poses.
class Runtime final : public Skeletal {
public:
    SkeletonDataPtr loadDataSet(std::string_view resourceName) override {
        if (resourceName.empty()) return nullptr;
        // The key is the name as given, without the added suffix: "hero" and "hero.skel" read the
        // same file but give two data sets.
        if (const auto hit = cache_.find(resourceName); hit != cache_.end()) return hit->second;
        std::string path(resourceName);
        if (!path.ends_with(".skel")) path += ".skel";
        const auto bytes = resources().readBytes(path);
        // Failures are not cached, neither here nor after a parse error, so a later call tries
        // again.
        if (!bytes) return nullptr;
        std::string error;
        // The parsed data keeps its own copies of names and paths, so the file's bytes may go when
        // this function returns.
        auto data = skel::parse(resourceName,
                                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
        if (!data) {
            Log::error("skeletal: malformed data set " + path + ", " + error);
            return nullptr;
        }
        cache_.emplace(std::string(resourceName), data);
        return data;
    }

    SkeletonInstancePtr createInstance(SkeletonDataPtr data) override {
        auto d = std::dynamic_pointer_cast<Data>(data);
        if (!d) return nullptr;
        auto inst = std::make_shared<Instance>(std::move(d));
        // Pruning on creation keeps the list from growing with dead entries even if advance() is
        // never called.
        prune();
        instances_.push_back(inst);
        return inst;
    }

    CameraPtr createCamera() override {
        auto cam = std::make_shared<Camera>();
        prune();
        cameras_.push_back(cam);
        return cam;
    }

    // Only these two names are known, matched exactly; any other gives -1.
    int layerIndex(std::string_view name) const override {
        if (name == "Default") return 0;
        if (name == "UI") return 5;
        return -1;
    }

    void advance(float seconds) override {
        if (!onMainThread("advance")) return;
        // live() returns a snapshot of strong pointers, so a completion handler may create,
        // destroy or release instances during the loop. An instance created there is first updated
        // by the next advance().
        for (const auto& inst : live(instances_))
            if (inst->active() && !inst->destroyed()) inst->update(seconds);
        prune();
    }

    void renderCameras(Surface& surface) override {
        if (!onMainThread("renderCameras")) return;
        // The cached textures were made by the surface that drew last, so they are dropped when
        // another one comes in. The pointer is only compared, never followed.
        if (&surface != textureSurface_) {
            textures_.clear();
            textureSurface_ = &surface;
        }
        bool drew = false;
        const auto instances = live(instances_);
        for (const auto& cam : live(cameras_)) {
            if (!cam->enabled() || cam->destroyed()) continue;
            const RenderTargetPtr& target = cam->target();
            // A released or empty target is passed over before anything on the surface is touched.
            if (!target || target->released() || target->width() < 1 || target->height() < 1) continue;
            surface.setActiveTarget(target);
            drew = true;
            // Runs even if no instance is visible, so a figure that was hidden doesn't stay in the
            // picture.
            target->clear(cam->clearColour());
            const Affine2 saved = surface.matrix();
            // Instances are placed relative to the camera first: the display works far from the
            // origin (y = 10000), where a projection folded into one float matrix loses precision.
            const Affine2 proj = skel::cameraProjection(cam->size(), {0, 0}, target->width(), target->height());
            // Instances are drawn in the order they were created. Position z isn't used for
            // sorting.
            for (const auto& inst : instances)
                if (inst->active() && !inst->destroyed() && inst->layer() == cam->layer() && inst->dataImpl() &&
                    cam->sees(inst->position()))
                    drawInstance(surface, proj, cam->position(), *inst);
            // drawInstance() sets a new matrix for each slot and leaves the last one in place, so
            // it is restored here once per camera.
            surface.setMatrix(saved);
        }
        // The active target is reset only if a camera changed it; a pass without a drawable camera
        // leaves the surface as it was.
        if (drew) surface.setActiveTarget(nullptr);
    }

private:
    template <class T>
    static std::vector<std::shared_ptr<T>> live(const std::vector<std::weak_ptr<T>>& list) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& w : list)
            if (auto p = w.lock()) out.push_back(std::move(p));
        return out;
    }

    // Forgets expired and destroyed objects. A destroyed one may still have a handle outside, but
    // it can't come back to life, so the runtime has no more use for it.
    void prune() {
        std::erase_if(instances_, [](const auto& w) {
            const auto p = w.lock();
            return !p || p->destroyed();
        });
        std::erase_if(cameras_, [](const auto& w) {
            const auto p = w.lock();
            return !p || p->destroyed();
        });
    }

    void drawInstance(Surface& surface, const Affine2& proj, Vec3 camera, const Instance& inst) {
        const Data& data = *inst.dataImpl();
        const skel::Pose& pose = inst.pose();
        // The loop below indexes the pose by the data set's bone and slot numbers, so both sizes
        // must agree.
        if (pose.bones.size() != data.bones.size() || pose.alpha.size() != data.slots.size()) return;
        const auto bones = skel::boneTransforms(data, pose);
        // Subtracting the camera first keeps the numbers small: an instance at y = 10001 seen from
        // y = 10000 is placed at 1. The instance's scale applies around its own origin; its z
        // scale has no effect.
        const Affine2 root = Affine2::translate(inst.position().x - camera.x, inst.position().y - camera.y) *
                             Affine2::scale(inst.scale().x, inst.scale().y);
        for (int si : data.drawOrder) {
            const skel::SlotDef& slot = data.slots[size_t(si)];
            const float alpha = std::clamp(pose.alpha[size_t(si)], 0.f, 1.f);
            // Comes before the texture lookup, so the picture of a slot that is never visible is
            // never loaded.
            if (alpha <= 0) continue;
            const TexturePtr tex = texture(surface, slot.image);
            if (!tex) continue;
            IntRect r = slot.region;
            // Clips the region to the real image: x = 100 and w = 50 in a 120-pixel-wide texture
            // leaves 20. The slot keeps its size, so the clipped part is spread over the whole
            // rectangle. A corner outside the image gives an empty region, and the slot is
            // skipped.
            r.w = std::min(r.w, tex->width() - r.x);
            r.h = std::min(r.h, tex->height() - r.y);
            if (r.empty()) continue;
            // Region pixels (u right, v down) onto the slot's rectangle in bone space (y up).
            const Affine2 local = Affine2::translate(slot.ax - slot.w / 2, slot.ay + slot.h / 2) *
                                  Affine2::scale(slot.w / float(r.w), -slot.h / float(r.h));
            // Read from right to left: region pixels to bone space, bone to skeleton, skeleton to
            // camera-relative world, world to target pixels. For a 2 x 1 slot centred at 0 with a
            // 200 x 100 region, pixel (0, 0) becomes (-1, 0.5) in bone space and (200, 100)
            // becomes (1, -0.5).
            const Affine2 m = proj * root * bones[size_t(slot.bone)] * local;
            // The determinant is the factor by which the area grows. Near zero, as with a bone
            // scaled to 0, there is nothing to see; the absolute value lets mirrored slots
            // through.
            const float det = m.a * m.d - m.b * m.c;
            if (!std::isfinite(det) || std::fabs(det) < 1e-9f) continue;
            // Position and size as fractions of the texture, not two corners.
            const RectF uv{float(r.x) / tex->width(), float(r.y) / tex->height(), float(r.w) / tex->width(),
                           float(r.h) / tex->height()};
            surface.setMatrix(m);
            surface.drawTextureRegion(tex, uv, RectF{0, 0, float(r.w), float(r.h)}, Rgba{1, 1, 1, alpha});
        }
    }

    // Attachment pictures are decoded once and made into textures of the surface that draws them.
    TexturePtr texture(Surface& surface, const std::string& path) {
        // A hit may hold null, the mark of an image that failed before; the caller skips such a
        // slot. The mark lasts until the surface changes.
        if (const auto hit = textures_.find(path); hit != textures_.end()) return hit->second;
        TexturePtr tex;
        const auto bytes = resources().readBytes(path);
        const auto pixels = bytes ? decodeImage(*bytes) : std::nullopt;
        if (pixels) tex = surface.createTexture(pixels->w, pixels->h);
        if (tex) {
            tex->writePixels(pixels->px.data(), pixels->w, pixels->h, RowOrder::TopDown);
            tex->commit();
        } else {
            Log::warning("skeletal: missing attachment image " + path);
        }
        textures_.emplace(path, tex);  // a miss is remembered too, so it is logged once
        return tex;
    }

    // Nothing is ever removed, so a data set lives as long as the runtime. std::less<> allows a
    // lookup by string_view without building a string.
    std::map<std::string, DataPtr, std::less<>> cache_;
    std::vector<std::weak_ptr<Instance>> instances_;
    std::vector<std::weak_ptr<Camera>> cameras_;
    std::map<std::string, TexturePtr> textures_;
    const Surface* textureSurface_ = nullptr;
};

}  // namespace

// Each call gives a separate runtime with its own caches and lists; instances and cameras of one
// are not drawn by another.
std::shared_ptr<Skeletal> makeSkeletal() { return std::make_shared<Runtime>(); }

}  // namespace host
