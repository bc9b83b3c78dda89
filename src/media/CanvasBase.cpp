/*
 * Resets the shared canvas state and loads images by path. The loaders prefix the resource root,
 * strip ".png" and turn a standard exception into null, so callers test the pointer and need no
 * catch. loadZoomImage has a second source: when the resource fails it reads a copy from Rms,
 * restores it with ScrambleCodec and decodes that.
 */
#include "media/CanvasBase.h"

#include <exception>
#include <span>

#include "base/DebugLog.h"
#include "base/Rms.h"
#include "base/ScrambleCodec.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/ResourceLoader.h"

void CanvasBase::resetState() {
    width = height = 0;
    gameTick = 0;
    clockMillis = 0;
    lowGraphics = false;
    isNewInterface = false;
    isPlaySound = true;
    textsLoaded = false;
}

void CanvasBase::resetDrawContext(DrawContext& g) {
    // Undo the translation before setting the clip, because setClip records the current
    // translation as the clip's origin.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, 0, width, height);
}

std::string CanvasBase::stripPngExtension(std::string_view path) {
    std::string out(path);
    // Every ".png" goes, not just a trailing one, and the search restarts from the front after
    // each cut.
    for (size_t at; (at = out.find(".png")) != std::string::npos;) out.erase(at, 4);
    return out;
}

std::shared_ptr<Image> CanvasBase::loadImage(std::string_view path) {
    try {
        return Image::createImage(stripPngExtension(ResourceLoader::res + std::string(path)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Image> CanvasBase::loadImageX4(std::string_view path) {
    try {
        return Image::createScaledImage(stripPngExtension(ResourceLoader::res + "/x4" + std::string(path)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Image> CanvasBase::loadZoomImage(std::string_view path) {
    const std::string full = ResourceLoader::res + "/x" + std::to_string(DrawContext::zoom) + std::string(path);
    // Stays "missing" when createImage returns null without throwing.
    std::string firstFailure = "missing";
    try {
        if (auto image = Image::createImage(stripPngExtension(full))) return image;
    } catch (const std::exception& e) {
        firstFailure = e.what();
    }
    try {
        std::string name = stripPngExtension(path);
        // Stored copies are keyed without folders: at zoom 2, "/a/b.png" is looked up as "x2b".
        if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
        const auto bytes = Rms::loadBytes("x" + std::to_string(DrawContext::zoom) + name);
        if (!bytes) return nullptr;
        const auto restored = ScrambleCodec::restoreImageBytes(*bytes);
        if (auto image = Image::createImage(std::span<const int8_t>(restored), 0, int32_t(restored.size()))) return image;
    } catch (const std::exception&) {
        // A stored copy that does not load counts as missing: the line below reports the picture.
    }
    DebugLog::log("Loi ham khong tim thay a: " + firstFailure);
    return nullptr;
}
