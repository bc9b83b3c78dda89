#include "ui2/NewsTicker.h"

#include "host/Log.h"

NewsTicker& NewsTicker::getInstance() {
    if (!instance) instance = std::make_shared<NewsTicker>();
    return *instance;
}

void NewsTicker::resetSession() {
    clearIfExists();
    host::Log::info("news ticker reset after the connection loss");
}
