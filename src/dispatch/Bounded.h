#pragma once
// Reads of server fields that size something: every count and length is checked against the bytes
// that remain before it allocates, so a malformed message fails its guard instead of exhausting
// memory.
#include <cstdint>
#include <string>
#include <vector>

class DataReader;

namespace bounded {

// A count n of records of at least minBytesEach bytes each: negative, or more than the remaining
// bytes could hold, is a ReadError.
int32_t count(const DataReader& r, int32_t n, int32_t minBytesEach);
// An i32 length, then that many bytes; a negative length or one beyond the remaining bytes fails.
std::vector<int8_t> bytes32(DataReader& r);
// A text that becomes user text: read exactly, then normalised to NFC.
std::string userText(DataReader& r);

}  // namespace bounded
