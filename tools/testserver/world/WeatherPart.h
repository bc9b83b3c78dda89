#pragma once
// The weather world (--world weather): after the meadow the world sends a map with rain, leaves,
// stars, a crossing ship, water sparkles under an overlay and fog, scenery on three layers with
// one image that only the server has (it answers the client's request -32 with it); another
// player then arrives by ship and leaves again (meanwhile a battlefield with its result, a
// captcha and radar cards); then the own character departs by ship, the
// journey (-105) runs, and its speed-up request (-105) is answered with the next map, where the
// character arrives by ship. The data set's scenery templates are the world's in every world.
#include "testserver/World.h"

namespace testserver {

class WeatherPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "weather";
    const char* name() const override { return "weather"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    // The weather map: the generated meadow under another name, tile set 1.
    static constexpr int kMapId = 5;
    static constexpr const char* kMapName = "Đồng Mưa Gió";
    // The "beff" types: rain, leaves, stars, the crossing ship, the fog's scroll.
    static constexpr int kWeather[5] = {0, 1, 4, 8, 14};
    static constexpr int kWaterOverlay = 1;
    // Scenery templates (image, layer, dx, dy) and the records placed on the map (template,
    // column, row). Image 9 only the server has.
    struct Template {
        int image, layer, dx, dy;
    };
    static constexpr Template kTemplates[5] = {{1, 1, 0, 8}, {2, 2, 0, 0}, {3, 3, 0, 16}, {9, 1, 0, 4}, {4, 2, 0, 8}};
    struct Record {
        int templateId, column, row;
    };
    static constexpr Record kRecords[6] = {{0, 16, 8}, {1, 19, 8}, {2, 24, 8}, {3, 27, 8}, {4, 13, 8}, {0, 30, 8}};
    static constexpr int kServerImage = 9, kServerImageW = 36, kServerImageH = 44;
    // The other player who comes and goes by ship.
    static constexpr int32_t kVisitorId = 7301;
    static constexpr const char* kVisitorName = "Khách Mây";
    static constexpr int kVisitorX = 14 * 24 + 12;
    // While the visitor comes and goes: a battlefield on this map that the own side wins, a
    // captcha that is solved, and two radar cards (the second raised to level 2, the own
    // character's aura and set effect by card).
    static constexpr int kBattleResult = 1;
    static constexpr const char* kCaptchaLetters = "QWERT";
    static constexpr int kCardA = 21, kCardB = 22, kCardBLevel = 2, kOwnAura = 3, kOwnSetEffect = 2;
    // The journey: 60 seconds by ship.
    static constexpr int kJourneySeconds = 60;
    // The next map: the generated movement map, entered at the top by ship.
    static constexpr int kNextMapId = 8, kNextTileSet = 3, kNextX = 4 * 24 + 12;

    static Body weatherMap();
    static Body nextMap();
    static ByteVec serverImage(int zoom);
    // A small white picture of the zoom with dark strokes: a code pad's picture.
    static ByteVec captchaPicture(int zoom);
    static Body radarCards();

private:
    bool visitsStarted_ = false;
};

}  // namespace testserver
