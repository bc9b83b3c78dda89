#pragma once
// Invented items for the new-interface kit tests: option kinds 0 to 119 (a few with their real
// meanings: 30 locked, 41 name colour, 72 upgrade level, 102 star grade, 107 star slots), item
// kinds with names and descriptions, and the own character's bag filled with them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"

namespace kittest {

inline void sampleOptionKinds() {
    std::vector<std::shared_ptr<ItemOptionTemplate>> kinds;
    for (int32_t id = 0; id < 120; ++id) {
        std::string name = "Chỉ số " + std::to_string(id) + " +#";
        switch (id) {
            case 0: name = "Tấn công +#"; break;
            case 6: name = "HP +#"; break;
            case 14: name = "Chí mạng +#%"; break;
            case 27: name = "Tốc độ chạy +#%"; break;
            case 30: name = "$Không thể giao dịch"; break;
            case 31: name = "$Phát sáng khi đêm xuống"; break;
            case 41: name = "Màu tên #"; break;
            case 47: name = "Giáp +#"; break;
            case 72: name = "Cấp +#"; break;
            case 102: name = "Sao # / 9"; break;
            case 107: name = "Ô sao #"; break;
            default: break;
        }
        kinds.push_back(std::make_shared<ItemOptionTemplate>(id, name, 0));
    }
    GameScr::setItemOptionTemplates(std::move(kinds));
}

// A kind: race 3 (every race) unless given; icons are small images 0 to 63.
inline std::shared_ptr<ItemTemplate> sampleKind(int16_t id, std::string name, int16_t icon, int8_t type = 0,
                                                int8_t race = 3, int32_t power = 0, std::string description = "") {
    auto t = std::make_shared<ItemTemplate>(id, type, race, std::move(name), std::move(description), 1, power, icon,
                                            -1, type == 12);
    ItemTemplateTable::addTemplate(t);
    return t;
}

inline std::shared_ptr<Item> sampleItem(const std::shared_ptr<ItemTemplate>& kind, int32_t quantity,
                                        std::vector<std::pair<int32_t, int32_t>> options = {}) {
    auto item = std::make_shared<Item>();
    item->template_ = kind;
    item->quantity = quantity;
    for (const auto& [id, param] : options) item->options.emplace_back(id, param);
    return item;
}

// The own character's bag of capacity places, the items placed from index 0.
inline void fillBag(int32_t capacity, const std::vector<std::shared_ptr<Item>>& items) {
    auto me = Char::me();
    me->bag.assign(size_t(capacity), nullptr);
    for (size_t i = 0; i < items.size() && i < me->bag.size(); ++i) {
        me->bag[i] = items[i];
        if (items[i]) items[i]->inventoryIndex = int32_t(i);
    }
}

}  // namespace kittest
