#pragma once
// Remembers one command for a text entry.
#include <memory>
#include <optional>
#include <string>

class Command;

class CommandHolder {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static std::shared_ptr<Command> current;
    // Stores the command; with a text, hands the text to the command's text action.
    static void setCurrent(const std::optional<std::string>& text, const std::shared_ptr<Command>& command);
};
