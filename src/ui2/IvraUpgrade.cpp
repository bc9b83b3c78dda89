#include "ui2/IvraUpgrade.h"

IvraUpgrade& IvraUpgrade::getInstance() {
    if (!instance) instance = std::make_shared<IvraUpgrade>();
    return *instance;
}
