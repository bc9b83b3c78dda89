/*
 * Rebuilds the world around the player from one long map message and fills the tables such maps
 * draw on. The sections carry counts but no lengths, so each reader must take exactly its own
 * bytes from the shared reader, in order, even for objects it then drops. The results go into the
 * static state of TileMap, GameScr, Char, BgItem and the effect lists. Identity, grid and objects
 * must be in place before the after-load step sets up the screen and background. The grid message
 * and the data set readers fill locals first and replace the former state in one go.
 */
#include "dispatch/MapHandlers.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/MobHandlers.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Log.h"
#include "media/TextTable.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/MapExit.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/MagicTree.h"
#include "world/Npc.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

// Smallest record of each section, for the count checks (amounts of 4 bytes at least).
constexpr int32_t kMonsterBytes = 5 + 1 + 1 + 4 + 1 + 4 + 2 + 2 + 1 + 1 + 1;
constexpr int32_t kNpcBytes = 1 + 2 + 2 + 1 + 2;
// Twelve bytes: the radius is left out because only items of owner -2 carry it, and the bound
// needs the smallest record.
constexpr int32_t kGroundItemBytes = 2 + 2 + 2 + 2 + 4;
constexpr int32_t kSceneryBytes = 6;
constexpr int32_t kEffectEntryBytes = 4;

// With low graphics the scenery and effect entries are read and dropped, except on the arena maps
// and maps 45 to 48.
bool dropsSceneryAndEffects() {
    // TileMap::mapId must already be the new map's, so setIdentity has to run before the scenery
    // and effect sections.
    const int32_t m = TileMap::mapId;
    return GameCanvas::lowGraphics && !TileMap::isArenaMap() && !(m >= 45 && m <= 48);
}

// "a.b.c...": up to max decimal numbers; none when any piece is not a number.
std::optional<std::vector<int32_t>> decimals(std::string_view text, size_t max) {
    std::vector<int32_t> out;
    size_t start = 0;
    // The loop ends without a result when a dot follows the last number allowed: with max 1, "3"
    // gives {3} but "3.1" gives none.
    while (out.size() < max) {
        const size_t dot = text.find('.', start);
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Empty pieces ("1..2", a trailing dot, an empty text), trailing letters ("12a") and
        // values beyond 32 bits fail here, so a caller gets the full list or nothing.
        if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
        out.push_back(value);
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
    return std::nullopt;
}

// A point effect "id.layer.x.y[.loops.passesPerLoop[.kind[.loopFrom.loopTo]]]".
void addPointEffect(const std::string& value) {
    const auto n = decimals(value, 9);
    if (!n || n->size() < 4) {
        host::Log::warning("map effect entry is not a list of numbers: " + value.substr(0, 40));
        return;
    }
    const auto& v = *n;
    // Loops and passes count only as a pair: five numbers leave the defaults -1 and 1, as four do.
    // The loop range below is paired too, so an eighth number without a ninth is ignored.
    const int32_t loops = v.size() >= 6 ? v[4] : -1;
    const int32_t passes = v.size() >= 6 ? v[5] : 1;
    // The text has the layer before the position, the constructor after it: "12.1.300.240.5.2"
    // becomes id 12, x 300, y 240, layer 1, 5 loops and 2 passes.
    auto effect = std::make_shared<Effect>(v[0], v[2], v[3], v[1], loops, passes);
    if (v.size() >= 7) effect->kind = v[6];
    if (v.size() >= 9) {
        effect->loopFrom = v[7];
        effect->loopTo = v[8];
    }
    EffectList::add(std::move(effect));
}

void bgReset(Message&) { GameCanvas::resetBackground(); }

}  // namespace

// ---------------------------------------------------------------- the map change

void MapHandlers::readMapChange(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("map identity");
    // Unsigned, so map ids from 128 to 255 do not turn negative.
    const int32_t mapId = r.readUnsignedByte();
    const int8_t planet = r.readByte();
    const int8_t tileSet = r.readByte();
    const int8_t bgType = r.readByte();
    r.readByte();  // the map kind, not used by the client
    std::string name = bounded::userText(r);
    const int8_t zone = r.readByte();
    TileMap::setIdentity(mapId, planet, tileSet, bgType, std::move(name), zone);
    Controller::markStep("map file");
    TileMap::loadMapFile(mapId);
    // The map left behind takes its monsters, NPCs, players, items, popups and ships along.
    GameScr::clearMapObjects();

    // The monster, NPC and ground item sections only add to their lists, so the clearing above has
    // to come first; done later it would wipe the new map's objects.
    Controller::markStep("own position");
    readOwnPosition(m);
    Controller::markStep("exits");
    readExits(m);
    Controller::markStep("monsters");
    readMonsters(m);
    Controller::markStep("npcs");
    readNpcs(m);
    Controller::markStep("ground items");
    readGroundItems(m);
    Controller::markStep("scenery");
    readSceneryItems(m);
    Controller::markStep("effect entries");
    readEffectEntries(m);
    Controller::markStep("background variant");
    TileMap::bgVariant = r.readByte();
    const int8_t arrivalKind = r.readByte();
    Char::mapLoading = false;

    Controller::markStep("after load");
    // Runs while the message still holds one byte, the backdrop flag, so nothing in the after-load
    // step may count on blackBackdrop being the new map's.
    afterMapLoad(arrivalKind);
    Controller::markStep("black backdrop");
    TileMap::blackBackdrop = r.readByte() != 0;
    // The automation steps from the first map on; its own end of the map load follows.
    ModSettings::getInstance().modsReady = true;
    XmapChat::onMapLoaded();
}

// The position has to be set before the after-load step, where the camera, the test for an arrival
// ship and the ship's own place depend on it.
void MapHandlers::readOwnPosition(Message& m) {
    DataReader& r = m.reader();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    Char::me()->placeOnMap(x, y);
}

void MapHandlers::readExits(Message& m) {
    // The list is the current map's: the exits of the map left behind go with it.
    TileMap::waypoints.clear();
    // Their labels go with them: the label list follows the exit list.
    WorldPopup::popups.clear();
    MapExit::readExits(m.reader());
}

// Numbers the records from 0 in message order; MobHandlers::monsterOfMap takes that index as the
// monster's id and also derives its facing and spread from it.
void MapHandlers::readMonsters(Message& m) {
    DataReader& r = m.reader();
    Mob::mapTemplates.clear();
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kMonsterBytes);
    for (int32_t i = 0; i < n; ++i) {
        // Each field is read in its own statement because C++ does not fix the order in which call
        // arguments are evaluated. Only the last field, the big flag, can be read inside the call.
        const bool flagA = r.readBool();
        const bool isRooted = r.readBool();
        const bool flagB = r.readBool();
        const bool isFrozen = r.readBool();
        const bool isBound = r.readBool();
        const int8_t templateId = r.readByte();
        const int8_t attribute = r.readByte();
        const int64_t hp = m.readAmount();
        const int8_t level = r.readByte();
        const int64_t maxHp = m.readAmount();
        const int16_t x = r.readShort();
        const int16_t y = r.readShort();
        const int8_t status = r.readByte();
        const int8_t eliteLevel = r.readByte();
        GameScr::mobs.add(MobHandlers::monsterOfMap(i, flagA, isRooted, flagB, isFrozen, isBound, templateId, attribute,
                                                    hp, level, maxHp, x, y, status, eliteLevel, r.readBool()));
    }
}

void MapHandlers::readNpcs(Message& m) {
    DataReader& r = m.reader();
    // The magic tree (template 4) and the NPCs a task hides come with the NPCs.
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kNpcBytes);
    auto& screen = GameScr::getInstance();
    // Dropped before the loop, so a map without template 4 does not keep the tree of the previous
    // map.
    screen.magicTree.reset();
    for (int32_t i = 0; i < n; ++i) {
        const int8_t state = r.readByte();
        const int16_t x = r.readShort();
        const int16_t y = r.readShort();
        const int8_t templateId = r.readByte();
        const int16_t avatarId = r.readShort();
        if (templateId == 4) {
            // One object with two holders: the screen's magicTree and the NPC list share it. Like
            // a plain NPC it stands 3 below the y sent, 240 becoming 243.
            auto tree = std::make_shared<MagicTree>(i, state, x, y + 3, templateId, avatarId);
            screen.magicTree = tree;
            GameScr::npcs.add(std::move(tree));
            RequestSender::getInstance().magicTreeRequest(2);
            continue;
        }
        GameScr::npcs.add(std::make_shared<Npc>(i, state, x, y + 3, templateId, avatarId));
    }
}

void MapHandlers::readGroundItems(Message& m) {
    DataReader& r = m.reader();
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kGroundItemBytes);
    for (int32_t i = 0; i < n; ++i) {
        const int16_t itemMapId = r.readShort();
        const int16_t templateId = r.readShort();
        const int16_t x = r.readShort();
        const int16_t y = r.readShort();
        const int32_t ownerId = r.readInt();
        // The two radius bytes exist only for owner -2; reading them for another owner would shift
        // every later record.
        const int16_t radius = ownerId == -2 ? r.readShort() : int16_t(0);
        // An id already listed is not added again (ids stay in step with the server's).
        MobHandlers::addGroundItem(GroundItem::place(ownerId, itemMapId, templateId, x, y, radius));
    }
}

void MapHandlers::readSceneryItems(Message& m) {
    DataReader& r = m.reader();
    BgItem::clearMapItems();
    const int32_t n = bounded::count(r, r.readShort(), kSceneryBytes);
    const bool drop = dropsSceneryAndEffects();
    for (int32_t i = 0; i < n; ++i) {
        // Read even when the record is dropped, because the effect entries start right after the
        // last one.
        const int16_t templateId = r.readShort();
        const int16_t column = r.readShort();
        const int16_t row = r.readShort();
        if (!drop) BgItem::placeOnMap(templateId, column, row, i);
    }
    BgItem::dropUnusedImages();
}

void MapHandlers::readEffectEntries(Message& m) {
    DataReader& r = m.reader();
    // Cleared even when the new map sends no entries, so the effects and fog of the previous map
    // end here.
    EffectList::effects.clear();
    BgEffect::effects.clear();
    Effect::pointDataIds.clear();
    BgEffect::fogEnabled = false;
    const int32_t n = bounded::count(r, r.readShort(), kEffectEntryBytes);
    const bool drop = dropsSceneryAndEffects();
    for (int32_t i = 0; i < n; ++i) {
        const std::string key = r.readUTF();
        const std::string value = r.readUTF();
        if (drop) continue;
        // Level 0 or lower shows both kinds, level 1 only "beff", level 2 and above neither.
        // Entries with other keys are read and ignored.
        if (key == "eff" && TabPanel::graphicsLevel < 1) {
            addPointEffect(value);
        } else if (key == "beff" && TabPanel::graphicsLevel <= 1) {
            const auto type = decimals(value, 1);
            if (type) BgEffect::add((*type)[0]);
            else host::Log::warning("background effect entry is not a number: " + value.substr(0, 40));
        }
    }
}

// ---------------------------------------------------------------- after the map is read

void MapHandlers::afterMapLoad(int8_t arrivalKind) {
    TileMap::reloadTileImagesIfNeeded();
    TileMap::applyTileTypes(TileMap::tileSetId);
    setUpGameScreen();
    GameCanvas::loadBackground(TileMap::bgTypeId);
    const auto me = Char::me();
    // A ship appears only for a character placed at the very top, y 10 or less; kinds 0 and 2 come
    // without one.
    if (arrivalKind != 0 && arrivalKind != 2 && me->y <= 10) {
        // Kind 1 takes the ship from the character's race; another kind, such as 3, is passed on
        // as it is.
        const int32_t kind = arrivalKind == 1 ? me->race : arrivalKind;
        ShipEffect::addShip(std::make_shared<ShipEffect>(me->x, me->y, me->headId, me->facing, 1, true, kind));
        me->inTransport = true;
    }
    NoticeBox::show(TileMap::mapName, TextTable::text(211) + " " + std::to_string(TileMap::zoneId), 30);
    GameCanvas::isLoadingMap = false;
}

void MapHandlers::setUpGameScreen() {
    TileMap::loadWaterImages();
    // ---- the game screen's map entry ----
    GameScr& screen = GameScr::getInstance();
    screen.autoActionDelay = 0;
    if (GameScr::infoBox) GameScr::infoBox->shown = false;
    if (GameScr::chatBox) GameScr::chatBox->shown = false;
    GameScr::holdCountdown = 0;
    // The last show's flag is cleared here; the parts and images are read again unless the map is
    // entered again from the world map (whose picture is still loaded).
    GameScr::mapJustEntered = false;
    if (TileMap::worldMapPlanet == 255) GameScr::loadPartsAndImages();
    GameScr::loadCamera(-1, -1);
    Char& me = *Char::me();
    // The old map's monsters, NPCs, players and items have left the lists; a kept focus would go
    // on pointing at one of them.
    me.focusMob.reset();
    me.focusNpc.reset();
    me.focusChar.reset();
    me.focusItem.reset();
    me.moveTarget.reset();
    GameCanvas::clearPointer();
    screen.initHud();
    screen.shownHp = me.hp;
    screen.shownKi = me.mp;
    // Comes last, since the ready request that goes with it must not leave before the set-up above
    // is done.
    screen.show();
    // ---- end of the game screen's map entry ----
}

// ---------------------------------------------------------------- the server's grid

void MapHandlers::readMapTemplate(Message& m) {
    DataReader& r = m.reader();
    const int32_t w = r.readUnsignedByte();
    const int32_t h = r.readUnsignedByte();
    // Checked before the grid is sized: 40 x 30 needs 1200 bytes still in the message. The largest
    // product, 255 x 255 = 65025, fits the int.
    if (w * h > r.available()) throw ReadError("map template shorter than its grid");
    std::vector<int32_t> tiles(size_t(w * h));
    for (auto& t : tiles) t = r.readUnsignedByte();
    // Read whole first, so a short message leaves the map as it was.
    Char::mapLoading = true;
    TileMap::clearGrid();
    TileMap::setGrid(w, h, std::move(tiles));
    Char::mapLoading = false;
}

// ---------------------------------------------------------------- the map data set

void MapHandlers::readMapNames(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 2);
    std::vector<std::string> names;
    names.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) names.push_back(bounded::userText(r));
    TileMap::setMapNames(std::move(names));
}

void MapHandlers::readTileTypes(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    const int32_t sets = bounded::count(r, r.readByte(), 1);
    // Two parallel tables: bits[s][j] holds the type bits of entry j in set s, lists[s][j] the
    // tile indices they belong to. Both must grow together.
    std::vector<std::vector<int32_t>> bits(static_cast<size_t>(sets));
    std::vector<std::vector<std::vector<int32_t>>> lists(static_cast<size_t>(sets));
    for (int32_t s = 0; s < sets; ++s) {
        const int32_t entries = bounded::count(r, r.readByte(), 5);
        for (int32_t j = 0; j < entries; ++j) {
            bits[size_t(s)].push_back(r.readInt());
            const int32_t n = bounded::count(r, r.readByte(), 1);
            std::vector<int32_t> indices(static_cast<size_t>(n));
            // Tile indices are unsigned, as in the grids they are matched against.
            for (auto& t : indices) t = r.readUnsignedByte();
            lists[size_t(s)].push_back(std::move(indices));
        }
    }
    TileMap::setTileTypes(std::move(bits), std::move(lists));
}

void MapHandlers::readSceneryTemplates(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    const int32_t n = bounded::count(r, r.readShort(), 8);
    ObjectList<std::shared_ptr<BgItem>> templates;
    for (int32_t i = 0; i < n; ++i) {
        auto t = std::make_shared<BgItem>();
        // The number is the position in the entry, not a field of it, so skipping a record would
        // renumber all that follow.
        t->templateId = i;
        t->imageId = r.readShort();
        t->layer = r.readByte();
        t->offsetX = r.readShort();
        t->offsetY = r.readShort();
        const int32_t pairs = bounded::count(r, r.readByte(), 2);
        // The pairs are unused but must be passed over to reach the next template: k = 3 skips 6
        // bytes.
        for (int32_t j = 0; j < 2 * pairs; ++j) r.readByte();
        templates.add(std::move(t));
    }
    // Read whole first, so a short entry leaves the templates as they were.
    TileMap::sceneryTemplates = std::move(templates);
}

// Each reader looks up its own key; when the set has no such entry, the table in use stays as it
// is.
void MapHandlers::installSetReaders() {
    DataSets::registerSetReader(DataSets::MAP, "map names", [](const DataSets::DataSet& set) {
        if (const auto* bytes = set.find(kMapNamesKey)) readMapNames(*bytes);
    });
    DataSets::registerSetReader(DataSets::MAP, "tile types", [](const DataSets::DataSet& set) {
        if (const auto* bytes = set.find(kTileTypesKey)) readTileTypes(*bytes);
    });
    DataSets::registerSetReader(DataSets::MAP, "scenery templates", [](const DataSets::DataSet& set) {
        if (const auto* bytes = set.find(kSceneryTemplatesKey)) readSceneryTemplates(*bytes);
    });
}

// The map messages are handled in the first stage alone; nothing is added to the second table.
void MapHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::MAP_INFO, "MAP_INFO", readMapChange);
    stage1.add(Cmd::MAP_TEMPLATE, "MAP_TEMPLATE", readMapTemplate);
    stage1.add(Cmd::BG_RESET, "BG_RESET", bgReset);
}
