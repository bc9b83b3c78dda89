#pragma once
// The new interface's welfare panel and lucky wheel, in every world: the test character's welfare
// state (a check-in week whose today is kToday, minutes online, six online and six top-up
// milestones, gift packages in three sub-tabs) and a wheel of 16 prizes. It answers the welfare
// sync, claim and purchase (-48 8) and the wheel's info and single and twenty spins (-48 7); what a
// claim, purchase or spin grants goes into the bag, which is sent whole (-36 0) before the reply.
// A spin's reply comes kSpinDelayMs late, so the client waits on it. In the world kMuteWorld the
// welfare requests are logged and never answered. Each request is logged ("< WELFARE sync",
// "< WHEEL spin 20", ...), each reply ("> WELFARE claim 1", "> WHEEL spin stop 7").
//
// Field orders (the client reads them in the same order), after -48 and its sub-kind:
// requests: 8: i8 action (0 sync, 1 claim, 2 purchase), i32 id, [claim: i8 category code (0
//   online, 1 check-in, 2 top-up), i8 row | purchase: i8 package]; 7: i8 action (0 info, 1
//   spin), i32 id, [spin: i8 count 1 or 20].
// item: i16 template, i32 quantity, i8 locked, u8 n, n x (i32 option, i32 parameter).
// 8 reply: i32 id, i8 action, i8 result (1 granted, 0 refused), i32 online minutes, i64 top-up
//   total, i8 today (0 Monday .. 6 Sunday); online rows: u8 6, per row i64 target, i8 claimed,
//   u8 n items; check-in rows: u8 7, per row i8 claimed, u8 n items; top-up rows as online; u8 n
//   sub-tab names (utf); u8 n packages, per package i8 sub-tab, utf name, utf price, i8 bought, u8 n
//   items.
// 7 reply: u8 action (0 info, 1 spin, 2 refused), i32 id, u8 16, 16 items; spin: u8 count, u8 stop
//   position, count items.
// -36: i8 0, the bag's slots (RecordsPart.h).
#include <array>
#include <cstdint>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {

class WelfarePart final : public WorldPart {
public:
    const char* name() const override { return "welfare"; }
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr const char* kMuteWorld = "phucloi-lang";
    static constexpr int kPanelCmd = -48, kWheel = 7, kWelfare = 8, kBagCmd = -36;
    static constexpr int kToday = 2;
    static constexpr int kOnlineMinutes = 75;
    static constexpr int64_t kTopUp = 150000;
    static constexpr int64_t kOnlineTargets[6] = {10, 30, 60, 120, 240, 480};
    static constexpr int64_t kTopUpTargets[6] = {10000, 50000, 100000, 200000, 500000, 1000000};
    static constexpr const char* kSubTabs[3] = {"Gói tân thủ", "Gói tháng", "Gói đặc biệt"};
    struct Package {
        int subTab;
        const char* name;
        const char* price;
    };
    static constexpr Package kPackages[5] = {{0, "Gói Hạt Giống", "10.000 ngọc"},
                                             {0, "Gói Mầm Non", "20.000 ngọc"},
                                             {1, "Gói Trăng Tròn", "50.000 ngọc"},
                                             {2, "Gói Sao Băng", "99.000 ngọc"},
                                             {2, "Gói Cầu Vồng", "199.000 ngọc"}};
    // Template and quantity of a reward.
    struct Reward {
        int kind, quantity;
    };
    static constexpr int kSpinDelayMs = 400;

    // The reward items of a row (category code, index) or a package, and the prize of a wheel
    // position.
    static std::vector<Reward> rowRewards(int code, int index);
    static std::vector<Reward> packageRewards(int index);
    static Reward prize(int position);
    // Where the n-th spin of a connection (from 0) stops.
    static int stopOf(int spin) { return (spin * 7 + 15) % 16; }

private:
    bool started_ = false;
    std::vector<RecordsPart::Slot> bag_;
    std::array<bool, 6> onlineClaimed_{true, false, false, false, false, false};
    std::array<bool, 7> checkInClaimed_{true, true, false, false, false, false, false};
    std::array<bool, 6> topUpClaimed_{true, false, false, false, false, false};
    std::array<bool, 5> bought_{};
    int spins_ = 0;

    void start(WorldSession& s);
    void welfare(WorldSession& s, const ClientFrame& f);
    void wheel(WorldSession& s, const ClientFrame& f);
    Body welfareReply(int32_t id, int action, int result) const;
    // Into the bag: a stackable kind joins its stack, else the first empty place takes it.
    void grant(WorldSession& s, const std::vector<Reward>& rewards);
};

}  // namespace testserver
