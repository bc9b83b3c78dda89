#pragma once
// A monster kind: name, template HP, movement, range, speed, dart kind and its animation data,
// loaded on demand and dropped again to save memory.
#include <cstdint>
#include <memory>
#include <string>

class EffectData;

class MobTemplate {
public:
    // The kind's index in Mob::templates.
    int8_t templateId = 0;
    // Half-width in pixels of the strip around homeX in which the monster wanders.
    int8_t rangeMove = 0;
    // Walking step in pixels per tick.
    int8_t speed = 0;
    // A MobType value.
    int8_t type = 0;
    // A monster's HP goes back to this when its death completes.
    int32_t hp = 0;
    std::string name;
    // Null until loaded, null again when dropped.
    std::shared_ptr<EffectData> data;
    int8_t dartType = 0;

    // The format byte the server's data came with (2: the kind has a frame table); 0 for data
    // read from the resources.
    int8_t dataFormat = 0;
    // When the data was last loaded again after a drop, and when the server was last asked for
    // it (0: no request waits for its answer).
    int64_t reloadTime = 0;
    int64_t requestTime = 0;
};
