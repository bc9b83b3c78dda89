#pragma once
// The radar card screen over the running game: a frame in the middle of the screen with the
// selected card's look, name, level, number and description, a level bar, a collection bar, five
// card slots along an arc at the bottom, page arrows and three buttons (switch between all cards
// and the cards in use, use the card, close). The card list message fills it and shows it; later
// messages change single cards; its one request uses a card.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"
#include "core/ScreenBase.h"

class Image;
class RadarCard;

class RadarScreen : public ScreenBase {
public:
    inline static std::shared_ptr<RadarScreen> instance;
    // Made on first use.
    static RadarScreen& getInstance();
    RadarScreen();

    using CardList = ObjectList<std::shared_ptr<RadarCard>>;
    // Every card of the last card list, and the cards in use.
    inline static CardList allCards, cardsInUse;
    inline static int32_t collected = 0, total = 0;
    // The slots page through all cards (true) or the cards in use.
    inline static bool showingAll = true;
    // The card ids of the page's five slots, -1 empty.
    inline static std::array<int32_t, 5> pageSlots{-1, -1, -1, -1, -1};
    // The description's scroll offset and the visible height of its box (grows to 80).
    inline static int32_t textOffset = 0, textReveal = 80;
    // Pressed marks: the left and right page arrows, then the three buttons.
    inline static std::array<bool, 5> pressed{};
    // The description popups' box (the description box's width) and the visible height of the
    // description area.
    inline static int32_t popupWidth = 120, popupX = 0, popupY = 0, visibleHeight = 80;
    // The sparkle strip "/radar/23.png" (11 x 11 frames stacked vertically), and its frame count.
    inline static std::shared_ptr<Image> sparkleImage;
    static int32_t sparkleFrames();

    int32_t page = 1, pageCount = 2, selectedSlot = 0;
    std::shared_ptr<RadarCard> selectedCard;
    int32_t bounce = 0, levelBar = 0, collectionBar = 0, dragY = 0;

    // A new card list: all cards, the counters, page 1 on slot 2 of all cards, the cards in use.
    static void setCards(CardList list, int32_t collectedCount, int32_t totalCount);
    static void setCounters(int32_t collectedCount, int32_t totalCount);
    static void buildOwnedList();
    static void resetState();

    void show() override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;

    const CardList& shownList() const { return showingAll ? allCards : cardsInUse; }
    // Pages of count cards: five to a page.
    static int32_t pagesOf(int32_t count) { return count / 5 + (count % 5 != 0 ? 1 : 0); }
    void fillPage();
    void scrollText(int32_t direction);
    void moveSelection(bool previous);
    void turnPage(bool next);
    void toggleList();
    // 0 switches the list, 1 uses the selected card, 2 closes.
    void pressButton(int32_t button);
    void updatePointer();

    // The layout, from the middle of the screen.
    struct Layout {
        int32_t cx, cy, x0, y0, w = 200, h = 219;
        int32_t slotX(int32_t s) const;
        int32_t slotY(int32_t s) const;
        int32_t arrowX(int32_t side) const { return side == 0 ? x0 + 34 : x0 + w - 41; }
        int32_t arrowY() const { return y0 + h - 42; }
        int32_t buttonX(int32_t b) const { return x0 + w / 2 - 88 + 80 * b; }
        int32_t buttonY() const { return y0 + h - 22; }
    };
    static Layout layout();

    // The images of the frame, arrows, marks, buttons, bars and strips (none when missing).
    std::shared_ptr<Image> frame, arrowLeft, arrowRight, selectMark, lock, buttonMiddle, buttonLeft, buttonRight,
        buttonIcon, textBack, levelFill, collectionBack, collectionFill, levelFrame, slotFrames, emptySlot;
    std::array<std::shared_ptr<Image>, 7> rarityMarks;

private:
    // The texts of the selected card, kept so a frame composes them in place.
    std::string title, number;
    void paintSlots(DrawContext& g, const Layout& l);
};
