// The game screen's construction, its one-time set-up at start, show, the per-map reset, the list
// clearing, the reset of its class-level state and the small operations the other areas call.
#include <algorithm>

#include "auto/AccountChoice.h"
#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/CreateChar.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "dispatch/DataSets.h"
#include "game/GameScr.h"
#include "ui2/GameSettings.h"
#include "world/BgEffect.h"
#include "game/InfoMessageList.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "game/VirtualJoystick.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/IntPair.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "world/BattlefieldInfo.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectImage.h"
#include "world/GroundItem.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/ShipEffect.h"
#include "world/Skill.h"
#include "world/TileMap.h"

// Creates the screen on the first call, and again on the first call after clearInstance. The
// constructor reads imgMenu, imgFocus, the view size and GameCanvas::isTouch, so the images must
// be loaded and the view measured before this is first called.
GameScr& GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return *instance;
}

void GameScr::clearInstance() {
    // The chat input line holds its listener by plain pointer: it must not outlive the screen.
    if (instance) {
        auto& line = ChatTextField::getInstance();
        // The comparison leaves a handler alone that some other object has set. It needs the
        // instance to be still there, so the reset comes last.
        if (line.handler == instance.get()) line.handler = nullptr;
    }
    instance.reset();
}

// Builds the menu and focus commands from class-level images and sizes as they stand now; loading
// an image later does not change a command that is already built.
GameScr::GameScr() {
    // iconSize outlives the object: resetState puts it back to 28, and a screen 128 wide or at
    // most 208 high lowers it to 20 here.
    if (GameCanvas::width == 128 || GameCanvas::height <= 208) iconSize = 20;
    cmdMenu = std::make_shared<Command>("menu", 11000);
    cmdMenu->image = imgMenu;
    cmdMenu->w = Image::getWidth(imgMenu) + 20;
    cmdMenu->x = 0;
    cmdFocus = std::make_shared<Command>("", 11001);
    cmdFocus->image = imgFocus;
    if (GameCanvas::isTouch) {
        // Touch play has no focus command, so cmdRight, copied from it below, starts out null
        // there. show and closeWorldMapCommand can empty it too, so code that uses cmdRight must
        // allow for null.
        cmdFocus.reset();
        cmdMenu->y = 50;
    } else {
        cmdMenu->y = viewHeight - 30;
        cmdFocus->x = viewWidth - 32;
        cmdFocus->y = viewHeight - 32;
    }
    cmdRight = cmdFocus;
    pveBarShown = 1;
    if (GameCanvas::isTouch) controlsEnabled = true;
}

// Fills the class-level image pointers and puts the floating texts, the mod button and the
// joystick into their starting state. It has to run before the first getInstance, whose
// constructor copies two of these images.
void GameScr::loadHudImages() {
    const bool touch = GameCanvas::isTouch;
    const auto load = [](const char* path) { return GameCanvas::loadImageX4(path); };
    imgPveBar0 = std::make_shared<EffectImage>(load("/mainImage/i_pve_bar_0.png"), 6, 15);
    imgPveBar1 = std::make_shared<EffectImage>(load("/mainImage/i_pve_bar_1.png"), 38, 21);
    imgVs = load("/mainImage/i_vs.png");
    imgCharLife = load("/mainImage/i_charlife.png");
    imgHpBar = load("/mainImage/i_hp.png");
    imgFrame = load("/mainImage/i_khung.png");
    imgButtonL = load("/mainImage/myTexture2dbtnl.png");
    imgButtonLF = load("/mainImage/myTexture2dbtnlf.png");
    imgButtonL2 = load("/mainImage/myTexture2dbtnl2.png");
    imgButtonLF2 = load("/mainImage/myTexture2dbtnlf2.png");
    imgPanel = load("/mainImage/myTexture2dpanel.png");
    imgPanel2 = load("/mainImage/panel2.png");
    imgHp = load("/mainImage/myTexture2dHP.png");
    imgSp = load("/mainImage/SP.png");
    imgHpLost = load("/mainImage/myTexture2dhpLost.png");
    imgMpLost = load("/mainImage/myTexture2dmpLost.png");
    imgMp = load("/mainImage/myTexture2dMP.png");
    imgSkillSlot = load("/mainImage/myTexture2dskill.png");
    imgSkillSlot2 = load("/mainImage/myTexture2dskill2.png");
    imgMenu = load("/mainImage/myTexture2dmenu.png");
    imgFocus = load("/mainImage/myTexture2dfocus.png");
    imgMarkRed = load("/mainImage/tm-do.png");
    imgMarkYellow = load("/mainImage/tm-vang.png");
    imgMarkGrey = load("/mainImage/tm-xam.png");
    imgMarkBlue = load("/mainImage/tm-xanh.png");
    // Without touch these pointers stay null, and painters have to expect that; placeModButton
    // relies on it to leave early when there is no button image.
    if (touch) {
        imgArrow = load("/mainImage/myTexture2darrow.png");
        imgArrow2 = load("/mainImage/myTexture2darrow2.png");
        imgChat = load("/mainImage/myTexture2dchat.png");
        imgChat2 = load("/mainImage/myTexture2dchat2.png");
        imgFocus2 = load("/mainImage/myTexture2dfocus2.png");
        imgPea0 = load("/mainImage/myTexture2dPea0.png");
        imgPea1 = load("/mainImage/myTexture2dPea1.png");
        imgPea2 = load("/mainImage/myTexture2dPea2.png");
        imgPea3 = load("/mainImage/myTexture2dPea3.png");
        imgAnalog1 = load("/mainImage/myTexture2danalog1.png");
        imgAnalog2 = load("/mainImage/myTexture2danalog2.png");
        imgFireButton0 = load("/mainImage/myTexture2dfirebtn0.png");
        imgFireButton1 = load("/mainImage/myTexture2dfirebtn1.png");
        imgModButton = load("/mainImage/imgModFuc.png");
    }

    // Fallback position first: placeModButton overwrites it only when the new interface is on and
    // the button image and both HUD images are loaded.
    modButtonX = GameCanvas::isNewInterface ? 138 : 180;
    modButtonY = GameCanvas::isNewInterface ? 0 : 15;
    placeModButton();

    flyTextList = {};
    flyTextX = flyTextY = flyTextLife = flyTextVX = flyTextVY = flyTextAge = {};
    // -1 marks a free slot. The zeroes given to the other arrays would not do here, because state
    // 0 is a text that has just started, and addFlyText would find no room.
    flyTextState.fill(-1);
    // The stored data versions are the data sets' (read with the sets at start).

    imgNut = load("/mainImage/myTexture2dnut.png");
    imgNutF = load("/mainImage/myTexture2dnutF.png");

    const int32_t analog = Rms::loadInt("analog");
    // The new interface needs just a non-zero stored value; the old one also requires an iPhone.
    joystickOn = GameCanvas::isNewInterface ? analog != 0 : analog != 0 && Main::isIPhone;
    joystick = std::make_shared<VirtualJoystick>();

    imgArrow3 = load("/mainImage/myTexture2darrow3.png");
    imgTransparent = load("/bg/trans.png");
    InfoMessageList::imgTail = load(InfoMessageList::kTailImage);
    TabPanel::imgHand = load("/mainImage/myTexture2dbantay.png");
    imgStat = load("/mainImage/myTexture2dstat.png");
    for (int i = 0; i < 3; ++i) {
        imgLineColor0[size_t(i)] = GameCanvas::loadImageX4("/mainImage/myTexture2dlineColor0" + std::to_string(i) + ".png");
        imgLineColor2[size_t(i)] = GameCanvas::loadImageX4("/mainImage/myTexture2dlineColor2" + std::to_string(i) + ".png");
    }
    Char::loadImages();
    Mob::loadImages();
    GroundItem::loadImages();
}

// Can be called again at any time: until all the images it measures are present it changes
// nothing, and afterwards it gives the same result each time.
void GameScr::placeModButton() {
    if (!GameCanvas::isNewInterface || !imgModButton) return;
    // The two new-interface images are loaded by the update's loader when first needed.
    if (!imgNewHudA || !imgNewHudB) return;
    // With image A 100 wide and B 40 wide this gives 100 + 48 / 2 + 17 = 141. With B only 20 wide
    // the minimum of 32 applies: 100 + 16 + 17 = 133.
    modButtonX = imgNewHudA->getWidth() + std::max(32, imgNewHudB->getWidth() + 8) / 2 + 17;
    // Centres the button on y 10 but keeps its top on the screen: a height of 16 gives 2, a height
    // of 30 would give -5 and becomes 0.
    modButtonY = std::max(0, 10 - imgModButton->getHeight() / 2);
}

// Runs on each entry to the game screen. It drops the waiting flags of the screens before it,
// reports to the server, resets the per-map state and only then lets the base class show the
// screen.
void GameScr::show() {
    if (ModSettings::autoLoginChoice) ModSettings::autoLoginChoice->done = false;
    bannerQueue.clear();
    LoginScr::waitingForServer = false;
    ServerSelectScr::busy = false;
    Char::waitingForServer = false;
    // The ambient sound of the rain and snow effects comes with the weather.
    if (BgEffect::hasRain()) GameSettings::getInstance().playRainMusic();
    // Has to be read before the flag is cleared further down: during a map load the message is not
    // sent from here.
    if (!isLoadingMap) RequestSender::getInstance().sendMapReady();
    if (TileMap::worldMapPlanet != 255) closeWorldMapCommand();
    if (infoBox) infoBox->shown = true;
    if (chatBox) chatBox->shown = true;
    resetOnMapEntry();
    isLoadingMap = false;
    mapJustEntered = true;
    ScreenBase::show();
    // A data set that could not be stored serves this run only: the player learns why the next
    // start downloads it again.
    if (DataSets::takeUnsavedNotice()) GameCanvas::showOkDialog(DataSets::unsavedText);
    // Back on a home cliff map after creating the character: the creation is over.
    if ((TileMap::mapId == 39 || TileMap::mapId == 40 || TileMap::mapId == 41) && CreateChar::creationPending) {
        CreateChar::creationPending = false;
        cmdRight.reset();
    }
}

// Puts the controls, tips and dialogs back to their start for a new map. The player's character
// must exist, as it is used without a test.
void GameScr::resetOnMapEntry() {
    GameCanvas::menu->hide();
    auto& line = ChatTextField::getInstance();
    line.close();
    // Cleared whoever set it, unlike in clearInstance, so the chat line has to be given a handler
    // again before it can report to one.
    line.handler = nullptr;
    hintStepA = 0;
    dialogOpen = false;
    selectedNpcMenu = -1;
    hudTipState = 0;
    hudTipIndex = 0;
    selectedZone = 0;
    chatLineIndex = -1;
    hintStepB = 0;
    Char& me = *Char::me();
    // Either sign of death is enough, zero hp or one of the two states. Controls go off in each
    // such case, but the centre command appears only when deadFlag is set as well.
    if (me.hp <= 0 || me.state == Char::STATE_DYING || me.state == Char::STATE_DEAD) {
        if (me.deadFlag) {
            exhaustedCommand = std::make_shared<Command>("Kiệt sức", 11038);
            cmdCenter = exhaustedCommand;
            me.hp = 0;
        }
        controlsEnabled = false;
    } else {
        controlsEnabled = true;
    }
    dialogScroll = ScrollState();
}

// Empties the lists that belong to one map. The player's own character is kept and loses only its
// effects, so it must exist when this is called.
void GameScr::clearMapObjects() {
    players.clear();
    ShipEffect::ships.clear();
    groundItems.clear();
    PopupBase::clearMapLists();
    mobs.clear();
    npcs.clear();
    Char::me()->effects.clear();
}

// Needed again after resetState, which drops the splash images and sets the bar widths to 0.
void GameScr::initHud() {
    initSplashes();
    GameUtil::buildTables();
    initHudNumbers();
}

void GameScr::initSplashes() {
    // The first image stands for all three: later calls skip the loading, while the slots below
    // are reset on each call. If the first image is null, the next call tries again.
    if (!splashImages[0]) {
        for (int i = 0; i < 3; ++i)
            splashImages[size_t(i)] = GameCanvas::loadImageX4("/e/sp" + std::to_string(i) + ".png");
    }
    splashX = splashY = splashKind = splashMode = {};
    // -1 means free; startSplash takes a slot only when it holds this value.
    splashFrame.fill(-1);
}

void GameScr::initHudNumbers() {
    targetBoxWidth = 84;
    hpBarWidth = 66;
    kiBarWidth = 59;
    staminaBarWidth = 61;
}

// An empty slot is a null entry. A bag with no slots at all counts as full.
bool GameScr::isBagFull() {
    const auto& bag = Char::me()->bag;
    // The direction does not change the answer; it only finds a gap sooner when the free slots lie
    // at the end.
    for (auto it = bag.rbegin(); it != bag.rend(); ++it)
        if (!*it) return false;
    return true;
}

// Walks the list and skips null entries. The result is null when nobody in the list has this id,
// so callers must test it.
std::shared_ptr<Char> GameScr::findPlayer(int32_t charId) {
    for (const auto& c : players)
        if (c && c->charId == charId) return c;
    return nullptr;
}

// Both ends belong to the range: map 62 counts here, and isMapAbove62 starts at 63.
bool GameScr::isMapIn53To62() { return TileMap::mapId >= 53 && TileMap::mapId <= 62; }

bool GameScr::isMapAbove62() { return TileMap::mapId > 62; }

// The flag tells whether cmdRight is to be dropped. Without the test, a call at any other time
// would remove a right command that has nothing to do with the world map; a second call does
// nothing.
void GameScr::closeWorldMapCommand() {
    if (!TabPanel::dropRightCommand) return;
    TabPanel::dropRightCommand = false;
    cmdRight.reset();
}

// Draws a bar of any width from pieces placed 15 pixels apart. The clip cuts off what sticks out
// of the box.
void GameScr::paintStretchBar(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                              const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t width,
                              int32_t height, DrawContext& g) {
    g.setClip(x, y, width, height);
    // At width 100 this makes 100 / 15 - 2 = 4 middle pieces, at offsets 15, 30, 45 and 60.
    for (int32_t i = 0; i < width / 15 - 2; ++i) g.drawImage(middle, x + 15 + 15 * i, y, 0);
    g.drawImage(left, x, y, 0);
    // Closes the gap left when the width is no multiple of 15. At width 100 the loop covers up to
    // offset 75 and the right end starts at 85; this piece spans 70 to 85.
    g.drawImage(middle, x + width - 30, y, 0);
    g.drawImage(right, x + width - 15, y, 0);
    // Sets the clip to the camera's view instead of the caller's former one, so this suits drawing
    // in map coordinates; a caller with a narrower clip must set it again.
    g.setClip(cameraX, cameraY, viewWidth, viewHeight);
}

void GameScr::openNpcMenu(const std::vector<std::string>& texts, const std::shared_ptr<Npc>& npc) {
    ObjectList<std::shared_ptr<Command>> list;
    // All entries share one command id and carry the same NPC, which the std::any keeps alive by
    // holding a shared pointer. Whoever reads it must cast to exactly std::shared_ptr<Npc>.
    for (const auto& t : texts) list.add(std::make_shared<Command>(t, 11057, std::any(npc)));
    GameCanvas::menu->show(std::move(list), 2);
}

// Both answers carry the same pair, so only the command id tells yes (12002) from no (12003).
void GameScr::askYesNo(const std::string& text, int32_t a, int32_t b) {
    const IntPair pair{a, b};
    showTimedInvite(text, std::make_shared<Command>("Có", 12002, std::any(pair)),
                    std::make_shared<Command>("Không", 12003, std::any(pair)));
}

// There is room for one invitation: a new one replaces the one before it, and neither command of
// the old one is performed here.
void GameScr::showTimedInvite(const std::string& text, std::shared_ptr<Command> yes, std::shared_ptr<Command> no) {
    timedInvite = std::make_shared<TimedInvite>();
    timedInvite->setup(text, std::move(yes), std::move(no));
}

// Returns the class-level state to its values before the first start. A new class-level field has
// to be added here or in one of the helpers, or it keeps its value across a reset.
void GameScr::resetState() {
    // First, while the instance still exists, so that the chat line can be detached from it.
    clearInstance();
    resetUpdateState();
    resetHudState();
    isLoadingMap = false;
    newUiButtonsLoaded = false;
    mapJustEntered = false;
    taskStepNpcIds.clear();
    controlsEnabled = false;
    paintEnabled = true;
    pveBarShown = 0;
    serverNoticesOn = false;
    holdCountdown = 0;
    moveCounter = 0;
    shakeFrames = 0;
    secondChar.reset();
    players.clear();
    mobs.clear();
    npcs.clear();
    groundItems.clear();
    timedBuffs.clear();
    resetNotices();
    bannerQueue.clear();
    taskStepMapIds.clear();
    partTable.clear();
    partsLoaded = false;
    effectTable.clear();
    arrowTemplates.clear();
    dartTemplates.clear();
    skillAnimations.clear();
    resetRecordTables();
    dataVersion = mapVersion = skillVersion = itemVersion = 0;
    serverDataVersion = serverMapVersion = serverSkillVersion = serverItemVersion = 0;
    firstSceneActive = true;
    promptOpen = false;
    interfaceFlag = false;
    overlaysOn = true;

    viewWidth = viewHeight = viewHalfWidth = viewHalfHeight = viewTwoThirdsHeight = 0;
    viewHeightLess120 = viewSixthWidth = viewTilesWide = viewTilesHigh = 0;
    hudBottomInset = 39;
    cameraX = cameraY = cameraTargetX = cameraTargetY = 0;
    cameraStepRemX = cameraStepRemY = cameraSpeedX = cameraSpeedY = 0;
    cameraMaxX = cameraMaxY = 0;
    cameraMargin = 0;
    firstTileCol = firstTileRow = endTileCol = endTileRow = 0;

    keySkills = {};
    screenSkills = {};
    skillSlotX.clear();
    skillSlotY.clear();
    skillBarLeft = skillBarTop = skillSlotPitch = skillSlotGap = barButtonX = barButtonY = 0;
    chatButtonsTop = chatButtonX = chatButtonY = 0;
    attackButtonX = attackButtonY = menuButtonX = menuButtonY = codePadKeySize = 0;
    joystick.reset();
    joystickOn = false;
    modButtonX = 180;
    modButtonY = 15;
    modButtonDrag = false;
    modButtonDragOffset = {0, 0};

    // The full size again; the next constructor decides afresh whether the screen is small enough
    // for 20.
    iconSize = 28;
    hpBarWidth = 0;
    kiBarWidth = staminaBarWidth = 0;
    dialogWidth = 140;
    dialogHeight = 160;
    dialogX = dialogY = 0;
    iconCache.clear();
    flyTextList = {};
    flyTextX = flyTextY = flyTextLife = flyTextVX = flyTextVY = flyTextAge = flyTextColor = {};
    // Free slots need -1, not 0, here and for the splash frames below.
    flyTextState.fill(-1);
    splashX = splashY = splashKind = splashMode = {};
    splashFrame.fill(-1);
    resetFightState();

    dialogShown = false;
    chatLineIndex = -1;
    hudTipIndex = hudTipState = selectedZone = 0;
    zoneListScroll = ScrollState();
    dialogScroll = ScrollState();
    infoBox.reset();
    chatBox.reset();
    battlefield.reset();
    fightBarValue = 0;
    rollSecondTime = rollStartTime = 0;
    bubbleSeq = 0;
    codePadImage.reset();
    paintedEffectCount = 0;
    // These two are EffectImage pointers, so they cannot join the list below, whose entries must
    // all have one type.
    imgPveBar0.reset();
    imgPveBar1.reset();
    // The list holds addresses, so the reset reaches the members themselves and not copies. An
    // image pointer missing from it would keep its picture in memory.
    for (auto* img : {&imgVs, &imgCharLife, &imgHpBar, &imgFrame, &imgButtonL, &imgButtonLF, &imgButtonL2, &imgButtonLF2,
                      &imgPanel, &imgPanel2, &imgHp, &imgSp, &imgHpLost, &imgMpLost, &imgMp, &imgSkillSlot,
                      &imgSkillSlot2, &imgMenu, &imgFocus, &imgMarkRed, &imgMarkYellow, &imgMarkGrey, &imgMarkBlue,
                      &imgArrow, &imgArrow2, &imgChat, &imgChat2, &imgFocus2, &imgPea0, &imgPea1, &imgPea2, &imgPea3,
                      &imgAnalog1, &imgAnalog2, &imgFireButton0, &imgFireButton1, &imgModButton, &imgNut, &imgNutF,
                      &imgArrow3, &imgTransparent, &imgStat, &imgNewHudA, &imgNewHudB, &imgCenterMark})
        img->reset();
    imgLineColor0 = {};
    imgLineColor2 = {};
    // Also makes the next initSplashes load the pictures again, since it looks at the first entry.
    splashImages = {};
    instance = {};
    itemOptionTemplates = {};
    skillOptionTemplates = {};
    skillClasses = {};
    skillDataByte = 0;
    powerLevels = {};
    flagIcons = {};
    freezeOthers = false;
    taskDisplay = false;
    taskMode = -1;
}

// Images and their loaded flags are reset together, so that no flag is left saying that pictures
// are there when they have been dropped.
void GameScr::resetHudState() {
    clanMessagePending = false;
    flashKeyOn = false;
    flashKeyTimer = 0;
    noticeSeconds = 180;
    noticeTime = noticeTime2 = 0;
    beanCount = 0;
    lastBeanTime = 0;
    lastScreenSkillSlot = 5;
    hpBarImages = {};
    hpBarImagesLoaded = false;
    newUiButtons.clear();
    newUiButtonsLoaded = false;
    imgBackdrop.reset();
    hudValueImages.clear();
}
