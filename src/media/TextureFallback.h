#pragma once
// The texture lookup with its table of aliases for missing resource paths. Completed later with
// the new interface's shell; for now only the resource texture itself.
#include <string_view>

#include "host/Texture.h"

class TextureFallback {
public:
    // The resource texture at path, or none. Completed later: the alias table for missing paths.
    static host::TexturePtr loadTexture(std::string_view path);
};
