#include "base/SystemUtil.h"

#include "base/VargoUtil.h"

#include <cstring>
#include <exception>

#include "base/Checked.h"
#include "host/Clock.h"
#include "host/Codec.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"

SystemUtil& SystemUtil::getInstance() {
    static SystemUtil instance;
    return instance;
}

int64_t SystemUtil::currentTimeMillis() { return host::clock().wallMillisUtc(); }

int32_t SystemUtil::hourOfDay() { return host::clock().localHour(); }

std::string SystemUtil::remainingTimeText(int64_t endMs, int32_t extraSeconds, bool secondsOnly, bool singleUnit) {
    // The extra milliseconds are a 32-bit product.
    const auto extraMs = static_cast<int32_t>(static_cast<uint32_t>(extraSeconds) * 1000u);
    const int64_t t = endMs + extraMs - currentTimeMillis();
    if (t <= 999) return "";
    const int64_t s = t / 1000;
    if (secondsOnly) return std::to_string(s);
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    if (t >= 86400000) {
        days = t / 86400000;
        hours = (s % 86400) / 3600;
    } else if (t >= 3600000) {
        hours = t / 3600000;
        minutes = (s % 3600) / 60;
    } else if (t >= 60000) {
        minutes = t / 60000;
        seconds = s % 60;
    } else {
        seconds = s;
    }
    auto str = [](int64_t v) { return std::to_string(v); };
    if (singleUnit) {
        if (days > 0) return str(days) + "d";
        if (hours > 0) return str(hours) + "h";
        if (minutes > 0) return str(minutes) + "m";
        return str(seconds) + "s";
    }
    if (days > 0) {
        if (hours == 0) return str(days) + "d";
        return str(days) + (hours <= 9 ? "d0" : "d") + str(hours) + "h";
    }
    if (hours > 0) {
        if (minutes == 0) return str(hours) + "h";
        return str(hours) + (minutes <= 9 ? "h0" : "h") + str(minutes) + "m";
    }
    if (minutes > 0) return str(minutes) + (seconds <= 9 ? "m0" : "m") + str(seconds);
    return (seconds <= 9 ? "0" : "") + str(seconds);
}

std::string SystemUtil::groupThousands(int32_t v) { return VargoUtil::groupDigits(std::to_string(v)); }

std::string SystemUtil::shortAmount(int64_t v) {
    // The magnitude as unsigned, so the lowest 64-bit value has one too.
    const uint64_t n = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (n < 1000) return std::to_string(v);
    const std::string digits = std::to_string(n);
    uint64_t q;
    const char* unit;
    if (n >= 1000000000ull) {
        q = n / 1000000000ull;
        unit = "b";
    } else if (n >= 1000000ull) {
        q = n / 1000000ull;
        unit = "m";
    } else {
        q = n / 1000ull;
        unit = "k";
    }
    const std::string whole = std::to_string(q);
    const size_t len = whole.size();
    // Below a thousand million the unit leaves at least three digits after the whole part.
    const int d = (digits[len] - '0') * 10 + (digits[len + 1] - '0');
    std::string out = v < 0 ? "-" : "";
    out += whole;
    if (d == 0) {
    } else if (d % 10 == 0) {
        out += ',';
        out += digits[len];
    } else {
        out += ',';
        out += digits.substr(len, 2);
    }
    return out + unit;
}

void SystemUtil::arrayCopy(std::span<const int8_t> source, int32_t sourceIndex, std::span<int8_t> target,
                           int32_t targetIndex, int32_t count) {
    if (sourceIndex < 0 || targetIndex < 0 || count < 0 ||
        static_cast<size_t>(sourceIndex) + static_cast<size_t>(count) > source.size() ||
        static_cast<size_t>(targetIndex) + static_cast<size_t>(count) > target.size())
        throw CheckError("arrayCopy range out of bounds");
    if (count > 0) std::memmove(target.data() + targetIndex, source.data() + sourceIndex, static_cast<size_t>(count));
}

void SystemUtil::insertBytes(std::span<const int8_t> source, int32_t sourceIndex, std::vector<int8_t>& target,
                             int32_t position, int32_t count) {
    if (sourceIndex < 0 || count < 0 || static_cast<size_t>(sourceIndex) + static_cast<size_t>(count) > source.size())
        return;
    if (position < 0 || static_cast<size_t>(position) > target.size())
        throw CheckError("insertBytes position out of range");
    std::vector<int8_t> out;
    out.reserve(target.size() + static_cast<size_t>(count));
    out.insert(out.end(), target.begin(), target.begin() + position);
    out.insert(out.end(), source.begin() + sourceIndex, source.begin() + sourceIndex + count);
    out.insert(out.end(), target.begin() + position, target.end());
    target = std::move(out);
}

std::vector<int8_t> SystemUtil::toSignedBytes(std::span<const uint8_t> bytes) {
    return std::vector<int8_t>(reinterpret_cast<const int8_t*>(bytes.data()),
                               reinterpret_cast<const int8_t*>(bytes.data()) + bytes.size());
}

std::vector<int8_t> SystemUtil::asciiToSignedBytes(std::string_view text) {
    const std::u16string units = host::utf8ToUtf16(text);
    std::vector<int8_t> out;
    out.reserve(units.size());
    for (char16_t u : units) out.push_back(u > 127 ? int8_t('?') : static_cast<int8_t>(u));
    return out;
}

std::vector<uint8_t> SystemUtil::toUnsignedBytes(std::span<const int8_t> bytes) {
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size());
}

std::u16string SystemUtil::bytesToChars(std::span<const int8_t> bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (int8_t b : bytes) out.push_back(static_cast<char16_t>(static_cast<uint16_t>(b)));
    return out;
}

void SystemUtil::log(std::string_view text) { host::Log::info(text); }

void SystemUtil::freeMemory() { host::resources().releaseUnused(); }

void SystemUtil::setConnectionEventHook(ConnectionEventHook hook) { connectionHook.store(hook); }

void SystemUtil::raise(ConnectionEvent e) {
    if (ConnectionEventHook hook = connectionHook.load()) hook(e);
}

void SystemUtil::markConnected() { raise(ConnectionEvent::Connected); }
void SystemUtil::markConnectFailed() { raise(ConnectionEvent::ConnectFailed); }
void SystemUtil::markDisconnected() { raise(ConnectionEvent::Disconnected); }

void SystemUtil::resetState() {
    isDebug = false;
    clientType = 4;
    connectionHook = nullptr;
}
