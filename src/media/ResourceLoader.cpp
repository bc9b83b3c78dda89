/*
 * Opens packaged assets by joining prefix and name, adding no slash itself.
 */
#include "media/ResourceLoader.h"

std::unique_ptr<ResourceData> ResourceLoader::load(const std::string& name) {
    return ResourceData::open(res + name);
}

void ResourceLoader::resetState() {
    res = "res";
}
