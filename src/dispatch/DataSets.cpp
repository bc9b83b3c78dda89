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

// The name of each reader of readers() ("" for one registered without a name).
std::array<std::vector<std::string>, DataSets::kKinds>& readerNames() {
    static std::array<std::vector<std::string>, DataSets::kKinds> n;
    return n;
}

bool validKind(int8_t kind) { return kind >= 0 && kind < DataSets::kKinds; }

// Received sets that could not be stored (a full disk): their entries serve the rest of the run.
std::array<std::optional<DataSets::DataSet>, DataSets::kKinds>& unsavedSets() {
    static std::array<std::optional<DataSets::DataSet>, DataSets::kKinds> u;
    return u;
}

// 0: no set went unsaved; 1: one did and the player is still to be told; 2: told.
int& unsavedNotice() {
    static int n = 0;
    return n;
}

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

Manifest manifestOf(const DataSets::DataSet& set) {
    Manifest m;
    m.version = set.version;
    for (const DataSets::Entry& e : set.entries)
        m.entries.push_back({e.key, static_cast<int32_t>(e.bytes.size()), hashOf(e.bytes)});
    return m;
}

std::vector<int8_t> encodeManifest(const Manifest& m) {
    DataWriter w;
    w.writeByte(m.version);
    w.writeUnsignedByte(static_cast<int32_t>(m.entries.size()));
    for (const ManifestEntry& e : m.entries) {
        w.writeShort(static_cast<int32_t>(e.key.size()));
        w.write({reinterpret_cast<const int8_t*>(e.key.data()), e.key.size()});
        w.writeInt(e.length);
        w.writeLong(e.hash);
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

// What the run knows of one stored set: read once from storage (again only after storage lost
// entries behind this class, or after a set was moved aside), then kept up to date by each write
// and release here.
struct Known {
    bool read = false;
    uint64_t removals = 0;  // Rms::removalCount() when read
    bool versionByte = false;
    bool manifestFile = false;
    std::optional<Manifest> manifest;  // when present and readable
    bool intact = false;               // version byte, manifest and every entry agreed
    std::string why;                   // when not intact
};

std::array<Known, DataSets::kKinds>& knownSets() {
    static std::array<Known, DataSets::kKinds> k;
    return k;
}

// The entries the manifest lists, each checked against it; nullopt and the reason otherwise.
std::optional<std::vector<DataSets::Entry>> readEntries(const Manifest& manifest, std::string& why) {
    std::vector<DataSets::Entry> entries;
    for (const ManifestEntry& me : manifest.entries) {
        auto bytes = Rms::loadBytes(me.key);
        if (!bytes) {
            why = "entry " + me.key + " missing";
            return std::nullopt;
        }
        if (static_cast<int64_t>(bytes->size()) != me.length || hashOf(*bytes) != me.hash) {
            why = "entry " + me.key + " damaged";
            return std::nullopt;
        }
        entries.push_back({me.key, std::move(*bytes)});
    }
    return entries;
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

void DataSets::registerSetReader(int8_t kind, SetReader reader) { registerSetReader(kind, "", std::move(reader)); }

void DataSets::registerSetReader(int8_t kind, const std::string& name, SetReader reader) {
    if (!validKind(kind) || !reader) return;
    auto& list = readers()[static_cast<size_t>(kind)];
    auto& names = readerNames()[static_cast<size_t>(kind)];
    if (!name.empty()) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] != name) continue;
            list[i] = std::move(reader);
            return;
        }
    }
    list.push_back(std::move(reader));
    names.push_back(name);
}

void DataSets::clearSetReaders(int8_t kind) {
    if (!validKind(kind)) return;
    readers()[static_cast<size_t>(kind)].clear();
    readerNames()[static_cast<size_t>(kind)].clear();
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
    Known k;
    k.read = true;
    k.removals = Rms::removalCount();
    auto found = [&]() -> std::optional<DataSet> {
        const auto versionBytes = Rms::loadBytes(versionKey(kind));
        auto manifestBytes = Rms::loadBytes(manifestKey(kind));
        k.versionByte = versionBytes.has_value();
        k.manifestFile = manifestBytes.has_value();
        if (manifestBytes) k.manifest = decodeManifest(std::move(*manifestBytes));
        if (!versionBytes) return std::nullopt;
        k.why = "bad version entry";
        if (versionBytes->size() != 1) return std::nullopt;
        k.why = "bad manifest";
        if (!k.manifest) return std::nullopt;
        k.why = "manifest of another version";
        if (k.manifest->version != (*versionBytes)[0]) return std::nullopt;
        k.why.clear();
        auto entries = readEntries(*k.manifest, k.why);
        if (!entries) return std::nullopt;
        k.intact = true;
        return DataSet{kind, k.manifest->version, std::move(*entries)};
    }();
    if (!k.versionByte) k.why = "not stored";
    const std::string reason = k.why;
    knownSets()[static_cast<size_t>(kind)] = std::move(k);
    if (!found) return fail(reason);
    return found;
}

namespace {

// What the run knows of the set, read from storage when it is not known yet.
const Known& know(int8_t kind) {
    const Known& k = knownSets()[static_cast<size_t>(kind)];
    if (!k.read || k.removals != Rms::removalCount()) DataSets::loadSet(kind);
    return knownSets()[static_cast<size_t>(kind)];
}

}  // namespace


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

// The stored set, checked and read by its readers; a corrupt one is moved aside. Its version in
// *version.
bool DataSets::checkStored(int8_t kind, int8_t* version, bool fresh) {
    std::optional<DataSet> set;
    if (fresh) set = loadSet(kind);
    const Known& k = know(kind);
    bool intact = k.intact;
    std::string why = k.why;
    const bool stored = k.versionByte || k.manifestFile;
    // The entries are read again only for readers that need them.
    if (intact && !set && !readers()[static_cast<size_t>(kind)].empty()) {
        if (auto entries = readEntries(*k.manifest, why)) {
            set = DataSet{kind, k.manifest->version, std::move(*entries)};
        } else {
            intact = false;
        }
    }
    if (!intact) {
        // Nothing stored is no damage; anything else is.
        if (stored) {
            host::Log::warning(std::string("data sets: stored ") + kNames[static_cast<size_t>(kind)] + " set is corrupt (" +
                               why + "), downloading it again");
            moveAside(kind);
        }
        setVersion(kind, 0);
        return false;
    }
    const int8_t v = k.manifest->version;
    if (set && !runReaders(*set, "stored")) {
        moveAside(kind);
        setVersion(kind, 0);
        return false;
    }
    setVersion(kind, v);
    // The region table is read from a set read afresh, or once when none was read yet.
    if (kind == DATA && (fresh || !ImageLoader::imageTable)) ImageLoader::readImageTable();
    if (version) *version = v;
    return true;
}

void DataSets::moveAside(int8_t kind) {
    if (!validKind(kind)) return;
    const std::optional<Manifest> manifest = know(kind).manifest;
    removeEntry(versionKey(kind));
    if (manifest) {
        // A key that a later set took over belongs to that set now; moving it would break it.
        std::vector<std::string> owned;
        for (int8_t k = 0; k < kKinds; ++k) {
            if (k == kind) continue;
            const Known& other = know(k);
            if (!other.versionByte || !other.manifest) continue;
            for (const ManifestEntry& e : other.manifest->entries) owned.push_back(e.key);
        }
        for (const ManifestEntry& e : manifest->entries)
            if (std::find(owned.begin(), owned.end(), e.key) == owned.end()) putAside(e.key);
    }
    putAside(manifestKey(kind));
    // Whatever of it could not be moved is looked at afresh when next needed.
    knownSets()[static_cast<size_t>(kind)] = {};
}

void DataSets::releaseKeys(const std::vector<std::string_view>& keys) {
    for (int8_t k = 0; k < kKinds; ++k) {
        const Known& known = know(k);
        if (!known.manifest) continue;
        for (const ManifestEntry& e : known.manifest->entries) {
            if (std::find(keys.begin(), keys.end(), e.key) == keys.end()) continue;
            removeEntry(versionKey(k));
            setVersion(k, 0);
            Known& changed = knownSets()[static_cast<size_t>(k)];
            changed.versionByte = false;
            changed.intact = false;
            changed.why = "not stored";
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
    for (int8_t k = 0; k < kKinds; ++k) checkStored(k, nullptr, true);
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
        if (checkStored(k, &stored, false) && stored == announced[static_cast<size_t>(k)]) {
            clearPending(k);
        } else {
            download = true;
        }
    }
    if (download) RequestSender::getInstance().requestData();
}

bool DataSets::write(const DataSet& set) {
    // Any other set that lists one of these keys stops being stored before its entry changes.
    std::vector<std::string_view> keys;
    for (const Entry& e : set.entries) keys.push_back(e.key);
    releaseKeys(keys);
    // The version goes first and comes back last: in between the set is simply not stored.
    removeEntry(versionKey(set.kind));
    setVersion(set.kind, 0);
    Known& known = knownSets()[static_cast<size_t>(set.kind)];
    known = {};  // looked at afresh unless the whole set is written
    Manifest manifest = manifestOf(set);
    // A save that fails part-way (a full disk) takes back what it wrote: no entry of a set that was
    // never stored stays behind, and the kind's manifest goes too, as its entries were overwritten.
    std::vector<std::string> written;
    auto takeBack = [&] {
        removeEntry(versionKey(set.kind));
        removeEntry(manifestKey(set.kind));
        for (const std::string& key : written) removeEntry(key);
    };
    bool saved = true;
    try {
        for (const Entry& e : set.entries) {
            written.push_back(e.key);
            saved = Rms::saveBytes(e.key, e.bytes) && saved;
        }
        saved = Rms::saveBytes(manifestKey(set.kind), encodeManifest(manifest)) && saved;
        const int8_t v = set.version;
        saved = saved && Rms::saveBytes(versionKey(set.kind), std::span<const int8_t>(&v, 1));
    } catch (const std::exception&) {
        takeBack();
        throw;
    }
    if (!saved) {
        takeBack();
        return false;
    }
    setVersion(set.kind, set.version);
    known.read = true;
    known.removals = Rms::removalCount();
    known.versionByte = known.manifestFile = known.intact = true;
    known.manifest = std::move(manifest);
    return true;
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
    if (const Known& stored = know(set.kind); stored.intact && stored.manifest->version == set.version) {
        host::Log::info(std::string("data sets: ") + name + " set " + std::to_string(set.version) + " already stored");
        clearPending(set.kind);
        return;
    }
    auto& unsaved = unsavedSets()[static_cast<size_t>(set.kind)];
    unsaved.reset();
    bool stored = false;
    std::string why = "a write failed";
    try {
        stored = write(set);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!stored) {
        // The version byte is not back, so the set counts as missing and is asked for at the next
        // login; meanwhile its entries serve this run from memory.
        host::Log::error(std::string("data sets: cannot store the ") + name + " set, using it unsaved: " + why);
        unsaved = set;
        if (unsavedNotice() == 0) unsavedNotice() = 1;
    }
    // Read once stored, so a reader may take its entries from the set or from storage alike
    // (loadEntry); a set its readers refuse does not stay.
    if (runReaders(set, "received")) {
        if (stored) host::Log::info(std::string("data sets: ") + name + " set " + std::to_string(set.version) + " stored");
        if (set.kind == DATA)
            if (auto table = loadEntry(ImageLoader::kTableKey)) ImageLoader::readImageTable(std::move(*table));
    } else {
        host::Log::error(std::string("data sets: received ") + name + " set refused by its readers");
        if (stored) moveAside(set.kind);
        unsaved.reset();
        setVersion(set.kind, 0);
    }
    clearPending(set.kind);
}

std::optional<std::vector<int8_t>> DataSets::loadEntry(std::string_view key) {
    for (const auto& set : unsavedSets())
        if (set)
            if (const auto* bytes = set->find(key)) return *bytes;
    return Rms::loadBytes(std::string(key));
}

bool DataSets::takeUnsavedNotice() {
    if (unsavedNotice() != 1) return false;
    unsavedNotice() = 2;
    return true;
}

void DataSets::resetState() {
    for (auto& list : readers()) list.clear();
    for (auto& list : readerNames()) list.clear();
    knownSets() = {};
    unsavedSets() = {};
    unsavedNotice() = 0;
}
