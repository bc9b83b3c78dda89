/*
 * Joins the named picture fields to the file list by position. Loading, lookup and reset all go
 * through the array of field addresses that slots builds.
 */
#include "ui2/IvraSkin.h"

#include "media/Image.h"
#include "ui2/IvraImages.h"

// Must keep the order of files: index 3 is slotHighlight here and "103F.png" there. An entry moved
// in one list only would put pictures in the wrong fields.
std::array<IvraSkin::ImagePtr*, 29> IvraSkin::slots() {
    return {&panelBackground, &closeButton,  &boxFrame,     &slotHighlight, &tabSegment,    &tabActive,
            &tabInactive,     &contentFrame, &doneOverlay,  &pressedLeft,   &pressedMiddle, &pressedRight,
            &buttonLeft,      &buttonMiddle, &buttonRight,  &checkOff,      &checkOn,       &row,
            &rowFocused,      &input,        &inputFocused, &moneyBox,      &popupBackground, &bar102T,
            &bar102G,         &bar102F,      &bar43F,       &bar43G,        &bar43T};
}

void IvraSkin::ensureLoaded() {
    if (loaded) return;
    // Set first: a slot that fails stays empty instead of being tried on every paint.
    loaded = true;
    const auto all = slots();
    for (size_t i = 0; i < all.size(); ++i) *all[i] = IvraImages::getImage(files[i]);
}

const IvraSkin::ImagePtr* IvraSkin::slot(size_t i) {
    if (i >= files.size()) return nullptr;
    return slots()[i];
}

void IvraSkin::resetState() {
    // With the flag down, the next ensureLoaded loads all slots again.
    loaded = false;
    for (ImagePtr* p : slots()) p->reset();
}
