#pragma once
// The Vietnamese values of the text table, which every language id fills.
#include <string>

#include "media/TextTable.h"

class VietnameseTexts : public TextTable {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Texts of other subsystems that entries 76 and 185 quote at every fill; their owners name them
    // as their own (ServerSelectScr::siteText, ModSettings::modFunctionsCaption).
    inline static std::string siteText = "Tải Game Tại\n Orvante";
    inline static std::string modFunctionsCaption = "Chức Năng MOD";

    // Gives every entry its value, with new lists at each call.
    static void loadTexts();
};
