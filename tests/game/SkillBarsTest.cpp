// The skill bars: layouts from the server (at most ten slots, missing ones empty), the default
// layout sent back, the current skill with its skill choice, the slot menus and the placement of
// the slots for the screen, the touch controls and the stick.
#include <any>
#include <optional>
#include <utility>

#include "GameFixture.h"
#include "core/Command.h"
#include "dispatch/GameScrHandlers.h"
#include "game/VirtualJoystick.h"
#include "net/Cmd.h"

using gametest::GameTest;
using gametest::setCanvas;
using testserver::Body;

namespace {

using Bar = std::array<std::shared_ptr<Skill>, GameScr::kSkillSlots>;

// The template id of each slot, -1 for an empty one.
std::vector<int> templatesOf(const Bar& bar) {
    // Bars are compared by template id, so a failing check prints readable numbers. The value -1
    // can mark an empty slot because the tests learn only templates of 0 and above.
    std::vector<int> out;
    for (const auto& s : bar) out.push_back(s ? s->getTemplate()->type : -1);
    return out;
}

// The request -113: byte 44 and ten bytes.
std::vector<int8_t> layoutRequest(std::vector<int> slots) {
    std::vector<int8_t> out{44};
    // The cast turns 255 into the byte -1, so callers may write an empty slot as 255, the way it
    // looks on the wire.
    for (int s : slots) out.push_back(int8_t(s));
    return out;
}

TEST_F(GameTest, TheServersLayoutsFillTheBarsWithTheOwnSkills) {
    learnSkills({4, 7, 9});
    struct Case {
        const char* what;
        std::vector<int8_t> layout;
        std::vector<int> slots;
    };
    const int8_t E = -1;  // 255, an empty slot
    // Slots keep the positions of the layout's bytes. {7, 4} fills slots 0 and 1 and empties slots
    // 2 to 9. The last layout has twelve bytes: the 9 at index 9 still counts, the two 7s behind
    // it are dropped. A template that was not learned, such as 5, leaves its own slot empty and
    // does not shift the 7 after it.
    const Case cases[] = {
        {"ten empty slots", {E, E, E, E, E, E, E, E, E, E}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"a template twice", {9, 4, 9, E, E, E, E, E, E, 7}, {9, 4, 9, -1, -1, -1, -1, -1, -1, 7}},
        {"a template not learned", {5, 7, E, E, E, E, E, E, E, E}, {-1, 7, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"missing bytes", {7, 4}, {7, 4, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"extra bytes", {4, E, E, E, E, E, E, E, E, 9, 7, 7}, {4, -1, -1, -1, -1, -1, -1, -1, -1, 9}},
    };
    for (const Case& c : cases) {
        // Both bars start full, so a slot that the call leaves alone shows up as a wrong template
        // where -1 is expected. Without this the empty slots could pass by default.
        GameScr::screenSkills.fill(Char::me()->skills.get(0));
        GameScr::keySkills.fill(Char::me()->skills.get(1));
        GameScr::setScreenSkills(&c.layout);
        EXPECT_EQ(templatesOf(GameScr::screenSkills), c.slots) << c.what;
        GameScr::setKeySkills(&c.layout);
        EXPECT_EQ(templatesOf(GameScr::keySkills), c.slots) << c.what;
    }
    // The loop ended on another layout, so the one with 9 in slots 0 and 2 is loaded again. The
    // next check compares pointers, which the template ids above cannot do.
    GameScr::setKeySkills(&cases[1].layout);
    EXPECT_EQ(GameScr::keySkills[0], GameScr::keySkills[2]) << "one template twice is the same skill twice";
    EXPECT_TRUE(recorder.sent.empty()) << "a layout from the server is not sent back";
}

TEST_F(GameTest, WithoutALayoutTheBarsTakeTheOwnSkillsInOrderAndAreSentBack) {
    learnSkills({4, 7, 9});
    // A null pointer means that there is no layout. Ten empty bytes, as in the test above, are a
    // layout and give an empty bar with no reply.
    GameScr::setScreenSkills(nullptr);
    EXPECT_EQ(templatesOf(GameScr::screenSkills), (std::vector<int>{4, 7, 9, -1, -1, -1, -1, -1, -1, -1}));
    GameScr::setKeySkills(nullptr);
    EXPECT_EQ(templatesOf(GameScr::keySkills), (std::vector<int>{4, 7, 9, -1, -1, -1, -1, -1, -1, -1}));
    const auto sent = sentOf(Cmd::SKILL_LAYOUT);
    ASSERT_EQ(sent.size(), 2u);
    // Each of the two calls sends its own request, and the bytes are equal: nothing in them tells
    // the screen bar from the key bar.
    for (const auto& s : sent) EXPECT_EQ(s.bytes, layoutRequest({4, 7, 9, 255, 255, 255, 255, 255, 255, 255}));

    // More than ten own skills fill the ten slots.
    recorder.sent.clear();
    // Twelve skills are learned, so templates 10 and 11 find no slot, and the request still has 44
    // and ten bytes.
    learnSkills({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    GameScr::defaultKeySkills();
    EXPECT_EQ(templatesOf(GameScr::keySkills), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(sentOf(Cmd::SKILL_LAYOUT).size(), 1u);
    EXPECT_EQ(sentOf(Cmd::SKILL_LAYOUT)[0].bytes, layoutRequest({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(GameTest, TheCurrentSkillIsChosenAndTheChoiceSent) {
    struct Case {
        const char* what;
        std::vector<int> learned;
        // nullopt is passed on as a null pointer, while an empty vector is a layout without bytes.
        // Both lead to the first own skill.
        std::optional<std::vector<int8_t>> bytes;
        int before, after;  // template ids, -1 = none
        bool sent;
    };
    // Only the first byte counts: {7, 4} picks 7. With {5} nothing matches, so the earlier 9 stays
    // and is sent all the same. With {6} and no earlier skill there is nothing to keep, so nothing
    // is sent.
    const Case cases[] = {
        {"the first byte's template", {4, 7, 9}, std::vector<int8_t>{7, 4}, -1, 7, true},
        {"no skill of that template", {4, 7, 9}, std::vector<int8_t>{5}, 9, 9, true},
        {"no bytes", {4, 7, 9}, std::vector<int8_t>{}, -1, 4, true},
        {"no layout", {4, 7, 9}, std::nullopt, 9, 4, true},
        {"no skill at all", {}, std::nullopt, -1, -1, false},
        {"nothing matches and none before", {4}, std::vector<int8_t>{6}, -1, -1, false},
    };
    for (const Case& c : cases) {
        recorder.sent.clear();
        learnSkills(c.learned);
        auto& me = *Char::me();
        // The skill of the previous case must not carry over. The loop then takes the starting
        // skill from the own list, and a before of -1 matches none and leaves it null.
        me.currentSkill.reset();
        for (const auto& s : me.skills)
            if (s->getTemplate()->type == c.before) me.currentSkill = s;
        GameScr::setCurrentSkill(c.bytes ? &*c.bytes : nullptr);
        EXPECT_EQ(me.currentSkill ? me.currentSkill->getTemplate()->type : -1, c.after) << c.what;
        const auto choice = sentOf(Cmd::SKILL_CHOICE);
        // This has to be an ASSERT, because choice[0] is read next and an empty list would be
        // indexed out of range.
        ASSERT_EQ(choice.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent) {
            EXPECT_EQ(choice[0].bytes, (std::vector<int8_t>{0, int8_t(c.after)})) << c.what;
        }
    }
}

TEST_F(GameTest, TheLayoutMessagesReachTheBarsAndTheCurrentSkill) {
    learnSkills({4, 7, 9});
    // The body holds the sub byte and then the layout, with no count between them, so the layout's
    // length shows only in the length of the message.
    const auto layout = [](int sub, std::vector<int> bytes) {
        Body b;
        b.i8(sub);
        for (int v : bytes) b.i8(v);
        return b;
    };
    // The on-screen bar: an echo of the client's own request form, and longer or shorter layouts.
    gametest::dispatch(Cmd::SKILL_LAYOUT, layout(GameScrHandlers::kScreenBar, {9, 255, 7, 255, 255, 255, 255, 255, 255, 4}));
    EXPECT_EQ(templatesOf(GameScr::screenSkills), (std::vector<int>{9, -1, 7, -1, -1, -1, -1, -1, -1, 4}));
    // Thirteen bytes: the 9 lands in slot 9 and the three 4s after it are ignored.
    gametest::dispatch(Cmd::SKILL_LAYOUT, layout(GameScrHandlers::kKeyBar, {7, 7, 7, 7, 7, 7, 7, 7, 7, 9, 4, 4, 4}));
    EXPECT_EQ(templatesOf(GameScr::keySkills), (std::vector<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 9}));
    // A one-byte layout replaces the whole bar: slots 1 to 9, filled by the message before, become
    // empty.
    gametest::dispatch(Cmd::SKILL_LAYOUT, layout(GameScrHandlers::kKeyBar, {4}));
    EXPECT_EQ(templatesOf(GameScr::keySkills), (std::vector<int>{4, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(recorder.sent.empty());

    // No bytes: the server keeps no layout; the default goes back.
    gametest::dispatch(Cmd::SKILL_LAYOUT, layout(GameScrHandlers::kScreenBar, {}));
    EXPECT_EQ(templatesOf(GameScr::screenSkills), (std::vector<int>{4, 7, 9, -1, -1, -1, -1, -1, -1, -1}));
    ASSERT_EQ(sentOf(Cmd::SKILL_LAYOUT).size(), 1u);
    EXPECT_EQ(sentOf(Cmd::SKILL_LAYOUT)[0].bytes, layoutRequest({4, 7, 9, 255, 255, 255, 255, 255, 255, 255}));

    gametest::dispatch(Cmd::SKILL_LAYOUT, layout(GameScrHandlers::kCurrentSkill, {9}));
    EXPECT_EQ(Char::me()->currentSkill->getTemplate()->type, 9);
    ASSERT_EQ(sentOf(Cmd::SKILL_CHOICE).size(), 1u);
    EXPECT_EQ(sentOf(Cmd::SKILL_CHOICE)[0].bytes, (std::vector<int8_t>{0, 9}));
}

TEST_F(GameTest, TheSlotMenusOfferTheTenSlotsForTheSkill) {
    learnSkills({4, 7});
    auto& screen = GameScr::getInstance();
    screen.openScreenSlotMenu(7);
    ASSERT_TRUE(GameCanvas::menu->showing);
    // This refers to the menu's own list and is no copy, so all checks on it come before the next
    // menu is opened.
    const auto& screenMenu = GameCanvas::menu->commands;
    ASSERT_EQ(screenMenu.size(), 10);
    EXPECT_EQ(screenMenu.get(0)->caption, "Vào ô\nthứ 1");
    EXPECT_EQ(screenMenu.get(9)->caption, "Vào ô\nthứ 10");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(screenMenu.get(i)->actionId, 11120);
        // any_cast throws unless the stored type is exactly this pair, so whatever handles the
        // action has to cast to the same type. The slot travels as text and counts from 0, while
        // the caption counts from 1: the entry for slot 10 carries "9".
        const auto arg = std::any_cast<std::pair<std::shared_ptr<Skill>, std::string>>(screenMenu.get(i)->argument);
        EXPECT_EQ(arg.first, Char::me()->skills.get(1));
        EXPECT_EQ(arg.second, std::to_string(i));
    }
    GameCanvas::menu->hide();
    screen.openKeySlotMenu(4);
    const auto& keyMenu = GameCanvas::menu->commands;
    ASSERT_EQ(keyMenu.size(), 10);
    EXPECT_EQ(keyMenu.get(0)->caption, "Vào\nphím 1");
    EXPECT_EQ(keyMenu.get(8)->caption, "Vào\nphím 9");
    // The key captions follow the digit keys, so the last entry is key 0, yet its argument is
    // still slot index 9.
    EXPECT_EQ(keyMenu.get(9)->caption, "Vào\nphím 0");
    EXPECT_EQ(keyMenu.get(9)->actionId, 11121);
    const auto arg = std::any_cast<std::pair<std::shared_ptr<Skill>, std::string>>(keyMenu.get(9)->argument);
    EXPECT_EQ(arg.first, Char::me()->skills.get(0));
    EXPECT_EQ(arg.second, "9");
}

TEST_F(GameTest, TheSlotsArePlacedForTheScreenTheTouchControlsAndTheStick) {
    struct Case {
        const char* what;
        int32_t w, h;
        bool touch, stick;
        int32_t left, top, pitch, buttonX, buttonY;
    };
    // The sums keep the parts of each place visible. The first left comes to 160 - 150 - 25 = -15,
    // so the bar's left may be negative. The stick moves the bar to 180 and narrows the pitch to
    // 35 at 480 wide, but at 360 wide the left stays 17 and the pitch 40.
    const Case cases[] = {
        {"320 wide, keys", 320, 240, false, false, 160 - 150 - 25, 240 - 36, 30, 300, 240 - 36},
        {"480 wide, keys", 480, 320, false, false, 10, 320 - 33, 40, 400, 320 - 33},
        {"480 wide, touch", 480, 320, true, false, 17, 320 - 40, 40, 480 - 45, 320 - 45},
        // The stick's zone on a large screen ends at 240 / 4 x 3 - 20 = 160.
        {"480 wide, touch and stick", 480, 320, true, true, 160 + 20, 320 - 40, 35, 480 - 45 - 45, 320 - 45},
        {"360 wide, touch and stick", 360, 240, true, true, 17, 240 - 40, 40, 360 - 45 - 45, 240 - 45},
        {"280 wide, touch and stick", 280, 200, true, true, 17, 200 - 40, 30, 300, 200 - 40},
    };
    for (const Case& c : cases) {
        // The order matters: reset, then canvas size, touch and stick, and loadCamera last, since
        // the places checked below are read after it has run with these settings.
        gametest::resetGame();
        setCanvas(c.w, c.h);
        GameCanvas::isTouch = c.touch;
        GameScr::joystickOn = c.stick;
        GameScr::joystick = std::make_shared<VirtualJoystick>();
        GameScr::loadCamera(-1, -1);
        EXPECT_EQ(GameScr::skillBarLeft, c.left) << c.what;
        EXPECT_EQ(GameScr::skillBarTop, c.top) << c.what;
        EXPECT_EQ(GameScr::skillSlotPitch, c.pitch) << c.what;
        EXPECT_EQ(GameScr::barButtonX, c.buttonX) << c.what;
        EXPECT_EQ(GameScr::barButtonY, c.buttonY) << c.what;
        // Two rows of five: slots 5 .. 9 above slots 0 .. 4.
        ASSERT_EQ(GameScr::skillSlotX.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            // The x of a slot counts from the bar's left edge, while its y already includes the
            // bar's top. For 480 wide with keys, slot 7 has x = 40 x 2 = 80 and y = 287 - 32 =
            // 255.
            EXPECT_EQ(GameScr::skillSlotX[size_t(i)], c.pitch * (i % 5)) << c.what << " slot " << i;
            EXPECT_EQ(GameScr::skillSlotY[size_t(i)], i < 5 ? c.top : c.top - 32) << c.what << " slot " << i;
        }
        // With the stick on a 480 x 320 screen both buttons have x = 435, the attack button y =
        // 275 and the menu button 45 above it, at 230.
        if (c.stick) {
            EXPECT_EQ(GameScr::attackButtonX, c.w - 45) << c.what;
            EXPECT_EQ(GameScr::menuButtonX, c.w - 45) << c.what;
            EXPECT_EQ(GameScr::menuButtonY, c.h - 90) << c.what;
            EXPECT_EQ(GameScr::attackButtonY, c.h - 45) << c.what;
        }
    }
}

}  // namespace
