#pragma once
// The device generation; nothing assigns it, so it stays Unknown.
enum class DeviceGeneration { Unknown = 0 };

class DeviceInfo {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        generation0 = DeviceGeneration::Unknown;
        generation1 = DeviceGeneration::Unknown;
        generation2 = DeviceGeneration::Unknown;
        generation3 = DeviceGeneration::Unknown;
        generation4 = DeviceGeneration::Unknown;
    }

    inline static DeviceGeneration generation0 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation1 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation2 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation3 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation4 = DeviceGeneration::Unknown;
};
