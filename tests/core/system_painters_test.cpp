// The system utility's painters: floating texts filtered by the camera view and drawn in the
// style of their kind, the bubble backing, and animated images over named images.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/SystemUtil.h"
#include "game/GameScr.h"
#include "media/FontStyle.h"
#include "media/MediaTestUtil.h"
#include "media/NamedImageStore.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "world/EffectImage.h"

using Op = host::testing::DrawCall::Op;

namespace {

class PaintersTest : public mediatest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        FontStyle::loadStyles();
        GameScr::cameraX = 100;
        GameScr::cameraY = 50;
        GameScr::viewWidth = 200;
        GameScr::viewHeight = 100;
        GameScr::flyTextState.fill(-1);
        NamedImageStore::entries.clear();
    }
    void TearDown() override {
        GameScr::flyTextState.fill(-1);
        NamedImageStore::entries.clear();
        DrawTest::TearDown();
    }
    static void slot(int i, const std::string& text, int x, int y, int kind) {
        GameScr::flyTextList[size_t(i)] = text;
        GameScr::flyTextX[size_t(i)] = x;
        GameScr::flyTextY[size_t(i)] = y;
        GameScr::flyTextColor[size_t(i)] = kind;
        GameScr::flyTextState[size_t(i)] = 0;
    }
    static std::vector<std::string> labelTexts(const host::testing::RecordingSurface& rec) {
        std::vector<std::string> out;
        for (const auto& c : rec.callsOf(Op::DrawLabel)) out.push_back(c.text);
        return out;
    }
};

TEST_F(PaintersTest, FloatingTextsInViewDrawInTheirKindsStyle) {
    slot(0, "-120", 150, 60, 0);   // plain red
    slot(1, "far", 99, 60, 0);     // left of the view
    slot(2, "odd", 150, 60, 11);   // no such kind
    slot(3, "+5", 300, 180, 7);    // the view's corner, 30 below its bottom: bordered
    slot(4, "low", 150, 181, 2);   // below that
    mediatest::RecordingScope recording;
    DrawContext g;
    SystemUtil::paintFloatingTexts(g);
    const auto texts = labelTexts(recording.rec());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "-120");  // slot order
    EXPECT_GT(std::count(texts.begin(), texts.end(), "-120"), 0);
    EXPECT_GT(std::count(texts.begin(), texts.end(), "+5"), 0);
    for (const char* never : {"far", "odd", "low"}) EXPECT_EQ(std::count(texts.begin(), texts.end(), never), 0);

    // The same text drawn plain (kind 0) and bordered in black (kind 9) differ by the border.
    auto drawnAs = [&](int kind) {
        GameScr::flyTextState.fill(-1);
        slot(0, "x", 150, 60, kind);
        recording.rec().clear();
        SystemUtil::paintFloatingTexts(g);
        std::vector<host::Rgba> tints;
        for (const auto& c : recording.rec().callsOf(Op::DrawLabel)) tints.push_back(c.style.colour);
        return tints;
    };
    const auto plain = drawnAs(0), bordered = drawnAs(9);
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(plain, bordered);
    EXPECT_EQ(plain.back(), bordered.back());  // the text itself in red either way

    recording.rec().clear();
    GameScr::flyTextState.fill(-1);
    SystemUtil::paintFloatingTexts(g);
    EXPECT_TRUE(recording.rec().callsOf(Op::DrawLabel).empty());
}

TEST_F(PaintersTest, ShadeIsTenWiderAtHalfOpacity) {
    DrawContext g;
    g.setColor(0xFFFFFF);
    g.fillRect(0, 0, 40, 10);
    SystemUtil::fillShade(g, 2, 2, 5, 3);
    EXPECT_TRUE(h_.pixelIs(2, 2, {127, 127, 127, 255}, 1));
    EXPECT_TRUE(h_.pixelIs(16, 4, {127, 127, 127, 255}, 1));
    EXPECT_EQ(at(17, 4), (host::Rgba8{254, 254, 254, 255}));
    EXPECT_EQ(at(10, 5), (host::Rgba8{254, 254, 254, 255}));
}

TEST_F(PaintersTest, AnimatedImagesCutTheNamedImageIntoItsFrames) {
    GameSession::getInstance().setOutgoingRecorder([](const Message&) {});
    EXPECT_EQ(SystemUtil::animatedImage("Skills_0_1_0"), nullptr);  // missing: asked for, none yet

    ImagePtr strip = Image::createImage(8, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 8; ++x) strip->texture->setPixel(x, y, {uint8_t(10 + y), 0, 0, 255});
    strip->texture->commit();
    NamedImageStore::put("banner_3", strip, 3);
    auto anim = SystemUtil::animatedImage("banner_3");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->frameWidth, 8);
    EXPECT_EQ(anim->frameHeight, 10);
    EXPECT_EQ(anim->frameCount, 3);
    DrawContext g;
    anim->paintFrame(1, 0, 0, 0, 0, g);
    EXPECT_EQ(at(0, 0).r, 20);  // frame 1 starts at row 10
    anim->paintFrame(7, 10, 0, 0, 0, g);
    EXPECT_EQ(at(10, 0).r, 30);  // past the end: the last frame
    anim->paintFrame(-1, 20, 0, 0, 0, g);
    EXPECT_EQ(at(20, 0).r, 30);

    NamedImageStore::put("zero", strip, 0);  // a frame count of 0 from the server reads as 1
    EXPECT_EQ(SystemUtil::animatedImage("zero")->frameCount, 1);
    EXPECT_EQ(EffectImage(strip, 8, 40).frameCount, 1);
    EXPECT_EQ(EffectImage(nullptr, 8, 4).frameCount, 0);
    GameSession::getInstance().setOutgoingRecorder({});
}

}  // namespace
