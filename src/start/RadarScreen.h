#pragma once
// The radar card screen. Completed later with the start screens' radar card screen; for now the
// card lists the card messages fill, the popup geometry the cards' description popups take, and
// the singleton the launcher opens.
#include <cstdint>
#include <memory>

#include "base/ObjectList.h"
#include "core/ScreenBase.h"

class Image;
class RadarCard;

class RadarScreen : public ScreenBase {
public:
    inline static std::shared_ptr<RadarScreen> instance;
    // Made on first use.
    static RadarScreen& getInstance();
    // The launcher's entry. Completed later with the radar card screen: nothing opens yet.
    void show() override {}

    using CardList = ObjectList<std::shared_ptr<RadarCard>>;
    // Every card of the last card list, and the cards in use.
    inline static CardList allCards, cardsInUse;
    inline static int32_t collected = 0, total = 0;
    // The description popups' box and the visible height of the description area.
    inline static int32_t popupWidth = 160, popupX = 0, popupY = 0, visibleHeight = 80;
    // The sparkle strip "/radar/23.png" (11 x 11 frames stacked vertically), and its frame count.
    inline static std::shared_ptr<Image> sparkleImage;
    static int32_t sparkleFrames();

    // A new card list: all cards, the counters and the cards in use.
    static void setCards(CardList list, int32_t collectedCount, int32_t totalCount);
    static void setCounters(int32_t collectedCount, int32_t totalCount);
    static void buildOwnedList();
    static void resetState();
};
