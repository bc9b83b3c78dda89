// The hostile server's stream: the same seed and messages give the same copies; every copy keeps
// its command; the count bounds it; another seed gives another stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testserver/HostileStream.h"

namespace {

using testserver::ClientFrame;
using testserver::HostileStream;

// Drains its own copy of the stream until next() gives nothing, so it returns only for a stream
// that ends.
std::vector<ClientFrame> all(HostileStream s) {
    std::vector<ClientFrame> out;
    while (auto f = s.next()) out.push_back(*f);
    return out;
}

TEST(TestServerHostileStream, AFixedSeedGivesAFixedBoundedStreamOfChangedCopies) {
    const std::vector<ClientFrame> world = {{38, std::vector<uint8_t>(40, 7)}, {-24, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {-113, {44}}};
    const auto a = all(HostileStream(38, 500, world)), again = all(HostileStream(38, 500, world));
    ASSERT_EQ(a.size(), 500u);
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].cmd, again[i].cmd);
        EXPECT_EQ(a[i].body, again[i].body);
        // The command alone finds the source message, which works because 38, -24 and -113 differ.
        const auto same = std::find_if(world.begin(), world.end(), [&](const ClientFrame& w) { return w.cmd == a[i].cmd; });
        ASSERT_NE(same, world.end()) << "a copy keeps its command";
        changed += a[i].body != same->body;
    }
    // A copy may come out equal to its source, so the test asks for more than 400 of 500 instead
    // of all.
    EXPECT_GT(changed, 400u);
    const auto other = all(HostileStream(39, 500, world));
    size_t differs = 0;
    // Indexing a by the positions of other relies on both having the same count, 500.
    for (size_t i = 0; i < other.size(); ++i) differs += other[i].cmd != a[i].cmd || other[i].body != a[i].body;
    EXPECT_GT(differs, 400u);
    EXPECT_TRUE(all(HostileStream(38, 0, world)).empty());
    // Without messages to copy the stream is empty, even with a count of 10.
    EXPECT_TRUE(all(HostileStream(38, 10, {})).empty());
}

}  // namespace
