/*
 * Maps a numeric style id to one of the shared FontStyle references, so that callers can choose a
 * font by number.
 */
#pragma once
// The shared font styles by style id, as the notices address them.
#include <cstdint>

#include "base/Checked.h"
#include "media/FontStyle.h"

namespace notice {

// Style id 0..31; any other id gives style 10.
inline const Ref<FontStyle>& fontById(int32_t id) {
    // The position in this table is the style id, so the order must not change. It holds addresses
    // of the shared references, so the result outlives this local array and shows a style that is
    // set later.
    const Ref<FontStyle>* styles[32] = {
        &FontStyle::blackPlain,     &FontStyle::redMedium,     &FontStyle::blueMedium,      &FontStyle::whiteMedium,
        &FontStyle::orangeMedium,   &FontStyle::brownMedium,   &FontStyle::darkGreenMedium, &FontStyle::greenMedium,
        &FontStyle::paleGreenMedium, &FontStyle::creamMedium,  &FontStyle::blackSmall,      &FontStyle::cyanSmall,
        &FontStyle::darkGreenSmall, &FontStyle::yellowSmall,   &FontStyle::greySmall,       &FontStyle::pinkSmall,
        &FontStyle::blueSmall,      &FontStyle::limeSmall,     &FontStyle::silverSmall,     &FontStyle::maroonMedium,
        &FontStyle::goldSmall,      &FontStyle::crimsonSmall,  &FontStyle::turquoiseSmall,  &FontStyle::darkGreySmall,
        &FontStyle::orangeSmall,    &FontStyle::redLarge,      &FontStyle::yellowLarge,     &FontStyle::greenLarge,
        &FontStyle::whiteLarge,     &FontStyle::blueLarge,     &FontStyle::orangeLarge,     &FontStyle::blackMedium};
    // Ids such as -1 or 32 are caught before indexing and give blackSmall, entry 10.
    return *styles[id >= 0 && id < 32 ? id : 10];
}

}  // namespace notice
