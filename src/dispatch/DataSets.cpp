#include "dispatch/DataSets.h"

#include <algorithm>
#include <array>
#include <exception>
#include <set>

#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/Rms.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Store.h"
#include "media/ImageLoader.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "start/LoginScr.h"

namespace {

constexpr std::array<const char*, DataSets::kKinds> kNames = {"data", "map", "skill", "item"};

std::array<std::vector<DataSets::SetReader>, DataSets::kKinds>& readers() {
    static std::array<std::vector<DataSets::SetReader>, DataSets::kKinds> r;
    return r;
}

bool validKind(int8_t kind) { return kind >= 0 && kind < DataSets::kKinds; }

// FNV-1a, 64 bits: enough to tell a damaged entry from the one that was written.
int64_t hashOf(const std::vector<int8_t>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (int8_t b : bytes) {
        h ^= static_cast<uint8_t>(b);
        h *= 1099511628211ull;
    }
    return static_cast<int64_t>(h);
}

struct ManifestEntry {
    std::string key;
    int32_t length = 0;
    int64_t hash = 0;
};
struct Manifest {
    int8_t version = 0;
    std::vector<ManifestEntry> entries;
};

std::vector<int8_t> encodeManifest(const DataSets::DataSet& set) {
    DataWriter w;
    w.writeByte(set.version);
    w.writeUnsignedByte(static_cast<int32_t>(set.entries.size()));
    for (const DataSets::Entry& e : set.entries) {
        w.writeShort(static_cast<int32_t>(e.key.size()));
        w.write({reinterpret_cast<const int8_t*>(e.key.data()), e.key.size()});
        w.writeInt(static_cast<int32_t>(e.bytes.size()));
        w.writeLong(hashOf(e.bytes));
    }
    return w.getData().value_or(std::vector<int8_t>{});
}

std::optional<Manifest> decodeManifest(std::vector<int8_t> bytes) {
    try {
        DataReader r(std::move(bytes));
        Manifest m;
        m.version = r.readByte();
        const int32_t n = bounded::count(r, r.readUnsignedByte(), 14);
        for (int32_t i = 0; i < n; ++i) {
            ManifestEntry e;
            e.key = r.readUTF();
            e.length = r.readInt();
            e.hash = r.readLong();
            m.entries.push_back(std::move(e));
        }
        if (r.available() != 0) return std::nullopt;
        return m;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Manifest> storedManifest(int8_t kind) {
    auto bytes = Rms::loadBytes(DataSets::manifestKey(kind));
    if (!bytes) return std::nullopt;
    return decodeManifest(std::move(*bytes));
}

bool& pendingFlag(int8_t kind) {
    switch (kind) {
        case DataSets::DATA: return LoginScr::versionPending;
        case DataSets::MAP: return LoginScr::mapPending;
        case DataSets::SKILL: return LoginScr::skillPending;
        default: return LoginScr::itemPending;
    }
}

int8_t& localVersion(int8_t kind) {
    switch (kind) {
        case DataSets::DATA: return GameScr::dataVersion;
        case DataSets::MAP: return GameScr::mapVersion;
        case DataSets::SKILL: return GameScr::skillVersion;
        default: return GameScr::itemVersion;
    }
}

void removeEntry(const std::string& key) {
    try {
        host::store().remove(key);
    } catch (const std::exception& e) {
        host::Log::error("data sets: cannot remove " + key + ": " + e.what());
    }
}

// Kept for inspection under another key; removed when it cannot be moved, so it is never read
// again as the set's data.
void putAside(const std::string& key) {
    try {
        if (!host::store().exists(key)) return;
        if (auto aside = host::store().moveAside(key)) {
            host::Log::warning("data sets: " + key + " moved aside as " + *aside);
            return;
        }
    } catch (const std::exception&) {
        // Not moved aside: it is removed instead, and that failure is logged.
    }
    removeEntry(key);
}

}  // namespace

const std::vector<int8_t>* DataSets::DataSet::find(std::string_view key) const {
    for (const Entry& e : entries)
        if (e.key == key) return &e.bytes;
    return nullptr;
}

void DataSets::registerSetReader(int8_t kind, SetReader reader) {
    if (!validKind(kind) || !reader) return;
    readers()[static_cast<size_t>(kind)].push_back(std::move(reader));
}

void DataSets::clearSetReaders(int8_t kind) {
    if (validKind(kind)) readers()[static_cast<size_t>(kind)].clear();
}

std::string DataSets::versionKey(int8_t kind) {
    return validKind(kind) ? std::string("AM") + kNames[static_cast<size_t>(kind)] + "Version" : std::string();
}

std::string DataSets::manifestKey(int8_t kind) {
    return validKind(kind) ? std::string("AM") + kNames[static_cast<size_t>(kind)] + "Set" : std::string();
}

bool DataSets::isServerKey(std::string_view key) {
    if (key.size() < 3 || key.size() > kMaxKeyLength || key.substr(0, 2) != "AM") return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    if (key == "AMlink2") return false;
    for (int8_t k = 0; k < kKinds; ++k)
        if (key == versionKey(k) || key == manifestKey(k)) return false;
    return true;
}

std::optional<DataSets::DataSet> DataSets::loadSet(int8_t kind, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<DataSet> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (!validKind(kind)) return fail("no such set");
    const auto versionBytes = Rms::loadBytes(versionKey(kind));
    if (!versionBytes) return fail("not stored");
    if (versionBytes->size() != 1) return fail("bad version entry");
    const auto manifest = storedManifest(kind);
    if (!manifest) return fail("bad manifest");
    if (manifest->version != (*versionBytes)[0]) return fail("manifest of another version");
    DataSet set;
    set.kind = kind;
    set.version = manifest->version;
    for (const ManifestEntry& me : manifest->entries) {
        auto bytes = Rms::loadBytes(me.key);
        if (!bytes) return fail("entry " + me.key + " missing");
        if (static_cast<int64_t>(bytes->size()) != me.length || hashOf(*bytes) != me.hash)
            return fail("entry " + me.key + " damaged");
        set.entries.push_back({me.key, std::move(*bytes)});
    }
    return set;
}

bool DataSets::runReaders(const DataSet& set, const char* when) {
    bool ok = true;
    for (const SetReader& reader : readers()[static_cast<size_t>(set.kind)]) {
        try {
            reader(set);
        } catch (const std::exception& e) {
            host::Log::error(std::string("data sets: reader of the ") + kNames[static_cast<size_t>(set.kind)] +
                             " set failed on the " + when + " set: " + e.what());
            ok = false;
        }
    }
    return ok;
}

// The stored set, checked and read; a corrupt one is moved aside. Its version in *version.
bool DataSets::checkStored(int8_t kind, int8_t* version) {
    std::string why;
    const auto set = loadSet(kind, &why);
    if (!set) {
        // Nothing stored is no damage; anything else is.
        const bool stored = Rms::loadBytes(versionKey(kind)).has_value() || Rms::loadBytes(manifestKey(kind)).has_value();
        if (stored) {
            host::Log::warning(std::string("data sets: stored ") + kNames[static_cast<size_t>(kind)] + " set is corrupt (" +
                               why + "), downloading it again");
            moveAside(kind);
        }
        setVersion(kind, 0);
        return false;
    }
    if (!runReaders(*set, "stored")) {
        moveAside(kind);
        setVersion(kind, 0);
        return false;
    }
    setVersion(kind, set->version);
    if (kind == DATA) ImageLoader::readImageTable();
    if (version) *version = set->version;
    return true;
}

void DataSets::moveAside(int8_t kind) {
    if (!validKind(kind)) return;
    removeEntry(versionKey(kind));
    if (const auto manifest = storedManifest(kind)) {
        // A key that a later set took over belongs to that set now; moving it would break it.
        std::vector<std::string> owned;
        for (int8_t k = 0; k < kKinds; ++k) {
            if (k == kind || !Rms::loadBytes(versionKey(k))) continue;
            if (const auto other = storedManifest(k))
                for (const ManifestEntry& e : other->entries) owned.push_back(e.key);
        }
        for (const ManifestEntry& e : manifest->entries)
            if (std::find(owned.begin(), owned.end(), e.key) == owned.end()) putAside(e.key);
    }
    putAside(manifestKey(kind));
}

void DataSets::releaseKeys(const std::vector<std::string_view>& keys) {
    for (int8_t k = 0; k < kKinds; ++k) {
        const auto manifest = storedManifest(k);
        if (!manifest) continue;
        for (const ManifestEntry& e : manifest->entries) {
            if (std::find(keys.begin(), keys.end(), e.key) == keys.end()) continue;
            removeEntry(versionKey(k));
            setVersion(k, 0);
            break;
        }
    }
}

void DataSets::setVersion(int8_t kind, int8_t version) { localVersion(kind) = version; }

// Once the four sets of a login are in, the atlases that their image table points into are loaded.
void DataSets::clearPending(int8_t kind) {
    pendingFlag(kind) = false;
    if (LoginScr::answerPending && !LoginScr::versionPending && !LoginScr::mapPending && !LoginScr::skillPending &&
        !LoginScr::itemPending)
        ImageLoader::loadBigImages();
}

void DataSets::loadStored() {
    for (int8_t k = 0; k < kKinds; ++k) checkStored(k, nullptr);
}

void DataSets::onLoginAccepted(int8_t dataVersion, int8_t mapVersion, int8_t skillVersion, int8_t itemVersion) {
    GameScr::serverDataVersion = dataVersion;
    GameScr::serverMapVersion = mapVersion;
    GameScr::serverSkillVersion = skillVersion;
    GameScr::serverItemVersion = itemVersion;
    const std::array<int8_t, kKinds> announced = {dataVersion, mapVersion, skillVersion, itemVersion};
    bool download = false;
    for (int8_t k = 0; k < kKinds; ++k) {
        int8_t stored = 0;
        if (checkStored(k, &stored) && stored == announced[static_cast<size_t>(k)]) {
            clearPending(k);
        } else {
            download = true;
        }
    }
    if (download) RequestSender::getInstance().requestData();
}

void DataSets::write(const DataSet& set) {
    // Any other set that lists one of these keys stops being stored before its entry changes.
    std::vector<std::string_view> keys;
    for (const Entry& e : set.entries) keys.push_back(e.key);
    releaseKeys(keys);
    // The version goes first and comes back last: in between the set is simply not stored.
    removeEntry(versionKey(set.kind));
    setVersion(set.kind, 0);
    for (const Entry& e : set.entries) Rms::saveBytes(e.key, e.bytes);
    Rms::saveBytes(manifestKey(set.kind), encodeManifest(set));
    const int8_t v = set.version;
    Rms::saveBytes(versionKey(set.kind), std::span<const int8_t>(&v, 1));
    setVersion(set.kind, set.version);
}

void DataSets::onDataSet(Message& message) {
    DataReader& r = message.reader();
    DataSet set;
    set.kind = r.readByte();
    if (!validKind(set.kind)) throw ReadError("unknown data set kind " + std::to_string(set.kind));
    set.version = r.readByte();
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 6);
    std::set<std::string> keys;
    for (int32_t i = 0; i < n; ++i) {
        Entry e;
        e.key = r.readUTF();
        e.bytes = bounded::bytes32(r);
        if (!isServerKey(e.key)) throw ReadError("data set entry with a key that may not be written");
        if (!keys.insert(e.key).second) throw ReadError("data set entry named twice");
        set.entries.push_back(std::move(e));
    }
    const char* name = kNames[static_cast<size_t>(set.kind)];
    if (const auto stored = loadSet(set.kind); stored && stored->version == set.version) {
        host::Log::info(std::string("data sets: ") + name + " set " + std::to_string(set.version) + " already stored");
        clearPending(set.kind);
        return;
    }
    try {
        write(set);
    } catch (const std::exception& e) {
        // The version byte is not back, so the set counts as missing and is asked for next time.
        host::Log::error(std::string("data sets: cannot store the ") + name + " set: " + e.what());
        clearPending(set.kind);
        return;
    }
    // Read once stored, so a reader may take its entries from the set or from storage alike; a set
    // its readers refuse does not stay.
    if (runReaders(set, "received")) {
        host::Log::info(std::string("data sets: ") + name + " set " + std::to_string(set.version) + " stored");
        if (set.kind == DATA) ImageLoader::readImageTable();
    } else {
        host::Log::error(std::string("data sets: received ") + name + " set refused by its readers");
        moveAside(set.kind);
        setVersion(set.kind, 0);
    }
    clearPending(set.kind);
}

void DataSets::resetState() {
    for (auto& list : readers()) list.clear();
}
