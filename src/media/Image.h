#pragma once
// A picture over a texture of the drawing surface. Completed later with the drawing subsystem; for
// now only the logical width that the foundation reads.
#include <cstdint>

class Image {
public:
    // Logical width. Completed later: divides by the drawing context's zoom factor.
    int32_t getWidth() const;

    int32_t rawWidth = 0;
    int32_t rawHeight = 0;
};
