/*
 * Reads the flag from storage at construction, where -1 means unread, and stores it when marked.
 */
#include "media/TextFlagRecord.h"

#include "base/Rms.h"

TextFlagRecord::TextFlagRecord(int16_t i, std::string t, std::string b)
    : id(i), title(std::move(t)), body(std::move(b)), read(Rms::loadInt(std::to_string(i)) != -1) {}

void TextFlagRecord::markRead() {
    read = true;
    Rms::saveInt(std::to_string(id), 1);
}
