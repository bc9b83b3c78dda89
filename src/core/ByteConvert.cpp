/*
 * Passes both directions on to SystemUtil, so the byte mapping is kept in one place.
 */
#include "core/ByteConvert.h"
#include "base/SystemUtil.h"

std::vector<int8_t> ByteConvert::toSigned(std::span<const uint8_t> bytes) { return SystemUtil::toSignedBytes(bytes); }

std::vector<uint8_t> ByteConvert::toUnsigned(std::span<const int8_t> bytes) { return SystemUtil::toUnsignedBytes(bytes); }
