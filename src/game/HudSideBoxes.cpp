#include "game/HudSideBoxes.h"

#include "ui2/ChatPanel.h"

void HudSideBoxes::resetChatBox() { ChatPanel::resetShared(); }
