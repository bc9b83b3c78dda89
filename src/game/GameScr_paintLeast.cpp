// What the game screen's frame calls of the characters' heads: through the character's own head
// painter.
#include "media/DrawContext.h"
#include "world/Char.h"

void Char::paintHead(DrawContext& g, int32_t x, int32_t y, int32_t transform) { paintHeadOnly(g, x, y, transform); }
void Char::paintHeadSmall(DrawContext& g, int32_t x, int32_t y) { paintHeadOnly(g, x, y, 0); }
