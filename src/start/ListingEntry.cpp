/*
 * Formats a listed character's name and power as two lines.
 */
#include "start/ListingEntry.h"

#include "media/TextTable.h"

std::string ListingEntry::describe() const { return name + "\n" + TextTable::text(265) + " " + std::to_string(power); }
