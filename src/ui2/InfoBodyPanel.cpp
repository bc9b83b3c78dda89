#include "ui2/InfoBodyPanel.h"

InfoBodyPanel& InfoBodyPanel::getInstance() {
    if (!instance) instance = std::make_shared<InfoBodyPanel>();
    return *instance;
}
