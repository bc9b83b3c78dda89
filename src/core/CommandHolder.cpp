/*
 * Keeps one command in a class-level slot; a null command empties it and any text is then ignored.
 */
#include "core/CommandHolder.h"

#include "core/Command.h"

void CommandHolder::setCurrent(const std::optional<std::string>& text, const std::shared_ptr<Command>& command) {
    current = command;
    if (text && command) command->performWithText(*text);
}

void CommandHolder::resetState() {
    current = {};
}
