#pragma once
// The on-screen keyboard model (phone mode). One keyboard at a time; main thread only.
#include <memory>
#include <string>

namespace host {

struct OskRequest {
    enum class Kind { Default, NumberPad, Ascii };
    std::string text;
    Kind kind = Kind::Default;
    bool autocorrect = false;
    bool multiLine = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
    int characterLimit = 0;
    bool hideInputLine = false;
};

class OskHandle {
public:
    enum class Status { Visible, Done, Cancelled, LostFocus };
    virtual ~OskHandle() = default;
    virtual std::string text() const = 0;  // UTF-8
    virtual void setText(std::string text) = 0;
    virtual Status status() const = 0;
    virtual bool visible() const = 0;
    // Device px covered by the keyboard; 0 while hidden.
    virtual float coveredHeightPx() const = 0;
    // false closes the keyboard.
    virtual void setActive(bool active) = 0;
};
using OskHandlePtr = std::shared_ptr<OskHandle>;

class Osk {
public:
    virtual ~Osk() = default;
    virtual bool isSupported() const = 0;
    // Opening a second keyboard closes the first with status LostFocus.
    virtual OskHandlePtr open(const OskRequest& request) = 0;
};

}  // namespace host
