#include "ui2/ClanPanel.h"

ClanPanel& ClanPanel::getInstance() {
    if (!instance) instance = std::make_shared<ClanPanel>();
    return *instance;
}
