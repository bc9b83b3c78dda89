#pragma once
// One tracked request of a new-interface panel over command -48 (the mail panel, the clan request
// layer, the auction): at most one request pending, its bytes (sub-kind, kind, int request id,
// payload) sent again byte for byte every 15 s of the injected monotonic clock until the result that
// matches it arrives or the owner drops it. Request ids come from a counter kept per owner in local
// storage as four bytes, so ids go on rising across runs (an entry of one byte, as older runs
// wrote it, is read sign-extended). The owners differ in how a result is matched, when a
// transmission may go out, what follows a re-send and which stored values give way to a random
// start: those are the parameters. Main thread only.
//
//   mail:    Match::IdAndKind, Restart::BelowOne, maySend = new interface on, connected, panel current
//   clan:    Match::Id,        Restart::Missing,  maySend = new interface on, afterResend = notice + data
//   auction: Match::IdAndKind, Restart::Missing   (its kind is the action)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DataWriter;

class TrackedRequest {
public:
    static constexpr int64_t kResendMs = 15000;

    // What a result must carry to end the pending request: its id, or its id and its kind.
    enum class Match { Id, IdAndKind };
    // Which stored counter gives way to a random start: any value below 1 (a missing entry reads
    // -1), or only a missing (or unreadable) one.
    enum class Restart { BelowOne, Missing };

    using Payload = std::function<void(DataWriter&)>;

    struct Params {
        // The owner's storage entry ("IvraMailRequest", "IvraClanRequest", "IvraAuctionRequest").
        std::string storageKey;
        Match match = Match::Id;
        Restart restart = Restart::Missing;
        // Whether a transmission may go out now, the first one too; none: always. A re-send it
        // holds back is tried again 15 s later.
        std::function<bool()> maySend;
        // After each re-send that went out.
        std::function<void()> afterResend;
        // Prefixes of the log lines of a request that could not be built, and of a transmission
        // that failed.
        std::string buildFailurePrefix = "Tracked request: ";
        std::string sendFailurePrefix = "Tracked request: ";
    };

    explicit TrackedRequest(Params params);

    // Builds the request (subKind, kind, the next id, the payload), makes it the pending one and
    // transmits it once. The id, or none when the payload could not be written (logged; nothing
    // pending, no id used). The owner checks that none is pending before.
    std::optional<int32_t> start(int32_t subKind, int32_t kind, const Payload& payload);
    // Once per update of the owner: 15 s or more after the last send, the send time becomes now and
    // the pending bytes go out again when maySend allows, followed by afterResend.
    void check();
    // A result for (id, kind): when it matches the pending request, that request ends and true.
    bool finish(int32_t id, int32_t kind);
    // Drops the pending request; the counter stays.
    void reset();

    bool isPending() const { return pending_; }
    int32_t pendingId() const { return pendingId_; }
    int32_t pendingKind() const { return pendingKind_; }
    // The pending request's bytes from the sub-kind on (empty when none).
    const std::vector<int8_t>& pendingBytes() const { return bytes_; }
    int64_t lastSendMs() const { return lastSendMs_; }

    // The counter read from storage on first use (a random start by the restart rule; below 2^30
    // for Restart::BelowOne), plus one with two's-complement wrap; stored as four bytes before it
    // is returned.
    int32_t nextId();
    // The stored counter: four bytes big-endian, or one byte sign-extended; -1 when missing or of
    // another length.
    static int32_t loadCounter(const std::string& key);
    // Four bytes big-endian; a failed write is logged, not thrown.
    static void saveCounter(const std::string& key, int32_t value);

private:
    // The pending bytes as a message -48 to the game session, when maySend allows; true when sent.
    bool transmit();
    bool maySend() const { return !params_.maySend || params_.maySend(); }

    Params params_;
    std::optional<int32_t> counter_;
    bool pending_ = false;
    int32_t pendingId_ = 0, pendingKind_ = 0;
    std::vector<int8_t> bytes_;
    int64_t lastSendMs_ = 0;
};
