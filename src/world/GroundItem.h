#pragma once
// An item lying on the map. Completed later with the items; for now the focus mark that image
// commands draw.
#include <memory>

class Image;

class GroundItem {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        flareImage = {};
    }

    // "/mainImage/myTexture2dflare.png"; loaded by the items' own code later, absent until then.
    inline static std::shared_ptr<Image> flareImage;
};
