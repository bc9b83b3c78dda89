/*
 * Keeps one request's bytes and repeats them until a matching result ends it. start builds the
 * bytes under a new id and sends them, check repeats them on a timer, and finish or reset clears
 * them. The first send and the repeats share transmit, which builds a new message around the
 * stored bytes, so the id stays the same.
 */
#include "ui2/TrackedRequest.h"

#include <array>
#include <exception>
#include <utility>

#include "base/DataWriter.h"
#include "base/Rms.h"
#include "host/Clock.h"
#include "host/Crypto.h"
#include "host/Log.h"
#include "host/Services.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"

namespace {

int64_t nowMs() { return host::clock().monotonicMillis(); }

}  // namespace

TrackedRequest::TrackedRequest(Params params) : params_(std::move(params)) {}

int32_t TrackedRequest::loadCounter(const std::string& key) {
    const std::optional<std::vector<int8_t>> bytes = Rms::loadBytes(key);
    if (!bytes) return -1;
    if (bytes->size() == 1) return (*bytes)[0];
    if (bytes->size() != 4) return -1;
    uint32_t v = 0;
    // The cast to unsigned stops a byte of 0x80 or more from filling the higher bits with ones.
    // Bytes 0, 0, 1, 44 give 300.
    for (const int8_t b : *bytes) v = v << 8 | uint8_t(b);
    return int32_t(v);
}

void TrackedRequest::saveCounter(const std::string& key, int32_t value) {
    const auto v = uint32_t(value);
    const std::array<int8_t, 4> bytes = {int8_t(v >> 24), int8_t(v >> 16), int8_t(v >> 8), int8_t(v)};
    try {
        if (!Rms::saveBytes(key, bytes)) host::Log::warning("request counter " + key + " not stored");
    } catch (const std::exception& e) {
        host::Log::warning("request counter " + key + " not stored: " + e.what());
    }
}

int32_t TrackedRequest::nextId() {
    if (!counter_) {
        const int32_t stored = loadCounter(params_.storageKey);
        const bool belowOne = params_.restart == Restart::BelowOne;
        const bool fresh = belowOne ? stored < 1 : stored == -1;
        // An owner that starts afresh below 1 starts in the lower half of the positive range, so
        // that its stored counter carries over to the next run for 2^30 requests.
        const uint32_t random = host::randomU32();
        counter_ = fresh ? int32_t(belowOne ? random >> 2 : random) : stored;
    }
    // Added as unsigned because signed overflow is undefined: 2147483647 goes on to -2147483648.
    counter_ = int32_t(uint32_t(*counter_) + 1u);
    saveCounter(params_.storageKey, *counter_);
    return *counter_;
}

std::optional<int32_t> TrackedRequest::start(int32_t subKind, int32_t kind, const Payload& payload) {
    // The payload is written before an id is taken: a request that cannot be built uses none.
    Message body(Cmd::PANEL);
    try {
        if (payload) payload(body.writer());
    } catch (const std::exception& e) {
        host::Log::warning(params_.buildFailurePrefix + e.what());
        return std::nullopt;
    }
    const int32_t id = nextId();
    Message m(Cmd::PANEL);
    DataWriter& w = m.writer();
    w.writeUnsignedByte(subKind);
    w.writeUnsignedByte(kind);
    w.writeInt(id);
    if (const auto written = body.getData()) w.write(*written);
    bytes_ = m.getData().value_or(std::vector<int8_t>{});
    // Set before transmit, which refuses to send while nothing is pending. The id is returned even
    // if this send is held back or fails; check then tries again.
    pending_ = true;
    pendingId_ = id;
    pendingKind_ = kind;
    lastSendMs_ = nowMs();
    transmit();
    return id;
}

bool TrackedRequest::transmit() {
    if (!pending_ || !maySend()) return false;
    try {
        Message m(Cmd::PANEL);
        m.writer().write(bytes_);
        GameSession::getInstance().sendMessage(m);
        return true;
    } catch (const std::exception& e) {
        host::Log::warning(params_.sendFailurePrefix + e.what());
        return false;
    }
}

void TrackedRequest::check() {
    if (!pending_) return;
    const int64_t now = nowMs();
    if (now - lastSendMs_ < kResendMs) return;
    // Moved on before the attempt, so a failed or held-back one also waits the full interval.
    // After a send at 1000, nothing happens at 15999 and the repeat is due at 16000.
    lastSendMs_ = now;
    if (transmit() && params_.afterResend) params_.afterResend();
}

bool TrackedRequest::finish(int32_t id, int32_t kind) {
    // A second copy of a result finds nothing pending, or another id, and is refused.
    if (!pending_ || id != pendingId_) return false;
    if (params_.match == Match::IdAndKind && kind != pendingKind_) return false;
    reset();
    return true;
}

void TrackedRequest::reset() {
    pending_ = false;
    pendingId_ = pendingKind_ = 0;
    bytes_.clear();
}
