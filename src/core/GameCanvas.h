#pragma once
// The canvas that owns the current screen and the dialogs. Completed later with the application
// core; for now only the two operations that the foundation calls.
#include <memory>
#include <string_view>

class Image;

class GameCanvas {
public:
    // The resource image at "res/x4" + path scaled to the zoom. Completed later: gives no image yet.
    static std::shared_ptr<Image> loadImageX4(std::string_view path);
    // Closes the open dialog. Completed later: there is no dialog yet.
    static void endDialog();
};
