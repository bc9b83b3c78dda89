#include "game/InfoMessageList.h"

#include <algorithm>

#include "base/Utf8.h"

void InfoMessageList::addMessage(const std::string& text, int32_t mode) {
    lastMode = mode;
    if (messages.size() > 10) messages.removeAt(0);
    auto m = std::make_shared<InfoMessage>(text);
    if (mode == 0) m->duration = utf8::length(text);
    m->duration = std::max(m->duration, 70);
    if (mode == 3) m->duration = 300;
    if (mode == 1) m->duration = 10000000;
    messages.add(m);
    if (messages.size() == 1) current = m;
}
