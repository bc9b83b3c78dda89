// End to end against the test server's weather world: the map with its weather and scenery, the
// scenery image only the server has (asked for, shown and tinted), another player arriving and
// leaving by ship, the own departure with the held messages, the journey and its paid speed-up,
// and the arrival by ship on the next map. A second run over the same data folder reads the
// tinted images back instead of tinting again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dispatch/Controller.h"
#include "dispatch/SceneryHandlers.h"
#include "start/RadarScreen.h"
#include "world/RadarCard.h"
#include "host/Codec.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "support/WorldRoad.h"
#include "testserver/world/WeatherPart.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/ParticleSystem.h"
#include "world/ShipEffect.h"
#include "world/ShipTransportScr.h"

using testsupport::TestServerProcess;
using testserver::WeatherPart;

namespace {

// Fixture for two runs against a real server process. The hold flag, the ship list, the map and
// the image store are static, so the helpers read them directly, and whatever one test leaves
// there the next one would see.
class WeatherEndToEnd : public worldroad::WorldEndToEnd {
protected:
    // The flag is cleared after the base set-up and again in TearDown: a run that stops in the
    // middle of the own departure leaves it true, and the next client would then hold back its
    // messages.
    void SetUp() override {
        WorldEndToEnd::SetUp();
        Controller::holdMessages = false;
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        Controller::holdMessages = false;
    }
    // The name alone is not enough, since it can match while the map is still loading; checks made
    // at that moment could see half-filled tables.
    static bool onWeatherMap() { return TileMap::mapName == WeatherPart::kMapName && !Char::mapLoading; }
    // Returns the first matching ship or null. For the own ship the id is ignored, so callers pass
    // 0; for another player's ship the id must match. Null entries in the list are skipped.
    static std::shared_ptr<ShipEffect> shipOf(bool own, int32_t charId) {
        for (const auto& s : ShipEffect::ships)
            if (s && s->carriesOwnChar == own && (own || s->charId == charId)) return s;
        return nullptr;
    }
    // Reads a single pixel and drops the alpha byte, so two pixels of one colour compare equal
    // whatever their opacity, and black as well as transparent black gives 0.
    static int32_t pixelOf(const std::shared_ptr<Image>& image, int x, int y) {
        int32_t rgb = 0;
        image->getRGB(std::span<int32_t>(&rgb, 1), x, y, 1, 1);
        return rgb & 0xFFFFFF;
    }
};

}  // namespace

// The server plays a fixed story and the client must follow it in order: scenery, visitor, own
// departure, journey, next map. Each stage is waited for with runUntil, which runs the client
// until a condition holds, or with waitForLog, which watches the server's side. Later checks rely
// on what the earlier stages left, so stages can't be swapped.
TEST_F(WeatherEndToEnd, TheWeatherMapItsServerImageTheShipsAndTheJourney) {
    TestServerProcess server({"--world", WeatherPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "muagio01", "matkhau01"));
    ASSERT_TRUE(run.runUntil(onWeatherMap)) << "the weather map after the meadow";

    // The weather of the "beff" entries, the fog and the water overlay.
    std::multiset<int32_t> types;
    // Collected first because the order of the effects is not part of the test; a type that occurs
    // twice passes as well as one that occurs once.
    for (const auto& e : BgEffect::effects) types.insert(e->type);
    for (const int t : WeatherPart::kWeather) EXPECT_TRUE(types.count(t)) << "type " << t;
    EXPECT_TRUE(BgEffect::hasRain());
    EXPECT_TRUE(BgEffect::fogEnabled);
    // Waited for rather than checked at once, so the overlay may be set some frames after the map
    // is up.
    ASSERT_TRUE(run.runUntil([] { return BgEffect::waterOverlayId == WeatherPart::kWaterOverlay; }));

    // The scenery: six items on three layers; image 9 comes from the server and is tinted.
    ASSERT_EQ(TileMap::sceneryItems.size(), int32_t(std::size(WeatherPart::kRecords)));
    std::set<int> layers;
    for (const auto& item : TileMap::sceneryItems) layers.insert(item->layer);
    // Set equality works both ways: each of the three layers has at least one item, and no item
    // lies on another layer.
    EXPECT_EQ(layers, (std::set<int>{1, 2, 3}));
    ASSERT_TRUE(server.waitForLog("< scenery image 9"));
    // Ends only when both the received image and its tint for layer 1 are in the store. The width
    // test keeps an image of 4 pixels or less under key "9" from ending the wait early.
    ASSERT_TRUE(run.runUntil([] {
        const auto image = BgItem::imageStore.get("9");
        return image && image->getWidth() > 4 && BgItem::imageStore.get("9blend1");
    })) << "the server's image, tinted for its layer";
    const auto plain = BgItem::imageStore.get("9"), tinted = BgItem::imageStore.get("9blend1");
    EXPECT_EQ(plain->getWidth(), WeatherPart::kServerImageW);
    // Samples the middle column two thirds of the way down, in raw pixels: a raw size of 30 x 60
    // would give (15, 40). The same point is read from both images, so a difference can only come
    // from the tint.
    const int px = plain->getRawWidth() / 2, py = plain->getRawHeight() * 2 / 3;
    EXPECT_NE(pixelOf(plain, px, py), 0) << "the post of the lantern";
    EXPECT_NE(pixelOf(plain, px, py), pixelOf(tinted, px, py)) << "tile set 1 tints layer 1";
    // The zoom is part of both keys, so images of different zooms do not overwrite each other. At
    // zoom 1 the keys are "1bgItem9" and "x1blend9layer1".
    EXPECT_TRUE(Rms::loadBytes(std::to_string(DrawContext::zoom) + "bgItem9")) << "kept as received";
    EXPECT_TRUE(Rms::loadBytes("x" + std::to_string(DrawContext::zoom) + "blend9layer1")) << "the tint as PNG";
    run.frames(3);
    EXPECT_FALSE(run.h.savePng("weather-rain-fog-scenery").empty());

    // The visitor arrives by ship, gets out, and leaves again.
    ASSERT_TRUE(run.runUntil([] {
        const auto s = shipOf(false, WeatherPart::kVisitorId);
        return s && s->landed;
    })) << "the visitor's ship lands; ships " << ShipEffect::ships.size() << ", visitor "
        << (GameScr::findPlayer(WeatherPart::kVisitorId) ? "on the map" : "absent") << ", server: "
        << server.logLine("visitor") << " / " << [] {
               std::string d;
               for (const auto& s : ShipEffect::ships)
                   d += std::to_string(s->charId) + ":" + std::to_string(s->shipX) + "," + std::to_string(s->shipY) + "->" +
                        std::to_string(s->groundY) + " ";
               return d;
           }();
    const auto visitor = GameScr::findPlayer(WeatherPart::kVisitorId);
    ASSERT_TRUE(visitor);
    // The wait above stops as soon as the ship has landed; one more frame gives the visitor time
    // to step out before inTransport is read.
    run.frames(1);
    EXPECT_FALSE(visitor->inTransport) << "out of the ship";
    // Centres the view on the visitor for the picture. Near the left edge the difference turns
    // negative and is held at 0: with a view 320 wide, a visitor at x 100 gives -60, hence 0.
    GameScr::cameraX = std::max(0, WeatherPart::kVisitorX - GameScr::viewWidth / 2);
    run.frames(1);
    EXPECT_FALSE(run.h.savePng("weather-landed-ship").empty());
    ASSERT_TRUE(server.waitForLog("> the visitor leaves by ship"));
    // The log line above only says that the server has sent the departure. The client still has to
    // receive it and play the ship out before the player is removed, hence the second wait.
    ASSERT_TRUE(run.runUntil([] { return !GameScr::findPlayer(WeatherPart::kVisitorId); }))
        << "gone with its ship";

    // The own departure holds the messages (the journey among them) until the ship has left.
    ASSERT_TRUE(run.runUntil([] { return Controller::holdMessages.load(); }));
    // Must be set while the messages are still held, before the journey screen opens: that screen
    // offers the speed-up command, checked below, to a player with gems.
    Char::me()->gems = 2;
    bool journeyWhileShipOnMap = false;
    ASSERT_TRUE(run.runUntil([&] {
        // hasInstance() comes before instance(), so polling never reaches for a journey screen
        // that does not exist yet. The cast makes both sides pointers to the same base type.
        const bool journey = GameCanvas::currentScreen && ShipTransportScr::hasInstance() &&
                             GameCanvas::currentScreen.get() == static_cast<ScreenBase*>(&ShipTransportScr::instance());
        // Looks at the ship on the poll that first sees the journey screen. A ship at y -79 or
        // lower on the map counts as still there, one at -80 is above it, and a ship already
        // removed counts as gone.
        if (journey && shipOf(true, 0) && shipOf(true, 0)->shipY >= -79) journeyWhileShipOnMap = true;
        return journey;
    })) << "the journey screen";
    EXPECT_FALSE(journeyWhileShipOnMap) << "held until the ship was above the map";

    // Meanwhile: the battlefield came and went with its banner, the captcha was solved, the radar
    // cards were listed and changed.
    EXPECT_TRUE(server.waitForLog("> the captcha solved and the battlefield's result"));
    EXPECT_FALSE(GameScr::battlefield);
    // The battlefield itself is gone by now, so the last banner value is what is left to show that
    // its result arrived.
    EXPECT_EQ(SceneryHandlers::lastResultBanner, 1);
    EXPECT_TRUE(GameScr::codePadImage) << "the captcha's picture";
    EXPECT_EQ(GameScr::getInstance().codePadLetters, WeatherPart::kCaptchaLetters);
    EXPECT_FALSE(GameScr::getInstance().codePadMarker) << "the bubble burst: captcha mode over";
    ASSERT_EQ(RadarScreen::allCards.size(), 2);
    const auto cardB = RadarCard::findCard(&RadarScreen::allCards, WeatherPart::kCardB);
    ASSERT_TRUE(cardB);
    EXPECT_EQ(cardB->level, WeatherPart::kCardBLevel);
    EXPECT_EQ(RadarScreen::cardsInUse.size(), 1);
    EXPECT_EQ(Char::me()->auraId, WeatherPart::kOwnAura);
    EXPECT_EQ(Char::me()->setEffectId, WeatherPart::kOwnSetEffect);
    EXPECT_TRUE(Char::moveLocked);
    auto& journey = ShipTransportScr::instance();
    EXPECT_EQ(journey.totalSeconds, WeatherPart::kJourneySeconds);
    ASSERT_TRUE(journey.cmdCenter) << "\"Tăng tốc\" for a player with gems";
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("weather-journey").empty());
    // The actions are called directly instead of through keys: the first asks, the second
    // confirms. Confirming only sets speedingUp; the request goes out when the ship reaches the
    // end, which sets speedUpSent, and the server's log then proves that it arrived.
    journey.onAction(ShipTransportScr::ACTION_SPEED_UP, {});
    journey.onAction(ShipTransportScr::ACTION_YES, {});
    EXPECT_TRUE(journey.speedingUp);
    ASSERT_TRUE(run.runUntil([&] { return journey.speedUpSent; })) << "the ship reaches the end";
    ASSERT_TRUE(server.waitForLog("< the journey's speed-up"));

    // The next map, reached by ship.
    ASSERT_TRUE(run.runUntil([] {
        // The map id can change before loading ends and before the game screen replaces the
        // journey, so all three are required together.
        return TileMap::mapId == WeatherPart::kNextMapId && !Char::mapLoading && GameCanvas::currentScreen == GameScr::instance;
    })) << "the next map";
    EXPECT_TRUE(TileMap::sceneryItems.size() == 0);
    EXPECT_FALSE(BgEffect::hasRain()) << "the weather stays behind";
    // Landing and stepping out are separate steps; the arrival is complete only when both are
    // done.
    ASSERT_TRUE(run.runUntil([] { return shipOf(true, 0) && shipOf(true, 0)->landed && !Char::me()->inTransport; }))
        << "the arrival ship lets the character out";
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("weather-arrival").empty());
}

// Two clients run one after the other in the same process. Static state is wiped between them
// while the storage stays, so a tinted image in the second run can be traced to the stored file.
TEST_F(WeatherEndToEnd, TheNextRunReadsTheTintedImagesBackFromStorage) {
    TestServerProcess server({"--world", WeatherPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    std::string tintKey;
    {
        // The block ends the first client's life before the static state is reset beneath it.
        starttest::ClientRun run;
        worldroad::WorldRoad road(server);
        ASSERT_TRUE(road.enterWorld(run, "muagio02", "matkhau02"));
        ASSERT_TRUE(run.runUntil(onWeatherMap));
        ASSERT_TRUE(BgItem::imageStore.get("1blend1")) << "the resource image of layer 1, tinted";
        tintKey = "x" + std::to_string(DrawContext::zoom) + "blend1layer1";
        ASSERT_TRUE(Rms::loadBytes(tintKey));
        // A marker in place of the stored tint: the next run shows it only if it reads storage.
        host::PixelBuffer marker(8, 8);
        // Uniform magenta in a size of 8 x 8 gives two independent signs, width and colour, so the
        // result can't be mistaken for a freshly made tint.
        for (auto& p : marker.px) p = {0xFF, 0x00, 0xFF, 255};
        const auto png = host::encodePng(marker);
        ASSERT_TRUE(png);
        // Written under the key of the real tint, in the same PNG form, so the second run reads it
        // by its normal path.
        ASSERT_TRUE(Rms::saveBytes(tintKey, std::vector<int8_t>(png->begin(), png->end())));
        // Both connections are closed while the first run still exists, so the second login starts
        // on new ones.
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
    }
    starttest::resetStartState();
    worldroad::resetWorld();
    Controller::holdMessages = false;
    // The first run's images must not survive in memory: its "1blend1" would be found there and
    // the stored marker would never be read.
    BgItem::resetState();
    // Keeps the data folder as the first run left it; clearing it would delete the marker and
    // force a new tint.
    starttest::ClientRun second({.clearStore = false});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(second, "muagio03", "matkhau03", false, "Mây Chiều"));
    ASSERT_TRUE(second.runUntil(onWeatherMap));
    const auto tinted = BgItem::imageStore.get("1blend1");
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->getRawWidth(), 8) << "read back, not tinted again";
    // Any point inside the 8 x 8 marker would do, as its colour is uniform.
    EXPECT_EQ(pixelOf(tinted, 2, 2), 0xFF00FF);
}
