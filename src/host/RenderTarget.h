#pragma once
#include <memory>
#include <optional>

#include "host/Texture.h"
#include "host/Types.h"

namespace host {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Clears the whole target (the camera clears to transparent black).
    virtual void clear(Rgba colour) = 0;
    // New committed texture with the target's pixels (top row first); whole target by default.
    virtual TexturePtr readToTexture(std::optional<IntRect> r = std::nullopt) = 0;
    // The target's picture as a drawable texture.
    virtual TexturePtr texture() = 0;
    virtual void release() = 0;
    virtual bool released() const = 0;
};
using RenderTargetPtr = std::shared_ptr<RenderTarget>;

}  // namespace host
