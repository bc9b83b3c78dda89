// Texts that reach the start road from outside: the server list (from the HTTP download or the
// server), its stored scrambled copy and the downloaded client token. Whatever their bytes, the
// server tables stay consistent and bounded, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/Main.h"
#include "host/Thread.h"
#include "start/KeyLoader.h"
#include "start/ServerSelectScr.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Rms::deleteFile("svselect");
    ServerSelectScr::rawServerList = text;
    ServerSelectScr::parseServerList(text);
    const size_t n = ServerSelectScr::serverNames.size();
    require(n <= ServerSelectScr::kMaxServers);
    require(ServerSelectScr::serverHosts.size() == n && ServerSelectScr::serverPorts.size() == n &&
            ServerSelectScr::serverGroups.size() == n);
    int32_t counted = 0;
    for (int32_t c : ServerSelectScr::groupCounts) counted += c;
    require(counted >= 0 && size_t(counted) <= n);
    require(n == 0 || (ServerSelectScr::selectedServer >= 0 && size_t(ServerSelectScr::selectedServer) < n));
    for (const std::string& host : ServerSelectScr::serverHosts) require(!host.empty());

    // The same text as a stored copy is read back to the same tables.
    const auto names = ServerSelectScr::serverNames;
    ServerSelectScr::rawServerList.clear();
    ServerSelectScr::loadServerList();
    require(ServerSelectScr::serverNames == names);

    (void)ModSettings::unscrambleText(text, "AV");
    (void)KeyLoader::decodeToken(text, "qjxzvkw");
    (void)KeyLoader::unscrambleAddress(text, 19968);
    return 0;
}
