/*
 * Keeps the welfare panel's snapshot of rewards, claims and gift packages, and exchanges sync,
 * claim and purchase requests with the server. One request may be in flight at a time:
 * beginRequest records it, and a matching reply, a failed send, a timeout or closing the panel
 * clears it. Each accepted reply carries the whole snapshot, which is parsed into temporaries and
 * applied only once complete. The rule methods further down derive row and package states from
 * that snapshot and the pending request, so nothing is marked claimed or bought before the server
 * says so.
 */
#include "ui2/PhucLoiPanel.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "base/VargoUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"
#include "ui2/RevealItem.h"
#include "ui2/RewardReveal.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"

const std::array<std::string, 7> PhucLoiPanel::dayNames = {"Thứ 2", "Thứ 3", "Thứ 4", "Thứ 5",
                                                           "Thứ 6", "Thứ 7", "Chủ nhật"};
const std::array<std::string, 4> PhucLoiPanel::tabTitles = {"Gói quà", "Quà online", "Điểm danh", "Mốc nạp"};

namespace {

using Items = std::vector<std::shared_ptr<Item>>;

// The smallest reward item: i16 template, i32 quantity, i8 lock, u8 option count.
constexpr int32_t kItemBytes = 8;
// The smallest package: i8 sub-tab, two empty strings, i8 bought, u8 item count.
constexpr int32_t kPackageBytes = 7;

// Monotonic time, so changing the device's wall clock neither triggers nor delays a timeout.
int64_t nowMs() { return host::clock().monotonicMillis(); }

std::shared_ptr<Item> readItem(DataReader& r) {
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplateTable::getTemplate(r.readShort());
    item->quantity = r.readInt();
    item->isLocked = r.readByte() > 0;
    const int32_t n = r.readUnsignedByte();
    if (n > PhucLoiPanel::kMaxOptions) throw std::runtime_error("Option phần quà không hợp lệ.");
    // Each option is two 32-bit integers, hence 8 bytes.
    bounded::count(r, n, 8);
    for (int32_t i = 0; i < n; ++i) {
        // Both integers are read before the option is built, so skipping an unknown one leaves the
        // reader at the start of the next.
        const int32_t id = r.readInt(), param = r.readInt();
        try {
            item->options.emplace_back(id, param);
        } catch (const CheckError&) {
            GameUtil::debugLog("welfare item option " + std::to_string(id) + " unknown, skipped");
        }
    }
    return item;
}

Items readItems(DataReader& r) {
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kItemBytes);
    Items items;
    items.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) items.push_back(readItem(r));
    return items;
}

// Holds one parsed row until the whole reply has been read.
struct ReadRow {
    int64_t target = 0;
    bool claimed = false;
    Items items;
};

std::vector<ReadRow> readRows(DataReader& r, size_t expected, bool withTargets) {
    // The panel's rows are fixed arrays. Insisting on the exact count here is what lets applyRows
    // index the parsed rows without a check.
    if (size_t(r.readUnsignedByte()) != expected) throw std::runtime_error("Số dòng phúc lợi không hợp lệ.");
    std::vector<ReadRow> rows(expected);
    for (ReadRow& row : rows) {
        // Check-in rows carry no target on the wire; theirs stays 0.
        if (withTargets) row.target = r.readLong();
        row.claimed = r.readByte() > 0;
        row.items = readItems(r);
    }
    return rows;
}

// Overwrites only target, items and the claimed flag, so a row's label and the scroll of its item
// strip survive a reply.
template <size_t N>
void applyRows(std::array<RewardRow, N>& rows, std::array<bool, N>& flags, std::vector<ReadRow>& read) {
    for (size_t i = 0; i < N; ++i) {
        rows[i].target = read[i].target;
        rows[i].items = std::move(read[i].items);
        flags[i] = read[i].claimed;
    }
}

}  // namespace

PhucLoiPanel& PhucLoiPanel::getInstance() {
    if (!instance) instance = std::make_shared<PhucLoiPanel>();
    return *instance;
}

PhucLoiPanel::PhucLoiPanel() {
    for (size_t i = 0; i < checkInRows.size(); ++i) checkInRows[i].label = dayNames[i];
    // Gives packagesBySubTab its buckets before the first reply arrives.
    rebuildSubTabs();
}

// ---------------------------------------------------------------- requests

bool PhucLoiPanel::beginRequest(uint8_t action, uint8_t code, int32_t index) {
    // Refusing a second request keeps the single set of pending fields unambiguous.
    if (!GameCanvas::isNewInterface || !isOpen || pendingRequestId != 0) return false;
    // Ids run from 1 to the largest int32 and then start at 1 again. Zero is never issued because
    // it means that nothing is pending.
    const int32_t id = nextRequestId >= 2 ? nextRequestId : 1;
    nextRequestId = nextRequestId == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    pendingRequestId = id;
    pendingAction = action;
    pendingCategoryCode = code;
    pendingIndex = index;
    // Remembers the state before the request, so the reply can tell a fresh claim or purchase from
    // one that was already recorded.
    claimedAtSend = action == ACTION_CLAIM && isClaimedByCode(code, index);
    boughtAtSend = action == ACTION_PURCHASE && isBought(index);
    // 0 means none: a clock that starts at 0 still times out.
    requestTime = std::max<int64_t>(1, nowMs());
    return true;
}

void PhucLoiPanel::clearPending() {
    pendingRequestId = 0;
    pendingAction = pendingCategoryCode = NONE;
    pendingIndex = -1;
    claimedAtSend = boughtAtSend = false;
    requestTime = 0;
}

void PhucLoiPanel::send(uint8_t action, uint8_t code, int32_t index, const char* logPrefix) {
    // The request is registered before it is written, since the message needs its id. If writing
    // or sending throws, it is withdrawn at once; otherwise it would block further requests until
    // the timeout.
    if (!beginRequest(action, code, index)) return;
    try {
        Message m(Cmd::PANEL);
        DataWriter& w = m.writer();
        w.writeByte(Cmd::Panel::PHUC_LOI);
        w.writeByte(int8_t(action));
        w.writeInt(pendingRequestId);
        if (action == ACTION_CLAIM) {
            w.writeByte(int8_t(code));
            w.writeByte(int8_t(index));
        } else if (action == ACTION_PURCHASE) {
            w.writeByte(int8_t(index));
        }
        GameSession::getInstance().sendMessage(m);
    } catch (const std::exception& e) {
        clearPending();
        GameUtil::debugLog(std::string(logPrefix) + e.what());
    }
}

void PhucLoiPanel::requestSync() { send(ACTION_SYNC, NONE, -1, "PhucLoi sync: "); }

void PhucLoiPanel::requestClaim(uint8_t code, int32_t index) { send(ACTION_CLAIM, code, index, "PhucLoi claim: "); }

void PhucLoiPanel::requestPurchase(int32_t index) { send(ACTION_PURCHASE, NONE, index, "PhucLoi purchase: "); }

void PhucLoiPanel::checkTimeout() {
    // A wait of exactly kTimeoutMs is still accepted. Once the request is cleared, its late reply
    // no longer matches an id and is ignored.
    if (pendingRequestId == 0 || requestTime < 1 || nowMs() - requestTime <= kTimeoutMs) return;
    clearPending();
    if (GameScr::infoBox) GameScr::infoBox->addInfo(kTimeoutNotice, 0);
}

// ---------------------------------------------------------------- reply

void PhucLoiPanel::onWelfareReply(Message& message) {
    // Copied first because clearPending wipes these fields before the reveal at the end needs
    // them.
    const bool wasClaimed = claimedAtSend, wasBought = boughtAtSend;
    const int32_t index = pendingIndex;
    const uint8_t code = pendingCategoryCode;
    DataReader& r = message.reader();
    int32_t id = 0;
    uint8_t action = 0;
    int32_t result = 0;
    try {
        id = r.readInt();
        action = uint8_t(r.readByte());
        result = r.readByte();
    } catch (const std::exception& e) {
        // Without a full header the reply cannot be matched to a request, so the pending one is
        // left for its real reply or the timeout.
        host::Log::warning(std::string("PhucLoi response: ") + e.what());
        return;
    }
    if (pendingRequestId == 0 || id != pendingRequestId) return;
    // The id matches but the action does not: the request is released and the content is not used.
    if (action != pendingAction) {
        clearPending();
        return;
    }
    // Read whole first: a reply cut anywhere leaves the snapshot as it was.
    int32_t minutes = 0;
    int64_t topUp = 0;
    int32_t today = -1;
    std::vector<ReadRow> online, checkIn, topUpList;
    std::vector<std::string> names;
    std::vector<GiftPackage> read;
    try {
        minutes = r.readInt();
        topUp = r.readLong();
        today = r.readByte();
        online = readRows(r, onlineRows.size(), true);
        checkIn = readRows(r, checkInRows.size(), false);
        topUpList = readRows(r, topUpRows.size(), true);
        // An empty string still takes 2 bytes, the smallest size of a name.
        const int32_t nameCount = bounded::count(r, r.readUnsignedByte(), 2);
        for (int32_t i = 0; i < nameCount; ++i) names.push_back(bounded::userText(r));
        const int32_t packageCount = bounded::count(r, r.readUnsignedByte(), kPackageBytes);
        read.resize(size_t(packageCount));
        for (GiftPackage& p : read) {
            p.subTab = r.readByte();
            p.name = bounded::userText(r);
            p.priceText = bounded::userText(r);
            p.bought = r.readByte() > 0;
            p.items = readItems(r);
        }
    } catch (const std::exception& e) {
        // The request is over even though its reply was unreadable, so a new one can be sent at
        // once; the earlier content stays on show.
        clearPending();
        host::Log::warning(std::string("PhucLoi response: ") + e.what());
        return;
    }

    // The snapshot is applied whatever the result says, so a refused claim or purchase also
    // refreshes the panel.
    state.onlineMinutes = minutes;
    state.topUpTotal = topUp;
    todayIndex = today;
    applyRows(onlineRows, state.onlineClaimed, online);
    applyRows(checkInRows, state.checkInClaimed, checkIn);
    applyRows(topUpRows, state.topUpClaimed, topUpList);
    // An empty name list keeps the tabs already there. If the list shrinks below the open tab, the
    // first one opens: tab 3 with two names becomes 0.
    if (!names.empty()) {
        subTabNames = std::move(names);
        if (subTab >= int32_t(subTabNames.size())) subTab = 0;
    }
    // A package keeps its strip's scroll across replies.
    for (size_t i = 0; i < read.size() && i < packages.size(); ++i) {
        read[i].itemStrip = packages[i].itemStrip;
        read[i].stripX = packages[i].stripX;
        read[i].stripY = packages[i].stripY;
        read[i].stripWidth = packages[i].stripWidth;
        read[i].stripHeight = packages[i].stripHeight;
        read[i].stripCount = packages[i].stripCount;
    }
    packages = std::move(read);
    // Must follow both the new names and the new packages, as it sorts the one into the other.
    rebuildSubTabs();
    clearPending();
    markListGeometry();
    buildTitles();
    synced = true;

    if (!GameCanvas::isNewInterface || result <= 0) return;
    // The reveal needs a positive result and a flag that went from unset to set, so a reward the
    // panel already showed as claimed is not celebrated again.
    if (action == ACTION_CLAIM && !wasClaimed && isClaimedByCode(code, index)) {
        if (const RewardRow* row = rowByCode(code, index)) revealItems(row->items);
    } else if (action == ACTION_PURCHASE && !wasBought && isBought(index)) {
        // isBought has already checked the index against the new package list.
        revealItems(packages[size_t(index)].items);
    }
}

void PhucLoiPanel::revealItems(const std::vector<std::shared_ptr<Item>>& items) {
    if (!GameCanvas::isNewInterface || !GameCanvas::showRewardEffect || items.empty()) return;
    std::vector<RevealItem> list;
    for (const auto& item : items) {
        RevealItem ri;
        ri.item = item;
        // A missing item, template or name falls back to a generic caption, so the entry is still
        // shown.
        ri.text = item && item->template_ && !item->template_->name.empty() ? item->template_->name : "Vật phẩm";
        list.push_back(std::move(ri));
    }
    RewardReveal::getInstance().show(list, "reward", nullptr);
}

// Stores positions in packages, not copies. With two tabs and sub-tabs 0, 1, 0, 5 the result is
// {0, 2} and {1}; the package with sub-tab 5 is in no list.
void PhucLoiPanel::rebuildSubTabs() {
    const size_t n = subTabNames.empty() ? 1 : subTabNames.size();
    packagesBySubTab.assign(n, {});
    for (size_t i = 0; i < packages.size(); ++i) {
        const int32_t t = packages[i].subTab;
        if (t >= 0 && size_t(t) < n) packagesBySubTab[size_t(t)].push_back(int32_t(i));
    }
}

// ---------------------------------------------------------------- rules

bool* PhucLoiPanel::claimFlagsByCode(uint8_t code, size_t& count) {
    // The comma operator sets count first and then returns the pointer. Codes other than 0 and 1
    // select the top-up list, here and in rowByCode.
    if (code == 0) return count = state.onlineClaimed.size(), state.onlineClaimed.data();
    if (code == 1) return count = state.checkInClaimed.size(), state.checkInClaimed.data();
    return count = state.topUpClaimed.size(), state.topUpClaimed.data();
}

RewardRow* PhucLoiPanel::rowByCode(uint8_t code, int32_t index) {
    if (index < 0) return nullptr;
    if (code == 0) return size_t(index) < onlineRows.size() ? &onlineRows[size_t(index)] : nullptr;
    if (code == 1) return size_t(index) < checkInRows.size() ? &checkInRows[size_t(index)] : nullptr;
    return size_t(index) < topUpRows.size() ? &topUpRows[size_t(index)] : nullptr;
}

// The cast only reuses the non-const lookup; the flags are read, not changed. An index out of
// range counts as unclaimed.
bool PhucLoiPanel::isClaimedByCode(uint8_t code, int32_t index) const {
    size_t n = 0;
    const bool* flags = const_cast<PhucLoiPanel*>(this)->claimFlagsByCode(code, n);
    return index >= 0 && size_t(index) < n && flags[index];
}

bool PhucLoiPanel::isClaimableByCode(uint8_t code, int32_t index) const {
    const RewardRow* row = const_cast<PhucLoiPanel*>(this)->rowByCode(code, index);
    // Until a sync has arrived the targets are not meaningful, so nothing is claimable.
    if (!row || !synced || isClaimedByCode(code, index)) return false;
    if (code == 0) return int64_t(state.onlineMinutes) >= row->target;
    // Only today's row can be claimed; earlier days cannot be made up. A todayIndex of -1 matches
    // no row.
    if (code == 1) return index == todayIndex;
    return state.topUpTotal >= row->target;
}

PhucLoiPanel::RewardState PhucLoiPanel::rowStateByCode(uint8_t code, int32_t index) const {
    // Checked first: while its claim is in flight a row would still pass the claimable test, and
    // it must not be offered again.
    if (pendingRequestId != 0 && pendingAction == ACTION_CLAIM && pendingCategoryCode == code && pendingIndex == index)
        return RewardState::Locked;
    if (isClaimedByCode(code, index)) return RewardState::Claimed;
    return isClaimableByCode(code, index) ? RewardState::Claimable : RewardState::Locked;
}

bool PhucLoiPanel::isBought(int32_t index) const {
    return index >= 0 && size_t(index) < packages.size() && packages[size_t(index)].bought;
}

bool PhucLoiPanel::isBuying(int32_t index) const {
    return pendingRequestId != 0 && pendingAction == ACTION_PURCHASE && pendingIndex == index;
}

// Finds the nearest earlier package in the same sub-tab. With sub-tabs 0, 1, 0 the package at 2
// depends on 0, and the one at 1 on none.
int32_t PhucLoiPanel::prerequisiteOf(int32_t index) const {
    if (index <= 0 || size_t(index) >= packages.size()) return -1;
    for (int32_t i = index - 1; i >= 0; --i)
        if (packages[size_t(i)].subTab == packages[size_t(index)].subTab) return i;
    return -1;
}

// Packages of a sub-tab are bought in list order. A purchase in flight is not considered here;
// beginRequest refuses the second one.
bool PhucLoiPanel::canBuy(int32_t index) const {
    if (index < 0 || size_t(index) >= packages.size() || isBought(index)) return false;
    const int32_t before = prerequisiteOf(index);
    return before < 0 || isBought(before);
}

const std::vector<int32_t>& PhucLoiPanel::packagesOfSubTab(int32_t index) const {
    // Static, so the returned reference stays valid. A reference to a real list lasts only until
    // the next rebuildSubTabs.
    static const std::vector<int32_t> emptyIndexList;
    if (index < 0 || size_t(index) >= packagesBySubTab.size()) return emptyIndexList;
    return packagesBySubTab[size_t(index)];
}

std::string PhucLoiPanel::formatAmount(int64_t value) {
    return VargoUtil::groupDigits(std::to_string(value));
}

// ---------------------------------------------------------------- screen

void PhucLoiPanel::show() {
    if (!GameCanvas::isNewInterface) return;
    IvraSkin::ensureLoaded();
    IvraItemGrid::loadImages();
    isOpen = true;
    GameScr::isLoadingMap = true;
    itemPopup.close();
    if (RewardReveal::exists()) RewardReveal::getInstance().close();
    // The open flag must be set and any old request dropped before requestSync, or beginRequest
    // would refuse it. Clearing synced locks the unclaimed rows until the new snapshot is in.
    clearPending();
    synced = false;
    layout(true);
    requestSync();
    ScreenBase::show();
}

void PhucLoiPanel::close() {
    reset();
    selectedRow = selectedRowItem = selectedPackage = selectedPackageItem = -1;
    GameScr::getInstance().show();
}

// Leaves the panel without switching screens, which close adds. Clearing the pending request makes
// a reply that arrives afterwards go unused.
void PhucLoiPanel::reset() {
    clearPending();
    isOpen = false;
    itemPopup.close();
    resetPress();
    if (RewardReveal::exists()) RewardReveal::getInstance().close();
}

void PhucLoiPanel::update() {
    if (!GameCanvas::isNewInterface) {
        close();
        return;
    }
    layout(false);
    // The game screen keeps running while the panel is open.
    GameScr::getInstance().update();
    // Only the strips of the open category move; those in other tabs stay where they are.
    if (category == Category::GoiQua) {
        for (int32_t index : packagesOfSubTab(subTab))
            if (index >= 0 && size_t(index) < packages.size()) packages[size_t(index)].itemStrip.updateMotion();
    } else {
        size_t n = 0;
        RewardRow* rows = rowsOf(category, n);
        for (size_t i = 0; i < n; ++i) rows[i].itemStrip.updateMotion();
    }
    listScroll.updateMotion();
    // Timeouts are noticed only here, so they depend on the panel being updated.
    checkTimeout();
}
