// The panel world's stat choice: the lines the player picks the automation's stat from.
#include <iterator>

#include "testserver/world/PanelPart.h"

namespace testserver {

Body PanelPart::statChoice() {
    Body b;
    b.i8(1).i8(int(std::size(kStatLines)));
    for (const char* line : kStatLines) b.utf(line);
    return b;
}

}  // namespace testserver
