#pragma once
// The texture lookup of every image loader: the resource texture at a path, and, when the path has
// none, the texture of its alias, so that a new-interface image not shipped under "ivraui/" comes
// from the classic "res/x4/" resources and a few classic tiles and pictures stand in for each
// other. The alias table is fixed (196 entries), built on first use, keys compared without regard
// to ASCII case. Main thread only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/Texture.h"

class TextureFallback {
public:
    // The texture at path as given; else, with backslashes read as slashes, the texture of its
    // alias (one step, an alias is never looked up again); else none. A path that could leave the
    // resources (absolute, a drive, a "." or ".." segment, a NUL) gives none without a lookup.
    static host::TexturePtr load(std::string_view path);
    // The alias of path (backslashes read as slashes, case ignored), or none.
    static std::optional<std::string> aliasOf(std::string_view path);
    static size_t aliasCount();
    // Stays inside the resources folder: see load.
    static bool isSafePath(std::string_view path);
};
