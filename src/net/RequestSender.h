#pragma once
// The request builder: each operation builds one message (command byte, then its fields
// big-endian; texts as shifted text records) and hands it to the session it belongs to. Failures
// while building or sending are logged and swallowed. Main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Message;
class Session;
class ImageSource;
template <class T>
class ObjectList;

class RequestSender {
public:
    // What the client-information request reports beside the client type (the stored "clienttype"
    // when present, else SystemUtil.clientType). Filled by the subsystems that own each value
    // through clientInfoSource; until they install it the least values below are sent.
    struct ClientInfo {
        int8_t zoom = 1;            // the drawing zoom
        int16_t logicalWidth = 0;   // logical screen size
        int16_t logicalHeight = 0;
        bool isTouch = false;       // GameCanvas.isTouch
        bool hasFullKeyboard = true;  // TextInput.hasFullKeyboard
        std::string platformText = "Pc platform xxx";  // GameCanvas.platformText()
        std::string version = "3.1.9";                 // Midlet.version
        std::vector<int8_t> info;   // the packaged "/info" resource (empty when missing)
    };

    static RequestSender& getInstance();

    // Set when a request meant for the second session went over the main one.
    inline static std::atomic<bool> usesMainSessionOnly{false};
    inline static std::function<ClientInfo()> clientInfoSource;
    // The system utility's stored device text; nullopt (or an empty text) when there is none.
    inline static std::function<std::optional<std::string>()> deviceTextSource;

    // -29 with the client token first (when there is one), then the sub-command byte.
    Message newNotLoginMessage(int8_t sub);

    void sendClientInfo();
    void sendClientInfoSecond();
    void sendDeviceText();
    void sendDeviceTextSecond();

    // Requests that end with the challenge's proof byte.
    static bool carriesProof(int8_t cmd);

    // ---- image requests of the image stores (RequestSender_resources.cpp) ----
    // 66: the name as a shifted text record, over the main session.
    void requestImageByName(const std::string& name);
    // -67: the small-image number as a signed 32-bit int.
    void requestSmallImage(int32_t id);
    // -111: a signed 16-bit count, then each source's ID as a shifted text record; over the second
    // session when it is connected, else the main one.
    void requestImageSources(const ObjectList<std::shared_ptr<ImageSource>>& list);
    // -62: the clan icon template id as one signed byte.
    void requestClanIcon(int32_t id);
    // ---- end of the image requests ----

private:
    RequestSender() = default;
    void buildClientInfo(Message& m);
    void sendDeviceTextOn(Session& session);
    void sendOn(Session& session, const Message& m);
    // The second session when it is connected, else the main one (setting usesMainSessionOnly).
    void sendSecondOrMain(const Message& m);
    void appendProof(Message& m);
};
