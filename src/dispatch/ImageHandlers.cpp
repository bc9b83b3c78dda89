/*
 * Reads pictures, picture lists and clan icon templates from messages and passes them to the
 * stores that keep them. Counts go through bounded::count with the smallest size of an entry
 * before a loop or vector uses them. Clan icons come in two steps: the list creates or updates
 * templates, and a separate message fills in the image ids of one already known. The only state of
 * its own is the onClanIconList hook, which resetState clears.
 */
#include "dispatch/ImageHandlers.h"

#include <memory>
#include <vector>

#include "auto/ModSettings.h"
#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "media/ClanIconTemplate.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/ImageSource.h"
#include "media/NamedImageStore.h"
#include "net/Cmd.h"
#include "net/Message.h"

namespace {

// utf name, i8 frames, bytes32 image. The stored record is written only for a picture that decodes.
void namedImage(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("named image");
    const std::string name = r.readUTF();
    const int8_t frames = r.readByte();
    const std::vector<int8_t> bytes = bounded::bytes32(r);
    Controller::markStep("decoding the named image");
    // Only decoding uses the restored bytes; the record saved below holds them as received.
    const std::vector<int8_t> restored = ModSettings::restoreImageBytes(bytes);
    ImagePtr image = Image::createImage(restored, 0, static_cast<int32_t>(restored.size()));
    // Taken now because image is moved from on the next line. put runs even for a picture that
    // failed to decode; only saving is skipped.
    const bool decoded = image != nullptr;
    NamedImageStore::put(name, std::move(image), frames);
    if (decoded && !bytes.empty()) NamedImageStore::save(name, frames, bytes);
}

// i16 n, n check bytes.
void smallImageCount(Message& m) {
    DataReader& r = m.reader();
    const int32_t n = bounded::count(r, r.readShort(), 1);
    std::vector<int8_t> checks(static_cast<size_t>(n));
    r.readFully(checks);
    ImageLoader::announceSmallImages(std::move(checks));
}

// i32 number, bytes32 picture.
void smallImage(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    std::vector<int8_t> bytes = bounded::bytes32(r);
    Controller::markStep("storing the small image");
    ImageLoader::receiveSmallImage(id, std::move(bytes));
}

// i16 n, n x (utf ID, i8 version).
void imageSources(Message& m) {
    DataReader& r = m.reader();
    // Three bytes is the smallest entry: the two-byte length of an empty text and the version.
    const int32_t n = bounded::count(r, r.readShort(), 3);
    ImageSource::List list;
    for (int32_t i = 0; i < n; ++i) {
        std::string id = r.readUTF();
        const int8_t version = r.readByte();
        list.add(std::make_shared<ImageSource>(std::move(id), version));
    }
    // Replaced only after the whole list is read, so a read that throws midway leaves the old list
    // in place.
    ImageSource::serverList = std::move(list);
    Controller::markStep("comparing the image sources");
    ImageSource::loadStored();
    ImageSource::saveServerList();
}

// u8 n, n x (u8 id, utf name, i32 value1, i32 value2): a known id is updated, a new one added
// (which asks for its images).
void clanIconList(Message& m) {
    DataReader& r = m.reader();
    // The smallest entry is 11 bytes: id 1, empty name 2, two values of 4 each.
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 11);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = r.readUnsignedByte();
        std::string name = bounded::userText(r);
        const int32_t value1 = r.readInt();
        const int32_t value2 = r.readInt();
        if (auto known = ClanIconTemplate::find(id)) {
            // Updated in place, so the imageIds it already has are kept.
            known->name = std::move(name);
            known->value1 = value1;
            known->value2 = value2;
            continue;
        }
        auto t = std::make_shared<ClanIconTemplate>();
        t->id = id;
        t->name = std::move(name);
        t->value1 = value1;
        t->value2 = value2;
        ClanIconTemplate::add(std::move(t));
    }
    // Runs once after the loop, also for an empty list; the test matters because calling an empty
    // std::function throws.
    if (ImageHandlers::onClanIconList) ImageHandlers::onClanIconList();
}

// u8 id, u8 n, n x i16: the images of a known template.
void clanIconImages(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readUnsignedByte();
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 2);
    std::vector<int32_t> ids;
    ids.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) ids.push_back(r.readShort());
    // The new ids replace the old list; for an unknown template they are dropped.
    if (auto t = ClanIconTemplate::find(id)) t->imageIds = std::move(ids);
}

}  // namespace

void ImageHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::IMAGE_BY_NAME, "IMAGE_BY_NAME", namedImage);
    stage1.add(Cmd::SMALL_IMAGE_COUNT, "SMALL_IMAGE_COUNT", smallImageCount);
    stage1.add(Cmd::SMALL_IMAGE, "SMALL_IMAGE", smallImage);
    stage2.add(Cmd::IMAGE_SOURCES, "IMAGE_SOURCES", imageSources);
    stage1.addSub(Cmd::CLAN_INFO, Cmd::ClanInfo::ICON_LIST, "CLAN_ICON_LIST", clanIconList);
    stage1.add(Cmd::CLAN_ICON, "CLAN_ICON", clanIconImages);
}

void ImageHandlers::resetState() {
    onClanIconList = {};
}
