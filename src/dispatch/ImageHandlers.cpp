#include "dispatch/ImageHandlers.h"

#include <memory>
#include <vector>

#include "auto/ModSettings.h"
#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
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
    const std::vector<int8_t> restored = ModSettings::restoreImageBytes(bytes);
    ImagePtr image = Image::createImage(restored, 0, static_cast<int32_t>(restored.size()));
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
    const int32_t n = bounded::count(r, r.readShort(), 3);
    ImageSource::List list;
    for (int32_t i = 0; i < n; ++i) {
        std::string id = r.readUTF();
        const int8_t version = r.readByte();
        list.add(std::make_shared<ImageSource>(std::move(id), version));
    }
    ImageSource::serverList = std::move(list);
    Controller::markStep("comparing the image sources");
    ImageSource::loadStored();
    ImageSource::saveServerList();
}

}  // namespace

void ImageHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::IMAGE_BY_NAME, "IMAGE_BY_NAME", namedImage);
    stage1.add(Cmd::SMALL_IMAGE_COUNT, "SMALL_IMAGE_COUNT", smallImageCount);
    stage1.add(Cmd::SMALL_IMAGE, "SMALL_IMAGE", smallImage);
    stage2.add(Cmd::IMAGE_SOURCES, "IMAGE_SOURCES", imageSources);
}
