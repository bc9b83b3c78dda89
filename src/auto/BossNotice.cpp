/*
 * Turns a boss announcement of the server into one line of the overlay. The constructor cuts the
 * text once into name and map and stamps the time. Style and age are worked out anew at each paint
 * from the current map, the players present and the clock, so the line changes without being told.
 */
#include "auto/BossNotice.h"

#include <vector>

#include "auto/ModSettings.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop. An empty search text would match everywhere and is turned away.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

BossNotice::BossNotice(const std::string& text) {
    createdAt = SystemUtil::currentTimeMillis();
    // The five leading characters become a separator like the two fixed phrases. "BOSS X vừa xuất
    // hiện tại Y khu vực 3" turns into "|X|Y| 3", which puts the name in piece 1 and the map in
    // piece 2.
    std::string s = replaceAll(text, utf8::substring(text, 0, 5), "|");
    s = replaceAll(s, " vừa xuất hiện tại", "|");
    s = replaceAll(s, " khu vực", "|");
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar = s.find('|'); bar != std::string::npos; bar = s.find('|', start)) {
        parts.push_back(s.substr(start, bar - start));
        start = bar + 1;
    }
    parts.push_back(s.substr(start));
    // The creation time is already set here, but valid stays false and the map id -1.
    if (parts.size() < 3) return;
    bossName = utf8::trim(parts[1]);
    placeName = utf8::trim(parts[2]);
    placeMapId = ModSettings::mapIndexByName(placeName);
    valid = true;
}

int32_t BossNotice::styleNow() const {
    if (utf8::toLower(utf8::trim(TileMap::mapName)) != utf8::toLower(utf8::trim(placeName))) return 11;
    // The boss is a character with a negative id, so a player with a positive id and the same name
    // does not count.
    for (const auto& c : GameScr::players)
        if (c && c->charId < 0 && c->name == bossName) return 15;
    return 13;
}

std::string BossNotice::lineNow() const {
    const int64_t age = (SystemUtil::currentTimeMillis() - createdAt) / 1000;
    return bossName + " - " + placeName + " - " + VargoUtil::durationText(age) + " <<";
}

void BossNotice::paint(DrawContext& g, int32_t x, int32_t y) {
    const int32_t style = styleNow();
    if (style != 11) y += 2;
    FontStyle& font = *(style == 11 ? FontStyle::cyanSmall : style == 13 ? FontStyle::yellowSmall : FontStyle::pinkSmall);
    const std::string line = lineNow();
    const int32_t w = font.getWidth(line);
    paintedWidth = w;
    // The shade starts 3 pixels left of the text and ends 1 pixel before x.
    g.fillRectAlpha(x - w - 3, y + 3, w + 2, 10, 0x000000, 0.2f);
    font.drawStringBordered(g, line, x, y, FontStyle::RIGHT, *FontStyle::greySmall);
}
