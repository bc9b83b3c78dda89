#pragma once
// The message dispatcher, the handler of both sessions. Each message is first offered to the second
// stage (Controller2), then to this stage's table; a code that neither knows is released silently.
// Every handled message runs inside one guard: a failure logs one line with the code, its name,
// the sub-command and the step that failed (never the payload) and the next message is handled as
// usual. The connection events only set the flags below (session threads); the canvas serves them.
//
// Later subsystems add their handlers with registerHandler / registerSubHandler (and Controller2's)
// when they start; a handler reads the message and may name its steps with markStep.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectTable.h"
#include "net/MessageHandler.h"

class DispatchTable;
class Message;

class Controller final : public MessageHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    using Handler = std::function<void(Message&)>;
    // One big monster's frame table: rows of frame indices.
    using FrameTable = std::vector<std::vector<int8_t>>;

    // One clan message record as the server sends it (position 0 for -51, -1 for each message of
    // the clan information message, newest first).
    struct ClanMessageFields {
        int8_t kind = 0;  // 0 chat line, 1 bean request, 2 join request
        int32_t messageId = 0;
        int32_t senderId = 0;
        std::string senderName;
        int8_t senderRole = 0;
        int64_t time = 0;  // seconds since 1970: the field plus 1,000,000,000 in 32-bit arithmetic
        std::string text;  // kind 0
        int8_t highlight = 0;
        int32_t received = 0;  // kind 1
        int32_t needed = 0;
        bool moveToTop = false;  // kind 1 whose last byte is 1
    };

    static Controller& getInstance();

    inline static std::atomic<bool> connectedEvent{false};
    inline static std::atomic<bool> connectFailedEvent{false};
    inline static std::atomic<bool> connectionLostEvent{false};
    // True when the last connection event came from the main session.
    inline static std::atomic<bool> eventFromMain{false};
    inline static std::atomic<bool> restartRequired{false};
    // The server asked for a restart (its next connection event shows the restart dialog).
    static void requireRestart() { restartRequired = true; }
    // Cleared by the canvas's reset to the login screen.
    inline static std::atomic<bool> extraFlag{false};
    // holdMessages (MessageHandler): while set, queued messages stay queued.
    // Big-monster frame tables by the monster template id as text.
    inline static ObjectTable<std::string, std::shared_ptr<FrameTable>> frameTables;
    // Where readClanMessage hands each record (the clan board, completed with the classic panel).
    inline static std::function<void(const ClanMessageFields&, int32_t position)> clanMessageSink;

    // A handler for every message of cmd (the reader at its first field).
    static void registerHandler(int8_t cmd, std::string name, Handler fn);
    // A handler for the messages of cmd whose first byte is sub (the reader after that byte); it
    // is preferred to cmd's whole-command handler.
    static void registerSubHandler(int8_t cmd, int8_t sub, std::string name, Handler fn);
    static void unregisterHandlers(int8_t cmd);
    // Names the step the running handler is at, for the guard's line (a literal: it is kept).
    static void markStep(const char* step);

    void onMessage(Message& message) override;
    void onConnectOK(bool fromMain) override;
    void onConnectFail(bool fromMain) override;
    void onDisconnected(bool fromMain) override;

    // The dispatcher's map-state step, which the automation runs at the end of a map load.
    // Nothing is kept for it yet; the map subsystem completes it.
    void resetMapState(int32_t kind);
    // Reads one clan message record and hands it to clanMessageSink; failures are logged and
    // swallowed.
    void readClanMessage(Message& message, int32_t position);

    // Runs the entry of table for the message inside the guard; false when the table has none.
    static bool dispatch(const DispatchTable& table, Message& message, const char* stage);
    static DispatchTable& table();

private:
    Controller();
};
