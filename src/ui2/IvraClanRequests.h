#pragma once
// The request and reply layer of the clan panel over command -48 sub-kind 12. One shared state, no
// instances; main thread only.
//
// Requests: u8 12, i8 action; 0 the clan data (no id; once answered with a data reply of another
// clan: one bool true); tracked actions 1 to 8: i32 request id, then 1 u8 currency (0 gold, 1 gems)
// i64 amount; 3 i8 value; 4 i8 chest slot; 6 u8 bag slot, i32 quantity; 7 u8 chest slot; 8 i32 clan
// id, u8 kind, i32 current level; 2 and 5 nothing more. One tracked request at a time, sent again
// byte for byte every 15 s (with a notice and a data request) until a result with its id arrives.
// Replies (after the sub-kind): i8 kind; 0 data: bool has clan, i32 clan id, i64 gold, i64 gems,
// i32 emblem icon, i32 emblem validity, 5 x i8 skills, u8 n x (i32 member, i32 gold, i32 gems),
// u8 chest size x (bool present, item), bool emblem present, item; 1 result: i32 request id, bool
// success, utf text; 2 upgrades: bool has clan, i32 clan id, i32 capsules, i32 points, i32
// contribution, i64 cards, u8 4, 4 x (u8 kind, i32 level, i32 next, i32 max, i32 capsule cost, i32
// card cost, utf blocked text). Item: i16 template, i32 quantity, bool locked, u8 n x (i32 option,
// i32 parameter). A reply is read whole before anything of it is kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui2/TrackedRequest.h"

class DataReader;
class Item;
class Message;

// One clan upgrade kind: 0 the member limit (its level is the clan's), 1 to 3 clan-wide buffs.
struct ClanUpgradeEntry {
    int32_t kind = 0;
    int32_t level = 0;
    int32_t nextLevel = 0;
    int32_t maxLevel = 0;
    int32_t capsuleCost = 0;
    int32_t cardCost = 0;
    // Why the upgrade is not possible now; empty when it is.
    std::string blockedText;
    bool operator==(const ClanUpgradeEntry&) const = default;
};

class IvraClanRequests {
public:
    static constexpr int32_t SUB_KIND = 12;
    static constexpr int32_t ACTION_DATA = 0, ACTION_DONATE = 1, ACTION_2 = 2, ACTION_3 = 3, ACTION_4 = 4,
                             ACTION_DISBAND = 5, ACTION_DEPOSIT = 6, ACTION_WITHDRAW = 7, ACTION_UPGRADE = 8;
    static constexpr int32_t REPLY_DATA = 0, REPLY_RESULT = 1, REPLY_UPGRADES = 2;
    static constexpr int32_t kUpgradeKinds = 4, kSkillSlots = 5;
    inline static const std::string kStorageKey = "IvraClanRequest";
    inline static const std::string kRecheckNotice = "Đang kiểm tra lại kết quả bang hội...";

    // The last upgrades reply of the own clan; empty (and the clan id -1) until one arrives.
    inline static std::vector<ClanUpgradeEntry> upgrades;
    inline static int32_t upgradesClanId = -1;
    inline static int32_t clanCapsules = 0, personalPoints = 0, contribution = 0;
    inline static int64_t clanCards = 0;

    // u8 12, the action, then the payload, to the game session; nothing while the new interface is
    // off. A failure is logged, never retried.
    static void sendClanCommand(int32_t action, const TrackedRequest::Payload& payload);
    static void requestClanData();
    // Tracked requests: dropped while the new interface is off or another one is pending.
    static void requestDonate(bool isGold, int64_t amount);
    static void requestAction2();
    static void requestAction3(int32_t value);
    static void requestAction4(int32_t slot);
    static void requestDisband();
    static void requestDeposit(int32_t bagSlot, int32_t quantity);
    static void requestWithdraw(int32_t chestSlot);
    // Only for an entry without a blocked text.
    static void requestUpgrade(int32_t clanId, const ClanUpgradeEntry& entry);
    static void startRequest(int32_t action, const TrackedRequest::Payload& payload);

    // Runs the re-send check first.
    static bool isRequestPending();
    static void tickPendingRequest();
    static TrackedRequest& tracked();

    // One reply of -48 sub-kind 12 (the sub-kind already read), whether the new interface is on or
    // not. A failure is logged "Ivra clan response: " and changes nothing.
    static void onClanReply(Message& message);

    // Forgets the tracked request and the upgrade data; the counter stays.
    static void resetClanRequests();
    // The process reset: everything, the counter's cache too.
    static void resetState();

private:
    inline static std::unique_ptr<TrackedRequest> tracked_;

    static void readData(DataReader& r);
    static void readResult(DataReader& r);
    static void readUpgrades(DataReader& r);
    static void clearUpgrades();
};
