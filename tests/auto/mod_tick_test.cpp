// The automation's tick and its routines on the injected clock: bean thresholds, the one delay of
// the automatic items, the crystallisation's step machine, the lucky wheel and the inner power, the
// banner; the saved accounts' stored form and the automatic login's waiting.
#include <gtest/gtest.h>

#include <string>

#include "auto/AccountChoice.h"
#include "auto/AutoFixture.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "net/Cmd.h"
#include "panel/TabPanel.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/TileMap.h"

namespace {

class ModTickTest : public autotest::AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        // Time stamps that start at 0 now lie 100 seconds back, so the waits measured from them
        // have already run out when a test begins.
        clock().advanceMs(100000);
        GameScr::lastBeanTime = 0;
    }
    // Moves the clock first and then ticks, so the first tick already sees the time advanced by
    // one step. The default 40 ms call makes two ticks at 20 and 40 ms. A delay is only noticed on
    // a step, so tests of short delays pass a smaller one.
    void tickFor(int64_t ms, int64_t step = 20) {
        for (int64_t t = 0; t < ms; t += step) {
            clock().advanceMs(step);
            ModSettings::getInstance().tick();
        }
    }
    // Counts the sent messages of one command. Passing the earlier size of recorder.sent as from
    // leaves out what was sent before that point.
    size_t count(int8_t cmd, size_t from = 0) const { return sentSince(from, cmd).size(); }
    // A bag item of the template whose star-slot option holds stars.
    static std::shared_ptr<Item> starItem(int16_t templateId, int32_t index, int32_t stars) {
        auto item = bagItem(templateId, index);
        ItemOption o;
        o.param = stars;
        o.optionTemplate = std::make_shared<ItemOptionTemplate>(Item::OPTION_STAR_SLOTS, "sao", 0);
        item->options.push_back(o);
        return item;
    }
    // The returned pointer is dropped, so the item stays alive only because bagItem has already
    // put it into the character's bag.
    static void bean() {
        auto b = bagItem(6, 2);
        b->template_->type = Item::ITEM_TYPE_6;
    }
    // Opens a menu of n entries with the action numbers 9000, 9001 and so on, and no listener
    // behind them.
    static void openTestMenu(int n) {
        ObjectList<std::shared_ptr<Command>> cmds;
        for (int i = 0; i < n; ++i) cmds.add(std::make_shared<Command>("Lựa chọn " + std::to_string(i), nullptr, 9000 + i));
        GameCanvas::menu->show(cmds, 0);
    }
};

TEST_F(ModTickTest, TheOwnBeanFollowsTheThresholds) {
    // A bean is eaten when either HP or MP is strictly below its percentage of the full value.
    // With 1000 full and 20 percent the limit is 200, so 199 eats and 200 does not; at 1 percent
    // the limit is 10, so 9 eats and 10 does not.
    struct Case {
        int32_t hpPercent, mpPercent;
        int64_t hp, mp;
        bool eats;
    } cases[] = {
        {20, 20, 199, 1000, true},  {20, 20, 200, 1000, false}, {20, 20, 1000, 199, true},
        {20, 20, 1000, 200, false}, {100, 20, 999, 1000, true}, {1, 1, 9, 1000, true},
        {1, 1, 10, 1000, false},    {20, 20, 0, 0, true},
    };
    for (const auto& c : cases) {
        autotest::resetAutomation();
        GameScr::lastBeanTime = 0;
        // The clock moves past the delay that the previous case's bean started, or a later case
        // could fail only because it came too soon.
        clock().advanceMs(20000);
        Char::me()->bag.clear();
        bean();
        ModSettings::autoBean = true;
        ModSettings::beanHpPercent = c.hpPercent;
        ModSettings::beanMpPercent = c.mpPercent;
        Char::me()->hpFull = Char::me()->mpFull = 1000;
        Char::me()->hp = c.hp;
        Char::me()->mp = c.mp;
        const size_t before = recorder.sent.size();
        // Two ticks run although one bean is expected, so the delay must also hold back a second
        // one while HP and MP are still low.
        tickFor(40);
        EXPECT_EQ(count(Cmd::USE_ITEM, before), c.eats ? 1u : 0u) << c.hpPercent << "% hp " << c.hp << " mp " << c.mp;
    }
}

TEST_F(ModTickTest, TheOwnAndThePetBeanShareOneStamp) {
    bean();
    ModSettings::autoBean = ModSettings::petBean = true;
    Char::me()->hp = 100;
    tickFor(40);
    ASSERT_GT(ModSettings::beanTime, 0);
    // With HP back up the own bean stays quiet and does not renew the shared stamp, so only the
    // pet check is left waiting.
    Char::me()->hp = 1000;
    // No pet: the pet check turns itself off, but only 3 s after the own bean.
    tickFor(2900);
    EXPECT_TRUE(ModSettings::petBean);
    tickFor(200);
    EXPECT_FALSE(ModSettings::petBean);
    EXPECT_TRUE(noticed("Bạn không có đệ tử"));
}

TEST_F(ModTickTest, AutomaticItemsWaitOneTenSecondDelayFromTheFirstStep) {
    ModSettings::getInstance();
    auto item = bagItem(380, 4);
    item->template_->iconId = 2755;
    // The entry pairs the icon number with the template number, and both match the item put into
    // the bag above.
    ModSettings::autoItems.add(ItemAuto{2755, 380});
    TileMap::mapId = 5;
    // Stops just short of the ten seconds. The 1200 ms that follow bring the total to 11.1 seconds
    // and so cross the end of the delay.
    tickFor(9900, 100);
    EXPECT_EQ(count(Cmd::USE_ITEM), 0u) << "still inside the delay";
    tickFor(1200, 100);
    EXPECT_TRUE(ModSettings::itemsReady);
    EXPECT_GE(count(Cmd::USE_ITEM), 1u);
    // On a home map nothing is used, whatever the flags.
    const size_t before = recorder.sent.size();
    // The item, the list entry and the ready flag are all still in place, so the map alone holds
    // back the use.
    TileMap::mapId = 21;
    tickFor(3000, 100);
    EXPECT_EQ(count(Cmd::USE_ITEM, before), 0u);
}

TEST_F(ModTickTest, CrystallisationAwayFromItsMapOnlyWaits) {
    // Gold, target and star goal are all set, so the map number is the one condition not met: the
    // routine works on map 5. State 0 means that it has not begun a step.
    TileMap::mapId = 7;
    Char::me()->gold = 2000000000;
    ModSettings::crystallizeTarget = starItem(30, 3, 0);
    ModSettings::targetStars = 3;
    ModSettings::autoCrystallize = true;
    // This call starts the routine, and the ticks then carry it on. Without tickFor it would not
    // advance with the clock.
    ModSettings::getInstance().crystallizeWorker();
    tickFor(2000);
    EXPECT_EQ(ModSettings::crystallizeState, 0);
    EXPECT_EQ(count(Cmd::COMBINE), 0u);
}

TEST_F(ModTickTest, CrystallisationAsksUntilTheMenuOpensThenChoosesItsFirstEntry) {
    TileMap::mapId = 5;
    Char::me()->gold = 1000000001;
    npc(21, Char::me()->x + 300, Char::me()->y);
    GameCanvas::panel = std::make_shared<TabPanel>();
    // One star now and three wanted, so there is work to do. The same item is both the target and
    // an entry in the panel's combine list.
    auto target = starItem(30, 3, 1);
    GameCanvas::panel->combineItems.add(target);
    ModSettings::crystallizeTarget = target;
    ModSettings::targetStars = 3;
    ModSettings::autoCrystallize = true;
    auto& mod = ModSettings::getInstance();
    mod.crystallizeWorker();
    mod.crystallizeWorker();  // a second start runs no second loop
    tickFor(20);
    EXPECT_EQ(ModSettings::crystallizeState, 1);
    EXPECT_EQ(count(Cmd::COMBINE), 1u);
    // Re-sent every 100 ms while no menu is open.
    tickFor(300, 10);
    EXPECT_EQ(count(Cmd::COMBINE), 4u);
    // The menu opens: its first entry is taken and the loop waits 400 ms.
    openTestMenu(2);
    // Longer than one 100 ms interval, so the routine looks at the menu at least once.
    tickFor(120, 10);
    EXPECT_FALSE(GameCanvas::menu->showing);
    const size_t sends = count(Cmd::COMBINE);
    // The requests must stand still while the 400 ms wait runs, or the server would get a new one
    // before the chosen entry has had its effect.
    tickFor(360, 10);
    EXPECT_EQ(count(Cmd::COMBINE), sends);
    // The stars reached: the goal is met and the target forgotten.
    target->options[0].param = 3;
    tickFor(500, 10);
    EXPECT_EQ(ModSettings::crystallizeState, 2);
    EXPECT_FALSE(ModSettings::crystallizeTarget);
    EXPECT_EQ(ModSettings::targetStars, -1);
}

TEST_F(ModTickTest, CrystallisationGivesUpARoundAfterTheCappedResends) {
    TileMap::mapId = 5;
    Char::me()->gold = 2000000000;
    ModSettings::crystallizeTarget = starItem(30, 3, 0);
    ModSettings::targetStars = 3;
    ModSettings::autoCrystallize = true;
    ModSettings::getInstance().crystallizeWorker();
    // No menu is opened in this test, so the requests stay unanswered. The extra 50 ms reach past
    // the moment at which one more request would be due, which shows that the cap holds and not
    // that time ran out.
    tickFor(int64_t(ModSettings::kMaxCombineSends) * 100 + 50, 10);
    EXPECT_EQ(count(Cmd::COMBINE), size_t(ModSettings::kMaxCombineSends));
    // Shorter than the 400 ms pause between rounds, so the count must not move yet.
    tickFor(300, 10);
    EXPECT_EQ(count(Cmd::COMBINE), size_t(ModSettings::kMaxCombineSends)) << "the round ended, the next waits 400 ms";
}

TEST_F(ModTickTest, CrystallisationSellsGoldBarsAtAThousandMillionAndStopsWithoutThem) {
    TileMap::mapId = 5;
    // Exactly the limit still sells bars. The menu test above has one gold more and sends combine
    // requests instead.
    Char::me()->gold = 1000000000;
    ModSettings::crystallizeTarget = starItem(30, 3, 0);
    ModSettings::targetStars = 3;
    auto bars = bagItem(457, 7);
    ModSettings::autoCrystallize = true;
    ModSettings::getInstance().crystallizeWorker();
    tickFor(20);
    EXPECT_EQ(ModSettings::crystallizeState, 3);
    // A bar is sold through the ordinary item-use message, the first one on the first tick. The
    // 400 ms that follow add two more at 200 ms apart, which makes three.
    EXPECT_EQ(count(Cmd::USE_ITEM), 1u);
    tickFor(400, 10);
    EXPECT_EQ(count(Cmd::USE_ITEM), 3u) << "one bar every 200 ms";
    // With the bars gone and the gold still at the limit the routine cannot go on, so it turns its
    // own switch off and ends. The 220 ms cover its next 200 ms step.
    Char::me()->bag.clear();
    tickFor(220, 10);
    EXPECT_FALSE(ModSettings::autoCrystallize);
    EXPECT_FALSE(ModSettings::crystallizeRunning);
}

TEST_F(ModTickTest, TheLuckyWheelWalksToItsSpotThenTalksToItsNpc) {
    TileMap::mapId = 45;
    Char::me()->x = 100;
    ModSettings::autoLuckyWheel = true;
    // In this first half second the character only reaches the spot at 450. The talk to the NPC
    // must wait until it stands there, and it must be sent once.
    tickFor(500, 10);
    EXPECT_EQ(Char::me()->x, 450);
    EXPECT_EQ(count(Cmd::OPEN_NPC), 0u);
    tickFor(700, 10);
    const auto opens = sentSince(0, Cmd::OPEN_NPC);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].bytes, (std::vector<int8_t>{0, 19}));
    EXPECT_EQ(ModSettings::wheelStep, 1);
    // The menu: the lucky entry is found by its text.
    ObjectList<std::shared_ptr<Command>> cmds;
    // An unrelated entry comes first, so the answer 1 cannot come from simply taking the first
    // entry.
    cmds.add(std::make_shared<Command>("Nói chuyện", nullptr, 9000));
    cmds.add(std::make_shared<Command>("Vòng quay\nmay mắn", nullptr, 9001));
    // The caption is spread over two lines, and the entry must still be found.
    cmds.get(1)->captionLines = {"Vòng quay", "may mắn"};
    GameCanvas::menu->show(cmds, 0);
    EXPECT_EQ(ModSettings::findLuckyEntry(), 1);
}

TEST_F(ModTickTest, AnInnerPowerResultAtTheTargetEndsTheReroll) {
    ModSettings::innerPowerOption = "Sức đánh";
    ModSettings::innerPowerTarget = 8;
    // The text holds two percentages. The rolled 7 is compared with the target, not the maximum of
    // 10, which would already be above 8.
    ModSettings::onServerText("Sức đánh +7% (tối đa 10%)");
    EXPECT_EQ(ModSettings::innerPowerTarget, 8) << "below the target";
    // 9 is at or above the target of 8, so the reroll ends and both the option and the target are
    // forgotten. The notice names the wanted 8, not the 9 that was rolled.
    ModSettings::onServerText("Sức đánh +9% (tối đa 10%)");
    EXPECT_EQ(ModSettings::innerPowerTarget, -1);
    EXPECT_TRUE(ModSettings::innerPowerOption.empty());
    EXPECT_TRUE(noticed("Mở nội tại Sức đánh 8% thành công!"));
}

TEST_F(ModTickTest, ReachedStarsAndAlertsReachTheirRoutines) {
    ModSettings::currentStars = 4;
    ModSettings::targetStars = 7;
    // The text reports the 4 stars that currentStars holds, and the goal comes down from 7 to 4,
    // so the item counts as finished.
    ModSettings::onServerText("Pha lê hóa thành công, đạt 4 sao");
    EXPECT_EQ(ModSettings::targetStars, 4);
    ModSettings::statIndex = 2;
    ModSettings::statTarget = 500;
    ModSettings::statSubCommand = 18;
    ModSettings::autoLoginChoice = std::make_shared<AccountChoice>("a", 0);
    ModSettings::autoLoginChoice->done = true;
    // One alert reaches two routines. The stat raising is reset to no stat, no target and
    // sub-command 16, and the automatic login's done mark is cleared.
    ModSettings::onServerAlert("Vui lòng mở giới hạn sức mạnh");
    EXPECT_EQ(ModSettings::statIndex, -1);
    EXPECT_EQ(ModSettings::statTarget, 0);
    EXPECT_EQ(ModSettings::statSubCommand, 16);
    EXPECT_FALSE(ModSettings::autoLoginChoice->done);
    EXPECT_TRUE(noticed("Chỉ số đã đạt tối đa"));
}

TEST_F(ModTickTest, TwoBannerTextsScrollOneAfterTheOther) {
    auto& mod = ModSettings::getInstance();
    const int32_t w = GameCanvas::width;
    mod.addBannerText("Sự kiện thứ nhất");
    mod.addBannerText("Sự kiện thứ hai");
    EXPECT_EQ(mod.bannerX, w / 4 + w / 2);
    int frames = 0;
    // Runs until the first text has left the screen and been removed. The frame cap turns a banner
    // that stands still into a failure instead of an endless loop.
    while (mod.bannerTexts.size() == 2 && frames++ < 20000) {
        clock().advanceMs(10);
        mod.bannerStep();
    }
    ASSERT_EQ(mod.bannerTexts.size(), 1);
    EXPECT_EQ(mod.bannerTexts.get(0), "Sự kiện thứ hai");
    // The next text begins at w / 2 + 100, not at the place where the first one started, and the
    // banner keeps running because a text is left.
    EXPECT_EQ(mod.bannerX, w / 2 + 100);
    EXPECT_TRUE(mod.bannerRunning);
}

// ---------------------------------------------------------------- saved accounts

TEST_F(ModTickTest, TheSixthAccountDropsTheOldestAndANameStaysOnce) {
    auto& mod = ModSettings::getInstance();
    // The newest account is put in front and at most five are kept, so after six the list runs
    // from tk6 down to tk2 and tk1 is gone.
    for (int i = 1; i <= 6; ++i) mod.rememberAccount("tk" + std::to_string(i), "mk" + std::to_string(i));
    ASSERT_EQ(ModSettings::savedAccounts.size(), 5u);
    EXPECT_EQ(ModSettings::savedAccounts.front().username, "tk6");
    EXPECT_EQ(ModSettings::savedAccounts.back().username, "tk2");
    // A known name is moved to the front with its new password and not added again, so the size
    // stays at five.
    mod.rememberAccount("tk4", "moi");
    ASSERT_EQ(ModSettings::savedAccounts.size(), 5u);
    EXPECT_EQ(ModSettings::savedAccounts.front(), Account("tk4", "moi"));
    // The password is checked by itself, so the test does not depend on which fields the
    // comparison of two accounts covers.
    EXPECT_EQ(ModSettings::savedAccounts.front().password, "moi");
}

TEST_F(ModTickTest, BarsAndDollarsInNamesAndPasswordsSurviveTheStoredForm) {
    auto& mod = ModSettings::getInstance();
    // The bar and the dollar are the separators of the stored form, so they must be encoded inside
    // a value. "%24" already looks like an encoded dollar and must still come back as three
    // characters.
    mod.rememberAccount("ten|la", "mat$khau|%24");
    mod.rememberAccount("b$c", "x");
    // Emptying the list makes sure that the accounts below were read from the store.
    ModSettings::savedAccounts.clear();
    mod.loadAccounts();
    ASSERT_EQ(ModSettings::savedAccounts.size(), 2u);
    EXPECT_EQ(ModSettings::savedAccounts[0].username, "b$c");
    EXPECT_EQ(ModSettings::savedAccounts[1].username, "ten|la");
    EXPECT_EQ(ModSettings::savedAccounts[1].password, "mat$khau|%24");
    EXPECT_EQ(mod.accountCommands.size(), 2u);
    EXPECT_FALSE(Rms::loadText("accManager").value_or("").find("mat") != std::string::npos) << "never in clear";
}

TEST_F(ModTickTest, OlderStoredFormsAreReadAndMigratedAtTheNextSave) {
    struct Case {
        const char* name;
        bool sealed;
    } cases[] = {{"plain", false}, {"sealed without encoding", true}};
    for (const auto& c : cases) {
        ModSettings::savedAccounts.clear();
        Rms::deleteFile("accManager");
        // Accounts stand between bars, and the first dollar ends the name, so "binh$p$q" is the
        // name binh with the password "p$q". These forms were stored unencoded: decoding "m%41"
        // would wrongly turn it into "mA".
        if (c.sealed) ASSERT_TRUE(Rms::saveProtectedText("accManager", "|an$m%41|binh$p$q|"));
        else ASSERT_TRUE(Rms::saveText("accManager", "|an$m%41|binh$p$q|"));
        auto& mod = ModSettings::getInstance();
        mod.loadAccounts();
        ASSERT_EQ(ModSettings::savedAccounts.size(), 2u) << c.name;
        EXPECT_EQ(ModSettings::savedAccounts[0].password, "m%41") << c.name << ": nothing decoded";
        EXPECT_EQ(ModSettings::savedAccounts[1].password, "p$q") << c.name;
        // Saving rewrites the entry in the current, encoded form. The second load must therefore
        // decode it exactly once, and the percent sign shows any step too many or too few.
        ASSERT_TRUE(mod.saveAccounts());
        ModSettings::savedAccounts.clear();
        mod.loadAccounts();
        ASSERT_EQ(ModSettings::savedAccounts.size(), 2u) << c.name;
        EXPECT_EQ(ModSettings::savedAccounts[0].password, "m%41") << c.name << ": the same after the migration";
        EXPECT_EQ(ModSettings::savedAccounts[1].password, "p$q") << c.name;
    }
}

TEST_F(ModTickTest, TheAutomaticLoginStopsWaitingWhenItsConnectionFailedWithoutAnAlert) {
    auto& mod = ModSettings::getInstance();
    // The choice is stamped with the current time, and the login waits one second from that stamp.
    ModSettings::autoLoginChoice = std::make_shared<AccountChoice>("tk", ModSettings::now());
    EXPECT_FALSE(mod.autoLoginStep()) << "the first second waits";
    ModSettings::autoLoginChoice->done = true;
    // Puts the choice into the state just after a login was sent, with a fresh stamp, so the step
    // reports that it is waiting for the answer.
    ModSettings::autoLoginChoice->chosenAt = ModSettings::now();
    EXPECT_TRUE(mod.autoLoginStep()) << "the login just sent";
    // Goes past the one second that a sent login is given before the connection is looked at.
    clock().advanceMs(1100);
    // No session is connected or connecting: the screen gets its frames again.
    EXPECT_FALSE(mod.autoLoginStep());
    // With the mark cleared the choice no longer counts as sent, so the step stops reporting a
    // wait.
    EXPECT_FALSE(ModSettings::autoLoginChoice->done);
}

}  // namespace

namespace {

TEST_F(ModTickTest, GoingBackNeedsItsSwitchAndSwitchedOffForgetsTheSpot) {
    // A stored spot and a dead character are the other conditions for going back, so only the
    // switch can be holding it off here.
    AutoPlay::goBackMap = 5;
    AutoPlay::goBackZone = 1;
    Char::me()->hp = 0;
    tickFor(3100);
    EXPECT_EQ(count(Cmd::RETURN_HOME), 0u) << "switch off: no go-home";
    // On, then off again: the spot is forgotten.
    AutoPlay::goBackOn = true;
    // With HP restored no go-back starts while the switch is on. The ticks in between let the
    // automation see it on before it goes off, and that change is what clears the spot.
    Char::me()->hp = 1000;
    tickFor(40);
    AutoPlay::goBackOn = false;
    tickFor(40);
    // -1 stands for no spot, in the map as well as in the zone.
    EXPECT_EQ(AutoPlay::goBackMap, -1);
    EXPECT_EQ(AutoPlay::goBackZone, -1);
    AutoPlay::goBackOn = true;
    // The spot was forgotten above, so it has to be set again before the character dies.
    AutoPlay::goBackMap = 5;
    AutoPlay::goBackZone = 1;
    Char::me()->hp = 0;
    // The character stays dead for the whole four seconds, yet the request goes out once, because
    // a running go-back keeps another from starting.
    tickFor(4000);
    EXPECT_EQ(count(Cmd::RETURN_HOME), 1u) << "one go-back runs at a time";
    EXPECT_TRUE(AutoPlay::goBackRunning());
}

}  // namespace
