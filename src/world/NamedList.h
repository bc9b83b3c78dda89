#pragma once
// An id, a name and a list of texts (no message fills it yet).
#include <cstdint>
#include <string>
#include <vector>

class NamedList {
public:
    int16_t id = 0;
    std::string name;
    std::vector<std::string> texts;
};
