#include "game/GameScr.h"

GameScr& GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return *instance;
}
