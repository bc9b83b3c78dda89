/*
 * Plays skeletal animations into an off-screen picture and draws that picture on the screen.
 * setAsset puts a data set into the single skeleton, play or playSequence starts its tracks and
 * switches on the camera that renders into renderTarget, and paint draws the target into the
 * chosen rectangle. The placement setters store their values and pass them to a skeleton or camera
 * that already exists, so they work before and after loading. While isNewInterface is false,
 * setting an asset, playing and painting do nothing. After release, the next load builds the
 * target, camera and skeleton again.
 */
#include "media/OsselUi.h"

#include <algorithm>
#include <exception>

#include "host/Device.h"
#include "host/Log.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "media/CanvasBase.h"
#include "media/DrawContext.h"

namespace {

host::Skeletal* runtime() { return host::services().skeletal ? host::services().skeletal.get() : nullptr; }

host::Surface* surfaceOrNull() { return host::services().surface.get(); }

host::Vec3 plus(host::Vec3 a, host::Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

// Asks without creating, unlike getInstance.
bool OsselUi::hasInstance() { return instance != nullptr; }

OsselUi& OsselUi::getInstance() {
    if (!instance) {
        instance = std::make_shared<OsselUi>();
        try {
            // The instance is set before this call, so a failure here is only logged and the
            // object stays usable.
            host::scenes().addPersistent(instance);  // "OsselUi_Manager": survives scene changes
        } catch (const std::exception& e) {
            host::Log::error(std::string("[OsselUi] ") + e.what());
        }
        instance->setupLayer();
    }
    return *instance;
}

void OsselUi::setupLayer() {
    const int ui = runtime() ? runtime()->layerIndex("UI") : -1;
    // The skeleton is put on this layer and the camera is limited to it, so both must use the same
    // value or the picture stays empty.
    layer = ui >= 0 ? ui : 31;
}

host::Vec2 OsselUi::screenSize() {
    host::Vec2 s = host::services().device ? host::services().device->screenSizePx() : host::Vec2{};
    // Stands in for a missing device and for a size below one pixel, so the render target gets at
    // least one pixel each way.
    if (s.x < 1 || s.y < 1) s = {1280, 720};
    return s;
}

// ---- placement ----

void OsselUi::setRect(float x, float y, float w, float h) {
    drawRect = {x, y, w, h};
    hasCustomRect = true;
}

void OsselUi::setRect(const host::RectF& rect) { setRect(rect.x, rect.y, rect.w, rect.h); }

void OsselUi::setRectCentred(float cx, float cy, float w, float h) { setRect(cx - w / 2, cy - h / 2, w, h); }

// drawRect keeps its old numbers; paint ignores them and fills the screen.
void OsselUi::clearRect() { hasCustomRect = false; }

float OsselUi::zoomScale() {
    const int32_t z = DrawContext::zoom;
    if (z < 1) return 1.f;
    switch (z) {
        case 1: return 0.5f;
        case 2: return 1.f;
        case 3: return 1.f;
        case 4: return 2.f;
        default: return float(z) * 0.5f;
    }
}

void OsselUi::place(float x, float y, float w, float h, float scaleFactor, float size) {
    const float z = float(std::max(DrawContext::zoom, 1));
    const float s = zoomScale();
    // x and y are the centre in logical pixels, while w and h are scaled by zoomScale only. For x
    // 100, y 50, w 200, h 100, zoom 2 gives {100, 50, 200, 100} and zoom 1 gives {50, 25, 100,
    // 50}.
    drawRect = {x * z - s * w / 2, y * z - s * h / 2, s * w, s * h};
    hasCustomRect = true;
    setScale(scaleFactor, scaleFactor, 1);
    setCameraSize(size);
}

void OsselUi::setScale(float s) { setScale(s, s, 1); }

void OsselUi::setScale(float x, float y, float z) {
    scale = {x, y, z};
    if (skeleton) skeleton->setScale(scale);
}

void OsselUi::setOffset(float x, float y) {
    offset = {x, y, 0};
    // The offset is added to basePosition instead of to the current position, so repeated calls do
    // not pile up.
    if (skeleton) skeleton->setPosition(plus(basePosition, offset));
}

void OsselUi::setCameraSize(float size) {
    cameraSize = size;
    if (renderCamera) renderCamera->setOrthographicSize(size);
}

// Resets placement only: the loaded data and a running animation go on.
void OsselUi::resetView() {
    hasCustomRect = false;
    scale = {1, 1, 1};
    offset = {0, 0, 0};
    cameraSize = 4.2f;
    if (skeleton) {
        skeleton->setPosition(basePosition);
        skeleton->setScale(scale);
    }
    if (renderCamera) renderCamera->setOrthographicSize(cameraSize);
}

void OsselUi::placeSkeleton() {
    if (!skeleton) return;
    skeleton->setPosition(plus(basePosition, offset));
    skeleton->setScale(scale);
}

// ---- data sets, target and camera ----

host::SkeletonDataPtr OsselUi::findAsset(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto hit = assetCache.find(name); hit != assetCache.end()) return hit->second;
    host::Skeletal* rt = runtime();
    if (rt) {
        // The first candidate that loads wins and is cached under the name asked for. A miss is
        // not cached, so the next call searches again and logs again.
        for (const std::string& candidate : {name, "Ossel/" + name, "Ossel/" + name + "_OsselRig",
                                             name + "_OsselRig", "Ossel/OsselRig/" + name}) {
            if (host::SkeletonDataPtr data = rt->loadDataSet(candidate)) {
                assetCache[name] = data;
                return data;
            }
        }
    }
    host::Log::error("[OsselUi] Không tìm thấy OsselPack cho: " + name);
    return nullptr;
}

bool OsselUi::load(const std::string& asset) { return setAsset(findAsset(asset)); }

bool OsselUi::setAsset(const host::SkeletonDataPtr& asset) {
    if (!CanvasBase::isNewInterface || !asset) return false;
    // Comes before the shortcut for an unchanged asset, so that a new screen size is picked up in
    // that case too.
    ensureRenderTarget();
    // The same asset keeps its tracks and handlers running; just the placement and camera size are
    // renewed. The skeleton is tested as well because a first load that failed has already set
    // currentAsset, and must be tried again.
    if (asset == currentAsset && skeleton && animationData) {
        placeSkeleton();
        if (renderCamera) renderCamera->setOrthographicSize(cameraSize);
        return true;
    }
    // The handlers belong to track entries of the old data, so they are removed before clearTracks
    // drops those tracks.
    detachHandlers();
    currentAsset = asset;
    host::Skeletal* rt = runtime();
    if (!rt) return false;
    if (!skeleton) {
        skeleton = rt->createInstance(asset);
        if (!skeleton) return false;
        placeSkeleton();
        skeleton->setLayer(layer);
        // Hidden until startShowing, so loading alone shows nothing.
        skeleton->setActive(false);
    } else {
        skeleton->clearTracks();
        skeleton->setData(asset);
        skeleton->reinitialise();
        // The scale and position are applied again after the skeleton has been set up anew.
        placeSkeleton();
    }
    animationData = skeleton->data();
    return true;
}

void OsselUi::ensureRenderTarget() {
    const host::Vec2 size = screenSize();
    const int w = int(size.x), h = int(size.y);
    host::Surface* s = surfaceOrNull();
    // A target is made on first use and again when it was released or the screen size changed. The
    // camera is pointed at the new one at once, since it would otherwise go on rendering into the
    // released target.
    if (s && (!initialised || !renderTarget || renderTarget->released() || renderTarget->width() != w ||
              renderTarget->height() != h)) {
        if (renderTarget) renderTarget->release();
        renderTarget = s->createRenderTarget(w, h);
        if (renderCamera) renderCamera->setTarget(renderTarget);
    }
    if (!initialised) {
        // Set even without a runtime; renderCamera is then null, which is why its users test for
        // it.
        initialised = true;
        if (host::Skeletal* rt = runtime()) {
            renderCamera = rt->createCamera();
            // Ten units away along z, which leaves a skeleton at basePosition between the clip
            // planes at 0.1 and 50.
            renderCamera->setPosition(plus(basePosition, {0, 0, -10}));
            renderCamera->setOrthographicSize(cameraSize);
            // Alpha 0 keeps the area around the skeleton transparent when the picture is drawn
            // over the screen.
            renderCamera->setClearColour({0, 0, 0, 0});
            renderCamera->setClipPlanes(0.1f, 50.f);
            renderCamera->setCullingLayer(layer);
            renderCamera->setTarget(renderTarget);
            renderCamera->setEnabled(false);
        }
    }
}

// ---- showing ----

void OsselUi::startShowing() {
    // Needs a skeleton; playSequence and play check for one before they call this.
    isShow = true;
    skeleton->setActive(true);
    if (renderCamera) {
        renderCamera->setOrthographicSize(cameraSize);
        renderCamera->setEnabled(true);
    }
    placeSkeleton();
    // Clears what an earlier animation left behind, both its tracks and the pose, before the
    // caller sets a new one.
    skeleton->clearTracks();
    skeleton->setToSetupPose();
}

void OsselUi::stopShowing() {
    isShow = false;
    if (skeleton) skeleton->setActive(false);
    if (renderCamera) renderCamera->setEnabled(false);
}

bool OsselUi::showSequence(const std::string& asset, const std::string& first, const std::string& then,
                           Callback callback) {
    if (!CanvasBase::isNewInterface) return false;
    // An empty asset name plays on whatever is loaded already.
    if (!asset.empty() && !load(asset)) return false;
    return playSequence(first, then, std::move(callback));
}

bool OsselUi::playSequence(const std::string& first, const std::string& then, Callback callback) {
    if (!CanvasBase::isNewInterface) return false;
    // Starting anew drops the callback of an unfinished animation without calling it. This has to
    // come before the new callback is stored, because detachHandlers clears both callback fields.
    detachHandlers();
    ensureRenderTarget();
    if (!skeleton || !animationData) {
        host::Log::warning("[OsselUi] Chưa nạp Ossel để hiển thị!");
        return false;
    }
    startShowing();
    const host::Animation* firstAnim = animationData->findAnimation(first);
    const host::Animation* thenAnim = animationData->findAnimation(then);
    onFirstComplete = std::move(callback);
    if (firstAnim) {
        firstEntry = skeleton->setAnimation(0, first, false);
        if (firstEntry) {
            firstHandler_ = firstEntry->addCompleteHandler([this](host::TrackEntry& e) { onFirstAnimationComplete(e); });
            // Queued on the same track as a loop, so it follows by itself and does not depend on
            // the callback.
            if (thenAnim) skeleton->addAnimation(0, then, true, 0);
            skeleton->update(0);
            return true;
        }
        onFirstComplete = nullptr;
    } else {
        // Without the first animation there is no completion to wait for: the loop starts at once
        // and the callback runs directly. The loop is the second animation or, if that is missing
        // too, the first one in the data.
        Callback cb = std::move(onFirstComplete);
        onFirstComplete = nullptr;
        const auto all = animationData->animations();
        const host::Animation* loopAnim = thenAnim ? thenAnim : (all.empty() ? nullptr : all.front());
        if (loopAnim) {
            skeleton->setAnimation(0, loopAnim->name(), true);
            if (cb) cb();
            skeleton->update(0);
            return true;
        }
    }
    // Undoes startShowing when no animation could be started.
    stopShowing();
    return false;
}

void OsselUi::show(const std::string& asset, const std::string& animation, bool loop, Callback callback) {
    if (!CanvasBase::isNewInterface) return;
    if (!asset.empty() && !load(asset)) return;
    play(animation, loop, std::move(callback));
}

void OsselUi::play(const std::string& animation, bool loop, Callback callback) {
    if (!CanvasBase::isNewInterface) return;
    detachHandlers();
    ensureRenderTarget();
    if (!skeleton || !animationData) {
        host::Log::warning("[OsselUi] Chưa nạp Ossel để hiển thị!");
        return;
    }
    onComplete = std::move(callback);
    startShowing();
    std::string name = animation;
    const auto all = animationData->animations();
    // An empty or unknown name falls back to the first animation in the data.
    if ((name.empty() || !animationData->findAnimation(name)) && !all.empty()) name = all.front()->name();
    if (!name.empty()) {
        singleEntry = skeleton->setAnimation(0, name, loop);
        // A looping animation calls back too, at its first completion only, because
        // onSingleComplete removes the handler.
        if (onComplete && singleEntry)
            singleHandler_ = singleEntry->addCompleteHandler([this](host::TrackEntry& e) { onSingleComplete(e); });
    }
    skeleton->update(0);
}

void OsselUi::onSingleComplete(host::TrackEntry& entry) {
    // Ignores a completion from an entry that is no longer the current one.
    if (!singleEntry || &entry != singleEntry.get()) return;
    entry.removeCompleteHandler(singleHandler_);
    singleEntry.reset();
    // Moved out and cleared before the call, because the callback may start another animation and
    // store a new callback, which clearing afterwards would wipe.
    Callback cb = std::move(onComplete);
    onComplete = nullptr;
    if (cb) cb();
}

void OsselUi::onFirstAnimationComplete(host::TrackEntry& entry) {
    if (!firstEntry || &entry != firstEntry.get()) return;
    entry.removeCompleteHandler(firstHandler_);
    firstEntry.reset();
    Callback cb = std::move(onFirstComplete);
    onFirstComplete = nullptr;
    // Runs last for the same reason as in onSingleComplete: the callback may start a new sequence
    // that fills firstEntry and onFirstComplete again.
    if (cb) cb();
}

void OsselUi::detachHandlers() {
    // The handlers are removed while the entries are still held; after the reset they could not be
    // reached from here.
    if (singleEntry) singleEntry->removeCompleteHandler(singleHandler_);
    if (firstEntry) firstEntry->removeCompleteHandler(firstHandler_);
    singleEntry.reset();
    firstEntry.reset();
    onComplete = nullptr;
    onFirstComplete = nullptr;
}

std::string OsselUi::animationNames(const std::string& asset) {
    // Loading is a lasting effect: the named asset becomes the current one and replaces the one
    // shown before.
    if (!asset.empty()) load(asset);
    if (!animationData) return "Chưa khởi tạo hoặc không tìm thấy Ossel";
    std::string out;
    for (const host::Animation* a : animationData->animations()) {
        if (!out.empty()) out += ", ";
        out += a->name();
    }
    return out;
}

// The skeleton, camera and target stay, so play can show the same asset again without loading.
void OsselUi::hide() {
    detachHandlers();
    stopShowing();
}

void OsselUi::paint(DrawContext&) {
    if (!CanvasBase::isNewInterface || !isShow || !renderTarget) return;
    host::Surface* s = surfaceOrNull();
    if (!s) return;
    const host::Vec2 size = screenSize();
    const host::RectF box = hasCustomRect ? drawRect : host::RectF{0, 0, size.x, size.y};
    if (host::TexturePtr picture = renderTarget->texture()) s->drawTextureFit(picture, box);
}

void OsselUi::release() {
    // Makes a second call harmless, for instance onQuit after an earlier release.
    if (!initialised) return;
    detachHandlers();
    hide();
    if (skeleton) skeleton->destroy();
    skeleton.reset();
    if (renderCamera) renderCamera->destroy();
    renderCamera.reset();
    if (renderTarget) renderTarget->release();
    renderTarget.reset();
    // Cleared so that setAsset does not take its shortcut for an unchanged asset. assetCache is
    // kept, so data sets found before need no new search.
    currentAsset.reset();
    animationData.reset();
    initialised = false;
}

void OsselUi::onQuit() {
    release();
    // Must stay the last step: the reset may destroy this very object if no one else holds it.
    if (instance.get() == this) instance.reset();
}

void OsselUi::resetProcessStart() {
    instance = {};
}
