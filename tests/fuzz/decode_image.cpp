// Image decoding of outside bytes (stored and received pictures) never crashes or over-allocates.
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto img = host::decodeImage(std::span<const uint8_t>(data, size))) {
        // Whatever decodes is a consistent buffer within the side limit.
        if (img->w <= 0 || img->h <= 0 || img->w > 4096 || img->h > 4096 ||
            img->px.size() != size_t(img->w) * size_t(img->h))
            __builtin_trap();
    }
    return 0;
}
