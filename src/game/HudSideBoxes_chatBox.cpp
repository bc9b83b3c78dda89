// The new interface's chat box at the bottom centre of the game screen: its rectangle, which the
// launcher's chat button keeps clear of, and its reset.
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "ui2/ChatPanel.h"

IntRect HudSideBoxes::chatBoxRect() {
    const int32_t h = chatBoxOpen ? 80 : 40;
    const bool bannerUp = GameScr::bannerQueue.size() > 0 && GameScr::serverNoticesOn;
    return IntRect(GameCanvas::halfWidth - 77 - 10, GameCanvas::height - h - (bannerUp ? 15 : 0), 154, h);
}

void HudSideBoxes::resetChatBox() {
    chatBoxOpen = false;
    ChatPanel::resetShared();
}
