#include "media/TextureFallback.h"

#include "host/Resources.h"
#include "host/Services.h"

host::TexturePtr TextureFallback::loadTexture(std::string_view path) {
    if (path.empty()) return nullptr;
    return host::resources().loadTexture(path);
}
