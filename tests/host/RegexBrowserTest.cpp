/*
 * Checks the guards on text and addresses: patterns matched against whole strings with a length
 * limit, and the rule for which addresses may go to the system browser. The browser tests first
 * try the plain yes-or-no check, then the real browser object with addresses it must refuse. A
 * sink in place of the normal log catches what a refusal writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Backends.h"
#include "host/Browser.h"
#include "host/Log.h"
#include "host/Regex.h"

namespace {

// The two patterns differ only in their upper bound, so 21 to 100 characters pass as a password
// but not as an account. The anchors cover the very ends of the text, so a line break before or
// after it fails, and accented letters are outside the class.
TEST(Regex, AccountAndPasswordPatterns) {
    const auto account = host::Regex::compile("\\A[a-zA-Z0-9_]{6,20}\\z");
    const auto password = host::Regex::compile("\\A[a-zA-Z0-9_]{6,100}\\z");
    // compile returns an empty optional for a bad pattern, so both are checked before they are
    // dereferenced.
    ASSERT_TRUE(account && password);
    const struct {
        std::string text;
        bool account, password;
    } cases[] = {
        {"player_01", true, true},
        {"abcde", false, false},
        {"abcdef", true, true},
        {std::string(20, 'a'), true, true},
        {std::string(21, 'a'), false, true},
        {std::string(100, 'a'), false, true},
        {std::string(101, 'a'), false, false},
        {"tài_khoản", false, false},
        {"player 01", false, false},
        {"player01\n", false, false},
        {"\nplayer01", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(account->fullMatch(c.text), c.account) << c.text;
        EXPECT_EQ(password->fullMatch(c.text), c.password) << c.text;
    }
    const auto any = host::Regex::compile(".*");
    ASSERT_TRUE(any);
    // The limit is on the text, whatever the pattern: 1024 characters still match, one more does
    // not.
    EXPECT_TRUE(any->fullMatch(std::string(1024, 'a')));
    EXPECT_FALSE(any->fullMatch(std::string(1025, 'a')));  // long texts never match
    EXPECT_FALSE(host::Regex::compile("[unclosed").has_value());
}

TEST(Browser, OnlyPlainHttpAddressesAreOpenable) {
    for (const char* ok : {"http://127.0.0.1:14880", "https://example.org/nap?acc=t%C3%A0i%20kho%E1%BA%A3n",
                           "HTTPS://Example.org/", "http://h/đường"}) {
        EXPECT_TRUE(host::isOpenableUrl(ok)) << ok;
    }
    // The prefix is 20 characters long, so the whole address has exactly 2048, the longest
    // accepted; the list below adds one more and must fail.
    const std::string longest = "https://example.org/" + std::string(2048 - 20, 'a');
    EXPECT_TRUE(host::isOpenableUrl(longest));
    // Beyond other schemes and missing hosts, this covers spaces and control characters. The
    // string with a NUL is built with an explicit length, as it would otherwise end at the NUL and
    // become an ordinary openable address.
    for (const std::string& bad :
         {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string("ftp://example.org"),
          std::string("mailto:a@b"), std::string("example.org"), std::string("//example.org"), std::string("http:/x"),
          std::string("http://"), std::string("http:///path"), std::string("https://example.org/a b"),
          std::string("https://example.org/\ta"), std::string("https://example.org/\na"), std::string("https://example.org/\x7F"),
          std::string("https://example.org/\xC2\x85"), std::string("https://example.org/a\0b", 24),
          std::string("--help"), longest + "a", std::string("")}) {
        EXPECT_FALSE(host::isOpenableUrl(bad)) << bad;
    }
}

// An address can carry tokens or passwords in its path or query, so the log names the scheme and
// nothing else of it.
TEST(Browser, RefusalsLogOnlyTheSchemeAndLaunchNothing) {
    std::vector<std::string> lines;
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& s) { lines.push_back(s); });
    auto browser = host::makeSystemBrowser();
    EXPECT_FALSE(browser->open("file:///home/player/secret-token"));
    // The scheme is fine here and the space causes the refusal, so the logged scheme is not always
    // the reason.
    EXPECT_FALSE(browser->open("https://example.org/with space?pass=hunter2"));
    EXPECT_FALSE(browser->open("no scheme at all"));
    host::Log::setSink(std::move(previous));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "browser: refused an address with scheme file");
    EXPECT_EQ(lines[1], "browser: refused an address with scheme https");
    // Text without a scheme gets a fixed placeholder, so none of the input is echoed.
    EXPECT_EQ(lines[2], "browser: refused an address with scheme (none)");
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("secret"), std::string::npos);
        EXPECT_EQ(l.find("hunter2"), std::string::npos);
    }
}

}  // namespace
