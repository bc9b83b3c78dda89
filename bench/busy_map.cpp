// A busy map at zoom 2 on SDL's software renderer: every tile cell filled, 50, 100, 200 or 400
// characters (the benchmark's argument; entered through their CHAR_INFO records, half riding an
// image mount in the air, half standing with an aura and the level aura), a hundred monsters, two
// hundred running effects of the generated effect data, rain with its fog, and the head-up display
// with the skill bar; per frame the surface's frame start, one GameScr.update and one
// GameScr.paint, the camera and the riders held in place. The floor in the same run is that very
// frame's SDL work: every renderer call the frame made (the clear, copies, fills, geometry, clips,
// texture modes, uploads), recorded once at link time and issued again straight to SDL with
// nothing around it. Both must give the same pixels. Counters (printed in name order):
// allocations per frame of the game side (the goal is none at every count), SDL calls per frame
// (all, draws, uploads), the pixel check, microseconds per frame of the floor, the game (update
// and paint), the game's own side (the frame with its draws dropped before SDL), the paint and the
// update, the renderer's flush in the game's frame and in the floor's (where SDL blends the queued
// draws; what is left of each frame is its code beside SDL's queueing), the pixels the frame's
// calls cover by kind (plain copies, flipped copies, fills with the clear, geometry) and in all,
// in screens of 1024 x 600, then last the ratio (game / floor). The second variant (100
// characters) opens the classic panel on its bag tab beside the world and paints it after the
// screen, as the canvas does; its floor replays the panel's calls too, and the panel paint's own
// allocations are counted apart (the goal is none).
// AMBREL_BENCH_CALLS=1 also prints what the floor's time is spent on, AMBREL_BENCH_SHOT=file.bmp
// writes the recorded frame.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "host/Backends.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/NamedImageStore.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "testserver/Wire.h"
#include "testserver/world/TablesPart.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectData.h"
#include "world/EffectList.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

#include "AllocCounter.h"
#include "SdlCallRecorder.h"
#include "SoftRenderer.h"
#include "TempDataDir.h"

namespace {

constexpr int kW = 1024, kH = 600, kZoom = 2, kMobs = 100, kEffects = 200, kCols = 64, kRows = 14;
constexpr int kCellW = 30, kCellH = 40;
constexpr int kGroundY = 240, kCameraX = 24;
constexpr int kCharInfo = 30;
// The generated effect data (kept under the cache's ten entries, so none is dropped and reloaded).
constexpr int kEffectIds[] = {7, 8, 9, 19, 21, 100, 101, 102};
constexpr int kMount = 30005, kAura = 2;

std::shared_ptr<Image> picture(int w, int h, uint8_t seed, uint8_t alpha = 255) {
    auto img = Image::createImage(w * kZoom, h * kZoom);
    auto& px = img->texture->pixels().px;
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = {uint8_t(i * 7 + seed), uint8_t(i / 97), seed, uint8_t(i % 3 ? alpha : 255)};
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

// Two frames of a translucent ring stacked top to bottom, as the server's named images of mounts
// and auras are.
std::shared_ptr<Image> rings(int w, int h, uint32_t colour) {
    auto img = Image::createImage(w * kZoom, h * kZoom * 2);
    auto& px = img->texture->pixels().px;
    const int W = w * kZoom, H = h * kZoom;
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float u = (float(x) + 0.5f - float(W) / 2) / (float(W) / 2 - float(f * kZoom));
                const float v = (float(y) + 0.5f - float(H) / 2) / (float(H) / 2 - 1.f);
                const float d = u * u + v * v;
                if (d <= 1.f && d >= 0.45f)
                    px[size_t((f * H + y) * W + x)] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 200};
            }
    img->texture->commit();
    return img;
}

// A character's record as the server sends it, with its look (mount, aura, set effect, decoration).
testserver::Body charInfo(int32_t id, int x, int y, int level, int head, int body, int leg) {
    testserver::Body b;
    b.i32(id).i32(0).i8(int8_t(level)).flag(false).i8(0).i8(0).i8(int8_t(id % 3)).i16(int16_t(head)).utf("Lữ Khách");
    b.i64(4000).i64(5000).i16(int16_t(body)).i16(int16_t(leg)).i16(-1).i16(int16_t(x)).i16(int16_t(y)).flag(false).i8(0);
    b.i16(kMount).i16(kAura).i8(-1).i16(-1);
    return b;
}

void send(int cmd, const testserver::Body& b) {
    Message m(static_cast<int8_t>(cmd), std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
    Controller::getInstance().onMessage(m);
}

struct Stage {
    benchsdl::Renderer renderer{kW, kH};
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    std::unique_ptr<DrawContext> g;
    std::vector<std::shared_ptr<SkillTemplate>> templates;

    explicit Stage(int chars) {
        useTempDataDir();
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        surface = std::make_shared<host::SdlSurface>(renderer.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.text = host::makeTtfText();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        // The automation's overlay reads the frame time from the loop, as in the client.
        s.loop = std::make_shared<benchloop::FrameLoop>();
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GameCanvas::width = GameScr::viewWidth = kW / kZoom;
        GameCanvas::height = GameScr::viewHeight = kH / kZoom;
        GameCanvas::halfWidth = GameScr::viewHalfWidth = kW / kZoom / 2;
        GameScr::cameraX = kCameraX;
        GameScr::cameraY = 0;
        // The client records the screen's size at its start: right-aligned and centred texts are
        // placed on it.
        GuiScale::screenWidth = kW;
        GuiScale::screenHeight = kH;
        FontStyle::loadStyles();
        tiles();
        monsters();
        characters(chars);
        effects();
        BgEffect::add(BgEffect::RAIN);  // the rain sets up the fog band too
        hud();
        GameScr::getInstance();
        g = std::make_unique<DrawContext>();
    }
    ~Stage() {
        g.reset();
        GameScr::resetState();
        Char::resetMe();
        Mob::resetState();
        TileMap::resetState();
        EffectList::resetState();
        Effect::resetState();
        BgEffect::resetState();
        NamedImageStore::resetState();
        ImageLoader::resetState();
        DrawContext::textureCache.clear();
        GuiScale::resetState();
        services.reset();
        surface.reset();
    }

    static void tiles() {
        std::vector<int32_t> cells(size_t(kCols * kRows));
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = int32_t(1 + i % 4);
        TileMap::setGrid(kCols, kRows, cells);
        for (int c = 0; c < kCols; ++c) TileMap::types[size_t(10 * kCols + c)] = TileMap::TILE_GROUND;
        TileMap::pixelWidth = kCols * 24;
        TileMap::pixelHeight = kRows * 24;
        TileMap::tileImages = {picture(24, 24 * 4, 30)};
        GameScr::loadCamera(-1, -1);
        GameScr::cameraX = kCameraX;
        GameScr::cameraY = 0;
        GameScr::updateTileWindow();
        TileMap::shadowImage = picture(24, 8, 10, 90);
    }

    static void monsters() {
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
                                                    int16_t(40 + i * 4), int16_t(kGroundY), int8_t(Mob::MOB_WALK),
                                                    int8_t(0)));
    }

    // The generated character set (heads 64, 30, 9; bodies 1, 12; legs 2, 13) with its pictures from
    // the resources; the mount and aura pictures as the server's named images would be.
    void characters(int count) {
        const auto parts = testserver::TablesPart::parts(testserver::TablesPart::kParts);
        GameScr::readPart(std::vector<int8_t>(parts.begin(), parts.end()));
        // No atlas regions: every picture is its own small image.
        ImageLoader::bigImages.emplace();
        ImageLoader::announceSmallImages(std::vector<int8_t>(8000, 0));
        NamedImageStore::put("mount_5_0", rings(50, 30, 0xE8F0FF), 2);
        NamedImageStore::put("mount_5_1", rings(50, 30, 0xC8D8FF), 2);
        NamedImageStore::put("aura_2_0", rings(40, 24, 0xFFD040), 2);
        NamedImageStore::put("aura_2_1", rings(40, 24, 0xFF8040), 2);
        const int heads[] = {64, 30, 9}, bodies[] = {1, 12}, legs[] = {2, 13};
        for (int i = 0; i < count; ++i) {
            const bool rider = i % 2 == 0;
            // Each further hundred a little aside of the one before, all in view.
            const int x = 36 + (i % 100) * 5 + (i / 100) * 2;
            send(kCharInfo, charInfo(5000 + i, x, rider ? kGroundY - 60 : kGroundY, rider ? 10 : 16, heads[i % 3],
                                     bodies[i % 2], legs[i % 2]));
        }
        for (const auto& c : GameScr::players) {
            c->groundY = kGroundY;
            if (c->y == kGroundY) {
                c->state = Char::STATE_STAND;
                continue;
            }
            riders.push_back({c, c->x, c->y});
        }
        holdRiders();
    }

    // In the air on its mount, as after a flight from the ground. Without the server's moves a
    // rider drifts and lands within a second: it is held where the frame was recorded, as the
    // camera is.
    struct Rider {
        std::shared_ptr<Char> c;
        int32_t x, y;
    };
    std::vector<Rider> riders;
    void holdRiders() {
        for (const Rider& r : riders) {
            Char& c = *r.c;
            c.state = Char::STATE_FLY;
            c.x = r.x;
            c.y = r.y;
            c.vx = c.vy = 0;
            c.stateCounterB = 0;
            c.mountArriving = c.mountRiding = true;
            c.mountLeaving = false;
            c.mountX = c.x;
            c.mountY = c.y;
        }
    }

    static void effects() {
        for (int i = 0; i < kEffects; ++i) {
            auto e = std::make_shared<Effect>(kEffectIds[i % 8], 40 + (i * 37) % 470, 90 + (i * 53) % 170, 1 + i % 3,
                                              -1, 1);
            e->cursor = i % 5;
            EffectList::add(e);
        }
    }

    // The head-up display: the box with its bars and a bar of five skills.
    void hud() {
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
        me.x = kCameraX + GameScr::viewHalfWidth;
        me.y = kGroundY;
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
    }
};

// The screen before the checked frames: the game's and the floor's each start from another colour
// that no frame paints, so a pixel that the frame leaves undrawn shows in the pixel check.
void clear(SDL_Renderer* r, uint8_t blue = 140) {
    SDL_SetRenderDrawColor(r, 40, 90, blue, 255);
    SDL_RenderClear(r);
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The paint's time is split at the renderer's flush: before it the game's code runs beside SDL's
// queueing of its calls, at the flush SDL blends the queued draws.
struct FrameTimes {
    double update = 0, paint = 0, flush = 0;
};

// The classic panel on its bag tab beside the world: 7 worn items and a bag of 45 with options
// (upgrade levels, name colours, stars), a page of 21 rows of which the list area shows about 8.
void openBag() {
    auto& me = *Char::me();
    const auto item = [](int i) {
        auto it = std::make_shared<Item>();
        it->template_ = std::make_shared<ItemTemplate>(int16_t(100 + i), int8_t(i % 5), int8_t(3),
                                                       "Vật phẩm số " + std::to_string(100 + i), "", int8_t(1), 0,
                                                       int16_t(4100 + i), int16_t(-1), false);
        const auto option = [](int32_t id, int32_t param, const char* name) {
            ItemOption o;
            o.param = param;
            o.optionTemplate = std::make_shared<ItemOptionTemplate>(id, name, 0);
            return o;
        };
        it->options = {option(0, 10 + i, "Tấn công +#")};
        if (i % 4 == 1) it->options.push_back(option(72, 9 + i % 6, "Cấp nâng cấp #"));
        if (i % 3 == 2) it->options.push_back(option(41, 1 + i % 4, "Màu tên #"));
        if (i % 5 == 3) it->options.push_back(option(102, 9, "Sao đã khảm #"));
        it->quantity = 1 + i % 3;
        return it;
    };
    me.worn.clear();
    me.bag.clear();
    for (int i = 0; i < 7; ++i) me.worn.push_back(item(i));
    for (int i = 0; i < 45; ++i) me.bag.push_back(item(7 + i));
    me.name = "Lữ Khách";
    me.staminaMax = 1000;
    me.stamina = 600;
    me.power = 1500000;
    TabPanel::loadImages();
    GameCanvas::uiPainter = std::make_shared<UiPainter>();
    GameCanvas::panel = std::make_shared<TabPanel>();
    TabPanel::setMainTabs(14);
    TabPanel& p = *GameCanvas::panel;
    p.openMain();
    p.show();
    p.currentTab = 1;
    p.sizeBag(true);
    p.slideOffset = p.slideTarget;
    p.openingTicks = 0;
}

// The panel's textures go before the renderer that holds them.
struct PanelGone {
    ~PanelGone() {
        GameCanvas::panel.reset();
        GameCanvas::uiPainter.reset();
        TabPanel::resetState();
    }
};

// The game's frame: the screen's update and paint, then (with the panel shown) the panel's paint
// as the canvas does it; the panel's allocations are counted apart.
FrameTimes gameFrame(Stage& st, int64_t* panelAllocations = nullptr) {
    const auto t0 = Clock::now();
    ++GameCanvas::gameTick;
    GameScr& screen = GameScr::getInstance();
    screen.update();
    // The camera and the riders are held where the frame was recorded.
    st.holdRiders();
    GameScr::cameraX = kCameraX;
    GameScr::cameraY = 0;
    GameScr::updateTileWindow();
    const auto t1 = Clock::now();
    st.surface->beginFrame();
    st.g->reset();
    screen.paint(*st.g);
    if (const auto& panel = GameCanvas::panel; panel && panel->isShown) {
        st.g->reset();
        const int64_t before = benchalloc::allocations.load();
        panel->paint(*st.g);
        if (panelAllocations) *panelAllocations += benchalloc::allocations.load() - before;
    }
    st.surface->flush();
    const auto t2 = Clock::now();
    SDL_RenderFlush(st.renderer.r);
    const auto t3 = Clock::now();
    return {seconds(t0, t1), seconds(t1, t3), seconds(t2, t3)};
}

// The floor's frame, timed as the game's: the whole and its flush.
FrameTimes floorFrame(Stage& st, const std::vector<sdlrec::Call>& calls) {
    const auto t0 = Clock::now();
    sdlrec::replay(calls);
    const auto t1 = Clock::now();
    SDL_RenderFlush(st.renderer.r);
    const auto t2 = Clock::now();
    return {0, seconds(t0, t2), seconds(t1, t2)};
}

// AMBREL_BENCH_CALLS=1 prints where the floor's time goes: each recorded call replayed alone (the
// renderer flushed after it, so its pixel work is done there), summed by kind, then the costliest
// single calls. The kinds: copies at 1:1, stretched copies, geometry, and whether the texture was
// tinted (colour or alpha modulation) at the time.
void printCallCosts(Stage& st, const std::vector<sdlrec::Call>& calls) {
    if (!std::getenv("AMBREL_BENCH_CALLS")) return;
    struct Mod {
        SDL_Texture* t;
        bool tinted;
    };
    std::vector<Mod> mods;
    const auto tinted = [&](SDL_Texture* t) {
        for (const Mod& m : mods)
            if (m.t == t) return m.tinted;
        return false;
    };
    struct Kind {
        double seconds = 0;
        size_t calls = 0;
        double pixels = 0;
    };
    std::vector<std::pair<std::string, Kind>> kinds;
    const auto add = [&](const std::string& k, double sec, double px) {
        for (auto& e : kinds)
            if (e.first == k) {
                e.second.seconds += sec, ++e.second.calls, e.second.pixels += px;
                return;
            }
        kinds.push_back({k, {sec, 1, px}});
    };
    struct One {
        double seconds;
        size_t index;
    };
    std::vector<One> ones;
    constexpr int kRounds = 5;
    std::vector<double> best(calls.size(), 1e9);
    for (int round = 0; round < kRounds; ++round) {
        clear(st.renderer.r);
        SDL_RenderFlush(st.renderer.r);
        for (size_t i = 0; i < calls.size(); ++i) {
            const auto t0 = Clock::now();
            sdlrec::replay(std::span<const sdlrec::Call>(calls).subspan(i, 1));
            SDL_RenderFlush(st.renderer.r);
            best[i] = std::min(best[i], seconds(t0, Clock::now()));
        }
    }
    for (size_t i = 0; i < calls.size(); ++i) {
        const sdlrec::Call& c = calls[i];
        std::string k;
        double px = 0;
        switch (c.op) {
            case sdlrec::Call::ColorMod:
                mods.push_back({c.t, !(c.c[0] == 255 && c.c[1] == 255 && c.c[2] == 255)});
                k = "state";
                break;
            case sdlrec::Call::AlphaMod:
                if (c.c[3] != 255) mods.push_back({c.t, true});
                k = "state";
                break;
            case sdlrec::Call::CopyF:
            case sdlrec::Call::CopyExF: {
                const bool stretched = c.hasSrc && (std::abs(c.dstF.w - float(c.src.w)) > 0.5f ||
                                                    std::abs(c.dstF.h - float(c.src.h)) > 0.5f);
                px = double(c.dstF.w) * double(c.dstF.h);
                k = std::string(stretched ? "copy stretched" : "copy 1:1") + (c.op == sdlrec::Call::CopyExF ? " flipped" : "") +
                    (tinted(c.t) ? " tinted" : "");
                break;
            }
            case sdlrec::Call::Copy: k = "copy int"; break;
            case sdlrec::Call::FillF:
                px = double(c.dstF.w) * double(c.dstF.h);
                k = "fill";
                break;
            case sdlrec::Call::Geometry: k = "geometry"; break;
            default: k = "state"; break;
        }
        add(k, best[i], px);
        ones.push_back({best[i], i});
    }
    double total = 0;
    for (const auto& e : kinds) total += e.second.seconds;
    std::fprintf(stderr, "floor by kind (each call alone, best of %d; sum %.0f us):\n", kRounds, total * 1e6);
    std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });
    for (const auto& [k, v] : kinds)
        std::fprintf(stderr, "  %-28s %5zu calls %8.0f us %10.0f px  %.2f ns/px\n", k.c_str(), v.calls, v.seconds * 1e6,
                     v.pixels, v.pixels > 0 ? v.seconds * 1e9 / v.pixels : 0.0);
    std::sort(ones.begin(), ones.end(), [](const One& a, const One& b) { return a.seconds > b.seconds; });
    std::fprintf(stderr, "costliest calls:\n");
    for (size_t n = 0; n < ones.size() && n < 12; ++n) {
        const sdlrec::Call& c = calls[ones[n].index];
        int tw = 0, th = 0;
        if (c.t) SDL_QueryTexture(c.t, nullptr, nullptr, &tw, &th);
        std::fprintf(stderr, "  #%zu op %d %.0f us: texture %dx%d src %d,%d %dx%d dst %.0f,%.0f %.0fx%.0f\n", ones[n].index,
                     int(c.op), ones[n].seconds * 1e6, tw, th, c.src.x, c.src.y, c.src.w, c.src.h, c.dstF.x, c.dstF.y,
                     c.dstF.w, c.dstF.h);
    }
}

// AMBREL_BENCH_SHOT names a BMP file for the recorded frame, to look at what is measured.
void saveShot(const Stage& st) {
    if (const char* path = std::getenv("AMBREL_BENCH_SHOT")) SDL_SaveBMP(st.renderer.memory, path);
}

void busyMap(benchmark::State& state, int chars, bool withBag) {
    // A guarded step that fails (its line "<step> failed: <why>") would leave a part of the frame
    // unmeasured: such a run fails.
    std::string stepFailure;
    const host::Log::Sink previousSink = host::Log::setSink([&stepFailure](host::LogLevel, const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        if (stepFailure.empty() && line.find(" failed: ") != std::string::npos) stepFailure = line;
    });
    struct SinkBack {
        host::Log::Sink sink;
        ~SinkBack() { host::Log::setSink(sink); }
    } sinkBack{previousSink};
    Stage st(chars);
    const PanelGone panelGone;
    if (withBag) openBag();
    benchalloc::counting = false;
    // Every character's first idle moments (its dust, then its aura) fall in these frames.
    for (int i = 0; i < 60; ++i) gameFrame(st);
    // One frame painted and recorded, then replayed over the same state: the same pixels.
    std::vector<sdlrec::Call> calls;
    clear(st.renderer.r);
    sdlrec::recording = &calls;
    st.surface->beginFrame();
    st.g->reset();
    GameScr::getInstance().paint(*st.g);
    if (withBag) {
        st.g->reset();
        GameCanvas::panel->paint(*st.g);
    }
    st.surface->flush();
    SDL_RenderFlush(st.renderer.r);
    sdlrec::recording = nullptr;
    const std::vector<uint32_t> game = benchsdl::pixelsOf(st.renderer);
    saveShot(st);
    clear(st.renderer.r, 141);
    floorFrame(st, calls);
    const size_t differ = benchsdl::differingPixels(game, benchsdl::pixelsOf(st.renderer));
    if (differ != 0) {
        std::fprintf(stderr, "%zu pixels differ\n", differ);
        state.SkipWithError("the floor paints other pixels than the game screen");
        return;
    }
    printCallCosts(st, calls);
    const sdlrec::Tally tally = sdlrec::tally(calls);
    const sdlrec::Pixels px = sdlrec::pixelsDrawn(calls, kW, kH);
    // The game side's own cost: frames with the draws dropped before SDL (their state calls still
    // go through), so what the game adds to its SDL work shows apart from how the two interleave.
    double ownSeconds = 0;
    constexpr int kOwnFrames = 100;
    sdlrec::dropDraws = true;
    for (int i = 0; i < kOwnFrames; ++i) {
        const FrameTimes t = gameFrame(st);
        ownSeconds += t.update + t.paint;
    }
    sdlrec::dropDraws = false;
    double updateSeconds = 0, paintSeconds = 0, floorSeconds = 0, flushSeconds = 0, floorFlushSeconds = 0;
    int64_t allocations = 0, panelAllocations = 0;
    for (auto _ : state) {
        benchalloc::allocations = 0;
        benchalloc::counting = true;
        const FrameTimes t = gameFrame(st, &panelAllocations);
        benchalloc::counting = false;
        allocations += benchalloc::allocations.load();
        const FrameTimes f = floorFrame(st, calls);
        updateSeconds += t.update;
        paintSeconds += t.paint;
        flushSeconds += t.flush;
        floorSeconds += f.paint;
        floorFlushSeconds += f.flush;
        state.SetIterationTime(t.update + t.paint);
    }
    const double frames = double(state.iterations());
    const auto perFrame = [&](double s) { return frames > 0 ? s * 1e6 / frames : 0; };
    const double gameSeconds = updateSeconds + paintSeconds;
    state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / frames : 0;
    const std::string what = std::to_string(chars) + " characters" + (withBag ? " and the bag tab" : "");
    if (allocations != 0) benchmain::fail(what + ": the frame allocated", std::to_string(double(allocations) / frames) + " times");
    if (!stepFailure.empty()) benchmain::fail(what + ": a step of the frame failed", stepFailure);
    if (withBag) {
        state.counters["allocs_panel_per_frame"] = frames > 0 ? double(panelAllocations) / frames : 0;
        if (panelAllocations != 0)
            benchmain::fail(what + ": the panel's paint allocated", std::to_string(double(panelAllocations) / frames) + " times");
    }
    constexpr double kScreen = double(kW) * kH;
    state.counters["px_plain"] = px.plain;
    state.counters["px_flipped"] = px.flipped;
    state.counters["px_fill"] = px.fill;
    state.counters["px_geometry"] = px.geometry;
    state.counters["px_screens"] = px.total() / kScreen;
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["calls_draw"] = double(tally.draws);
    state.counters["calls_upload"] = double(tally.uploads);
    state.counters["differ_pixels"] = double(differ);
    state.counters["micros_update"] = perFrame(updateSeconds);
    state.counters["micros_paint"] = perFrame(paintSeconds);
    state.counters["micros_floor"] = perFrame(floorSeconds);
    state.counters["micros_flush"] = perFrame(flushSeconds);
    state.counters["micros_floor_flush"] = perFrame(floorFlushSeconds);
    state.counters["micros_own"] = ownSeconds * 1e6 / kOwnFrames;
    state.counters["micros_game"] = perFrame(gameSeconds);
    state.counters["ratio"] = floorSeconds > 0 ? gameSeconds / floorSeconds : 0;
}
void BM_BusyMap(benchmark::State& state) { busyMap(state, int(state.range(0)), false); }
BENCHMARK(BM_BusyMap)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyMapWithBag(benchmark::State& state) { busyMap(state, int(state.range(0)), true); }
BENCHMARK(BM_BusyMapWithBag)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
