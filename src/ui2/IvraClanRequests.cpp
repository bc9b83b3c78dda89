/*
 * Writes the clan panel's requests and decodes the replies into the own clan's record, the member
 * list and the static upgrade data. The data request goes out directly, while the other actions
 * pass through startRequest(), which lets one tracked request be pending at a time. A result reply
 * settles that request and asks for the clan data again, so new figures come from the server and
 * are not computed here. The readers decode into locals and store afterwards; an exception from a
 * bad reply ends in onClanReply() with the earlier data intact.
 */
#include "ui2/IvraClanRequests.h"

#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Checked.h"
#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Log.h"
#include "media/ClanRecord.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "panel/TabPanel.h"
#include "ui2/ClanPanel.h"
#include "ui2/MailPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplateTable.h"
#include "world/MemberInfo.h"

namespace {

// The smallest records: an option (i32, i32), a member (3 x i32), a chest slot (its bool), an item
// (i16, i32, bool, u8), an upgrade entry (u8, 5 x i32, u16 text length).
constexpr int32_t kMemberBytes = 12, kSlotBytes = 1, kEntryBytes = 23;

// Kind 0 is used for neutral and success texts, 1 for a failed result. Without a text or an info
// box nothing is shown.
void notice(const std::string& text, int32_t kind) {
    if (!text.empty() && GameScr::infoBox) GameScr::infoBox->addInfo(text, kind);
}

void refreshPanel() { ClanPanel::onClanDataChanged(); }

}  // namespace

TrackedRequest& IvraClanRequests::tracked() {
    // Built on first use, and again on the first use after resetState() dropped it.
    if (!tracked_) {
        tracked_ = std::make_unique<TrackedRequest>(TrackedRequest::Params{
            .storageKey = kStorageKey,
            .match = TrackedRequest::Match::Id,
            .restart = TrackedRequest::Restart::Missing,
            .maySend = [] { return GameCanvas::isNewInterface; },
            .afterResend =
                [] {
                    // The data request is not tracked itself, so it can go out while the repeated
                    // request is still pending.
                    notice(kRecheckNotice, 0);
                    requestClanData();
                },
            .buildFailurePrefix = "Ivra clan request: ",
            .sendFailurePrefix = "Ivra clan request: "});
    }
    return *tracked_;
}

// ---- requests -------------------------------------------------------------------------------------

void IvraClanRequests::sendClanCommand(int32_t action, const TrackedRequest::Payload& payload) {
    if (!GameCanvas::isNewInterface) return;
    try {
        Message m(Cmd::PANEL);
        DataWriter& w = m.writer();
        w.writeUnsignedByte(SUB_KIND);
        w.writeByte(action);
        // An empty payload leaves just the sub-kind and the action in the message.
        if (payload) payload(w);
        GameSession::getInstance().sendMessage(m);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Ivra clan request: ") + e.what());
    }
}

void IvraClanRequests::requestClanData() { sendClanCommand(ACTION_DATA, {}); }

void IvraClanRequests::startRequest(int32_t action, const TrackedRequest::Payload& payload) {
    // A refused request vanishes without a notice or return value; a caller that must know asks
    // isRequestPending() beforehand.
    if (!GameCanvas::isNewInterface || isRequestPending()) return;
    tracked().start(SUB_KIND, action, payload);
}

void IvraClanRequests::requestDonate(bool isGold, int64_t amount) {
    startRequest(ACTION_DONATE, [isGold, amount](DataWriter& w) {
        w.writeUnsignedByte(isGold ? 0 : 1);
        w.writeLong(amount);
    });
}

void IvraClanRequests::requestAction2() { startRequest(ACTION_2, {}); }

void IvraClanRequests::requestAction3(int32_t value) {
    startRequest(ACTION_3, [value](DataWriter& w) { w.writeByte(value); });
}

void IvraClanRequests::requestAction4(int32_t slot) {
    // Refused here, before it could take the single pending place.
    if (slot < 0) return;
    startRequest(ACTION_4, [slot](DataWriter& w) { w.writeByte(slot); });
}

void IvraClanRequests::requestDisband() { startRequest(ACTION_DISBAND, {}); }

void IvraClanRequests::requestDeposit(int32_t bagSlot, int32_t quantity) {
    // The slot travels as one unsigned byte, so 255 is the highest that can be named, and at least
    // one piece must be deposited.
    if (bagSlot < 0 || bagSlot > 255 || quantity < 1) return;
    startRequest(ACTION_DEPOSIT, [bagSlot, quantity](DataWriter& w) {
        w.writeUnsignedByte(bagSlot);
        w.writeInt(quantity);
    });
}

void IvraClanRequests::requestWithdraw(int32_t chestSlot) {
    if (chestSlot < 0 || chestSlot > 255) return;
    startRequest(ACTION_WITHDRAW, [chestSlot](DataWriter& w) { w.writeUnsignedByte(chestSlot); });
}

void IvraClanRequests::requestUpgrade(int32_t clanId, const ClanUpgradeEntry& entry) {
    if (!entry.blockedText.empty()) return;
    // Copied out so that the payload does not refer to the entry, which may be an element of
    // upgrades and be replaced by the next reply.
    const int32_t kind = entry.kind, level = entry.level;
    startRequest(ACTION_UPGRADE, [clanId, kind, level](DataWriter& w) {
        w.writeInt(clanId);
        w.writeUnsignedByte(kind);
        w.writeInt(level);
    });
}

bool IvraClanRequests::isRequestPending() {
    tickPendingRequest();
    return tracked().isPending();
}

void IvraClanRequests::tickPendingRequest() { tracked().check(); }

// Only the clan id and the entries go. Capsules, points, contribution and cards keep their last
// values until the next upgrades reply or resetState().
void IvraClanRequests::clearUpgrades() {
    upgradesClanId = -1;
    upgrades.clear();
}

void IvraClanRequests::resetClanRequests() {
    // Uses the pointer itself, because tracked() would create a request object just to reset it.
    if (tracked_) tracked_->reset();
    clearUpgrades();
}

void IvraClanRequests::resetState() {
    tracked_.reset();
    clearUpgrades();
    clanCapsules = personalPoints = contribution = 0;
    clanCards = 0;
}

// ---- replies --------------------------------------------------------------------------------------

void IvraClanRequests::onClanReply(Message& message) {
    try {
        DataReader& r = message.reader();
        switch (r.readByte()) {
            case REPLY_DATA: readData(r); break;
            case REPLY_RESULT: readResult(r); break;
            case REPLY_UPGRADES: readUpgrades(r); break;
            // An unknown reply kind is ignored without a log line.
            default: break;
        }
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Ivra clan response: ") + e.what());
    }
}

void IvraClanRequests::readData(DataReader& r) {
    // Without a clan the reply carries nothing more; the upgrade data is dropped and the panel
    // told.
    if (!r.readBool()) {
        clearUpgrades();
        refreshPanel();
        return;
    }
    const int32_t clanId = r.readInt();
    const std::shared_ptr<Char> me = Char::me();
    const std::shared_ptr<ClanRecord> clan = me ? me->clan : nullptr;
    // The reply belongs to a clan other than the one held locally, or none is held. The rest stays
    // unread, and the data is asked for again with a true flag, which the plain data request does
    // not carry.
    if (!clan || clan->id != clanId) {
        sendClanCommand(ACTION_DATA, [](DataWriter& w) { w.writeBool(true); });
        return;
    }
    // Everything is read first: a reply cut short keeps nothing of it.
    const int64_t gold = r.readLong(), gems = r.readLong();
    const int32_t iconId = r.readInt(), validity = r.readInt();
    std::array<int32_t, kSkillSlots> skills{};
    for (int32_t& s : skills) s = r.readByte();
    struct Donation {
        int32_t id, gold, gems;
    };
    // The count is passed with the smallest size of a record before the vector is sized: 20 donors
    // take at least 240 bytes.
    std::vector<Donation> donations(size_t(bounded::count(r, r.readUnsignedByte(), kMemberBytes)));
    for (Donation& d : donations) {
        d.id = r.readInt();
        d.gold = r.readInt();
        d.gems = r.readInt();
    }
    // The count is the chest's size, empty slots included. An empty slot is a single false byte,
    // hence the minimum of 1, and stays null in the vector.
    std::vector<std::shared_ptr<Item>> chest(size_t(bounded::count(r, r.readUnsignedByte(), kSlotBytes)));
    for (size_t i = 0; i < chest.size(); ++i) {
        if (!r.readBool()) continue;
        chest[i] = MailPanel::readItem(r);
        // The index is the slot, not the position among the items present: after one empty slot
        // the first item gets 1. requestWithdraw() names items by slot.
        chest[i]->inventoryIndex = int32_t(i);
    }
    std::shared_ptr<Item> emblem;
    if (r.readBool()) emblem = MailPanel::readItem(r);

    // Nothing below reads from the message, so a short reply has already thrown before the record
    // is touched.
    clan->clanGold = gold;
    clan->clanGems = gems;
    clan->fallbackIconId = iconId;
    clan->iconExpiry = validity;
    clan->skillIds = skills;
    clan->chest = std::move(chest);
    clan->iconItem = std::move(emblem);
    if (GameCanvas::panel) {
        // Matched by character id: donors not in the list are skipped, and members not in the
        // reply keep their earlier figures.
        for (const Donation& d : donations) {
            for (const auto& m : GameCanvas::panel->ownMemberList) {
                if (!m || m->charId != d.id) continue;
                m->goldDonated = d.gold;
                m->gemsDonated = d.gems;
            }
        }
    }
    refreshPanel();
}

void IvraClanRequests::readResult(DataReader& r) {
    const int32_t id = r.readInt();
    const bool success = r.readBool();
    const std::string text = r.readUTF();
    // Reached only after all three fields were read, so a result cut short leaves the request
    // pending.
    tracked().finish(id, ACTION_DATA);
    notice(text, success ? 0 : 1);
    // Asked for after a failure too, so the panel shows the server's state either way.
    requestClanData();
}

void IvraClanRequests::readUpgrades(DataReader& r) {
    if (!r.readBool()) {
        clearUpgrades();
        return;
    }
    const int32_t clanId = r.readInt();
    const int32_t capsules = r.readInt(), points = r.readInt(), contributed = r.readInt();
    const int64_t cards = r.readLong();
    if (r.readUnsignedByte() != kUpgradeKinds) throw std::runtime_error("Invalid clan upgrade count");
    // Four entries of at least 23 bytes each make 92 bytes, checked before any entry is read.
    bounded::count(r, kUpgradeKinds, kEntryBytes);
    std::vector<ClanUpgradeEntry> entries(kUpgradeKinds);
    for (int32_t i = 0; i < kUpgradeKinds; ++i) {
        ClanUpgradeEntry& e = entries[size_t(i)];
        e.kind = r.readUnsignedByte();
        // The kinds must come in the order 0 to 3, so that an entry's index is its kind; the clan
        // level taken from upgrades[0] below relies on it.
        if (e.kind != i) throw std::runtime_error("Invalid clan upgrade kind");
        e.level = r.readInt();
        e.nextLevel = r.readInt();
        e.maxLevel = r.readInt();
        e.capsuleCost = r.readInt();
        e.cardCost = r.readInt();
        e.blockedText = r.readUTF();
    }
    const std::shared_ptr<Char> me = Char::me();
    const std::shared_ptr<ClanRecord> clan = me ? me->clan : nullptr;
    // Unlike readData(), a reply for another clan is dropped here without a new request.
    if (!clan || clan->id != clanId) return;
    upgrades = std::move(entries);
    upgradesClanId = clanId;
    clanCapsules = capsules;
    personalPoints = points;
    contribution = contributed;
    clanCards = cards;
    // Kind 0 is the member limit, whose level is also the clan's own level.
    clan->level = upgrades[0].level;
    clan->contribution = capsules;
    refreshPanel();
}
