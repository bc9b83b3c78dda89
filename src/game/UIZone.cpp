#include "game/UIZone.h"

UIZone& UIZone::getInstance() {
    if (!instance) instance = std::make_shared<UIZone>();
    return *instance;
}
