// Fuzzes the incremental frame decoder and what the session reader does with its frames: reads
// split as the input says, a key installed mid-stream by a KEY frame, the challenge and the second
// address parsed, every other frame read as a message. Also cuts the same bytes with the test
// server's own splitter. Nothing may crash, hang or allocate beyond the frame limits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/Message.h"
#include "net/Session.h"
#include "testserver/Wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Byte 0: the read size pattern; byte 1: the payload cap (small caps reach the limit path).
    const size_t step = size_t(data[0] % 17) + 1;
    const uint32_t cap = data[1] & 1 ? FrameDecoder::kMaxPayload : uint32_t(data[1]) * 64;
    std::span<const uint8_t> rest(data + 2, size - 2);

    FrameDecoder decoder(cap);
    bool keyed = false;
    size_t frames = 0;
    while (!rest.empty() && !decoder.failed()) {
        const size_t n = std::min(rest.size(), step + (frames % 3));
        std::span<const uint8_t> chunk = rest.first(n);
        rest = rest.subspan(n);
        while (auto f = decoder.next(chunk)) {
            ++frames;
            if (f->payload.size() > cap || f->payload.size() > Cmd::maxPayload(f->cmd)) __builtin_trap();
            if (f->cmd == Cmd::KEY && !keyed) {
                if (auto key = Session::parseKey(f->payload)) {
                    decoder.key().set(*key);
                    keyed = true;
                }
            } else if (f->cmd == Cmd::CHALLENGE) {
                (void)Session::parseChallenge(std::move(f->payload));
            } else if (f->cmd == Cmd::SECOND_ADDRESS) {
                (void)Session::parseSecondAddress(std::move(f->payload));
            } else {
                Message m(f->cmd, std::move(f->payload));
                try {
                    while (m.reader().available() > 0) (void)m.readAmount();
                } catch (const std::exception&) {
                }
            }
        }
    }

    testserver::FrameSplitter split(cap);
    testserver::KeyStream plain;
    split.push(data + 2, size - 2, plain);
    while (auto f = split.pop()) {
        if (f->body.size() > cap) __builtin_trap();
    }
    return 0;
}
