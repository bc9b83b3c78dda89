// Movement, maps, zones and NPCs.
#include <exception>

#include "base/DataWriter.h"
#include "host/Log.h"
#include "net/Cmd.h"
#include "net/MessageHandler.h"
#include "net/RequestSender.h"

void RequestSender::sendMove() {
    // While the dispatcher holds messages (the own character's teleport) no move is reported, and
    // the character module is not asked, so it records nothing as sent.
    if (MessageHandler::holdMessages.load() || !moveSource) return;
    try {
        const std::optional<MoveReport> report = moveSource();
        if (!report || report->y <= 0) return;
        build("sendMove", Cmd::MOVE, [&](DataWriter& w) {
            w.writeByte(report->flying ? 1 : 0);
            w.writeShort(report->x);
            w.writeShort(report->y);
        });
    } catch (const std::exception& e) {
        host::Log::error(std::string("LOI CHAR MOVE ") + e.what());
    }
}

void RequestSender::changeMap() {
    build("changeMap", Cmd::CHANGE_MAP, [](DataWriter& w) { w.writeByte(122); });
}

void RequestSender::leaveHome() { build("leaveHome", Cmd::LEAVE_HOME, {}); }

void RequestSender::sendMapReady() { build("sendMapReady", Cmd::MAP_READY, {}); }

void RequestSender::requestZoneList() { build("requestZoneList", Cmd::ZONE_LIST, {}); }

void RequestSender::requestChangeZone(int8_t zone, int32_t /*unused: the classic zone list passes -1*/) {
    build("requestChangeZone", Cmd::CHANGE_ZONE, [&](DataWriter& w) { w.writeByte(zone); });
}

void RequestSender::chooseMapTransfer(int8_t entry) {
    build("chooseMapTransfer", Cmd::MAP_TRANSFER, [&](DataWriter& w) { w.writeByte(entry); });
}

void RequestSender::requestReturnHome() { build("requestReturnHome", Cmd::RETURN_HOME, {}); }

void RequestSender::requestReviveWithGem() { build("requestReviveWithGem", Cmd::REVIVE_WITH_GEM, {}); }

void RequestSender::speedUpJourney() { build("speedUpJourney", Cmd::SPEED_UP_JOURNEY, {}); }

void RequestSender::openNpc(int16_t templateId) {
    build("openNpc", Cmd::OPEN_NPC, [&](DataWriter& w) { w.writeShort(templateId); });
}

void RequestSender::npcMenuChoice(int16_t templateId, int8_t index) {
    build("npcMenuChoice", Cmd::NPC_MENU_CHOICE, [&](DataWriter& w) {
        w.writeShort(templateId);
        w.writeByte(index);
    });
}

void RequestSender::magicTreeRequest(int8_t action) {
    build("magicTreeRequest", Cmd::MAGIC_TREE, [&](DataWriter& w) { w.writeByte(action); });
}

// The ground item's map id is 32-bit; the request carries its low 16 bits.
void RequestSender::pickUpItem(int32_t id) {
    build("pickUpItem", Cmd::PICK_UP_ITEM, [&](DataWriter& w) { w.writeShort(id); });
}
