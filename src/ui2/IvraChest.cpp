#include "ui2/IvraChest.h"

IvraChest& IvraChest::getInstance() {
    if (!instance) instance = std::make_shared<IvraChest>();
    return *instance;
}
