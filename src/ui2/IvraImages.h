#pragma once
// The new interface's pictures: main images by file name ("ivraui/mainimage/"), tab icons and
// animation frames (effects) by number ("ivraui/tabicon/", "ivraui/vfx/"). Each is loaded through
// the image loader on first use and kept for the run; a failed load is logged ("Ivra UI image not
// found: …") and not cached, so it is tried again on the next request. Also the painters that the
// panels share: a three-piece bar with a repeated middle, and a nine-slice box. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class DrawContext;
class Image;

class IvraImages {
public:
    inline static const std::string mainImageFolder = "ivraui/mainimage/";
    inline static const std::string tabIconFolder = "ivraui/tabicon/";
    inline static const std::string effectFolder = "ivraui/vfx/";

    // Backslashes read as slashes; what follows the last slash, without a final ".png" (any case).
    // "ui\\a/b/Frame.PNG" gives "Frame".
    static std::string baseName(std::string_view name);
    // The main image of that name (any folder part and ".png" ignored), or none. A base name that
    // is empty, "." or ".." loads nothing.
    static std::shared_ptr<Image> getImage(std::string_view name);
    static std::shared_ptr<Image> getTabIcon(int32_t n);
    static std::shared_ptr<Image> getEffect(int32_t n);
    // Whether the effect is cached (a loaded one), without loading it.
    static bool hasEffect(int32_t n);

    // A bar of max(width, the three widths) from x, y: the middle piece repeated (never stretched)
    // between the caps, the last copy cut to the rest, then the caps over it. Nothing when any
    // piece is missing.
    static void drawBar(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                        const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t width, DrawContext& g);
    // max(wanted, the three widths); wanted when any piece is missing.
    static int32_t barWidth(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                            const std::shared_ptr<Image>& right, int32_t wanted);
    // The image as a w x h box: c = min(corner, half the smaller image side); the four corners
    // unscaled, the four edges and the centre stretched, the inside filled first when fill is set.
    // A box that cannot be cut (c < 1, 2c >= w or 2c >= h) gets the image once at its own size,
    // centred.
    static void drawNineSlice(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w,
                              int32_t h, int32_t corner, int32_t fillColour, bool fill);
    // The source rectangle stretched over the target one, only when all four sizes are positive.
    static void drawPiece(DrawContext& g, const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw,
                          int32_t sh, int32_t tx, int32_t ty, int32_t tw, int32_t th);

    // Forgets every cached image (they belong to the surface of the run that loaded them).
    static void resetState();

private:
    inline static std::unordered_map<std::string, std::shared_ptr<Image>> mainImages;
    inline static std::unordered_map<int32_t, std::shared_ptr<Image>> tabIcons;
    inline static std::unordered_map<int32_t, std::shared_ptr<Image>> effects;
};
