#include "host/Texture.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "host/Log.h"

namespace host {
namespace {

std::atomic<uint64_t> nextTextureId{1};

// A texture whose CPU copy is gone (destroyed) or was never kept answers every read with
// transparent black; the size check keeps every index inside px.
bool inside(const PixelBuffer& b, int x, int y) {
    return x >= 0 && y >= 0 && x < b.w && y < b.h && b.px.size() == size_t(b.w) * size_t(b.h);
}

// Empties the pixels and frees their memory (assigning {} would keep it).
void dropPixels(PixelBuffer& b) { std::vector<Rgba8>().swap(b.px); }

}  // namespace

Texture::Texture(int w, int h) : id_(nextTextureId.fetch_add(1, std::memory_order_relaxed)) {
    // Sized, but blank until first needed: a texture deferred at once never holds zeroed pixels.
    cpu_.w = std::max(w, 0);
    cpu_.h = std::max(h, 0);
    blank_ = cpu_.w > 0 && cpu_.h > 0;
}

void Texture::defer(Fill fill) {
    if (!fill || !alive_) return;
    // No pixels until the fill: a picture that is never drawn costs no memory for them.
    dropPixels(cpu_);
    blank_ = false;
    fill_ = std::move(fill);
}

void Texture::givePixelsBack(Fill restore) {
    // A fill run for a read keeps its pixels: the reader wants them now.
    if (!restore || !alive_ || fill_ || reading_) return;
    dropPixels(cpu_);
    blank_ = false;
    restore_ = std::move(restore);
}

void Texture::makePixels() const {
    if (fill_) {
        reading_ = true;
        runFill();
        reading_ = false;
        return;
    }
    if (restore_) {
        Fill restore = std::move(restore_);
        restore_ = nullptr;
        auto& self = const_cast<Texture&>(*this);
        self.cpu_ = PixelBuffer(cpu_.w, cpu_.h);
        try {
            restore(self);
        } catch (const std::exception& e) {
            Log::error(std::string("texture: making the pixels again failed: ") + e.what());
        }
        return;
    }
    blank_ = false;
    const_cast<Texture&>(*this).cpu_.px.assign(size_t(cpu_.w) * size_t(cpu_.h), Rgba8{});
}

std::optional<PixelBuffer> Texture::scaledPixels(int w, int h) const {
    if (!fill_ || !scaled_) return std::nullopt;
    try {
        return scaled_(w, h);
    } catch (const std::exception& e) {
        Log::error(std::string("texture: scaling the picture failed: ") + e.what());
        return std::nullopt;
    }
}

void Texture::runFill() const {
    Fill fill = std::move(fill_);
    fill_ = nullptr;
    auto& self = const_cast<Texture&>(*this);  // no texture object is ever const itself
    // Blank, its transparent pixels made only if the fill touches them: a fill that hands over a
    // picture of its own never has a zeroed one beside it.
    dropPixels(self.cpu_);
    blank_ = cpu_.w > 0 && cpu_.h > 0;
    try {
        fill(self);
    } catch (const std::exception& e) {
        Log::error(std::string("texture: making the pixels failed: ") + e.what());
    }
    // The caller reads the pixels next: a fill that left them alone leaves them transparent.
    if (blank_) {
        blank_ = false;
        self.cpu_.px.assign(size_t(cpu_.w) * size_t(cpu_.h), Rgba8{});
    }
}

void Texture::setPixel(int x, int y, Rgba8 c) {
    realize();
    if (inside(cpu_, x, y)) cpu_.at(x, y) = c;
}

Rgba8 Texture::readPixel(int x, int y) const {
    realize();
    return inside(cpu_, x, y) ? cpu_.at(x, y) : Rgba8{};
}

void Texture::writePixels(const Rgba8* px, int w, int h, RowOrder order) {
    realize();
    if (!px || w <= 0 || h <= 0 || !inside(cpu_, 0, 0)) return;
    const int cw = std::min(w, cpu_.w), ch = std::min(h, cpu_.h);
    for (int j = 0; j < ch; ++j) {
        // BottomUp: block row j is texture row j counted from the bottom.
        const int y = order == RowOrder::TopDown ? j : cpu_.h - 1 - j;
        std::memcpy(&cpu_.at(0, y), px + size_t(j) * size_t(w), size_t(cw) * sizeof(Rgba8));
    }
}

bool Texture::adoptPixels(PixelBuffer&& px) {
    if (!alive_ || px.w != cpu_.w || px.h != cpu_.h || px.px.size() != size_t(px.w) * size_t(px.h)) return false;
    fill_ = nullptr;
    restore_ = nullptr;
    blank_ = false;
    cpu_ = std::move(px);
    return true;
}

std::vector<Rgba8> Texture::readPixels(RowOrder order) const { return readBlock({0, 0, cpu_.w, cpu_.h}, order); }

std::vector<Rgba8> Texture::readBlock(IntRect r, RowOrder order) const {
    realize();
    if (!inside(cpu_, 0, 0)) return {};
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + std::max(r.w, 0), cpu_.w), y1 = std::min(r.y + std::max(r.h, 0), cpu_.h);
    if (x1 <= x0 || y1 <= y0) return {};
    const int w = x1 - x0, h = y1 - y0;
    std::vector<Rgba8> out(size_t(w) * size_t(h));
    for (int j = 0; j < h; ++j) {
        // BottomUp: the block's bottom row comes first.
        const int y = order == RowOrder::TopDown ? y0 + j : y1 - 1 - j;
        std::memcpy(out.data() + size_t(j) * size_t(w), &cpu_.at(x0, y), size_t(w) * sizeof(Rgba8));
    }
    return out;
}

void Texture::destroy() {
    fill_ = nullptr;
    scaled_ = nullptr;
    restore_ = nullptr;
    blank_ = false;
    cpu_ = PixelBuffer();
    alive_ = false;
}

}  // namespace host
