#pragma once
// A big-endian cursor over a signed-byte array: the fields of server messages, stored entries and
// packaged data. Every read that runs past the end throws ReadError and leaves the position as it was.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Checked.h"

// The one failure of every reader of bytes (short data, a negative length).
class ReadError : public CheckError {
public:
    using CheckError::CheckError;
};

class DataReader {
public:
    DataReader() = default;
    // Takes the array over (move it in to avoid a copy).
    explicit DataReader(std::vector<int8_t> data) : data_(std::move(data)) {}

    int8_t readByte();
    // The next byte without moving (the dispatcher's sub-command); ReadError at the end.
    int8_t peekByte() const;
    int32_t readUnsignedByte();
    int16_t readShort();
    int32_t readUnsignedShort();
    int32_t readInt();
    int64_t readLong();
    // True when the byte, taken as signed, is greater than 0 (so 0x80 is false).
    bool readBool();
    // A signed 16-bit length (negative fails), then that many bytes of UTF-8, kept as they are.
    std::string readUTF();
    // Fills the whole array; fails, reading nothing, when fewer bytes remain.
    void readFully(std::span<int8_t> out);
    int32_t available() const { return static_cast<int32_t>(data_.size() - pos_); }
    // Drops the array; later reads fail as at the end of the data.
    void close();

private:
    const uint8_t* take(size_t n);

    std::vector<int8_t> data_;
    size_t pos_ = 0;
};
