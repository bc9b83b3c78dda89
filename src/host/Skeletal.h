#pragma once
// Our own small skeletal 2-D animation runtime. A ".skel" text data set holds bones (name, parent,
// x, y, rotation, scale), slots with image attachments (packaged PNG, region, size, draw order) and
// named animations (duration, linear key frames for rotate, translate, scale and alpha). World y
// points up; cameras convert to top-left pixels. Main thread only.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/RenderTarget.h"
#include "host/Types.h"

namespace host {

class Surface;

class Animation {
public:
    virtual ~Animation() = default;
    virtual const std::string& name() const = 0;
    virtual float duration() const = 0;
};

class SkeletonData {
public:
    virtual ~SkeletonData() = default;
    virtual std::string name() const = 0;
    // Index 0 is "the first animation".
    virtual std::vector<const Animation*> animations() const = 0;
    virtual const Animation* findAnimation(std::string_view name) const = 0;
};
using SkeletonDataPtr = std::shared_ptr<SkeletonData>;

class TrackEntry {
public:
    virtual ~TrackEntry() = default;
    virtual const std::string& animationName() const = 0;
    virtual bool loop() const = 0;
    // Called during the runtime's frame update on the main thread; a looping entry completes at
    // every loop end.
    virtual int addCompleteHandler(std::function<void(TrackEntry&)> fn) = 0;
    virtual void removeCompleteHandler(int id) = 0;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class SkeletonInstance {
public:
    virtual ~SkeletonInstance() = default;
    virtual SkeletonDataPtr data() const = 0;
    // Replacing the data set; reinitialise() re-creates the pose and clears the tracks.
    virtual void setData(SkeletonDataPtr data) = 0;
    virtual void reinitialise() = 0;
    virtual void setPosition(Vec3 p) = 0;
    virtual void setScale(Vec3 s) = 0;
    virtual void setLayer(int layer) = 0;
    virtual int layer() const = 0;
    // New instances are inactive.
    virtual void setActive(bool active) = 0;
    virtual bool active() const = 0;
    virtual void destroy() = 0;
    // Track 0 only; nullptr for an unknown name. add queues after the current entry.
    virtual void clearTracks() = 0;
    virtual void setToSetupPose() = 0;
    virtual TrackEntryPtr setAnimation(int track, std::string_view name, bool loop) = 0;
    virtual TrackEntryPtr addAnimation(int track, std::string_view name, bool loop, float delay) = 0;
    virtual TrackEntryPtr current() const = 0;
    // update(0) applies the first pose at once.
    virtual void update(float seconds) = 0;
};
using SkeletonInstancePtr = std::shared_ptr<SkeletonInstance>;

class SkeletalCamera {
public:
    virtual ~SkeletalCamera() = default;
    // Projection: ppu = H / (2 * size); px = (x - camX) * ppu + W/2; py = H/2 - (y - camY) * ppu.
    virtual void setOrthographicSize(float halfHeight) = 0;  // default 4.2
    virtual void setPosition(Vec3 p) = 0;
    virtual void setClearColour(Rgba c) = 0;
    virtual void setClipPlanes(float nearPlane, float farPlane) = 0;
    virtual void setCullingLayer(int layer) = 0;
    virtual void setTarget(RenderTargetPtr target) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual void destroy() = 0;
};
using CameraPtr = std::shared_ptr<SkeletalCamera>;

class Skeletal {
public:
    virtual ~Skeletal() = default;
    // "<name>.skel" in the resources; nullptr when absent or malformed.
    virtual SkeletonDataPtr loadDataSet(std::string_view resourceName) = 0;
    virtual SkeletonInstancePtr createInstance(SkeletonDataPtr data) = 0;
    virtual CameraPtr createCamera() = 0;
    // "UI" -> 5; unknown names -> -1.
    virtual int layerIndex(std::string_view name) const = 0;
    // Frame step 3: advances active instances by seconds (already scaled) and fires handlers.
    virtual void advance(float seconds) = 0;
    // Frame step 4: enabled cameras render into their targets.
    virtual void renderCameras(Surface& surface) = 0;
};

// The runtime over the packaged resources.
std::shared_ptr<Skeletal> makeSkeletal();

}  // namespace host
