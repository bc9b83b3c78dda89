#pragma once
// The local storage folder store/ of the data root, and the log folder logs/. Thread-safe.
// Keys made of [A-Za-z0-9_.-] that do not start with "." name files verbatim; every other byte
// (and a leading ".") becomes %XX, so no separator, "..", NUL or absolute path reaches the disk.
// A key whose escaped form is longer than a file name may be (255 bytes) is stored under "=" and
// the SHA-256 of the key in hexadecimal; such a file starts with the whole key (u16 length, bytes)
// and is that key's entry only when the key matches, so two keys never share an entry.
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Types.h"

namespace host {

class Store {
public:
    // Creates <dataRoot>/store and sweeps temporary files left by an interrupted write.
    explicit Store(std::filesystem::path dataRoot);
    virtual ~Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Longest file name of the file system; longer escaped keys take the digest name.
    static constexpr size_t kMaxFileName = 255;
    // Longest key of a digest-named entry (its length is kept in 16 bits).
    static constexpr size_t kMaxLongKey = 4096;

    std::filesystem::path folderPath() const { return folder_; }
    std::optional<Bytes> read(std::string_view key) const;
    // Temp file in store/, fsync, rename over the entry. Throws HostError on failure (also for a
    // digest name already held by another key). Virtual so that tests can make the disk full.
    virtual void write(std::string_view key, std::span<const uint8_t> bytes);
    // A missing entry is fine; any other failure throws HostError.
    void remove(std::string_view key);
    bool exists(std::string_view key) const;
    // Renames a corrupt entry to "<key>.bad-<n>" (rewritten when either name is a digest name,
    // whose file holds its key) and returns the new key.
    std::optional<std::string> moveAside(std::string_view key);

    // Keys of the entries directly in store/ (symlinks included, temporary files never).
    std::vector<std::string> listFiles() const;
    // Names of the real subfolders, as they are on disk.
    std::vector<std::string> listFolders() const;
    // Removes the subfolder (or a symlink of that name) with its contents; symlinks inside are
    // removed, never followed. Throws HostError on failure or on a name that is not one plain segment.
    void removeFolder(std::string_view name);
    bool folderExists() const;

    // The escaped form, or the digest name when that is longer than kMaxFileName.
    static std::string keyToFileName(std::string_view key);
    // The key of an escaped file name; nullopt for a digest name (its key is inside the file).
    static std::optional<std::string> fileNameToKey(std::string_view fileName);
    static bool isDigestName(std::string_view fileName);

private:
    // Under mutex_. The entry's bytes (a digest entry's only when it holds key).
    std::optional<Bytes> readEntry(const std::string& name, std::string_view key) const;
    // Under mutex_. The key a digest entry holds, nullopt when it holds none readable.
    std::optional<std::string> heldKey(const std::string& name) const;
    void writeEntry(const std::string& name, std::string_view key, std::span<const uint8_t> bytes);

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
};

// Plain text files in logs/ of the data root.
class Logs {
public:
    explicit Logs(std::filesystem::path dataRoot);
    // Appends one line (a "\n" is added). The name must be plain: [A-Za-z0-9_.-], no leading ".".
    bool appendLine(std::string_view fileName, std::string_view line);
    std::filesystem::path folderPath() const { return folder_; }
    // Writes a whole file (screenshots). Same name rule.
    bool writeFile(std::string_view fileName, std::span<const uint8_t> bytes);

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
};

}  // namespace host
