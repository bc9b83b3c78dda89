#pragma once
// What the image stores ask the server for. The request sender of net/ sends these; the image
// stores may not name it (media/ sits below net/'s users), so the client installs it here at start
// (FloorHooks). A request while nothing is installed is dropped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ImageRequests {
public:
    // A named image of the named store (RequestSender::requestImageByName).
    inline static std::function<void(const std::string& name)> byName;
    // A small image by number (RequestSender::requestSmallImage).
    inline static std::function<void(int32_t id)> smallImage;
    // The image sources by ID, in order (RequestSender::requestImageSources).
    inline static std::function<void(const std::vector<std::string>& ids)> sources;
    // A clan icon by template id (RequestSender::requestClanIcon).
    inline static std::function<void(int32_t id)> clanIcon;

    static void resetState() {
        byName = {};
        smallImage = {};
        sources = {};
        clanIcon = {};
    }
};
