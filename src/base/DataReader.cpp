#include "base/DataReader.h"

#include <cstring>

namespace {
constexpr const char* kByteEof = " loi doc sbyte eof ";
}

const uint8_t* DataReader::take(size_t n) {
    if (data_.size() - pos_ < n) throw ReadError("end of data");
    const auto* p = reinterpret_cast<const uint8_t*>(data_.data()) + pos_;
    pos_ += n;
    return p;
}

int8_t DataReader::readByte() {
    if (pos_ >= data_.size()) throw ReadError(kByteEof);
    return data_[pos_++];
}

int8_t DataReader::peekByte() const {
    if (pos_ >= data_.size()) throw ReadError(kByteEof);
    return data_[pos_];
}

int32_t DataReader::readUnsignedByte() { return static_cast<uint8_t>(readByte()); }

bool DataReader::readBool() { return readByte() > 0; }

int16_t DataReader::readShort() {
    const uint8_t* p = take(2);
    return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

int32_t DataReader::readUnsignedShort() {
    const uint8_t* p = take(2);
    return (p[0] << 8) | p[1];
}

int32_t DataReader::readInt() {
    const uint8_t* p = take(4);
    const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    return static_cast<int32_t>(u);
}

int64_t DataReader::readLong() {
    const uint8_t* p = take(8);
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u = (u << 8) | p[i];
    return static_cast<int64_t>(u);
}

std::string DataReader::readUTF() {
    const size_t start = pos_;
    const int16_t len = readShort();
    if (len < 0) {
        pos_ = start;
        throw ReadError("negative text length");
    }
    if (data_.size() - pos_ < static_cast<size_t>(len)) {
        pos_ = start;
        throw ReadError("end of data in text");
    }
    const char* p = reinterpret_cast<const char*>(data_.data()) + pos_;
    pos_ += static_cast<size_t>(len);
    return std::string(p, static_cast<size_t>(len));
}

void DataReader::readFully(std::span<int8_t> out) {
    if (out.empty()) return;
    const uint8_t* p = take(out.size());
    std::memcpy(out.data(), p, out.size());
}

void DataReader::close() {
    data_ = {};
    pos_ = 0;
}
