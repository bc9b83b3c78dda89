#pragma once
// Receives the action of a performed command: an action id and its argument object (absent, a
// text, a boxed int or short, an array of texts or of items).
#include <any>
#include <cstdint>
#include <memory>

class ActionHandler {
public:
    ActionHandler() = default;
    // A copy is another handler: it gets its own liveness, and assignment keeps the target's.
    ActionHandler(const ActionHandler&) {}
    ActionHandler& operator=(const ActionHandler&) { return *this; }
    virtual ~ActionHandler() = default;
    virtual void onAction(int32_t actionId, const std::any& argument) = 0;

private:
    friend class HandlerRef;
    // Lives exactly as long as this handler; references hold it weakly.
    std::shared_ptr<ActionHandler*> alive_ = std::make_shared<ActionHandler*>(this);
};

// A weak reference to an action handler: a command's handler may be a screen, a panel, a dialog or
// the canvas, any of which can be gone (a second "Main" re-creates the canvas) while the command
// lives on. It tells "none was given" from "the one given is gone".
class HandlerRef {
public:
    HandlerRef() = default;
    HandlerRef(ActionHandler* handler) {  // NOLINT: implicit, so that "handler = this" reads as before
        if (handler) alive_ = handler->alive_;
        given_ = handler != nullptr;
    }
    HandlerRef(std::nullptr_t) {}  // NOLINT

    // The handler while it exists, else null.
    ActionHandler* get() const {
        if (const auto p = alive_.lock()) return *p;
        return nullptr;
    }
    // A handler was given (it may be gone since).
    bool given() const { return given_; }
    // A handler was given and no longer exists.
    bool gone() const { return given_ && alive_.expired(); }
    explicit operator bool() const { return get() != nullptr; }
    ActionHandler* operator->() const { return get(); }
    friend bool operator==(const HandlerRef& a, const ActionHandler* b) { return a.get() == b; }

private:
    std::weak_ptr<ActionHandler*> alive_;
    bool given_ = false;
};
