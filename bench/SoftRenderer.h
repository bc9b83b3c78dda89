#pragma once
// SDL's software renderer as the client makes it (batching on, blending as the client sets it), on
// a surface in memory, and the frame's pixels read back for the checks.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace benchsdl {

struct Renderer {
    int w, h;
    SDL_Window* window = nullptr;
    SDL_Surface* memory = nullptr;  // the window's surface, which the renderer draws on
    SDL_Renderer* r = nullptr;
    // SDL_CreateSoftwareRenderer never batches, whatever the hint says, while the client's renderer
    // (SDL_CreateRenderer with the hint set) always does: its draws are queued and drawn together
    // at the flush. So the renderer is made as the client's is, on a hidden window of SDL's dummy
    // video driver, whose surface is in memory in the client's usual window format.
    Renderer(int width, int height) : w(width), h(height) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("video");
        window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (!window) fail("window");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (r) memory = SDL_GetWindowSurface(window);
        if (!memory || memory->w != width || memory->h != height || memory->format->BytesPerPixel != 4 ||
            memory->pitch != width * 4)
            fail("renderer");
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ~Renderer() {
        if (r) SDL_DestroyRenderer(r);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

  private:
    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "benchmark renderer: no %s: %s\n", what, SDL_GetError());
        std::exit(1);
    }
};

// The frame's pixels, the window format's unused byte left out.
inline std::vector<uint32_t> pixelsOf(const Renderer& r) {
    SDL_RenderFlush(r.r);
    const auto* p = static_cast<const uint32_t*>(r.memory->pixels);
    const SDL_PixelFormat& f = *r.memory->format;
    const uint32_t used = f.Amask ? 0xFFFFFFFFu : (f.Rmask | f.Gmask | f.Bmask);
    std::vector<uint32_t> px(p, p + size_t(r.w) * size_t(r.h));
    for (uint32_t& v : px) v &= used;
    return px;
}

inline size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() > b.size() ? a.size() : b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace benchsdl
