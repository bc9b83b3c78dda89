/*
 * Keeps item kinds in one static table under their own templateId; lookups hand out the stored
 * object, not a copy.
 */
#include "world/ItemTemplateTable.h"

#include "base/Checked.h"
#include "world/ItemTemplate.h"

void ItemTemplateTable::addTemplate(const std::shared_ptr<ItemTemplate>& itemTemplate) {
    if (itemTemplate) table.put(itemTemplate->templateId, itemTemplate);
}

std::shared_ptr<ItemTemplate> ItemTemplateTable::getTemplate(int16_t id) { return table.get(id); }

int16_t ItemTemplateTable::getPartId(int16_t id) { return checkedRef(getTemplate(id), "item template").partId; }
