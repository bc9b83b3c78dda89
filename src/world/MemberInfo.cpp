/*
 * Turns a clan role number into display text through one fixed TextTable entry per role.
 */
#include "world/MemberInfo.h"

#include "media/TextTable.h"

std::string MemberInfo::roleTitle(int32_t role) {
    switch (role) {
        case 0: return TextTable::text(263);
        case 1: return TextTable::text(264);
        case 2: return TextTable::text(266);
        default: return "";
    }
}
