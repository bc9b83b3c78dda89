#include "ui2/RewardReveal.h"

namespace {

std::unique_ptr<RewardReveal>& slot() {
    static std::unique_ptr<RewardReveal> instance;
    return instance;
}

}  // namespace

bool RewardReveal::exists() { return slot() != nullptr; }

void RewardReveal::resetState() { slot().reset(); }

RewardReveal& RewardReveal::getInstance() {
    if (!slot()) slot() = std::make_unique<RewardReveal>();
    return *slot();
}
