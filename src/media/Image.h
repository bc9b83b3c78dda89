#pragma once
// The client's one picture type: a texture of the drawing surface with its size in device pixels.
// Images come from packaged resources (unscaled, or drawn for zoom 4 and scaled to the current
// zoom), from PNG or JPEG bytes, blank, from packed RGB values or as a copy of a region of another
// image. Their logical size is the device size divided by the zoom. Textures are made on the main
// thread only; another thread asks for an image through the one request slot, which the entry
// object serves on every fixed tick.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Texture.h"
#include "host/Types.h"

class Image;
using ImagePtr = std::shared_ptr<Image>;

class Image {
public:
    // The pixels; owned by the image (textures of packaged resources are shared with their cache).
    host::TexturePtr texture;
    // Size of the texture in device pixels.
    int32_t rawWidth = 0;
    int32_t rawHeight = 0;

    // The requesting thread polls the slot this often and this many times (about 2.5 s).
    static constexpr int32_t requestPollMs = 5;
    static constexpr int32_t requestPolls = 500;
    // Request kinds as the slot shows them: 0 idle, 1 being made, 2 to 6 waiting.
    static constexpr int32_t kRequestEmpty = 2;
    static constexpr int32_t kRequestPath = 3;
    static constexpr int32_t kRequestBytes = 4;
    static constexpr int32_t kRequestRegion = 5;
    static constexpr int32_t kRequestBlank = 6;

    // ---- making images (main thread) ----
    // A new image with its 1 x 1 texture; rawWidth and rawHeight stay 0.
    static ImagePtr createImage();
    // The resource texture at path, unscaled. A path without texture throws std::runtime_error
    // "NULL POINTER EXCEPTION AT Image __createImage " + path; callers decide what that means.
    static ImagePtr createImage(std::string_view path);
    // A resource drawn for zoom 4, scaled to the current zoom unless the zoom is 4 or the path
    // holds "/tx1/" (tiles keep their stored size). Throws as createImage(path).
    static ImagePtr createScaledImage(std::string_view path);
    // Decoded from PNG or JPEG bytes; none when the bytes are absent, empty or do not decode, so
    // the caller's fallback runs.
    static ImagePtr createImage(std::span<const uint8_t> bytes);
    // The same over length bytes of a signed array from offset; none when they reach past its end.
    static ImagePtr createImage(std::span<const int8_t> signedBytes, int32_t offset, int32_t length);
    // A blank width x height image (transparent black); none when no texture of that size can be made.
    static ImagePtr createImage(int32_t width, int32_t height);
    // Opaque pixels from 0xRRGGBB values, each channel / 256; element k goes to column k mod width
    // of texture row k div width, row 0 being the bottom row. processAlpha is not used.
    static ImagePtr createRGBImage(std::span<const int32_t> values, int32_t width, int32_t height, bool processAlpha);
    // A copy of the region (x, y, width, height) of source (device pixels, top-left based);
    // transform 2 mirrors it left to right, every other code copies it unchanged.
    static ImagePtr createImage(const ImagePtr& source, int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t transform);
    // An image of the same size sharing source's texture.
    static ImagePtr createImage(const ImagePtr& source);

    // ---- size and pixels ----
    // Logical size: raw size / zoom, truncated.
    int32_t getWidth() const;
    int32_t getHeight() const;
    int32_t getRawWidth() const { return rawWidth; }
    int32_t getRawHeight() const { return rawHeight; }
    // Absent images have width and height 0.
    static int32_t getWidth(const ImagePtr& image) { return image ? image->getWidth() : 0; }
    static int32_t getHeight(const ImagePtr& image) { return image ? image->getHeight() : 0; }
    // All pixels as colours, in texture-row order (bottom row first).
    std::vector<host::Rgba> getPixels() const;
    // values[i] = element i (texture-row order) of the width x height block whose first texture
    // row is rawHeight - 1 - y and first column x, packed as 0xRRGGBB. A 1 x 1 read gives the pixel
    // (x, y) counted from the top-left. values must hold width x height elements.
    void getRGB(std::span<int32_t> values, int32_t x, int32_t y, int32_t width, int32_t height) const;

    // ---- texture helpers ----
    // Point sampling, clamped edges.
    static void applyTextureSettings(const host::TexturePtr& texture);
    static void applyTextureSettings(const ImagePtr& image);
    // A new texture of the given size holding texture drawn stretched (the surface's filtering);
    // none when it cannot be made.
    static host::TexturePtr scaleTexture(const host::TexturePtr& texture, int32_t width, int32_t height);
    static host::Rgba colourOf(int32_t rgb);
    static int32_t unsignedByte(int8_t b) { return b & 0xFF; }
    static std::vector<uint8_t> toUnsignedBytes(std::span<const int8_t> signedBytes);
    // The bytes of the resource at path; throws as createImage(path) when it is missing.
    static std::vector<int8_t> textAssetBytes(std::string_view path);

    // ---- the request slot (threads other than the main thread) ----
    // Each waits up to about 2.5 s for the main thread and gives none when the slot is busy or
    // the main thread did not serve it in time; a request still waiting is then withdrawn.
    static ImagePtr postCreateImage();
    static ImagePtr postCreateImage(const std::string& path);
    static ImagePtr postCreateImage(std::vector<uint8_t> bytes);
    static ImagePtr postCreateImage(const ImagePtr& source, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t transform);
    static ImagePtr postCreateImage(int32_t width, int32_t height);
    // Main thread, every fixed tick: makes the waiting request's image.
    static void serveRequest();
    // The slot's state word: 0 idle, 1 being made, 2 to 6 waiting (and the slot's own hand-over states).
    static int32_t requestState();

private:
    static ImagePtr fromResource(std::string_view path, bool scaled);
};

// One piece of an effect's sprite sheet: read as a signed byte id and unsigned bytes x, y, w, h
// (logical pixels).
struct ImagePiece {
    int32_t id = 0;
    int32_t x = 0, y = 0, w = 0, h = 0;
};
