#include "game/InfoMessageBox.h"

#include "game/GameScr.h"

InfoMessageBox& InfoMessageBox::getInstance() {
    if (!instance) instance = std::make_shared<InfoMessageBox>();
    return *instance;
}

void InfoMessageBox::init() {
    GameScr::infoBox = std::make_shared<InfoMessageBox>();
    GameScr::chatBox = std::make_shared<InfoMessageBox>();
}

void InfoMessageBox::resetState() {
    instance = {};
}
