/*
 * Fills callback slots of the image, session and loop code with lambdas that capture nothing.
 * Those that need the request sender or the current screen look it up when they run, so neither
 * has to exist at installation.
 */
#include "core/FloorHooks.h"

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/App.h"
#include "media/ImageLoader.h"
#include "media/ImageRequests.h"
#include "net/RequestSender.h"
#include "net/Session.h"
#include "start/ServerSelectScr.h"

void FloorHooks::install() {
    ImageRequests::byName = [](const std::string& name) { RequestSender::getInstance().requestImageByName(name); };
    ImageRequests::smallImage = [](int32_t id) { RequestSender::getInstance().requestSmallImage(id); };
    ImageRequests::sources = [](const std::vector<std::string>& ids) {
        RequestSender::getInstance().requestImageSources(ids);
    };
    ImageRequests::clanIcon = [](int32_t id) { RequestSender::getInstance().requestClanIcon(id); };
    // Compared without making the game screen.
    ImageLoader::gameScreenIsCurrent = [] {
        // The null test keeps a missing game screen from counting as current while no screen is
        // set, since both pointers would then be null and equal.
        return GameScr::instance &&
               GameCanvas::currentScreen.get() == static_cast<ScreenBase*>(GameScr::instance.get());
    };
    Session::setMainConnectHook([] { ServerSelectScr::connectionState = -1; });
    // The loop's guard of each scene object's step reports through the one guard.
    host::setStepFailureReporter([](std::string_view step, std::string_view what) { guard::report(step, what); });
}
