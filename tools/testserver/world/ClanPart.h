#pragma once
// The clans of the new interface's clan panel (--world clan), kept for one connection. Three clans
// stand at the start; the own character belongs to none until it creates one, and then leads it
// with two scripted members (a deputy and a member), a join request of a third player and a bean
// request of the member. Each clan keeps its members (with their gold and gems donated), its join
// requests, a chest of 40 slots, four upgrade entries and its five skill ids; the own bag is kept
// too (deposits and withdrawals move items between it and the chest). Every request is logged
// ("< CLAN_... " with its fields; tracked ones "< CLAN_REQ <action> id <id> ...").
//
// Requests (client to server): -46 u8 1 the icon list; u8 2 u8 icon, shifted name: create; u8 4
//   u8 icon, shifted text: the slogan (text not empty) or the icon. -47 shifted name: the clans
//   whose name holds it ("" all). -49 i32 message id, u8 0 accept / 1 refuse. -50 i32 clan id.
//   -51 u8 1 ask beans | u8 2 i32 clan id: join. -54 i32 message id: give beans. -55 leave. -56
//   i32 member id, i8 code (0 leader, 1 deputy, 2 member, -1 kick). -62 u8 icon id. -48 u8 12, i8
//   action: 0 (optionally bool true) the data and the upgrades; 1..8 i32 request id then 1 u8
//   currency i64 amount; 5; 6 u8 bag slot i32 quantity; 7 u8 chest slot; 8 i32 clan id u8 kind
//   i32 level (2, 3, 4: an unknown action's result).
//
// Field orders (the client reads them in the same order):
// clan: i32 id, u8 icon, utf name, utf slogan, utf leader, utf power, u8 members, u8 max, i8 level,
//   i32 founded. member: i32 charId, i16 head, i16 avatar, i16 body, i16 leg, utf name, i8 role,
//   utf power, i32 contribution, i32 points.
// -53: a clan, u8 n members, u8 n messages; message: i8 kind, i32 id, i32 sender, utf name, i8
//   role, i32 time - 1e9; kind 0 utf text, i8 highlight; kind 1 i8 received, i8 needed, i8 0.
// -47: u8 n clans. -50: i32 clan id, u8 n members. -46 (1): i8 1, u8 n, n x (u8 id, utf name, i32
//   gold, i32 gems). -62: u8 id, u8 n, n x i16 small image. -36: i8 0, the bag's slots.
// -48 sub-kind 12 (u8 12 first): i8 0 data: bool true, i32 clan id, i64 gold, i64 gems, i32 icon,
//   i32 icon expiry, 5 x i8 skills, u8 n x (i32 member, i32 gold, i32 gems), u8 40 x (bool,
//   item), bool emblem (false); i8 1 result: i32 request id, bool success, utf text; i8 2
//   upgrades: bool true, i32 clan id, i32 capsules, i32 points, i32 contribution, i64 cards, u8 4,
//   4 x (u8 kind, i32 level, i32 next, i32 max, i32 capsule cost, i32 card cost, utf blocked).
//   item: i16 template, i32 quantity, bool locked, u8 n x (i32 option, i32 parameter).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {

class ClanPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "clan";
    static constexpr int32_t kFirstClanId = 7301, kCreatedClanId = 7400;
    static constexpr const char* kClanNames[3] = {"Mây Trắng", "Gió Lộng", "Sao Đêm"};
    static constexpr int32_t kDeputyId = 8401, kMemberId = 8402, kApplicantId = 8403;
    static constexpr const char* kDeputyName = "Hạ Vũ";
    static constexpr const char* kMemberName = "Thu Thảo";
    static constexpr const char* kApplicantName = "Bạch Lộ";
    static constexpr int32_t kJoinMessageId = 61, kBeanMessageId = 62;
    static constexpr int kIconIds[3] = {1, 2, 3};
    static constexpr int kIconImages[2] = {3404, 3405};
    // The created clan's chest holds this item in slot 0, and skills 1 and 4.
    static constexpr int kChestKind = 8, kChestQuantity = 2;
    static constexpr int kSkills[5] = {1, 4, 0, 0, 0};
    static constexpr int64_t kStartGold = 5000000, kStartGems = 300;

    struct Member {
        int32_t id = 0;
        std::string name;
        int8_t role = 2;
        int32_t gold = 0, gems = 0, contribution = 0;
    };
    struct Upgrade {
        int32_t level = 0, next = 1, max = 10, capsules = 100, cards = 1;
        std::string blocked;
    };
    struct Clan {
        int32_t id = 0;
        int icon = 1;
        std::string name, slogan = "Đoàn kết là sức mạnh", leader;
        int32_t maxMembers = 20;
        int8_t level = 1;
        std::vector<Member> members;
        std::vector<RecordsPart::Slot> chest = std::vector<RecordsPart::Slot>(40);
        std::array<Upgrade, 4> upgrades{};
        int64_t gold = 0, gems = 0;
        int32_t capsules = 900, cards = 12;
        bool joinRequest = false, beanRequest = false;
    };

    const char* name() const override { return "clan"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

private:
    Clan* own();
    Body clanRecord(const Clan& c) const;
    Body memberList(const Clan& c) const;
    Body ownClanMessage(WorldSession& s) const;
    Body data(const Clan& c) const;
    Body upgrades(const Clan& c) const;
    Body bagMessage() const;
    void sendOwnClan(WorldSession& s);
    bool onClanRequest(WorldSession& s, BodyReader& r);

    std::vector<Clan> clans_;
    int32_t ownClanId_ = -1;
    std::vector<RecordsPart::Slot> bag_;
};

}  // namespace testserver
