/*
 * Turns resources, encoded bytes, packed colours and regions of other images into textures wrapped
 * in an Image. A resource scaled for the zoom first gets only a texture of the right size; a
 * deferred job fills it at the first draw and can rebuild it later from the same path. Other
 * threads post a request to one shared slot and wait, while serveRequest on the main thread runs
 * the matching createImage and hands the result back. Without a drawing surface the makers give no
 * image, an image without texture or, for a scaled resource, an exception.
 */
#include "media/Image.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "base/DebugLog.h"
#include "base/Guard.h"
#include "base/JobSlot.h"
#include "base/SystemUtil.h"
#include "host/Codec.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "media/DrawContext.h"
#include "media/TextureFallback.h"

namespace {

host::Surface* surfaceOrNull() { return host::services().surface.get(); }

// The raw size is taken from the texture itself, so the two cannot disagree at this point. An
// absent texture gives no image.
ImagePtr withTexture(host::TexturePtr tex) {
    if (!tex) return nullptr;
    auto img = std::make_shared<Image>();
    img->rawWidth = tex->width();
    img->rawHeight = tex->height();
    img->texture = std::move(tex);
    Image::applyTextureSettings(img->texture);
    return img;
}

// Being noreturn, it lets callers use the pointer they have just tested without another branch.
[[noreturn]] void missing(std::string_view path) {
    throw std::runtime_error("NULL POINTER EXCEPTION AT Image __createImage " + std::string(path));
}

// The picture scaled to w x h into out's pixels: one not made yet is scaled from its decoded
// pixels, so its full size never becomes a texture; a made one through the renderer. The full-size
// picture then goes when it served only this copy (the resources' cache is its one other holder):
// its pixels and its GPU copy are freed, and a later load decodes it afresh.
void scaleInto(const host::TexturePtr& source, int32_t w, int32_t h, host::Texture& out) {
    std::optional<host::PixelBuffer> decoded = source->scaledPixels(w, h);
    host::TexturePtr viaRenderer;
    host::PixelBuffer* scaled = decoded ? &*decoded : nullptr;
    // viaRenderer is declared outside this line because scaled points into its pixels and they
    // must live until they are adopted or copied below.
    if (!scaled && (viaRenderer = Image::scaleTexture(source, w, h))) scaled = &viaRenderer->pixels();
    // Adopting hands the buffer over without a copy. When that is refused, the same buffer is
    // copied row by row from the top, which relies on a refusal leaving it intact.
    if (scaled && !out.adoptPixels(std::move(*scaled)))
        out.writePixels(scaled->px.data(), scaled->w, scaled->h, host::RowOrder::TopDown);
    // The caller's reference and the cache's make 2. An Image that shows the same picture unscaled
    // raises the count to 3 or more, and the picture then stays.
    if (source.use_count() <= 2) source->destroy();
}

// ---- the request slot ----

struct Request {
    // Only the fields of the posted kind are filled: path, bytes, or w and h for a blank image. A
    // region uses source and all the numbers, and an empty image uses nothing.
    std::string path;
    std::vector<uint8_t> bytes;
    ImagePtr source;
    int32_t x = 0, y = 0, w = 0, h = 0, transform = 0;
};

// Made on first use; the language guarantees a single construction even when two threads arrive
// together.
JobSlot<Request, ImagePtr>& slot() {
    static JobSlot<Request, ImagePtr> s;
    return s;
}

// The path kind has no case here or in timeoutLine because post builds its text with the path in
// it. The default therefore stands for the blank image.
const char* refusalLine(int32_t kind) {
    switch (kind) {
        case Image::kRequestEmpty: return "CANNOT CREATE EMPTY IMAGE WHEN CREATING OTHER IMAGE";
        case Image::kRequestBytes: return "CANNOT CREATE IMAGE(FromArray) WHEN CREATING OTHER IMAGE";
        case Image::kRequestRegion: return "CANNOT CREATE IMAGE(FromSrcPart) WHEN CREATING OTHER IMAGE";
        default: return "CANNOT CREATE IMAGE(w,h) WHEN CREATING OTHER IMAGE";
    }
}

const char* timeoutLine(int32_t kind) {
    switch (kind) {
        case Image::kRequestEmpty: return "TOO LONG FOR CREATE EMPTY IMAGE";
        case Image::kRequestBytes: return "TOO LONG FOR CREATE IMAGE(FromArray)";
        case Image::kRequestRegion: return "TOO LONG FOR CREATE IMAGE(FromSrcPart)";
        default: return "TOO LONG FOR CREATE IMAGE(w,h)";
    }
}

// Claims the idle slot (compare-and-swap, so two threads never share it), hands the request over
// and waits; on time-out a request still waiting is withdrawn, one being made finishes unread.
ImagePtr post(int32_t kind, Request r) {
    auto& s = slot();
    // A busy slot is refused at once instead of queued, so the caller has to ask again itself.
    if (!s.claim()) {
        DebugLog::logError(kind == Image::kRequestPath
                               ? "CANNOT CREATE IMAGE " + r.path + " WHEN CREATING OTHER IMAGE"
                               : std::string(refusalLine(kind)));
        return nullptr;
    }
    // Copied before r is moved into the slot, since the time-out message below still needs it.
    const std::string path = r.path;
    s.post(kind, std::move(r));
    std::optional<ImagePtr> result = s.await(Image::requestPolls, Image::requestPollMs, true);
    // Two kinds of failure are kept apart: an empty optional means nobody answered in time, while
    // a null image inside it means the request was served but failed. Only the first is logged
    // here.
    if (!result) {
        DebugLog::logError(kind == Image::kRequestPath ? "TOO LONG FOR CREATE IMAGE " + path
                                                       : std::string(timeoutLine(kind)));
        return nullptr;
    }
    return std::move(*result);
}

}  // namespace

// ---- making images ----

ImagePtr Image::createImage() {
    auto img = std::make_shared<Image>();
    // Without a surface the caller still gets an Image, but its texture is null.
    if (host::Surface* s = surfaceOrNull()) img->texture = s->createTexture(1, 1);
    return img;
}

ImagePtr Image::fromResource(std::string_view path, bool scaled) {
    host::TexturePtr tex = TextureFallback::load(path);
    if (!tex) missing(path);
    if (scaled && DrawContext::zoom != 4 && path.find("/tx1/") == std::string_view::npos) {
        // The division comes first, so remainders are lost: a picture 50 wide at zoom 2 becomes 2
        // * (50 / 4) = 24, not 25. One narrower than 4 would become 0, and the lower limit of 1
        // keeps the texture valid.
        const int32_t w = std::max(1, DrawContext::zoom * (tex->width() / 4));
        const int32_t h = std::max(1, DrawContext::zoom * (tex->height() / 4));
        host::Surface* s = surfaceOrNull();
        host::TexturePtr smaller = s ? s->createTexture(w, h) : nullptr;
        // A texture that cannot be made, or an absent surface, raises the same exception as a
        // missing resource.
        if (!smaller) missing(path);
        // Scaled when first drawn, like the picture it comes from: loading costs the start nothing.
        smaller->defer([source = tex, w, h, name = std::string(path)](host::Texture& out) {
            // The captured source keeps the full-size picture alive until this job has run; it is
            // also one of the two references scaleInto allows for.
            scaleInto(source, w, h, out);
            out.commit();
            // Uploaded, the pixels go: they are scaled again from the picture should they be read.
            out.givePixelsBack([name, w, h](host::Texture& again) {
                // This job captures the name and not the texture, so it does not hold the
                // full-size picture in memory. If the resource no longer loads, nothing is
                // written.
                if (host::TexturePtr from = TextureFallback::load(name)) scaleInto(from, w, h, again);
            });
        });
        // From here on the raw size is that of the scaled texture, which is what getWidth and
        // getHeight divide by the zoom.
        tex = std::move(smaller);
    }
    return withTexture(std::move(tex));
}

ImagePtr Image::createImage(std::string_view path) { return fromResource(path, false); }

ImagePtr Image::createScaledImage(std::string_view path) { return fromResource(path, true); }

ImagePtr Image::createImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        DebugLog::logError("Create Image from byte array fail");
        return nullptr;
    }
    std::optional<host::PixelBuffer> px = host::decodeImage(bytes);
    host::Surface* s = surfaceOrNull();
    // The surface is asked only after decoding succeeded, because the texture takes its size from
    // the decoded picture.
    host::TexturePtr tex = (px && s) ? s->createTexture(px->w, px->h) : nullptr;
    if (!tex) {
        // No image rather than an empty one, so the caller's fallback runs.
        DebugLog::logError(std::string("CREAT IMAGE FROM ARRAY FAIL \n") +
                           (px ? "no texture of that size" : "the bytes do not decode"));
        return nullptr;
    }
    tex->adoptPixels(std::move(*px));
    tex->commit();
    return withTexture(std::move(tex));
}

ImagePtr Image::createImage(std::span<const int8_t> signedBytes, int32_t offset, int32_t length) {
    // The sum is formed in 64 bits: offset 2147483647 with length 1 would overflow 32 bits and
    // could slip past the test. A length of 0 passes and is refused by the overload for unsigned
    // bytes.
    if (offset < 0 || length < 0 || int64_t(offset) + length > int64_t(signedBytes.size())) return nullptr;
    // The same bits viewed unsigned: the decoder reads them in place.
    return createImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(signedBytes.data()) + offset,
                                                size_t(length)));
}

ImagePtr Image::createImage(int32_t width, int32_t height) {
    host::Surface* s = surfaceOrNull();
    if (!s || width <= 0 || height <= 0) return nullptr;
    host::TexturePtr tex = s->createTexture(width, height);
    if (!tex) return nullptr;
    // No pixels are set before the commit, so the texture goes up blank. Callers that draw into
    // it, such as createRGBImage, have to commit again.
    tex->commit();
    auto img = std::make_shared<Image>();
    img->texture = std::move(tex);
    img->rawWidth = width;
    img->rawHeight = height;
    return img;
}

ImagePtr Image::createRGBImage(std::span<const int32_t> values, int32_t width, int32_t height, bool) {
    ImagePtr img = createImage(width, height);
    if (!img) return nullptr;
    // Surplus values are ignored, and with too few the remaining pixels stay blank. The product is
    // formed in size_t so that large sizes do not overflow 32 bits.
    const size_t n = std::min(values.size(), size_t(width) * size_t(height));
    for (size_t k = 0; k < n; ++k) {
        const int32_t col = int32_t(k % size_t(width));
        const int32_t textureRow = int32_t(k / size_t(width));
        // setPixel counts rows from the top while the values start at the bottom row, hence the
        // flip. In an image 2 wide and 3 high, value 4 has column 0 and texture row 2, and lands
        // at y = 3 - 1 - 2 = 0, the top.
        img->texture->setPixel(col, height - 1 - textureRow, host::toRgba8(colourOf(values[k])));
    }
    img->texture->commit();
    return img;
}

ImagePtr Image::createImage(const ImagePtr& source, int32_t x, int32_t y, int32_t width, int32_t height,
                            int32_t transform) {
    if (!source || !source->texture) return nullptr;
    host::Surface* s = surfaceOrNull();
    host::TexturePtr tex = (s && width > 0 && height > 0) ? s->createTexture(width, height) : nullptr;
    if (!tex) return nullptr;
    const host::Texture& from = *source->texture;
    for (int32_t j = 0; j < height; ++j) {
        for (int32_t i = 0; i < width; ++i) {
            // Mirroring changes only the column that is read. With x = 10 and width = 4, target
            // columns 0 to 3 read source columns 13, 12, 11 and 10.
            const int32_t col = transform == 2 ? x + width - 1 - i : x + i;
            tex->setPixel(i, j, from.readPixel(col, y + j));
        }
    }
    tex->commit();
    return withTexture(std::move(tex));
}

// No pixels are copied, so a change to the texture shows in both images. An absent source gives an
// Image with no texture and size 0.
ImagePtr Image::createImage(const ImagePtr& source) {
    auto img = std::make_shared<Image>();
    if (source) {
        img->texture = source->texture;
        img->rawWidth = source->rawWidth;
        img->rawHeight = source->rawHeight;
    }
    return img;
}

// ---- size and pixels ----

int32_t Image::getWidth() const { return rawWidth / DrawContext::zoom; }

// Integer division: a raw height of 50 at zoom 4 gives 12. The zoom must not be 0.
int32_t Image::getHeight() const { return rawHeight / DrawContext::zoom; }

std::vector<host::Rgba> Image::getPixels() const {
    std::vector<host::Rgba> out;
    if (!texture) return out;
    // Reads the whole texture in one call, and the order of the rows is kept in the result.
    const std::vector<host::Rgba8> px = texture->readPixels(host::RowOrder::BottomUp);
    out.reserve(px.size());
    for (const host::Rgba8& p : px) out.push_back(host::toRgba(p));
    return out;
}

// The block runs upward from y: with y = 5 and height = 3, the values hold rows 5, 4 and 3 in that
// order. Without a texture or with an empty size, values is left untouched.
void Image::getRGB(std::span<int32_t> values, int32_t x, int32_t y, int32_t width, int32_t height) const {
    if (!texture || width <= 0 || height <= 0) return;
    for (int32_t r = 0; r < height; ++r) {
        // Texture row rawHeight - 1 - y + r is the top-down row y - r.
        for (int32_t c = 0; c < width; ++c) {
            const size_t i = size_t(r) * size_t(width) + size_t(c);
            // The index grows by one with each step, so once it passes the end no later element
            // could fit either.
            if (i >= values.size()) return;
            const host::Rgba8 p = texture->readPixel(x + c, y - r);
            // The texel bytes times 255/255: what packing the read colour gives, without float steps.
            values[i] = (int32_t(p.r) << 16) | (int32_t(p.g) << 8) | int32_t(p.b);
        }
    }
}

// ---- texture helpers ----

void Image::applyTextureSettings(const host::TexturePtr& texture) {
    if (texture) texture->setFilter(host::Filter::Point);
}

void Image::applyTextureSettings(const ImagePtr& image) {
    if (image) applyTextureSettings(image->texture);
}

// The picture is drawn into a temporary render target and read back as a separate texture, which
// is why the target can be released before returning.
host::TexturePtr Image::scaleTexture(const host::TexturePtr& texture, int32_t width, int32_t height) {
    host::Surface* s = surfaceOrNull();
    if (!s || !texture || width <= 0 || height <= 0) return nullptr;
    host::RenderTargetPtr target = s->createRenderTarget(width, height);
    if (!target) return nullptr;
    s->blitIntoTarget(texture, target);
    host::TexturePtr out = target->readToTexture();
    target->release();
    return out;
}

// Alpha is fixed at 1, so the result is opaque whatever the top byte of rgb holds.
host::Rgba Image::colourOf(int32_t rgb) {
    return {DrawContext::channel(rgb, 16), DrawContext::channel(rgb, 8), DrawContext::channel(rgb, 0), 1.f};
}

std::vector<uint8_t> Image::toUnsignedBytes(std::span<const int8_t> signedBytes) {
    return SystemUtil::toUnsignedBytes(signedBytes);
}

std::vector<int8_t> Image::textAssetBytes(std::string_view path) {
    std::optional<host::Bytes> raw = host::resources().readBytes(path);
    // The exception leaves the method here, so raw can be dereferenced below.
    if (!raw) missing(path);
    host::Log::error("CHIEU DAI MANG BYTE IMAGE CREAT = " + std::to_string(raw->size()));
    return SystemUtil::toSignedBytes(*raw);
}

// ---- the request slot ----

ImagePtr Image::postCreateImage() { return post(kRequestEmpty, {}); }

ImagePtr Image::postCreateImage(const std::string& path) {
    Request r;
    r.path = path;
    return post(kRequestPath, std::move(r));
}

ImagePtr Image::postCreateImage(std::vector<uint8_t> bytes) {
    Request r;
    // The request owns its bytes, because a request already being made runs on after the waiting
    // caller has given up.
    r.bytes = std::move(bytes);
    return post(kRequestBytes, std::move(r));
}

ImagePtr Image::postCreateImage(const ImagePtr& source, int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t transform) {
    Request r;
    // The shared pointer keeps the source image alive until the request is done, even if the
    // caller drops its own.
    r.source = source;
    r.x = x;
    r.y = y;
    r.w = width;
    r.h = height;
    r.transform = transform;
    return post(kRequestRegion, std::move(r));
}

ImagePtr Image::postCreateImage(int32_t width, int32_t height) {
    Request r;
    r.w = width;
    r.h = height;
    return post(kRequestBlank, std::move(r));
}

// Runs on the thread that calls it, so that thread must be the one allowed to make textures. The
// lambda's return value is what await receives in post.
void Image::serveRequest() {
    slot().serve([](int32_t kind, const Request& r) -> ImagePtr {
        // A failed request answers no image.
        ImagePtr image;
        guard::run("Image.serveRequest", [&] {
            switch (kind) {
                case kRequestEmpty: image = createImage(); break;
                // A missing resource throws here. The guard around the switch ends the attempt
                // with image still empty, and the waiting thread gets a null image instead of a
                // time-out.
                case kRequestPath: image = createImage(r.path); break;
                case kRequestBytes: image = createImage(std::span<const uint8_t>(r.bytes)); break;
                case kRequestRegion: image = createImage(r.source, r.x, r.y, r.w, r.h, r.transform); break;
                case kRequestBlank: image = createImage(r.w, r.h); break;
                default: break;
            }
        });
        return image;
    });
}

int32_t Image::requestState() { return slot().state(); }
