// The project's layer check (tools/check-layers.sh): it passes the source tree and a small tree that
// keeps the floors, and fails each kind of include that breaks them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ShellRun.h"

namespace {

namespace fs = std::filesystem;

using Result = test::ShellResult;

// stderr is joined to stdout, so output also holds what the script reports as errors. The quotes
// keep paths with spaces in one piece.
Result runCheck(const fs::path& tree) {
    return test::runShell("bash '" + (fs::path(AMBREL_SOURCE_DIR) / "tools" / "check-layers.sh").string() + "' '" +
                          tree.string() + "' 2>&1");
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
}

// A tree that keeps every rule: the floors include only downwards, the folders above them include
// each other, only host/ names the platform.
fs::path cleanTree(const std::string& name) {
    // Each name has its own folder, emptied first, so no file of an earlier tree can change the
    // result.
    const fs::path root = fs::path(std::getenv("AMBREL_DATA_DIR")) / "layer-check" / name;
    fs::remove_all(root);
    write(root / "src/host/Window.cpp", "#include <SDL2/SDL.h>\n#include <curl/curl.h>\n#include \"host/Window.h\"");
    // An include without a folder, such as "Local.h", must pass as well.
    write(root / "src/base/Bytes.h", "#include <vector>\n#include \"host/Types.h\"\n#include \"Local.h\"");
    write(root / "src/net/Frame.cpp", "#include \"net/Frame.h\"\n#include \"base/Bytes.h\"\n#include \"host/Tcp.h\"");
    // The relative form of a downward include must pass; the cases below hold a relative one that
    // goes upwards and must fail.
    write(root / "src/media/Paint.cpp", "#include \"media/Paint.h\"\n#include \"../base/Bytes.h\"");
    write(root / "src/core/Screen.cpp", "#include \"world/Tile.h\"\n#include \"start/Menu.h\"\n#include \"net/Frame.h\"");
    // The socket header is allowed here in the test server, while the same include in src/start is
    // one of the failing cases.
    write(root / "tools/testserver/Main.cpp", "#include \"host/Tcp.h\"\n#include \"testserver/Wire.h\"\n#include <sys/socket.h>");
    return root;
}

}  // namespace

TEST(LayerCheck, TheSourceTreeAndATreeThatKeepsTheFloorsPass) {
    const Result own = runCheck(AMBREL_SOURCE_DIR);
    EXPECT_EQ(own.exitCode, 0) << own.output;
    EXPECT_NE(own.output.find("layers: ok"), std::string::npos) << own.output;

    // The small tree must pass on its own, or the failures in the next test would prove nothing
    // about the single file added there.
    const Result clean = runCheck(cleanTree("clean"));
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(clean.output, "layers: ok\n");
}

TEST(LayerCheck, EachWrongIncludeFailsTheCheckAndIsNamed) {
    // file, its include; each added alone to the clean tree
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"src/base/Store.cpp", "#include \"media/Image.h\""},
        {"src/base/Clock.h", "#include \"core/Main.h\""},
        {"src/base/Angle.h", "#include <core/Main.h>"},
        {"src/net/Session.cpp", "#include \"dispatch/Controller.h\""},
        {"src/net/Request.cpp", "#include \"media/ImageSource.h\""},
        {"src/media/Sound.cpp", "#include \"net/RequestSender.h\""},
        {"src/media/Text.cpp", "#include \"../start/ServerSelectScr.h\""},
        {"src/media/Font.cpp", "#include \"src/ui2/IvraFont.h\""},
        {"src/host/Log.cpp", "#include \"base/Guard.h\""},
        {"src/core/Window.cpp", "#include <SDL2/SDL.h>"},
        {"src/net/Http.cpp", "#include <curl/curl.h>"},
        {"src/base/Random.cpp", "#include <openssl/rand.h>"},
        {"src/start/Socket.cpp", "#include <sys/socket.h>"},
        {"tools/testserver/World.cpp", "#include \"core/GameCanvas.h\""},
        {"tools/assetgen/Font.cpp", "#include \"media/FontStyle.h\""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [file, include] = cases[i];
        // A new tree for each case, such as layer-check/case3, so that exactly one include breaks
        // a rule and the exit code can only come from it.
        const fs::path root = cleanTree("case" + std::to_string(i));
        write(root / file, include);
        const Result r = runCheck(root);
        EXPECT_EQ(r.exitCode, 1) << file << ": " << include << "\n" << r.output;
        // The report must name file, line and include, for example src/net/Http.cpp:1:#include
        // <curl/curl.h>.
        EXPECT_NE(r.output.find(file + ":1:" + include), std::string::npos) << file << "\n" << r.output;
        EXPECT_EQ(r.output.find("layers: ok"), std::string::npos) << file;
    }
}

// Exit code 2 keeps a tree with nothing to check apart from a pass (0) and a broken rule (1), so a
// wrong path cannot look like success.
TEST(LayerCheck, AFolderWithoutSourcesIsAnError) {
    const fs::path empty = fs::path(std::getenv("AMBREL_DATA_DIR")) / "layer-check" / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(runCheck(empty).exitCode, 2);
}
