#include "media/ResourceLoader.h"

#include "core/Main.h"

std::unique_ptr<ResourceData> ResourceLoader::load(const std::string& name) {
    return ResourceData::open(Main::res + name);
}
