#pragma once
// The server's named image sources with their versions, and the list kept in local storage
// under "ImageSource" (a signed 16-bit count, then per entry the ID as a shifted text record and
// the version as one byte).
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"

class ImageSource {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    using List = ObjectList<std::shared_ptr<ImageSource>>;

    ImageSource(std::string id, int8_t ver) : ID(std::move(id)), version(ver) {}

    std::string ID;
    int8_t version;

    // The server's latest list and the one read from local storage; both empty at start.
    inline static List serverList;
    inline static List storedList;

    // Reads the stored list, then asks the server for the sources whose stored version is missing
    // or differs from the server's.
    static void loadStored();
    // Writes serverList as the stored list; a failure is dropped.
    static void saveServerList();
    // The version of the first entry with that ID, or -1.
    static int32_t storedVersion(const std::string& id);
    static int32_t serverVersion(const std::string& id);
    static bool isStored(const std::string& id);

    static constexpr const char* kRecordKey = "ImageSource";
};
