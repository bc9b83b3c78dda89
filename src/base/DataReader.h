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

    int8_t readByte() {
        if (pos_ >= data_.size()) byteEof();
        return data_[pos_++];
    }
    // The next byte without moving (the dispatcher's sub-command); ReadError at the end.
    int8_t peekByte() const {
        if (pos_ >= data_.size()) byteEof();
        return data_[pos_];
    }
    int32_t readUnsignedByte() { return static_cast<uint8_t>(readByte()); }
    int16_t readShort() {
        const uint8_t* p = take(2);
        return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
    }
    int32_t readUnsignedShort() {
        const uint8_t* p = take(2);
        return (p[0] << 8) | p[1];
    }
    int32_t readInt() {
        const uint8_t* p = take(4);
        return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    }
    int64_t readLong() {
        const uint8_t* p = take(8);
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u = (u << 8) | p[i];
        return static_cast<int64_t>(u);
    }
    // True when the byte, taken as signed, is greater than 0 (so 0x80 is false).
    bool readBool() { return readByte() > 0; }
    // A signed 16-bit length (negative fails), then that many bytes of UTF-8, kept as they are.
    std::string readUTF();
    // Fills the whole array; fails, reading nothing, when fewer bytes remain.
    void readFully(std::span<int8_t> out);
    int32_t available() const { return static_cast<int32_t>(data_.size() - pos_); }
    size_t capacity() const { return data_.capacity(); }
    // Drops the array; later reads fail as at the end of the data.
    void close();
    // Reads `data` from its start and hands back the array read so far, emptied but with its
    // capacity, for the caller to fill again.
    void reuse(std::vector<int8_t>& data) {
        data_.swap(data);
        data.clear();
        pos_ = 0;
    }

private:
    const uint8_t* take(size_t n) {
        if (data_.size() - pos_ < n) endOfData();
        const auto* p = reinterpret_cast<const uint8_t*>(data_.data()) + pos_;
        pos_ += n;
        return p;
    }
    [[noreturn]] static void byteEof();
    [[noreturn]] static void endOfData();

    std::vector<int8_t> data_;
    size_t pos_ = 0;
};
