#pragma once
// The application object: brings up the display scaler, binds both sessions to the dispatcher,
// creates the canvas and its first screen; holds the version and the server addresses.
#include <cstdint>
#include <memory>
#include <string>

class GameCanvas;

class Midlet {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static Midlet* instance = nullptr;
    inline static std::shared_ptr<GameCanvas> canvas;
    inline static std::string version = "3.1.9";
    inline static std::string serverHost;
    inline static int32_t serverPort = 14445;
    inline static int32_t serverLanguage = 0;
    inline static std::string secondHost;
    inline static int32_t secondPort = 0;
    inline static bool secondEnabled = false;

    Midlet();
    ~Midlet();
    // Ends the application as far as the platform allows.
    void exit();
    void quit();
    // Opens the address in the browser; only http and https addresses open. When none opens the
    // player gets a notice (over any dialog: callers close theirs first) and false comes back.
    static bool openUrl(const std::string& url);
    inline static const std::string kAddressRefused = "Không mở được trang: địa chỉ không phải http hoặc https.";
    inline static const std::string kBrowserFailed = "Không mở được trình duyệt để xem trang này.";
};
