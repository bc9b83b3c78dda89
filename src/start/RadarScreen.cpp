#include "start/RadarScreen.h"

#include "media/Image.h"
#include "world/RadarCard.h"

RadarScreen& RadarScreen::getInstance() {
    if (!instance) instance = std::make_shared<RadarScreen>();
    return *instance;
}

int32_t RadarScreen::sparkleFrames() { return sparkleImage ? sparkleImage->getHeight() / 11 : 0; }

void RadarScreen::setCards(CardList list, int32_t collectedCount, int32_t totalCount) {
    allCards = std::move(list);
    setCounters(collectedCount, totalCount);
    buildOwnedList();
}

void RadarScreen::setCounters(int32_t collectedCount, int32_t totalCount) {
    collected = collectedCount;
    total = totalCount;
}

void RadarScreen::buildOwnedList() {
    cardsInUse.clear();
    for (const auto& c : allCards)
        if (c && c->isInUse == 1) cardsInUse.add(c);
}

void RadarScreen::resetState() {
    instance.reset();
    allCards.clear();
    cardsInUse.clear();
    collected = total = 0;
    popupWidth = 160;
    popupX = popupY = 0;
    visibleHeight = 80;
    sparkleImage.reset();
}
