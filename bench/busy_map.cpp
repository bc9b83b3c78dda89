// A busy map at zoom 2 on SDL's software renderer: every tile cell filled, a hundred monsters and
// the full head-up display with the skill bar; one GameScr.update and one GameScr.paint per
// frame. The floor in the same run is that very frame's draw calls, recorded once as the surface
// saw them (texture, source region, target rectangle, tint, clips and transforms) and replayed
// straight to SDL's renderer through the same textures. Both must give the same pixels. Counters:
// microseconds per frame of each side, the pixel check, then the ratio (game / floor).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int kW = 1024, kH = 600, kZoom = 2, kMobs = 100, kCols = 64, kRows = 14;
constexpr int kCellW = 30, kCellH = 40;

struct Renderer {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = nullptr;
    Renderer() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        r = SDL_CreateSoftwareRenderer(memory);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ~Renderer() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(memory);
    }
};

// Forwards every call to the SDL surface; while recording, keeps the calls for the replay.
class TeeSurface : public host::Surface {
public:
    struct Blit {
        host::TexturePtr tex;
        bool region;
        host::RectF uv, dst;
        host::Rgba tint;
    };
    struct Fill {
        host::RectF r;
        host::Rgba c;
    };
    struct Clip {
        host::IntRect r;
    };
    struct EndClip {};
    struct Matrix {
        host::Affine2 m;
    };
    using Call = std::variant<Blit, Fill, Clip, EndClip, Matrix>;

    explicit TeeSurface(std::shared_ptr<host::SdlSurface> s) : s_(std::move(s)) {}
    bool recording = false;
    std::vector<Call> calls;

    void replay() {
        for (const Call& c : calls) {
            if (const auto* b = std::get_if<Blit>(&c)) {
                if (b->region) s_->drawTextureRegion(b->tex, b->uv, b->dst, b->tint);
                else s_->drawTexture(b->tex, b->dst, b->tint);
            } else if (const auto* f = std::get_if<Fill>(&c)) {
                s_->fillRect(f->r, f->c);
            } else if (const auto* k = std::get_if<Clip>(&c)) {
                s_->beginClipGroup(k->r);
            } else if (std::holds_alternative<EndClip>(c)) {
                s_->endClipGroup();
            } else if (const auto* m = std::get_if<Matrix>(&c)) {
                s_->setMatrix(m->m);
            }
        }
    }

    host::TexturePtr createTexture(int w, int h) override { return s_->createTexture(w, h); }
    int maxTextureSize() const override { return s_->maxTextureSize(); }
    void drawTexture(const host::TexturePtr& tex, host::RectF dst, host::Rgba tint = {}) override {
        if (recording) calls.emplace_back(Blit{tex, false, {}, dst, tint});
        s_->drawTexture(tex, dst, tint);
    }
    void drawTextureRegion(const host::TexturePtr& tex, host::RectF uv, host::RectF dst, host::Rgba tint = {}) override {
        if (recording) calls.emplace_back(Blit{tex, true, uv, dst, tint});
        s_->drawTextureRegion(tex, uv, dst, tint);
    }
    void fillRect(host::RectF r, host::Rgba colour) override {
        if (recording) calls.emplace_back(Fill{r, colour});
        s_->fillRect(r, colour);
    }
    void beginClipGroup(host::IntRect r) override {
        if (recording) calls.emplace_back(Clip{r});
        s_->beginClipGroup(r);
    }
    void endClipGroup() override {
        if (recording) calls.emplace_back(EndClip{});
        s_->endClipGroup();
    }
    host::Affine2 matrix() const override { return s_->matrix(); }
    void setMatrix(const host::Affine2& m) override {
        if (recording) calls.emplace_back(Matrix{m});
        s_->setMatrix(m);
    }
    void rotateAboutPivot(float degrees, host::Vec2 pivot) override {
        s_->rotateAboutPivot(degrees, pivot);
        if (recording) calls.emplace_back(Matrix{s_->matrix()});
    }
    void scaleAboutPivot(host::Vec2 v, host::Vec2 pivot) override {
        s_->scaleAboutPivot(v, pivot);
        if (recording) calls.emplace_back(Matrix{s_->matrix()});
    }
    void drawLabel(host::RectF rect, std::string_view utf8, const host::TextStyle& style) override {
        s_->drawLabel(rect, utf8, style);
    }
    host::RenderTargetPtr createRenderTarget(int w, int h) override { return s_->createRenderTarget(w, h); }
    void setActiveTarget(const host::RenderTargetPtr& target) override { s_->setActiveTarget(target); }
    void blitIntoTarget(const host::TexturePtr& tex, const host::RenderTargetPtr& target) override {
        s_->blitIntoTarget(tex, target);
    }
    void drawTextureFit(const host::TexturePtr& tex, host::RectF box) override { s_->drawTextureFit(tex, box); }
    void beginFrame() override { s_->beginFrame(); }
    void endFrame() override { s_->endFrame(); }
    host::PixelBuffer readScreen() override { return s_->readScreen(); }
    host::Vec2 sizePx() const override { return s_->sizePx(); }

private:
    std::shared_ptr<host::SdlSurface> s_;
};

std::shared_ptr<Image> picture(int w, int h, uint8_t seed) {
    auto img = Image::createImage(w * kZoom, h * kZoom);
    auto& px = img->texture->pixels().px;
    for (size_t i = 0; i < px.size(); ++i) px[i] = {uint8_t(i * 7 + seed), uint8_t(i / 97), seed, 255};
    img->texture->commit();
    return img;
}

std::shared_ptr<EffectData> sheetData() {
    auto d = std::make_shared<EffectData>();
    for (int k = 0; k < 16; ++k) {
        d->pieces.push_back({k, (k % 4) * kCellW, (k / 4) * kCellH, kCellW, kCellH});
        d->frames.push_back({{int16_t(-kCellW / 2)}, {int16_t(-kCellH)}, {int8_t(k)}});
    }
    d->indexPieces();
    d->width = kCellW;
    d->height = kCellH;
    d->image = picture(4 * kCellW, 4 * kCellH, 90);
    return d;
}

struct Stage {
    Renderer renderer;
    std::shared_ptr<TeeSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    std::unique_ptr<DrawContext> g;
    std::vector<std::shared_ptr<SkillTemplate>> templates;

    Stage() {
        host::Thread::setCurrentName("Main");
        surface = std::make_shared<TeeSurface>(std::make_shared<host::SdlSurface>(renderer.r));
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GameCanvas::width = GameScr::viewWidth = kW / kZoom;
        GameCanvas::height = GameScr::viewHeight = kH / kZoom;
        GameCanvas::halfWidth = GameScr::viewHalfWidth = kW / kZoom / 2;
        GameScr::cameraX = 24;
        GameScr::cameraY = 0;
        std::vector<int32_t> tiles(size_t(kCols * kRows));
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = int32_t(1 + i % 4);
        TileMap::setGrid(kCols, kRows, tiles);
        for (int c = 0; c < kCols; ++c) TileMap::types[size_t(10 * kCols + c)] = TileMap::TILE_GROUND;
        TileMap::pixelWidth = kCols * 24;
        TileMap::pixelHeight = kRows * 24;
        TileMap::tileImages = {picture(24, 24 * 4, 30)};
        GameScr::updateTileWindow();
        TileMap::shadowImage = picture(24, 8, 10);
        const auto data = sheetData();
        Mob::templates.assign(20, nullptr);
        auto t = std::make_shared<MobTemplate>();
        t->templateId = 10;
        t->type = Mob::MOB_TYPE_GROUND;
        t->speed = 2;
        t->rangeMove = 40;
        t->hp = 100;
        t->data = data;
        Mob::templates[10] = t;
        GameScr::mobs.clear();
        for (int i = 0; i < kMobs; ++i)
            GameScr::mobs.add(std::make_shared<Mob>(i, false, false, false, false, false, 10, 0, 100, int8_t(1), 100,
                                                    int16_t(40 + i * 4), int16_t(240), int8_t(Mob::MOB_WALK), int8_t(0)));
        // The head-up display: the box with its bars and a bar of five skills.
        GameScr::imgPanel = picture(150, 40, 1);
        GameScr::imgHp = picture(66, 10, 2);
        GameScr::imgHpLost = picture(66, 10, 3);
        GameScr::imgMp = picture(59, 6, 4);
        GameScr::imgMpLost = picture(59, 6, 5);
        GameScr::imgSkillSlot = picture(28, 28, 6);
        GameScr::imgSkillSlot2 = picture(28, 28, 7);
        GameScr::hpBarWidth = 66;
        GameScr::kiBarWidth = 59;
        GameScr::pveBarShown = 1;
        GameScr::controlsEnabled = true;
        auto& me = *Char::me();
        me.x = 2000;
        me.hp = 700;
        me.hpFull = 1000;
        me.mp = 300;
        me.mpFull = 1000;
        me.taskStep = 1;
        me.skills.clear();
        GameScr::skillSlotX.clear();
        GameScr::skillSlotY.clear();
        for (int i = 0; i < GameScr::kSkillSlots; ++i) {
            GameScr::skillSlotX.push_back(30 * i);
            GameScr::skillSlotY.push_back(260);
        }
        GameScr::skillBarLeft = 100;
        for (int i = 0; i < 5; ++i) {
            auto st = std::make_shared<SkillTemplate>();
            st->type = int8_t(i);
            auto sk = std::make_shared<Skill>();
            sk->template_ = st;
            st->levels.push_back(sk);
            templates.push_back(st);
            me.skills.add(sk);
            GameScr::keySkills[size_t(i)] = sk;
        }
        me.currentSkill = me.skills.get(0);
        GameScr::getInstance();
        g = std::make_unique<DrawContext>();
    }
    ~Stage() {
        g.reset();
        GameScr::resetState();
        Char::resetMe();
        Mob::resetState();
        TileMap::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
};

void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 40, 90, 140, 255);
    SDL_RenderClear(r);
}

std::vector<uint32_t> pixelsOf(Renderer& r) {
    SDL_RenderFlush(r.r);
    std::vector<uint32_t> out(size_t(kW) * kH);
    std::memcpy(out.data(), r.memory->pixels, out.size() * 4);
    return out;
}

void gameFrame(Stage& st) {
    ++GameCanvas::gameTick;
    GameScr& screen = GameScr::getInstance();
    screen.update();
    // The camera is held where the frame was recorded.
    GameScr::cameraX = 24;
    GameScr::cameraY = 0;
    GameScr::updateTileWindow();
    clear(st.renderer.r);
    st.g->reset();
    screen.paint(*st.g);
    SDL_RenderFlush(st.renderer.r);
}

void floorFrame(Stage& st) {
    clear(st.renderer.r);
    st.surface->replay();
    SDL_RenderFlush(st.renderer.r);
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_BusyMap(benchmark::State& state) {
    Stage st;
    for (int i = 0; i < 30; ++i) gameFrame(st);
    // The monsters stand still for the pixel check: one frame recorded, then replayed.
    const int32_t tick = GameCanvas::gameTick;
    st.surface->recording = true;
    st.surface->calls.clear();
    GameCanvas::gameTick = tick;
    clear(st.renderer.r);
    st.g->reset();
    GameScr::getInstance().paint(*st.g);
    st.surface->recording = false;
    const std::vector<uint32_t> game = pixelsOf(st.renderer);
    floorFrame(st);
    const std::vector<uint32_t> floor = pixelsOf(st.renderer);
    int64_t differ = 0;
    for (size_t i = 0; i < game.size(); ++i) differ += game[i] != floor[i];
    if (differ != 0) {
        state.SkipWithError("the floor paints other pixels than the game screen");
        return;
    }
    double gameSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        gameFrame(st);
        const auto t1 = Clock::now();
        floorFrame(st);
        const auto t2 = Clock::now();
        gameSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double frames = double(state.iterations());
    state.counters["calls_per_frame"] = double(st.surface->calls.size());
    state.counters["differ_pixels"] = double(differ);
    state.counters["us_floor"] = frames > 0 ? floorSeconds * 1e6 / frames : 0;
    state.counters["us_game"] = frames > 0 ? gameSeconds * 1e6 / frames : 0;
    state.counters["ratio"] = floorSeconds > 0 ? gameSeconds / floorSeconds : 0;
}
BENCHMARK(BM_BusyMap)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
