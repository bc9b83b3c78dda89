#pragma once
// Tests of the map, its backgrounds and the fireworks over a headless harness (so images decode
// into textures) with the generated resources. Each test starts from the class-level state of a
// fresh process and leaves it so; painters are tested on recorded calls at zoom 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/testing/RecordingSurface.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "support/Harness.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/ParticleSystem.h"
#include "world/TileMap.h"

namespace maptest {

inline void resetWorld() {
    TileMap::resetState();
    GameCanvas::resetBackgroundState();
    ParticleSystem::resetState();
    BgEffect::resetState();
    EffectList::effects.clear();
    GameScr::mobs.clear();
    GameScr::npcs.clear();
    GameScr::groundItems.clear();
    GameScr::battlefield.reset();
    GameScr::clearInstance();
    GameScr::cameraX = GameScr::cameraY = 0;
    GameScr::firstTileCol = GameScr::endTileCol = GameScr::firstTileRow = GameScr::endTileRow = 0;
    GameCanvas::currentScreen.reset();
    GameCanvas::lowGraphics = false;
    GameCanvas::gameTick = 0;
    Char::mapLoading = false;
    Char::resetMe();
    Main::typeClient = 4;
    DrawContext::zoom = 1;
    DrawContext::textureCache.clear();
}

// One blit as the recording surface saw it, in logical pixels at zoom 1: which texture, which
// source region, where.
struct Blit {
    uint64_t texture = 0;
    int sx = 0, sy = 0, w = 0, h = 0, x = 0, y = 0;
    bool operator==(const Blit&) const = default;
};

inline std::vector<Blit> blits(const host::testing::RecordingSurface& rec) {
    std::vector<Blit> out;
    for (const auto& c : rec.calls()) {
        if (c.op != host::testing::DrawCall::Op::DrawTextureRegion && c.op != host::testing::DrawCall::Op::DrawTexture)
            continue;
        const bool whole = c.op == host::testing::DrawCall::Op::DrawTexture;
        out.push_back({c.textureId, whole ? 0 : int(c.uv.x * float(c.texW) + 0.5f),
                       whole ? 0 : int(c.uv.y * float(c.texH) + 0.5f), int(c.dst.w), int(c.dst.h), int(c.dst.x),
                       int(c.dst.y)});
    }
    return out;
}

// One fill (a stretched 1 x 1 colour texture): its colour and rectangle.
struct Fill {
    int32_t colour = 0;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Fill&) const = default;
};

inline std::vector<Fill> fills(const host::testing::RecordingSurface& rec) {
    std::vector<Fill> out;
    for (const auto& c : rec.calls()) {
        if (c.texW != 1 || c.texH != 1) continue;
        if (c.op != host::testing::DrawCall::Op::DrawTextureRegion && c.op != host::testing::DrawCall::Op::DrawTexture)
            continue;
        int32_t colour = -1;
        for (const auto& [key, tex] : DrawContext::textureCache) {
            if (!tex || tex->id() != c.textureId) continue;
            const host::Rgba8 p = tex->readPixel(0, 0);
            colour = (int32_t(p.r) << 16) | (int32_t(p.g) << 8) | int32_t(p.b);
        }
        out.push_back({colour, int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)});
    }
    return out;
}

// The blits of one texture.
inline std::vector<Blit> blitsOf(const std::vector<Blit>& all, uint64_t texture) {
    std::vector<Blit> out;
    for (const Blit& b : all)
        if (b.texture == texture) out.push_back(b);
    return out;
}

inline uint64_t textureOf(const std::shared_ptr<Image>& image) { return image && image->texture ? image->texture->id() : 0; }

class MapTest : public ::testing::Test {
protected:
    explicit MapTest(int w = 480, int h = 320) : h_({.width = w, .height = h, .fixedMetricsText = true}) {}
    void SetUp() override {
        Main::mainThreadName = "Main";
        resetWorld();
        GameCanvas::width = 480;
        GameCanvas::height = 320;
    }
    void TearDown() override { resetWorld(); }

    // A grid of tile values (row-major), with zeroed types.
    static void grid(int32_t w, int32_t h, std::vector<int32_t> tiles) { TileMap::setGrid(w, h, std::move(tiles)); }

    test::Harness h_;
};

}  // namespace maptest
