#pragma once
// Weather and background effects. Completed later with the weather; for now the list the canvas
// empties and the least of what the map, its loading and its backgrounds call.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"

class DrawContext;

class BgEffect {
public:

    virtual ~BgEffect() = default;
    inline static ObjectList<std::shared_ptr<BgEffect>> effects;

    // ---- used by the map and its backgrounds (completed later with the weather) ----
    // The map y of the fog band.
    inline static int32_t fogY = 0;
    inline static bool fogEnabled = false;
    // Starts a weather or background effect of that type. Completed later: nothing yet.
    static void add(int32_t /*type*/) {}
    // Starts the water sparkles along map y in that colour. Completed later: nothing yet.
    static void addWater(int32_t /*colour*/, int32_t /*y*/) {}
    // The next painted water surface starts the sparkles again.
    static void resetWaterLine();
    // The water sparkles and the sky layer of the weather. Completed later: nothing yet.
    static void paintSparkles(DrawContext& /*g*/) {}
    static void paintSky(DrawContext& /*g*/) {}
    // The weather's layers in the game screen's frame (least; completed with the weather).
    static void paintShips(DrawContext& g);
    static void paintBack(DrawContext& g);
    static void paintFront(DrawContext& g);
    static void paintFog(DrawContext& g);

    static void resetState();
};
