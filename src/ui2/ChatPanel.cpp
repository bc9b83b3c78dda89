#include "ui2/ChatPanel.h"

ChatPanel& ChatPanel::getInstance() {
    if (!instance) instance = std::make_shared<ChatPanel>();
    return *instance;
}
