#pragma once
// The automation's world (--world auto): one story that the automation plays by itself.
// 1. At the entry the own record (38) carries HP and MP 1000 of 1000, 2 000 000 000 gold, a bean,
//    three gold bars and an item without stars; 1 s later a hit (23) takes the HP to 199.
// 2. NPC 21 stands on the meadow (map 5): the first combine request (-81 1) goes unanswered, the
//    second gets the NPC's menu (61); its first entry (22: i16 NPC, i8 entry, i8 option) adds a star (the bag, -36 0), and at
//    kStars the notice (-25) "... đạt ..." follows with the own record at 900 000 000 gold.
// 3. Each use of a gold bar (-43) takes one from the bag; with the last one gone the character
//    is sent to map 45, where NPC 19 stands.
// 4. NPC 19's talk (33) answers with its menu (61); its lucky entry opens the wheel (-127 0); the
//    first spin (-127 2 7) is answered with its prizes (-127 1) and then the connection is dropped.
// 5. The next login of that account is refused once (-21 kRefusal, LoginService), the one after
//    is accepted.
// Chats (44) and world chats (-71) are logged with the time since the previous one.
// Logged: "> AUTO hp 199", "< AUTO_BEAN", "< AUTO_COMBINE n", "> AUTO menu 21", "< AUTO_CHOICE t i",
// "> AUTO stars n", "< AUTO_BAR left n", "> AUTO map 45", "< AUTO_NPC 19", "> AUTO wheel",
// "< AUTO_SPIN", "> AUTO drop", "< AUTO_CHAT ms", "< AUTO_WORLD_CHAT ms".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {

class AutoPart final : public WorldPart {
public:
    const char* name() const override { return "auto"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr const char* kWorld = "auto";
    static constexpr int kCrystalNpc = 21, kCrystalNpcX = 720, kWheelNpc = 19, kWheelMap = 45;
    static constexpr int kTargetSlot = 4, kTargetKind = 30, kBarSlot = 7, kBars = 3, kStars = 3;
    static constexpr int64_t kGold = 2000000000, kGoldAfter = 900000000;
    static constexpr int64_t kHpLoss = 801;
    static constexpr const char* kMenuEntries[] = {"Pha lê hóa", "Từ chối"};
    static constexpr const char* kWheelEntries[] = {"Nói chuyện", "Vòng quay may mắn"};
    static constexpr const char* kStarsText = "Pha lê hóa thành công, đã đạt 3 sao";
    static constexpr const char* kRefusal = "Máy chủ đang bận, vui lòng thử lại";
    // The account's next login is to be refused once (after the dropped connection).
    static bool takeRefusal(const std::string& account);

private:
    using Clock = std::chrono::steady_clock;
    RecordsPart::OwnState own_;
    int combines_ = 0;
    int stars_ = 0;
    bool spun_ = false;
    std::optional<Clock::time_point> lastChat_, lastWorldChat_;
    void sendBag(WorldSession& s);
    static Body wheelMap();
};

}  // namespace testserver
