/*
 * Turns the style number of a text line into the font that draws it, by looking it up in a fixed
 * table ordered by style. The position in the table is the number itself, so entries can't be
 * moved without changing the look of existing texts.
 */
#include <iterator>

#include "media/FontStyle.h"
#include "panel/TabPanel.h"

FontStyle* TabPanel::colourFont(int32_t style) {
    // The table keeps the addresses of the font references, not the fonts, so a font set after the
    // first call is still found.
    static const Ref<FontStyle>* const table[] = {
        &FontStyle::blackPlain,     &FontStyle::redMedium,     &FontStyle::blueMedium,     &FontStyle::whiteMedium,
        &FontStyle::orangeMedium,   &FontStyle::brownMedium,   &FontStyle::darkGreenMedium, &FontStyle::greenMedium,
        &FontStyle::paleGreenMedium, &FontStyle::creamMedium,  &FontStyle::blackSmall,     &FontStyle::cyanSmall,
        &FontStyle::darkGreenSmall, &FontStyle::yellowSmall,   &FontStyle::greySmall,      &FontStyle::pinkSmall,
        &FontStyle::blueSmall,      &FontStyle::limeSmall,     &FontStyle::silverSmall,    &FontStyle::maroonMedium,
        &FontStyle::goldSmall,      &FontStyle::crimsonSmall,  &FontStyle::turquoiseSmall, &FontStyle::darkGreySmall,
        &FontStyle::orangeSmall,    &FontStyle::redLarge,      &FontStyle::yellowLarge,    &FontStyle::greenLarge,
        &FontStyle::whiteLarge,     &FontStyle::blueLarge,     &FontStyle::orangeLarge,    &FontStyle::blackMedium,
    };
    if (style < 0 || style >= int32_t(std::size(table))) return nullptr;
    return table[style]->get();
}
