/*
 * Appends small fixed byte entries for data sets 0 to 3 to the caller's list, keeps what the list
 * already holds, and adds nothing for other set numbers.
 */
#include "testserver/world/BaseData.h"

namespace testserver {

void BaseData::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    auto add = [&](const char* name, ByteVec bytes) { out.push_back({name, std::move(bytes)}); };
    switch (set) {
        case 0:
            // Entries are replaced by name, so a name changed here alone would no longer match its
            // replacement and the placeholder would stay in the set.
            add("AM_part", {1, 2, 3, 4, 5});
            add("AM_effect", {0x0a, 0x0b});
            add("AM_arrow", {0x0c});
            add("AM_dart", {0x0d, 0x0e});
            add("AM_skill", {0x0f, 0x10});
            add("AM_image", {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x10});
            break;
        case 1:
            add("AMmapNames", {0x01, 0x00, 0x03, 0x41, 0x42, 0x43});
            add("AMtileTypes", {0x00});
            add("AMbgItems", {0x00, 0x00});
            add("AMmobTemplates", {0x00});
            add("AMnpcTemplates", {0x00});
            break;
        case 2:
            add("AMskillData", {0, 0, 0, 0, 0});
            break;
        case 3:
            add("AMitem0", {0x00});
            add("AMitem1", {0x00, 0x00});
            add("AMitem2", {0x00, 0x00, 0x00});
            break;
        default: break;
    }
}

}  // namespace testserver
