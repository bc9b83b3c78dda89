#include "start/NewStartScr.h"

#include <algorithm>

#include "start/ServerSelectScr.h"

void NewStartScr::syncServerCursor() {
    const auto count = static_cast<int32_t>(ServerSelectScr::serverNames.size());
    serverCursor = count == 0 || ServerSelectScr::selectedServer < 0 ? 0 : std::min(ServerSelectScr::selectedServer, count - 1);
}

void NewStartScr::resetState() {
    serverCursor = 0;
}
