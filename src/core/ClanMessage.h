#pragma once
// One entry of the clan's message board. Completed later with the clan messages; for now the list
// the canvas's reset empties.
#include <memory>

#include "base/ObjectList.h"

class ClanMessage {
public:
    inline static ObjectList<std::shared_ptr<ClanMessage>> messages;
};
