/*
 * Keeps values in a folder, one file per key, and writes plain log files to a second folder. A key
 * first becomes a file name: its escaped spelling, or a digest name when that would be too long,
 * and for a digest name the key inside the file is compared before the entry counts as found. New
 * bytes go to a temporary file that is renamed over the entry, and the Store constructor sweeps
 * such files. Public methods that touch entries take the mutex once; it is not recursive, so the
 * private helpers rely on it being held already.
 */
#include "host/Store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/Crypto.h"
#include "host/Log.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Temporary files start with "." and so can never be the file name of a key.
constexpr std::string_view kTempPrefix = ".tmp-";
constexpr int kMaxFolderDepth = 64;

bool plainByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Accepts names that can go straight into a path: without "/" and without a leading "." the result
// stays inside the folder it is joined to.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return plainByte(static_cast<unsigned char>(c)); });
}

// Upper case only, as keyToFileName writes it; "%2f" is therefore not a valid escape, while "%2F"
// is.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string errnoText(int err) { return std::strerror(err); }

// Owns one descriptor and closes it on every way out of a scope, exceptions included. A negative
// value means that nothing is held.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and reports the result (a failed close can mean lost data).
    bool closeChecked() {
        // The descriptor is forgotten before it is closed, so the destructor cannot close the same
        // number again after another open has reused it. With nothing held the result is true.
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// write() may take only part of the bytes, so the loop goes on from what is done and repeats a
// call interrupted by a signal. On false, errno still tells the cause, which writeEntry reports.
bool writeFully(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Refuses folders, pipes and devices, then reads to the end of the file. The size from fstat only
// reserves memory; a file that grew or shrank since is still read as it is.
std::optional<Bytes> readWhole(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    Bytes out;
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

// Flushes the folder itself, since a rename changes the folder and not the file. This is best
// effort: by then the entry is already in place, so a failure is not reported.
void syncDir(const fs::path& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.get() >= 0) fsync(d.get());
}

std::vector<std::string> entryNames(int dirFd) {
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given and closedir closes it, so it gets a
    // duplicate and the caller keeps dirFd. Both share one read position, so a listing leaves
    // dirFd at its end too.
    const int own = dup(dirFd);
    if (own < 0) throw HostError("store: cannot list a folder: " + errnoText(errno));
    DIR* dir = fdopendir(own);
    if (!dir) {
        ::close(own);
        throw HostError("store: cannot list a folder: " + errnoText(errno));
    }
    while (dirent* e = readdir(dir)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    closedir(dir);
    return names;
}

// Removes everything inside the directory open as dirFd. Symlinks are unlinked, never followed:
// every level is opened with O_NOFOLLOW relative to its parent.
void removeContents(int dirFd, int depth) {
    // Each level keeps its folder open while it works on the one below, so the limit bounds both
    // the recursion and the open descriptors. removeFolder starts at 1: level 64 is still handled,
    // level 65 throws, and what was removed before that stays removed.
    if (depth > kMaxFolderDepth) throw HostError("store: folder nested too deep");
    for (const std::string& name : entryNames(dirFd)) {
        struct stat st {};
        if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry that vanished after the listing is already what the caller wants, so ENOENT
            // is no error here or at the unlinkat calls below.
            if (errno == ENOENT) continue;
            throw HostError("store: cannot remove an entry: " + errnoText(errno));
        }
        if (S_ISDIR(st.st_mode)) {
            Fd child(openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (child.get() < 0) throw HostError("store: cannot open a folder: " + errnoText(errno));
            // A folder can only be removed once it is empty, so its contents go first.
            removeContents(child.get(), depth + 1);
            if (unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                throw HostError("store: cannot remove a folder: " + errnoText(errno));
        } else if (unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) {
            throw HostError("store: cannot remove a file: " + errnoText(errno));
        }
    }
}

// "=" is not a plain byte, so keyToFileName escapes it as "%3D" in keys. An escaped name therefore
// never starts with the mark, and the two kinds of file name cannot collide.
constexpr char kDigestMark = '=';
constexpr size_t kDigestNameLength = 1 + 64;

// Writes each digest byte as two lower-case digits, the spelling isDigestName expects; 32 bytes
// give 64 digits after the mark.
std::string digestName(std::string_view key) {
    static constexpr char kHex[] = "0123456789abcdef";
    const Bytes d = sha256({reinterpret_cast<const uint8_t*>(key.data()), key.size()});
    std::string out(1, kDigestMark);
    for (uint8_t b : d) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

// What a digest-named file starts with: the key's length (u16, big-endian) and the key.
Bytes keyHeader(std::string_view key) {
    Bytes h;
    h.reserve(2 + key.size());
    // A key of 300 bytes gives the length bytes 1 and 44 (256 + 44), and the value then starts at
    // offset 302. Two bytes hold lengths up to 65535, well above the kMaxLongKey that write()
    // enforces.
    h.push_back(static_cast<uint8_t>(key.size() >> 8));
    h.push_back(static_cast<uint8_t>(key.size() & 0xFF));
    h.insert(h.end(), key.begin(), key.end());
    return h;
}

// The key at the start of a digest-named file's bytes and where its value starts.
std::optional<std::pair<std::string, size_t>> splitHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const size_t n = (size_t(bytes[0]) << 8) | bytes[1];
    // An empty key never has an entry, so length 0 marks a malformed header, as does a length that
    // runs past the bytes at hand.
    if (n == 0 || bytes.size() < 2 + n) return std::nullopt;
    return std::make_pair(std::string(bytes.begin() + 2, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(n)), 2 + n);
}

// At most n bytes from the start of the file.
std::optional<Bytes> readHead(int fd, size_t n) {
    // Starts at full size and is cut to what was read, so a file shorter than n gives fewer bytes
    // and no error. pread leaves the descriptor's own position alone.
    Bytes out(n);
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    out.resize(got);
    return out;
}

// The process id, a counter and a random number keep names apart between processes and between
// calls; writeEntry still opens with O_EXCL in case a name is taken.
std::string tempName() {
    static std::atomic<uint32_t> counter{0};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*s%d-%u-%08x", int(kTempPrefix.size()), kTempPrefix.data(), int(getpid()),
                  counter.fetch_add(1), randomU32());
    return buf;
}

}  // namespace

bool Store::isDigestName(std::string_view fileName) {
    if (fileName.size() != kDigestNameLength || fileName.front() != kDigestMark) return false;
    return std::all_of(fileName.begin() + 1, fileName.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Turns "a/b" into "a%2Fb" and ".x" into "%2Ex". An escaped byte takes three characters, so 85
// slashes make 255 and still fit, while 86 make 258 and switch to the digest name. An empty key
// gives an empty name, which callers must catch, because joined to folder_ it would mean the
// folder itself.
std::string Store::keyToFileName(std::string_view key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (plainByte(c) && !(i == 0 && c == '.')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    if (out.size() > kMaxFileName) return digestName(key);
    return out;
}

// Undoes the escaping of keyToFileName. A digest name fails at its "=", which is neither plain nor
// an escape.
std::optional<std::string> Store::fileNameToKey(std::string_view fileName) {
    if (fileName.empty() || fileName.front() == '.') return std::nullopt;
    std::string key;
    key.reserve(fileName.size());
    for (size_t i = 0; i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (c == '%') {
            // Both digits must be there: in "a%2" the "%" is at 1 and 1 + 2 reaches the size 3, so
            // the name is refused.
            if (i + 2 >= fileName.size()) return std::nullopt;
            const int hi = hexValue(fileName[i + 1]), lo = hexValue(fileName[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            key += static_cast<char>((hi << 4) | lo);
            i += 2;
        } else if (plainByte(static_cast<unsigned char>(c))) {
            key += c;
        } else {
            return std::nullopt;
        }
    }
    // Only the canonical spelling names a key, so listing and reading always agree.
    if (keyToFileName(key) != fileName) return std::nullopt;
    return key;
}

// A failure is logged and not thrown, so a Store object exists even without its folder;
// folderExists() tells the difference.
Store::Store(std::filesystem::path dataRoot) : folder_(std::move(dataRoot) / "store") {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::error("store: cannot create the storage folder: " + ec.message());
        return;
    }
    // Sweep what an interrupted write left behind.
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return;
    try {
        for (const std::string& name : entryNames(dir.get())) {
            if (name.compare(0, kTempPrefix.size(), kTempPrefix) != 0) continue;
            struct stat st {};
            // Only entries that are not folders are swept, and a failed removal is ignored: the
            // prefix keeps the leftover out of listFiles anyway.
            if (fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
                unlinkat(dir.get(), name.c_str(), 0);
        }
    } catch (const HostError& e) {
        Log::warning(e.what());
    }
}

// Gives the value without the key header that digest-named files carry. O_NOFOLLOW makes a symlink
// read as a missing entry.
std::optional<Bytes> Store::readEntry(const std::string& name, std::string_view key) const {
    Fd fd(::open((folder_ / name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return std::nullopt;
    std::optional<Bytes> bytes = readWhole(fd.get());
    if (!bytes || !isDigestName(name)) return bytes;
    const auto header = splitHeader(*bytes);
    // The digest name alone does not prove whose entry this is; a different key inside counts as
    // no entry for the key asked for.
    if (!header || header->first != key) {
        Log::warning("store: " + name + " is not the entry of the key asked for");
        return std::nullopt;
    }
    bytes->erase(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(header->second));
    return bytes;
}

std::optional<std::string> Store::heldKey(const std::string& name) const {
    Fd fd(::open((folder_ / name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The head is enough to learn the key, at most 2 + 4096 bytes, however large the value is.
    const std::optional<Bytes> head = readHead(fd.get(), 2 + kMaxLongKey);
    if (!head) return std::nullopt;
    const auto header = splitHeader(*head);
    if (!header) return std::nullopt;
    return header->first;
}

std::optional<Bytes> Store::read(std::string_view key) const {
    const std::string name = keyToFileName(key);
    if (name.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    return readEntry(name, key);
}

// Replaces the entry in a fixed order: write the temporary file, flush it, close it, rename it,
// flush the folder. Renaming before the flush could leave the entry's name on incomplete data
// after a power cut. Until the rename the old entry stays untouched, so a failure up to there
// loses only the temporary file.
void Store::writeEntry(const std::string& name, std::string_view key, std::span<const uint8_t> bytes) {
    fs::path temp;
    Fd fd;
    for (int attempt = 0; attempt < 8 && fd.get() < 0; ++attempt) {
        temp = folder_ / tempName();
        fd.reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // Only a name that is already taken is worth another try; any other error would come back
        // the same, so it ends the loop with errno intact for the message.
        if (fd.get() < 0 && errno != EEXIST) break;
    }
    if (fd.get() < 0) throw HostError("store: cannot write " + name + ": " + errnoText(errno));
    // Takes the error number by value, because the unlink inside may change errno before the
    // message is built.
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        throw HostError("store: cannot write " + name + ": " + errnoText(err));
    };
    if (isDigestName(name) && !writeFully(fd.get(), keyHeader(key))) fail(errno);
    if (!writeFully(fd.get(), bytes)) fail(errno);
    if (fsync(fd.get()) != 0) fail(errno);
    if (!fd.closeChecked()) fail(errno);
    if (::rename(temp.c_str(), (folder_ / name).c_str()) != 0) fail(errno);
    syncDir(folder_);
}

void Store::write(std::string_view key, std::span<const uint8_t> bytes) {
    const std::string name = keyToFileName(key);
    if (name.empty()) throw HostError("store: empty key");
    const bool digest = isDigestName(name);
    if (digest && key.size() > kMaxLongKey) throw HostError("store: key too long");
    std::lock_guard lock(mutex_);
    if (digest) {
        // An entry with no readable key gives nullopt and is overwritten; only a readable,
        // different key stops the write.
        const std::optional<std::string> held = heldKey(name);
        if (held && *held != key) throw HostError("store: cannot write " + name + ": it holds another key");
    }
    writeEntry(name, key, bytes);
}

void Store::remove(std::string_view key) {
    const std::string name = keyToFileName(key);
    if (name.empty()) return;
    std::lock_guard lock(mutex_);
    if (isDigestName(name)) {
        const std::optional<std::string> held = heldKey(name);
        if (held && *held != key) return;  // another key's entry: this key has none
    }
    if (::unlink((folder_ / name).c_str()) != 0 && errno != ENOENT)
        throw HostError("store: cannot delete " + name + ": " + errnoText(errno));
}

bool Store::exists(std::string_view key) const {
    const std::string name = keyToFileName(key);
    if (name.empty()) return false;
    std::lock_guard lock(mutex_);
    struct stat st {};
    if (lstat((folder_ / name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // An escaped name belongs to exactly one key, so the file's presence settles it. A digest name
    // also needs the key inside to match, and an unreadable one compares unequal.
    return !isDigestName(name) || heldKey(name) == key;
}

// Tries "<key>.bad-1", "<key>.bad-2" and so on until a name is free, so earlier copies are kept. A
// missing entry, a folder or a failure gives nullopt.
std::optional<std::string> Store::moveAside(std::string_view key) {
    const std::string name = keyToFileName(key);
    if (name.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    const fs::path from = folder_ / name;
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = std::string(key) + ".bad-" + std::to_string(n);
        const std::string asideName = keyToFileName(aside);
        const fs::path to = folder_ / asideName;
        // The new key can need a digest name when the old one did not: 250 plain characters fit,
        // but ".bad-1" makes 256, one over the limit.
        if (isDigestName(name) || isDigestName(asideName)) {
            // The key is part of a digest-named file: the entry is written again under the new key.
            if (lstat(to.c_str(), &st) == 0) continue;
            try {
                // The copy is complete under its new name before the original is unlinked, so a
                // failed write leaves the original where it was.
                const std::optional<Bytes> bytes = readEntry(name, key);
                if (!bytes) return std::nullopt;
                writeEntry(asideName, aside, *bytes);
            } catch (const HostError& e) {
                Log::warning(std::string("store: cannot move ") + name + " aside: " + e.what());
                return std::nullopt;
            }
            ::unlink(from.c_str());
            return aside;
        }
        // RENAME_NOREPLACE checks and renames in one step, so an entry set aside earlier is not
        // overwritten.
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {  // no RENAME_NOREPLACE on this file system
            if (lstat(to.c_str(), &st) == 0) continue;
            if (::rename(from.c_str(), to.c_str()) == 0) return aside;
        }
        Log::warning("store: cannot move " + name + " aside: " + errnoText(errno));
        return std::nullopt;
    }
    Log::warning("store: too many entries moved aside for " + name);
    return std::nullopt;
}

std::vector<std::string> Store::listFiles() const {
    std::lock_guard lock(mutex_);
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return {};
    std::vector<std::string> keys;
    for (const std::string& name : entryNames(dir.get())) {
        struct stat st {};
        if (fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
        // Symlinks are listed too, so that clearing removes them (unlink never follows them).
        if (isDigestName(name)) {
            // The key inside must also lead back to this file name; otherwise read() with the
            // listed key would look in a different file.
            if (auto key = heldKey(name); key && keyToFileName(*key) == name) keys.push_back(std::move(*key));
        } else if (auto key = fileNameToKey(name)) {
            keys.push_back(std::move(*key));
        }
    }
    // readdir gives no particular order, so sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> Store::listFolders() const {
    std::lock_guard lock(mutex_);
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return {};
    std::vector<std::string> names;
    for (const std::string& name : entryNames(dir.get())) {
        struct stat st {};
        if (fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Store::removeFolder(std::string_view name) {
    // One segment only: "/" or ".." could lead out of the store folder, and a NUL would cut the
    // name short in the system calls.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        throw HostError("store: not a folder name");
    const std::string n(name);
    std::lock_guard lock(mutex_);
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) throw HostError("store: no storage folder");
    struct stat st {};
    if (fstatat(dir.get(), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        throw HostError("store: cannot remove a folder: " + errnoText(errno));
    }
    if (!S_ISDIR(st.st_mode)) {  // a symlink (to a folder or anywhere) goes, its target stays
        if (unlinkat(dir.get(), n.c_str(), 0) != 0 && errno != ENOENT)
            throw HostError("store: cannot remove an entry: " + errnoText(errno));
        return;
    }
    Fd child(openat(dir.get(), n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (child.get() < 0) throw HostError("store: cannot open a folder: " + errnoText(errno));
    // Works through the open descriptor and not the path, so the folder emptied is the one opened
    // above, even if its name is moved meanwhile.
    removeContents(child.get(), 1);
    if (unlinkat(dir.get(), n.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        throw HostError("store: cannot remove a folder: " + errnoText(errno));
}

bool Store::folderExists() const {
    struct stat st {};
    // stat follows symlinks, so a store folder that is a link to a folder counts as existing.
    return ::stat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Logs::Logs(std::filesystem::path dataRoot) : folder_(std::move(dataRoot) / "logs") {
    std::error_code ec;
    fs::create_directories(folder_, ec);
}

bool Logs::appendLine(std::string_view fileName, std::string_view line) {
    if (!plainName(fileName)) return false;
    // Line and newline are joined first, so they go out in one buffer and with O_APPEND land at
    // the current end of the file.
    std::string whole(line);
    whole += '\n';
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // Made again on each call, so logging goes on after the folder was deleted while running. An
    // error here shows up as a failed open.
    fs::create_directories(folder_, ec);
    Fd fd(::open((folder_ / std::string(fileName)).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                 0644));
    if (fd.get() < 0) return false;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(whole.data());
    return writeFully(fd.get(), {p, whole.size()}) && fd.closeChecked();
}

bool Logs::writeFile(std::string_view fileName, std::span<const uint8_t> bytes) {
    if (!plainName(fileName)) return false;
    std::lock_guard lock(mutex_);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Replaces the contents in place, without the temporary file that Store uses, so after a false
    // return the file may hold only part of the bytes.
    Fd fd(::open((folder_ / std::string(fileName)).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                 0644));
    if (fd.get() < 0) return false;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return writeFully(fd.get(), bytes) && fd.closeChecked();
}

}  // namespace host
