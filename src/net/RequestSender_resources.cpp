// The requests of the image stores: named images, small images, image sources and clan icons.
#include <string>

#include "base/DataWriter.h"
#include "base/DebugLog.h"
#include "net/Cmd.h"
#include "net/RequestCount.h"
#include "net/RequestSender.h"

// Requests images by name, by number or as a list of sources, each through build with a lambda
// that writes the keys. Only the source list has a variable number of entries and so needs a
// leading count.
void RequestSender::requestImageByName(const std::string& name) {
    build("requestImageByName", Cmd::IMAGE_BY_NAME, [&](DataWriter& w) { w.writeShiftedText(name); });
}

void RequestSender::requestSmallImage(int32_t id) {
    build("requestSmallImage", Cmd::SMALL_IMAGE, [&](DataWriter& w) { w.writeInt(id); });
}

void RequestSender::requestImageSources(const std::vector<std::string>& ids) {
    DebugLog::log("IMAGE SOURCE size= " + std::to_string(ids.size()));
    build(
        "requestImageSources", Cmd::IMAGE_SOURCES,
        [&](DataWriter& w) {
            // The count goes first as a signed short, so 32767 is the limit; an empty list still
            // sends a request with count 0.
            w.writeShort(requestCount(ids.size(), 32767, "requestImageSources"));
            for (const std::string& id : ids) {
                DebugLog::log("gui len str " + id);
                w.writeShiftedText(id);
            }
        },
        true);
}

void RequestSender::requestClanIcon(int32_t id) {
    build("requestClanIcon", Cmd::CLAN_ICON, [&](DataWriter& w) { w.writeByte(id); });
}
