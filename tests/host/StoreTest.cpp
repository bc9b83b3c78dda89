/*
 * Runs the file-backed store and the log folder against real directories and compares what their
 * calls report with what is really on disk. Fixture tests start from an empty root of their own,
 * build a host::Store or host::Logs on it, and look at the folder through namesIn, so stray temp
 * files or escaped paths show up. The key table serves both the pure name conversion and the round
 * trip through files. Later tests plant directories, links, temp files or renamed entries by hand
 * and then check how the store treats them.
 */
#include "host/Store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

host::Bytes bytesOf(std::string_view s) { return host::Bytes(s.begin(), s.end()); }
// Gives a missing entry a text of its own, so that it cannot pass for an entry that exists and is
// empty, which comes out as "".
std::string textOf(const std::optional<host::Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

// Reads the directory itself instead of asking the store, so files the store hides, such as temp
// files, are seen too. It does not descend into folders, and the set makes the unspecified
// iteration order harmless.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    // AMBREL_DATA_DIR has to be set before these tests run. The test's name keeps roots apart, and
    // removing the folder first drops what an earlier run left, which would upset the exact
    // listings.
    void SetUp() override {
        root_ = fs::path(std::getenv("AMBREL_DATA_DIR")) /
                ("store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    fs::path root_;
};

struct EscapeCase {
    std::string key;
    std::string file;
};

// A dot is escaped only in first place, so ".." becomes "%2E." while "a..b" stays. Other special
// bytes are escaped one by one: the first letter of the last key is three UTF-8 bytes and gives
// "%E1%BA%A2". The key with a zero byte needs its length of 8 spelled out, or the string would end
// at "nul".
const EscapeCase kEscapes[] = {
    {"AMlink2", "AMlink2"},
    {"x.y-z_09", "x.y-z_09"},
    {"a..b", "a..b"},
    {"..", "%2E."},
    {".", "%2E"},
    {".hidden", "%2Ehidden"},
    {"a/b", "a%2Fb"},
    {"/etc/passwd", "%2Fetc%2Fpasswd"},
    {"a\\b", "a%5Cb"},
    {std::string("nul\0byte", 8), "nul%00byte"},
    {"100%", "100%25"},
    {"two words", "two%20words"},
    {"2ImgByName_../../x", "2ImgByName_..%2F..%2Fx"},
    {"Ảnh", "%E1%BA%A2nh"},
};

TEST(StoreKeys, EscapingTableBothWays) {
    for (const auto& c : kEscapes) {
        EXPECT_EQ(host::Store::keyToFileName(c.key), c.file) << c.file;
        EXPECT_EQ(host::Store::fileNameToKey(c.file), c.key) << c.file;
    }
    // Only the canonical spelling names a key; temp files and foreign names are no keys.
    for (const char* name : {"", ".tmp-1-2-3", "a%41", "%2e", "%2", "a%G0", "a b", "a/b", "%2E%2E"}) {
        // "a%41" escapes a letter that needs none, "%2e" uses lower-case digits, and "%2E%2E"
        // escapes a second dot that stays plain. Accepting such spellings would give one key
        // several file names.
        EXPECT_EQ(host::Store::fileNameToKey(name), std::nullopt) << name;
    }
}

TEST_F(StoreTest, EveryKeyRoundTripsInsideStoreOnly) {
    host::Store store(root_);
    const fs::path folder = store.folderPath();
    EXPECT_EQ(folder, root_ / "store");
    std::set<std::string> keys;
    for (const auto& c : kEscapes) {
        // The value carries the entry's own file name, so two keys landing in one file would show
        // as a wrong value in the next loop, which starts only after the last write.
        store.write(c.key, bytesOf("v:" + c.file));
        keys.insert(c.key);
    }
    for (const auto& c : kEscapes) {
        EXPECT_TRUE(store.exists(c.key)) << c.file;
        EXPECT_EQ(textOf(store.read(c.key)), "v:" + c.file);
    }
    const auto listed = store.listFiles();
    // listFiles answers with unescaped keys, while the raw listing below must show the escaped
    // names.
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), keys);
    std::set<std::string> files;
    for (const auto& c : kEscapes) files.insert(c.file);
    EXPECT_EQ(namesIn(folder), files);
    // Keys with slashes and leading dots must not have made anything beside the store folder.
    EXPECT_EQ(namesIn(root_), std::set<std::string>{"store"});

    store.write("AMlink2", bytesOf(""));  // overwrite with an empty entry
    EXPECT_EQ(textOf(store.read("AMlink2")), "");
    store.remove("AMlink2");
    store.remove("AMlink2");  // a missing entry is fine
    EXPECT_FALSE(store.exists("AMlink2"));
    // Removal has to give nullopt again, not the empty bytes that were stored a moment ago.
    EXPECT_EQ(store.read("AMlink2"), std::nullopt);
    // The empty key is refused loudly on writing, but reading it is just a miss.
    EXPECT_THROW(store.write("", bytesOf("x")), host::HostError);
    EXPECT_EQ(store.read(""), std::nullopt);
}

TEST_F(StoreTest, FailedRenameKeepsTheOldEntryAndLeavesNoTempFile) {
    host::Store store(root_);
    // A directory sitting at the entry's file name lets the temp file be written but makes the
    // final rename onto it fail.
    fs::create_directory(store.folderPath() / "AM_image");
    std::ofstream(store.folderPath() / "AM_image" / "inner") << "kept";
    EXPECT_THROW(store.write("AM_image", bytesOf("new")), host::HostError);
    EXPECT_TRUE(fs::is_directory(store.folderPath() / "AM_image"));
    EXPECT_EQ(namesIn(store.folderPath()), std::set<std::string>{"AM_image"});
}

TEST_F(StoreTest, FailedWriteKeepsTheOldEntryAndLeavesNoTempFile) {
    host::Store store(root_);
    store.write("AM_part", bytesOf("old"));
    // Let write() fail with EFBIG: a file size limit below the new entry.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. It has to be ignored
    // before the limit is lowered, so that the write returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes lie well below the 65536 of the new entry. Only the soft limit changes, so the
    // saved one can be put back without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const host::Bytes big(64 * 1024, 0x5A);
    bool threw = false;
    // The exception is caught by hand so that the limit and the signal handler are restored before
    // any expectation is checked.
    try {
        store.write("AM_part", big);
    } catch (const host::HostError&) {
        threw = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(textOf(store.read("AM_part")), "old");
    EXPECT_EQ(namesIn(store.folderPath()), std::set<std::string>{"AM_part"});
}

TEST_F(StoreTest, TempFilesAreSweptAtStartAndNeverListed) {
    fs::create_directories(root_ / "store");
    // Planted before the store is constructed, since it is the constructor that sweeps.
    std::ofstream(root_ / "store" / ".tmp-99-1-deadbeef") << "half";
    host::Store store(root_);
    EXPECT_TRUE(namesIn(store.folderPath()).empty());
    // This one appears after the sweep and stays on disk, so listFiles has to skip it by its name.
    std::ofstream(store.folderPath() / ".tmp-98-1-cafe") << "half";  // a write in progress elsewhere
    store.write("svselect", bytesOf("\x01"));
    EXPECT_EQ(store.listFiles(), std::vector<std::string>{"svselect"});
    EXPECT_TRUE(store.listFolders().empty());
}

TEST_F(StoreTest, MoveAsideKeepsTheBytesUnderANewKey) {
    host::Store store(root_);
    store.write("AM_skill", bytesOf("corrupt-1"));
    EXPECT_EQ(store.moveAside("AM_skill"), "AM_skill.bad-1");
    EXPECT_FALSE(store.exists("AM_skill"));
    store.write("AM_skill", bytesOf("corrupt-2"));
    // The first free number is taken: bad-1 still holds the earlier bytes and must not be
    // overwritten.
    EXPECT_EQ(store.moveAside("AM_skill"), "AM_skill.bad-2");
    EXPECT_EQ(textOf(store.read("AM_skill.bad-1")), "corrupt-1");
    EXPECT_EQ(textOf(store.read("AM_skill.bad-2")), "corrupt-2");
    EXPECT_EQ(store.moveAside("missing"), std::nullopt);
    // The key is escaped like any other, so this is a missing entry and not a path out of the
    // folder.
    EXPECT_EQ(store.moveAside("../x"), std::nullopt);
}

// The clearAll steps: remove every listed file, then every listed folder. Symlinks, at the top or
// deep inside, go away without their targets being touched.
TEST_F(StoreTest, ClearingRemovesSymlinksButNeverFollowsThem) {
    // The link targets lie beside the store folder, within the test's root, so a removal that
    // followed a link would be noticed here.
    const fs::path outside = root_ / "outside";
    fs::create_directories(outside / "dir");
    std::ofstream(outside / "dir" / "precious") << "keep me";
    std::ofstream(outside / "file") << "keep me too";

    host::Store store(root_);
    const fs::path s = store.folderPath();
    store.write("NewInterface", bytesOf("\x01"));
    store.write("acc", bytesOf("x"));
    fs::create_directories(s / "old" / "deeper");
    std::ofstream(s / "old" / "deeper" / "f") << "x";
    fs::create_directory_symlink(outside / "dir", s / "old" / "deeper" / "link-dir");
    fs::create_symlink(outside / "file", s / "old" / "link-file");
    fs::create_directory_symlink(outside / "dir", s / "top-link-dir");
    fs::create_symlink(outside / "file", s / "top-link-file");

    // A link to a directory does not count as a folder, or clearing would go on into its target.
    EXPECT_EQ(store.listFolders(), std::vector<std::string>{"old"});
    EXPECT_FALSE(store.exists("top-link-file"));
    EXPECT_EQ(store.read("top-link-file"), std::nullopt);  // never read through a link

    // The links are gone after these two loops although exists denies them, so listFiles must name
    // them and remove must delete the link itself.
    for (const auto& key : store.listFiles())
        if (key != "NewInterface") store.remove(key);
    for (const auto& folder : store.listFolders()) store.removeFolder(folder);

    EXPECT_EQ(namesIn(s), std::set<std::string>{"NewInterface"});
    EXPECT_EQ(namesIn(outside / "dir"), std::set<std::string>{"precious"});
    EXPECT_TRUE(fs::exists(outside / "file"));
    EXPECT_TRUE(store.folderExists());

    // removeFolder on a symlink removes only the link.
    fs::create_directory_symlink(outside / "dir", s / "link");
    store.removeFolder("link");
    // fs::exists alone would follow the link; symlink_status asks about the link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(s / "link")));
    EXPECT_TRUE(fs::exists(outside / "dir" / "precious"));
    store.removeFolder("missing");
    // Only a single plain name is taken. "../outside" would otherwise reach the directory with the
    // precious file, and "." the store itself.
    for (const char* bad : {"", ".", "..", "../outside", "a/b"}) EXPECT_THROW(store.removeFolder(bad), host::HostError);
    EXPECT_TRUE(fs::exists(outside / "dir" / "precious"));
}

// Names whose escaped form would pass the file system's 255 bytes take a fixed-length digest name.
TEST_F(StoreTest, LongNamesAreStoredUnderADigestNameAndListedByTheirKey) {
    // The 25-byte phrase is repeated eight times to 200 bytes, which would fit as they are; it is
    // the escaping of spaces and accented letters to three bytes per byte that exceeds the limit.
    std::string vietnamese;  // 85 letters from the server, about 600 bytes once escaped
    while (vietnamese.size() < 200) vietnamese += "Ảnh Đảo Sương Mù ";
    std::string exactly255(255, 'a');
    // 253 plain bytes and "%20" make 256, one more than fits, while the 255 letters above just
    // fit.
    std::string escapedTo256 = std::string(253, 'b') + " ";  // one byte becomes three
    struct Case {
        std::string key;
        bool digest;
    };
    const Case cases[] = {
        {vietnamese, true},
        {exactly255, false},
        {escapedTo256, true},
        {std::string(300, 'c'), true},
        {std::string(host::Store::kMaxLongKey, 'd'), true},
    };
    host::Store store(root_);
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        const std::string file = host::Store::keyToFileName(c.key);
        EXPECT_EQ(host::Store::isDigestName(file), c.digest) << c.key.size();
        EXPECT_LE(file.size(), host::Store::kMaxFileName);
        if (c.digest) {
            EXPECT_EQ(file.size(), 65u);
        }
        // A digest cannot be turned back into its key, so listing such an entry needs the key kept
        // with the file.
        EXPECT_EQ(host::Store::fileNameToKey(file), c.digest ? std::nullopt : std::optional<std::string>(c.key));
        store.write(c.key, bytesOf("value of " + std::to_string(c.key.size())));
        keys.push_back(c.key);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(textOf(store.read(c.key)), "value of " + std::to_string(c.key.size()));
        EXPECT_TRUE(store.exists(c.key));
    }
    // The lists are compared in order, so listFiles has to return its keys sorted, long ones among
    // them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(store.listFiles(), keys);
    EXPECT_EQ(namesIn(store.folderPath()).size(), std::size(cases));
    EXPECT_THROW(store.write(std::string(host::Store::kMaxLongKey + 1, 'e'), bytesOf("x")), host::HostError);

    // Moved aside under a longer key, and removed.
    EXPECT_EQ(store.moveAside(vietnamese), vietnamese + ".bad-1");
    EXPECT_FALSE(store.exists(vietnamese));
    EXPECT_EQ(textOf(store.read(vietnamese + ".bad-1")), "value of " + std::to_string(vietnamese.size()));
    // 255 bytes and the six of ".bad-1" make 261, so the move has to change to the digest form and
    // keep the value.
    EXPECT_EQ(store.moveAside(exactly255), exactly255 + ".bad-1");  // a short name becoming a digest
    EXPECT_EQ(textOf(store.read(exactly255 + ".bad-1")), "value of 255");
    for (const std::string& key : store.listFiles()) store.remove(key);
    EXPECT_TRUE(namesIn(store.folderPath()).empty());
}

// Another key's file at a key's digest name (a clash, or a file put there) is never that key's entry.
TEST_F(StoreTest, ADigestNameHeldByAnotherKeyIsNotReadWrittenOrRemoved) {
    host::Store store(root_);
    const std::string mine(300, 'm');
    const std::string other(300, 'o');
    store.write(other, bytesOf("theirs"));
    const fs::path otherFile = store.folderPath() / host::Store::keyToFileName(other);
    const fs::path mineFile = store.folderPath() / host::Store::keyToFileName(mine);
    // The file now sits at the name belonging to mine but still carries the key other, as it would
    // if two digests were equal.
    fs::rename(otherFile, mineFile);

    EXPECT_EQ(store.read(mine), std::nullopt);
    EXPECT_FALSE(store.exists(mine));
    // Writing must fail here, because going ahead would destroy the other key's value.
    EXPECT_THROW(store.write(mine, bytesOf("mine")), host::HostError);
    store.remove(mine);
    EXPECT_TRUE(fs::exists(mineFile));
    EXPECT_EQ(store.moveAside(mine), std::nullopt);
    EXPECT_TRUE(store.listFiles().empty());  // the file's key does not belong at that name

    // A file without a readable key is nobody's entry: the key may take the name over.
    std::ofstream(mineFile, std::ios::trunc) << "\xff";
    EXPECT_EQ(store.read(mine), std::nullopt);
    store.write(mine, bytesOf("mine"));
    EXPECT_EQ(textOf(store.read(mine)), "mine");
}

TEST_F(StoreTest, LogsTakePlainNamesOnly) {
    host::Logs logs(root_);
    EXPECT_EQ(logs.folderPath(), root_ / "logs");
    EXPECT_TRUE(logs.appendLine("log_20260101.txt", "một"));
    EXPECT_TRUE(logs.appendLine("log_20260101.txt", "hai"));
    // Read while logs is still alive, so the lines must have reached the file by the time
    // appendLine returns. The line breaks come from appendLine.
    std::ifstream in(logs.folderPath() / "log_20260101.txt");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "một\nhai\n");
    const host::Bytes png = bytesOf("\x89PNG");
    EXPECT_TRUE(logs.writeFile("shot.png", png));
    // Bad names are reported by false, not by an exception. An absolute name would replace the
    // folder when joined to it, and "../escape.txt" would land in the root, which is listed below.
    for (const char* bad : {"", ".hidden", "../escape.txt", "a/b", "a b", "/abs"}) {
        EXPECT_FALSE(logs.appendLine(bad, "x")) << bad;
        EXPECT_FALSE(logs.writeFile(bad, png)) << bad;
    }
    EXPECT_EQ(namesIn(logs.folderPath()), (std::set<std::string>{"log_20260101.txt", "shot.png"}));
    EXPECT_EQ(namesIn(root_), std::set<std::string>{"logs"});
}

}  // namespace
