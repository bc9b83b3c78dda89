#pragma once
// The payload the classic panel attaches to the "yes" command of a confirmation about an item:
// five numbers (the panel fills a second index, an index and an action value) and an image.
#include <array>
#include <cstdint>
#include <memory>

class Image;

class ItemActionArgs {
public:
    // Where the panel keeps the three numbers.
    static constexpr size_t kIndex = 0, kPlace = 1, kKind = 2;
    std::array<int32_t, 5> values{};
    int32_t index() const { return values[kIndex]; }
    int32_t place() const { return values[kPlace]; }
    int32_t kind() const { return values[kKind]; }
    std::shared_ptr<Image> image;
};
