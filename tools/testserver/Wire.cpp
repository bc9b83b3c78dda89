#include "testserver/Wire.h"

#include "host/Codec.h"

namespace testserver {

bool hasLongLength(int cmd) {
    static const int kLong[] = {-87, -74, 66, -67, -32, -66, 11, -9, -12};
    for (int c : kLong)
        if (c == cmd) return true;
    return false;
}

ByteVec packFrame(int cmd, const ByteVec& body, KeyStream& key) {
    ByteVec plain;
    plain.push_back(uint8_t(cmd & 0xFF));
    const uint32_t n = uint32_t(body.size());
    if (hasLongLength(cmd)) plain.push_back(uint8_t((n >> 16) & 0xFF));
    plain.push_back(uint8_t((n >> 8) & 0xFF));
    plain.push_back(uint8_t(n & 0xFF));
    plain.insert(plain.end(), body.begin(), body.end());
    ByteVec out;
    out.reserve(plain.size());
    for (uint8_t b : plain) out.push_back(key.mix(b));
    return out;
}

void FrameSplitter::push(const uint8_t* data, size_t n, KeyStream& key) {
    for (size_t i = 0; i < n; ++i) pending_.push_back(key.mix(data[i]));
}

std::optional<ClientFrame> FrameSplitter::pop() {
    if (broken_ || pending_.empty()) return std::nullopt;
    const int cmd = int8_t(pending_[0]);
    const size_t head = hasLongLength(cmd) ? 4 : 3;
    if (pending_.size() < head) return std::nullopt;
    uint32_t len = 0;
    for (size_t i = 1; i < head; ++i) len = len * 256 + pending_[i];
    if (len > limit_) {
        broken_ = true;
        return std::nullopt;
    }
    if (pending_.size() < head + len) return std::nullopt;
    ClientFrame f{cmd, ByteVec(pending_.begin() + long(head), pending_.begin() + long(head + len))};
    pending_.erase(pending_.begin(), pending_.begin() + long(head + len));
    return f;
}

namespace {

void putCodePoint(ByteVec& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(uint8_t(cp));
    } else if (cp < 0x800) {
        out.push_back(uint8_t(0xC0 | (cp >> 6)));
        out.push_back(uint8_t(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(uint8_t(0xE0 | (cp >> 12)));
        out.push_back(uint8_t(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(uint8_t(0x80 | (cp & 0x3F)));
    }
}

// Code points of a UTF-8 text (at most three bytes each: shifted base64 stays in the BMP).
std::optional<std::vector<uint32_t>> codePoints(const ByteVec& in) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < in.size();) {
        const uint8_t b = in[i];
        if (b < 0x80) {
            out.push_back(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < in.size()) {
            out.push_back(uint32_t(b & 0x1F) << 6 | (in[i + 1] & 0x3F));
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < in.size()) {
            out.push_back(uint32_t(b & 0x0F) << 12 | uint32_t(in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

Body& Body::utf(std::string_view s) {
    i16(int(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
}

Body& Body::shifted(std::string_view s, int shift) {
    const std::string b64 = host::base64Encode(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(s.data()), s.size()));
    ByteVec text;
    for (char c : b64) putCodePoint(text, (uint32_t(uint8_t(c)) + uint32_t(shift)) & 0xFFFF);
    i16(shift);
    i16(int(text.size()));
    return raw(text);
}

std::optional<int64_t> BodyReader::sized(int bytes, bool isSigned) {
    if (left() < size_t(bytes)) return std::nullopt;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b_[at_++];
    if (isSigned && bytes < 8 && (v >> (bytes * 8 - 1)) & 1) v |= ~uint64_t(0) << (bytes * 8);
    return int64_t(v);
}

std::optional<ByteVec> BodyReader::take(size_t n) {
    if (left() < n) return std::nullopt;
    ByteVec out(b_.begin() + long(at_), b_.begin() + long(at_ + n));
    at_ += n;
    return out;
}

std::optional<std::string> BodyReader::utf() {
    const auto n = sized(2, true);
    if (!n || *n < 0) return std::nullopt;
    const auto b = take(size_t(*n));
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

std::optional<std::string> BodyReader::shifted() {
    const auto shift = sized(2, true);
    const auto n = sized(2, false);
    if (!shift || !n) return std::nullopt;
    const auto b = take(size_t(*n));
    if (!b) return std::nullopt;
    const auto cps = codePoints(*b);
    if (!cps) return std::nullopt;
    std::string b64;
    for (uint32_t cp : *cps) {
        const uint32_t c = (cp - uint32_t(*shift)) & 0xFFFF;
        if (c > 0x7F) return std::nullopt;
        b64.push_back(char(c));
    }
    const auto plain = host::base64Decode(b64);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::optional<ByteVec> BodyReader::bytes32() {
    const auto n = sized(4, true);
    if (!n || *n < 0) return std::nullopt;
    return take(size_t(*n));
}

std::optional<ByteVec> fromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    ByteVec out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nib(hex[i]), lo = nib(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return out;
}

std::string toHex(const ByteVec& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (uint8_t x : b) {
        s.push_back(d[x >> 4]);
        s.push_back(d[x & 15]);
    }
    return s;
}

std::string spacedHex(const ByteVec& b) {
    std::string s;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i > 0) s.push_back(' ');
        s += toHex(ByteVec{b[i]});
    }
    return s;
}

}  // namespace testserver
