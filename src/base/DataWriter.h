#pragma once
// A growable big-endian byte buffer: the fields of requests and stored entries.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class DataWriter {
public:
    static constexpr size_t kDefaultCapacity = 2048;

    DataWriter() : DataWriter(kDefaultCapacity) {}
    explicit DataWriter(size_t capacity) { buf_.reserve(capacity); }

    void writeByte(int32_t v) { buf_.push_back(static_cast<int8_t>(static_cast<uint8_t>(v))); }
    void writeUnsignedByte(int32_t v) { writeByte(v); }
    void writeShort(int32_t v);
    void writeInt(int32_t v);
    void writeLong(int64_t v);
    void writeBool(bool v) { writeByte(v ? 1 : 0); }
    // Raw bytes, no length.
    void write(std::span<const int8_t> bytes) { buf_.insert(buf_.end(), bytes.begin(), bytes.end()); }
    // The shifted text record (base/ShiftedText.h) with a shift drawn afresh from 0..31999. Throws
    // CheckError, writing nothing, when the body would exceed 32767 bytes.
    void writeShiftedText(std::string_view text);
    // The stored form of a text record (base/ShiftedText.h), with its 32-bit length. Throws
    // CheckError, writing nothing, over shifted_text::kMaxStoredText bytes of text.
    void writeStoredText(std::string_view text);

    // A copy of the bytes written so far; empty (no array) while nothing was written.
    std::optional<std::vector<int8_t>> getData() const;
    void close() { buf_ = {}; }

private:
    std::vector<int8_t> buf_;
};
