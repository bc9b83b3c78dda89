#pragma once
// One card of the radar card collection: a monster or character look, a level, progress toward
// completion, options that unlock by level, a description popup and sparkles when complete. The
// radar message fills the collection; the radar screen shows it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"

class ChatPopup;
class Char;
class DrawContext;
class ItemOption;
class Mob;
class PointMark;

class RadarCard {
public:
    RadarCard();

    int8_t rarity = 0;
    int8_t progress = 0, progressNeeded = 0;
    // 1: the look is a character, 0: a monster.
    int8_t isCharLook = 0;
    int32_t cardId = 0;
    // 1-based position in the received list.
    int32_t position = 0;
    int32_t cardValue = 0;
    std::string cardName, description;
    // 0: not owned.
    int8_t level = 0;
    int8_t isInUse = 0;
    std::shared_ptr<Char> charLook;
    std::shared_ptr<Mob> mobLook;
    std::vector<std::shared_ptr<ItemOption>> options;
    std::array<int32_t, 10> animFrames{};
    int32_t animIndex = 0;
    int64_t nextDataTry = 0;
    std::shared_ptr<ChatPopup> popup;
    ObjectList<std::shared_ptr<PointMark>> sparkles;
    // The text the description popup was built from.
    std::string popupText;

    void setup(int32_t id, int32_t pos, int32_t value, int8_t rarityByte, int8_t charLookFlag, int32_t mobTemplate,
               std::string name, std::string text, std::shared_ptr<Char> look,
               std::vector<std::shared_ptr<ItemOption>> cardOptions);
    void setProgress(int8_t value, int8_t needed);
    void setLevel(int8_t value);
    void setInUse(int8_t flag);
    static std::shared_ptr<Char> makeCharLook(int32_t head, int32_t body, int32_t leg, int32_t clanIcon);
    static std::shared_ptr<RadarCard> findCard(const ObjectList<std::shared_ptr<RadarCard>>* list, int32_t cardId);
    // The description with the options' lines, by the level from which they apply.
    static std::string popupTextOf(const std::string& description, int8_t level, int8_t inUse,
                                   const std::vector<std::shared_ptr<ItemOption>>& options);
    void buildPopup();
    void paintLook(DrawContext& g, int32_t x, int32_t y);
    void paintSparkles(DrawContext& g, int32_t x, int32_t y);
};
