/*
 * Stands between the program and fifteen SDL functions: a wrapper notes the arguments in a list
 * while recording is on, then passes the call to the real function. The switches recording and
 * dropDraws steer all of this, and a caller points recording at its own vector around one frame
 * and sets it back to null afterwards. replay walks such a list and calls the real functions
 * directly, so it adds nothing to a list and ignores dropDraws. tally and pixelsDrawn read the
 * same list without touching SDL, to tell what kind of work the frame was.
 */
#pragma once
// The SDL calls of a frame, recorded as the renderer received them and issued again as they were
// made: a benchmark's floor that does the very same SDL work with no game code around it.
// The functions are wrapped at link time (LINKER:--wrap, see CMakeLists.txt), so a program that
// includes this header must link with that list. Include it from the program's one source file:
// the wrappers are defined here.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

extern "C" {
// With the linker's wrap option for a symbol, a reference to SDL_X lands in __wrap_SDL_X, and
// __real_SDL_X reaches SDL's own function. These names are matched as plain symbols, hence the C
// linkage here and on the wrappers. The signatures have to agree with SDL's, since the linker does
// not compare types.
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_SetTextureScaleMode(SDL_Texture*, SDL_ScaleMode);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_SetRenderTarget(SDL_Renderer*, SDL_Texture*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);
}

namespace sdlrec {

// One call's arguments, in a single struct for all kinds; op says which fields count, and the rest
// keep their defaults. Rectangles, vertices and pixels are copied, because the caller's pointers
// need not outlive its call.
struct Call {
    enum Op {
        Copy, CopyF, CopyExF, Geometry, SetClip, ColorMod, AlphaMod, BlendMode, ScaleMode, DrawColor, DrawBlend,
        Target, Clear, FillF, Upload
    } op;
    // Neither pointer is owned: the renderer and textures must still exist when the list is
    // replayed.
    SDL_Renderer* r = nullptr;
    SDL_Texture* t = nullptr;
    // Whether the pointer argument was given. To SDL a null rectangle means the whole texture or
    // target, which a zeroed rectangle does not, so replay needs the flag to pass null again. The
    // single rectangle of a clip, a fill or an upload is kept as the destination.
    bool hasSrc = false, hasDst = false, hasCenter = false;
    SDL_Rect src{}, dst{};
    SDL_FRect dstF{};
    double angle = 0;
    SDL_FPoint center{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<uint8_t> bytes;  // an upload's pixels
    int pitch = 0;
    // Red, green, blue and alpha. An alpha mod uses only the last slot and a colour mod only the
    // first three.
    Uint8 c[4] = {};
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
};

// Calls are kept while it points at a list.
inline std::vector<Call>* recording = nullptr;
// While set, the draws (copies, geometry, fills, the clear) stop here and never reach SDL: what a
// frame costs on its own side, without the renderer's pixel work.
inline bool dropDraws = false;

// Needs recording to be set; the wrappers test it first. The reference points into the vector, so
// it holds only until the next call is recorded, as growth may move the elements.
inline Call& record(Call::Op op) {
    recording->push_back({});
    recording->back().op = op;
    return recording->back();
}

// Issues the recorded calls again, as they were made.
inline void replay(std::span<const Call> calls) {
    // Order matters: the state calls in the list set up the draws after them. State set before
    // recording began is not in the list, so the replay starts from whatever the renderer and
    // textures then hold.
    for (const Call& c : calls) {
        switch (c.op) {
            case Call::Copy:
                __real_SDL_RenderCopy(c.r, c.t, c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dst : nullptr);
                break;
            case Call::CopyF:
                __real_SDL_RenderCopyF(c.r, c.t, c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dstF : nullptr);
                break;
            case Call::CopyExF:
                __real_SDL_RenderCopyExF(c.r, c.t, c.hasSrc ? &c.src : nullptr, c.hasDst ? &c.dstF : nullptr, c.angle,
                                         c.hasCenter ? &c.center : nullptr, c.flip);
                break;
            case Call::Geometry:
                // Without indices SDL takes the vertices in order, three to a triangle; null asks
                // for that, as the first call did.
                __real_SDL_RenderGeometry(c.r, c.t, c.vertices.data(), int(c.vertices.size()),
                                          c.indices.empty() ? nullptr : c.indices.data(), int(c.indices.size()));
                break;
            case Call::SetClip: __real_SDL_RenderSetClipRect(c.r, c.hasDst ? &c.dst : nullptr); break;
            case Call::ColorMod: __real_SDL_SetTextureColorMod(c.t, c.c[0], c.c[1], c.c[2]); break;
            case Call::AlphaMod: __real_SDL_SetTextureAlphaMod(c.t, c.c[3]); break;
            case Call::BlendMode: __real_SDL_SetTextureBlendMode(c.t, c.mode); break;
            case Call::ScaleMode: __real_SDL_SetTextureScaleMode(c.t, c.scale); break;
            case Call::DrawColor: __real_SDL_SetRenderDrawColor(c.r, c.c[0], c.c[1], c.c[2], c.c[3]); break;
            case Call::DrawBlend: __real_SDL_SetRenderDrawBlendMode(c.r, c.mode); break;
            case Call::Target: __real_SDL_SetRenderTarget(c.r, c.t); break;
            case Call::Clear: __real_SDL_RenderClear(c.r); break;
            case Call::FillF: __real_SDL_RenderFillRectF(c.r, c.hasDst ? &c.dstF : nullptr); break;
            case Call::Upload:
                __real_SDL_UpdateTexture(c.t, c.hasDst ? &c.dst : nullptr, c.bytes.data(), c.pitch);
                break;
        }
    }
}

// How many of the calls draw (copies, geometry, fills) and how many upload pixels.
struct Tally {
    size_t draws = 0, uploads = 0, state = 0;
};
// A list of a clear, a clip, a copy and an upload gives draws 2, uploads 1, state 1.
inline Tally tally(const std::vector<Call>& calls) {
    Tally t;
    for (const Call& c : calls) {
        switch (c.op) {
            case Call::Copy: case Call::CopyF: case Call::CopyExF: case Call::Geometry: case Call::FillF:
            case Call::Clear: ++t.draws; break;
            case Call::Upload: ++t.uploads; break;
            // What neither draws nor uploads: clip, mods, modes, draw colour and target.
            default: ++t.state; break;
        }
    }
    return t;
}

// The pixels the calls cover, each draw cut to the clip then in force and to the w x h target, by
// kind: plain copies, flipped or turned copies, fills (the clear counts as one of the screen) and
// geometry (its bounding box). What overdraw costs: every covered pixel is read and written.
struct Pixels {
    double plain = 0, flipped = 0, fill = 0, geometry = 0;
    double total() const { return plain + flipped + fill + geometry; }
};
inline Pixels pixelsDrawn(std::span<const Call> calls, int w, int h) {
    Pixels px;
    // Until the list sets a clip, the whole w x h area is in force.
    SDL_FRect clip{0, 0, float(w), float(h)};
    const auto area = [&](SDL_FRect r) {
        // A negative size is turned round to the same area: x 10 with width -4 becomes x 6 with
        // width 4.
        if (r.w < 0) r.x += r.w, r.w = -r.w;
        if (r.h < 0) r.y += r.h, r.h = -r.h;
        const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
        const float x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
        // Both extents must be positive. Without the test, a rectangle off the clip in both
        // directions would multiply two negative extents into a positive area. On a 960 wide
        // screen, a 20 x 10 draw at x 950, y 0 runs from 950 to 960 and counts 10 * 10 = 100.
        return x1 > x0 && y1 > y0 ? double(x1 - x0) * double(y1 - y0) : 0.0;
    };
    const SDL_FRect screen{0, 0, float(w), float(h)};
    for (const Call& c : calls) {
        switch (c.op) {
            case Call::SetClip:
                // A null rectangle lifts the clip, so the whole screen is in force again.
                clip = c.hasDst ? SDL_FRect{float(c.dst.x), float(c.dst.y), float(c.dst.w), float(c.dst.h)} : screen;
                break;
            case Call::Copy:
                px.plain += area(c.hasDst ? SDL_FRect{float(c.dst.x), float(c.dst.y), float(c.dst.w), float(c.dst.h)} : screen);
                break;
            case Call::CopyF: px.plain += area(c.hasDst ? c.dstF : screen); break;
            // A copy with neither flip nor angle counts as plain, though it came through the Ex
            // call. A turned one is measured by its rectangle before the turn.
            case Call::CopyExF:
                (c.flip == SDL_FLIP_NONE && c.angle == 0 ? px.plain : px.flipped) += area(c.hasDst ? c.dstF : screen);
                break;
            case Call::FillF: px.fill += area(c.hasDst ? c.dstF : screen); break;
            // Not cut to the clip, because SDL_RenderClear ignores it: at 960 x 640 a clear counts
            // 614400.
            case Call::Clear: px.fill += double(w) * double(h); break;
            case Call::Geometry: {
                // The bounds start from the first vertex, so there must be one.
                if (c.vertices.empty()) break;
                float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
                for (const SDL_Vertex& v : c.vertices) {
                    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
                }
                // The box can exceed what is painted: a triangle at (0,0), (10,0), (0,10) counts
                // 100 while it covers 50.
                px.geometry += area({x0, y0, x1 - x0, y1 - y0});
                break;
            }
            default: break;
        }
    }
    return px;
}

}  // namespace sdlrec

extern "C" {
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    // Tested before recording, so a dropped draw is not listed either. 0 is SDL's success, and the
    // caller carries on as if it had drawn.
    if (sdlrec::dropDraws) return 0;
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::Copy);
        // The pointers turn into flags here: true when not null.
        c.r = r, c.t = t, c.hasSrc = src, c.hasDst = dst;
        if (src) c.src = *src;
        if (dst) c.dst = *dst;
    }
    return __real_SDL_RenderCopy(r, t, src, dst);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (sdlrec::dropDraws) return 0;
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::CopyF);
        c.r = r, c.t = t, c.hasSrc = src, c.hasDst = dst;
        if (src) c.src = *src;
        if (dst) c.dstF = *dst;
    }
    return __real_SDL_RenderCopyF(r, t, src, dst);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                             const SDL_FPoint* center, SDL_RendererFlip flip) {
    if (sdlrec::dropDraws) return 0;
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::CopyExF);
        c.r = r, c.t = t, c.hasSrc = src, c.hasDst = dst, c.hasCenter = center, c.angle = angle, c.flip = flip;
        if (src) c.src = *src;
        if (dst) c.dstF = *dst;
        // A null centre means SDL turns the copy about the middle of its destination; the flag
        // keeps that case apart from a centre at (0,0).
        if (center) c.center = *center;
    }
    return __real_SDL_RenderCopyExF(r, t, src, dst, angle, center, flip);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (sdlrec::dropDraws) return 0;
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::Geometry);
        c.r = r, c.t = t;
        // The arrays are copied only when present and not empty, while the real call below gets
        // the arguments untouched.
        if (v && nv > 0) c.vertices.assign(v, v + nv);
        if (idx && ni > 0) c.indices.assign(idx, idx + ni);
    }
    return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}
// Clip, mods, modes, colour and target are state, not draws: they reach SDL even while dropDraws
// is set.
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::SetClip);
        c.r = r, c.hasDst = rect;
        if (rect) c.dst = *rect;
    }
    return __real_SDL_RenderSetClipRect(r, rect);
}
int __wrap_SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::ColorMod);
        c.t = t, c.c[0] = r, c.c[1] = g, c.c[2] = b;
    }
    return __real_SDL_SetTextureColorMod(t, r, g, b);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::AlphaMod);
        c.t = t, c.c[3] = a;
    }
    return __real_SDL_SetTextureAlphaMod(t, a);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::BlendMode);
        c.t = t, c.mode = mode;
    }
    return __real_SDL_SetTextureBlendMode(t, mode);
}
int __wrap_SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::ScaleMode);
        c.t = t, c.scale = mode;
    }
    return __real_SDL_SetTextureScaleMode(t, mode);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::DrawColor);
        c.r = r, c.c[0] = cr, c.c[1] = cg, c.c[2] = cb, c.c[3] = ca;
    }
    return __real_SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::DrawBlend);
        c.r = r, c.mode = mode;
    }
    return __real_SDL_SetRenderDrawBlendMode(r, mode);
}
int __wrap_SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::Target);
        // A null texture means the default target, and is kept as it is for the replay.
        c.r = r, c.t = t;
    }
    return __real_SDL_SetRenderTarget(r, t);
}
int __wrap_SDL_RenderClear(SDL_Renderer* r) {
    if (sdlrec::dropDraws) return 0;
    if (sdlrec::recording) sdlrec::record(sdlrec::Call::Clear).r = r;
    return __real_SDL_RenderClear(r);
}
int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (sdlrec::dropDraws) return 0;
    if (sdlrec::recording) {
        auto& c = sdlrec::record(sdlrec::Call::FillF);
        c.r = r, c.hasDst = rect;
        if (rect) c.dstF = *rect;
    }
    return __real_SDL_RenderFillRectF(r, rect);
}
int __wrap_SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    // An upload is listed only if it has pixels and a positive pitch; the real call is made either
    // way, dropDraws or not.
    if (sdlrec::recording && pixels && pitch > 0) {
        int h = 0;
        if (rect) h = rect->h;
        else SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
        auto& c = sdlrec::record(sdlrec::Call::Upload);
        c.t = t, c.hasDst = rect, c.pitch = pitch;
        if (rect) c.dst = *rect;
        const auto* p = static_cast<const uint8_t*>(pixels);
        // Whole rows are kept at the source's pitch, padding included, so the replay can pass the
        // same pitch: 32 rows at pitch 256 are 8192 bytes.
        if (h > 0) c.bytes.assign(p, p + size_t(pitch) * size_t(h));
    }
    return __real_SDL_UpdateTexture(t, rect, pixels, pitch);
}
}
