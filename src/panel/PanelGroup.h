#pragma once
// A named group of the classic panel's entries: its name, a count, a flag that is set when it is
// made, and its entries.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"
#include "game/InfoMessage.h"

class PanelGroup {
public:
    PanelGroup(std::string name, int32_t count) : name(std::move(name)), count(count) {}

    std::string name;
    int32_t count = 0;
    bool flag = true;
    ObjectList<std::shared_ptr<InfoMessage>> entries;
};
