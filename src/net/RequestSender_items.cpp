// Items, shop, upgrade, character data and the disciples.
#include "base/DataWriter.h"
#include "base/GameUtil.h"
#include "net/Cmd.h"
#include "net/RequestCount.h"
#include "net/RequestSender.h"

// Builds the requests for items, the shop, upgrades, character details and pets. Every method ends
// in a call to build, whose lambda writes the fields in wire order. Several methods share one
// command and are told apart by the leading sub-command byte, and some bodies change length with
// an action or a sentinel value, so fields must not be reordered or padded.
void RequestSender::useItem(int8_t kind, int8_t place, int8_t index, int16_t templateId) {
    GameUtil::debugLog("USE ITEM! " + std::to_string(kind));
    // The state is checked before build, so a refused use leaves a debug line but queues no
    // request.
    if (ownState().state == kOwnStateUnableToUseItems) return;
    build("useItem", Cmd::USE_ITEM, [&](DataWriter& w) {
        w.writeByte(kind);
        w.writeByte(place);
        w.writeByte(index);
        // The template id is written only when index is -1; with index 3 the body ends after the
        // index byte and templateId is ignored.
        if (index == -1) w.writeShort(templateId);
    });
}

void RequestSender::moveItem(int8_t kind, int8_t index) {
    build("moveItem", Cmd::MOVE_ITEM, [&](DataWriter& w) {
        w.writeByte(kind);
        w.writeByte(index);
    });
}

void RequestSender::buyItem(int8_t kind, int16_t id, int16_t count) {
    build("buyItem", Cmd::BUY_ITEM, [&](DataWriter& w) {
        w.writeByte(kind);
        w.writeShort(id);
        // A count below 2 is left out, so buying one item sends kind and id only, while a count of
        // 5 adds a short holding 5.
        if (count >= 2) w.writeShort(count);
    });
}

void RequestSender::sellItem(int8_t step, int8_t place, int16_t index) {
    build("sellItem", Cmd::SELL_ITEM, [&](DataWriter& w) {
        w.writeByte(step);
        w.writeByte(place);
        w.writeShort(index);
    });
}

void RequestSender::sortContainer(int8_t container) {
    // Containers other than 0 and 1 are ignored without a request or a log line.
    if (container != 0 && container != 1) return;
    build("sortContainer", Cmd::SUB_COMMAND, [&](DataWriter& w) {
        w.writeByte(Cmd::SubCommand::SORT_CONTAINER);
        w.writeByte(container);
    });
}

void RequestSender::combine(int8_t action, const std::vector<int32_t>& bagIndices) {
    GameUtil::debugLog("combine");
    build("combine", Cmd::COMBINE, [&](DataWriter& w) {
        w.writeByte(action);
        // Only action 1 carries a list. For any other action the body is the single action byte
        // and bagIndices is not looked at.
        if (action != 1) return;
        // Count and indices are written as unsigned bytes, which is why both are bounded by 255
        // and not 127.
        w.writeUnsignedByte(requestCount(bagIndices.size(), 255, "combine"));
        for (int32_t index : bagIndices) {
            // One byte per index: a larger one would name another item.
            if (index < 0 || index > 255) throw CheckError("combine: bag index " + std::to_string(index));
            GameUtil::debugLog("gui id " + std::to_string(index));
            w.writeUnsignedByte(index);
        }
    });
}

// The action decides which parameters are written, and the rest are ignored. Offering with action
// 0 uses all of them, actions 1, 2 and 5 need only the id, and action 3 takes everything but the
// count. An unlisted action sends its own byte alone.
void RequestSender::consign(int8_t action, int16_t id, int8_t currency, int32_t price, int32_t count) {
    build("consign", Cmd::CONSIGN, [&](DataWriter& w) {
        w.writeByte(action);
        switch (action) {
            case 0:
                w.writeShort(id);
                w.writeByte(currency);
                w.writeInt(price);
                w.writeInt(count);
                break;
            case 1:
            case 2:
            case 5:
                w.writeShort(id);
                break;
            case 3:
                w.writeShort(id);
                w.writeByte(currency);
                w.writeInt(price);
                break;
            case 4:  // a page of the list: (4, -1, tab, page, -1)
                // The parameters are reused here: currency holds the tab and price the page, so
                // (4, -1, 2, 3, -1) writes the bytes 4, 2, 3.
                w.writeByte(currency);
                w.writeByte(price);
                break;
            default:
                break;
        }
    });
}

void RequestSender::claimMission(int8_t index) {
    build("claimMission", Cmd::CLAIM_MISSION, [&](DataWriter& w) { w.writeByte(index); });
}

void RequestSender::radarAction(int8_t action, int16_t cardId) {
    build("radarAction", Cmd::RADAR, [&](DataWriter& w) {
        w.writeByte(action);
        // A cardId of -1 means no card, and the body is then the action byte alone.
        if (cardId != -1) w.writeShort(cardId);
    });
}

void RequestSender::statAction(int8_t value) {
    build("statAction", Cmd::STAT_ACTION, [&](DataWriter& w) { w.writeByte(value); });
}

void RequestSender::raisePotential(int8_t sub, int8_t stat, int16_t amount) {
    build("raisePotential", Cmd::SUB_COMMAND, [&](DataWriter& w) {
        // Unlike the other SUB_COMMAND requests here, the sub-command byte comes from the caller,
        // so sub must be one that is followed by a stat byte and a short.
        w.writeByte(sub);
        w.writeByte(stat);
        w.writeShort(amount);
    });
}

void RequestSender::requestSkillLevel(int16_t templateId, int8_t level) {
    build("requestSkillLevel", Cmd::SUB_COMMAND, [&](DataWriter& w) {
        w.writeByte(Cmd::SubCommand::SKILL_LEVEL);
        w.writeShort(templateId);
        w.writeByte(level);
    });
}

void RequestSender::requestCharDetail(int32_t charId) {
    build("requestCharDetail", Cmd::SUB_COMMAND, [&](DataWriter& w) {
        w.writeByte(Cmd::SubCommand::CHAR_DETAIL);
        w.writeInt(charId);
    });
}

void RequestSender::requestCharDetailKind(int32_t charId, int16_t kind) {
    build("requestCharDetailKind", Cmd::SUB_COMMAND, [&](DataWriter& w) {
        // This differs from requestCharDetail in its sub-command byte and in the kind that follows
        // the id.
        w.writeByte(Cmd::SubCommand::CHAR_DETAIL_KIND);
        w.writeInt(charId);
        w.writeShort(kind);
    });
}

void RequestSender::requestCharInfo(int32_t charId) {
    build("requestCharInfo", Cmd::CHAR_INFO_REQUEST, [&](DataWriter& w) { w.writeInt(charId); });
}

void RequestSender::fusion(int8_t kind) {
    GameUtil::debugLog("FUNSION");
    build("fusion", Cmd::FUSION, [&](DataWriter& w) { w.writeByte(kind); });
}

void RequestSender::requestPetInfo() { build("requestPetInfo", Cmd::PET_INFO, {}); }

void RequestSender::petOrder(int8_t order) {
    build("petOrder", Cmd::PET_ORDER, [&](DataWriter& w) { w.writeByte(order); });
}

void RequestSender::requestPet2Info() {
    build("requestPet2Info", Cmd::PET2, [&](DataWriter& w) { w.writeByte(Cmd::Pet2::INFO); });
}

void RequestSender::pet2Order(int8_t order) {
    build("pet2Order", Cmd::PET2, [&](DataWriter& w) {
        // PET2 also serves requestPet2Info, so the ORDER byte must precede the order; petOrder has
        // a command to itself and needs no such byte.
        w.writeByte(Cmd::Pet2::ORDER);
        w.writeByte(order);
    });
}
