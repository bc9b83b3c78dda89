// The image messages into the image stores: named images, small images (a corrupt one becomes
// the 1 x 1 black picture) and the image-source list; then the same from the test server.
#include "dispatch/DispatchFixture.h"
#include "dispatch/ImageHandlers.h"
#include "host/Codec.h"
#include "host/testing/HeadlessSurface.h"
#include "media/ClanIconTemplate.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "media/ImageSource.h"
#include "media/NamedImageStore.h"
#include "net/Cmd.h"
#include "net/SessionFixture.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;
using testsupport::TestServerProcess;

namespace {

// Sends image messages and checks both places where they end up, the static in-memory stores and
// the saved records. One fixture dispatches hand-built bodies, with pictures made here by encoding
// a plain red bitmap of the wanted size. The other connects a session to a test server process and
// expects the same kinds of images to arrive over the wire. Both empty the stores before and after
// a test, because these are shared by the whole process.
ByteVec png(int w, int h) {
    host::PixelBuffer px(w, h);
    for (auto& p : px.px) p = {255, 0, 0, 255};
    return host::encodePng(px).value();
}

// Clears memory only; saved records are not touched here. The announced count is kept apart from
// the slot vector, so both have to be reset together.
void resetImageStores() {
    NamedImageStore::entries.clear();
    ImageLoader::smallImages.clear();
    ImageLoader::smallImageCount = 0;
    // The check values are optional, so this leaves them absent, which differs from an empty list.
    ImageLoader::checkValues.reset();
    ImageSource::serverList.clear();
    ImageSource::storedList.clear();
    ClanIconTemplate::templates.clear();
}

class ImageHandlersTest : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // A static value, fixed here so that the result does not depend on what ran earlier.
        DrawContext::zoom = 1;
        resetImageStores();
    }
    void TearDown() override {
        resetImageStores();
        DispatchTest::TearDown();
    }
};

}  // namespace

TEST_F(ImageHandlersTest, ANamedImageIsPutAndSavedAndOneThatDoesNotDecodeIsNotSaved) {
    const ByteVec picture = png(4, 2);
    // The body holds the name, the frame count and the length-prefixed picture.
    dispatch(Cmd::IMAGE_BY_NAME, Body().utf("Skills_1_2_0").i8(3).bytes32(picture).bytes);
    const auto entry = NamedImageStore::entries.get("Skills_1_2_0");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->image);
    EXPECT_EQ(entry->image->rawWidth, 4);
    EXPECT_EQ(entry->frames, 3);
    const auto record = Rms::loadBytes("1ImgByName_Skills_1_2_0");
    ASSERT_TRUE(record);
    // The saved record is the frame count in one byte followed by the picture as received, hence
    // one byte longer.
    EXPECT_EQ(record->size(), picture.size() + 1);
    EXPECT_EQ((*record)[0], 3);

    // Three bytes that are no picture still create an entry, but one without an image. No record
    // is written, so the bad bytes are not kept in storage, and no error is logged.
    dispatch(Cmd::IMAGE_BY_NAME, Body().utf("banner_5").i8(1).bytes32({1, 2, 3}).bytes);
    ASSERT_TRUE(NamedImageStore::entries.get("banner_5"));
    EXPECT_FALSE(NamedImageStore::entries.get("banner_5")->image);
    EXPECT_FALSE(Rms::loadBytes("1ImgByName_banner_5"));
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(ImageHandlersTest, SmallImagesFillTheirAnnouncedSlotsAndACorruptOneGetsTheBlackPixel) {
    // Announces three slots and gives one check byte for each. The slots exist from here on but
    // stay empty until their image comes.
    dispatch(Cmd::SMALL_IMAGE_COUNT, Body().i16(3).i8(10).i8(11).i8(12).bytes);
    ASSERT_EQ(ImageLoader::smallImages.size(), 3u);
    EXPECT_EQ(ImageLoader::smallImageCount, 3);
    EXPECT_EQ(ImageLoader::checkValues, (std::vector<int8_t>{10, 11, 12}));

    const ByteVec picture = png(3, 3);
    dispatch(Cmd::SMALL_IMAGE, Body().i32(1).bytes32(picture).bytes);
    dispatch(Cmd::SMALL_IMAGE, Body().i32(2).bytes32({0x0b, 0xad}).bytes);
    dispatch(Cmd::SMALL_IMAGE, Body().i32(7).bytes32(picture).bytes);  // beyond the count: ignored
    // The slot is tested before its image, since an unfilled slot is a null pointer.
    ASSERT_TRUE(ImageLoader::smallImages[1] && ImageLoader::smallImages[1]->img);
    EXPECT_EQ(ImageLoader::smallImages[1]->img->rawWidth, 3);
    ASSERT_TRUE(ImageLoader::smallImages[2] && ImageLoader::smallImages[2]->img);
    EXPECT_EQ(ImageLoader::smallImages[2]->img->rawWidth, 1);
    EXPECT_EQ(ImageLoader::smallImages[2]->img->rawHeight, 1);
    EXPECT_EQ(Rms::loadBytes("1Small1"), std::vector<int8_t>(picture.begin(), picture.end()));
    // Unlike a named image, a corrupt small image is saved exactly as received. The byte 0xad is
    // 173, which as a signed byte is 173 - 256 = -83, or -0x53.
    EXPECT_EQ(Rms::loadBytes("1Small2"), (std::vector<int8_t>{0x0b, -0x53}));
    EXPECT_FALSE(Rms::loadBytes("1Small7"));
    // Slot 0 was announced but never sent, so it remains null.
    EXPECT_FALSE(ImageLoader::smallImages[0]);
}

TEST_F(ImageHandlersTest, TheImageSourceListReplacesTheServerListIsSavedAndAsksForWhatChanged) {
    dispatch(Cmd::IMAGE_SOURCES, Body().i16(2).utf("src_a").i8(1).utf("src_b").i8(2).bytes);
    ASSERT_EQ(ImageSource::serverList.size(), 2);
    EXPECT_EQ(ImageSource::serverList.get(1)->ID, "src_b");
    EXPECT_EQ(ImageSource::serverVersion("src_a"), 1);
    EXPECT_TRUE(Rms::loadBytes("ImageSource"));
    ASSERT_EQ(sentCount(Cmd::IMAGE_SOURCES), 1u);  // nothing stored before: both asked for

    // Drops the first request, so the count below covers only what the second list causes.
    sent.clear();
    dispatch(Cmd::IMAGE_SOURCES, Body().i16(2).utf("src_a").i8(1).utf("src_b").i8(3).bytes);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[1], 1);  // only src_b changed
    // The stored list still has version 2 while the server list has moved to 3. That difference is
    // what makes src_b requested again, and src_a, at 1 in both, is left out.
    EXPECT_EQ(ImageSource::storedVersion("src_b"), 2);
}

TEST_F(ImageHandlersTest, ClanIconTemplatesAreAddedOrUpdatedAndGetTheirImages) {
    int pickers = 0;
    // The hook refers to a local variable, so it is emptied at the end of the test, before that
    // variable goes away.
    ImageHandlers::onClanIconList = [&] { ++pickers; };
    dispatch(Cmd::CLAN_INFO, Body().i8(1).i8(2).i8(7).utf("Rồng").i32(100).i32(5).i8(200).utf("Hổ").i32(0).i32(1).bytes);
    ASSERT_EQ(ClanIconTemplate::templates.size(), 2);
    EXPECT_EQ(ClanIconTemplate::find(200)->name, "Hổ");
    ASSERT_EQ(sentCount(Cmd::CLAN_ICON), 2u);  // each new template asks for its images
    // Id 200 does not fit a signed byte and travels as 200 - 256 = -56. The lookup by 200 works
    // because the id is read back as unsigned.
    EXPECT_EQ(sent[1].bytes, (std::vector<int8_t>{-56}));

    sent.clear();
    // Id 7 is already known, so its name and values are updated in place, the size stays 2 and its
    // images are not requested again.
    dispatch(Cmd::CLAN_INFO, Body().i8(1).i8(1).i8(7).utf("Rồng Vàng").i32(150).i32(6).bytes);
    EXPECT_EQ(ClanIconTemplate::templates.size(), 2);
    EXPECT_EQ(ClanIconTemplate::find(7)->name, "Rồng Vàng");
    EXPECT_EQ(ClanIconTemplate::find(7)->value1, 150);
    EXPECT_TRUE(sent.empty());
    // The hook runs once per list message, even when the list only updates a template.
    EXPECT_EQ(pickers, 2);

    dispatch(Cmd::CLAN_ICON, Body().i8(200).i8(2).i16(3001).i16(3002).bytes);
    dispatch(Cmd::CLAN_ICON, Body().i8(9).i8(1).i16(1).bytes);  // no such template: nothing
    EXPECT_EQ(ClanIconTemplate::find(200)->imageIds, (std::vector<int32_t>{3001, 3002}));
    // The image ids are optional: absent means that no reply has filled them yet.
    EXPECT_FALSE(ClanIconTemplate::find(7)->imageIds);
    dispatch(Cmd::CLAN_ICON, Body().i8(7).i8(100).i16(1).bytes);  // a count beyond the data
    // The body promises 100 ids and holds one. The ids stay absent instead of being left partly
    // filled, and this is the one error the test expects.
    EXPECT_FALSE(ClanIconTemplate::find(7)->imageIds);
    EXPECT_EQ(errors().size(), 1u) << errorText();
    ImageHandlers::onClanIconList = {};
}

namespace {

// The same against the test server's images scenario, with a headless surface so that pictures
// decode into textures.
class ImagesFromTheServerTest : public nettest::SessionTest {
protected:
    // The surface is installed during construction, before SetUp runs, and stays for the lifetime
    // of the fixture.
    ImagesFromTheServerTest() : surface_(withSurface()) {}
    void SetUp() override {
        SessionTest::SetUp();
        dispatchtest::resetState();
        resetImageStores();
        DrawContext::zoom = 1;
        // Every session reports to the one Controller, so messages from the server take the normal
        // handler path.
        for (Session* s : sessions()) s->setHandler(&Controller::getInstance());
        game().setOutgoingRecorder([](const Message&) {});  // the asked-for sources stay here
    }
    void TearDown() override {
        game().setOutgoingRecorder({});
        SessionTest::TearDown();
        resetImageStores();
        dispatchtest::resetState();
    }
    static host::Services withSurface() {
        // Starts from a copy of the current services and replaces the surface alone, so everything
        // else keeps working as before.
        host::Services s = host::servicesSnapshot();
        s.surface = std::make_shared<host::testing::HeadlessSurface>(64, 48);
        return s;
    }
    host::ScopedServices surface_;
};

}  // namespace

TEST_F(ImagesFromTheServerTest, TheImagesScenarioFillsTheStores) {
    TestServerProcess server({"--scenario", "images"});
    ASSERT_TRUE(server.started()) << server.error();
    connect(game(), server.gamePort());
    // Received messages wait until they are handed over on this thread, so the condition has to do
    // that itself or it would never come true. The source list serves as the end mark, and the
    // checks below rely on the scenario sending it after the other images.
    ASSERT_TRUE(nettest::waitFor([&] {
        game().handOverMessages();
        return ImageSource::serverList.size() == 2;
    }));
    const auto named = NamedImageStore::entries.get("Skills_1_2_0");
    ASSERT_TRUE(named && named->image);
    EXPECT_EQ(named->frames, 3);
    EXPECT_TRUE(Rms::loadBytes("1ImgByName_Skills_1_2_0"));
    ASSERT_EQ(ImageLoader::smallImages.size(), 3u);
    ASSERT_TRUE(ImageLoader::smallImages[1] && ImageLoader::smallImages[1]->img);
    EXPECT_EQ(ImageLoader::smallImages[1]->img->rawWidth, 3);
    ASSERT_TRUE(ImageLoader::smallImages[2] && ImageLoader::smallImages[2]->img);
    // A width of 1 shows that the scenario's third small image took the black-pixel path too.
    EXPECT_EQ(ImageLoader::smallImages[2]->img->rawWidth, 1);
    EXPECT_TRUE(Rms::loadBytes("ImageSource"));
}
