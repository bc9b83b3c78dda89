#include "world/GroundItem.h"

#include "world/ItemTemplateTable.h"

GroundItem::GroundItem(int16_t itemMapId, int16_t templateId, int16_t x, int16_t y, int32_t ownerId, int16_t radius)
    : templateId(templateId) {
    this->itemMapId = itemMapId;
    this->x = x;
    this->y = y;
    this->ownerId = ownerId;
    this->radius = radius;
    template_ = ItemTemplateTable::getTemplate(templateId);
}
