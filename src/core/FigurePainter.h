#pragma once
// Draws a character's figure from three body parts for the screens that show one without a
// character record (character selection and creation): per part the frame table's slot of the
// chosen row picks the part's image and adds its offsets to the image's own. A part or image that
// is missing is left out.
#include <cstdint>

class DrawContext;

class FigurePainter {
public:
    // In the order head, leg, body; each image at (x + slot dx + image dx, y + image dy - slot dy).
    static void paint(DrawContext& g, int32_t headId, int32_t legId, int32_t bodyId, int32_t frameRow, int32_t x,
                      int32_t y);
};
