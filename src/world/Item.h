#pragma once
// One item wherever the client shows one: a bag, box or body slot, a shop, reward, mail or auction
// list, the lucky wheel, the ground. An item kind (ItemTemplate) and the values of this item.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "world/ItemOption.h"

class ItemTemplate;

class Item {
public:
    // ---- option ids ----
    static constexpr int32_t OPTION_34 = 34;
    static constexpr int32_t OPTION_35 = 35;
    static constexpr int32_t OPTION_36 = 36;
    // Its parameter 1 to 4 picks the style the panels draw the item name in.
    static constexpr int32_t OPTION_NAME_COLOUR = 41;
    // Shown after the name as " [+N]", not listed among the options.
    static constexpr int32_t OPTION_UPGRADE_LEVEL = 72;
    // Filled star slots and all star slots; not listed as text either.
    static constexpr int32_t OPTION_STARS_FILLED = 102;
    static constexpr int32_t OPTION_STAR_SLOTS = 107;
    // ---- two numbers declared with the item and not used by it ----
    static constexpr int32_t CONST_0 = 0;
    static constexpr int32_t CONST_6 = 6;
    // ---- item types ----
    static constexpr int32_t ITEM_TYPE_0 = 0;
    static constexpr int32_t ITEM_TYPE_1 = 1;
    static constexpr int32_t ITEM_TYPE_2 = 2;
    static constexpr int32_t ITEM_TYPE_3 = 3;
    static constexpr int32_t ITEM_TYPE_4 = 4;
    static constexpr int32_t ITEM_TYPE_5 = 5;
    // Beans: the first one in the bag is used by useFirstBeanItem.
    static constexpr int32_t ITEM_TYPE_6 = 6;
    static constexpr int32_t ITEM_TYPE_12 = 12;
    static constexpr int32_t ITEM_TYPE_7 = 7;
    // Task items: dropped from the bag when the task is cleared.
    static constexpr int32_t ITEM_TYPE_8 = 8;
    static constexpr int32_t ITEM_TYPE_9 = 9;
    static constexpr int32_t ITEM_TYPE_10 = 10;
    static constexpr int32_t ITEM_TYPE_11 = 11;
    static constexpr int32_t ITEM_TYPE_23 = 23;
    static constexpr int32_t ITEM_TYPE_24 = 24;
    static constexpr int32_t ITEM_TYPE_34 = 34;
    static constexpr int32_t ITEM_TYPE_32 = 32;
    static constexpr int32_t ITEM_TYPE_35 = 35;
    // ---- thirty-two small codes, 2 to 33, declared with the item and not used by it ----
    static constexpr std::array<int8_t, 32> SMALL_CODES = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                                           24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

    // The options shown with the item.
    std::vector<ItemOption> options;
    // The item's kind ("template" is a reserved word).
    std::shared_ptr<ItemTemplate> template_;
    // Options that unlock with the upgrade level (filled by the option update); none at first.
    std::optional<ObjectList<ItemOption>> upgradeOptions;
    // The id the server names the item by in lists and requests.
    int32_t itemId = 0;
    int32_t spareInt = 0;
    bool panelMark = false;
    // Position in its container; requests about bag items send it.
    int32_t inventoryIndex = 0;
    int32_t quantity = 0;
    // The quantity typed into a quantity prompt.
    int32_t requestedQuantity = 0;
    // Bound: the box sort merges only items of equal lock state.
    bool isLocked = false;
    // Delivered with upgradeOptions; carried and copied.
    int32_t extraKind = 0;
    int32_t upgradeLevel = 0;
    int32_t priceGold = 0;
    int32_t spareInt2 = 0;
    int32_t priceGems = 0;
    int32_t spareInt3 = 0;
    int32_t extraValue = 0;
    int32_t panelValue = 0, panelValue2 = 0;
    // Small image the shop list draws in the entry.
    int16_t badgeIconId = -1;
    int8_t tradeMode = -1;
    int32_t kindCode = 0;
    // The box sort leaves this item alone.
    bool noStack = false;
    bool panelFlag = false;
    std::string infoText, infoText2;
    // An extra description line after the template's description.
    std::string note;
    // The comparison with what the own character wears; lists draw a negative value as worse.
    int32_t compareState = 0;
    int8_t shopMark = 0;
    bool blink = false;
    // Part ids put on a preview character when the item is tried on.
    int32_t previewHead = -1, previewBody = -1, previewLeg = -1, previewExtra = -1;
    std::string shopLabel;

    // compareState = the classic panel's comparison of this item with what the own character wears.
    void refreshCompareState();
    // Some option's kind has that id.
    bool hasOption(int32_t optionId) const;
    // Template type 0..5, 11, 23, 32 or 35; an item without a template throws CheckError.
    bool isEquipment() const;
    void setPreviewParts(int32_t head, int32_t body, int32_t leg, int32_t extra);
    // A new item sharing the template, with copies of the upgrade options (kind and parameter, not
    // the active marks) and the numbers a preview needs; its other fields, options included, are
    // the defaults.
    std::shared_ptr<Item> clone() const;
    // The option update of a worn item: the two values and a new upgrade option list.
    void setUpgradeOptions(int32_t newExtraValue, int32_t newExtraKind, std::vector<ItemOption> list);
};
