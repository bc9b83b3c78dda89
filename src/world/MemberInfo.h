#pragma once
// One member of a clan list, shown by the clan panels.
#include <cstdint>
#include <string>

class MemberInfo {
public:
    int32_t charId = 0;
    int16_t headId = 0;
    // A small image; -1: the head part's first image instead.
    int16_t avatarId = -1;
    int16_t bodyId = 0, legId = 0;
    std::string memberName;
    // 0 leader, 1 deputy, 2 member.
    int8_t role = 2;
    std::string powerText;
    // Two plain numbers, a contribution score and a points value.
    int32_t value1 = 0, value2 = 0, contribution = 0, points = 0;
    int32_t goldDonated = 0, gemsDonated = 0;
    std::string joinedText;

    // "Bang chủ", "Phó bang", "Thành viên", or "" for any other role.
    static std::string roleTitle(int32_t role);
};
