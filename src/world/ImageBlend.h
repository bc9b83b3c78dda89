#pragma once
// The tints of the scenery images: per tile set a blend level for layers 1 and 3 and a colour
// toward which the item images of those layers are blended. A tinted image is computed once per
// zoom level, layer and image, and saved as PNG in local storage, so the next run reads it back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;

class ImageBlend {
public:
    struct Tint {
        float level = 0;
        int32_t colour = 0;
    };
    // The tint of that layer on that tile set, or none (the image stays as it is).
    static std::optional<Tint> tintOf(int32_t tileSetId, int32_t layer);
    // "x" + zoom + "blend" + image id + "layer" + layer.
    static std::string storageKey(int32_t imageId, int32_t layer);
    // The tinted copy, also saved under storageKey.
    static std::shared_ptr<Image> tint(const std::shared_ptr<Image>& image, int32_t layer, int32_t imageId);
    // The image encoded as PNG; none when encoding fails.
    static std::optional<std::vector<int8_t>> toPng(const std::shared_ptr<Image>& image);
    // The server has sent the image of that id: every item of the map that shows it tinted gets
    // its tinted copy (from storage when there, else computed).
    static void applyDownloaded(int32_t imageId, const std::shared_ptr<Image>& image);
};
