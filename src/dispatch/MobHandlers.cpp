/*
 * Applies the server's monster and ground item messages to GameScr::mobs and GameScr::groundItems,
 * the lists that hold the current map's objects. A monster or item id that is not found there
 * changes nothing. The map message builds its monsters and items through the same monsterOfMap and
 * addGroundItem, so a map entry and a later drop follow the same rules. The template table should
 * be loaded before monsters are built, because monsterOfMap asks the template whether a kind moves
 * and skips the spreading when there is none.
 */
#include "dispatch/MobHandlers.h"

#include <optional>
#include <string>

#include "auto/ModSettings.h"
#include "base/DataReader.h"
#include "base/VargoUtil.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/FightHandlers.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/Char.h"
#include "world/EffectMob.h"
#include "world/GroundItem.h"
#include "world/LeapMob.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Projectile.h"

namespace {

constexpr int32_t kTemplateBytes = 1 + 2 + 4 + 1 + 1 + 1;

// The monster a message names, or none (nothing to change).
std::shared_ptr<Mob> mobOf(int32_t mobId) { return GameScr::findMob(mobId); }

// ---------------------------------------------------------------- the monsters

void monsterData(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("monster data");
    const int8_t templateId = r.readByte();
    const std::vector<int8_t> data = bounded::bytes32(r);
    const int8_t format = r.readByte();
    std::vector<int8_t> image = bounded::bytes32(r);
    // Optional, so that a message ending after the image differs from one with a table of no rows:
    // the first leaves the stored table alone, the second replaces it.
    std::optional<Controller::FrameTable> table;
    if (r.available() > 0) {
        Controller::markStep("monster frame table");
        const int32_t rows = bounded::count(r, r.readByte(), 1);
        Controller::FrameTable t(static_cast<size_t>(rows));
        for (auto& row : t) {
            const int32_t n = bounded::count(r, r.readByte(), 1);
            row.resize(static_cast<size_t>(n));
            for (auto& f : row) f = r.readByte();
        }
        table = std::move(t);
    }
    Controller::markStep("monster data of the kind");
    // An unknown kind throws before the frame table is stored, so no table is kept under a kind
    // that has no template.
    if (!Mob::receiveTemplateData(templateId, data, format, ModSettings::restoreImageBytes(std::move(image))))
        throw ReadError("monster kind " + std::to_string(templateId) + " is not in the table");
    if (table) Controller::frameTables.put(std::to_string(templateId), std::make_shared<Controller::FrameTable>(*table));
}

void mobHp(Message& m) {
    DataReader& r = m.reader();
    const int32_t mobId = r.readUnsignedByte();
    const int64_t hp = m.readAmount();
    std::optional<int64_t> maxHp;
    // Sent only at times; the empty optional lets setHp tell "no new maximum" from a maximum of
    // zero.
    if (r.available() > 0) maxHp = m.readAmount();
    if (const auto mob = mobOf(mobId)) mob->setHp(hp, maxHp);
}

void mobAttackChar(Message& m) {
    DataReader& r = m.reader();
    const int32_t mobId = r.readUnsignedByte();
    const int32_t charId = r.readInt();
    const int64_t damage = m.readAmount();
    const int32_t mpLoss = r.readInt();
    const auto mob = mobOf(mobId);
    const auto target = MobHandlers::characterById(charId);
    if (mob && target) mob->attackChar(target, damage, mpLoss);
}

void mobAttacked(Message& m) {
    DataReader& r = m.reader();
    // The four-byte id can also name a companion, whose monster id is its owner's charId. The
    // one-byte target id reaches only 0 to 255.
    const int32_t attackerId = r.readInt();
    const int32_t targetId = r.readUnsignedByte();
    const auto attacker = mobOf(attackerId);
    const auto target = mobOf(targetId);
    if (attacker && target && attacker != target) attacker->attackMob(target);
}

void mobDie(Message& m) {
    DataReader& r = m.reader();
    const int32_t mobId = r.readUnsignedByte();
    const int64_t damage = m.readAmount();
    const bool critical = r.readBool();
    const auto mob = mobOf(mobId);
    // A monster already gone gets neither a second death nor another damage number.
    if (!mob || mob->status == Mob::MOB_GONE) return;
    mob->startDie();
    // The critical style (1) or the hit style (0), rising over the body.
    GameScr::addFlyText("-" + VargoUtil::groupDigits(std::to_string(damage)), mob->x, mob->y - mob->height, 0, -1,
                        critical ? 1 : 0);
}

void mobRespawn(Message& m) {
    DataReader& r = m.reader();
    const int32_t mobId = r.readUnsignedByte();
    const int8_t attribute = r.readByte();
    const int8_t eliteLevel = r.readByte();
    const int64_t hp = m.readAmount();
    const auto mob = mobOf(mobId);
    // The effect is added only when respawn answers true, and at the place the monster has
    // afterwards.
    if (mob && mob->respawn(attribute, eliteLevel, hp)) MapEffect::addAt(60, mob->x, mob->y, 1);
}

void ownCompanion(Message& m) {
    DataReader& r = m.reader();
    const int8_t templateId = r.readByte();
    const int64_t hp = m.readAmount();
    const auto me = Char::me();
    // Beside the character, on the side it faces: at x 300, facing -1 gives 260 and facing 1 gives
    // 340.
    const int16_t x = int16_t(me->x + (me->facing < 0 ? -40 : 40));
    // The one amount sent serves as both current and maximum hp. The charId serves as monster id,
    // by which the loop below finds the former companion.
    auto mob = std::make_shared<Mob>(me->charId, false, false, false, false, false, templateId, 1, hp, int8_t(0), hp, x,
                                     int16_t(me->y), int8_t(Mob::MOB_REST), int8_t(0));
    mob->isCompanion = true;
    mob->ownerId = me->charId;
    // A new companion replaces the one before it.
    for (int32_t i = GameScr::mobs.size() - 1; i >= 0; --i)
        if (const auto old = GameScr::mobs.get(i); old && old->mobId == me->charId) GameScr::mobs.removeAt(i);
    // Added after the sweep, because the new companion has the same id and would be removed too.
    // The sweep runs from the end so that a removal does not shift entries still to be visited.
    GameScr::mobs.add(mob);
    me->setOwnMob(mob);
}

void mobLook(Message& m) {
    DataReader& r = m.reader();
    const int32_t mobId = r.readUnsignedByte();
    const bool set = r.readBool();
    const int16_t id = set ? r.readShort() : int16_t(0);
    const auto mob = mobOf(mobId);
    if (!mob) return;
    if (set) mob->setImageLook(id);
    else mob->clearImageLook();
}

void skillEffect(Message& m) {
    DataReader& r = m.reader();
    const int8_t skill = r.readByte();
    const int8_t targetKind = r.readByte();
    // For a character the reader is passed on just behind the two leading bytes, and FightHandlers
    // takes the rest of the message.
    if (targetKind == 0) {
        FightHandlers::characterSkillEffect(skill, r);
        return;
    }
    if (targetKind != 1) return;
    const int32_t mobId = r.readUnsignedByte();
    const bool on = r.readBool();
    const bool paralysis = skill >= MobHandlers::SKILL_PARALYSIS_FIRST && skill <= MobHandlers::SKILL_PARALYSIS_LAST;
    // The seconds follow only when a paralysis starts; an ending one, or another skill, has none
    // to read.
    const int16_t seconds = on && paralysis ? r.readShort() : int16_t(0);
    const auto mob = mobOf(mobId);
    if (!mob) return;
    if (skill == MobHandlers::SKILL_HOLD) {
        if (on) mob->holdEffectId = skill;
        else mob->clearHoldEffect();
    } else if (skill == MobHandlers::SKILL_STUN) {
        if (on) mob->isStunned = true;
        else mob->clearStun();
    } else if (skill == MobHandlers::SKILL_MARK) {
        if (on) mob->hasMark = true;
        else mob->clearMark();
    } else if (paralysis) {
        if (on) mob->startParalysis(seconds);
        else mob->isParalysed = false;
    }
}

void dart(Message& m) {
    DataReader& r = m.reader();
    // Two statements keep the ids in message order, shooter first. Both must be found, or no
    // projectile starts.
    const auto shooter = MobHandlers::characterById(r.readInt());
    const auto target = MobHandlers::characterById(r.readInt());
    if (shooter && target) Projectile::launch(shooter->x, shooter->y + 10, false, -1, -1, target, 29);
}

// ---------------------------------------------------------------- the items on the ground

void itemDrop(Message& m) {
    DataReader& r = m.reader();
    const int16_t itemMapId = r.readShort();
    const int16_t templateId = r.readShort();
    const int16_t sourceX = r.readShort();
    const int16_t sourceY = r.readShort();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int32_t ownerId = r.readInt();
    // An id already on the map is refused by addGroundItem, so a repeated drop message does not
    // double the item.
    MobHandlers::addGroundItem(GroundItem::drop(itemMapId, templateId, sourceX, sourceY, x, y, ownerId));
}

void itemPick(Message& m) {
    DataReader& r = m.reader();
    const int16_t itemMapId = r.readShort();
    const int32_t pickerId = r.readInt();
    const auto item = MobHandlers::findGroundItem(itemMapId);
    if (!item) return;
    if (const auto picker = MobHandlers::characterById(pickerId)) {
        item->flyTo(picker->x, picker->y - 10);
    } else {
        // A picker not on the map: the item just goes.
        GameScr::groundItems.remove(item);
    }
}

void itemPlace(Message& m) {
    DataReader& r = m.reader();
    // Here the owner leads the record, while in the map message it follows the position; the
    // radius again comes for owner -2 only.
    const int32_t ownerId = r.readInt();
    const int16_t itemMapId = r.readShort();
    const int16_t templateId = r.readShort();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int16_t radius = ownerId == -2 ? r.readShort() : int16_t(0);
    MobHandlers::addGroundItem(GroundItem::place(ownerId, itemMapId, templateId, x, y, radius));
}

void itemRemove(Message& m) {
    if (const auto item = MobHandlers::findGroundItem(m.reader().readShort())) GameScr::groundItems.remove(item);
}

}  // namespace

// ---------------------------------------------------------------- the map's records

std::shared_ptr<Mob> MobHandlers::monsterOfMap(int32_t index, bool flagA, bool isRooted, bool flagB, bool isFrozen,
                                               bool isBound, int8_t templateId, int8_t attribute, int64_t hp,
                                               int8_t level, int64_t maxHp, int16_t x, int16_t y, int8_t status,
                                               int8_t eliteLevel, bool isBig) {
    // The plain record is built first even for special kinds, because its template and shifted
    // position are needed to build them.
    auto record = std::make_shared<Mob>(index, flagA, isRooted, flagB, isFrozen, isBound, templateId, attribute, hp,
                                        level, maxHp, x, y, status, eliteLevel);
    record->isBig = isBig;
    // Moving kinds spread out so that the monsters of one spot do not stand on each other.
    if (const auto t = record->getTemplate(); t && t->type != Mob::MOB_TYPE_STILL) {
        record->facing = index % 3 == 0 ? -1 : 1;
        // The shift repeats every 20 monsters and runs from +10 to -9: index 0 moves 10 right and
        // faces -1, index 13 moves 3 left and faces 1.
        record->x += 10 - index % 20;
    }
    const int16_t rx = int16_t(record->x), ry = int16_t(record->y);
    std::shared_ptr<Mob> built;
    // The template is tested before the big flag, so template 72 with the flag set gives a
    // LeapMob, not a BigMob.
    if (templateId == Mob::BIG_BOSS_TEMPLATE) built = std::make_shared<BigBoss>(index, rx, ry, templateId, hp, maxHp, attribute);
    else if (templateId == 71) built = std::make_shared<EffectMob>(index, rx, ry, templateId, hp, maxHp, attribute);
    else if (templateId == 72) built = std::make_shared<LeapMob>(index, rx, ry, templateId, hp, maxHp, attribute);
    else if (isBig) built = std::make_shared<BigMob>(index, rx, ry, templateId, hp, maxHp, attribute);
    if (!built) return record;
    built->isBig = isBig;
    return built;
}

// Keeps item ids unique in the list for map records, drops and placed items alike. Returns false,
// with the list unchanged, for null or an id already listed.
bool MobHandlers::addGroundItem(std::shared_ptr<GroundItem> item) {
    if (!item || findGroundItem(item->itemMapId)) return false;
    GameScr::groundItems.add(std::move(item));
    return true;
}

// Returns a shared pointer rather than a position, so a caller can take the item off the list and
// still hold it. Null means the id is not listed.
std::shared_ptr<GroundItem> MobHandlers::findGroundItem(int32_t itemMapId) {
    for (const auto& item : GameScr::groundItems)
        if (item && item->itemMapId == itemMapId) return item;
    return nullptr;
}

// Tries the own character, then the other players, then the two pets, either of which may be
// absent. Callers must test for null. Char::me() has to exist, as its id is read without a check.
std::shared_ptr<Char> MobHandlers::characterById(int32_t charId) {
    const auto me = Char::me();
    if (me->charId == charId) return me;
    if (auto c = GameScr::findPlayer(charId)) return c;
    for (const auto& pet : {Char::pet(), Char::pet2()})
        if (pet && pet->charId == charId) return pet;
    return nullptr;
}

// ---------------------------------------------------------------- the template table

void MobHandlers::readTemplates(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    // The count is a signed byte, so a table has at most 127 templates and the index below fits
    // int8_t.
    const int32_t n = bounded::count(r, r.readByte(), kTemplateBytes);
    std::vector<std::shared_ptr<MobTemplate>> table;
    table.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto t = std::make_shared<MobTemplate>();
        t->templateId = int8_t(i);
        t->type = r.readByte();
        t->name = bounded::userText(r);
        t->hp = r.readInt();
        t->rangeMove = r.readByte();
        t->speed = r.readByte();
        t->dartType = r.readByte();
        table.push_back(std::move(t));
    }
    // Handed over after the last record, so a read that throws midway leaves the former table in
    // use.
    Mob::setTemplates(std::move(table));
}

// A map data set without this entry leaves the templates as they are.
void MobHandlers::installSetReaders() {
    DataSets::registerSetReader(DataSets::MAP, "monster templates", [](const DataSets::DataSet& set) {
        if (const auto* bytes = set.find(kTemplateEntry)) readTemplates(*bytes);
    });
}

void MobHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::MONSTER_DATA, "MONSTER_DATA", monsterData);
    stage1.add(Cmd::MOB_HP, "MOB_HP", mobHp);
    stage1.add(Cmd::MOB_ATTACK_CHAR, "MOB_ATTACK_CHAR", mobAttackChar);
    stage1.add(Cmd::MOB_ATTACKED, "MOB_ATTACKED", mobAttacked);
    stage1.add(Cmd::MOB_DIE, "MOB_DIE", mobDie);
    stage1.add(Cmd::MOB_RESPAWN, "MOB_RESPAWN", mobRespawn);
    stage1.add(Cmd::OWN_COMPANION, "OWN_COMPANION", ownCompanion);
    stage1.add(Cmd::MOB_LOOK, "MOB_LOOK", mobLook);
    stage1.add(Cmd::SKILL_EFFECT, "SKILL_EFFECT", skillEffect);
    stage1.add(Cmd::DART, "DART", dart);
    stage1.add(Cmd::ITEM_DROP, "ITEM_DROP", itemDrop);
    stage1.add(Cmd::ITEM_PICK, "ITEM_PICK", itemPick);
    stage1.add(Cmd::ITEM_PLACE, "ITEM_PLACE", itemPlace);
    stage1.add(Cmd::ITEM_REMOVE, "ITEM_REMOVE", itemRemove);
}
