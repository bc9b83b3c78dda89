#pragma once
// A timed effect on a character, and the effect templates it refers to by index.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataReader;

struct CharEffectTemplate {
    int8_t id = 0;
    // The character code acts on types 4, 10, 11, 12, 13 and 17.
    int8_t type = 0;
    int32_t iconId = 0;
    std::string name;
};

class CharEffect {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Entry templateIndex of templates; an unknown index throws CheckError.
    CharEffect(int32_t templateIndex, int32_t start, int32_t durationMillis, int16_t param);

    // The record's template ("template" in the protocol's words).
    std::shared_ptr<CharEffectTemplate> effectTemplate;
    int32_t start = 0;
    // Seconds: the server's milliseconds / 1000, truncated.
    int32_t duration = 0;
    // The effect's amount (e.g. hit points regained per step).
    int16_t param = 0;

    inline static std::vector<std::shared_ptr<CharEffectTemplate>> templates;

    // Reads one effect as the server sends it (signed byte template index, two 32-bit ints, a
    // 16-bit int). All four fields are read whatever the index, so the rest of the message stays
    // in step; none when the template is unknown. Short data throws ReadError.
    static std::shared_ptr<CharEffect> read(DataReader& r);
};
