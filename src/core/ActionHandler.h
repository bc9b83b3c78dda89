#pragma once
// Receives the action id and argument of a performed command.
#include <any>
#include <cstdint>

class ActionHandler {
public:
    virtual ~ActionHandler() = default;
    virtual void onAction(int32_t actionId, const std::any& argument) = 0;
};
