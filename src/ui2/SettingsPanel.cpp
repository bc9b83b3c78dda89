#include "ui2/SettingsPanel.h"

SettingsPanel& SettingsPanel::getInstance() {
    if (!instance) instance = std::make_shared<SettingsPanel>();
    return *instance;
}
