/*
 * Runs the character creation form: it lays out the form, loads the scenery behind it, follows
 * keys and taps, and sends the finished choice to the server. The name field, the two chosen
 * indexes and the focused row are class-level, so they are shared with whatever instance exists.
 * updateKey() changes them, paint() reads them to draw the name, figure and backdrop, and
 * onAction() checks the name and sends them. The constructor must run before any other instance
 * method, because it creates the name field they use untested.
 */
#include "core/CreateChar.h"

#include <algorithm>
#include <exception>
#include <string>

#include "auto/ModSettings.h"
#include "base/DebugLog.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/ResourceData.h"
#include "base/StaticTables.h"
#include "base/Utf8.h"
#include "core/Command.h"
#include "core/FigurePainter.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "media/TransformCodes.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "world/BgItem.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// Wraps a single step past either end: -1 becomes 2 and 3 becomes 0. It is no modulo, since 4 also
// becomes 0.
int32_t wrap3(int32_t v) { return v < 0 ? 2 : v > 2 ? 0 : v; }

bool keyboardVisible() { return TextInput::keyboard && TextInput::keyboard->visible(); }

// Falls back to 3 while no names are loaded; a count of 0 would let a step to the left from planet
// 0 store -1.
int32_t planetCount() {
    const int32_t n = int32_t(TextTable::planetNames().size());
    return n > 0 ? n : 3;
}

}  // namespace

CreateChar& CreateChar::getInstance() {
    if (!instance) instance = std::make_shared<CreateChar>();
    return *instance;
}

// Both indexes are wrapped before the lookup, so planet 1 with look 2 gives head 32, and planet 3
// reads the row of planet 0.
int32_t CreateChar::headOf(int32_t planet, int32_t look) {
    return headTable[size_t(wrap3(planet))][size_t(wrap3(look))];
}

CreateChar::CreateChar() {
    figureLift = 45;
    loadBackdrops();
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    formX = (W - 160) / 2;
    formY = (H - 160) / 2;
    // On a short canvas the frame, from formY - 60, would start above the screen: it starts at the
    // top instead and ends above the soft keys (in whole tiles of 10).
    if (formY - 60 < 2) formY = 62;
    // With soft keys 24 high, a canvas 240 high gets formY 62 and a frame top of 2, so 240 - 24 -
    // 1 - 2 = 213 is cut to 210. At 320 the room is 275, and the cap of 220 applies.
    frameHeight = std::min(220, (H - ScreenBase::softKeyHeight - 1 - (formY - 60)) / 10 * 10);
    figureX = W / 2;
    figureY = formY + 70;
    if (W <= 200) {
        GameScr::positionDialog(128, 100);
        GameScr::dialogY = 10;
        GameScr::dialogX = (W - 128) / 2;
        // The two changes cancel out in figureY + figureLift, so the figure keeps its place while
        // the look arrows, placed from figureY alone, move down by 15.
        figureY += 15;
        figureLift -= 15;
    }
    nameField = std::make_unique<TextInput>();
    nameField->w = W < 200 ? 60 : 160;
    nameField->h = ScreenBase::textFieldHeight + 2;
    nameField->title = TextTable::text(85);
    nameField->placeholder = TextTable::text(85);
    nameField->showInputInKeyboard = true;
    nameField->x = formX;
    nameField->y = formY - 30;
    nameFieldY = nameField->y;
    nameField->focused = !GameCanvas::isTouch;
    nameField->setInputMode(TextInput::INPUT_TEXT);
    planetIndex = 1;
    lookIndex = 0;
    cmdCenter = std::make_shared<Command>(TextTable::createNew(), this, 8000);
    cmdLeft = std::make_shared<Command>(TextTable::close(), this, 8001);
    if (!GameCanvas::isTouch) cmdRight = nameField->deleteCommand;
    planetFont = FontStyle::brownMedium;
}

CreateChar::~CreateChar() = default;

// ---------------------------------------------------------------- backdrop

void CreateChar::loadBackdrops() {
    // Leaves the lists untouched in low graphics; paint() skips the scenery under the same
    // setting.
    if (GameCanvas::lowGraphics) return;
    for (size_t planet = 0; planet < backdropMaps.size(); ++planet) {
        // The list is in place before the file is read, so a failure halfway keeps the items read
        // so far.
        StaticTables::backdropObjects[planet] = std::make_shared<ObjectList<std::shared_ptr<BgItem>>>();
        try {
            loadBackdrop(planet);
        } catch (const std::exception& e) {
            // Without its scenery file the screen works as it is.
            DebugLog::log(std::string("CreateChar backdrop: ") + e.what());
            // One failure ends the whole loop. Later planets may then have no list at all, which
            // is why paint() tests the pointer.
            return;
        }
    }
}

void CreateChar::loadBackdrop(size_t planet) {
    auto& list = *StaticTables::backdropObjects[planet];
    ResourceData r(Main::res + "/mymap/mapTable" + std::to_string(backdropMaps[planet]));
    const int32_t count = r.readShort();
    for (int32_t i = 0; i < count; ++i) {
        // Each record is three shorts: template id, then column and row in tiles. All three are
        // read before an unknown template is skipped, or the next record would start in the wrong
        // place.
        const int16_t templateId = r.readShort();
        const int16_t tx = r.readShort();
        const int16_t ty = r.readShort();
        const auto tmpl = TileMap::findSceneryTemplate(templateId);
        if (!tmpl) continue;
        auto item = std::make_shared<BgItem>();
        item->templateId = tmpl->templateId;
        item->imageId = tmpl->imageId;
        item->offsetX = tmpl->offsetX;
        item->offsetY = tmpl->offsetY;
        item->layer = tmpl->layer;
        // Tiles become map pixels: with a tile size of 24, column 5 lands at 120.
        item->posX = tx * TileMap::tileSize;
        item->posY = ty * TileMap::tileSize;
        list.add(item);
        const std::string key = std::to_string(item->imageId);
        // Pictures are stored by image id, so items that share one load it once.
        if (!BgItem::imageStore.get(key)) {
            // One more try when the store step fails.
            for (int attempt = 0; attempt < 2; ++attempt) {
                try {
                    auto image = GameCanvas::loadImageX4("/mapBackGround/" + key + ".png");
                    if (!image) {
                        const int32_t black = 0;
                        BgItem::imageStore.put(key, Image::createRGBImage({&black, 1}, 1, 1, true));
                        RequestSender::getInstance().requestSceneryImage(item->imageId);
                    } else {
                        BgItem::imageStore.put(key, std::move(image));
                    }
                    break;
                } catch (const std::exception&) {
                    // The second attempt decides; a scenery item without its picture draws nothing.
                }
            }
            if (!BgItem::loadedImageIds.contains(key)) BgItem::loadedImageIds.add(key);
        }
        if (!BgItem::isImageInUse(key)) BgItem::usedImageIds.add(key);
        item->prepareTint();
    }
}

// ---------------------------------------------------------------- screen operations

void CreateChar::show() {
    LoginScr::waitingForServer = false;
    if (GameCanvas::menu) GameCanvas::menu->showing = false;
    GameCanvas::endDialog();
    GameCanvas::loadBackground(2);
    ScreenBase::show();
    // Replaces the constructor's fixed start with a random one. Lookups by these indexes go
    // through wrap3(), so a 3 would count as 0.
    planetIndex = GameUtil::randomBetween(0, 3);
    lookIndex = GameUtil::randomBetween(0, 3);
    // paint() draws nothing while this flag is set, so it has to be cleared for the form to
    // appear.
    Char::waitingForServer = false;
    ServerSelectScr::idleTicks = 0;
}

void CreateChar::update() {
    if (++tick > 30) tick = 0;
    // Ticks run from 0 to 30. Frame 0 shows while tick % 15 is 0 to 4 and frame 1 while it is 5 to
    // 14, so tick 4 gives frame 0 and tick 5 gives frame 1.
    animFrame = tick % 15 > 4 ? 1 : 0;
    nameField->update();
    nameField->focused = focusRow == 0;
}

void CreateChar::keyPress(int32_t key) { nameField->keyPressed(key); }

// Handles keys first, then a released pointer, then the soft keys. Clearing the key slots at the
// end makes one press move one step.
void CreateChar::updateKey() {
    auto& kp = GameCanvas::keysPressed;
    const bool pc = Main::isPC;
    const bool up = kp[pc ? 21 : 2], down = kp[pc ? 22 : 8], left = kp[pc ? 23 : 4], right = kp[pc ? 24 : 6];
    if (up) focusRow = focusRow <= 0 ? 2 : focusRow - 1;
    else if (down || kp[16]) focusRow = focusRow >= 2 ? 0 : focusRow + 1;
    const int32_t planets = planetCount();
    switch (focusRow) {
        case 0:
            // The right soft key deletes text only while the name row has the focus; the other
            // rows remove it.
            if (!GameCanvas::isTouch) cmdRight = nameField->deleteCommand;
            nameField->update();
            planetFont = FontStyle::brownMedium;
            break;
        case 1:
            if (left) planetIndex = planetIndex <= 0 ? planets - 1 : planetIndex - 1;
            else if (right) planetIndex = planetIndex >= planets - 1 ? 0 : planetIndex + 1;
            cmdRight.reset();
            planetFont = FontStyle::blueMedium;
            break;
        default:
            if (left) lookIndex = wrap3(lookIndex - 1);
            else if (right) lookIndex = wrap3(lookIndex + 1);
            cmdRight.reset();
            planetFont = FontStyle::brownMedium;
            break;
    }
    // The first matching rectangle wins. The arrow boxes enclose the arrows that paint() centres,
    // such as formX + 10 to formX + 33 around the one at formX + 20, so both must move together.
    // Where a branch sets no font, the switch above does so from focusRow on the next call.
    if (GameCanvas::releasePending) {
        const auto in = [](int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isPointerIn(x, y, w, h); };
        const std::string& planetName = TextTable::planetNames().empty() ? std::string()
                                        : TextTable::planetNames()[size_t(wrap3(planetIndex))];
        const int32_t tw = FontStyle::brownMedium->getWidth(planetName);
        if (in(nameField->x, nameField->y, nameField->w, nameField->h)) {
            focusRow = 0;
            planetFont = FontStyle::brownMedium;
        } else if (in((GameCanvas::width - tw) / 2 - 10, formY + 20, tw + 10, FontStyle::brownMedium->getHeight() + 10)) {
            focusRow = 1;
            planetFont = FontStyle::blueMedium;
        } else if (in(formX + 40, formY + 80, 80, 80)) {
            focusRow = 2;
            planetFont = FontStyle::brownMedium;
        } else if (in(formX + 10, formY + 25, 23, 26)) {
            focusRow = 1;
            planetIndex = planetIndex <= 0 ? planets - 1 : planetIndex - 1;
        } else if (in(formX + 130, formY + 25, 23, 26)) {
            focusRow = 1;
            planetIndex = planetIndex >= planets - 1 ? 0 : planetIndex + 1;
        } else if (in(formX + 10, figureY + 20, 23, 26)) {
            focusRow = 2;
            lookIndex = wrap3(lookIndex - 1);
        } else if (in(formX + 130, figureY + 20, 23, 26)) {
            focusRow = 2;
            lookIndex = wrap3(lookIndex + 1);
        }
    }
    // While the on-screen keyboard is up the soft keys are neither handled here nor drawn by
    // paint().
    if (!keyboardVisible()) ScreenBase::updateKey();
    GameCanvas::clearKeysHeld();
    GameCanvas::clearKeysPressed();
}

void CreateChar::paintFigure(DrawContext& g) {
    const size_t planet = size_t(wrap3(planetIndex));
    FigurePainter::paint(g, headOf(planetIndex, lookIndex), legTable[planet], bodyTable[planet], animFrame, figureX,
                         figureY + figureLift);
}

// Sets the position that updateKey() also uses for its tap test. On a PC the field keeps the
// constructor's place. Elsewhere, with a field 22 high, y is 100 - 22 - 45 + 5 = 38 on a wide
// canvas and 110 - 22 - 60 + 5 = 33 on a tall one.
void CreateChar::placeNameField() {
    if (Main::isPC) {
        nameField->y = nameFieldY;
        return;
    }
    const int32_t h = nameField->h;
    const bool wide = GameCanvas::width > GameCanvas::height;
    nameField->y = wide ? 100 - h - 45 + 5 : 110 - h - 60 + 5;
    if (DrawContext::keyboardOffset != 0 && wide) {
        int32_t bodyDy = 0;
        // A missing body part or picture index leaves the correction at 0, so the field still gets
        // a position.
        if (const auto body = GameScr::partById(bodyTable[size_t(wrap3(planetIndex))])) {
            const size_t index = size_t(Char::FRAME_TABLE[0][2][0]);
            if (index < body->images.size()) bodyDy = body->images[index].dy;
        }
        // On a wide canvas with the keyboard shifting the view, the field follows the figure. With
        // dialogY 0, a body offset of -10 and a lift of 45, k is 105 + 0 - 10 + 45 = 140, and a
        // field 22 high goes to 88.
        const int32_t k = (GameCanvas::width == 128 ? 75 : 105) + GameScr::dialogY + bodyDy + figureLift;
        nameField->y = k - h - 35 + 5;
    }
}

void CreateChar::paint(DrawContext& g) {
    if (Char::waitingForServer) return;
    GameCanvas::paintBackground(g);
    GameCanvas::resetDrawContext(g);
    // An open dialog hides the form but not the background, and the soft keys below are still
    // painted.
    if (!GameCanvas::currentDialog) {
        WorldPopup::paintFrame(g, formX - 20, formY - 60, 200, frameHeight, -1, true);
        const auto& names = TextTable::planetNames();
        if (!names.empty())
            planetFont->drawString(g, names[size_t(wrap3(planetIndex)) % names.size()], GameCanvas::width / 2, formY + 30,
                                   FontStyle::CENTER);
        const auto& arrow = GameScr::imgArrow3;
        g.drawRegion(arrow, 0, 0, 13, 16, TransformCodes::TRANSFORM_ROTATE_180, formX + 20, formY + 35, kCentre);
        g.drawRegion(arrow, 0, 0, 13, 16, TransformCodes::TRANSFORM_NONE, formX + 140, formY + 35, kCentre);
        // Painted before the figure and at the same point, so the figure stands on top of it.
        g.drawImage(TileMap::shadowImage, figureX, figureY + figureLift, kCentre);
        // An exception from the figure is logged and swallowed here, so the arrows, the name field
        // and the soft keys still appear.
        try {
            paintFigure(g);
        } catch (const std::exception& e) {
            guard::report("CreateChar.paintFigure", e.what());
            ModSettings::fileLog(std::string("Error at paint CreateChar: ") + e.what() + " --- ");
        }
        g.drawRegion(arrow, 0, 0, 13, 16, TransformCodes::TRANSFORM_ROTATE_180, formX + 20, figureY + 30, kCentre);
        g.drawRegion(arrow, 0, 0, 13, 16, TransformCodes::TRANSFORM_NONE, formX + 140, figureY + 30, kCentre);
        if (!GameCanvas::lowGraphics) {
            if (const auto& list = StaticTables::backdropObjects[size_t(wrap3(planetIndex))]) {
                // Scenery stands in map pixels, seen through the game camera.
                g.translate(-GameScr::cameraX, -GameScr::cameraY);
                for (const auto& item : *list)
                    if (item && item->imageId != -1 && item->layer == 3) item->paintItem(g);
                // Undoes the camera shift; without it the name field would be drawn in map
                // coordinates.
                GameCanvas::resetDrawContext(g);
            }
        }
        placeNameField();
        nameField->paint(g);
        // Gives the soft keys the full canvas, whatever clip the field left behind.
        g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    }
    if (!keyboardVisible()) ScreenBase::paint(g);
}

void CreateChar::onAction(int32_t actionId, const std::any& /*argument*/) {
    switch (actionId) {
        case 8000: {
            const std::string name = nameField->text;
            // Counts characters, not bytes, and accepts 5 to 15. "Đăng" takes 6 bytes but has 4
            // characters, so it is refused as too short.
            const int32_t length = utf8::length(name);
            if (name.empty()) {
                GameCanvas::showOkDialog(TextTable::text(81));
            } else if (length < 5) {
                GameCanvas::showOkDialog(TextTable::text(82));
            } else if (length >= 16) {
                GameCanvas::showOkDialog(TextTable::text(83));
            } else {
                NoticeBox::showWait();
                // The server gets the head id, not the look index: planet 1 with look 2 is sent as
                // 1 and 32.
                RequestSender::getInstance().createCharacter(name, int8_t(wrap3(planetIndex)),
                                                             int8_t(headOf(planetIndex, lookIndex)));
            }
            break;
        }
        case 8001:
            // A guest is asked first and leaves only through 10019; anyone else is disconnected at
            // once.
            if (GameCanvas::loginScr && GameCanvas::loginScr->guestMode) {
                GameCanvas::showDialog(TextTable::text(429), std::make_shared<Command>(TextTable::yesLabel(), this, 10019),
                                       std::make_shared<Command>(TextTable::noLabel(), this, 10020));
            } else {
                GameSession::getInstance().close();
                if (GameCanvas::loginScreen) GameCanvas::loginScreen->show();
            }
            break;
        case 10019:
            GameSession::getInstance().close();
            GameCanvas::endDialog();
            if (GameCanvas::loginScreen) GameCanvas::loginScreen->show();
            break;
        case 10020: GameCanvas::endDialog(); break;
        default: break;
    }
}

// Drops the field and the instance together, because the screen uses the field without testing it.
// The next getInstance() builds both again.
void CreateChar::resetState() {
    creationPending = false;
    nameField = {};
    planetIndex = 1;
    lookIndex = 0;
    focusRow = 0;
    instance = {};
}
