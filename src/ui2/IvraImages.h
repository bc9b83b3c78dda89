#pragma once
// The new interface's images, loaded by name from "ivraui/mainimage/" on first use and kept for the
// run, and the nine-slice box painter. Completed later with the new interface (tab icons, effects
// and the bar painter).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class DrawContext;
class Image;

class IvraImages {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // What follows the last "/" (or "\"), without a final ".png" in any case.
    static std::string baseName(std::string_view name);
    // The main image, or none when it cannot be loaded (logged; a miss is not cached).
    static std::shared_ptr<Image> getImage(std::string_view name);
    // The image as a w x h box: corners of min(corner, half the smaller side) unscaled, edges and
    // centre stretched, the centre filled first with fill; too small a box gets the image once,
    // centred.
    static void drawNineSlice(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w,
                              int32_t h, int32_t corner, int32_t fillColour, bool fill);
    static void drawPiece(DrawContext& g, const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw,
                          int32_t sh, int32_t tx, int32_t ty, int32_t tw, int32_t th);

private:
    inline static std::map<std::string, std::shared_ptr<Image>> cache;
};
