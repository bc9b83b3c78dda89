#pragma once
// SDL's software renderer over a surface in memory, as the drawing benchmarks use it: batching on,
// blending as the client sets it, and the frame's pixels read back for the checks.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace benchsdl {

struct Renderer {
    int w, h;
    SDL_Surface* memory;
    SDL_Renderer* r = nullptr;
    Renderer(int width, int height)
        : w(width), h(height), memory(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        r = SDL_CreateSoftwareRenderer(memory);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ~Renderer() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(memory);
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
};

inline std::vector<uint32_t> pixelsOf(const Renderer& r) {
    SDL_RenderFlush(r.r);
    const auto* p = static_cast<const uint32_t*>(r.memory->pixels);
    return {p, p + size_t(r.w) * size_t(r.h)};
}

inline size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() > b.size() ? a.size() : b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace benchsdl
