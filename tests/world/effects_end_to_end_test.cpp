// End to end against the test server process: the world's map brings its point effects; the one
// whose data only the server has is asked for once and drawn after the reply; the own character
// wears the effect the world puts on it; at the map's right edge the exit's label shows beside the
// effects, with a timed invite over the screen (saved as a screenshot).
#include <gtest/gtest.h>

#include "world/BgEffect.h"

#include <atomic>
#include <memory>
#include <string>

#include "core/Command.h"
#include "core/NoticeBox.h"
#include "game/TimedInvite.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "net/Cmd.h"
#include "net/RequestSender.h"
#include "support/WorldRoad.h"
#include "testserver/world/EffectsPart.h"
#include "world/BgItem.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/ParticleSystem.h"
#include "world/PopupBase.h"
#include "world/WorldPopup.h"

using testserver::EffectsPart;
using testsupport::TestServerProcess;

namespace {

class EffectsEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        // Counts the effect-data requests the client sends, passing every line on (the sink before
        // it is known before this one can run).
        previous_ = host::Log::setSink({});
        host::Log::setSink([this](host::LogLevel level, const std::string& line) {
            if (line == "SEND MSG: " + std::to_string(Cmd::EFFECT_DATA)) ++effectRequests_;
            if (previous_) previous_(level, line);
        });
    }
    void TearDown() override {
        host::Log::setSink(previous_);
        WorldEndToEnd::TearDown();
    }
    // The screen pixel (device) of a map point.
    static std::pair<int, int> onScreen(int x, int y) {
        const int z = DrawContext::zoom;
        return {(x - GameScr::cameraX) * z, (y - GameScr::cameraY) * z};
    }

    host::Log::Sink previous_;
    std::atomic<int> effectRequests_{0};
};

}  // namespace

TEST_F(EffectsEndToEnd, TheMapsEffectsShowAndTheServersDataIsAskedForOnceAndDrawnAfterItsReply) {
    TestServerProcess server;
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    // The client's information carries its zoom, for which the world draws the images it sends.
    RequestSender::clientInfoSource = [] {
        RequestSender::ClientInfo info;
        info.zoom = int8_t(DrawContext::zoom);
        return info;
    };
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "tinhvan02", "matkhau02"));

    // The map's six entries, and the own character's effect after the map.
    ASSERT_EQ(EffectList::effects.size(), 6);
    ASSERT_TRUE(run.runUntil([] { return Char::me()->findEffect(EffectsPart::kOwnEffect) != nullptr; }));
    const auto own = Char::me()->findEffect(EffectsPart::kOwnEffect);
    EXPECT_EQ(own->owner.lock(), Char::me());
    EXPECT_TRUE(own->paintInAnyState);

    // The server's data arrives after a while; it was asked for once, and stays asked for once.
    const int32_t serverOnly = EffectsPart::kServerOnly.id;
    ASSERT_TRUE(run.runUntil([&] {
        const auto d = Effect::findData(serverOnly);
        return d && d->image;
    }));
    run.frames(40);
    EXPECT_EQ(effectRequests_.load(), 1);
    EXPECT_FALSE(Effect::isRequestPending(serverOnly));
    const auto data = Effect::findData(serverOnly);
    EXPECT_EQ(data->frames.size(), 6u);
    EXPECT_EQ(data->image->getWidth(), 120) << "drawn for the client's zoom";
    // The permanent effects run on: none has left the list.
    EXPECT_EQ(EffectList::effects.size(), 6);

    // The own character steps beside the exit at the map's right edge; an invite comes in.
    auto me = Char::me();
    me->x = 1480;
    me->y = 240;
    GameScr::loadCamera(-1, -1);
    auto invite = std::make_shared<TimedInvite>();
    invite->setup("Lục Khách mời bạn vào nhóm", std::make_shared<Command>("Có", 12002),
                  std::make_shared<Command>("Không", 12003));
    GameScr::getInstance().timedInvite = invite;
    ASSERT_EQ(WorldPopup::popups.size(), 1);
    const auto label = WorldPopup::popups.get(0);
    ASSERT_TRUE(run.runUntil([&] { return label->shown && !label->offScreen; })) << "the exit's label shows";
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing; }));
    run.frames(3);
    ASSERT_EQ(GameScr::cameraX, 24 * 63 - 512);

    // The crystal the server sent is drawn at its point: violet or its light core (seen without the
    // weather).
    worldroad::clearWeather();
    run.frames(1);
    const auto [cx, cy] = onScreen(EffectsPart::kServerOnly.x, EffectsPart::kServerOnly.y - 14);
    const host::Rgba8 crystal = run.h.pixel(cx, cy);
    const bool violet = (crystal.r == 0x9A && crystal.g == 0x3A && crystal.b == 0xE8) ||
                        (crystal.r == 0xF0 && crystal.g == 0xD8 && crystal.b == 0xFF);
    EXPECT_TRUE(violet) << int(crystal.r) << "," << int(crystal.g) << "," << int(crystal.b);
    // The label's box darkens what is behind it.
    const int lift = GameCanvas::mapOffsetY;
    const auto [lx, ly] = onScreen(label->x + 2, label->y - lift + 2);
    const auto [ox, oy] = onScreen(label->x - 3, label->y - lift + 2);
    const host::Rgba8 in = run.h.pixel(lx, ly), out = run.h.pixel(ox, oy);
    EXPECT_LT(int(in.r) + in.g + in.b, int(out.r) + out.g + out.b);
    // The invite's white box.
    EXPECT_TRUE(run.h.pixelIs((invite->x + 30) * DrawContext::zoom, (invite->y + 3) * DrawContext::zoom,
                              {255, 255, 255, 255}, 2));
    EXPECT_FALSE(run.h.savePng("effects-map-right-edge").empty());
}
