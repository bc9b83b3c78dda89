#include "core/Command.h"

#include "core/ActionHandler.h"

Command::Command(std::string caption_, ActionHandler* handler_, int32_t actionId_, std::any argument_)
    : caption(std::move(caption_)), handler(handler_), actionId(actionId_), argument(std::move(argument_)) {}

void Command::perform() {
    if (actionId > 0 && handler) handler->onAction(actionId, argument);
}

void Command::paint(DrawContext& /*g*/) {}
