/*
 * The setters store a value together with the display text derived from it; writing the fields
 * directly skips that.
 */
#include "start/NamedEntry.h"

#include "base/Utf8.h"
#include "core/GameCanvas.h"

void NamedEntry::setName(const std::string& text) {
    name = text;
    shortName = utf8::length(text) > 9 ? utf8::prefix(text, 8) : text;
}

void NamedEntry::setNumber(int32_t n) {
    number = n;
    numberText = GameCanvas::formatNumber(n);
}

void NamedEntry::resetState() {
    images = {};
}
