#include "start/NewStartTheme.h"

#include "media/FontStyle.h"

// Until the new start screens bring their font, the classic brown style draws the text.
void NewStartTheme::drawText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t /*size*/,
                             int32_t /*rgb*/, int32_t alignment) {
    FontStyle::brownMedium->drawString(g, text, x, y, alignment);
}
