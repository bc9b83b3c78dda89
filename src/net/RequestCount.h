#pragma once
// The count field of a request: a list longer than its field can say is a building failure, so the
// request is not sent rather than sent with a wrapped count.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Checked.h"

inline int32_t requestCount(size_t n, size_t max, const char* what) {
    if (n > max) throw CheckError(std::string(what) + ": " + std::to_string(n) + " entries, at most " + std::to_string(max));
    return static_cast<int32_t>(n);
}
