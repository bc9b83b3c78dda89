#pragma once
// A network message: a signed command byte, a reader over the received bytes and a writer for the
// fields of a request.
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/DataReader.h"
#include "base/DataWriter.h"

class Message {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // A request: an empty writer.
    explicit Message(int8_t cmd) : cmd_(cmd) {}
    // A received message: a reader over the bytes after the command byte.
    Message(int8_t cmd, std::vector<int8_t> bytes) : cmd_(cmd), reader_(std::move(bytes)), writer_(0) {}

    // A received message again, over `bytes`; `bytes` gets the old array back, emptied, to fill
    // again (the decoder's buffers go round without allocating).
    void reuse(int8_t cmd, std::vector<int8_t>& bytes) {
        cmd_ = cmd;
        reader_.reuse(bytes);
    }

    int8_t command() const { return cmd_; }
    DataReader& reader() { return reader_; }
    DataWriter& writer() { return writer_; }
    // The bytes written so far; nullopt while nothing was written.
    std::optional<std::vector<int8_t>> getData() const { return writer_.getData(); }
    // Nothing to release.
    void release() {}

    // A 64-bit amount, or a 32-bit one widened with its sign while narrow amounts are switched on
    // (the automation settings' switch, handed here so that the network layer needs no automation).
    int64_t readAmount();
    static void setNarrowAmounts(bool narrow) { narrowAmounts_.store(narrow); }
    static bool narrowAmounts() { return narrowAmounts_.load(); }

private:
    int8_t cmd_;
    DataReader reader_;
    DataWriter writer_;
    inline static std::atomic<bool> narrowAmounts_{false};
};
