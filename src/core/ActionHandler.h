#pragma once
// Receives the action of a performed command: an action id and its argument object (absent, a
// text, a boxed int or short, an array of texts or of items).
#include <any>
#include <cstdint>

class ActionHandler {
public:
    virtual ~ActionHandler() = default;
    virtual void onAction(int32_t actionId, const std::any& argument) = 0;
};
