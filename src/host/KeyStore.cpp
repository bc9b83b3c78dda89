/*
 * Keeps a random key and a random id in files under the data root and encrypts texts with that
 * key. deviceKey() and deviceId() both take keyMutex(), resolve the folder with keysDir(), look in
 * a cache keyed by that folder, and on a miss let loadOrCreate() read or make the file. sealText()
 * and openText() get the key from deviceKey(), run AES-256-GCM and wipe their own copy of it. A
 * failed seal throws HostError, while a text that cannot be opened gives nullopt.
 */
#include "host/KeyStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "host/Codec.h"
#include "host/Config.h"
#include "host/Crypto.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "host/Types.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr size_t kKeyBytes = 32;
constexpr size_t kIvBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr std::string_view kSealPrefix = "v1:";
// Authenticated with each sealed text but not stored in it. sealText() and openText() must feed
// the same bytes, or the tag check fails and existing entries no longer open.
constexpr std::string_view kAad = "v1";
// How long a reader waits for another thread or process that is writing the file just created.
constexpr int kPartialRetries = 500;
// Gives a half-written file about a second: up to 499 sleeps of 2 ms before loadOrCreate()
// replaces it.
constexpr int kPartialRetryMs = 2;

// Guards the caches of deviceKey() and deviceId() and is held across their file work, so threads
// of one process do not race each other there. It is not recursive: neither function may call the
// other.
std::mutex& keyMutex() {
    static std::mutex m;
    return m;
}

std::string errnoText() { return std::strerror(errno); }

// keys/ of the data root in use, made with mode 0700; a symlink there is refused.
fs::path keysDir() {
    const fs::path root = config().dataRoot();
    std::error_code ec;
    fs::create_directories(root, ec);
    const fs::path dir = root / "keys";
    // EEXIST is the normal case after the first run; the lstat below then decides whether what
    // exists is usable.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) throw HostError("key store: cannot create keys/: " + errnoText());
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw HostError("key store: keys/ is not a folder");
    // The mask includes the setuid, setgid and sticky bits, so a folder at 02700 is reset just
    // like one at 0755.
    if ((st.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0)
        throw HostError("key store: cannot protect keys/: " + errnoText());
    return dir;
}

enum class ReadResult { Missing, Read, Failed };

// Reads at most limit + 1 bytes. The extra byte tells a file that is too long from one that fits:
// with limit 32, a 40-byte file gives 33 bytes and fails the caller's size test. Missing means
// ENOENT alone; a symlink, a non-regular file or a read error is Failed.
ReadResult readSmall(const fs::path& path, size_t limit, Bytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    ReadResult result = ReadResult::Read;
    out.assign(limit + 1, 0);
    size_t got = 0;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = ReadResult::Failed;
    } else {
        // read() may return fewer bytes than asked for, so the loop goes on until end of file or a
        // full buffer.
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = ReadResult::Failed;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    out.resize(got);
    return result;
}

// Reads the file, or creates it with O_EXCL|O_NOFOLLOW and mode 0600. Two threads or processes
// that race both end with the bytes of whichever created it first.
Bytes loadOrCreate(const fs::path& dir, const char* name, size_t size, const std::function<Bytes()>& make,
                   const std::function<bool(const Bytes&)>& valid) {
    const fs::path path = dir / name;
    int partial = 0;
    // The eight extra rounds leave room to create the file after the waits are used up, since an
    // unlink or a lost O_EXCL race also costs a round.
    for (int attempt = 0; attempt < kPartialRetries + 8; ++attempt) {
        Bytes content;
        const ReadResult r = readSmall(path, size, content);
        if (r == ReadResult::Read) {
            // O_EXCL makes the name visible before its bytes are written, so a reader can meet an
            // empty or short file here.
            if (content.size() == size && valid(content)) return content;
            if (++partial < kPartialRetries) {  // its creator may still be writing it
                Thread::sleepMs(kPartialRetryMs);
                continue;
            }
            // Removing the file lets the next round find it Missing and create a fresh one. For
            // device.key this means that texts sealed with the old key no longer open.
            Log::error(std::string("key store: ") + name + " is damaged, making a new one");
            ::unlink(path.c_str());
            partial = 0;
            continue;
        }
        if (r == ReadResult::Failed) throw HostError(std::string("key store: cannot read ") + name + ": " + errnoText());
        content = make();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // someone else was first: read theirs
            throw HostError(std::string("key store: cannot create ") + name + ": " + errnoText());
        }
        // The umask can take bits away from the mode given to open(); fchmod sets exactly 0600.
        bool ok = ::fchmod(fd, 0600) == 0;
        size_t done = 0;
        while (ok && done < content.size()) {
            const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok = false;
            else done += static_cast<size_t>(n);
        }
        // Flushed to disk before the bytes are returned, since a crash could otherwise lose a key
        // that texts were already sealed with.
        ok = ok && ::fsync(fd) == 0;
        // close() stands first so that the descriptor is released even after a failed write.
        ok = (::close(fd) == 0) && ok;
        if (!ok) {
            ::unlink(path.c_str());
            throw HostError(std::string("key store: cannot write ") + name);
        }
        return content;
    }
    throw HostError(std::string("key store: cannot settle ") + name);
}

using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool isLowerHex(const Bytes& b) {
    for (uint8_t c : b)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

// The cache is keyed by folder, so each data root has its own key. The file is checked for length
// alone, as any 32 bytes can be a key. Throws HostError when the folder or the file cannot be
// used.
std::array<uint8_t, 32> KeyStore::deviceKey() {
    std::lock_guard lock(keyMutex());
    static std::map<fs::path, std::array<uint8_t, 32>> cache;
    const fs::path dir = keysDir();
    if (auto it = cache.find(dir); it != cache.end()) return it->second;
    Bytes raw = loadOrCreate(
        dir, "device.key", kKeyBytes, [] { return randomBytes(kKeyBytes); }, [](const Bytes&) { return true; });
    std::array<uint8_t, 32> key{};
    std::memcpy(key.data(), raw.data(), kKeyBytes);
    OPENSSL_cleanse(raw.data(), raw.size());
    cache[dir] = key;
    return key;
}

std::string KeyStore::deviceId() {
    std::lock_guard lock(keyMutex());
    static std::map<fs::path, std::string> cache;
    const fs::path dir = keysDir();
    if (auto it = cache.find(dir); it != cache.end()) return it->second;
    // Sixteen random bytes become 32 characters, high nibble first: 0x3f gives '3', then 'f'. An
    // uppercase digit in the file fails isLowerHex(), so the file counts as damaged and is
    // replaced after the retries.
    const Bytes raw = loadOrCreate(
        dir, "device.id", 32,
        [] {
            static const char* hex = "0123456789abcdef";
            const Bytes r = randomBytes(16);
            Bytes text;
            for (uint8_t b : r) {
                text.push_back(static_cast<uint8_t>(hex[b >> 4]));
                text.push_back(static_cast<uint8_t>(hex[b & 0xF]));
            }
            return text;
        },
        isLowerHex);
    std::string id(raw.begin(), raw.end());
    cache[dir] = id;
    return id;
}

std::string sealText(std::string_view plain) {
    std::array<uint8_t, 32> key = KeyStore::deviceKey();
    // Each call needs a fresh IV: repeating one under the same key breaks GCM's secrecy and
    // authentication.
    const Bytes iv = randomBytes(kIvBytes);
    // GCM ciphertext is as long as its plaintext, so the size is known up front. A 5-byte text
    // takes 12 + 5 + 16 = 33 bytes: IV at 0, ciphertext at 12, tag at 17.
    Bytes out(kIvBytes + plain.size() + kTagBytes);
    std::memcpy(out.data(), iv.data(), kIvBytes);
    CtxPtr ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fin = 0;
    // The order matters: cipher, IV length, key and IV, additional data (null output), text,
    // Final, and the tag last, as it exists only after Final. The chain stops at the first
    // failure.
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kIvBytes), nullptr) == 1 &&
                    EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), iv.data()) == 1 &&
                    EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const uint8_t*>(kAad.data()),
                                      int(kAad.size())) == 1 &&
                    EVP_EncryptUpdate(ctx.get(), out.data() + kIvBytes, &n,
                                      reinterpret_cast<const uint8_t*>(plain.data()), int(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx.get(), out.data() + kIvBytes + n, &fin) == 1 &&
                    size_t(n + fin) == plain.size() &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagBytes),
                                        out.data() + kIvBytes + plain.size()) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) throw HostError("key store: sealing failed");
    return std::string(kSealPrefix) + base64Encode(out);
}

std::optional<std::string> openText(std::string_view sealed) {
    if (sealed.substr(0, kSealPrefix.size()) != kSealPrefix) return std::nullopt;
    const auto raw = base64Decode(sealed.substr(kSealPrefix.size()));
    // 28 bytes, an IV and a tag around an empty text, is the shortest valid entry.
    if (!raw || raw->size() < kIvBytes + kTagBytes) return std::nullopt;
    std::array<uint8_t, 32> key{};
    // A key that cannot be loaded gives nullopt like an entry that does not open; just the log
    // tells them apart.
    try {
        key = KeyStore::deviceKey();
    } catch (const HostError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
    const size_t cipherLen = raw->size() - kIvBytes - kTagBytes;
    std::string plain(cipherLen, '\0');
    // OpenSSL takes the tag through a non-const pointer and raw is const, hence the copy.
    Bytes tag(raw->end() - kTagBytes, raw->end());
    CtxPtr ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int n = 0, fin = 0;
    // Final compares the tag, so it must be set before that call. Until Final succeeds the bytes
    // in plain are unverified and must not be returned.
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kIvBytes), nullptr) == 1 &&
                    EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), raw->data()) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const uint8_t*>(kAad.data()),
                                      int(kAad.size())) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()), &n,
                                      raw->data() + kIvBytes, int(cipherLen)) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagBytes), tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<uint8_t*>(plain.data()) + n, &fin) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

}  // namespace host
