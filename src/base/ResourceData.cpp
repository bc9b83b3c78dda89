/*
 * Loads a packaged asset whole into memory and reads its fields in order from there. Another
 * thread gets its asset through one shared slot: it posts the path and sleeps until the main
 * thread's serviceOpenJob has opened the asset. That wait only ends well while the main thread
 * keeps ticking, so the main thread itself must use open.
 */
#include "base/ResourceData.h"

#include <exception>
#include <optional>

#include "base/JobSlot.h"
#include "base/ShiftedText.h"
#include "base/SystemUtil.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"

namespace {

std::vector<int8_t> assetBytes(const std::string& path) {
    std::optional<host::Bytes> raw = host::resources().readBytes(path);
    if (!raw) throw ReadError("missing asset " + path);
    return SystemUtil::toSignedBytes(*raw);
}

constexpr int32_t kOpenRequested = 2;

JobSlot<std::string, std::unique_ptr<ResourceData>>& openSlot() {
    static JobSlot<std::string, std::unique_ptr<ResourceData>> s;
    return s;
}

}  // namespace

ResourceData::ResourceData(const std::string& path) : reader(assetBytes(path)) {}

std::unique_ptr<ResourceData> ResourceData::open(const std::string& path) {
    try {
        return std::make_unique<ResourceData>(path);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<ResourceData> ResourceData::openFromAnyThread(const std::string& path) {
    auto& slot = openSlot();
    bool claimed = slot.claim();
    // Tries for the slot up to 500 times, 5 ms apart, so about 2.5 seconds; the wait for the
    // answer below can take as long again.
    for (int i = 0; !claimed && i < waitSteps; ++i) {
        host::Thread::sleepMs(waitStepMs);
        claimed = slot.claim();
    }
    if (!claimed) {
        const std::string other = slot.peek([](const std::string& p) { return p; });
        host::Log::error("CANNOT GET INPUTSTREAM " + path + " WHEN GETTING " + other);
        return nullptr;
    }
    slot.post(kOpenRequested, path);
    // Passing true withdraws a request that has not been started, which frees the slot for the
    // next caller.
    std::optional<std::unique_ptr<ResourceData>> r = slot.await(waitSteps, waitStepMs, true);
    if (!r) {
        host::Log::error("TOO LONG FOR CREATE INPUTSTREAM " + path);
        return nullptr;
    }
    // May still be null: the request was served, but the asset could not be opened.
    return std::move(*r);
}

void ResourceData::serviceOpenJob() {
    // The slot needs a job that does not throw, hence open, which turns a failure into null.
    openSlot().serve([](int32_t, const std::string& path) { return open(path); });
}

std::string ResourceData::readScrambledText() {
    const int16_t shift = readShort();
    const std::string body = readText();
    std::optional<std::string> text = shifted_text::decodeBody(body, shift);
    if (!text) throw ReadError("corrupt text record");
    return std::move(*text);
}

std::string ResourceData::readStoredText() {
    // The record has no end of its own here: it takes everything left, so nothing can be read
    // after it.
    std::vector<int8_t> rest(static_cast<size_t>(remaining()));
    reader.readFully(rest);
    std::optional<std::string> text = shifted_text::readStoredRecord(rest);
    if (!text) throw ReadError("corrupt text record");
    return std::move(*text);
}

int32_t ResourceData::readFully(std::span<int8_t> bytes) {
    reader.readFully(bytes);
    return static_cast<int32_t>(bytes.size());
}
