/*
 * Answers key lookups from a table that is indexed by host key and built once during static
 * initialization.
 */
#include "core/KeyMap.h"

#include <array>

namespace {

// 53 entries: a-z, 0-9 and the table below; everything else gives 0.
std::array<int32_t, static_cast<size_t>(host::Key::Count)> buildTable() {
    using host::Key;
    std::array<int32_t, static_cast<size_t>(Key::Count)> t{};
    const auto at = [&t](Key k) -> int32_t& { return t[static_cast<size_t>(k)]; };
    // Both loops rely on the host enum listing A to Z and Num0 to Num9 without gaps: i = 2 stores
    // 'c' two places after Key::A.
    for (int i = 0; i < 26; ++i) t[static_cast<size_t>(Key::A) + static_cast<size_t>(i)] = 'a' + i;
    for (int i = 0; i < 10; ++i) t[static_cast<size_t>(Key::Num0) + static_cast<size_t>(i)] = '0' + i;
    at(Key::Space) = 32;
    at(Key::Minus) = 45;
    at(Key::Period) = 46;
    at(Key::Comma) = 44;
    at(Key::At) = 64;
    at(Key::Up) = -1;
    at(Key::Down) = -2;
    at(Key::Left) = -3;
    at(Key::Right) = -4;
    at(Key::Return) = -5;
    at(Key::KeypadEnter) = -5;
    at(Key::Backspace) = -8;
    at(Key::F1) = -21;
    at(Key::F2) = -22;
    at(Key::F3) = -23;
    at(Key::Equals) = -25;
    at(Key::Tab) = -26;
    return t;
}

const auto kTable = buildTable();

}  // namespace

int32_t KeyMap::map(host::Key key) {
    const auto i = static_cast<size_t>(key);
    // The bounds check gives an index past the table, Key::Count included, the same 0 as an
    // unmapped key.
    return i < kTable.size() ? kTable[i] : 0;
}
