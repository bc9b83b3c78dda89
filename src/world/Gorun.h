#pragma once
// The boss that the server presents as a character (a character-info message with the clan id
// -100). Completed later with the bosses (its attacks, grab and painting); for now a character
// that behaves like any other.
#include "world/Char.h"

class Gorun : public Char {
public:
    // The current action: -1 none.
    int8_t action = -1;
};
