#pragma once
// The Vietnamese values of the text table, which every language id fills.
#include "media/TextTable.h"

class VietnameseTexts : public TextTable {
public:
    // Gives every entry its value, with new lists at each call.
    static void loadTexts();
};
