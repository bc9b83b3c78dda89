#include "core/GameCanvas.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/Main.h"
#include "media/DebugLog.h"
#include "media/DrawContext.h"
#include "media/Image.h"

std::shared_ptr<Image> GameCanvas::loadImageX4(std::string_view path) {
    try {
        return Image::createScaledImage(Main::res + "/x4" + stripPngExtension(path));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void GameCanvas::endDialog() {}

std::string GameCanvas::stripPngExtension(std::string_view path) {
    std::string out(path);
    for (size_t at = out.find(".png"); at != std::string::npos; at = out.find(".png", at)) out.erase(at, 4);
    return out;
}

std::shared_ptr<Image> GameCanvas::loadZoomImage(std::string_view path) {
    const std::string zoom = std::to_string(DrawContext::zoom);
    const std::string stripped = stripPngExtension(path);
    try {
        return Image::createImage(Main::res + "/x" + zoom + stripped);
    } catch (const std::exception& first) {
        try {
            const size_t slash = stripped.rfind('/');
            const std::string name = slash == std::string::npos ? stripped : stripped.substr(slash + 1);
            std::optional<std::vector<int8_t>> bytes = Rms::loadBytes("x" + zoom + name);
            if (!bytes) return nullptr;
            std::vector<int8_t> restored = ModSettings::restoreImageBytes(std::move(*bytes));
            std::shared_ptr<Image> img = Image::createImage(restored, 0, int32_t(restored.size()));
            if (!img) DebugLog::log(std::string("Loi ham khong tim thay a: ") + first.what());
            return img;
        } catch (const std::exception&) {
            DebugLog::log(std::string("Loi ham khong tim thay a: ") + first.what());
            return nullptr;
        }
    }
}
