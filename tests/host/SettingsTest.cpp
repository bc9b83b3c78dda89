// The one settings table: defaults, overrides from the environment, and unknown names.
#include "host/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "host/Config.h"
#include "host/Log.h"
#include "host/Services.h"

namespace {

// Checks the settings table itself, then lookups by name, where an environment variable beats the
// table's default. A Config reads the environment when it is built, so the tests set variables
// first and then open a new ScopedServices.
TEST(Settings, EveryRowHasAUniqueNameAndAMeaning) {
    std::set<std::string_view> names;
    for (const host::SettingInfo& s : host::settingsTable()) {
        // insert().second is false for a key already seen, which exposes duplicates.
        EXPECT_TRUE(names.insert(s.key).second) << s.key;
        EXPECT_FALSE(s.meaning.empty()) << s.key;
    }
    EXPECT_TRUE(names.count("token_url"));
    EXPECT_TRUE(names.count("server_override"));
}

TEST(Settings, DefaultsComeFromTheTableAndTheEnvironmentWins) {
    unsetenv("AMBREL_TOKEN_URL");
    unsetenv("AMBREL_TESTSERVER_PORT");
    host::ScopedServices scope({});  // a fresh Config reads the environment now
    EXPECT_EQ(host::setting("token_url"), "http://127.0.0.1:14880/token");
    EXPECT_EQ(host::settingInt("testserver_port"), 14800);

    setenv("AMBREL_TESTSERVER_PORT", "15000", 1);
    setenv("AMBREL_TOKEN_URL", "https://example.test/t", 1);
    {
        host::ScopedServices again({});
        EXPECT_EQ(host::setting("token_url"), "https://example.test/t");
        EXPECT_EQ(host::settingInt("testserver_port"), 15000);
        // Text that is no number falls back to the default 14800, not to 0.
        setenv("AMBREL_TESTSERVER_PORT", "no number", 1);
        host::ScopedServices bad({});
        EXPECT_EQ(host::settingInt("testserver_port"), 14800);
    }
    // The environment belongs to the whole process, so later tests would see these values.
    unsetenv("AMBREL_TOKEN_URL");
    unsetenv("AMBREL_TESTSERVER_PORT");
}

TEST(Settings, AnUnknownNameIsLoggedAndEmpty) {
    std::string logged;
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& line) { logged += line; });
    EXPECT_EQ(host::setting("no_such_setting"), "");
    // The sink refers to the local string and must be gone before the test returns.
    host::Log::setSink(previous);
    EXPECT_NE(logged.find("no_such_setting"), std::string::npos);
}

}  // namespace
