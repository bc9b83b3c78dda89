/*
 * Compares the image versions announced by the server with those kept in local storage and asks
 * for the ones that differ. loadStored replaces storedList and then walks serverList, so
 * serverList has to be filled before it runs. saveServerList writes under the key that loadStored
 * reads and leaves storedList in memory as it was.
 */
#include "media/ImageSource.h"

#include <exception>
#include <optional>
#include <vector>

#include "base/DataBuilder.h"
#include "base/ResourceData.h"
#include "base/Rms.h"
#include "host/Log.h"
#include "media/ImageRequests.h"

namespace {

int32_t versionIn(const ImageSource::List& list, const std::string& id) {
    for (const auto& s : list)
        if (s && s->ID == id) return s->version;
    return -1;
}

}  // namespace

void ImageSource::loadStored() {
    std::vector<std::string> request;
    if (std::optional<std::vector<int8_t>> record = Rms::loadBytes(kRecordKey)) {
        List stored;
        try {
            ResourceData r(std::move(*record));
            const int32_t n = r.readShort();
            for (int32_t i = 0; i < n; ++i) {
                std::string id = r.readScrambledText();
                const int8_t version = r.readByte();
                stored.add(std::make_shared<ImageSource>(std::move(id), version));
            }
        } catch (const std::exception&) {
            // A damaged record ends the reading; what was read stays.
        }
        // Reached after a damaged record too, with the entries read before the failure. Without a
        // record storedList keeps its content.
        storedList = std::move(stored);
    }
    // With A at 3 and B at 1 on the server and only A at 2 stored, both are requested: 2 differs
    // from 3, and the missing B counts as -1.
    for (const auto& s : serverList)
        if (s && storedVersion(s->ID) != s->version) request.push_back(s->ID);
    if (ImageRequests::sources) ImageRequests::sources(request);
}

void ImageSource::saveServerList() {
    try {
        DataBuilder b;
        b.writeShort(serverList.size());
        for (const auto& s : serverList) {
            // A null entry is written as an empty ID with version 0, because the count written
            // first already includes it.
            b.writeText(s ? s->ID : std::string());
            b.writeByte(s ? s->version : 0);
        }
        Rms::saveBytes(kRecordKey, *b.toBytes());
    } catch (const std::exception& e) {
        // Dropped: the sources are asked for again at the next start.
        host::Log::error(std::string("image sources not stored: ") + e.what());
    }
}

int32_t ImageSource::storedVersion(const std::string& id) { return versionIn(storedList, id); }

int32_t ImageSource::serverVersion(const std::string& id) { return versionIn(serverList, id); }

bool ImageSource::isStored(const std::string& id) {
    for (const auto& s : storedList)
        if (s && s->ID == id) return true;
    return false;
}

void ImageSource::resetState() {
    serverList = {};
    storedList = {};
}
