// The automated NPC routines: crystallisation on map 5 (a step machine on the main thread: it
// touches the menu, the panel and the session), the lucky wheel on map 45, the inner-power reroll,
// the stat raise and the twenty-fold buy. Each repeats the requests and the menu choices a player
// would make until its goal is met.
#include <charconv>
#include <optional>

#include "auto/AccountChoice.h"
#include "auto/ModSettings.h"
#include "base/Utf8.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/LuckyWheelScr.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "host/Log.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCrystalMap = 5, kCrystalNpc = 21, kGoldBar = 457;
constexpr int32_t kWheelMap = 45, kWheelNpc = 19, kWheelX = 450, kWheelY = 408;
// Selling begins at or below the first amount and goes on until the gold is above the second. The
// wide gap keeps the machine from switching between combining and selling every round. The wheel
// spins just while the gold is above the third.
constexpr int64_t kCrystalGold = 1000000000, kSellUpTo = 60000000000LL, kWheelGold = 200000000;
// The pauses between rounds, between combine requests while the menu is awaited, and between two
// gold bars.
constexpr int64_t kStepMs = 400, kWaitMenuMs = 100, kSellMs = 200;
// The phases of the crystallisation's step machine.
constexpr int8_t kLoop = 0, kWaitMenu = 1, kSell = 2;

// Despite its name it wants the whole text, apart from outer spaces, to be a number: " 12 " gives
// 12, while "12a", "+5", an empty text and a value too large for 32 bits give nothing.
std::optional<int32_t> leadingInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Folds "no menu" and "menu not showing" into null. The pointer is borrowed from GameCanvas and is
// meant for use at once.
Menu* openMenu() {
    Menu* m = GameCanvas::menu.get();
    return m && m->showing ? m : nullptr;
}

}  // namespace

// With no open menu or an index outside it nothing happens, and the caller is not told; the step
// machines move on either way. The entry is marked first because performSelected takes no index.
void ModSettings::chooseMenuEntry(int32_t index) {
    Menu* m = openMenu();
    if (!m || index < 0 || index >= m->commands.size()) return;
    m->selected = index;
    m->performSelected();
    m->closeNow();
}

// ---------------------------------------------------------------- crystallisation

std::string ModSettings::crystallizeStateText() {
    // This state feeds the status line; what crystallizeStep does next is decided by
    // crystallizePhase.
    switch (crystallizeState) {
        case 0: return "Cần đến Đảo Kestrin để sử dụng Tự động pha lê hóa";
        case 1: return "Đang pha lê hóa";
        case 2: return "Sẵn sàng pha lê hóa";
        case 3: return "Đang bán vàng";
        default: return "...";
    }
}

void ModSettings::crystallizeWorker() {
    // At most one loop: switching the row on again while one runs changes nothing.
    if (crystallizeRunning) return;
    // Arms the machine without doing any work itself. The due time is now, so the next
    // crystallizeStep acts at once.
    crystallizeRunning = true;
    crystallizePhase = kLoop;
    crystallizeNextAt = now();
}

// Called over and over, it does one piece of work when due and never waits. The loop phase checks
// map, goal and gold, then hands over to selling or to waiting for the menu, and both lead back to
// it.
void ModSettings::crystallizeStep() {
    if (!crystallizeRunning) return;
    // Checked before the due time, so switching off takes effect on the next call. The phase is
    // left as it is because crystallizeWorker resets it on a new start.
    if (!autoCrystallize) {
        crystallizeRunning = false;
        return;
    }
    const int64_t t = now();
    if (t < crystallizeNextAt) return;
    const auto again = [&](int64_t ms) { crystallizeNextAt = t + ms; };
    Char& me = *Char::me();
    // sellGoldBars sets the next due time and the phase by itself.
    if (crystallizePhase == kSell) {
        sellGoldBars();
        return;
    }
    if (crystallizePhase == kWaitMenu) {
        // An open menu is taken as the answer to the combine request, and its first entry confirms
        // it. The next round then compares the stars again.
        if (openMenu()) {
            chooseMenuEntry(0);
            crystallizePhase = kLoop;
            again(kStepMs);
        } else if (combineSends >= kMaxCombineSends) {
            // The server never opened its menu: this round ends, the next one asks again.
            host::Log::warning("crystallisation: no menu after " + std::to_string(combineSends) + " combine requests");
            crystallizePhase = kLoop;
            again(kStepMs);
        } else {
            // Gathered anew for every request, since items can change their bag position between
            // two of them. Empty places in the panel are skipped.
            std::vector<int32_t> indices;
            if (GameCanvas::panel)
                for (const auto& item : GameCanvas::panel->combineItems)
                    if (item) indices.push_back(item->inventoryIndex);
            RequestSender::getInstance().combine(1, indices);
            ++combineSends;
            again(kWaitMenuMs);
        }
        return;
    }
    // The order matters: a reached goal is noticed before the gold is looked at, so no bars are
    // sold for a finished item.
    if (TileMap::mapId != kCrystalMap) {
        crystallizeState = 0;
    } else if (crystallizeTarget && targetStars > 0 && currentStars >= 0 && currentStars >= targetStars) {
        // Dropping the target and the goal leaves the machine running but idle until a new item is
        // chosen. A goal of 7 ends here as soon as the item has 7 stars.
        crystallizeTarget.reset();
        targetStars = -1;
        crystallizeState = 2;
    } else if (me.gold <= kCrystalGold) {
        // Low gold alone sells nothing; without a target the round simply repeats.
        if (crystallizeTarget) {
            crystallizeState = 3;
            crystallizePhase = kSell;
            sellGoldBars();
            return;
        }
    } else {
        approachNpc(kCrystalNpc);
        if (crystallizeTarget && targetStars > 0) {
            crystallizeState = 1;
            crystallizePhase = kWaitMenu;
            // Reset before the nested call, which counts its own request. That call is still due
            // and now in the menu phase, so the first request goes out without a 400 ms delay, and
            // it returns without nesting further.
            combineSends = 0;
            crystallizeStep();
            return;
        }
    }
    again(kStepMs);
}

// Uses one bar per call and comes back after 200 ms, so the gold is compared again before the next
// bar.
void ModSettings::sellGoldBars() {
    const int64_t t = now();
    if (Char::me()->gold > kSellUpTo) {
        crystallizePhase = kLoop;
        crystallizeNextAt = t + kStepMs;
        return;
    }
    // Looked up on every call because the stack can move or run out. With no bars left the whole
    // automation switches off rather than retrying with too little gold.
    const int32_t index = bagIndexOf(kGoldBar);
    if (index < 0) {
        autoCrystallize = false;
        crystallizeRunning = false;
        crystallizePhase = kLoop;
        return;
    }
    RequestSender::getInstance().useItem(0, 1, int8_t(index), -1);
    crystallizeNextAt = t + kSellMs;
}

// ---------------------------------------------------------------- lucky wheel

void ModSettings::luckyWheelStep() {
    // Each call does at most one thing: move to the spot, advance the NPC dialogue or spin.
    if (TileMap::mapId != kWheelMap) return;
    Char& me = *Char::me();
    if (me.x != kWheelX) {
        teleportTo(kWheelX, kWheelY);
        return;
    }
    // The stamp is set by wheelNpcStep, so this leaves the server half a second to open the menu
    // the next step chooses from.
    if (now() - wheelStepTime <= 500) return;
    if (chestFull) {
        wheelNpcStep(true);
        chestFull = false;
        return;
    }
    // Asking hasInstance first means getInstance is reached just when a wheel screen exists.
    if (LuckyWheelScr::hasInstance() && GameCanvas::currentScreen.get() == &LuckyWheelScr::getInstance()) {
        if (me.gold > kWheelGold) {
            // Open boxes and panels are closed before the next spin is requested.
            if (NoticeBox::showing) NoticeBox::close();
            if (GameCanvas::panel && GameCanvas::panel->isShown) GameCanvas::panel->close();
            RequestSender::getInstance().luckyWheel(2, 7);
        } else {
            notice("Đã tắt Auto VQMM (2)");
            autoLuckyWheel = false;
        }
        return;
    }
    wheelNpcStep(false);
}

// Open the wheel's NPC, choose its lucky entry, then the first entry (the wheel) or the lucky entry
// again and take the chest's items.
void ModSettings::wheelNpcStep(bool emptyChest) {
    // One step per call: open the NPC, pick the lucky entry, make the second choice. The -1 exists
    // just within the last call, which cleans up and returns to 0, so a full pass takes three
    // calls.
    switch (wheelStep) {
        case 0:
            RequestSender::getInstance().openNpc(kWheelNpc);
            wheelStep = 1;
            break;
        case 1:
            chooseMenuEntry(findLuckyEntry());
            wheelStep = 2;
            break;
        case 2:
            chooseMenuEntry(emptyChest ? findLuckyEntry() : 0);
            wheelStep = -1;
            break;
        default: break;
    }
    if (wheelStep == -1) {
        if (emptyChest) RequestSender::getInstance().buyItem(2, 0, 1);
        if (GameCanvas::menu) GameCanvas::menu->closeNow();
        wheelStep = 0;
    }
    wheelStepTime = now();
}

// Returns 0, the first entry, both without a menu and without a match, so the result alone does
// not prove that a lucky entry was found.
int32_t ModSettings::findLuckyEntry() {
    Menu* m = openMenu();
    if (!m) return 0;
    for (int32_t i = 0; i < m->commands.size(); ++i) {
        const auto& c = m->commands.get(i);
        if (!c) continue;
        std::string text;
        // A caption wrapped over several lines is joined with spaces, so a phrase split between
        // two lines is still found.
        if (c->captionLines.size() > 1) {
            for (const auto& line : c->captionLines) text += (text.empty() ? "" : " ") + line;
        } else {
            text = c->caption;
        }
        const std::string low = utf8::toLower(text);
        const auto has = [&](const char* s) { return low.find(s) != std::string::npos; };
        // The word for the chest counts just together with the one for items; each of the other
        // phrases is enough alone. The first matching entry wins.
        if ((has("rương") && has("món")) || has("quay số") || has("vòng quay") || has("may mắn")) return i;
    }
    return 0;
}

// ---------------------------------------------------------------- inner power

void ModSettings::innerPowerStep() {
    // One request or choice per call in a cycle of three: ask, take the third entry, confirm with
    // the first, then start over. checkInnerPowerResult ends the reroll by clearing the goal.
    switch (innerStep) {
        case 0:
            RequestSender::getInstance().statAction(0);
            innerStep = 1;
            break;
        case 1:
            chooseMenuEntry(2);
            innerStep = 2;
            break;
        default:
            chooseMenuEntry(0);
            innerStep = 0;
            break;
    }
}

void ModSettings::checkInnerPowerResult(const std::string& text) {
    const bool plus = text.find('+') != std::string::npos;
    const bool under = !plus && text.find("dưới") != std::string::npos;
    // A percentage text with neither mark is not a result that can be compared, so the goal is
    // dropped and the menu closed.
    if (!plus && !under) {
        innerPowerOption.clear();
        innerPowerTarget = -1;
        if (GameCanvas::menu) GameCanvas::menu->closeNow();
        return;
    }
    const std::string separator = plus ? "+" : "dưới ";
    const size_t at = text.find(separator);
    if (at == std::string::npos) return;
    // The name stands before the mark and the number between the mark and the percent sign: "X
    // +15%" gives "X" and 15.
    const std::string name = utf8::trim(text.substr(0, at));
    const std::string rest = text.substr(at + separator.size());
    const auto value = leadingInt(rest.substr(0, rest.find('%')));
    // The name must match exactly and the value reach the goal: with a goal of 12, 15 passes and
    // 11 does not. A miss keeps the goal, so the reroll goes on.
    if (!value || name != innerPowerOption || *value < innerPowerTarget) return;
    // Announced before the goal is cleared, because the message quotes it.
    notice("Mở nội tại " + name + " " + std::to_string(innerPowerTarget) + "% thành công!");
    innerPowerOption.clear();
    innerPowerTarget = -1;
    if (Menu* m = openMenu(); m && m->commands.size() > 0) chooseMenuEntry(m->commands.size() - 1);
}

// ---------------------------------------------------------------- stat raise and buying

void ModSettings::statStep() {
    // An index of -1 means that no raise is active.
    if (statIndex < 0 || size_t(statIndex) >= statNames.size()) return;
    // The sub-command also chooses whose figures are compared: 16 the own character, 18 the pet,
    // other values the second pet. If that one is absent, the goal is kept and the next call tries
    // again.
    const std::shared_ptr<Char> who = statSubCommand == 16 ? Char::me() : statSubCommand == 18 ? Char::pet() : Char::pet2();
    if (!who) return;
    int64_t value = 0;
    switch (statIndex) {
        case 0: value = who->baseHp; break;
        case 1: value = who->baseMp; break;
        case 2: value = who->baseDamage; break;
        case 3: value = who->baseDefence; break;
        default: value = who->baseCritical; break;
    }
    // Compared before each request, so a goal that is already met sends nothing.
    if (value >= statTarget) {
        statTarget = 0;
        statIndex = -1;
        notice("Đã đạt chỉ số yêu cầu");
        return;
    }
    RequestSender::getInstance().raisePotential(int8_t(statSubCommand), int8_t(statIndex), 100);
}

// One purchase per call. Starting from 20, twenty calls send a request each and the twenty-first
// announces the end.
void ModSettings::buyStep() {
    if (!buyItem) return;
    if (buyRemaining < 1) {
        // Read before buyItem is released.
        const std::string name = buyItem->template_ ? buyItem->template_->name : "";
        notice("Đã tự động mua xong " + std::to_string(buyCount) + " " + name);
        buyItem.reset();
        // Refilled so that the next chosen item starts with the full count.
        buyRemaining = buyCount;
        return;
    }
    RequestSender::getInstance().buyItem(3, buyItem->template_ ? buyItem->template_->templateId : int16_t(0), 1);
    --buyRemaining;
}

// ---------------------------------------------------------------- server texts

void ModSettings::onServerText(const std::string& text) {
    // Lowering the goal to the present count makes crystallizeStep finish: with 5 stars and a goal
    // of 7 the goal becomes 5, and the next round drops the target.
    if (text.find("đạt") != std::string::npos) targetStars = currentStars;
    // A reroll's result names its option with a percentage.
    if (innerPowerTarget != -1 && !innerPowerOption.empty() && text.find('%') != std::string::npos)
        checkInnerPowerResult(text);
}

// An empty alert is treated like the one about the power limit: the stat cannot rise further, so
// the raise ends and the sub-command returns to the own character.
void ModSettings::onServerAlert(const std::string& text) {
    if (autoLoginChoice) autoLoginChoice->done = false;
    if (text.empty() || text == "Vui lòng mở giới hạn sức mạnh") {
        notice("Chỉ số đã đạt tối đa");
        statIndex = -1;
        statTarget = 0;
        statSubCommand = 16;
    }
}
