// The least forms of what the game screen's update and actions call before their areas complete
// them: each does nothing yet, or the least its caller needs.
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "ui2/InfoBodyPanel.h"

void GameCanvas::updateEdgeMarkers() {}
void InfoBodyPanel::open(int32_t /*page*/) {}
