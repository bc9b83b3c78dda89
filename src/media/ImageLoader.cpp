/*
 * Draws pictures by number, either as a region of a big atlas or as a separate small image. The
 * region table comes from local storage, and the small images sit in slots that
 * announceSmallImages must size first. Drawing an empty slot draws nothing but makes
 * loadSmallImage fill it from the package, from storage or with a placeholder while the picture is
 * requested. receiveSmallImage later stores the answer and puts it into the same slot. Whether
 * bigImages is set decides which way of drawing applies.
 */
#include "media/ImageLoader.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/DebugLog.h"
#include "base/ResourceData.h"
#include "base/Rms.h"
#include "base/ScrambleCodec.h"
#include "base/SystemUtil.h"
#include "media/CanvasBase.h"
#include "media/DrawContext.h"
#include "media/ImageRequests.h"

namespace {

// A 1 x 1 opaque black image: what stands for a picture that is missing or does not decode.
ImagePtr blackPixel() {
    const int32_t black = 0;
    return Image::createRGBImage({&black, 1}, 1, 1, true);
}

// An unset hook counts as no game screen.
bool gameScreenCurrent() { return ImageLoader::gameScreenIsCurrent && ImageLoader::gameScreenIsCurrent(); }

}  // namespace

ImageLoader::ImageLoader() { readImageTable(); }

// The zoom is part of the key, so each zoom keeps its own copy: zoom 2 and id 15 give "2Small15".
std::string ImageLoader::storedKey(int32_t id) { return std::to_string(DrawContext::zoom) + "Small" + std::to_string(id); }

void ImageLoader::readImageTable() {
    if (std::optional<std::vector<int8_t>> record = Rms::loadBytes(kTableKey)) readImageTable(std::move(*record));
}

// The record is a short count, then one unsigned byte and four shorts per entry. If it ends early,
// the entries read so far stay and the others are empty: with count 3 and a break in entry 1, only
// entry 0 is usable.
void ImageLoader::readImageTable(std::vector<int8_t> record) {
    std::vector<std::optional<Region>> table;
    int32_t i = 0;
    try {
        ResourceData r(std::move(record));
        const int32_t n = r.readShort();
        table.resize(size_t(std::max(0, n)));  // at most 32767 entries
        for (i = 0; i < n; ++i) {
            Region e;
            e[0] = r.readUnsignedByte();
            for (int k = 1; k < 5; ++k) e[k] = r.readShort();
            // Stored only after all five numbers were read, so no half-read entry gets into the
            // table.
            table[size_t(i)] = e;
        }
    } catch (const std::exception& e) {
        DebugLog::logError2(std::string("Loi readImage: ") + e.what() + "i= " + std::to_string(i));
    }
    // Runs after a failed read too, so imageTable is then set, perhaps empty, and no longer counts
    // as absent in the draw methods.
    imageTable = std::move(table);
}

const ImageLoader::Region* ImageLoader::regionOf(int32_t id) {
    if (!imageTable || id < 0 || size_t(id) >= imageTable->size()) return nullptr;
    const std::optional<Region>& e = (*imageTable)[size_t(id)];
    if (!e) return nullptr;
    const Region& r = *e;
    // An entry with a number above 255 in any of the last four places counts as having no region,
    // and drawing goes on to the small image. The returned pointer is valid only until the table
    // is replaced.
    if (r[1] > 255 || r[2] > 255 || r[3] > 255 || r[4] >= 256) return nullptr;
    return &r;
}

void ImageLoader::drawSmallImage(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t transform, int32_t anchor) {
    if (bigImages) {
        // With the atlases loaded but no table, the game screen neither draws nor requests
        // anything.
        if (!imageTable && gameScreenCurrent()) return;
        // Without a region table no number has an atlas region.
        if (const Region* r = regionOf(id)) {
            const size_t index = size_t((*r)[0]);
            if (index < bigImages->size() && (*bigImages)[index])
                g.drawRegion((*bigImages)[index], (*r)[1], (*r)[2], (*r)[3], (*r)[4], transform, x, y, anchor);
            // Returns even when the atlas itself is absent: a number with a region never falls
            // back to a small image here, unlike in drawSmallImageFrame.
            return;
        }
        if (!announced(id)) return;
        if (const auto& small = smallImages[size_t(id)]) {
            small->paint(g, x, y, transform, anchor);
            return;
        }
    } else {
        if (!announced(id)) return;
        if (const auto& small = smallImages[size_t(id)]) {
            g.drawSmallRegion(small, 0, 0, 0, 0, transform, x, y, anchor);
            return;
        }
    }
    // Reached only with an empty slot. Loading fills it, so the picture appears from the next draw
    // on.
    loadSmallImage(id);
}

void ImageLoader::drawSmallImageFrame(DrawContext& g, int32_t id, int32_t frame, int32_t x, int32_t y, int32_t w,
                                      int32_t h, int32_t transform, int32_t anchor) {
    if (bigImages) {
        if (!imageTable && gameScreenCurrent()) return;
        if (const Region* r = regionOf(id)) {
            const size_t index = size_t((*r)[0]);
            // Atlas 4 is not used for frames; those numbers, like ones whose atlas is absent, go
            // on to the small image.
            if (index != 4 && index < bigImages->size() && (*bigImages)[index]) {
                // The frame inside the number's own region of the atlas.
                g.drawRegion((*bigImages)[index], (*r)[1], (*r)[2] + frame * w, w, h, transform, x, y, anchor);
                return;
            }
        }
        if (!announced(id)) return;
        if (const auto& small = smallImages[size_t(id)]) {
            small->paintFrame(g, transform, frame, x, y, w, h, anchor);
            return;
        }
    } else {
        if (!announced(id)) return;
        if (const auto& small = smallImages[size_t(id)]) {
            g.drawRegion(small->img, 0, frame * w, w, h, transform, x, y, anchor);
            return;
        }
    }
    loadSmallImage(id);
}

void ImageLoader::loadSmallImage(int32_t id) {
    if (!announced(id)) return;
    ImagePtr img = CanvasBase::loadImageX4("/SmallImage/Small" + std::to_string(id) + ".png");
    if (!img) {
        if (std::optional<std::vector<int8_t>> stored = Rms::loadBytes(storedKey(id))) {
            std::vector<int8_t> bytes = ScrambleCodec::restoreImageBytes(std::move(*stored));
            // Only the length of the restored bytes is checked: 1000 bytes give 1000 - 7 * 127 =
            // 111, which must equal the announced value. An id without a check value passes.
            const bool checkFails = checkValues && size_t(id) < checkValues->size() &&
                                    int32_t(bytes.size() % 127) != (*checkValues)[size_t(id)];
            // A stored picture that fails its check or does not decode is asked for again.
            if (!checkFails) img = Image::createImage(bytes, 0, int32_t(bytes.size()));
        }
    }
    if (!img) {
        // The slot is filled before the request goes out, so later draws find the placeholder and
        // do not ask again, and an answer arriving at once is not overwritten.
        smallImages[size_t(id)] = std::make_shared<Small>(placeholder, id);
        if (ImageRequests::smallImage) ImageRequests::smallImage(id);
        return;
    }
    smallImages[size_t(id)] = std::make_shared<Small>(std::move(img), id);
}

void ImageLoader::loadBigImages() {
    // A set array counts as loaded even if some atlases in it are null; they are not tried again
    // until it is cleared.
    if (bigImages) return;
    std::array<ImagePtr, kBigImages> atlases;
    for (int i = 0; i < kBigImages; ++i)
        atlases[size_t(i)] = CanvasBase::loadZoomImage("/img/Big" + std::to_string(i) + ".png");
    bigImages = std::move(atlases);
}

void ImageLoader::freeBigImages() {
    // Drawing then goes by small images only, until loadBigImages runs again.
    bigImages.reset();
    SystemUtil::freeMemory();
}

void ImageLoader::createPlaceholder() { placeholder = blackPixel(); }

void ImageLoader::reload() {
    instance.reset();
    // The constructor reads the region table again, which is what makes this a reload.
    instance = std::make_shared<ImageLoader>();
}

void ImageLoader::update() {
    if (CanvasBase::gameTick % 1000 != 0) return;
    int32_t present = 0;
    for (const auto& s : smallImages)
        if (s) ++present;
    // Placeholders count as present too. Emptied slots are filled again by the next draw that
    // needs them.
    if (present > 200 && CanvasBase::lowGraphics)
        smallImages.assign(size_t(std::max<int16_t>(0, smallImageCount)), nullptr);
}

void ImageLoader::announceSmallImages(std::vector<int8_t> checks) {
    // Limited to what int16_t holds. The size is read before checks is moved away, and all earlier
    // slots are dropped.
    smallImageCount = int16_t(std::min<size_t>(checks.size(), 32767));
    smallImages.assign(size_t(smallImageCount), nullptr);
    checkValues = std::move(checks);
}

void ImageLoader::receiveSmallImage(int32_t id, std::vector<int8_t> bytes) {
    if (!announced(id)) return;
    try {
        // Saved as received, because loadSmallImage restores the bytes itself, and saved before
        // they are moved below. A failed save is only logged and the picture is still shown.
        Rms::saveBytes(storedKey(id), bytes);
    } catch (const std::exception& e) {
        DebugLog::logError(e.what());
    }
    std::vector<int8_t> restored = ScrambleCodec::restoreImageBytes(std::move(bytes));
    ImagePtr img = Image::createImage(restored, 0, int32_t(restored.size()));
    // The black pixel fills the slot, so drawing does not request the picture again while it stays
    // there.
    if (!img) img = blackPixel();
    if (auto& record = smallImages[size_t(id)]) {
        // The record is changed in place, so whoever shares it sees the new picture.
        record->img = std::move(img);
    } else {
        record = std::make_shared<Small>(std::move(img), id);
    }
}

void ImageLoader::resetState() {
    instance = {};
    imageTable = {};
    bigImages = {};
    smallImages = {};
    smallImageCount = 0;
    checkValues = {};
    placeholder = {};
    // The hook is dropped as well and has to be set again before the game screen is recognised.
    gameScreenIsCurrent = {};
}
