#pragma once
// The second dispatch stage: offered every message before Controller's own table. It consumes
// the codes registered in its table (the stage-2 messages: notices, the server form, the lucky
// wheel, the image sources and later the character overlays, radar cards, ...) and leaves every
// other message to the first stage.
#include <cstdint>
#include <functional>
#include <string>

class DispatchTable;
class Message;

class Controller2 {
public:
    using Handler = std::function<void(Message&)>;

    static Controller2& getInstance();

    static void registerHandler(int8_t cmd, std::string name, Handler fn);
    static void registerSubHandler(int8_t cmd, int8_t sub, std::string name, Handler fn);
    static void unregisterHandlers(int8_t cmd);

    // True when the message was this stage's (handled inside the guard, whatever the outcome).
    bool handle(Message& message);

    // -127: first byte 0 opens a round (n icons, currency kind, price, ticket template), 1 shows
    // the prizes (n icons); other first bytes are ignored.
    void readLuckyWheel(Message& message);

    static DispatchTable& table();

private:
    Controller2() = default;
};
