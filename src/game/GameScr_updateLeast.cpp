// The least forms of what the game screen's update and actions call before their areas complete
// them: each does nothing yet, or the least its caller needs.
#include "auto/ModSettings.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/VirtualJoystick.h"
#include "media/ImageLoader.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/NewsTicker.h"
#include "world/BgEffect.h"
#include "world/Npc.h"
#include "world/ShipEffect.h"

void NewsTicker::update(const std::shared_ptr<Char>& /*owner*/) {}
void ModSettings::update() {}
void ImageLoader::trimCache() {}
void GameCanvas::updateEdgeMarkers() {}
void ShipEffect::update() {}
void BgEffect::updateAll() {}
void InfoMessageBox::update() {}
void Npc::update() {}
bool VirtualJoystick::isPointerOnStick() const { return false; }
void InfoBodyPanel::open(int32_t /*page*/) {}

void GameScr::chooseAndFire(const std::shared_ptr<Skill>& skill, int32_t fromTap) {
    selectSkill(skill, fromTap != 0);
}
