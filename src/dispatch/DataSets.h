#pragma once
// The four downloaded data sets (0 data, 1 map, 2 skill, 3 item) in local storage, and their
// versions. A set is its entries (storage keys the server names, bytes as received), a manifest
// "AM<kind>Set" (version, and each entry's key, length and hash) and the version byte
// "AM<kind>Version". The version byte is written last and removed first, so it is present only
// while the entries and the manifest describe one complete set: a set is "stored" exactly when its
// version byte is present and every entry matches the manifest.
//
// At login the server's versions are compared with the stored ones; an intact set at the announced
// version is kept, any other is asked for once (-87) and stored when it arrives. A stored set that
// fails its check or its readers is moved aside (kept for inspection, never read again) and
// downloaded again. The readers of the sets belong to the subsystems whose tables they fill; they
// register here and run on every intact set. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Message;

class DataSets {
public:
    static constexpr int8_t DATA = 0;
    static constexpr int8_t MAP = 1;
    static constexpr int8_t SKILL = 2;
    static constexpr int8_t ITEM = 3;
    static constexpr int kKinds = 4;
    static constexpr size_t kMaxKeyLength = 64;

    struct Entry {
        std::string key;
        std::vector<int8_t> bytes;
    };
    struct DataSet {
        int8_t kind = 0;
        int8_t version = 0;
        std::vector<Entry> entries;
        // The entry's bytes, or null.
        const std::vector<int8_t>* find(std::string_view key) const;
    };
    // Reads a set into its owner's tables; throws on data it cannot read.
    using SetReader = std::function<void(const DataSet&)>;

    // Readers run in registration order, each inside its own guard.
    static void registerSetReader(int8_t kind, SetReader reader);
    // The same under a name: a reader registered again under that name replaces the earlier one
    // (in its place), so an owner can register at every start.
    static void registerSetReader(int8_t kind, const std::string& name, SetReader reader);
    static void clearSetReaders(int8_t kind);
    // No set reader of any kind (subsystems register theirs again when they start), nothing
    // remembered of what was read of the stored sets (the next use reads them again), no set kept
    // unsaved.
    static void resetState();

    static std::string versionKey(int8_t kind);   // "AMdataVersion", "AMmapVersion", ...
    static std::string manifestKey(int8_t kind);  // "AMdataSet", "AMmapSet", ...
    // Whether the server may name this storage key (data-set entries, resource files): 3 to 64 of
    // [A-Za-z0-9_], starting with "AM", and none of the keys this class or the start menu keep.
    static bool isServerKey(std::string_view key);

    // At start: each intact set is read by its readers and its version put into GameScr; a corrupt
    // one is moved aside and its version is 0, so the next login downloads it again.
    static void loadStored();
    // The login reply with the server's four versions (kept in GameScr): clears the pending flag of
    // every set stored intact at that version and asks for the data once when any other remains.
    static void onLoginAccepted(int8_t dataVersion, int8_t mapVersion, int8_t skillVersion, int8_t itemVersion);
    // A DATA_SET message: i8 kind, i8 version, u8 n, n x (utf key, bytes32). The whole message is
    // read and checked before anything is written; a set already stored intact at that version is
    // not written again; a set its readers refuse is moved aside. A set that cannot be stored (a
    // full disk) is read all the same and its entries serve the run from memory (loadEntry); it
    // is not stored, so the next login asks for it again. Clears the set's pending flag.
    static void onDataSet(Message& message);
    // An entry's bytes as the run has them: from a received set that could not be stored, else
    // from storage.
    static std::optional<std::vector<int8_t>> loadEntry(std::string_view key);
    // What the player is told, once a run, when a received set could not be stored.
    inline static const std::string unsavedText =
        "Không lưu được dữ liệu trò chơi vào máy (bộ nhớ có thể đã đầy). Lần vào sau trò chơi sẽ tải lại.";
    // True the first time it is asked after a set could not be stored, then never again this run.
    static bool takeUnsavedNotice();

    // The stored set when intact, read afresh; nullopt and the reason otherwise (a missing set
    // included). What it finds is remembered for the rest of the run: the comparisons at login and
    // on arrival use that, and read a set's entries again only for readers that need them.
    static std::optional<DataSet> loadSet(int8_t kind, std::string* why = nullptr);
    // Moves the set's entries and manifest aside and drops its version byte.
    static void moveAside(int8_t kind);
    // A server file about to be written under key: a set that lists the key stops being stored.
    static void releaseKey(std::string_view key) { releaseKeys({key}); }
    // The same for several keys, reading each stored manifest once.
    static void releaseKeys(const std::vector<std::string_view>& keys);

private:
    static bool runReaders(const DataSet& set, const char* when);
    // With fresh, the set is read from storage again; otherwise from what this run knows of it.
    static bool checkStored(int8_t kind, int8_t* version, bool fresh);
    // False when the set could not be stored whole; what it wrote is taken back.
    static bool write(const DataSet& set);
    static void setVersion(int8_t kind, int8_t version);
    static void clearPending(int8_t kind);
};
