// The game screen's construction, its one-time set-up, show with the ready request, the per-map
// reset, the list clearing, resetState and the small operations the other areas call.
#include <any>

#include "GameFixture.h"
#include "core/Command.h"
#include "core/MessageDialog.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "game/VirtualJoystick.h"
#include "host/testing/RecordingSurface.h"
#include "media/MediaTestUtil.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/IntPair.h"
#include "net/Cmd.h"
#include "start/LoginScr.h"
#include "support/FullDiskStore.h"
#include "world/EffectImage.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/Npc.h"

using gametest::GameTest;
using gametest::setCanvas;

namespace {

// Builds a new screen for four canvases and checks the layout the constructor derives from size
// and touch. Touch does not decide the icon size: 128x160 without touch and 400x208 with it both
// get 20, while 320x240 and 480x320 get 28.
TEST_F(GameTest, TheScreenIsBuiltForTheCanvasAndTheInput) {
    struct Case {
        int32_t w, h;
        bool touch;
        int32_t iconSize;
    };
    for (const Case c : {Case{128, 160, false, 20}, Case{320, 240, false, 28}, Case{400, 208, true, 20},
                         Case{480, 320, true, 28}}) {
        // The fields checked below are mostly static, so a case would inherit the touch flag, the
        // images and the control flag of the one before it. The canvas size and touch flag are
        // then set ahead of the constructor, which takes its positions from them.
        gametest::resetGame();
        setCanvas(c.w, c.h);
        GameCanvas::isTouch = c.touch;
        // The images have to be there before the screen is constructed: the menu command keeps
        // imgMenu and takes its width from it, 20 pixels more than the image.
        GameScr::loadHudImages();
        GameScr::loadCamera(-1, -1);
        GameScr screen;
        EXPECT_EQ(GameScr::iconSize, c.iconSize) << c.w << "x" << c.h;
        ASSERT_TRUE(screen.cmdMenu);
        EXPECT_EQ(screen.cmdMenu->actionId, 11000);
        EXPECT_EQ(screen.cmdMenu->caption, "menu");
        EXPECT_EQ(screen.cmdMenu->image, GameScr::imgMenu);
        EXPECT_EQ(screen.cmdMenu->w, GameScr::imgMenu->getWidth() + 20);
        EXPECT_EQ(screen.cmdMenu->x, 0);
        EXPECT_EQ(GameScr::pveBarShown, 1);
        // Touch screens get no focus command and carry the menu near the top. With keys both
        // commands hang from the bottom edge: on 320x240 the focus command is at 320 - 32 = 288
        // and 240 - 32 = 208, and the menu at y 240 - 30 = 210.
        if (c.touch) {
            EXPECT_FALSE(screen.cmdFocus);
            EXPECT_EQ(screen.cmdMenu->y, 50);
            EXPECT_TRUE(GameScr::controlsEnabled);
        } else {
            ASSERT_TRUE(screen.cmdFocus);
            EXPECT_EQ(screen.cmdFocus->actionId, 11001);
            EXPECT_EQ(screen.cmdFocus->x, c.w - 32);
            EXPECT_EQ(screen.cmdFocus->y, c.h - 32);
            EXPECT_EQ(screen.cmdMenu->y, c.h - 30);
            EXPECT_FALSE(GameScr::controlsEnabled);
        }
        // The right soft key is the very same command object as the focus command, so on touch
        // both are null.
        EXPECT_EQ(screen.cmdRight, screen.cmdFocus);
        // -1 means none for these three, because 0 is a valid menu entry or slot.
        EXPECT_EQ(screen.selectedNpcMenu, -1);
        EXPECT_EQ(screen.pressedSkillSlot, -1);
        EXPECT_EQ(screen.dragonOwnerId, -1);
    }
}

// Runs loadHudImages() against stored settings and device flags, then checks which images it
// leaves loaded without touch and with it.
TEST_F(GameTest, TheOneTimeSetUpLoadsTheImagesAndReadsTheStickSetting) {
    // The stored "analog" (-1 when missing), the interface and the device flag.
    struct Case {
        // The seven cases fit one rule: the stick is on when the stored value is not 0 and either
        // the new interface or the iPhone flag is set. A missing entry reads as -1 and so counts
        // as on, as does 3; a stored 1 with neither flag still gives off.
        int32_t stored;
        bool newInterface, iPhone, on;
    };
    for (const Case c : {Case{-1, true, false, true}, Case{-1, false, false, false}, Case{-1, false, true, true}, Case{1, false, true, true},
                         Case{1, false, false, false}, Case{0, true, false, false}, Case{3, true, false, true}}) {
        gametest::resetGame();
        // Deleting the entry first makes -1 really mean missing, whatever the previous case saved.
        Rms::deleteFile("analog");
        if (c.stored != -1) Rms::saveInt("analog", c.stored);
        // Both flags must be set before the set-up call, which reads them for the stick and for
        // the button position.
        GameCanvas::isNewInterface = c.newInterface;
        Main::isIPhone = c.iPhone;
        GameScr::loadHudImages();
        EXPECT_EQ(GameScr::joystickOn, c.on) << c.stored << " " << c.newInterface << " " << c.iPhone;
        ASSERT_TRUE(GameScr::joystick);
        EXPECT_EQ(GameScr::modButtonX, c.newInterface ? 138 : 180);
        EXPECT_EQ(GameScr::modButtonY, c.newInterface ? 0 : 15);
    }
    // Every image of the set-up is generated; the touch ones only load on touch screens.
    for (const auto* img : {&GameScr::imgVs, &GameScr::imgFrame, &GameScr::imgHpBar, &GameScr::imgPanel, &GameScr::imgHp,
                            &GameScr::imgMp, &GameScr::imgSp, &GameScr::imgSkillSlot, &GameScr::imgSkillSlot2,
                            &GameScr::imgMenu, &GameScr::imgFocus, &GameScr::imgMarkRed, &GameScr::imgButtonL2,
                            &GameScr::imgNut, &GameScr::imgArrow3, &GameScr::imgTransparent, &GameScr::imgStat})
        EXPECT_TRUE(*img);
    EXPECT_TRUE(GameScr::imgLineColor2[2]);
    // An assertion rather than an expectation, since the frame count is read through this pointer
    // next.
    ASSERT_TRUE(GameScr::imgPveBar0);
    EXPECT_EQ(GameScr::imgPveBar0->frameCount, 6) << "the ends, the track, the fills and the spare";
    EXPECT_EQ(GameScr::imgPveBar1->frameCount, 2);
    EXPECT_EQ(GameScr::imgPanel->getWidth(), 153);
    EXPECT_EQ(GameScr::imgHp->getWidth(), 66);
    EXPECT_EQ(GameScr::imgFrame->getWidth(), 84);
    // Touch was not switched on in the cases above, so the stick and fire button images must still
    // be null here.
    EXPECT_FALSE(GameScr::imgAnalog1);
    EXPECT_FALSE(GameScr::imgFireButton0);
    // -1 marks a flying-text slot as free; 0 would already be a running text.
    for (int32_t s : GameScr::flyTextState) EXPECT_EQ(s, -1);

    // A fresh start is needed so that the touch images found below come from this one call with
    // touch on.
    gametest::resetGame();
    GameCanvas::isTouch = true;
    GameScr::loadHudImages();
    for (const auto* img : {&GameScr::imgArrow, &GameScr::imgChat2, &GameScr::imgFocus2, &GameScr::imgPea3,
                            &GameScr::imgAnalog1, &GameScr::imgAnalog2, &GameScr::imgFireButton1, &GameScr::imgModButton})
        EXPECT_TRUE(*img);
    EXPECT_EQ(GameScr::imgAnalog1->getWidth(), 60);
}

// The loading flag is the only input that differs between the two passes. It decides whether the
// request goes out; the rest of what show() does, including clearing that flag, is the same in
// both.
TEST_F(GameTest, ShowSendsTheReadyRequestUnlessAMapChangeIsUnderWay) {
    InfoMessageBox::getInstance().init();
    for (const bool loading : {false, true}) {
        // Without this the request recorded in the first pass would still be found in the second,
        // where none may be sent.
        recorder.sent.clear();
        GameScr::clearInstance();
        GameScr::isLoadingMap = loading;
        GameScr::bannerQueue.add("tin vui");
        // The boxes start hidden and the two waiting flags start set, the opposite of what is
        // expected afterwards, so the checks prove that show() changed them.
        GameScr::infoBox->shown = GameScr::chatBox->shown = false;
        LoginScr::waitingForServer = Char::waitingForServer = true;
        auto& screen = GameScr::getInstance();
        screen.show();
        const auto ready = sentOf(Cmd::MAP_READY);
        if (loading) {
            EXPECT_TRUE(ready.empty());
        } else {
            ASSERT_EQ(ready.size(), 1u);
            // The proof byte is the only field (0 before any challenge).
            EXPECT_EQ(ready[0].bytes, std::vector<int8_t>{0});
        }
        EXPECT_FALSE(GameScr::isLoadingMap);
        EXPECT_TRUE(GameScr::mapJustEntered);
        EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
        EXPECT_EQ(GameScr::bannerQueue.size(), 0);
        EXPECT_TRUE(GameScr::infoBox->shown);
        EXPECT_TRUE(GameScr::chatBox->shown);
        EXPECT_FALSE(LoginScr::waitingForServer);
        EXPECT_FALSE(Char::waitingForServer);
    }
}

// A data set that could not be stored serves the run: the first entry into the world says why the
// next start downloads it again, once.
TEST_F(GameTest, TheFirstShowAfterADataSetCouldNotBeStoredTellsThePlayerOnce) {
    {
        // The full disk lasts only for this block. The data set arrives while nothing can be
        // stored, and the screen is shown after the disk works again, so the message must come
        // from a remembered failure.
        test::ScopedFullDisk full(0);
        gametest::dispatch(Cmd::DATA_SET, testserver::Body().i8(1).i8(3).i8(1).utf("AMmapNames").bytes32({0, 0}));
    }
    if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
    auto& screen = GameScr::getInstance();
    for (int entry = 0; entry < 2; ++entry) {
        // Closes the dialog left by the first entry; otherwise the second pass would find it again
        // and could not tell it from a new one.
        GameCanvas::endDialog();
        screen.show();
        const auto* dialog = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get());
        // A null dialog is the expected result of the second entry, so the text checks are skipped
        // for it.
        if (entry > 0) {
            EXPECT_FALSE(dialog) << "told once";
            continue;
        }
        ASSERT_TRUE(dialog);
        std::string text;
        // The dialog holds its text broken into lines. They are joined with single spaces so that
        // the comparison does not depend on where the text was wrapped.
        for (const auto& line : dialog->lines) text += (text.empty() ? "" : " ") + line;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(text.rfind("Không lưu được dữ liệu trò chơi", 0), 0u) << text;
    }
    GameCanvas::endDialog();
}

// Controls come on only for a character with hp above 0 that is neither dying nor dead. When they
// stay off, deadFlag decides whether the exhausted command is put in the centre; a living
// character with the flag set does not get it.
TEST_F(GameTest, TheMapEntryResetFollowsTheOwnCharacterState) {
    struct Case {
        int64_t hp;
        int32_t state;
        bool deadFlag;
        bool controls, exhausted;
    };
    for (const Case c : {Case{100, Char::STATE_IDLE, true, true, false}, Case{0, Char::STATE_IDLE, true, false, true},
                         Case{0, Char::STATE_IDLE, false, false, false}, Case{50, Char::STATE_DYING, false, false, false},
                         Case{50, Char::STATE_DEAD, true, false, true}}) {
        gametest::resetGame();
        auto& screen = GameScr::getInstance();
        auto& me = *Char::me();
        me.hp = c.hp;
        me.state = c.state;
        me.deadFlag = c.deadFlag;
        // Everything the reset has to clear is given a value different from its cleared one, so a
        // field it skipped would show up below.
        screen.hintStepA = screen.hintStepB = 3;
        screen.dialogOpen = true;
        screen.selectedNpcMenu = 2;
        GameScr::hudTipState = GameScr::hudTipIndex = GameScr::selectedZone = 4;
        GameScr::chatLineIndex = 1;
        GameScr::dialogScroll.targetY = GameScr::dialogScroll.offsetY = 40;
        // The chat line is a shared instance, not part of the screen. The reset has to hide it,
        // empty it and release its pointer to the screen.
        auto& line = ChatTextField::getInstance();
        line.handler = &screen;
        line.field.setText("chào");
        line.showing = true;

        screen.resetOnMapEntry();
        EXPECT_EQ(GameScr::controlsEnabled, c.controls) << c.hp << " " << c.state;
        if (c.exhausted) {
            ASSERT_TRUE(screen.cmdCenter);
            // The centre key holds the screen's own exhausted command, not a copy of it.
            EXPECT_EQ(screen.cmdCenter, screen.exhaustedCommand);
            EXPECT_EQ(screen.cmdCenter->caption, "Kiệt sức");
            EXPECT_EQ(screen.cmdCenter->actionId, 11038);
            // Matters for the last case: the character enters in the dead state with 50 hp, and
            // the reset brings that down to 0.
            EXPECT_EQ(me.hp, 0);
        } else {
            EXPECT_FALSE(screen.cmdCenter);
            // Without the exhausted command hp is left alone, even for the dying character with
            // 50.
            EXPECT_EQ(me.hp, c.hp);
        }
        EXPECT_EQ(screen.hintStepA, 0);
        EXPECT_EQ(screen.hintStepB, 0);
        EXPECT_FALSE(screen.dialogOpen);
        EXPECT_EQ(screen.selectedNpcMenu, -1);
        // One sum covers three fields: they were all set to 4, so one that was not reset would
        // leave 4 here.
        EXPECT_EQ(GameScr::hudTipState + GameScr::hudTipIndex + GameScr::selectedZone, 0);
        // This index returns to -1, not 0, since 0 would point at a first line.
        EXPECT_EQ(GameScr::chatLineIndex, -1);
        EXPECT_EQ(GameScr::dialogScroll.targetY, 0);
        EXPECT_FALSE(line.showing);
        EXPECT_EQ(line.field.text, "");
        EXPECT_EQ(line.handler, nullptr);
    }
}

TEST_F(GameTest, TheMapListsAreEmptiedAndThePlayersFoundById) {
    auto a = std::make_shared<Char>();
    a->charId = 7;
    auto b = std::make_shared<Char>();
    b->charId = 9;
    // Shares id 9 with the player added just before it, to fix what the search does with
    // duplicates: it returns the earlier entry, and an unknown id gives null.
    auto twin = std::make_shared<Char>();
    twin->charId = 9;
    GameScr::players.add(a);
    GameScr::players.add(b);
    GameScr::players.add(twin);
    EXPECT_EQ(GameScr::findPlayer(9), b) << "the first one of that id";
    EXPECT_EQ(GameScr::findPlayer(7), a);
    EXPECT_FALSE(GameScr::findPlayer(8));

    GameScr::mobs.add(std::make_shared<Mob>());
    GameScr::npcs.add(std::make_shared<Npc>(0, 0, 0, 0, 0, 0));
    GameScr::groundItems.add(std::make_shared<GroundItem>());
    // A null entry is enough to make the list non-empty, and it shows that clearing copes with
    // one. The effects belong to the own character, yet they are emptied together with the map's
    // lists.
    Char::me()->effects.add(nullptr);
    GameScr::clearMapObjects();
    EXPECT_EQ(GameScr::players.size() + GameScr::mobs.size() + GameScr::npcs.size() + GameScr::groundItems.size(), 0);
    EXPECT_EQ(Char::me()->effects.size(), 0);
}

// The size of the bag is its number of slots and a null entry is an empty slot. One hole anywhere,
// first, middle or last, makes it not full. A bag without slots counts as full, because no empty
// slot can be found.
TEST_F(GameTest, TheBagIsFullOnlyWhenEverySlotHoldsAnItem) {
    const auto item = std::make_shared<Item>();
    struct Case {
        std::vector<bool> filled;
        bool full;
    };
    for (const Case& c : {Case{{true, true, true}, true}, Case{{true, true, false}, false}, Case{{false, true, true}, false},
                          Case{{true, false, true}, false}, Case{{}, true}}) {
        auto& bag = Char::me()->bag;
        bag.clear();
        for (bool f : c.filled) bag.push_back(f ? item : nullptr);
        EXPECT_EQ(GameScr::isBagFull(), c.full) << c.filled.size();
    }
}

// Both ends of the first range are inclusive: 53 and 62 belong to it, 52 and 63 do not. The second
// starts at 63 and still holds at 200, so the two never overlap in these cases.
TEST_F(GameTest, TheMapRangesTheClassicPanelAsksFor) {
    struct Case {
        int32_t map;
        bool in53To62, above62;
    };
    for (const Case c : {Case{52, false, false}, Case{53, true, false}, Case{62, true, false}, Case{63, false, true},
                         Case{0, false, false}, Case{200, false, true}}) {
        TileMap::mapId = c.map;
        EXPECT_EQ(GameScr::isMapIn53To62(), c.in53To62) << c.map;
        EXPECT_EQ(GameScr::isMapAbove62(), c.above62) << c.map;
    }
}

TEST_F(GameTest, TheHeadUpDisplaySetUpFreesTheSplashSlotsAndSetsTheBarWidths) {
    auto& screen = GameScr::getInstance();
    // Both slots are marked as running, so the -1 checked below must come from initHud().
    GameScr::splashFrame = {3, 5};
    screen.initHud();
    EXPECT_EQ(GameScr::splashFrame, (std::array<int32_t, 2>{-1, -1}));
    for (const auto& img : GameScr::splashImages) EXPECT_TRUE(img);
    // 84 and 66 are also the widths the set-up test above reads from imgFrame and imgHp.
    EXPECT_EQ(screen.targetBoxWidth, 84);
    EXPECT_EQ(GameScr::hpBarWidth, 66);
    EXPECT_EQ(GameScr::kiBarWidth, 59);
    EXPECT_EQ(GameScr::staminaBarWidth, 61);
}

TEST_F(GameTest, TheStretchBarIsDrawnFromItsPiecesInsideItsClip) {
    GameScr::loadHudImages();
    // Any three images can serve as pieces here, since the test looks only at where they land and
    // where they are cut.
    const auto left = GameScr::imgHp, middle = GameScr::imgMp, right = GameScr::imgSp;
    // A camera away from the origin makes the restored clip recognisable: it must start at 5,6 and
    // not at 0,0.
    GameScr::cameraX = 5;
    GameScr::cameraY = 6;
    GameScr::viewWidth = 480;
    GameScr::viewHeight = 320;
    // With zoom 1 the recorded pixel positions equal the coordinates passed in.
    DrawContext::zoom = 1;
    mediatest::RecordingScope rec;
    DrawContext g;
    GameScr::paintStretchBar(left, middle, right, 10, 20, 90, 12, g);
    // The middle piece at x + 15 ... (90 / 15 - 2 copies), the left end, the middle again at the
    // right and the right end, each cut to the bar's box; then the clip is the view again.
    std::vector<int> xs;
    // Calls other than texture draws are skipped, as they place no piece.
    for (const auto& c : rec.rec().calls()) {
        if (c.op != host::testing::DrawCall::Op::DrawTexture && c.op != host::testing::DrawCall::Op::DrawTextureRegion)
            continue;
        xs.push_back(int(c.dst.x));
        EXPECT_LE(c.dst.x + c.dst.w, 100.f) << c.dst.x;
        EXPECT_LE(c.dst.y + c.dst.h, 32.f) << c.dst.x;
    }
    // Traced for x 10 and width 90: 90 / 15 - 2 = 4 middle copies at 25, 40, 55 and 70, the left
    // end at 10, a last middle at 10 + 90 - 30 = 70 and the right end at 10 + 90 - 15 = 85. The
    // order counts too, as later pieces cover earlier ones.
    EXPECT_EQ(xs, (std::vector<int>{25, 40, 55, 70, 10, 70, 85}));
    EXPECT_EQ(g.clipX, 5);
    EXPECT_EQ(g.clipY, 6);
    EXPECT_EQ(g.clipWidth, 480);
    EXPECT_EQ(g.clipHeight, 320);
}

// Checks that what the caller passes in reaches the commands, because their handler has nothing
// but the action id and the argument to go by.
TEST_F(GameTest, TheNpcMenuAndTheYesNoInviteCarryTheirArguments) {
    auto& screen = GameScr::getInstance();
    const auto npc = std::make_shared<Npc>(0, 0, 0, 0, 0, 0);
    screen.openNpcMenu({"Nói chuyện", "Cửa hàng"}, npc);
    ASSERT_TRUE(GameCanvas::menu->showing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    EXPECT_EQ(GameCanvas::menu->commands.get(1)->caption, "Cửa hàng");
    EXPECT_EQ(GameCanvas::menu->commands.get(1)->actionId, 11057);
    // any_cast needs the exact stored type and throws for another, so this also fixes that the NPC
    // travels as a shared pointer.
    EXPECT_EQ(std::any_cast<std::shared_ptr<Npc>>(GameCanvas::menu->commands.get(0)->argument), npc);

    screen.askYesNo("Đồng ý tổ đội?", 4, 77);
    ASSERT_TRUE(screen.timedInvite);
    ASSERT_EQ(screen.timedInvite->text.size(), 1u);
    EXPECT_EQ(screen.timedInvite->text[0], "Đồng ý tổ đội?");
    ASSERT_TRUE(screen.timedInvite->accept && screen.timedInvite->decline);
    // The invite shows its accept button without a caption.
    EXPECT_EQ(screen.timedInvite->accept->actionId, 12002);
    EXPECT_EQ(screen.timedInvite->decline->caption, "Không");
    EXPECT_EQ(screen.timedInvite->decline->actionId, 12003);
    // Both answers carry the same pair, 4 and 77; only the action id tells accepting from
    // declining.
    for (const auto& c : {screen.timedInvite->accept, screen.timedInvite->decline}) {
        const auto pair = std::any_cast<IntPair>(c->argument);
        EXPECT_EQ(pair.first, 4);
        EXPECT_EQ(pair.second, 77);
    }
}

// dropRightCommand works once: closing the map without it leaves the soft key, closing with it
// removes the key and clears the flag.
TEST_F(GameTest, TheWorldMapDropsTheRightSoftKeyOnlyWhenItAsks) {
    // A touch screen has no right command, so the flag must be off before the screen is built or
    // there would be nothing to drop.
    GameCanvas::isTouch = false;
    auto& screen = GameScr::getInstance();
    ASSERT_TRUE(screen.cmdRight);
    screen.closeWorldMapCommand();
    EXPECT_TRUE(screen.cmdRight);
    TabPanel::dropRightCommand = true;
    screen.closeWorldMapCommand();
    EXPECT_FALSE(screen.cmdRight);
    EXPECT_FALSE(TabPanel::dropRightCommand);
}

// Gives static fields values unlike their start and checks that resetState() brings them back and
// drops the screen, the images and the stick.
TEST_F(GameTest, ResetStateReturnsTheClassLevelFieldsToTheirStart) {
    GameScr::loadHudImages();
    GameScr::getInstance();
    GameScr::isLoadingMap = GameScr::mapJustEntered = GameScr::controlsEnabled = true;
    // Starts out true, unlike the flags above, so it is set to false here.
    GameScr::paintEnabled = false;
    GameScr::holdCountdown = GameScr::moveCounter = GameScr::shakeFrames = 9;
    GameScr::cameraX = GameScr::cameraStepRemX = GameScr::endTileCol = 7;
    GameScr::skillBarLeft = GameScr::barButtonX = GameScr::attackButtonX = 3;
    GameScr::iconSize = 20;
    GameScr::dialogWidth = 310;
    GameScr::chatLineIndex = 2;
    GameScr::taskStepMapIds = {5, 6};
    // Null entries are enough, as only the emptiness of the tables is checked.
    GameScr::effectTable.push_back(nullptr);
    GameScr::skillAnimations.push_back(nullptr);
    GameScr::flyTextState[2] = 0;
    GameScr::splashFrame[1] = 2;
    GameScr::resetState();
    EXPECT_FALSE(GameScr::instance);
    EXPECT_FALSE(GameScr::isLoadingMap || GameScr::mapJustEntered || GameScr::controlsEnabled);
    EXPECT_TRUE(GameScr::paintEnabled);
    EXPECT_EQ(GameScr::holdCountdown + GameScr::moveCounter + GameScr::shakeFrames, 0);
    EXPECT_EQ(GameScr::cameraX + GameScr::cameraStepRemX + GameScr::endTileCol, 0);
    EXPECT_EQ(GameScr::skillBarLeft + GameScr::barButtonX + GameScr::attackButtonX, 0);
    // These start values are not zero, so a reset that merely zeroed everything would fail here.
    // dialogHeight and hudBottomInset were not changed above; for them the plain start value is
    // checked.
    EXPECT_EQ(GameScr::iconSize, 28);
    EXPECT_EQ(GameScr::dialogWidth, 140);
    EXPECT_EQ(GameScr::dialogHeight, 160);
    EXPECT_EQ(GameScr::chatLineIndex, -1);
    EXPECT_TRUE(GameScr::taskStepMapIds.empty());
    EXPECT_TRUE(GameScr::effectTable.empty());
    EXPECT_TRUE(GameScr::skillAnimations.empty());
    EXPECT_EQ(GameScr::flyTextState[2], -1);
    EXPECT_EQ(GameScr::splashFrame[1], -1);
    EXPECT_FALSE(GameScr::imgPanel);
    EXPECT_FALSE(GameScr::joystick);
    EXPECT_EQ(GameScr::hudBottomInset, 39);
}

}  // namespace
