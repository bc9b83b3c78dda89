/*
 * Appends multi-byte values high byte first, and builds each text record completely before the
 * first byte of it reaches the buffer, so a text that cannot be encoded leaves the buffer
 * unchanged.
 */
#include "base/DataWriter.h"

#include "base/ShiftedText.h"

void DataWriter::writeShort(int32_t v) {
    // Only the low 16 bits are kept: 70000 is stored as 4464, bytes 0x11 0x70.
    const auto u = static_cast<uint16_t>(static_cast<uint32_t>(v));
    buf_.push_back(static_cast<int8_t>(u >> 8));
    buf_.push_back(static_cast<int8_t>(u & 0xFF));
}

void DataWriter::writeInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int s = 24; s >= 0; s -= 8) buf_.push_back(static_cast<int8_t>((u >> s) & 0xFF));
}

void DataWriter::writeLong(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int s = 56; s >= 0; s -= 8) buf_.push_back(static_cast<int8_t>((u >> s) & 0xFF));
}

void DataWriter::writeShiftedText(std::string_view text) {
    const int32_t shift = shifted_text::drawShift();
    const std::string body = shifted_text::encodeBody(text, shift);  // throws before writing
    writeShort(shift);
    // The length counts encoded bytes, not those of the original text.
    writeShort(static_cast<int32_t>(body.size()));
    write({reinterpret_cast<const int8_t*>(body.data()), body.size()});
}

void DataWriter::writeStoredText(std::string_view text) {
    const std::vector<int8_t> record = shifted_text::storedRecord(text, shifted_text::drawShift());
    write(record);
}

std::optional<std::vector<int8_t>> DataWriter::getData() const {
    if (buf_.empty()) return std::nullopt;
    return buf_;
}
