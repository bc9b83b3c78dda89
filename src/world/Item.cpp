/*
 * Holds the item operations that need more than a field access: comparing with worn gear, testing
 * options and type, and copying. Copies and the original point to the same template, while upgrade
 * options are duplicated.
 */
#include "world/Item.h"

#include "base/Checked.h"
#include "panel/TabPanel.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

void Item::refreshCompareState() { compareState = TabPanel::compareWithWorn(this); }

bool Item::hasOption(int32_t optionId) const {
    // Looks only at options; upgradeOptions are not searched, and an option without a kind is
    // passed over.
    for (const ItemOption& o : options)
        if (o.optionTemplate && o.optionTemplate->optionId == optionId) return true;
    return false;
}

bool Item::isEquipment() const {
    const int32_t t = checkedRef(template_, "item template").type;
    return (t >= 0 && t <= 5) || t == 32 || t == 35 || t == 11 || t == 23;
}

void Item::setPreviewParts(int32_t head, int32_t body, int32_t leg, int32_t extra) {
    previewHead = head;
    previewBody = body;
    previewLeg = leg;
    previewExtra = extra;
}

std::shared_ptr<Item> Item::clone() const {
    auto copy = std::make_shared<Item>();
    copy->template_ = template_;
    if (upgradeOptions) {
        // Created before the loop so that an empty list stays present in the copy instead of
        // becoming none.
        copy->upgradeOptions.emplace();
        for (const ItemOption& o : *upgradeOptions) {
            // Built field by field, so active and cardLevel start at 0 in the copy.
            ItemOption fresh;
            fresh.optionTemplate = o.optionTemplate;
            fresh.param = o.param;
            copy->upgradeOptions->add(std::move(fresh));
        }
    }
    copy->itemId = itemId;
    copy->spareInt = spareInt;
    copy->inventoryIndex = inventoryIndex;
    copy->quantity = quantity;
    copy->isLocked = isLocked;
    copy->extraKind = extraKind;
    copy->upgradeLevel = upgradeLevel;
    copy->priceGold = priceGold;
    copy->spareInt2 = spareInt2;
    copy->priceGems = priceGems;
    copy->spareInt3 = spareInt3;
    copy->extraValue = extraValue;
    copy->kindCode = kindCode;
    copy->noStack = noStack;
    return copy;
}

void Item::setUpgradeOptions(int32_t newExtraValue, int32_t newExtraKind, std::vector<ItemOption> list) {
    extraValue = newExtraValue;
    extraKind = newExtraKind;
    // Discards the former list, so a call replaces the options instead of adding to them; an empty
    // list leaves a present but empty one.
    upgradeOptions.emplace();
    for (ItemOption& o : list) upgradeOptions->add(std::move(o));
}
