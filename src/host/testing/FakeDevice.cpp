/*
 * Answers device calls from plain fields for a test, forwards resource release to the installed
 * services and sorts requested URLs into accepted and refused lists.
 */
#include "host/testing/FakeDevice.h"

#include "host/Audio.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Text.h"

namespace host::testing {

FakeDevice::FakeDevice(Vec2 screenSize, Platform platform) : screen_(screenSize), platform_(platform) {
    // Both lambdas read the fields when called, so a later setPlatform or setScreenSize reaches
    // the keyboard.
    keyboard_ = std::make_shared<OskModel>([this] { return platform_ == Platform::Phone; },
                                           [this] { return screen_.y; });
}

void FakeDevice::releaseUnusedResources() {
    ++releases_;
    const Services s = servicesSnapshot();
    // Any of the three services may be absent.
    if (s.resources) s.resources->releaseUnused();
    if (s.text) s.text->releaseUnused();
    if (s.audio) s.audio->releaseUnused();
}

bool FakeDevice::open(std::string_view url) {
    if (!isOpenableUrl(url)) {
        refused_.emplace_back(url);
        return false;
    }
    opened_.emplace_back(url);
    return true;
}

}  // namespace host::testing

