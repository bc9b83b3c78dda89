// End to end against the test server process, in the new interface, on desktop and in phone mode:
// the player opens the welfare panel from the launcher, looks at each tab, claims today's check-in
// and an online reward (the items arrive in the bag and show in the reveal), buys the first gift
// package (the reward effect turned on in the settings first), then opens the lucky wheel, spins once and twenty times and tries to close it while a
// spin is under way. In the silent world the welfare sync goes unanswered and the time-out shows.
// Headless screenshots of each welfare tab, the wheel mid-spin and its result box.
#include <gtest/gtest.h>

#include <string>

#include "IvraEndToEnd.h"
#include "testserver/world/WelfarePart.h"
#include "ui2/IvraHud.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RewardReveal.h"
#include "ui2/SettingsPanel.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

using starttest::ClientRun;
using testserver::WelfarePart;
using testsupport::TestServerProcess;

namespace {

// Plays a client run against a separate server process, acting through taps at points the panels
// themselves work out. Each step taps, waits on the server's log or on client state, then checks
// the panel, the bag or the last notice. The helpers are chained: openEntry() needs the game
// screen, so the settings, welfare and wheel steps each end by closing their panel and checking
// inGame(). The ASSERT macros return from the enclosing function, which is why these helpers are
// void. The test parameter picks the platform, and with it the screen size and the screenshot
// names.
class WelfareWheelEndToEnd : public gametest::IvraEndToEnd, public ::testing::WithParamInterface<host::Platform> {
protected:
    // The menu has to be open before its cell is tapped. Row and column count from 0: (2, 3) leads
    // to the settings, (0, 2) to the welfare panel and (0, 0) to the wheel.
    void openEntry(ClientRun& run, int32_t row, int32_t column) {
        tap(run, menuButton());
        ASSERT_TRUE(IvraHud::menuOpen);
        tap(run, IvraHud::cellRect(row, column));
    }
    // The reward effect is off in a fresh storage: the player turns it on in the settings panel.
    void turnTheRewardEffectOn(ClientRun& run) {
        openEntry(run, 2, 3);
        ASSERT_TRUE(SettingsPanel::instance && GameCanvas::currentScreen == SettingsPanel::instance);
        const SettingsPanel& panel = *SettingsPanel::instance;
        run.frames(2);
        // Tapped only while the effect is off, so a storage that already has it on is left as it
        // is.
        if (!GameCanvas::showRewardEffect) tapAt(run, panel.cellX(5) + 60, panel.cellY(5) + 12);
        ASSERT_TRUE(GameCanvas::showRewardEffect);
        // The tap below aims at the centre of the close image and reads its size, so the image
        // must be loaded first.
        ASSERT_TRUE(panel.imgClose);
        tapAt(run, panel.closeX + panel.imgClose->getWidth() / 2, panel.closeY + panel.imgClose->getHeight() / 2);
        ASSERT_TRUE(inGame());
    }
    // exists() is asked first, so getInstance() is reached only when there is a reveal. Its plain
    // signature lets it be passed to runUntil() as it stands.
    static bool revealShown() { return RewardReveal::exists() && RewardReveal::getInstance().visible; }
    // The reveal shows the items by name; its close button ends it.
    static void closeReveal(ClientRun& run, const std::string& name) {
        // The reveal follows the server's answer, so it is waited for rather than expected at
        // once.
        ASSERT_TRUE(run.runUntil(revealShown)) << name;
        bool found = false;
        std::string texts;
        for (const auto& it : RewardReveal::getInstance().items) {
            found = found || it.text == name;
            // Gathers every name shown, so a failed check prints what the reveal held instead.
            texts += it.text + "; ";
        }
        EXPECT_TRUE(found) << name << " among " << texts;
        run.frames(60);
        tap(run, RewardReveal::closeButtonRect());
        // Waits for the reveal to go, or the next closeReveal() could take this one for its own.
        ASSERT_TRUE(run.runUntil([] { return !revealShown(); }));
    }
    // Adds up quantities, not slots: stacks of 2 and 3 of the same template count as 5. Empty
    // slots and items without a template are skipped.
    static int32_t bagCount(int kind) {
        int32_t n = 0;
        for (const auto& item : Char::me()->bag)
            if (item && item->template_ && item->template_->templateId == kind) n += item->quantity;
        return n;
    }
    static void tapTab(ClientRun& run, PhucLoiPanel::Category c) {
        const auto r = PhucLoiPanel::getInstance().tabRect(int32_t(c));
        tapAt(run, r.x + r.w / 2, r.y + r.h / 2);
    }
    // Aims 29 left of the list's right edge (-54 + 25) and 25 below the row's top: a list at x 100
    // and 300 wide is tapped at x 371. Nothing is scrolled here, so the row must already be in
    // view.
    static void tapClaim(ClientRun& run, int32_t row) {
        const PhucLoiPanel& p = PhucLoiPanel::getInstance();
        tapAt(run, p.listX() + p.listWidth() - 54 + 25, p.rowTop(row) + 25);
    }

    void useTheWelfarePanel(ClientRun& run, TestServerProcess& server, const std::string& shot) {
        openEntry(run, 0, 2);
        ASSERT_TRUE(PhucLoiPanel::instance && GameCanvas::currentScreen == PhucLoiPanel::instance);
        PhucLoiPanel& p = PhucLoiPanel::getInstance();
        ASSERT_TRUE(server.waitForLog("< WELFARE sync"));
        // The log line shows only that the request reached the server. The panel's data can be
        // checked once the answer has set synced.
        ASSERT_TRUE(run.runUntil([&] { return p.synced; }));
        EXPECT_EQ(p.todayIndex, WelfarePart::kToday);
        // Fatal on a wrong count, because packages[0] is read further down.
        ASSERT_EQ(p.packages.size(), 5u);
        run.frames(3);
        EXPECT_FALSE(run.h.savePng(shot + "-goiqua").empty());
        // GoiQua is left out, as its picture was taken above before any tab was tapped. Only the
        // first entry spells out std::pair: the element type is deduced from it, and the others
        // can be bare braces.
        for (auto [c, name] : {std::pair{PhucLoiPanel::Category::Online, "-online"},
                               {PhucLoiPanel::Category::DiemDanh, "-diemdanh"}, {PhucLoiPanel::Category::MocNap, "-mocnap"}}) {
            tapTab(run, c);
            EXPECT_EQ(p.category, c);
            run.frames(3);
            EXPECT_FALSE(run.h.savePng(shot + name).empty());
        }

        // Today's check-in: its rewards, with the falling-star gem, go into the bag.
        tapTab(run, PhucLoiPanel::Category::DiemDanh);
        // The bag must start without this item, since the wait below looks for a count of exactly
        // 1.
        EXPECT_EQ(bagCount(15), 0);
        tapClaim(run, WelfarePart::kToday);
        ASSERT_TRUE(server.waitForLog("> WELFARE claim 1"));
        ASSERT_TRUE(run.runUntil([&] { return bagCount(15) == 1; })) << "not in the bag";
        closeReveal(run, "Ngọc Sao Rơi");
        EXPECT_EQ(p.rowState(WelfarePart::kToday), PhucLoiPanel::RewardState::Claimed);
        EXPECT_FALSE(run.h.savePng(shot + "-claimed").empty());

        // An online reward: its dew drops join their stack.
        tapTab(run, PhucLoiPanel::Category::Online);
        // Taken before the claim, because the player may already hold some: from 10 drops the wait
        // ends at 13.
        const int32_t dew = bagCount(5);
        tapClaim(run, 1);
        ASSERT_TRUE(run.runUntil([&] { return bagCount(5) == dew + 3; })) << bagCount(5);
        closeReveal(run, "Hạt Sương Lam");
        // A milestone not reached yet says why.
        tapClaim(run, 3);
        // No wait on the server stands between the tap and this check.
        EXPECT_EQ(lastNotice(), PhucLoiPanel::kNotYet);

        // The first package of the first sub-tab.
        tapTab(run, PhucLoiPanel::Category::GoiQua);
        const int32_t c = p.cardWidth();
        // The second card is tried while the first is still unbought, so the panel names the
        // package that has to come first. After the purchase below this case could not be shown.
        tapAt(run, p.cardX(1) + c - 28, p.cardTop(1) + 36);
        EXPECT_EQ(lastNotice(), "Bạn cần mua Gói Hạt Giống trước.");
        const int32_t stones = bagCount(7);
        tapAt(run, p.cardX(0) + c - 28, p.cardTop(0) + 36);
        ASSERT_TRUE(server.waitForLog("> WELFARE purchase 1"));
        ASSERT_TRUE(run.runUntil([&] { return bagCount(7) == stones + 2; }));
        closeReveal(run, "Viên Đá Trăng");
        EXPECT_TRUE(p.packages[0].bought);
        run.frames(3);
        EXPECT_FALSE(run.h.savePng(shot + "-bought").empty());

        const auto close = p.closeRect();
        // A box reaching past the right edge might still take a simulated tap, though a player
        // could not see all of it.
        ASSERT_LE(close.x + close.w, GameCanvas::width) << "the close box is on the screen";
        tapAt(run, close.x + 10, close.y + 10);
        EXPECT_TRUE(inGame());
    }

    // Spins once and then twenty times, trying the close button during both spins and again at the
    // end, when it has to work.
    void spinTheWheel(ClientRun& run, TestServerProcess& server, const std::string& shot) {
        openEntry(run, 0, 0);
        ASSERT_TRUE(LuckyWheelPanel::instance && GameCanvas::currentScreen == LuckyWheelPanel::instance);
        LuckyWheelPanel& w = LuckyWheelPanel::getInstance();
        ASSERT_TRUE(server.waitForLog("< WHEEL info"));
        // The answer has been handled once pending is off and the first cell is filled. Tapping a
        // spin button earlier would test a wheel without its prizes.
        ASSERT_TRUE(run.runUntil([&] { return !w.pending && w.cells[0]; }));

        ASSERT_LE(w.closeX() + w.closeW(), GameCanvas::width) << "the close button is on the screen";
        // Works out the centre again on each call, so it follows the panel's current layout.
        const auto closeBox = [&] { tapAt(run, w.closeX() + w.closeW() / 2, w.closeY() + w.closeH() / 2); };
        tapAt(run, w.button1X + w.buttonW / 2, w.buttonY + 10);
        // The panel counts as busy from the tap on, so the close below is refused even before the
        // wheel is seen turning.
        ASSERT_TRUE(w.busy());
        closeBox();
        EXPECT_EQ(GameCanvas::currentScreen, LuckyWheelPanel::instance) << "not while it spins";
        EXPECT_EQ(lastNotice(), LuckyWheelPanel::kBusyNotice);
        ASSERT_TRUE(server.waitForLog("< WHEEL spin 1"));
        // More than 20 steps in, the picture shows the wheel well under way and not at its start.
        ASSERT_TRUE(run.runUntil([&] { return w.spinning && w.stepsDone > 20; }));
        EXPECT_FALSE(run.h.savePng(shot + "-spinning").empty());
        ASSERT_TRUE(run.runUntil([&] { return !w.spinning; }));
        // The test server decides where spin 0 stops, and path turns that stop into the number of
        // a cell.
        EXPECT_EQ(w.highlightedCell, LuckyWheelPanel::path[size_t(WelfarePart::stopOf(0))]);
        // Fatal, because the next line reads the first row's item.
        ASSERT_EQ(w.resultRows.size(), 1u);
        closeReveal(run, w.resultRows[0].item->template_->name);

        tapAt(run, w.button20X + w.buttonW / 2, w.buttonY + 10);
        ASSERT_TRUE(server.waitForLog("< WHEEL spin 20"));
        // Waits for the start first. Otherwise the later wait for !w.spinning could be met before
        // the wheel had begun to turn.
        ASSERT_TRUE(run.runUntil([&] { return w.spinning; }));
        closeBox();
        EXPECT_EQ(GameCanvas::currentScreen, LuckyWheelPanel::instance);
        ASSERT_TRUE(run.runUntil([&] { return !w.spinning; }));
        // There are more rows than prizes: row 1 is the heading, and the reveal below holds just
        // the 20 items.
        EXPECT_EQ(w.resultRows.size(), 22u);
        EXPECT_EQ(w.resultRows[1].text, "=== Kết quả quay 20 lần ===");
        ASSERT_TRUE(run.runUntil(revealShown));
        EXPECT_EQ(RewardReveal::getInstance().items.size(), 20u);
        // closeReveal() looks for one name, so this reveal is checked by its count and closed here
        // by hand.
        tap(run, RewardReveal::closeButtonRect());
        ASSERT_TRUE(run.runUntil([] { return !revealShown(); }));
        run.frames(10);
        EXPECT_FALSE(run.h.savePng(shot + "-results").empty());
        closeBox();
        EXPECT_TRUE(inGame());
    }

    test::HarnessOptions runOptions() const {
        if (GetParam() == host::Platform::Phone) return {.width = 1280, .height = 720, .platform = host::Platform::Phone};
        return {};
    }
    // The suffix keeps the two platforms from writing over each other's pictures, as in
    // ivra-wheel-phone-results.
    std::string shotName(const std::string& what) const {
        return what + (GetParam() == host::Platform::Phone ? "-phone" : "-desktop");
    }
};

// The server is declared first and the client last. Destruction runs the other way round, so the
// client is gone before the server it talks to.
TEST_P(WelfareWheelEndToEnd, ThePlayerClaimsBuysAndSpins) {
    TestServerProcess server({}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run(runOptions());
    ASSERT_TRUE(enterInTheNewInterface(run));
    // Comes before the claims, the purchase and the spins, since each of them waits for the
    // reveal.
    turnTheRewardEffectOn(run);
    useTheWelfarePanel(run, server, shotName("ivra-welfare"));
    spinTheWheel(run, server, shotName("ivra-wheel"));
}

// The mute world logs the sync but does not answer it, so the panel has to give up by itself.
TEST_P(WelfareWheelEndToEnd, AnUnansweredSyncTimesOut) {
    TestServerProcess server({"--world", WelfarePart::kMuteWorld}, {{kAccount, kPassword, {"Lục Vân"}}});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::PointedAt pointed(server);
    ClientRun run(runOptions());
    ASSERT_TRUE(enterInTheNewInterface(run));
    openEntry(run, 0, 2);
    ASSERT_TRUE(server.waitForLog("< WELFARE sync"));
    PhucLoiPanel& p = PhucLoiPanel::getInstance();
    EXPECT_NE(p.pendingRequestId, 0);
    // The id would also return to 0 after an answer. The notice and the unset synced flag below
    // tell a time-out from a reply.
    ASSERT_TRUE(run.runUntil([&] { return p.pendingRequestId == 0; }, 60000));
    EXPECT_EQ(lastNotice(), PhucLoiPanel::kTimeoutNotice);
    EXPECT_FALSE(p.synced);
    EXPECT_EQ(GameCanvas::currentScreen, PhucLoiPanel::instance);
}

// The generator ends each test's name in Phone or Desktop instead of an index, so a filter can
// pick one platform.
INSTANTIATE_TEST_SUITE_P(Platforms, WelfareWheelEndToEnd, ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Phone ? "Phone" : "Desktop"; });

}  // namespace
