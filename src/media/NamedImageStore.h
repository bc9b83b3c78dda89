#pragma once
// Images known by a text name ("Skills_...", "banner_..."), kept in memory and in local storage per
// zoom factor. A missing image is asked of the server at once and then every 200 reads while it
// stays missing; entries not read for a while are dropped by checkDelHash. Main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/ObjectTable.h"
#include "media/ImageEntry.h"

class NamedImageStore {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    using Table = ObjectTable<std::string, std::shared_ptr<ImageEntry>>;

    static constexpr int32_t kRetryReads = 200;

    inline static Table entries;

    // The entry of name, made (from local storage when stored there) on the first read.
    static std::shared_ptr<ImageEntry> get(const std::string& name, Table& table);
    static void put(const std::string& name, ImagePtr image, int32_t frames);
    // The stored entry of name, or none when absent or undecodable.
    static std::shared_ptr<ImageEntry> load(const std::string& name);
    // Stores frames as one byte followed by the image bytes.
    static void save(const std::string& name, int32_t frames, std::span<const int8_t> bytes);
    // With isTrue empties hash; otherwise drops the entries read more than minute minutes ago.
    static void checkDelHash(Table& hash, int32_t minute, bool isTrue);
    // zoom + "ImgByName_" + name.
    static std::string recordKey(const std::string& name);
};
