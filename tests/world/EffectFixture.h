#pragma once
// Tests of the effects and the popups over the map, on a headless harness (images decode into
// textures) with the generated resources. Each test starts from the class-level state of a fresh
// process and leaves it so; painters are tested on recorded calls at zoom 1, the requests the
// effects send are recorded, not sent, and time is the harness's manual clock.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DataWriter.h"
#include "base/Guard.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "host/Thread.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/FlashText.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/MediaTestUtil.h"
#include "media/Small.h"
#include "core/TextInput.h"
#include "net/GameSession.h"
#include "support/Harness.h"
#include "support/SentRecorder.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectData.h"
#include "world/EffectList.h"
#include "world/HitList.h"
#include "world/MapFixture.h"
#include "world/MoveMarker.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace effecttest {

using maptest::Blit;
using maptest::blitsOf;
using maptest::blits;
using maptest::Fill;
using maptest::fills;
using maptest::textureOf;

inline void resetEffects() {
    Effect::resetState();
    EffectList::resetState();
    PopupBase::resetState();
    WorldPopup::popups.clear();
    MoveMarker::resetState();
    GameScr::effectTable.clear();
    GameScr::players.clear();
    GameScr::clearInstance();
    GameScr::paintedEffectCount = 0;
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::viewWidth = GameScr::viewHeight = 0;
    GameScr::imgButtonL.reset();
    GameScr::imgButtonLF.reset();
    TileMap::resetState();
    Char::resetMe();
    GameCanvas::currentScreen.reset();
    GameCanvas::gameTick = 0;
    GameCanvas::mapOffsetY = 12;
    GameCanvas::lowGraphics = false;
    GameCanvas::isTouch = false;
    ChatPopup::current.reset();
    GuideArrow::showHand = false;
    TextInput::hasFullKeyboard = true;
    FlashText::reset();
    FlashText::currentText.clear();
    FlashText::textWidth = 0;
    ImageLoader::bigImages.reset();
    ImageLoader::imageTable.reset();
    ImageLoader::smallImages.clear();
    ImageLoader::smallImageCount = 0;
    DrawContext::zoom = 1;
    DrawContext::textureCache.clear();
    guard::resetState();
}

// Effect data bytes: pieces (id, x, y, w, h), frames of (dx, dy, piece id), sequence. format 0 is
// the plain and sequenced layout; 1 and 2 the sized ones (2: 16-bit piece positions).
struct DataSpec {
    std::vector<std::array<int, 5>> pieces;
    std::vector<std::vector<std::array<int, 3>>> frames;
    std::vector<int> sequence;

    std::vector<int8_t> bytes(int format = 0) const {
        DataWriter w;
        w.writeByte(int32_t(pieces.size()));
        for (const auto& p : pieces) {
            w.writeByte(p[0]);
            if (format >= 2) {
                w.writeShort(p[1]);
                w.writeShort(p[2]);
            } else {
                w.writeByte(p[1]);
                w.writeByte(p[2]);
            }
            w.writeByte(p[3]);
            w.writeByte(p[4]);
        }
        w.writeShort(int32_t(frames.size()));
        for (const auto& f : frames) {
            w.writeByte(int32_t(f.size()));
            for (const auto& e : f) {
                w.writeShort(e[0]);
                w.writeShort(e[1]);
                w.writeByte(e[2]);
            }
        }
        w.writeShort(int32_t(sequence.size()));
        for (int v : sequence) w.writeShort(v);
        return w.getData().value_or(std::vector<int8_t>{});
    }
};

// n frames of one 10 x 10 piece each (piece k at x = 10 k), sequence 0 .. n - 1.
inline DataSpec framesOfOnePiece(int n) {
    DataSpec d;
    for (int k = 0; k < n; ++k) {
        d.pieces.push_back({k, 10 * k, 0, 10, 10});
        d.frames.push_back({{0, 0, k}});
        d.sequence.push_back(k);
    }
    return d;
}

class EffectTest : public ::testing::Test {
protected:
    explicit EffectTest(int w = 480, int h = 320) : h_({.width = w, .height = h, .fixedMetricsText = true}) {}

    void SetUp() override {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        resetEffects();
        GameCanvas::width = 480;
        GameCanvas::height = 320;
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
    }
    void TearDown() override { resetEffects(); }

    // A cached entry with a sheet image (so it advances and draws) over the given data.
    static std::shared_ptr<EffectData> cache(int32_t id, const DataSpec& spec) {
        auto d = std::make_shared<EffectData>();
        d->id = id;
        d->fromBytes(spec.bytes());
        d->image = Image::createImage(64, 16);
        Effect::cacheData(d);
        return d;
    }
    // Small images 0 .. n - 1, each its own 4 x 4 picture, drawn through the loader's small-image path.
    static void smallImages(int n) {
        ImageLoader::bigImages.emplace();
        ImageLoader::imageTable.emplace();
        ImageLoader::smallImages.clear();
        for (int i = 0; i < n; ++i) ImageLoader::smallImages.push_back(std::make_shared<Small>(Image::createImage(4, 4), i));
        ImageLoader::smallImageCount = int16_t(n);
    }
    // Animation number n (from 1) of the table: frames of (dx, dy, image id).
    static void animation(int32_t number, std::vector<HitEntry> frames) {
        if (GameScr::effectTable.size() < size_t(number)) GameScr::effectTable.resize(size_t(number));
        auto list = std::make_shared<HitList>();
        list->id = number;
        list->frames = std::move(frames);
        GameScr::effectTable[size_t(number) - 1] = list;
    }
    void later(int64_t ms) { h_.clock().advanceMs(ms); }
    std::vector<test::Sent> sentOf(int8_t cmd) const {
        std::vector<test::Sent> out;
        for (const auto& s : sent_.sent)
            if (s.cmd == cmd) out.push_back(s);
        return out;
    }

    test::Harness h_;
    test::SentRecorder sent_;
};

}  // namespace effecttest
