#pragma once
// Reads of server fields that size something: every count and length is checked against the bytes
// that remain before it allocates, so a malformed message fails its guard instead of exhausting
// memory.
#include <cstdint>
#include <string>
#include <vector>

#include "base/DataReader.h"

namespace bounded {

// A count n of records of at least minBytesEach bytes each: negative, or more than the remaining
// bytes could hold, is a ReadError.
int32_t count(const DataReader& r, int32_t n, int32_t minBytesEach);
// An i32 length, then that many bytes; a negative length or one beyond the remaining bytes fails.
std::vector<int8_t> bytes32(DataReader& r);
// A text that becomes user text: read exactly, then normalised to NFC.
std::string userText(DataReader& r);

// The list was cut short: logged with the counts; false.
bool listCut(int32_t read, int32_t claimed);
// Up to n records of at least minBytesEach bytes each, each read whole by read(i) (which keeps a
// record only once all of it was read): a list that claims more records than its message holds
// stops at the last whole record, keeping those read before it. True when all n were read.
template <class Read>
bool records(DataReader& r, int32_t n, int32_t minBytesEach, Read&& read) {
    for (int32_t i = 0; i < n; ++i) {
        if (r.available() < minBytesEach) return listCut(i, n);
        try {
            read(i);
        } catch (const ReadError&) {
            return listCut(i, n);
        }
    }
    return true;
}

}  // namespace bounded
