#pragma once
// A text action that a command may carry: called with the text by performWithText.
#include <string>

class ActionChat {
public:
    virtual ~ActionChat() = default;
    virtual void perform(const std::string& str) = 0;
};
