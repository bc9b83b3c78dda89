#pragma once
// Opens packaged data assets under the resource prefix.
#include <memory>
#include <string>

#include "media/ResourceData.h"

class ResourceLoader {
public:
    // The asset at Main::res + name (e.g. "/mymap/12"), or null when it is missing or unreadable.
    static std::unique_ptr<ResourceData> load(const std::string& name);
};
