#pragma once
// One weather or scenery animation of the current map: rain, falling leaves or snow, stars,
// drifting dots, a ship crossing the sky, sparkles on water, lightning and the fog band. Each is a
// set of particles (or one ship) updated once per tick and drawn at fixed points of the world
// paint. The particle arrays are sized once at construction: updates and paints allocate nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ObjectList.h"

class DrawContext;
class Image;

class BgEffect {
public:
    // The types; other values have no particles and draw nothing.
    static constexpr int32_t RAIN = 0, LEAVES_1 = 1, LEAVES_2 = 2, LIGHTNING = 3, STARS = 4, LEAVES_3 = 5,
                             LEAVES_4 = 6, LEAVES_5 = 7, SHIP = 8, DOTS = 9, WATER = 10, SNOW = 11,
                             RAIN_LARGE = 12, NOTHING = 13, FOG_SCROLL = 14, SMALL_LEAVES = 15;
    // The small image that type 15 draws its leaves from.
    static constexpr int32_t kSmallLeafImage = 11120;
    static constexpr int32_t kFogWidth = 287;
    static constexpr std::array<int32_t, 6> kTwinkle = {0, 1, 2, 1, 0, 0};

    explicit BgEffect(int32_t type);
    virtual ~BgEffect() = default;

    int32_t type = 0;
    int32_t count = 0;
    std::vector<int32_t> posX, posY, stepX, stepY, sizeClass, frameIndex, tickCount, twinkle;
    std::vector<uint8_t> landed;
    int32_t dotCount = 0;
    // Type 8 only.
    int32_t shipX = 0, shipY = 0, shipRoute = 0, shipSpeed = 0, shipTransform = 0, shipWait = 1;
    bool shipMoving = false;
    int32_t fireFrame = 0, fireTicks = 0;
    // Type 10 only.
    int32_t colour = 0, yOffset = 0;

    void update();

    // ---- the list of the map ----
    inline static ObjectList<std::shared_ptr<BgEffect>> effects;
    // Speed classes shared by every effect of types 9 and 10 (the last one made replaces them).
    inline static std::vector<int32_t> speedClasses;
    inline static std::shared_ptr<Image> leafImage;
    inline static int32_t leafFrameSize = 16;
    inline static bool fogEnabled = false;
    inline static std::shared_ptr<Image> fogImage;
    inline static int32_t fogX = 0, fogY = 0, fogWidth = kFogWidth;
    inline static int32_t waterOverlayId = 0;
    inline static std::shared_ptr<Image> waterOverlayImage;

    // Unless low graphics is on, makes and appends an effect of that type.
    static void add(int32_t type);
    // Water sparkles in that colour at that vertical offset (also with low graphics).
    static void addWater(int32_t colour, int32_t yOffset);
    static bool hasRain();
    // The next painted water surface starts the sparkles again.
    static void resetWaterLine();
    static void setupFog();
    static void updateAll();

    // ---- the paint entry points, each over every effect of the list ----
    static void paintShips(DrawContext& g);
    static void paintBack(DrawContext& g);
    static void paintFront(DrawContext& g);
    // Stars and dots, in screen coordinates.
    static void paintSky(DrawContext& g);
    static void paintSparkles(DrawContext& g);
    static void paintFog(DrawContext& g);

    static void resetState();

private:
    bool isLeafType() const;
    void setupRain();
    void setupLeaves(bool snow);
    void newRoute();
    void updateRain();
    void updateLeaves();
    void updateStars();
    void updateShip();
    void updateDots();
    void updateWater();
    void paintLeaves(DrawContext& g, bool frontThird) const;
    void resize(int32_t n);
    static void loadImages();

};
