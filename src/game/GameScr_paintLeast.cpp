// What the game screen's frame calls of the characters' heads and the new interface's stick: the
// heads through the character's own head painter, the stick in its least form until the new
// interface's stick images are drawn.
#include "game/VirtualJoystick.h"
#include "media/DrawContext.h"
#include "world/Char.h"

void Char::paintHead(DrawContext& g, int32_t x, int32_t y, int32_t transform) { paintHeadOnly(g, x, y, transform); }
void Char::paintHeadSmall(DrawContext& g, int32_t x, int32_t y) { paintHeadOnly(g, x, y, 0); }

// Completed later with the new interface's stick: nothing is drawn yet.
void VirtualJoystick::paintNew(DrawContext& /*g*/, const std::string& /*base*/, const std::string& /*knob*/) {}
