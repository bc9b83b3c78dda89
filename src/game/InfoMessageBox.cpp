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

void InfoMessageBox::addInfo(const std::string& text, int32_t /*mode*/) {
    if (list.size() > 0 && list.last() == text) return;
    if (list.size() > 10)
        for (int i = 0; i < 5; ++i) list.removeAt(0);
    list.add(text);
}
