// Bad bytes never crash the readers: every read either succeeds or throws ReadError.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/DataReader.h"
#include "base/ResourceData.h"
#include "base/VargoUtil.h"
#include "net/Message.h"

// Feeds one input to three independent readers, each starting from its first byte; in the last,
// the input itself picks which read comes next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int8_t> bytes(reinterpret_cast<const int8_t*>(data), reinterpret_cast<const int8_t*>(data) + size);
    try {
        ResourceData r(bytes);
        (void)r.readScrambledText();
    } catch (const ReadError&) {
    }
    // Outside both try blocks, so even a ReadError escaping this call ends the run as a crash.
    Message m(0, bytes);
    (void)VargoUtil::readMessageBytes(m);
    DataReader r(bytes);
    try {
        while (r.available() > 0) {
            // Unsigned keeps the remainder in 0 to 6: byte 0xFF gives 255 % 7 = 3, readUTF, where
            // signed -1 would fall to default.
            switch (static_cast<uint8_t>(r.readByte()) % 7) {
                case 0: (void)r.readShort(); break;
                case 1: (void)r.readInt(); break;
                case 2: (void)r.readLong(); break;
                case 3: (void)r.readUTF(); break;
                case 4: (void)VargoUtil::readBytes(r); break;
                case 5: (void)r.readUnsignedShort(); break;
                default: (void)r.readBool(); break;
            }
        }
    } catch (const ReadError&) {
    }
    return 0;
}
