#pragma once
// A texture: a CPU PixelBuffer (the authority, read and written freely) plus a GPU copy uploaded by
// commit(). Draws before a commit show the last committed pixels. A texture may be deferred: sized
// at once, its pixels made by a fill when first needed (drawn, read or written), on the main
// thread; until then it holds no pixels.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/Types.h"

namespace host {

enum class Filter { Point, Bilinear };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return cpu_.w; }
    int height() const { return cpu_.h; }
    uint64_t id() const { return id_; }

    // Out-of-range coordinates are ignored (reads give transparent black).
    void setPixel(int x, int y, Rgba8 c);
    Rgba8 readPixel(int x, int y) const;
    // Block from (0,0), clipped to the texture.
    void writePixels(const Rgba8* px, int w, int h, RowOrder order);
    // Takes a whole picture of the texture's size as its pixels, without a copy (a waiting fill or
    // given-back pixels are replaced); false, and nothing changes, when the sizes differ.
    bool adoptPixels(PixelBuffer&& px);
    std::vector<Rgba8> readPixels(RowOrder order) const;
    // r is in top-left coordinates; clipped to the texture.
    std::vector<Rgba8> readBlock(IntRect r, RowOrder order) const;
    const PixelBuffer& pixels() const {
        realize();
        return cpu_;
    }
    PixelBuffer& pixels() {
        realize();
        return cpu_;
    }

    // `fill` makes the pixels (and commits) when they are first needed; it runs once, on the
    // texture itself, its pixel buffer sized and blank (made transparent when first touched).
    using Fill = std::function<void(Texture&)>;
    void defer(Fill fill);
    bool deferred() const { return bool(fill_); }
    // Runs a waiting fill now (or gives a blank texture its transparent pixels, or makes given-back
    // pixels again); nothing otherwise. Main thread.
    void realize() const {
        if (fill_ || blank_ || restore_) makePixels();
    }
    // What a draw needs: a waiting fill run (the GPU copy made); given-back pixels stay given back.
    void prepareDraw() const {
        if (fill_) runFill();
    }
    // Gives the CPU pixels back once they are uploaded: `restore` makes the very same pixels again
    // (without committing) when they are next read or written. Its texture's fill calls it.
    void givePixelsBack(Fill restore);
    bool pixelsGivenBack() const { return bool(restore_); }

    // While the fill waits: the picture it would make, scaled to w x h, without making the
    // texture (a large picture shown smaller never becomes a texture of its full size). Given by
    // the texture's maker; nullopt without one, once the fill has run, or when it fails.
    using ScaledSource = std::function<std::optional<PixelBuffer>(int w, int h)>;
    void setScaledSource(ScaledSource source) { scaled_ = std::move(source); }
    std::optional<PixelBuffer> scaledPixels(int w, int h) const;

    // Uploads the CPU copy.
    virtual void commit() = 0;
    // Whether every texel of the last upload is opaque; false while that is not known.
    virtual bool opaque() const { return false; }
    // Point by default; edges always clamp.
    virtual void setFilter(Filter f) { filter_ = f; }
    Filter filter() const { return filter_; }
    // Frees GPU and CPU copies; afterwards isAlive() is false.
    virtual void destroy();
    bool isAlive() const { return alive_; }

protected:
    Texture(int w, int h);
    PixelBuffer cpu_;
    Filter filter_ = Filter::Point;
    bool alive_ = true;

    // Sized but without its pixels yet: all transparent black, made when first needed.
    mutable bool blank_ = false;

private:
    void makePixels() const;
    void runFill() const;

    mutable Fill fill_;
    mutable Fill restore_;
    ScaledSource scaled_;
    mutable bool reading_ = false;  // a fill runs because the pixels are read
    uint64_t id_;
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace host
