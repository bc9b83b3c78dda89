/*
 * Fills a grid with server buttons and turns a tap or the keys into a choice of server. show()
 * builds the two region commands and performs one of them; onAction() then refills the grid
 * through listGroup(), or hands a server's index to choose(). layout() follows each refill,
 * because updateKey() moves the focus by the rows and columns it works out. The servers come from
 * the static lists of ServerSelectScr, and the choice goes into its selectedServer before the
 * connection is set up.
 */
#include "start/RegionScreen.h"

#include <algorithm>

#include "base/SystemUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "start/NewStartScr.h"
#include "start/ServerSelectScr.h"
#include "ui2/GameSettings.h"
#include "world/TileMap.h"

namespace {

int32_t startSceneryKind() {
    // The remainder is 0 to 8, and 5 and 6 are turned into 4, so 4 comes up for three of the nine
    // remainders.
    const int32_t kind = static_cast<int32_t>(SystemUtil::currentTimeMillis() % 9);
    return kind == 5 || kind == 6 ? 4 : kind;
}

}  // namespace

RegionScreen::RegionScreen() {
    TileMap::bgTypeId = startSceneryKind();
    GameCanvas::loadBackground(TileMap::bgTypeId);
    GameScr::loadCamera(-1, -1);
    GameScr::cameraX = 100;
}

void RegionScreen::show() {
    if (GameCanvas::isNewInterface) NewStartScr::syncServerCursor();
    GameSettings::getInstance().stopMusic();
    ScreenBase::show();
    vietnamCommand = std::make_shared<Command>("VIỆT NAM", this, 98);
    globalCommand = std::make_shared<Command>("GLOBAL", this, 97);
    items.clear();
    items.add(vietnamCommand);
    items.add(globalCommand);
    layout();
    auto first = vietnamCommand;
    first->perform();
}

void RegionScreen::layout() {
    buttonGap = 5;
    itemWidth = 76;
    focus = ServerSelectScr::selectedServer;
    itemHeight = ScreenBase::softKeyHeight;
    const int32_t count = items.size();
    // Three columns of 76 + 5 pixels take 243, so the third column needs a screen wider than that.
    columns = GameCanvas::width > 243 ? 3 : 2;
    if (count < 3) columns = 2;
    // Rounded up: 7 servers in 3 columns give 7 / 3 = 2 full rows and one more for the last
    // button.
    rows = count / columns + (count % columns != 0 ? 1 : 0);
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t r = i / columns, c = i - r * columns;
        auto item = items.get(i);
        item->w = itemWidth;
        item->h = itemHeight;
        item->y = H / 2 + r * (itemHeight + buttonGap) - rows * (itemHeight + buttonGap) / 2;
        // Centres the grid as a whole: at width 320 with 3 columns, column 0 starts at 160 - 243 /
        // 2 = 39 and column 1 at 120.
        item->x = W / 2 + c * (itemWidth + buttonGap) - columns * (itemWidth + buttonGap) / 2;
    }
}

void RegionScreen::listGroup(bool vietnam) {
    items.clear();
    for (size_t i = 0; i < ServerSelectScr::serverNames.size() && i < ServerSelectScr::serverGroups.size(); ++i) {
        if ((ServerSelectScr::serverGroups[i] == 0) != vietnam) continue;
        // The id carries the index in the full list, not the place in the grid: server 5 keeps id
        // 105 even as the first button shown.
        items.add(std::make_shared<Command>(ServerSelectScr::serverNames[i], this, 100 + static_cast<int32_t>(i)));
    }
    layout();
}

void RegionScreen::choose(int32_t index) {
    GameSession::getInstance().dropQueued();
    ServerSelectScr::selectedServer = index;
    ServerSelectScr::connectSelected();
    // connectSelected() rebuilds the menu of a start screen that exists; one made here builds its
    // own in the constructor, by then with the new server's name.
    if (!GameCanvas::loginScreen) GameCanvas::loginScreen = std::make_shared<ServerSelectScr>();
    GameCanvas::loginScreen->show();
}

void RegionScreen::onAction(int32_t actionId, const std::any& /*argument*/) {
    auto self = weak_from_this().lock();
    if (actionId == 98) {
        listGroup(true);
    } else if (actionId == 97) {
        listGroup(false);
    } else if (actionId == 99) {
        choose(focus);
    } else if (actionId >= 100 && static_cast<size_t>(actionId - 100) < ServerSelectScr::serverNames.size()) {
        // The index is checked against the names held now, since a new list may have replaced the
        // one the button was made from.
        choose(actionId - 100);
    }
}

void RegionScreen::update() {
    if (GameCanvas::isNewInterface) return;
    if (++GameScr::cameraX > 3 * GameCanvas::width + 100) GameScr::cameraX = 100;
    auto self = weak_from_this().lock();
    // The pressed command is held while it runs, which may rebuild the list.
    for (int32_t i = 0; i < items.size(); ++i) {
        auto item = items.get(i);
        if (item && item->isPressed()) {
            keyFocusShown = false;
            item->perform();
            break;
        }
    }
    // The keys move a focus the player must see: the focused button is drawn focused once they did.
    if (keyFocusShown && !GameCanvas::pointerDown)
        if (auto item = items.get(std::clamp(focus, 0, std::max(0, items.size() - 1)))) item->focused = true;
}

void RegionScreen::updateKey() {
    if (GameCanvas::isNewInterface) {
        NewStartScr::updateServerList();
        return;
    }
    auto self = weak_from_this().lock();
    auto& keys = GameCanvas::keysPressed;
    const size_t fire = Main::isPC ? 25 : 5;
    // Fire is the grid's before the base soft-key input, which would take it for its (empty) centre
    // soft key.
    const bool fired = keys[fire];
    keys[fire] = false;
    ScreenBase::updateKey();
    const int32_t count = items.size();
    if (count > 0 && columns > 0) {
        const int32_t r = focus / columns, c = focus - r * columns;
        const size_t left = Main::isPC ? 23 : 4, right = Main::isPC ? 24 : 6, up = Main::isPC ? 21 : 2,
                     down = Main::isPC ? 22 : 8;
        if (keys[left] || keys[right] || keys[up] || keys[down]) keyFocusShown = true;
        if (keys[left]) {
            keys[left] = false;
            if (c > 0) --focus;
        }
        if (keys[right]) {
            keys[right] = false;
            if (c < columns - 1) ++focus;
        }
        if (keys[up]) {
            keys[up] = false;
            if (r > 0) focus -= columns;
        }
        if (keys[down]) {
            keys[down] = false;
            if (r < rows - 1) focus += columns;
        }
        // Moving down into a short last row can pass the end: with 7 buttons in 3 columns, focus 4
        // becomes 7 and is brought back to 6.
        focus = std::clamp(focus, 0, count - 1);
        if (fired)
            if (auto item = items.get(focus)) item->perform();
    }
    GameCanvas::clearKeysPressed();
}

void RegionScreen::paint(DrawContext& g) {
    if (GameCanvas::isNewInterface) {
        NewStartScr::paintServerList(g);
        return;
    }
    GameCanvas::paintBackground(g);
    for (int32_t i = 0; i < items.size(); ++i)
        if (auto item = items.get(i)) item->paint(g);
    ScreenBase::paint(g);
}
