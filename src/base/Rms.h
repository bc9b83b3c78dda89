#pragma once
// The local storage: named entries, one file each in store/ of the data root (host::Store, which
// escapes every key, so no entry name reaches outside store/, and writes each entry atomically).
// Files are touched on the main thread only: a call from another thread becomes a job in one slot
// that the main thread serves at the start of its next fixed tick, while the caller waits up to 2.5 s.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ShiftedText.h"

class Rms {
public:
    static constexpr int waitStepMs = 5;
    static constexpr int waitSteps = 500;

    // Job states as the slot shows them (base/JobSlot.h): 2 save requested, 3 load requested.
    static constexpr int32_t kSaveRequested = 2;
    static constexpr int32_t kLoadRequested = 3;
    // The longest text saveText stores, in UTF-8 bytes (1 MiB).
    static constexpr size_t kMaxTextBytes = shifted_text::kMaxStoredText;

    // True when the entry was written. On the main thread a failed write throws host::HostError;
    // from another thread false means refused, timed out (the write may still happen later) or failed.
    static bool saveBytes(const std::string& key, std::span<const int8_t> bytes);
    // The entry's bytes, or nullopt when it is missing or cannot be read.
    static std::optional<std::vector<int8_t>> loadBytes(const std::string& key);
    // One byte, the low 8 bits of value. A failure is logged and reported as false, never thrown.
    static bool saveInt(const std::string& key, int32_t value);
    // The stored byte as a signed value, or -1 when the entry is missing or empty.
    static int32_t loadInt(const std::string& key);
    // A stored text record (base/ShiftedText.h) of any text up to kMaxTextBytes, whatever the shift.
    // A longer text is refused before anything is written. On failure logs, stores nothing and
    // returns false (the entry keeps what it held).
    static bool saveText(const std::string& key, std::string_view text);
    // nullopt when the entry is missing or not a readable text record; reads both record forms.
    static std::optional<std::string> loadText(const std::string& key);

    // Protected texts (the remembered password, the saved accounts): the text is sealed with the
    // device key (host::sealText) and the sealed form is kept as a text record; never in the clear.
    static bool saveProtectedText(const std::string& key, std::string_view text);
    // nullopt when the entry is missing or does not open with this device's key.
    static std::optional<std::string> loadProtectedText(const std::string& key);

    // Missing entries and failures are ignored.
    static void deleteFile(const std::string& key);
    // Deletes a key of the platform's preferences, which on this platform are the entries of the
    // storage folder; a failure is logged ("loi xoa RMS ----" and its text), a missing key is none.
    static void deletePreference(const std::string& key);
    // The preference "data".
    static void deleteDataPreference();
    // Empties the storage folder; with preserveFrontDoor keeps "NewInterface" and "svselect".
    static void clearAll(bool preserveFrontDoor);
    // Counts the deletions and clears: what a caller remembered of stored entries is still true
    // while the count stands.
    static uint64_t removalCount() { return removals_.load(); }
    // Main thread, start of each fixed tick: performs the waiting job, if any (at most one).
    static void serviceJobs();
    static std::filesystem::path storageFolder();
    // The job slot's state word (0 idle, 1 busy, 2 save, 3 load requested; see JobSlot).
    static int32_t jobState();

    static std::string bytesToHex(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> hexToBytes(std::string_view hex);
    static std::vector<uint8_t> copyToUnsigned(std::span<const int8_t> bytes);

private:
    inline static std::atomic<uint64_t> removals_{0};

    static bool onMainThread();
    static void writeFileNow(const std::string& key, std::span<const int8_t> bytes);
    static std::optional<std::vector<int8_t>> readFileNow(const std::string& key);
    static bool queueSave(const std::string& key, std::span<const int8_t> bytes);
    static std::optional<std::vector<int8_t>> queueLoad(const std::string& key);
};
