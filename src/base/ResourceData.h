#pragma once
// A cursor over the bytes of a packaged data asset or a stored entry; every field read is the data
// reader's, and it also reads the shifted text record of stored texts.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/DataReader.h"

class ResourceData {
public:
    static constexpr int waitStepMs = 5;
    static constexpr int waitSteps = 500;

    // The packaged asset at path (e.g. "res/mymap/12"); a missing asset throws ReadError.
    explicit ResourceData(const std::string& path);
    // Reads over the given bytes (moved in, not copied).
    explicit ResourceData(std::vector<int8_t> bytes) : reader(std::move(bytes)) {}

    // The asset at path, or null on any failure.
    static std::unique_ptr<ResourceData> open(const std::string& path);
    // The same through the job slot, for a thread that is not the main thread.
    static std::unique_ptr<ResourceData> openFromAnyThread(const std::string& path);
    // Main thread, once per fixed tick: performs a waiting open request.
    static void serviceOpenJob();

    int8_t readByte() { return reader.readByte(); }
    int32_t readUnsignedByte() { return reader.readUnsignedByte(); }
    int16_t readShort() { return reader.readShort(); }
    int32_t readUnsignedShort() { return reader.readUnsignedShort(); }
    int32_t readInt() { return reader.readInt(); }
    int64_t readLong() { return reader.readLong(); }
    bool readBool() { return reader.readBool(); }
    std::string readText() { return reader.readUTF(); }
    // The shifted text record (base/ShiftedText.h); throws ReadError when it is corrupt.
    std::string readScrambledText();
    // The rest of the data as one stored text record of either form; throws ReadError when it is neither.
    std::string readStoredText();
    // Fills the whole array and returns its length; fails when the data ends first.
    int32_t readFully(std::span<int8_t> bytes);
    int32_t remaining() const { return reader.available(); }
    void close() { reader.close(); }

private:
    DataReader reader;
};
