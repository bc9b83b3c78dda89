#pragma once
// The chat popup. Completed later with the chat popup; for now the two open popups the canvas hands
// its input to and paints.
#include <memory>

#include "world/PopupBase.h"

class ChatPopup : public PopupBase {
public:
    // The open paged chat popup (conversation) and the open server chat popup (scroll popup).
    inline static std::shared_ptr<ChatPopup> current;
    inline static std::shared_ptr<ChatPopup> serverPopup;

    virtual void updateKey() {}
};
