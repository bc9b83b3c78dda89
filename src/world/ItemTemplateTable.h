#pragma once
// Every item kind by its 16-bit id, filled by the reader of the item data set.
#include <cstdint>
#include <memory>

#include "base/ObjectTable.h"

class ItemTemplate;

class ItemTemplateTable {
public:
    // Stores the template under its id, replacing an earlier one of that id.
    static void addTemplate(const std::shared_ptr<ItemTemplate>& itemTemplate);
    // The template of that id, or null.
    static std::shared_ptr<ItemTemplate> getTemplate(int16_t id);
    // partId of the template of that id; an id the table lacks throws CheckError.
    static int16_t getPartId(int16_t id);
    static int32_t count() { return table.count(); }
    static void clear() { table.clear(); }
    static void resetState() { clear(); }

private:
    inline static ObjectTable<int16_t, std::shared_ptr<ItemTemplate>> table;
};
