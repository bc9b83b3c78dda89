#pragma once
// The boxes of what the canvas itself draws over any screen, for a LayoutCheck: commands as they
// paint themselves, the soft-key bar, the open message dialog and the open menu.
#include <memory>
#include <string>
#include <vector>

#include "base/IntRect.h"
#include "support/LayoutCheck.h"

class Command;

namespace test {

// A command's painted button: its image, or its frame 76, 160 (wide) or w (narrow) across.
IntRect commandRect(const Command& c);
// A soft key of the bar: 0 left, 1 centre, 2 right.
IntRect softKeyRect(int slot);
// The three soft keys as boxes, each at its own place or in the bar; those at their own places
// are added to placed too.
void addSoftKeys(LayoutCheck& check, const std::shared_ptr<Command>& left, const std::shared_ptr<Command>& centre,
                 const std::shared_ptr<Command>& right, std::vector<IntRect>* placed = nullptr);
// The open message dialog (its buttons on its bottom edge) or else the showing menu's slots; false
// when neither lies over the screen.
bool addCanvasLayer(LayoutCheck& check);

}  // namespace test
