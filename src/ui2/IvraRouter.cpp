/*
 * Routes panel messages in two steps: accepts decides from the interface switch and the panels
 * that exist, then onMessage hands the message to the sub-kind's owner. The owner reads on from
 * the same reader, so nothing else may be read from the message on the way.
 */
#include "ui2/IvraRouter.h"

#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/AuctionPanel.h"
#include "ui2/IvraClanRequests.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/MailPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/SeedTimer.h"

bool IvraRouter::accepts(int32_t subKind) {
    // For 6, 8 and 10 an existing panel is enough, so it still gets its reply after the interface
    // was switched off.
    const bool on = GameCanvas::isNewInterface;
    switch (subKind) {
        case Cmd::Panel::MAIL: return on || MailPanel::hasInstance();
        case Cmd::Panel::LUCKY_WHEEL: return on;
        case Cmd::Panel::PHUC_LOI: return on || PhucLoiPanel::hasInstance();
        case Cmd::Panel::RANK_BOARD: return on;
        case Cmd::Panel::AUCTION: return on || AuctionPanel::hasInstance();
        case Cmd::Panel::SEED_TIMER: return on;
        case Cmd::Panel::CLAN: return true;
        default: return false;
    }
}

void IvraRouter::onMessage(Message& message) {
    if (message.command() != Cmd::PANEL) return;
    const int32_t subKind = message.reader().readUnsignedByte();
    // This test must stay ahead of the switch, whose cases don't look at the interface: when it is
    // off, sub-kind 7 stops here and LuckyWheelPanel::getInstance is not reached.
    if (!accepts(subKind)) return;
    switch (subKind) {
        case Cmd::Panel::MAIL: MailPanel::getInstance().onMailMessage(message); break;
        case Cmd::Panel::LUCKY_WHEEL: LuckyWheelPanel::getInstance().onWheelReply(message); break;
        case Cmd::Panel::PHUC_LOI: PhucLoiPanel::getInstance().onWelfareReply(message); break;
        case Cmd::Panel::RANK_BOARD: RankBoard::getInstance().readReply(message); break;
        case Cmd::Panel::AUCTION: AuctionPanel::getInstance().onAuctionMessage(message); break;
        case Cmd::Panel::SEED_TIMER: SeedTimer::onSeedReply(message); break;
        case Cmd::Panel::CLAN: IvraClanRequests::onClanReply(message); break;
        default: break;
    }
}

void IvraRouter::sendRequest(int8_t subKind, int8_t action) {
    Message m(Cmd::PANEL);
    m.writer().writeByte(subKind);
    m.writer().writeByte(action);
    GameSession::getInstance().sendMessage(m);
}
