#pragma once
// The payload the classic panel attaches to the "yes" command of a confirmation about an item:
// five numbers (the panel fills a second index, an index and an action value) and an image.
#include <array>
#include <cstdint>
#include <memory>

class Image;

class ItemActionArgs {
public:
    std::array<int32_t, 5> values{};
    std::shared_ptr<Image> image;
};
