// The least forms of the painters the game screen's frame calls before their owners complete
// them: the weather's layers, the ships, the characters' heads and shadows, the stick and the
// skill choice. Each draws what the frame needs to show its place and nothing more.
#include "game/GameScr.h"
#include "game/VirtualJoystick.h"
#include "media/DrawContext.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"

void BgEffect::paintShips(DrawContext& /*g*/) {}
void BgEffect::paintBack(DrawContext& /*g*/) {}
void BgEffect::paintFront(DrawContext& /*g*/) {}
void BgEffect::paintFog(DrawContext& /*g*/) {}

void ShipEffect::paintHole(DrawContext& /*g*/) {}
void ShipEffect::paint(DrawContext& /*g*/) {}

void Char::paintHead(DrawContext& /*g*/, int32_t /*x*/, int32_t /*y*/, int32_t /*transform*/) {}
void Char::paintHeadSmall(DrawContext& /*g*/, int32_t /*x*/, int32_t /*y*/) {}

void Char::paintShadow(DrawContext& g) {
    if (noShadow || !TileMap::shadowImage) return;
    g.drawImage(TileMap::shadowImage, shadowX, groundY, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
}

void VirtualJoystick::paint(DrawContext& /*g*/) {}
void VirtualJoystick::paintNew(DrawContext& /*g*/, const std::string& /*base*/, const std::string& /*knob*/) {}

void GameScr::selectSkill(const std::shared_ptr<Skill>& skill, bool /*fromTap*/) {
    if (skill) Char::me()->currentSkill = skill;
}
