#pragma once
// A registration table of message handlers for one dispatch stage: by command code, or by command
// code and the message's first byte (its sub-command). Each subsystem adds its handlers here when
// it starts, instead of editing a switch; a later registration for the same code replaces the
// earlier one. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Message;

class DispatchTable {
public:
    using Handler = std::function<void(Message&)>;
    static constexpr int kWhole = 256;  // Entry::sub of a handler for the whole command

    struct Entry {
        std::string name;  // the code's name in the guard's log line
        Handler fn;
        int sub = kWhole;
    };
    // What the table has for one message.
    struct Lookup {
        const Entry* entry = nullptr;
        bool noSubCommand = false;  // the command is handled by sub-command and the message is empty
    };

    // The handler of every message of cmd, its reader at the first field. Used when no
    // sub-command handler of cmd matches the message.
    void add(int8_t cmd, std::string name, Handler fn);
    // The handler of the messages of cmd whose first byte is sub; its reader starts after that byte.
    void addSub(int8_t cmd, int8_t sub, std::string name, Handler fn);
    // Removes every handler of cmd.
    void remove(int8_t cmd);
    Lookup find(Message& m) const;

private:
    using SubTable = std::array<std::unique_ptr<Entry>, 256>;
    static size_t slot(int8_t v) { return static_cast<uint8_t>(v); }

    std::array<std::unique_ptr<Entry>, 256> whole_;
    std::array<std::unique_ptr<SubTable>, 256> subs_;
};
