/*
 * Keeps small named entries in the host's store as bytes, single-byte numbers, texts and sealed
 * texts. The typed methods all go through saveBytes and loadBytes, which touch the store directly
 * on the main thread and otherwise hand the work to it through one shared slot. The asking thread
 * then sleeps until serviceJobs has run on the main thread or the wait runs out. Deletions do not
 * use the slot and act on the calling thread.
 */
#include "base/Rms.h"

#include <exception>

#include "base/Checked.h"
#include "base/DataBuilder.h"
#include "base/DebugLog.h"
#include "base/Guard.h"
#include "base/JobSlot.h"
#include "base/ResourceData.h"
#include "base/SystemUtil.h"
#include "host/KeyStore.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/Thread.h"

namespace {

// Owns copies of the key and the bytes, since a save may be written after the asking thread has
// given up and its buffers are gone.
struct StorageJob {
    std::string key;
    std::vector<int8_t> data;
};

// For a load, ok only says that the job was performed; a missing or unreadable entry shows as
// empty data.
struct StorageResult {
    bool ok = false;
    std::optional<std::vector<int8_t>> data;
};

JobSlot<StorageJob, StorageResult>& slot() {
    static JobSlot<StorageJob, StorageResult> s;
    return s;
}

std::string pendingKey() {
    return slot().peek([](const StorageJob& j) { return j.key; });
}

}  // namespace

bool Rms::onMainThread() { return host::Thread::isMainThread(); }

void Rms::writeFileNow(const std::string& key, std::span<const int8_t> bytes) {
    host::store().write(key, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// A missing entry and a failed read both give nullopt, so callers cannot tell them apart.
std::optional<std::vector<int8_t>> Rms::readFileNow(const std::string& key) {
    try {
        std::optional<host::Bytes> raw = host::store().read(key);
        if (!raw) return std::nullopt;
        return SystemUtil::toSignedBytes(*raw);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool Rms::saveBytes(const std::string& key, std::span<const int8_t> bytes) {
    // The main thread must not queue: it would sleep waiting for an answer that only it can
    // produce. Here a failed write leaves as an exception, while on another thread it comes back
    // as false.
    if (onMainThread()) {
        writeFileNow(key, bytes);
        return true;
    }
    return queueSave(key, bytes);
}

std::optional<std::vector<int8_t>> Rms::loadBytes(const std::string& key) {
    if (onMainThread()) return readFileNow(key);
    return queueLoad(key);
}

bool Rms::queueSave(const std::string& key, std::span<const int8_t> bytes) {
    // Claims once and does not wait for a busy slot, so a save that meets another job fails at
    // once and the caller has to try again.
    if (!slot().claim()) {
        host::Log::error("Cannot save RMS " + key + " because current is saving " + pendingKey());
        return false;
    }
    slot().post(kSaveRequested, StorageJob{key, std::vector<int8_t>(bytes.begin(), bytes.end())});
    // A save that times out stays pending and is still written later.
    std::optional<StorageResult> r = slot().await(waitSteps, waitStepMs, false);
    // False after a time-out does not mean the old content stays, because the pending write may
    // still replace it.
    if (!r) {
        host::Log::error("TOO LONG TO SAVE RMS " + key);
        return false;
    }
    return r->ok;  // a failed write was logged where it happened
}

std::optional<std::vector<int8_t>> Rms::queueLoad(const std::string& key) {
    if (!slot().claim()) {
        host::Log::error("Cannot load RMS " + key + " because current is loading " + pendingKey());
        return std::nullopt;
    }
    slot().post(kLoadRequested, StorageJob{key, {}});
    // A load nobody waits for is of no use, so unlike a save it is withdrawn on time-out if it has
    // not started.
    std::optional<StorageResult> r = slot().await(waitSteps, waitStepMs, true);
    if (!r) {
        host::Log::error("TOO LONG TO LOAD RMS " + key);
        return std::nullopt;
    }
    return std::move(r->data);
}

// Performs at most one waiting job per call. The guard keeps a failed write from escaping into the
// slot, which would otherwise stay busy and refuse later jobs. Its step name contains the key, so
// failures of different entries are logged separately.
void Rms::serviceJobs() {
    slot().serve([](int32_t kind, const StorageJob& job) {
        StorageResult r;
        if (kind == kLoadRequested) {
            r.data = readFileNow(job.key);
            r.ok = true;
        } else if (kind == kSaveRequested) {
            // A failed write is reported to the waiting thread as not saved.
            r.ok = guard::run("Rms.save " + job.key, [&] { writeFileNow(job.key, job.data); });
        }
        return r;
    });
}

int32_t Rms::jobState() { return slot().state(); }

bool Rms::saveInt(const std::string& key, int32_t value) {
    try {
        // Only the low eight bits are kept, and loadInt reads them as signed: 5 comes back as 5,
        // 127 as 127, but 200 as -56 and 300 as 44.
        const int8_t b = static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value)));
        if (saveBytes(key, std::span<const int8_t>(&b, 1))) return true;
    } catch (const std::exception& e) {
        host::Log::error("Cannot write RMS " + key + ": " + e.what());
    }
    return false;
}

int32_t Rms::loadInt(const std::string& key) {
    std::optional<std::vector<int8_t>> b = loadBytes(key);
    // -1 stands for a missing or empty entry, so a stored -1 looks the same to the caller.
    if (!b || b->empty()) return -1;
    return (*b)[0];
}

bool Rms::saveText(const std::string& key, std::string_view text) {
    // Refused before anything is built or written: the entry stays as it was.
    if (text.size() > kMaxTextBytes) {
        host::Log::error("Cannot write RMS " + key + ": a text of " + std::to_string(text.size()) +
                         " bytes is over the limit of " + std::to_string(kMaxTextBytes));
        return false;
    }
    try {
        DataBuilder builder;
        builder.writeStoredText(text);
        const std::optional<std::vector<int8_t>> bytes = builder.toBytes();
        builder.close();
        // When the builder yields no bytes, an empty entry is written. The catch below also covers
        // a direct write that fails on the main thread, so callers see false on either thread.
        if (saveBytes(key, bytes ? std::span<const int8_t>(*bytes) : std::span<const int8_t>())) return true;
    } catch (const std::exception& e) {
        host::Log::error("Cannot write RMS " + key + ": " + e.what());
    }
    return false;
}

std::optional<std::string> Rms::loadText(const std::string& key) {
    std::optional<std::vector<int8_t>> bytes = loadBytes(key);
    if (!bytes) return std::nullopt;
    // A record that cannot be decoded is logged and then treated like a missing entry, so damaged
    // data does not stop the caller.
    try {
        ResourceData data(std::move(*bytes));
        std::string text = data.readStoredText();
        data.close();
        return text;
    } catch (const std::exception& e) {
        DebugLog::logError(e.what());
        return std::nullopt;
    }
}

bool Rms::saveProtectedText(const std::string& key, std::string_view text) {
    std::string sealed;
    try {
        // Sealing comes before any write: if it fails, the entry keeps its former content.
        sealed = host::sealText(text);
    } catch (const std::exception& e) {
        host::Log::error("Cannot seal RMS " + key + ": " + e.what());
        return false;
    }
    // The size limit of saveText applies to the sealed form, not to the text passed in.
    return saveText(key, sealed);
}

// Gives nullopt alike for an entry that is missing, damaged or cannot be unsealed.
std::optional<std::string> Rms::loadProtectedText(const std::string& key) {
    std::optional<std::string> sealed = loadText(key);
    if (!sealed) return std::nullopt;
    try {
        return host::openText(*sealed);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Rms::deleteFile(const std::string& key) {
    // Counted before the attempt, so the number rises even when the removal fails.
    // deletePreference leaves it unchanged.
    ++removals_;
    try {
        host::store().remove(key);
    } catch (const std::exception& e) {
        host::Log::error("Cannot delete RMS " + key + ": " + e.what());
    }
}

void Rms::deletePreference(const std::string& key) {
    try {
        host::store().remove(key);
    } catch (const std::exception& e) {
        host::Log::error(std::string("loi xoa RMS --------------------------") + e.what());
    }
}

void Rms::deleteDataPreference() { deletePreference("data"); }

// Removes the files first and then the folders. With preserveFrontDoor set, the two files named
// below survive, but folders are still removed. The first failure ends the run, leaving the
// remaining entries in place.
void Rms::clearAll(bool preserveFrontDoor) {
    ++removals_;
    DebugLog::logError("clean rms");
    try {
        host::Store& store = host::store();
        if (!store.folderExists()) return;
        for (const std::string& key : store.listFiles()) {
            if (preserveFrontDoor && (key == "NewInterface" || key == "svselect")) continue;
            store.remove(key);
        }
        for (const std::string& folder : store.listFolders()) store.removeFolder(folder);
    } catch (const std::exception& e) {
        host::Log::error(std::string("clearAll: ") + e.what());
    }
}

std::filesystem::path Rms::storageFolder() { return host::store().folderPath(); }

std::string Rms::bytesToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0x3F gives '3' and then 'F'.
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

std::vector<uint8_t> Rms::hexToBytes(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw CheckError("not a hexadecimal digit");
    };
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    // Testing i + 1 keeps the pair inside the text and is also right for an empty one. A last
    // unpaired digit is ignored unchecked: "4a7" gives the single byte 4 * 16 + 10 = 74.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    return out;
}

std::vector<uint8_t> Rms::copyToUnsigned(std::span<const int8_t> bytes) { return SystemUtil::toUnsignedBytes(bytes); }
