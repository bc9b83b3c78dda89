/*
 * Checks where settings and root folders come from. A non-empty environment variable wins over
 * ambrel.conf in the data root, and the caller's default comes last; data_dir is reported from the
 * root whatever the file says. Tests change variables through a guard that restores them, and
 * write the file before they build the Config that reads it.
 */
#include "host/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets or unsets one environment variable for the scope of a test.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Guards end in reverse order, so a nested one puts back what the outer one had set.
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // Empty means that the variable did not exist, which is different from existing with an empty
    // value.
    std::optional<std::string> old_;
};

// AMBREL_DATA_DIR must be set, since a path cannot be built from null. Clearing the folder first
// keeps a file from an earlier run out of the test.
fs::path freshDir(const std::string& name) {
    const fs::path p = fs::path(std::getenv("AMBREL_DATA_DIR")) / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The temporary stream closes at the end of the statement, so the text is in the file before a
// Config is built.
void writeConf(const fs::path& root, const std::string& text) { std::ofstream(root / "ambrel.conf") << text; }

TEST(Config, FileLinesCommentsAndEnvironment) {
    const fs::path root = freshDir("config-file");
    writeConf(root,
              "# deployment settings\n"
              "  platform = phone  \n"
              "server_list_url=http://127.0.0.1:1/serverlist#frag\n"
              "testserver_port = 15000   # trailing note\n"
              "no equals sign here\n"
              "= value without key\n"
              "screen = 1280x720\n"
              "Help_Host = 127.0.0.1:9\n");
    EnvGuard screen("AMBREL_SCREEN", "800x480");
    EnvGuard emptyOne("AMBREL_PLATFORM", "");  // empty counts as unset
    EnvGuard unset("AMBREL_TOKEN_URL", nullptr);
    host::Config c(root);
    EXPECT_EQ(c.get("platform", "desktop"), "phone");
    // A # directly after other text belongs to the value; the one after spaces in the
    // testserver_port line starts a comment.
    EXPECT_EQ(c.get("server_list_url", ""), "http://127.0.0.1:1/serverlist#frag");
    EXPECT_EQ(c.getInt("testserver_port", 14800), 15000);
    EXPECT_EQ(c.get("screen", ""), "800x480");  // the environment wins
    // The file spells this key Help_Host, so keys are matched without regard to case.
    EXPECT_EQ(c.get("help_host", ""), "127.0.0.1:9");
    EXPECT_EQ(c.get("token_url", "default"), "default");
    EXPECT_EQ(c.get("no equals sign here", "x"), "x");
    EXPECT_EQ(c.getInt("platform", 7), 7);  // not a number
}

TEST(Config, MissingFileGivesDefaultsAndDataDirComesFromTheRootOnly) {
    const fs::path root = freshDir("config-missing");
    host::Config c(root);
    EXPECT_EQ(c.get("platform", "desktop"), "desktop");
    EXPECT_EQ(c.getInt("testserver_port", 14800), 14800);
    writeConf(root, "data_dir = /elsewhere\n");
    host::Config withFile(root);
    EXPECT_EQ(withFile.get("data_dir", ""), root.string());
    EXPECT_EQ(withFile.dataRoot(), root);
}

TEST(Config, DataRootResolutionOrder) {
    EnvGuard home("HOME", "/home/player");
    {
        EnvGuard data("AMBREL_DATA_DIR", "/data/root");
        EnvGuard xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(host::resolveDataRoot(), fs::path("/data/root"));
    }
    // The guards of the block above have ended, so the variable must be unset again for the next
    // choices to be reached.
    EnvGuard data("AMBREL_DATA_DIR", nullptr);
    {
        EnvGuard xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(host::resolveDataRoot(), fs::path("/xdg/ambrel"));
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        EXPECT_EQ(host::resolveDataRoot(), fs::path("/home/player/.local/share/ambrel"));
    }
    EnvGuard xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(host::resolveDataRoot(), fs::path("/home/player/.local/share/ambrel"));
}

TEST(Config, ResourceRootFromEnvironmentElseAssetsBesideTheExecutable) {
    {
        EnvGuard res("AMBREL_RES_DIR", "/res/here");
        EXPECT_EQ(host::resolveResourceRoot(), fs::path("/res/here"));
    }
    EnvGuard res("AMBREL_RES_DIR", nullptr);
    // On Linux this link leads to the running binary, so the result does not depend on the working
    // directory.
    const fs::path exeDir = fs::canonical("/proc/self/exe").parent_path();
    EXPECT_EQ(fs::weakly_canonical(host::resolveResourceRoot()), exeDir / "assets");
}

}  // namespace
