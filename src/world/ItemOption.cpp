/*
 * Resolves an option id to its shared kind on construction and builds display text from that
 * kind's name.
 */
#include "world/ItemOption.h"

#include "base/Checked.h"
#include "base/GameUtil.h"
#include "game/GameScr.h"
#include "world/ItemOptionTemplate.h"

ItemOption::ItemOption(int32_t optionId, int32_t value) : param(value) {
    if (optionId == 22 || optionId == 23) {
        // Id 22 with value 5 becomes id 6 with param 5000. The mapping has to come before the
        // table lookup below.
        optionId -= 16;
        // Stored in thousands; the product wraps as a 32-bit value would.
        param = static_cast<int32_t>(static_cast<uint32_t>(value) * 1000u);
    }
    optionTemplate = checkedAt(GameScr::itemOptionTemplates, optionId, "option template id");
}

std::string ItemOption::text() const {
    if (!optionTemplate) return {};
    return GameUtil::replaceAll(optionTemplate->name, "#", std::to_string(param));
}

std::string ItemOption::flagText() const {
    if (!optionTemplate) return {};
    return GameUtil::replaceAll(optionTemplate->name, "$", "");
}
