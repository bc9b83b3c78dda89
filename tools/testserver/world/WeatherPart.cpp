/*
 * Plays a scripted visit on one map, set off by a client request. Entering sends the map and its
 * overlay; the request for the picture the server supplies is answered and, the first time, starts
 * a chain of delayed sends that opens and closes several scenes and ends with the own departure. A
 * journey frame is answered with the next map. The static builders only compose bytes, while the
 * order of events lies in onFrame.
 */
#include "testserver/world/WeatherPart.h"

#include <string>

#include "host/Codec.h"
#include "testserver/world/MapPart.h"

namespace testserver {
namespace {

constexpr int kWaterOverlayCmd = -8, kShip = -5, kJourney = -105, kSceneryImage = -32, kCharInfo = 30;
constexpr int kBattlefield = -3, kCaptcha = -2, kRadar = 127;
constexpr int kArrive = 0, kLeave = 1, kRaceShip = 1;

Body visitor() {
    Body b;
    b.i32(WeatherPart::kVisitorId).i32(0).i8(4).flag(false).i8(0).i8(0).i8(1).i16(30).utf(WeatherPart::kVisitorName);
    b.i64(5000).i64(5000).i16(-1).i16(-1).i16(-1).i16(WeatherPart::kVisitorX).i16(0).flag(false);
    b.i8(0);
    return b;
}

Body ship(int action, int32_t charId) {
    Body b;
    b.i8(action).i32(charId).i8(kRaceShip);
    return b;
}

}  // namespace

// A small white picture of the zoom with dark strokes, as the captcha's.
ByteVec WeatherPart::captchaPicture(int zoom) {
    // A zoom below 1 counts as 1, so the picture is never smaller than 40 x 16.
    const int z = zoom < 1 ? 1 : zoom;
    host::PixelBuffer p(40 * z, 16 * z);
    // Dividing by z gives the same pattern at each zoom: the first two of every eight columns are
    // dark from row 4 down, five strokes in all.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.at(x, y) = (x / z) % 8 < 2 && (y / z) > 3 ? host::Rgba8{0x30, 0x30, 0x30, 255} : host::Rgba8{255, 255, 255, 255};
    const auto png = host::encodePng(p);
    // A failed encoding yields an empty picture instead of an error, and the caller then sends a
    // length of 0.
    return png ? ByteVec(png->begin(), png->end()) : ByteVec{};
}

Body WeatherPart::radarCards() {
    Body b;
    // The 2 is the number of cards and must follow the records written below.
    b.i8(0).i16(2);
    // A monster card (template 0), not owned, no options.
    b.i16(kCardA).i16(1).i8(1).i8(0).i8(3).i8(0).i16(0).utf("Thẻ Sứa Mây").utf("Sứa trôi trên mây.").i8(0).i8(0).i8(0);
    // A character card of level 1, in use, with one option of level 0.
    b.i16(kCardB).i16(2).i8(4).i8(5).i8(5).i8(1).i16(1).i16(2).i16(3).i16(-1).utf("Thẻ Lữ Khách").utf("Người đi đường xa.");
    b.i8(1).i8(1).i8(1).i32(0).i16(10).i8(0);
    return b;
}

void WeatherPart::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    if (set != 1) return;
    Body b;
    b.i16(int(std::size(kTemplates)));
    // The records of the map name a template by its place in this list: templateId 3 is the one
    // with image 9.
    for (const auto& t : kTemplates) b.i16(t.image).i8(t.layer).i16(t.dx).i16(t.dy).i8(0);
    out.push_back({"AMsceneryTemplates", b.bytes});
}

Body WeatherPart::weatherMap() {
    Body b;
    b.i8(kMapId).i8(0).i8(1).i8(0).i8(0).utf(kMapName).i8(1);
    b.i16(MapPart::kStartX).i16(MapPart::kStartY);
    // No exits, monsters, NPCs or ground items.
    b.i8(0).i8(0).i8(0).i8(0);
    b.i16(int(std::size(kRecords)));
    for (const auto& r : kRecords) b.i16(r.templateId).i16(r.column).i16(r.row);
    b.i16(int(std::size(kWeather)));
    // Each type goes out as a pair of strings, the number as text, so the count above is of pairs,
    // not of strings.
    for (const int t : kWeather) b.utf("beff").utf(std::to_string(t));
    b.i8(0).i8(0).i8(0);
    return b;
}

Body WeatherPart::nextMap() {
    Body b;
    b.i8(kNextMapId).i8(0).i8(kNextTileSet).i8(0).i8(0).utf("Bến Đò Cũ").i8(0);
    // At the top of the map: the arrival ship brings the character down.
    b.i16(kNextX).i16(0);
    b.i8(0).i8(0).i8(0).i8(0);
    b.i16(0).i16(0);
    // Arrival kind 1: the ship of the character's race.
    b.i8(0).i8(1).i8(0);
    return b;
}

ByteVec WeatherPart::serverImage(int zoom) {
    const int z = zoom < 1 ? 1 : zoom;
    host::PixelBuffer p(kServerImageW * z, kServerImageH * z);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // A light lantern post: a pale body with a warm head.
            const bool head = y < p.h / 3 && x > p.w / 5 && x < p.w * 4 / 5;
            // The head is tested first and hides the post behind it. At zoom 1 the head covers x 8
            // to 27 in rows 0 to 13, and the post x 15 to 20 below.
            const bool post = x > p.w * 2 / 5 && x < p.w * 3 / 5;
            if (head) p.at(x, y) = {0xF8, 0xE0, 0x90, 255};
            else if (post) p.at(x, y) = {0xE8, 0xE8, 0xF0, 255};
        }
    const auto png = host::encodePng(p);
    return png ? ByteVec(png->begin(), png->end()) : ByteVec{};
}

void WeatherPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    // If the map could not be sent, the overlay that belongs to it is not sent either.
    if (!MapPart::sendMap(s, weatherMap())) return;
    s.send(kWaterOverlayCmd, Body().i16(kWaterOverlay));
    s.log("> the weather map with its water overlay");
}

bool WeatherPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    if (f.cmd == kSceneryImage) {
        BodyReader r(f.body);
        const auto id = r.sized(2, true);
        if (!id) return true;
        // The id in the frame is the image number less 888, so image 9 comes as -879 and needs the
        // signed read. The reply repeats the id as received.
        const int image = int(*id) + 888;
        s.log("< scenery image " + std::to_string(image));
        if (image != kServerImage) return true;
        s.send(kSceneryImage, Body().i16(int(*id)).bytes32(serverImage(s.zoom)));
        s.log("> scenery image " + std::to_string(image) + " at zoom " + std::to_string(s.zoom));
        // The picture is sent for each request, but the script below starts once per instance of
        // this part.
        if (visitsStarted_) return true;
        visitsStarted_ = true;
        const int32_t own = s.charId;
        // The callbacks hold the session by reference, so it must still exist when they run, the
        // last after 6000. The own id is copied now and does not follow later changes of s.charId.
        s.after(300, [&s] {
            s.send(kCharInfo, visitor());
            // The ship names the visitor by id, so the character's data goes out first.
            s.send(kShip, ship(kArrive, kVisitorId));
            s.log("> the visitor arrives by ship");
        });
        s.after(800, [&s] {
            s.send(kBattlefield, Body().i8(0).i16(kMapId).utf("Đội Mây").utf("Đội Gió").i32(100).i16(120).i8(1));
            s.send(kBattlefield, Body().i8(1).i32(30).i32(20));
            s.send(kBattlefield, Body().i8(5).i16(90));
            s.log("> a battlefield on the weather map");
        });
        s.after(1200, [&s] {
            const ByteVec picture = captchaPicture(s.zoom);
            Body b;
            // The picture's length travels in 16 bits ahead of its bytes, which limits how large
            // the picture may grow.
            b.i8(0).i16(int(picture.size())).raw(picture).utf(kCaptchaLetters).utf("");
            s.send(kCaptcha, b);
            s.log("> a captcha");
        });
        s.after(1800, [&s] { s.send(kCaptcha, Body().i8(1)); });
        s.after(2200, [&s, own] {
            s.send(kRadar, radarCards());
            s.send(kRadar, Body().i8(2).i16(kCardB).i8(kCardBLevel));
            s.send(kRadar, Body().i8(4).i32(own).i16(kOwnAura).i8(kOwnSetEffect));
            s.log("> the radar cards");
        });
        // Ends the captcha opened at 1200 and the battlefield opened at 800, so this delay must
        // stay longer than both.
        s.after(2600, [&s] {
            s.send(kCaptcha, Body().i8(2));
            s.send(kBattlefield, Body().i8(2).i8(kBattleResult));
            s.log("> the captcha solved and the battlefield's result");
        });
        s.after(3000, [&s] {
            s.send(kShip, ship(kLeave, kVisitorId));
            s.log("> the visitor leaves by ship");
        });
        s.after(6000, [&s, own] {
            // Charid is the own character here, not the visitor, whose ship left at 3000.
            s.send(kShip, ship(kLeave, own));
            // Held by the client until its ship has left the map.
            s.send(kJourney, Body().i16(kJourneySeconds).i8(0));
            s.log("> the own departure and the journey");
        });
        return true;
    }
    // The body is not read and visitsStarted_ is not checked, so a journey frame brings the next
    // map at any point of the script.
    if (f.cmd == kJourney) {
        s.log("< the journey's speed-up");
        MapPart::sendMap(s, nextMap());
        return true;
    }
    return false;
}

}  // namespace testserver
