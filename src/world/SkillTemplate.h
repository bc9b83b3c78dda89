#pragma once
// One kind of skill within a skill class, with its skills one per level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Skill;

class SkillTemplate {
public:
    // How the KI cost is taken.
    static constexpr int32_t MANA_FIXED = 0;
    static constexpr int32_t MANA_PERCENT = 1;
    static constexpr int32_t MANA_ALL_BUT_ONE = 2;

    // The skill kind number the character code tests.
    int8_t type = 0;
    std::string name;
    int32_t maxLevel = 0;
    int32_t manaUseType = 0;
    // 1..4, tested by isKind1..isKind4.
    int32_t useKind = 0;
    int32_t iconId = 0;
    std::string damageInfo;
    // The description in lines (see splitDescription).
    std::vector<std::string> description;
    std::vector<std::shared_ptr<Skill>> levels;

    bool isKind1() const { return useKind == 1; }
    bool isKind2() const { return useKind == 2; }
    bool isKind3() const { return useKind == 3; }
    bool isKind4() const { return useKind == 4; }

    // The description cut into lines of 100 pixels on a canvas 128 wide or less than 209 high, else
    // 130, by the small black font; one line (cut at its newlines) while no font is loaded.
    static std::vector<std::string> splitDescription(const std::string& text);
};
