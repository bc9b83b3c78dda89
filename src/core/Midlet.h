#pragma once
// The application object: brings up the display scaler, binds both sessions to the dispatcher,
// creates the canvas and its first screen; holds the version and the server addresses.
#include <cstdint>
#include <memory>
#include <string>

class GameCanvas;

class Midlet {
public:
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
    // The class-level state as at start: no canvas, the version and addresses at their start values.
    static void resetState();
    // Ends the application as far as the platform allows.
    void exit();
    void quit();
    // Opens the address in the browser; only http and https addresses open.
    static bool openUrl(const std::string& url);
};
