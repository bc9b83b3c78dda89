#pragma once
// Small services shared by the whole client: the clock, two number formats, a remaining-time text,
// byte conversions, the release of unused resources, the connection-event flags and the debug switch.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DrawContext;
class EffectImage;
class Image;

class SystemUtil {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // The debug switch of the diagnostic logs; nothing sets it in the shipped client.
    inline static std::atomic<bool> isDebug{false};
    // The kind of client sent to the server (1 to 7).
    inline static int32_t clientType = 4;

    static SystemUtil& getInstance();

    // Milliseconds since 1970-01-01 00:00 UTC. Any thread.
    static int64_t currentTimeMillis();
    // The local hour, 0 to 23.
    static int32_t hourOfDay();
    // The time left until endMs + extraSeconds s, e.g. "1m05", "1h01m", "1d" (empty below 1 s).
    static std::string remainingTimeText(int64_t endMs, int32_t extraSeconds, bool secondsOnly, bool singleUnit);

    // Digits grouped by three with ".": -2147483648 gives "-2.147.483.648".
    static std::string groupThousands(int32_t v);
    // "k", "m" or "b" with up to two cut decimals after ",": 1234 gives "1,23k".
    static std::string shortAmount(int64_t v);

    // Copies count bytes; overlapping ranges copy as through a temporary buffer. Bad ranges throw
    // CheckError.
    static void arrayCopy(std::span<const int8_t> source, int32_t sourceIndex, std::span<int8_t> target,
                          int32_t targetIndex, int32_t count);
    // Inserts count bytes of source (from sourceIndex) into target at position; nothing when the
    // source range is too short. A position outside the target throws CheckError.
    static void insertBytes(std::span<const int8_t> source, int32_t sourceIndex, std::vector<int8_t>& target,
                            int32_t position, int32_t count);
    static std::vector<int8_t> toSignedBytes(std::span<const uint8_t> bytes);
    // The text as ASCII; every UTF-16 unit above 127 becomes "?".
    static std::vector<int8_t> asciiToSignedBytes(std::string_view text);
    static std::vector<uint8_t> toUnsignedBytes(std::span<const int8_t> bytes);
    // One 16-bit character per byte, the signed value modulo 65536.
    static std::u16string bytesToChars(std::span<const int8_t> bytes);

    // An information line on the platform log, whatever isDebug is.
    static void log(std::string_view text);
    // Unloads packaged resources that nothing holds any more.
    static void freeMemory();
    // Opens the login screen's link text in the browser (http and https addresses only).
    // Implemented with the screen framework (core/SystemUtil_screens.cpp), as are the image
    // operations and the painters below: they read the canvas, the screens and the image stores.
    static void openLink();

    // The connection events of the sessions, raised from any thread. The dispatcher owns the flags
    // and installs the hook that raises them; before that the events go nowhere.
    enum class ConnectionEvent { Connected, ConnectFailed, Disconnected };
    using ConnectionEventHook = void (*)(ConnectionEvent);
    static void setConnectionEventHook(ConnectionEventHook hook);
    static void markConnected();
    static void markConnectFailed();
    static void markDisconnected();

    // Logical width of an image; a missing image throws CheckError.
    static int32_t imageWidth(const std::shared_ptr<Image>& image);
    // The canvas's "/x4" image for the name, or null.
    static std::shared_ptr<Image> loadImage(std::string_view name);

    // ---- painters of the drawing subsystem (core/SystemUtil_screens.cpp) ----
    // An animated image over the named image of the named store (frames stacked vertically, as
    // wide as the image); null while the store has no image for the name.
    static std::shared_ptr<EffectImage> animatedImage(const std::string& name);
    // Black at half opacity over (x, y, w + 10, h): the backing of message bubbles.
    static void fillShade(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    // The game screen's floating texts that lie in the camera view, each centred in its style.
    static void paintFloatingTexts(DrawContext& g);
    // ---- end of the painters

    // Hooks with empty bodies, called at their moments.
    static void afterServerLinkHook() {}
    static void openLinkHookType1() {}
    static void openLinkHookType3() {}
    static void openLinkHookType6() {}
    static void canvasCommandHook() {}
    static void showAdHook() {}
    static void afterGameUpdateHook() {}
    static void quitHook() {}
    static void reconnectHook() {}

private:
    inline static std::atomic<ConnectionEventHook> connectionHook{nullptr};
    static void raise(ConnectionEvent e);
};
