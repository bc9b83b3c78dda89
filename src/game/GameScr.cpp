/*
 * Paints one frame of the in-game screen and keeps the lookup tables that characters and skills
 * read. paint fills the background, moves the origin by the camera for the map and its objects,
 * then returns to screen coordinates for the head-up display. Painters share one DrawContext, so a
 * translation or clip one of them leaves behind shifts or cuts whatever follows; resetClip between
 * groups undoes both. Painting also advances state: the flash counter, the shake and the map 120
 * event all step per painted frame. The setters replace whole tables, and the find methods scan
 * lists that may hold null slots.
 */
#include "game/GameScr.h"

#include <algorithm>
#include <exception>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/DebugLog.h"
#include "base/ResourceData.h"
#include "base/SystemUtil.h"
#include "base/Rms.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/CreateChar.h"
#include "core/GameCanvas.h"
#include "core/ScreenBase.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "start/LoginScr.h"
#include "dispatch/SkillClass.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/MobCaptcha.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/FlagImage.h"
#include "world/GroundItem.h"
#include "world/ItemOptionTemplate.h"
#include "world/Mob.h"
#include "world/SkillOptionTemplate.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/ShipEffect.h"
#include "world/SkillEffect.h"
#include "world/BgEffect.h"
#include "base/SystemUtil.h"
#include "host/Thread.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "core/Command.h"
#include "world/SkillEffect.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"
#include "game/HudSideBoxes.h"
#include "game/InfoMessageList.h"
#include "game/TimedInvite.h"

namespace {

// The world popups but the speech bubbles, which the canvas paints over everything.
void paintWorldPopups(DrawContext& g) {
    // The size is read again on each pass, and p is an owning copy, so a popup that leaves the
    // list during its own paint lives until that paint returns.
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i) {
        const auto p = PopupBase::worldPopups.get(i);
        if (p && !dynamic_cast<ChatPopup*>(p.get())) p->paint(g);
    }
}

}  // namespace

// Linear scan in list order: with two NPCs of the same template the earlier one is returned.
// Callers must handle null.
std::shared_ptr<Npc> GameScr::findNpcByTemplate(int32_t templateId) {
    for (const auto& npc : npcs)
        if (npc && npc->templateId == templateId) return npc;
    return nullptr;
}

// Needs the camera translation in place, since items and the strip are placed in map coordinates.
// The layer number sets the depth: paintWorld draws 2 behind the characters, 3 in front of them,
// and 4 to 6 later still.
void GameScr::paintBlendLayer(DrawContext& g, int32_t layer) {
    for (const auto& item : TileMap::sceneryItems)
        if (item && item->imageId != -1 && item->layer == layer) item->paintItem(g);
    // Map 48 shows its farthest background layer again along the bottom of the map.
    if (layer != 3 || TileMap::mapId != 48 || GameCanvas::bgLayers.empty()) return;
    const auto& strip = GameCanvas::bgLayers[0];
    const int32_t w = Image::getWidth(strip), h = Image::getHeight(strip);
    // A width of 0 would keep x from advancing and the loop below would not end.
    if (w <= 0) return;
    // The strip's lower edge lies 70 pixels above the map's bottom: with a map 600 high and an
    // image 100 high, y is 430.
    for (int32_t x = 0; x <= TileMap::pixelWidth; x += w) g.drawImage(strip, x, TileMap::pixelHeight - h - 70, 0);
}

// Turns the frame counter into a flicker that quickens and then holds. Up to 29 a frame is white
// when the game tick divides by 4, from 30 to 50 when it divides by 3, and from 51 on without a
// break. The frames between show the normal scene.
bool GameScr::flashIsWhite() const {
    const int32_t c = paintCounter, t = GameCanvas::gameTick;
    if (c < 0) return false;
    if (c <= 29) return t % 4 == 0;
    if (c <= 50) return t % 3 == 0;
    return true;
}

// Runs on the solid white frames, from counter 51 on, over the fill that paint has just made. For
// a pending dragon flash one such frame is enough, because the flag and the counter are cleared
// here. With blindFlash alone the counter keeps growing and the view stays white until that flag
// is cleared elsewhere.
void GameScr::paintWhiteFlashEnd(DrawContext& g) {
    if (dragonFlashPending) {
        paintCounter = 0;
        dragonFlashPending = false;
        // The dragon is placed or removed while the screen is white, so the change itself is not
        // seen.
        if (dragonAppearing) placeDragon(dragonX, dragonY);
        else hideDragon();
    }
    // Drawn before the camera translation because the box belongs to the screen, while the
    // character below is placed on the map.
    paintInfoBox(g);
    g.translate(-cameraX, -cameraY);
    g.translate(0, GameCanvas::mapOffsetY);
    guard::run("Char paint", [&] { Char::me()->paint(g); });
    SystemUtil::paintFloatingTexts(g);
    resetClip(g);
    paintSkillBar(g);
}

// The frame that loads the image draws nothing from it; the next one shows it. While imgBackdrop
// is null, each call tries the load again.
void GameScr::paintClientBackdrop(DrawContext& g) {
    if (SystemUtil::clientType != 5) return;
    if (imgBackdrop) {
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
        g.drawImage(imgBackdrop, GameCanvas::width / 2, GameCanvas::height / 2,
                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        return;
    }
    // The background type counts only at load time: type 3 picks bg_ios_1.png, type 4 picks
    // bg_ios_2.png.
    imgBackdrop = SystemUtil::loadImage(std::string("/bg/bg_ios_") + (TileMap::bgTypeId % 2 != 0 ? "1" : "2") + ".png");
}

// Expects the origin at the camera and leaves it there. Call order is depth order, so moving a
// line changes what covers what.
void GameScr::paintWorld(DrawContext& g) {
    guard::run("GameScr paint sky ships", [&] { BgEffect::paintShips(g); });
    guard::run("GameScr paint effects 1", [&] { EffectList::paintLayer1(g); });
    guard::run("GameScr paint tiles", [&] { TileMap::paintTiles(g); });
    if (!GameCanvas::lowGraphics) guard::run("GameScr paint water", [&] { TileMap::paintWater(g); });
    if (TileMap::mapId == 128) {
        // The characters a grab hides show their heads only, the own character's last.
        for (const auto& c : players)
            if (c && c->isHidden) guard::run("Char paint head", [&] { c->paintHead(g, c->x, c->y, 0); });
        if (const auto me = Char::me(); me->isHidden) guard::run("Char paint head", [&] { me->paintHead(g, me->x, me->y, 0); });
    }
    guard::run("GameScr paint scenery 2", [&] { paintBlendLayer(g, 2); });
    // The talk button over a nearby player, at its screen place.
    if (const auto& talk = Char::me()->quickMenuCommand; talk && GameCanvas::isTouch) {
        const auto& img = ScreenBase::pressedButton == 20 ? imgChat2 : imgChat;
        // Adding the camera cancels the translation in force: a button at screen x 50 with the
        // camera at 300 is drawn at 350, which lands on 50 again.
        if (img) g.drawImage(img, talk->x + cameraX, talk->y + cameraY, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
    guard::run("GameScr paint weather back", [&] { BgEffect::paintBack(g); });
    guard::run("GameScr paint skill effects back", [&] { SkillEffectList::backLayer.paint(g); });
    guard::run("GameScr paint ground markers", [&] { PopupBase::paintList(g, PopupBase::groundMarkers); });
    guard::run("GameScr paint ship holes", [&] { ShipEffect::paintAllHoles(g); });
    // Bodies here and names further down hang on the same flag, so a map still loading shows
    // neither.
    if (!Char::mapLoading) paintNpcs(g);
    // Shifted down by the map offset: the characters' shadows, effects of layer 2, the monsters,
    // the ships, the other characters, the own character, the skill frames and the items on the
    // ground.
    g.translate(0, GameCanvas::mapOffsetY);
    paintCharShadows(g);
    guard::run("GameScr paint effects 2", [&] { EffectList::paintLayer2(g); });
    for (const auto& m : mobs)
        if (m) guard::run("Mob paint", [&] { m->paint(g); });
    guard::run("GameScr paint ships", [&] { ShipEffect::paintAll(g); });
    // An open shop hides the other characters only; the own character is painted after them, and
    // so over them.
    if (!shopHidesPlayers())
        for (const auto& c : players)
            if (c) guard::run("Char paint", [&] { c->paint(g); });
    guard::run("Char paint", [&] { Char::me()->paint(g); });
    guard::run("GameScr paint skill frames", [&] { paintSkillFrames(g); });
    for (const auto& item : groundItems)
        if (item) guard::run("GroundItem paint", [&] { item->paint(g); });
    // Must mirror the shift made before the shadows, or all later layers would sit too low by the
    // map offset.
    g.translate(0, -GameCanvas::mapOffsetY);
    guard::run("GameScr paint splashes", [&] { paintSplashes(g); });
    guard::run("GameScr paint world popups", [&] { paintWorldPopups(g); });
    if (!GameCanvas::lowGraphics)
        guard::run("GameScr paint detail popups", [&] { PopupBase::paintList(g, PopupBase::detailPopups); });
    guard::run("GameScr paint front popups", [&] { PopupBase::paintList(g, PopupBase::frontPopups); });
    guard::run("GameScr paint scenery 3", [&] { paintBlendLayer(g, 3); });
    if (!Char::mapLoading) paintNpcNames(g);
    guard::run("GameScr paint effects 3", [&] { EffectList::paintLayer3(g); });
    guard::run("GameScr paint bubbles", [&] { paintBubbles(g); });
    guard::run("GameScr paint skill effects middle", [&] { SkillEffectList::middleLayer.paint(g); });
    guard::run("GameScr paint skill effects front", [&] { SkillEffectList::frontLayer.paint(g); });
    guard::run("GameScr paint weather front", [&] { BgEffect::paintFront(g); });
    // These layers come after the bubbles, skill effects and weather, so only the labels cover
    // them.
    for (int32_t layer = 4; layer <= 6; ++layer) paintBlendLayer(g, layer);
    guard::run("GameScr paint labels", [&] { WorldPopup::paintAll(g); });
}

void GameScr::paintBubbles(DrawContext& g) {
    // Sets the bubble at the top of the character's height. NPC bubbles are raised further by the
    // map offset, those of characters are not.
    const auto bubbleOf = [&](const Char& c, int32_t lift) {
        if (c.bubbles) c.bubbles->paint(g, c.x, c.y - c.height - lift, c.facing);
    };
    for (const auto& n : npcs)
        if (n) bubbleOf(*n, GameCanvas::mapOffsetY);
    for (const auto& c : players)
        if (c) bubbleOf(*c, 0);
    bubbleOf(*Char::me(), 0);
}

// Works in map coordinates under the camera. The bar and the sparks are independent: code 100
// hides the bar, while eventFlag alone drives the animation.
void GameScr::paintEventBar(DrawContext& g) {
    if (TileMap::mapId != 120) return;
    const int32_t cx = TileMap::pixelWidth / 2;
    if (eventCode != 100 && imgHpLost) {
        g.drawImage(imgHpLost, cx, 220, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        const int32_t w = DrawContext::imageWidth(imgHp);
        // The code serves as a percentage of the image width: with an image 80 wide, code 25 clips
        // to 20 pixels from the left edge.
        g.setClip(cx - w / 2, 215, int32_t(eventCode) * w / 100, 10);
        g.drawImage(imgHp, cx, 220, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        // The origin is at the camera here, so a clip starting at (cameraX, cameraY) is the
        // visible view again.
        g.setClip(cameraX, cameraY, GameCanvas::width, GameCanvas::height);
    }
    if (!eventFlag) return;
    // The event's sparks and rising lights, then its white burst, counted in painted frames.
    ++eventTicks;
    const int32_t tick = GameCanvas::gameTick;
    if (tick % 3 == 0) EffectList::add(std::make_shared<Effect>(19, GameUtil::randomBetween(cx - 50, cx + 50), 340, 2, 1, -1));
    if (tick % 15 == 0)
        EffectList::add(std::make_shared<Effect>(18, GameUtil::randomBetween(cx - 5, cx + 5), GameUtil::randomBetween(300, 320),
                                                 2, 1, -1));
    // The burst starts on the 100th painted frame; ten frames later the event switches itself off
    // and the count returns to 0 for the next one.
    if (eventTicks == 100) startPowerEffect(cx, 300);
    if (eventTicks == 110) {
        eventFlag = false;
        eventTicks = 0;
    }
}

void GameScr::paintCloudRow(DrawContext& g) {
    const auto& img = TileMap::cloudImage;
    if (DrawContext::zoom <= 1 || dragonShown || !img) return;
    const int32_t w = DrawContext::imageWidth(img), h = DrawContext::imageHeight(img);
    // An image 100 wide gives a pitch of 150, so a map of 1200 pixels gets 8 clouds. A map
    // narrower than one pitch still gets one.
    const int32_t n = std::max(1, TileMap::pixelWidth / (w + 50));
    for (int32_t i = 0; i < n; ++i) {
        // Half the camera is subtracted on top of the translation already in force, so scrolling
        // by 100 pixels moves the clouds 150 on screen, faster than the map behind them.
        const int32_t x = i * (w + 50) - cameraX / 2 + 100;
        if (x + w < cameraX || x > cameraX + GameCanvas::width || h - 20 < cameraY) continue;
        g.drawImage(img, x, -20, 0);
    }
}


// Expects the origin at the screen's corner. The resets between painters keep one painter's clip
// from cutting the next.
void GameScr::paintScreenLayer(DrawContext& g) {
    SystemUtil::paintFloatingTexts(g);
    paintNpcArrow(g);
    if (!isLoadingMap && pveBarShown == 1 && !(GameCanvas::panel && GameCanvas::panel->isShown)) paintInfoBox(g);
    resetClip(g);
    paintExpBar(g);
    // During a map change only the floating texts, the NPC arrow and the experience bar are
    // painted.
    if (isLoadingMap) return;
    ModSettings::getInstance().drawOverlay(g);
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if ((TileMap::mapId == 127 || TileMap::mapId == 128) && fightBarValue != 0) {
        g.setColor(0x000000);
        g.fillRect(3, 88, 54, 8);
        // The value is the clip width in pixels over a fill of 50: 30 shows 30 red pixels, and
        // anything above 50 looks full.
        g.setClip(5, 90, fightBarValue, 4);
        g.setColor(0xFF0000);
        g.fillRect(5, 90, 50, 4);
        // The label at y 98 lies below the bar's clip, which ends at 94, so the clip has to be
        // widened before it is drawn.
        g.setClip(0, 0, 3000, 3000);
        if (FontStyle::whiteMedium && FontStyle::brownMedium)
            FontStyle::whiteMedium->drawStringShadowed(g, "Gorun", 30, 98, FontStyle::CENTER, *FontStyle::brownMedium);
    }
    paintCharacterFlashes(g);
    resetClip(g);
    paintSkillBar(g);
    resetClip(g);
    if (GameCanvas::isTouch && GameCanvas::isWidthAtLeast240) {
        paintChatButton(g);
        resetClip(g);
    }
    paintBanner(g);
    paintSoftKeyBar(g);
    paintClanMembersOffScreen(g);
    ChatTextField::getInstance().paint(g);
    // The flare shows on one tick in four, so the menu button blinks while a clan message waits.
    if (clanMessagePending && !(GameCanvas::panel && GameCanvas::panel->isShown) && GameCanvas::gameTick % 4 == 0 &&
        cmdMenu && GroundItem::flareImage)
        g.drawImage(GroundItem::flareImage, cmdMenu->x + 15, cmdMenu->y + 30, 0);
    paintPowerEffect(g);
    paintBuffIcons(g);
    paintTimedRows(g);
    paintLuckyNumber(g);
    paintBigNotice(g);
    if (GameCanvas::isNewInterface) HudSideBoxes::paintQuestBox(g);
    if (!isPointerBlocked()) HudSideBoxes::paintChatBox(g);
}

// A return inside the guarded lambda leaves only the lambda, so the context reset at the end also
// follows the white frames. With painting disabled the method leaves before that reset.
void GameScr::paint(DrawContext& g) {
    bubbleSeq = 0;
    if (!paintEnabled) {
        host::Thread::sleepMs(2);
        return;
    }
    guard::run("GameScr paint", [&] {
        paintedEffectCount = 0;
        // An open chat popup holds back the dragon's flash, and its counter, until it closes;
        // blindFlash does not wait.
        if (blindFlash || (dragonFlashPending && !ChatPopup::current)) {
            ++paintCounter;
            if (flashIsWhite()) {
                g.setColor(0xFFFFFF);
                g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
                // Early white frames are nothing but the fill. From 51 on the closing painter adds
                // the own character and parts of the display.
                if (paintCounter < 51) return;
                paintWhiteFlashEnd(g);
                return;
            }
        }
        // Opaque tiles over the whole view, in place (no shake, no lift), hide what comes before
        // them: the frame's clear can be left out.
        if (shakeFrames < 1 && !powerEffectOn && DrawContext::keyboardOffset == 0 &&
            TileMap::coversView(GameCanvas::width, GameCanvas::height))
            g.coverScreen();
        GameCanvas::paintBackground(g);
        GameCanvas::resetDrawContext(g);
        paintClientBackdrop(g);
        // Dimming comes before the map is drawn, so it darkens the background and backdrop while
        // tiles and characters keep their brightness.
        if ((dragonShown || bannerShown) && TileMap::bgTypeId != 3) paintDim(g);
        if (shakeFrames >= 1) {
            // The countdown picks one of four one-pixel offsets: a shake of 2 gives (1, -1), then
            // (-1, -1), then stops.
            g.translate(crossSignX[size_t(shakeFrames % 4)] - cameraX, crossSignY[size_t(shakeFrames % 4)] - cameraY);
            --shakeFrames;
        } else {
            g.translate(-cameraX, -cameraY);
        }
        // Adds a sideways jolt to the camera translation: 3 pixels right on every third tick, 3
        // left on the others.
        if (powerEffectOn) g.translate(GameCanvas::gameTick % 3 != 0 ? -3 : 3, 0);
        paintWorld(g);
        paintEventBar(g);
        if (SystemUtil::clientType != 1 && !GameCanvas::lowGraphics)
            guard::run("GameScr paint fog", [&] { BgEffect::paintFog(g); });
        paintCloudRow(g);
        // Also drops the shake and jolt offsets, so the head-up display stays still while the map
        // trembles.
        resetClip(g);
        paintScreenLayer(g);
        resetClip(g);
        paintBattlefieldBar(g, GameCanvas::width / 2, 0, std::min(GameCanvas::halfWidth, 200));
        if (codePadMarker) guard::run("GameScr paint captcha", [&] { MobCaptcha::paint(g, Char::me()->x, Char::me()->y); });
        guard::run("GameScr paint skill effects top", [&] { SkillEffectList::topLayer.paint(g); });
    });
    GameCanvas::resetDrawContext(g);
}

// Translation goes first because the clip is given relative to the origin. The extra 200 pixels
// lie above the screen only: at height 240 the clip runs from -200 to 240.
void GameScr::resetClip(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, -200, GameCanvas::width, GameCanvas::height + 200);
}

// Centres the box, then corrects it for touch. On a 320 x 240 touch canvas with the game screen
// current, a 140 x 160 request becomes 310 wide at x 5, y 30. A canvas 128 wide or at most 208
// high overrides the requested size.
void GameScr::positionDialog(int32_t w, int32_t h) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    if (W == 128 || H <= 208) {
        w = 126;
        h = 160;
    }
    dialogWidth = w;
    dialogHeight = h;
    dialogY = H / 2 - h / 2;
    dialogX = W / 2 - w / 2;
    if (GameCanvas::isTouch) {
        if (H <= 240) dialogY -= 10;
        if (W >= 320 && instance && GameCanvas::currentScreen == instance) {
            dialogWidth = 310;
            dialogX = W / 2 - 155;
        }
    }
    // Keeps the top edge within reach: at height 128 the centred y of -16 is raised to -10, and
    // above 208 it cannot be negative.
    dialogY = std::max(dialogY, H > 208 ? 0 : H == 208 ? 10 : -10);
}

// ---- the tables the character records read ----

void GameScr::setSkillData(int8_t firstByte, std::vector<std::shared_ptr<SkillOptionTemplate>> options,
                           std::vector<std::shared_ptr<SkillClass>> classes) {
    // All three values are replaced together, so the class and option tables come from the same
    // data set. Whoever still holds an old entry keeps it alive.
    skillDataByte = firstByte;
    skillOptionTemplates = std::move(options);
    skillClasses = std::move(classes);
}

void GameScr::setItemOptionTemplates(std::vector<std::shared_ptr<ItemOptionTemplate>> options) {
    itemOptionTemplates = std::move(options);
}

// Stored as it comes, without sorting; the ascending order has to be in the caller's list.
void GameScr::setPowerLevels(std::vector<int64_t> thresholds) { powerLevels = std::move(thresholds); }

void GameScr::setFlagIcons(std::vector<std::shared_ptr<FlagImage>> icons) {
    // The new list is in place before any icon is applied. Null entries keep their position but
    // are skipped.
    flagIcons = std::move(icons);
    for (size_t i = 0; i < flagIcons.size(); ++i) {
        const auto& f = flagIcons[i];
        if (!f) continue;
        GameUtil::debugLog("i: " + std::to_string(i) + "  cflag: " + std::to_string(f->cflag) +
                           "   IDimageFlag: " + std::to_string(f->IDimageFlag));
        Char::applyFlagIcon(f->cflag, f->IDimageFlag);
    }
}

// Null means either an index outside the table or an empty entry, so one check by the caller
// covers both.
std::shared_ptr<SkillClass> GameScr::skillClassAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= skillClasses.size()) return nullptr;
    return skillClasses[static_cast<size_t>(index)];
}

// Clears the map's other characters along with the tables. Only the references held here are
// dropped; objects shared elsewhere live on.
void GameScr::resetRecordTables() {
    players.clear();
    itemOptionTemplates.clear();
    skillOptionTemplates.clear();
    skillClasses.clear();
    skillDataByte = 0;
    powerLevels.clear();
    flagIcons.clear();
}

// ---- the monsters, the items on the ground and the darts ----

std::shared_ptr<Mob> GameScr::findMob(int32_t mobId) {
    // The returned pointer shares ownership, so the monster stays valid for the caller even after
    // it leaves the list.
    for (const auto& m : mobs)
        if (m && m->mobId == mobId) return m;
    return nullptr;
}

