/*
 * Can be handed over wherever an action handler or chat input handler is expected, and drops the
 * actions, submitted text and cancels it receives.
 */
#pragma once
// Answers the listener interfaces with empty operations.
#include "core/ActionHandler.h"
#include "core/ChatInputHandler.h"

class DrawContext;

class NullListener : public ActionHandler, public ChatInputHandler {
public:
    void onAction(int32_t, const std::any&) override {}
    void onChatSubmitted(const std::string&, const std::string&) override {}
    void onChatCancelled() override {}
    void paint(DrawContext&) {}
    void run() {}
};
