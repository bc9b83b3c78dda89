#include "auto/ModSettings.h"

#include "host/Log.h"

void ModSettings::debugLog(std::string_view text) {
    if (debugMode) host::Log::info(text);
}

std::vector<int8_t> ModSettings::restoreImageBytes(std::vector<int8_t> bytes) { return bytes; }
