/*
 * Tests the per-device key and id and the text sealing that depends on them. Each test installs a
 * config on an emptied data root, and the key appears there on first use. Sealing and opening take
 * no key argument: they find it through the installed config, so switching the config acts like
 * switching the device. The last two tests make several processes and several threads ask for a
 * missing key at the same time.
 */
#include "host/KeyStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/Codec.h"
#include "host/Config.h"
#include "host/Services.h"

namespace {

namespace fs = std::filesystem;

// Installs a Config on its own data root, so each test has its own keys/.
class KeyRoot {
public:
    // AMBREL_DATA_DIR has to be set. scope_ is built from root_, so root_ must stay declared
    // first.
    explicit KeyRoot(const std::string& name)
        : root_(fs::path(std::getenv("AMBREL_DATA_DIR")) / name), scope_(servicesFor(root_)) {}
    const fs::path& root() const { return root_; }

private:
    static host::Services servicesFor(const fs::path& root) {
        // Keys left by an earlier run would hide errors in creating them, so the folder goes
        // before the config is installed.
        fs::remove_all(root);
        host::Services s;
        s.config = std::make_shared<host::Config>(root);
        return s;
    }
    fs::path root_;
    host::ScopedServices scope_;
};

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    // lstat does not follow links, so a link in place of a key file would show its own mode. The
    // mask keeps the setuid, setgid and sticky bits as well, so a stray one fails the comparison.
    EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

TEST(KeyStore, KeyAndIdAreMadeOnceWithPrivateModes) {
    KeyRoot r("keys-modes");
    const auto key = host::KeyStore::deviceKey();
    EXPECT_EQ(host::KeyStore::deviceKey(), key);
    const std::string id = host::KeyStore::deviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(host::KeyStore::deviceId(), id);

    const fs::path keys = r.root() / "keys";
    EXPECT_EQ(modeOf(keys), 0700u);
    EXPECT_EQ(modeOf(keys / "device.key"), 0600u);
    EXPECT_EQ(modeOf(keys / "device.id"), 0600u);
    // The file holds the raw 32 bytes, not a hex or base64 form.
    EXPECT_EQ(fs::file_size(keys / "device.key"), 32u);
    EXPECT_FALSE(fs::exists(r.root() / "store"));  // clearing the store can never reach the key
}

TEST(KeyStore, SealedVietnameseTextRoundTrips) {
    KeyRoot r("keys-roundtrip");
    for (const std::string& plain : {std::string("Mật khẩu: Đặng Thị Ánh ưởng 🙂"), std::string(""),
                                    std::string("tài khoản|mật khẩu|máy chủ\n"), std::string(5000, 'x')}) {
        const std::string a = host::sealText(plain);
        const std::string b = host::sealText(plain);
        EXPECT_EQ(a.substr(0, 3), "v1:");
        EXPECT_NE(a, b);  // a fresh IV every time
        // An empty string is found in any text at position 0, so the check makes sense only for
        // other inputs.
        if (!plain.empty()) {
            EXPECT_EQ(a.find(plain), std::string::npos);
        }
        EXPECT_EQ(host::openText(a), plain);
        EXPECT_EQ(host::openText(b), plain);
    }
}

TEST(KeyStore, TamperedOrMalformedEntriesGiveNothing) {
    KeyRoot r("keys-tamper");
    const std::string sealed = host::sealText("acc|pass");
    // Drops the three characters of "v1:" to reach the encoded bytes.
    const auto raw = host::base64Decode(sealed.substr(3));
    ASSERT_TRUE(raw);
    // Flip one bit in the IV, the cipher text and the tag.
    for (size_t at : {size_t(0), size_t(12), raw->size() - 1}) {
        // A fresh copy each time, so exactly one bit differs from the valid entry.
        host::Bytes t = *raw;
        t[at] ^= 0x01;
        EXPECT_EQ(host::openText("v1:" + host::base64Encode(t)), std::nullopt) << at;
    }
    host::Bytes shortened(raw->begin(), raw->end() - 1);
    // In order: empty, prefix alone, other version, no prefix, last byte cut off, not base64, and
    // too few bytes. The literals are wrapped because the braced list needs a single element type.
    for (const std::string& bad : {std::string(""), std::string("v1:"), "v2:" + sealed.substr(3), sealed.substr(3),
                                   "v1:" + host::base64Encode(shortened), std::string("v1:!!!!"),
                                   "v1:" + host::base64Encode(host::Bytes(27, 0))}) {
        EXPECT_EQ(host::openText(bad), std::nullopt) << bad;
    }
}

TEST(KeyStore, AnotherDeviceCannotOpenTheEntry) {
    std::string sealed;
    {
        KeyRoot first("keys-device-a");
        sealed = host::sealText("mật khẩu");
        EXPECT_EQ(host::openText(sealed), "mật khẩu");
    }
    // The first root is out of scope by now, so this one makes a key of its own.
    KeyRoot second("keys-device-b");
    EXPECT_EQ(host::openText(sealed), std::nullopt);
    // Shows that the second device can seal and open, so the refusal above is due to the key.
    EXPECT_EQ(host::openText(host::sealText("khác")), "khác");
}

// Processes that start together on a fresh data root all end with the same key.
TEST(KeyStore, ProcessesRacingToCreateTheKeyAgree) {
    KeyRoot r("keys-race");
    constexpr int kChildren = 6;
    std::vector<std::pair<pid_t, int>> children;
    for (int i = 0; i < kChildren; ++i) {
        // One pipe per child carries its key and id back to the parent.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            const auto key = host::KeyStore::deviceKey();
            const std::string id = host::KeyStore::deviceId();
            // The 64 bytes fit into the pipe's buffer, so a child can finish before the parent
            // starts reading.
            const bool ok = write(fds[1], key.data(), key.size()) == ssize_t(key.size()) &&
                            write(fds[1], id.data(), id.size()) == ssize_t(id.size());
            // _exit skips the destructors and exit handlers copied from the parent; the exit code
            // carries the result.
            _exit(ok ? 0 : 1);
        }
        // With the parent's write end open, read() would never report the end if a child died
        // early.
        close(fds[1]);
        children.emplace_back(pid, fds[0]);
    }
    std::set<std::string> keys, ids;
    for (auto [pid, fd] : children) {
        char buf[64];
        size_t got = 0;
        // The child writes twice, so one read may return just the first 32 bytes.
        while (got < sizeof buf) {
            const ssize_t n = read(fd, buf + got, sizeof buf - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_EQ(got, sizeof buf);
        keys.insert(std::string(buf, 32));
        ids.insert(std::string(buf + 32, 32));
    }
    // A set keeps distinct values only, so size 1 means the six children agree.
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(ids.size(), 1u);
    // The parent asks for the key only now, so it has to pick up the stored one.
    const auto mine = host::KeyStore::deviceKey();
    EXPECT_EQ(*keys.begin(), std::string(reinterpret_cast<const char*>(mine.data()), mine.size()));
}

TEST(KeyStore, ThreadsSealingAtOnceShareOneKey) {
    KeyRoot r("keys-threads");
    // Sized up front: each thread writes its own slot and the vector never moves, so no lock is
    // needed. The index is captured by value because the loop goes on changing it.
    std::vector<std::string> sealed(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < sealed.size(); ++i)
        threads.emplace_back([&, i] { sealed[i] = host::sealText("t" + std::to_string(i)); });
    for (auto& t : threads) t.join();
    // Runs after the joins. Had two threads used different keys, some entry would fail to open
    // with the one that stayed.
    for (size_t i = 0; i < sealed.size(); ++i) EXPECT_EQ(host::openText(sealed[i]), "t" + std::to_string(i));
}

}  // namespace
