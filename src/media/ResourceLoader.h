#pragma once
// Opens packaged data assets under the resource prefix.
#include <memory>
#include <string>

#include "base/ResourceData.h"

class ResourceLoader {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Prefix of packaged resource paths (the entry object's Main::res is this field).
    inline static std::string res = "res";

    // The asset at res + name (e.g. "/mymap/12"), or null when it is missing or unreadable.
    static std::unique_ptr<ResourceData> load(const std::string& name);
};
