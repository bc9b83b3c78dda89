#pragma once
// What a chat input line hands over: the sent text with the target it was opened with, or a close
// while empty.
#include <string>

class ChatInputHandler {
public:
    virtual ~ChatInputHandler() = default;
    virtual void onChatSubmitted(const std::string& text, const std::string& target) = 0;
    virtual void onChatCancelled() = 0;
};
