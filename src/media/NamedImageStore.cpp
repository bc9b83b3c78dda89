/*
 * Serves images by name from a memory table, fills it from local storage on the first read and
 * asks the server while the picture is missing. get also keeps an entry without an image, so later
 * reads count down on it instead of going back to storage. put changes only the memory table and
 * save only local storage, so an image that should last needs both.
 */
#include "media/NamedImageStore.h"

#include <exception>
#include <optional>
#include <vector>

#include "base/DataBuilder.h"
#include "base/Rms.h"
#include "host/Log.h"
#include "media/CanvasBase.h"
#include "media/DrawContext.h"
#include "media/ImageRequests.h"

std::string NamedImageStore::recordKey(const std::string& name) {
    return std::to_string(DrawContext::zoom) + "ImgByName_" + name;
}

std::shared_ptr<ImageEntry> NamedImageStore::get(const std::string& name, Table& table) {
    std::shared_ptr<ImageEntry> entry = table.get(name);
    if (!entry) {
        entry = std::make_shared<ImageEntry>();
        if (std::shared_ptr<ImageEntry> stored = load(name)) {
            entry->image = stored->image;
            entry->frames = stored->frames;
        }
        table.put(name, entry);
    }
    entry->lastUse = CanvasBase::clockMillis / 1000;
    if (!entry->image) {
        entry->retryCountdown -= 1;
        if (entry->retryCountdown < 1) {
            if (ImageRequests::byName) ImageRequests::byName(name);
            // After a request 199 reads pass quietly and the 200th asks again, if the image is
            // still missing.
            entry->retryCountdown = kRetryReads;
        }
    }
    return entry;
}

void NamedImageStore::put(const std::string& name, ImagePtr image, int32_t frames) {
    // A new entry replaces the old one, so a caller holding the pointer of an earlier get must
    // read again to see the image.
    auto entry = std::make_shared<ImageEntry>();
    entry->image = std::move(image);
    entry->frames = int8_t(frames);
    entries.put(name, std::move(entry));
}

std::shared_ptr<ImageEntry> NamedImageStore::load(const std::string& name) {
    try {
        std::optional<std::vector<int8_t>> record = Rms::loadBytes(recordKey(name));
        if (!record || record->empty()) return nullptr;
        // Byte 0 holds the frame count, so the image starts at offset 1 and is one byte shorter
        // than the record.
        ImagePtr image = Image::createImage(*record, 1, int32_t(record->size()) - 1);
        if (!image) return nullptr;  // a record that does not decode counts as absent
        auto entry = std::make_shared<ImageEntry>();
        entry->frames = (*record)[0];
        entry->image = std::move(image);
        return entry;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void NamedImageStore::save(const std::string& name, int32_t frames, std::span<const int8_t> bytes) {
    const std::string key = recordKey(name);
    // Stays 0 until the record is built, so the logged number tells a failure in building from one
    // in storing.
    size_t written = 0;
    try {
        DataBuilder b(bytes.size() + 1);
        b.writeByte(frames);
        b.writeBytes(bytes);
        written = bytes.size();
        Rms::saveBytes(key, *b.toBytes());
    } catch (const std::exception& e) {
        host::Log::error(std::to_string(written) + ">>Errr save rms: " + key + "  " + e.what());
    }
}

void NamedImageStore::checkDelHash(Table& hash, int32_t minute, bool isTrue) {
    if (isTrue) {
        hash.clear();
        return;
    }
    const int64_t now = CanvasBase::clockMillis / 1000;
    // Names are collected first, because removing entries would disturb the walk over the table.
    // With minute at 5, an entry 300 seconds old stays and one of 301 goes.
    std::vector<std::string> expired;
    for (const auto& [name, entry] : hash.entries())
        if (entry && now - entry->lastUse > int64_t(minute) * 60) expired.push_back(name);
    for (const std::string& name : expired) hash.remove(name);
}

void NamedImageStore::resetState() {
    entries = {};
}
