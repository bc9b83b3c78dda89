#pragma once
// The framed text box in which NPCs and the server speak. Completed later with the chat popup; for
// now only the two open popups, while which text fields cannot take the focus.
#include <memory>

class ChatPopup {
public:
    virtual ~ChatPopup() = default;
    // The open chat popup (paged NPC speech) and the open server chat popup.
    inline static std::shared_ptr<ChatPopup> current;
    inline static std::shared_ptr<ChatPopup> serverPopup;
};
