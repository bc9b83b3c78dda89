#pragma once
// An NPC kind: its name, its three body parts and its menu rows.
#include <cstdint>
#include <string>
#include <vector>

class NpcTemplate {
public:
    // Equals its index in Npc::templates.
    int32_t templateId = 0;
    std::string name;
    // Ids of the body-part table.
    int32_t headId = 0, bodyId = 0, legId = 0;
    // Rows of menu entries.
    std::vector<std::vector<std::string>> menu;
};
