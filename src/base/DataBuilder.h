#pragma once
// The writer of stored records: a thin layer over the data writer.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/DataWriter.h"

class DataBuilder {
public:
    DataBuilder() = default;
    explicit DataBuilder(size_t capacity) : writer(capacity) {}

    void writeByte(int32_t v) { writer.writeByte(v); }
    void writeShort(int32_t v) { writer.writeShort(v); }
    void writeInt(int32_t v) { writer.writeInt(v); }
    void writeBool(bool v) { writer.writeBool(v); }
    void writeBytes(std::span<const int8_t> bytes) { writer.write(bytes); }
    // The shifted text record of stored texts.
    void writeText(std::string_view text) { writer.writeShiftedText(text); }
    // The stored form of a text entry: any length up to shifted_text::kMaxStoredText.
    void writeStoredText(std::string_view text) { writer.writeStoredText(text); }
    // A copy of the bytes written so far; nullopt while nothing was written.
    std::optional<std::vector<int8_t>> toBytes() const { return writer.getData(); }
    void close() { writer.close(); }

private:
    DataWriter writer;
};
