#pragma once
// The skeletal-animation display of the new interface: one data set of the skeletal runtime shown
// over the whole screen or in a rectangle of it, rendered by a camera of its own into an off-screen
// target whose picture is painted after the canvas, over everything. It works only while the
// canvas's isNewInterface is set: otherwise every show operation does nothing and answers false.
// One display at most, a persistent object made on first use. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "host/App.h"
#include "host/RenderTarget.h"
#include "host/Skeletal.h"
#include "host/Types.h"

class DrawContext;

class OsselUi : public host::SceneObject {
public:
    // What the process sets up once and a second entry object keeps (the resets of StateReset).
    static void resetProcessStart();

    using Callback = std::function<void()>;

    inline static std::shared_ptr<OsselUi> instance;
    // Far from the game's scene: where the skeleton stands and the camera looks.
    inline static const host::Vec3 basePosition{0, 10000, 0};

    bool isShow = false;
    // The runtime's layer "UI", or 31 when there is none.
    int32_t layer = 5;
    host::CameraPtr renderCamera;
    host::RenderTargetPtr renderTarget;
    host::SkeletonInstancePtr skeleton;
    host::SkeletonDataPtr currentAsset;
    host::SkeletonDataPtr animationData;
    std::map<std::string, host::SkeletonDataPtr> assetCache;
    host::TrackEntryPtr singleEntry, firstEntry;
    Callback onComplete, onFirstComplete;
    bool initialised = false;
    bool hasCustomRect = false;
    // Paint rectangle in screen pixels, top-left based.
    host::RectF drawRect;
    host::Vec3 scale{1, 1, 1};
    host::Vec3 offset{0, 0, 0};
    float cameraSize = 4.2f;

    static bool hasInstance();
    static OsselUi& getInstance();

    // ---- placement ----
    void setRect(float x, float y, float w, float h);
    void setRect(const host::RectF& rect);
    void setRectCentred(float cx, float cy, float w, float h);
    // Paint over the whole screen.
    void clearRect();
    // 0.5, 1, 1, 2 for zoom 1 to 4; zoom x 0.5 above; 1 below 1.
    static float zoomScale();
    // A box of w x h centred at the logical point (x, y), the skeleton scaled by scaleFactor and the
    // camera's half height set to size.
    void place(float x, float y, float w, float h, float scaleFactor, float size);
    void setScale(float s);
    void setScale(float x, float y, float z);
    void setOffset(float x, float y);
    void setCameraSize(float size);
    void resetView();

    // ---- animation ("asset" names a data set; animations are named within it) ----
    bool load(const std::string& asset);
    // first once, then loops then; callback when first ends. False when nothing shows.
    bool showSequence(const std::string& asset, const std::string& first, const std::string& then, Callback callback);
    bool playSequence(const std::string& first, const std::string& then, Callback callback);
    void show(const std::string& asset, const std::string& animation, bool loop, Callback callback);
    // One animation (the data set's first when the name is empty or unknown); callback once when
    // it completes.
    void play(const std::string& animation, bool loop, Callback callback);
    std::string animationNames(const std::string& asset);
    void hide();
    // Draws the target's picture into drawRect (or the whole screen), fitted with its aspect kept;
    // g is not used.
    void paint(DrawContext& g);
    void release();

    // The engine destroys the object at the end.
    void onQuit() override;

private:
    void setupLayer();
    host::SkeletonDataPtr findAsset(const std::string& name);
    bool setAsset(const host::SkeletonDataPtr& asset);
    void ensureRenderTarget();
    void detachHandlers();
    void onSingleComplete(host::TrackEntry& entry);
    void onFirstAnimationComplete(host::TrackEntry& entry);
    // Skeleton at basePosition + offset with scale.
    void placeSkeleton();
    // isShow, the skeleton active, the camera sized and enabled, tracks cleared, setup pose.
    void startShowing();
    void stopShowing();
    static host::Vec2 screenSize();

    int singleHandler_ = 0, firstHandler_ = 0;
};
