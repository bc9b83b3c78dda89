/*
 * Turns an impossible count or length into a ReadError, which the dispatcher's guard catches and
 * logs, while a list cut short is only logged as a warning.
 */
#include "dispatch/Bounded.h"

#include "base/DataReader.h"
#include "host/Codec.h"
#include "host/Log.h"

namespace bounded {

int32_t count(const DataReader& r, int32_t n, int32_t minBytesEach) {
    if (n < 0) throw ReadError("negative count");
    // The product is taken in 64 bits: 600,000,000 records of 8 bytes make 4,800,000,000, which
    // would overflow int32_t and could slip under the limit.
    if (minBytesEach > 0 && static_cast<int64_t>(n) * minBytesEach > r.available()) throw ReadError("count beyond the data");
    return n;
}

std::vector<int8_t> bytes32(DataReader& r) {
    const int32_t n = r.readInt();
    if (n < 0) throw ReadError("negative length");
    if (n > r.available()) throw ReadError("length beyond the data");
    std::vector<int8_t> out(static_cast<size_t>(n));
    r.readFully(out);
    return out;
}

std::string userText(DataReader& r) {
    std::string text = r.readUTF();
    host::normalizeNfcInPlace(text);
    return text;
}

bool listCut(int32_t read, int32_t claimed) {
    host::Log::warning("dispatch: a list of " + std::to_string(claimed) + " records ends after " + std::to_string(read));
    return false;
}

}  // namespace bounded
