// The image stores: named images with their requests and expiry, small images from the atlases,
// the resources, local storage or the server (with their fallbacks), and the image-source list.
// Requests are read back byte for byte through the game session's outgoing recorder.
#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "base/DataBuilder.h"
#include "base/DataReader.h"
#include "base/Rms.h"
#include "base/ShiftedText.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Codec.h"
#include "media/ImageLoader.h"
#include "media/ImageSource.h"
#include "media/NamedImageStore.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "support/SentRecorder.h"

using mediatest::Covered;
using mediatest::str;

namespace {

using Sent = test::Sent;

// Undoes the text form used in requests: a short with the shift, an unsigned short with the byte
// count, then the shifted bytes. It reads exactly that much, so r.available() being 0 afterwards
// proves the request ended there. Text that does not decode gives "?", which fails the comparison
// instead of throwing.
std::string readShifted(DataReader& r) {
    const int32_t shift = r.readShort();
    const int32_t n = r.readUnsignedShort();
    std::vector<int8_t> body(static_cast<size_t>(n));
    r.readFully(body);
    return shifted_text::decodeBody(std::string(body.begin(), body.end()), shift).value_or("?");
}

// Hands the PNG bytes over as int8_t, the element type that Rms and the stores take. Some tests
// compare the results of two separate calls, so equal arguments must encode to equal bytes.
std::vector<int8_t> signedPng(int w, int h, uint8_t red = 200) {
    host::PixelBuffer p(w, h);
    for (auto& px : p.px) px = {red, 10, 20, 255};
    const auto png = *host::encodePng(p);
    return std::vector<int8_t>(png.begin(), png.end());
}

// Captures what the two sessions send. SetUp installs the recorders once the drawing base is
// ready, the tests read the messages through sent or sentOf, and TearDown removes the recorders
// before the base is taken down.
class StoreTest : public mediatest::DrawTest {
protected:
    StoreTest() : DrawTest(128, 96) {}

    void SetUp() override {
        DrawTest::SetUp();
        for (Session* s : {static_cast<Session*>(&GameSession::getInstance()),
                           static_cast<Session*>(&SecondSession::getInstance())}) {
            // A message without data is kept with empty bytes, so it still counts as sent.
            s->setOutgoingRecorder([this, s](const Message& m) {
                (s == &GameSession::getInstance() ? sent : sentSecond)
                    .push_back({m.command(), m.getData().value_or(std::vector<int8_t>{})});
            });
        }
    }
    void TearDown() override {
        // The recorders hold this, and the sessions are singletons that outlive the fixture. Left
        // in place, a later send would write into vectors that no longer exist.
        GameSession::getInstance().setOutgoingRecorder({});
        SecondSession::getInstance().setOutgoingRecorder({});
        DrawTest::TearDown();
    }
    std::vector<Sent> sentOf(int8_t cmd) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.cmd == cmd) out.push_back(s);
        return out;
    }
    // The stored image table: (index, x, y, w, h) per number.
    static void storeTable(const std::vector<ImageLoader::Region>& rows, int extraCount = 0) {
        DataBuilder b;
        // The count is written apart from the rows: with two rows and an extraCount of 3 it says
        // 5, and the record ends early.
        b.writeShort(int32_t(rows.size()) + extraCount);
        for (const auto& r : rows) {
            // The index is written as a byte and the other four values as shorts, which is what
            // lets a test store an x of 256.
            b.writeByte(r[0]);
            for (int k = 1; k < 5; ++k) b.writeShort(r[k]);
        }
        Rms::saveBytes(ImageLoader::kTableKey, *b.toBytes());
    }

    std::vector<Sent> sent, sentSecond;
};

// ---- named images ----

TEST_F(StoreTest, AMissingNameIsAskedForOnceThenEveryTwoHundredReads) {
    // A miss still gives an entry, with no image and one frame, and sends one request. Later reads
    // find that entry, so the table count stays at 1.
    auto entry = NamedImageStore::get("Skills_1_2_0", NamedImageStore::entries);
    EXPECT_EQ(entry->image, nullptr);
    EXPECT_EQ(entry->frames, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cmd, Cmd::IMAGE_BY_NAME);
    DataReader r(sent[0].bytes);
    EXPECT_EQ(readShifted(r), "Skills_1_2_0");
    EXPECT_EQ(r.available(), 0);

    // The first read asked, and these 199 bring the total to 200 without a second request. The
    // 201st asks again because the image is still missing.
    for (int i = 0; i < 199; ++i) NamedImageStore::get("Skills_1_2_0", NamedImageStore::entries);
    EXPECT_EQ(sent.size(), 1u);
    NamedImageStore::get("Skills_1_2_0", NamedImageStore::entries);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(NamedImageStore::entries.count(), 1);
}

TEST_F(StoreTest, NamedImagesComeFromStorageByZoomAndArePutAndSaved) {
    DrawContext::zoom = 2;
    NamedImageStore::save("banner_7", 3, signedPng(4, 6));
    // The key is the zoom, "ImgByName_" and the name. The record holds the frame count in its
    // first byte and the unchanged picture bytes after it.
    const auto record = Rms::loadBytes("2ImgByName_banner_7");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)[0], 3);
    EXPECT_EQ(std::vector<int8_t>(record->begin() + 1, record->end()), signedPng(4, 6));

    GameCanvas::clockMillis = 123456;
    // lastUse is kept in whole seconds: 123456 ms become 123.
    auto entry = NamedImageStore::get("banner_7", NamedImageStore::entries);
    ASSERT_NE(entry->image, nullptr);
    EXPECT_EQ(entry->image->rawHeight, 6);
    EXPECT_EQ(entry->frames, 3);
    EXPECT_EQ(entry->lastUse, 123);
    EXPECT_TRUE(sent.empty());  // nothing to ask for

    // Another zoom has its own records.
    DrawContext::zoom = 1;
    // load reads storage only, so the entry that get left in the table at zoom 2 does not help
    // here.
    EXPECT_EQ(NamedImageStore::load("banner_7"), nullptr);
    // A stored record that does not decode counts as absent, and is asked for.
    Rms::saveBytes("1ImgByName_bad", std::vector<int8_t>{1, 2, 3, 4});
    // The first byte passes as a frame count of 1, which leaves 2, 3, 4 as the picture to decode.
    EXPECT_EQ(NamedImageStore::load("bad"), nullptr);
    EXPECT_EQ(NamedImageStore::get("bad", NamedImageStore::entries)->image, nullptr);
    // load sends nothing by itself. Of the calls made at zoom 1 only get asks, hence a single
    // request.
    EXPECT_EQ(sentOf(Cmd::IMAGE_BY_NAME).size(), 1u);

    NamedImageStore::put("x", Image::createImage(2, 2), 4);
    // Reading the table itself shows what put wrote: lastUse stays 0 although the clock stands at
    // 123 seconds.
    auto put = NamedImageStore::entries.get("x");
    EXPECT_EQ(put->frames, 4);
    EXPECT_EQ(put->lastUse, 0);
}

TEST_F(StoreTest, EntriesExpireAfterTheirMinutes) {
    NamedImageStore::Table t;
    NamedImageStore::put("a", nullptr, 1);
    GameCanvas::clockMillis = 1000000;  // 1000 s
    // Ten minutes are 600 seconds. An entry unused for 601 goes and one at exactly 600 stays, so
    // the limit itself still counts as fresh.
    t.put("old", std::make_shared<ImageEntry>(ImageEntry{nullptr, 1000 - 601, 0, 1}));
    t.put("edge", std::make_shared<ImageEntry>(ImageEntry{nullptr, 1000 - 600, 0, 1}));
    t.put("new", std::make_shared<ImageEntry>(ImageEntry{nullptr, 1000, 0, 1}));
    NamedImageStore::checkDelHash(t, 10, false);
    EXPECT_FALSE(t.containsKey("old"));
    EXPECT_TRUE(t.containsKey("edge"));
    EXPECT_TRUE(t.containsKey("new"));
    // With the flag set the age no longer matters: even "new", used at this very second, is
    // dropped.
    NamedImageStore::checkDelHash(t, 10, true);
    EXPECT_EQ(t.count(), 0);
}

// ---- small images ----

TEST_F(StoreTest, StoredSmallImagesPassTheirCheckOrAreAskedForAgain) {
    DrawContext::zoom = 2;
    ImageLoader::createPlaceholder();
    std::vector<int8_t> checks(200, 0);
    // A check byte is the record's length modulo 127. For 100, 130 % 127 = 3 matches. For 101, 131
    // % 127 = 4 does not match 3. For 102 the length 20 matches, so only the decoder can reject
    // it.
    checks[100] = 3;
    checks[101] = 3;
    checks[102] = int8_t(20 % 127);
    ImageLoader::announceSmallImages(checks);

    std::vector<int8_t> png = signedPng(8, 8);
    // The resizes below must pad the picture. If the PNG were longer than 130 bytes they would cut
    // it, and number 100 would fail in the decoder.
    ASSERT_LT(png.size(), 130u);
    std::vector<int8_t> ok = png, longer = png;
    ok.resize(130, 0);  // trailing bytes after the picture's end are ignored by the decoder
    longer.resize(131, 0);
    Rms::saveBytes("2Small100", ok);
    Rms::saveBytes("2Small101", longer);
    Rms::saveBytes("2Small102", std::vector<int8_t>(20, 7));  // right length, corrupt picture

    ImageLoader::loadSmallImage(100);
    ASSERT_NE(ImageLoader::smallImages[100], nullptr);
    EXPECT_EQ(ImageLoader::smallImages[100]->img->rawWidth, 8);
    EXPECT_TRUE(sent.empty());

    ImageLoader::loadSmallImage(101);
    ImageLoader::loadSmallImage(102);
    // A wrong length and a corrupt picture end alike: the record shows the shared placeholder
    // while one request goes out for each number.
    EXPECT_EQ(ImageLoader::smallImages[101]->img, ImageLoader::placeholder);
    EXPECT_EQ(ImageLoader::smallImages[102]->img, ImageLoader::placeholder);
    const auto asked = sentOf(Cmd::SMALL_IMAGE);
    ASSERT_EQ(asked.size(), 2u);
    DataReader r(asked[0].bytes);
    EXPECT_EQ(r.readInt(), 101);
    EXPECT_EQ(DataReader(asked[1].bytes).readInt(), 102);

    // Packaged pictures come first, scaled from zoom 4.
    ImageLoader::loadSmallImage(5);
    // Scaling by 2 / 4 turns 96 raw pixels into 48.
    EXPECT_EQ(ImageLoader::smallImages[5]->img->rawWidth, 48);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(StoreTest, NumbersBeyondTheAnnouncedCountDrawAndAskNothing) {
    DrawContext g;
    ImageLoader::drawSmallImage(g, 5, 0, 0, 0, 0);  // nothing announced yet
    ImageLoader::announceSmallImages(std::vector<int8_t>(10, 0));
    ImageLoader::loadBigImages();
    // Valid numbers are 0 to 9, so 10 is the first past the end, 500 is far past it and -1 lies
    // below it.
    for (int id : {10, 500, -1}) {
        ImageLoader::drawSmallImage(g, id, 0, 0, 0, 0);
        ImageLoader::drawSmallImageFrame(g, id, 0, 0, 0, 4, 4, 0, 0);
        ImageLoader::loadSmallImage(id);
        ImageLoader::receiveSmallImage(id, signedPng(2, 2));
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(drawn().count, 0);
    // Receiving a picture for an unannounced number must not grow the list.
    EXPECT_EQ(ImageLoader::smallImages.size(), 10u);
}

TEST_F(StoreTest, AnArrivingSmallImageIsStoredAndACorruptOneBecomesABlackPixel) {
    DrawContext::zoom = 3;
    ImageLoader::announceSmallImages(std::vector<int8_t>(300, 0));
    ImageLoader::receiveSmallImage(200, signedPng(6, 3));
    EXPECT_EQ(Rms::loadBytes("3Small200"), signedPng(6, 3));
    EXPECT_EQ(ImageLoader::smallImages[200]->img->rawWidth, 6);

    ImageLoader::receiveSmallImage(201, {1, 2, 3});
    // Bytes that do not decode still leave a record with an image, opaque and 1 x 1, so drawing
    // code finds no null here.
    const ImagePtr black = ImageLoader::smallImages[201]->img;
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->rawWidth, 1);
    EXPECT_EQ(black->texture->readPixel(0, 0), (host::Rgba8{0, 0, 0, 255}));

    // A record with the placeholder gets its picture.
    ImageLoader::createPlaceholder();
    ImageLoader::loadSmallImage(202);
    auto record = ImageLoader::smallImages[202];
    ImageLoader::receiveSmallImage(202, signedPng(3, 3));
    // The record object stays and only its img changes, so code that already holds the record sees
    // the picture too.
    EXPECT_EQ(ImageLoader::smallImages[202], record);
    EXPECT_EQ(record->img->rawWidth, 3);
}

TEST_F(StoreTest, NumbersDrawFromTheirAtlasRegionOrFallBackToTheirOwnPicture) {
    // Number 0: cell 1 of atlas 0; number 1: x 256 is out of range; number 2: atlas 3; number 3:
    // an atlas that failed to load.
    storeTable({{0, 32, 0, 32, 32}, {0, 256, 0, 8, 8}, {3, 0, 32, 32, 32}, {2, 0, 0, 32, 32}});
    ImageLoader::reload();
    ImageLoader::announceSmallImages(std::vector<int8_t>(10, 0));
    ImageLoader::loadBigImages();
    ASSERT_TRUE(ImageLoader::bigImages);
    // Every atlas has to be present first, so that the reset below leaves just atlas 2 absent.
    for (const auto& big : *ImageLoader::bigImages) ASSERT_NE(big, nullptr);
    (*ImageLoader::bigImages)[2].reset();

    DrawContext g;
    ImageLoader::drawSmallImage(g, 0, 10, 10, 0, 0);
    const ImagePtr atlas = (*ImageLoader::bigImages)[0];
    // Number 0's region starts at (32, 0) in the atlas and is drawn at (10, 10). Screen (26, 26)
    // lies 16 in from both edges and so shows atlas pixel (48, 16); likewise (20, 33) shows (42,
    // 23).
    EXPECT_EQ(at(26, 26), atlas->texture->readPixel(48, 16));
    EXPECT_EQ(at(20, 33), atlas->texture->readPixel(42, 23));
    const Covered cell = drawn();  // the icon's tile lies inside its 32 x 32 cell
    EXPECT_GE(cell.box.x, 10);
    EXPECT_LE(cell.box.x + cell.box.w, 42);

    clearScreen();
    // Number 3 has a region that is in range, so it does not fall back to its own picture, and it
    // sends no request either.
    ImageLoader::drawSmallImage(g, 3, 10, 10, 0, 0);  // the atlas is absent: nothing
    EXPECT_EQ(drawn().count, 0);
    EXPECT_TRUE(sent.empty());

    // Number 1 draws its own picture: the first draw loads it, the next draws it.
    ImageLoader::drawSmallImage(g, 1, 0, 0, 0, 0);
    EXPECT_EQ(drawn().count, 0);
    ASSERT_NE(ImageLoader::smallImages[1], nullptr);
    ImageLoader::drawSmallImage(g, 1, 0, 0, 0, 0);
    EXPECT_EQ(str(drawn().box), str({1, 1, 22, 22}));  // 24 x 24 with the tile's margin
    EXPECT_EQ(at(12, 12), ImageLoader::smallImages[1]->img->texture->readPixel(12, 12));

    // Frames: from the number's region in the atlas, except in atlas 4.
    clearScreen();
    ImageLoader::drawSmallImageFrame(g, 2, 0, 0, 0, 16, 16, 0, 0);
    // Number 2's region starts at (0, 32) of atlas 3, so screen (3, 3) shows atlas pixel (3, 32 +
    // 3).
    EXPECT_EQ(at(3, 3), (*ImageLoader::bigImages)[3]->texture->readPixel(3, 35));
}

TEST_F(StoreTest, BeforeTheTableIsReadTheGameScreenShowsNoSmallImages) {
    ImageLoader::announceSmallImages(std::vector<int8_t>(10, 0));
    ImageLoader::loadBigImages();
    // The record is loaded first, so the blank result below comes from the current screen and not
    // from a missing picture.
    ImageLoader::loadSmallImage(4);
    DrawContext g;
    GameCanvas::currentScreen = std::static_pointer_cast<ScreenBase>(
        GameScr::instance = std::make_shared<GameScr>());
    ImageLoader::drawSmallImage(g, 4, 0, 0, 0, 0);
    EXPECT_EQ(drawn().count, 0);
    GameCanvas::currentScreen = std::make_shared<ScreenBase>();
    ImageLoader::drawSmallImage(g, 4, 0, 0, 0, 0);
    EXPECT_EQ(str(drawn().box), str({1, 1, 22, 22}));

    // Without the atlases a present record draws nothing either (the small-region blit).
    clearScreen();
    ImageLoader::freeBigImages();
    ImageLoader::drawSmallImage(g, 4, 0, 0, 0, 0);
    EXPECT_EQ(drawn().count, 0);
    // The frame form draws the record's picture directly.
    ImageLoader::drawSmallImageFrame(g, 4, 1, 0, 0, 10, 10, 0, 0);
    // Frame 1 of height 10 starts at row 10 of the picture, so screen row 5 shows row 15.
    EXPECT_EQ(at(5, 5), ImageLoader::smallImages[4]->img->texture->readPixel(5, 15));
}

TEST_F(StoreTest, PlaceholderFramesDrawNothingAtAnyZoom) {
    DrawContext::zoom = 2;
    ImageLoader::createPlaceholder();
    Small small(ImageLoader::placeholder, 1);
    DrawContext g;
    // A full channel is set as 255 / 256 and reads back as 254, hence the 254s below. The square
    // covers 20 pixels a side at zoom 2, so both probes start out white and would show anything
    // painted over them.
    g.setColor(0xFFFFFF);
    g.fillRect(0, 0, 10, 10);
    small.paintFrame(g, 0, 0, 0, 0, 5, 5, 0);
    EXPECT_EQ(at(3, 3), (host::Rgba8{254, 254, 254, 255}));
    small.paint(g, 0, 0, 0, 0);  // logical width 0 at zoom 2: nothing
    EXPECT_EQ(at(0, 0), (host::Rgba8{254, 254, 254, 255}));
}

TEST_F(StoreTest, TheUpdateDropsSmallImagesOnlyOnTheThousandthTickWithLowGraphics) {
    ImageLoader::announceSmallImages(std::vector<int8_t>(300, 0));
    auto fill = [](int n) {
        for (int i = 0; i < n; ++i) ImageLoader::smallImages[size_t(i)] = std::make_shared<Small>(nullptr, i);
    };
    auto present = [] {
        int n = 0;
        for (const auto& s : ImageLoader::smallImages) n += s ? 1 : 0;
        return n;
    };
    // 201 is the smallest count that gets dropped; the 200 filled in later survive the same tick
    // and setting.
    fill(201);
    GameCanvas::lowGraphics = true;
    GameCanvas::gameTick = 1001;
    ImageLoader::update();
    EXPECT_EQ(present(), 201);
    GameCanvas::gameTick = 2000;
    ImageLoader::update();
    EXPECT_EQ(present(), 0);
    // Only the records go. The list keeps its announced size, so numbers up to 299 still have a
    // slot.
    EXPECT_EQ(ImageLoader::smallImages.size(), 300u);
    fill(200);
    ImageLoader::update();
    EXPECT_EQ(present(), 200);
    fill(201);
    GameCanvas::lowGraphics = false;
    // The tick is still 2000 and the count is above 200, so the graphics setting alone keeps these
    // records.
    ImageLoader::update();
    EXPECT_EQ(present(), 201);
}

TEST_F(StoreTest, AShortTableKeepsTheEntriesReadSoFar) {
    storeTable({{1, 2, 3, 4, 5}, {0, 0, 0, 8, 8}}, 3);  // announces 5, holds 2
    ImageLoader::reload();
    ASSERT_TRUE(ImageLoader::imageTable);
    // The table takes its size from the announced count, and rows the data did not reach stay
    // empty, here from index 2 on.
    ASSERT_EQ(ImageLoader::imageTable->size(), 5u);
    EXPECT_EQ(*(*ImageLoader::imageTable)[0], (ImageLoader::Region{1, 2, 3, 4, 5}));
    EXPECT_TRUE((*ImageLoader::imageTable)[1]);
    EXPECT_FALSE((*ImageLoader::imageTable)[2]);
}

TEST_F(StoreTest, AtlasesFallBackToTheStoredPictureOfTheirZoom) {
    // With no packaged resources, the atlases can come only from storage.
    mediatest::TestResources none({});
    DrawContext::zoom = 2;
    // The stored key is "x", the zoom and the file name without its folder and extension.
    Rms::saveBytes("x2Big0", signedPng(7, 7));
    ImagePtr img = GameCanvas::loadZoomImage("/img/Big0.png");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->rawWidth, 7);
    EXPECT_EQ(GameCanvas::loadZoomImage("/img/Big1.png"), nullptr);
    ImageLoader::loadBigImages();
    EXPECT_NE((*ImageLoader::bigImages)[0], nullptr);
    EXPECT_EQ((*ImageLoader::bigImages)[1], nullptr);  // an atlas that fails stays absent
    // Both suffixes go, not just the last one.
    EXPECT_EQ(GameCanvas::stripPngExtension("x.png.png"), "x");
}

// ---- image sources ----

TEST_F(StoreTest, ImageSourcesAreStoredAndTheChangedOnesAskedFor) {
    ImageSource::serverList.add(std::make_shared<ImageSource>("bg_1", 2));
    ImageSource::serverList.add(std::make_shared<ImageSource>("bg_2", 5));
    ImageSource::saveServerList();
    ImageSource::loadStored();
    EXPECT_EQ(ImageSource::storedList.size(), 2);
    EXPECT_EQ(ImageSource::storedVersion("bg_2"), 5);
    EXPECT_TRUE(ImageSource::isStored("bg_1"));
    EXPECT_EQ(ImageSource::storedVersion("none"), -1);
    // Up to date: the request goes out empty, over the main session while the second is down.
    ASSERT_EQ(sentOf(Cmd::IMAGE_SOURCES).size(), 1u);
    // Even with nothing to ask for, the message carries its count, 0.
    EXPECT_EQ(DataReader(sentOf(Cmd::IMAGE_SOURCES)[0].bytes).readShort(), 0);
    EXPECT_TRUE(RequestSender::usesMainSessionOnly);

    sent.clear();
    ImageSource::serverList.clear();
    // bg_1 is stored as version 2 and now has 3, so it is asked for. bg_2 is 5 on both sides and
    // is left out. Ảnh_3 is not stored at all, which counts as changed, and its name also takes
    // non-ASCII text through the shifted form.
    ImageSource::serverList.add(std::make_shared<ImageSource>("bg_1", 3));
    ImageSource::serverList.add(std::make_shared<ImageSource>("bg_2", 5));
    ImageSource::serverList.add(std::make_shared<ImageSource>("Ảnh_3", 1));
    EXPECT_EQ(ImageSource::serverVersion("bg_1"), 3);
    ImageSource::loadStored();
    ASSERT_EQ(sent.size(), 1u);
    DataReader r(sent[0].bytes);
    EXPECT_EQ(r.readShort(), 2);
    EXPECT_EQ(readShifted(r), "bg_1");
    EXPECT_EQ(readShifted(r), "Ảnh_3");
    EXPECT_EQ(r.available(), 0);

    // A damaged record keeps what was read before the damage.
    DataBuilder b;
    b.writeShort(3);
    b.writeText("a");
    b.writeByte(1);
    b.writeShort(7);  // a text record cut short
    // The record announces three entries but holds one whole one, followed by a text length of 7
    // with no bytes behind it. loadStored has to keep "a" and let no read error out.
    Rms::saveBytes(ImageSource::kRecordKey, *b.toBytes());
    ImageSource::loadStored();
    EXPECT_EQ(ImageSource::storedList.size(), 1);
    EXPECT_EQ(ImageSource::storedVersion("a"), 1);
}

}  // namespace
