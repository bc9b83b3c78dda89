#pragma once
// A named group of maps offered by the travel's destination menu.
#include <cstdint>
#include <string>
#include <vector>

class GroupMap {
public:
    GroupMap(std::string nameGroup, std::vector<int32_t> idMaps) : NameGroup(std::move(nameGroup)), IdMaps(std::move(idMaps)) {}

    std::string NameGroup;
    // In menu order.
    std::vector<int32_t> IdMaps;
};
