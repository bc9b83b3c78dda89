// The timed invite of the game screen: its countdown on the injected clock, its place by the
// screen width, its paint on keyboard devices and touch screens, and its close at 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Command.h"
#include "game/TimedInvite.h"
#include "world/EffectFixture.h"

using effecttest::EffectTest;
using host::testing::DrawCall;

namespace {

// Puts an invite in the game screen's slot, moves the injected clock with later(), and reads the
// result from the invite's fields or from the recorded draw calls. The clock stands still between
// calls to later(), so each countdown step is exact. invite() renews the accept and decline
// members each time, and they belong to the latest invite only.
class TimedInviteTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        FontStyle::loadStyles();
        WorldPopup::loadImages();
        GameScr::imgButtonL = GameCanvas::loadImageX4("/mainImage/myTexture2dbtnl.png");
        GameScr::imgButtonLF = GameCanvas::loadImageX4("/mainImage/myTexture2dbtnlf.png");
    }
    // An invite in the game screen's slot.
    std::shared_ptr<TimedInvite> invite(const std::string& text) {
        auto i = std::make_shared<TimedInvite>();
        accept = std::make_shared<Command>("Có", 12002);
        decline = std::make_shared<Command>("Không", 12003);
        i->setup(text, accept, decline);
        GameScr::getInstance().timedInvite = i;
        return i;
    }
    // Clears the record first, so the labels come from this one paint, in drawing order. The
    // record is left filled, and tests read the box fills and button images from it afterwards.
    std::vector<std::string> labels(const std::shared_ptr<TimedInvite>& i) {
        rec_.rec().clear();
        DrawContext g;
        i->paint(g);
        std::vector<std::string> out;
        for (const auto& c : rec_.rec().callsOf(DrawCall::Op::DrawLabel)) out.push_back(c.text);
        return out;
    }
    // Alternates a one-byte and a three-byte character: 90 characters are 180 bytes in UTF-8, so a
    // count of bytes would give another countdown.
    static std::string ofLength(int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += k % 2 ? "ệ" : "a";
        return s;
    }

    // Being a member, it is built before SetUp() runs, so the images loaded there are already
    // under the recording.
    mediatest::RecordingScope rec_;
    std::shared_ptr<Command> accept, decline;
};

}  // namespace

TEST_F(TimedInviteTest, TheCountdownStartsByTheTextsLengthAndStepsOneSecondPerTickAtMost) {
    // The values fit a third of the character count, with a floor of 15: 90 gives 30, 45 gives 15,
    // and 44 gives 14, which is raised to 15.
    EXPECT_EQ(invite(ofLength(44))->secondsLeft, 15);
    EXPECT_EQ(invite(ofLength(45))->secondsLeft, 15);
    EXPECT_EQ(invite(ofLength(90))->secondsLeft, 30) << "characters, not bytes";
    EXPECT_EQ(invite("")->secondsLeft, 15);

    const auto i = invite("Lục Khách mời bạn vào nhóm");
    EXPECT_EQ(i->height, 29);
    EXPECT_TRUE(accept->caption.empty()) << "the accept command loses its caption";
    EXPECT_EQ(decline->caption, "Không");
    for (const auto& c : {accept, decline}) {
        EXPECT_EQ(c->image, GameScr::imgButtonL);
        EXPECT_EQ(c->focusImage, GameScr::imgButtonLF);
        EXPECT_EQ(c->w, GameScr::imgButtonL->getWidth());
    }
    // One short of a second changes nothing. The next unit completes 1000 and takes the step.
    later(999);
    i->update();
    EXPECT_EQ(i->secondsLeft, 15);
    later(1);
    i->update();
    EXPECT_EQ(i->secondsLeft, 14);
    // A pause of three seconds: one step, on the next tick.
    later(3000);
    // The first update steps from 14 to 13. The second finds the clock unmoved and takes no step,
    // so missed seconds are not made up.
    i->update();
    i->update();
    EXPECT_EQ(i->secondsLeft, 13);
}

TEST_F(TimedInviteTest, TheBoxSitsTopRightOnWideScreensAndLowerOnNarrowOnes) {
    struct Case {
        int32_t width, x, y;
    };
    // Up to 325 wide the box starts 148 from the right edge (325 - 148 = 177) at y 45. From 326 on
    // it starts 198 from it (326 - 198 = 128) at y 5.
    for (const Case c : {Case{400, 202, 5}, Case{300, 152, 45}, Case{325, 177, 45}, Case{326, 128, 5}}) {
        GameCanvas::width = c.width;
        const auto i = invite("Mời");
        i->update();
        EXPECT_EQ(i->x, c.x) << c.width;
        EXPECT_EQ(i->y, c.y) << c.width;
        // For width 400 this is 202 + 122 = 324.
        EXPECT_EQ(accept->x, c.x + 120 + 2) << "the accept button right of the box";
        EXPECT_EQ(accept->y, c.y - 1);
    }
}

TEST_F(TimedInviteTest, KeyboardsShowTheKeyHintWithTheSecondsLeftAndTouchScreensTheButton) {
    const auto i = invite("Lục Khách mời bạn vào nhóm");
    i->update();
    auto shown = labels(i);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Nhấn Y để đồng ý (15)");
    EXPECT_EQ(shown.front(), "Lục Khách mời bạn vào nhóm");
    // The box is one plain white frame, 10 taller on keyboard devices.
    const auto boxFills = effecttest::fills(rec_.rec());
    ASSERT_GE(boxFills.size(), 4u);
    EXPECT_EQ(boxFills[0].h, 29 + 10);

    TextInput::hasFullKeyboard = false;
    later(1000);
    i->update();
    EXPECT_EQ(labels(i).back(), "Nhấn # để đồng ý (14)");

    // No update() follows, so paint() itself must look at the touch flag.
    GameCanvas::isTouch = true;
    shown = labels(i);
    EXPECT_EQ(shown.back(), "Có") << "the caption over the button";
    EXPECT_EQ(effecttest::fills(rec_.rec())[0].h, 29);
    const auto button = effecttest::blitsOf(effecttest::blits(rec_.rec()), effecttest::textureOf(GameScr::imgButtonL));
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].x, accept->x);
}

TEST_F(TimedInviteTest, AtZeroTheInviteLeavesTheSlotWithoutPerformingAnything) {
    struct Listener : ActionHandler {
        int actions = 0;
        void onAction(int32_t, const std::any&) override { ++actions; }
    } listener;
    const auto i = invite("Mời");
    accept->handler = &listener;
    decline->handler = &listener;
    auto& screen = GameScr::getInstance();
    // Fourteen single seconds bring 15 down to 1, with the invite still in its slot. One jump of
    // 14 seconds would take just one step.
    for (int s = 0; s < 14; ++s) {
        later(1000);
        screen.update();
    }
    ASSERT_EQ(screen.timedInvite, i);
    EXPECT_EQ(i->secondsLeft, 1);
    later(1000);
    screen.update();
    EXPECT_FALSE(screen.timedInvite);
    // Neither command ran, so running out of time does not count as declining.
    EXPECT_EQ(listener.actions, 0);
    // Another invite in the slot is not closed by an old one.
    const auto next = invite("Mời nữa");
    // The test still holds the expired invite. Updating it must leave the slot alone, which now
    // belongs to another.
    i->update();
    EXPECT_EQ(screen.timedInvite, next);
}
