#pragma once
// The device generation; nothing assigns it, so it stays Unknown.
enum class DeviceGeneration { Unknown = 0 };

class DeviceInfo {
public:
    inline static DeviceGeneration generation0 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation1 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation2 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation3 = DeviceGeneration::Unknown;
    inline static DeviceGeneration generation4 = DeviceGeneration::Unknown;
};
