/*
 * Applies the characters' messages to the own character or to the entries of GameScr::players. A
 * handler reads its fields first and changes a character afterwards, so a message that ends early
 * throws without a half-applied change. Ids are resolved by other, which searches the map's list,
 * or by anyChar, which also accepts the own id; null ends the handler's work quietly. charInfo is
 * the one handler here that adds to the list and charRemove the one that takes out of it.
 * bannerEntry stands apart: it writes to a table of the canvas and looks up no character.
 */
#include "dispatch/CharHandlers.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "media/CharEffect.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/Gorun.h"
#include "world/TileMap.h"

namespace {

// The smallest timed effect record: i8, i32, i32, i16.
constexpr int32_t kMinTimedEffect = 11;

bool isOwnId(int32_t id) { return id == Char::me()->charId; }

// Another character of the map.
std::shared_ptr<Char> other(int32_t id) {
    for (const auto& c : GameScr::players)
        if (c && c->charId == id) return c;
    return nullptr;
}

// The own character for its id, else another character of the map.
std::shared_ptr<Char> anyChar(int32_t id) { return isOwnId(id) ? Char::me() : other(id); }

// Reads the whole message into locals, then updates the listed character in place or makes a new
// one that joins the list only once it is filled.
void charInfo(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const int32_t clanId = r.readInt();
    const int8_t level = r.readByte();
    const bool invisible = r.readBool();
    const int8_t pkMode = r.readByte();
    const int8_t classIndex = r.readByte();
    const int8_t race = r.readByte();
    const int16_t head = r.readShort();
    std::string name = bounded::userText(r);
    const int64_t hp = r.readLong();
    const int64_t hpFull = r.readLong();
    const int16_t body = r.readShort();
    const int16_t leg = r.readShort();
    const int16_t clanIcon = r.readShort();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const bool regenerating = r.readBool();
    Controller::markStep("timed effects");
    // The smallest record is 1 + 4 + 4 + 2 = 11 bytes, so n = 3 with 30 bytes left throws, as 33
    // are needed.
    const int32_t n = bounded::count(r, r.readByte(), kMinTimedEffect);
    ObjectList<std::shared_ptr<CharEffect>> effects;
    for (int32_t i = 0; i < n; ++i)
        if (auto e = CharEffect::read(r)) effects.add(std::move(e));
    // The look block, when the message carries it: mount number, aura, set effect, decoration.
    struct Look {
        int32_t mount = -1;
        int16_t aura = -1, decoration = -1;
        int8_t setEffect = -1;
    };
    // Stays empty when the message ends before the look, which keeps a listed character's mount,
    // aura, set effect and decoration as they are.
    std::optional<Look> look;
    if (r.available() > 0) {
        Controller::markStep("look");
        Look l;
        l.mount = r.readShort();
        l.aura = r.readShort();
        l.setEffect = r.readByte();
        l.decoration = r.readShort();
        look = l;
    }

    // Tested after the fields are read. Without it the own id, which this handler never puts in
    // the list, would add a second copy of the player to the map.
    if (isOwnId(id)) {
        GameUtil::debugLog("CHAR_INFO for the own character ignored");
        return;
    }
    auto c = other(id);
    const bool entering = !c;
    if (entering) {
        // Only a newcomer counts against the limit: with 512 characters listed, a message for one
        // of them still updates it.
        if (GameScr::players.size() >= CharHandlers::kMaxPlayers) {
            GameUtil::debugLog("CHAR_INFO: the map holds the most characters, " + std::to_string(id) + " refused");
            return;
        }
        // The class is fixed at creation; a later CHAR_INFO changes clanId but not the object's
        // type, and the Gorun orders reach it only through a cast to Gorun.
        c = clanId == -100 ? std::make_shared<Gorun>() : std::make_shared<Char>();
        c->charId = id;
    }
    c->clanId = clanId;
    if (clanId == -2) c->auraOff = true;
    c->powerLevel = level;
    c->isInvisible = invisible;
    c->pkMode = pkMode;
    c->charClass = GameScr::skillClassAt(classIndex);
    c->race = race;
    c->headId = head;
    c->name = std::move(name);
    // Negative hit points become 0, which the test near the end turns into the dead state.
    c->hp = std::max<int64_t>(0, hp);
    c->hpFull = std::max<int64_t>(0, hpFull);
    c->bodyId = body;
    c->legId = leg;
    // Needs the race set above, since -1 asks for the race's default.
    if (body == -1) c->applyDefaultBody();
    if (leg == -1) c->applyDefaultLeg();
    c->clanIconId = clanIcon;
    // It rises in from below when it stood within 100 pixels of the map's bottom before this look.
    c->noShadow = c->y >= TileMap::pixelHeight - 100;
    // Written after noShadow, which must see the old y: on a map 600 high, an old y of 500 or more
    // sets it.
    c->x = x;
    c->y = y;
    c->shadowX = x;
    c->groundY = y;
    c->isRegenerating = regenerating;
    c->timedEffects = std::move(effects);
    c->infoLoaded = true;
    if (look) {
        c->applyMountNumber(look->mount);
        // Values under -1 are stored as -1, so -5 and -1 end up the same.
        c->auraId = look->aura < -1 ? int16_t(-1) : look->aura;
        c->setEffectId = look->setEffect < -1 ? int16_t(-1) : look->setEffect;
        c->decorationId = look->decoration < -1 ? int16_t(-1) : look->decoration;
    }
    c->lastSeen = SystemUtil::currentTimeMillis();
    // Only a newcomer starts with the shown value equal to hp; for a listed character shownHp is
    // left as it was.
    if (entering) c->shownHp = c->hp;
    if (c->hp == 0) c->state = Char::STATE_DEAD;
    if (entering) GameScr::players.add(c);
}

void charMove(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int8_t mode = r.readByte();
    // Uses other, not anyChar: a move for the own id is dropped, and the own character is placed
    // by ownResetPoint.
    const auto c = other(id);
    if (!c) return;
    c->moveToServerPos(x, y, mode);
    c->lastSeen = SystemUtil::currentTimeMillis();
}

void ownResetPoint(Message& m) {
    DataReader& r = m.reader();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    Char::me()->resetToPoint(x, y);
}

void charDie(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int8_t when = r.readByte();
    const auto c = anyChar(id);
    if (!c) return;
    if (when == 1) c->setPendingDeathPos(x, y);
    else c->startDie(x, y);
}

void charHit(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const int64_t hpLoss = r.readLong();
    const int32_t mpLoss = r.readInt();
    const bool critical = r.readBool();
    const bool forceShow = r.readBool();
    const auto c = anyChar(id);
    if (!c) return;
    // A miss lands no blow: no recoil or flash, only its "Hụt".
    if (hpLoss > 0) c->onHit();
    c->takeHit(hpLoss, mpLoss, critical, forceShow);
}

void charHide(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const bool hidden = r.readBool();
    const auto c = anyChar(id);
    if (!c) return;
    if (hidden) c->enterHiding();
    else c->leaveHiding();
}

void charRemove(Message& m) {
    const int32_t id = m.reader().readInt();
    // The local pointer keeps the character alive while it is taken out of the list.
    if (const auto c = other(id)) GameScr::players.remove(c);
}

void charEvent(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const int8_t event = r.readByte();
    // May be null; an event's fields are still read before the test, so a cut message is reported
    // even for an unknown id.
    const auto c = anyChar(id);
    switch (event) {
        case CharHandlers::EVENT_TELEPORT: {
            const int16_t x = r.readShort();
            const int16_t y = r.readShort();
            const int8_t kind = r.readByte();
            if (c) c->startTeleport(x, y, kind);
            break;
        }
        case CharHandlers::EVENT_REVIVE:
            if (c) c->revive();
            break;
        case CharHandlers::EVENT_FUSION_START: {
            const int8_t kind = r.readByte();
            if (c) c->startFusion(kind);
            break;
        }
        case CharHandlers::EVENT_FUSION_END:
            if (c) c->endFusion();
            break;
        case CharHandlers::EVENT_SHIELD_END:
            if (c) c->endShield();
            break;
        case CharHandlers::EVENT_STUN_END:
            if (c) c->endStun();
            break;
        case CharHandlers::EVENT_HYPNOSIS_END:
            if (c) c->endHypnosis();
            break;
        case CharHandlers::EVENT_FLASH_CLEARED:
            if (c) c->clearFlash();
            break;
        case CharHandlers::EVENT_PROGRESS: {
            const std::string label = bounded::userText(r);
            const int16_t value = r.readShort();
            const int16_t max = r.readShort();
            const int16_t ticks = r.readShort();
            if (c) c->setProgress(label, value, max, ticks);
            break;
        }
        case CharHandlers::EVENT_BUBBLE: {
            const std::string text = bounded::userText(r);
            if (c) c->addBubble(text);
            break;
        }
        case CharHandlers::EVENT_TASK_STEP: {
            const bool showText = r.readBool();
            if (c && c->isMe) c->applyTaskStep(showText);
            break;
        }
        default: GameUtil::debugLog("CHAR_EVENT " + std::to_string(event) + " unknown"); break;
    }
}

void charForm(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    const int8_t form = r.readByte();
    const auto c = anyChar(id);
    if (!c) return;
    // Form -1 and form 0 both store 0; isTransformed tells them apart, being false for -1 and true
    // for 0.
    c->formType = form == -1 ? int8_t(0) : form;
    c->isTransformed = form != -1;
}

void bannerEntry(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readInt();
    // Read as sent; the character's update checks the value before it uses it.
    std::string value = r.readUTF();
    std::string key = std::to_string(id);
    auto& table = GameCanvas::bannerTable;
    // A full table still takes a new value for a key it holds: at 1024 entries an update for a
    // stored id passes and a new id is refused.
    if (!table.containsKey(key) && table.count() >= CharHandlers::kMaxBannerEntries) {
        GameUtil::debugLog("BANNER_ENTRY: the table is full, " + key + " refused");
        return;
    }
    table.put(key, std::move(value));
}

}  // namespace

void CharHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::CHAR_INFO, "CHAR_INFO", charInfo);
    stage1.add(Cmd::CHAR_MOVE, "CHAR_MOVE", charMove);
    stage1.add(Cmd::OWN_RESET_POINT, "OWN_RESET_POINT", ownResetPoint);
    stage1.add(Cmd::CHAR_DIE, "CHAR_DIE", charDie);
    stage1.add(Cmd::CHAR_HIT, "CHAR_HIT", charHit);
    stage1.add(Cmd::CHAR_HIDE, "CHAR_HIDE", charHide);
    stage1.add(Cmd::CHAR_REMOVE, "CHAR_REMOVE", charRemove);
    stage1.add(Cmd::CHAR_EVENT, "CHAR_EVENT", charEvent);
    stage1.add(Cmd::CHAR_FORM, "CHAR_FORM", charForm);
    stage1.add(Cmd::BANNER_ENTRY, "BANNER_ENTRY", bannerEntry);
}
