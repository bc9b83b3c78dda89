/*
 * Out-of-line reads of the cursor: each checks the bytes left before copying, and a failed read
 * leaves the position where the call found it.
 */
#include "base/DataReader.h"

#include <cstring>

namespace {
constexpr const char* kByteEof = " loi doc sbyte eof ";
}

void DataReader::byteEof() { throw ReadError(kByteEof); }

void DataReader::endOfData() { throw ReadError("end of data"); }

std::string DataReader::readUTF() {
    const size_t start = pos_;
    const int16_t len = readShort();
    if (len < 0) {
        // readShort has already moved past the length here, so the start is put back by hand
        // before throwing.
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
