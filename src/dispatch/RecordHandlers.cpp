#include "dispatch/RecordHandlers.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Checked.h"
#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/FlagImage.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplateTable.h"
#include "world/MissionEntry.h"
#include "world/Skill.h"
#include "world/SkillOptionTemplate.h"
#include "world/SkillTable.h"
#include "world/SkillTemplate.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"

namespace {

// Smallest records, so that a count is checked against the bytes before it sizes anything.
constexpr int32_t kMinSlot = 2;            // an empty slot: its template id -1
constexpr int32_t kMinOption = 8;          // i32 id, i32 parameter
constexpr int32_t kMinSkillTemplate = 13;  // the fixed fields, two empty texts and no levels
constexpr int32_t kMinSkill = 28;          // the fixed fields and an empty text
constexpr int32_t kMinItemTemplate = 16;   // the fixed fields and two empty texts

// An option of a known kind, or none (an unknown id is skipped, as the readers of options do).
void addOption(std::vector<ItemOption>& out, int32_t id, int32_t param) {
    try {
        out.emplace_back(id, param);
    } catch (const CheckError&) {
        GameUtil::debugLog("option " + std::to_string(id) + " unknown, skipped");
    }
}

// One bag, box or body slot: i16 template id (-1 empty), u8 n options, i32 quantity, bool locked,
// i8 upgrade level. An item of a kind the table lacks is read and its slot left empty.
}  // namespace

std::shared_ptr<Item> RecordHandlers::readSlot(DataReader& r, int32_t index) {
    const int16_t templateId = r.readShort();
    if (templateId == -1) return nullptr;
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplateTable::getTemplate(templateId);
    item->inventoryIndex = index;
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kMinOption);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = r.readInt();
        const int32_t param = r.readInt();
        addOption(item->options, id, param);
    }
    item->quantity = r.readInt();
    item->isLocked = r.readBool();
    item->upgradeLevel = r.readByte();
    if (!item->template_) {
        GameUtil::debugLog("item template " + std::to_string(templateId) + " unknown, slot left empty");
        return nullptr;
    }
    return item;
}

std::shared_ptr<MissionEntry> RecordHandlers::readMission(DataReader& r) {
    auto row = std::make_shared<MissionEntry>();
    row->title = bounded::userText(r);
    row->description = bounded::userText(r);
    row->rewardRubies = r.readShort();
    row->completed = r.readBool();
    row->claimed = r.readBool();
    return row;
}

namespace {

std::vector<std::shared_ptr<Item>> readSlots(DataReader& r) {
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kMinSlot);
    std::vector<std::shared_ptr<Item>> slots;
    slots.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) slots.push_back(RecordHandlers::readSlot(r, i));
    return slots;
}

void ownInfo(Message& m) {
    DataReader& r = m.reader();
    Char::OwnRecord rec;
    Controller::markStep("own record");
    rec.charId = r.readInt();
    rec.name = bounded::userText(r);
    rec.race = r.readByte();
    rec.clanId = r.readInt();
    rec.pkMode = r.readByte();
    rec.pkFlag = r.readByte();
    rec.speed = r.readByte();
    rec.hp = r.readLong();
    rec.hpFull = r.readLong();
    rec.mp = r.readLong();
    rec.mpFull = r.readLong();
    rec.power = r.readLong();
    rec.potential = r.readLong();
    rec.damage = r.readLong();
    rec.defence = r.readInt();
    rec.critical = r.readInt();
    rec.stamina = r.readInt();
    rec.staminaMax = r.readShort();
    rec.gold = r.readLong();
    rec.gems = r.readInt();
    rec.rubies = r.readInt();
    rec.lockedGems = r.readInt();
    rec.headId = r.readShort();
    rec.bodyId = r.readShort();
    rec.legId = r.readShort();
    rec.clanIconId = r.readShort();
    Controller::markStep("own bag");
    rec.bag = readSlots(r);
    Controller::markStep("own box");
    rec.box = readSlots(r);
    Controller::markStep("own worn items");
    rec.worn = readSlots(r);
    rec.clanRole = r.readByte();
    rec.taskStep = r.readInt();
    rec.hasPet = r.readBool();
    rec.hasPet2 = r.readBool();
    Controller::markStep("head-to-avatar table");
    const int32_t pairs = bounded::count(r, r.readShort(), 4);
    std::vector<int16_t> heads, avatars;
    heads.reserve(static_cast<size_t>(pairs));
    avatars.reserve(static_cast<size_t>(pairs));
    for (int32_t i = 0; i < pairs; ++i) {
        heads.push_back(r.readShort());
        avatars.push_back(r.readShort());
    }
    Controller::markStep("level thresholds");
    const int32_t levels = bounded::count(r, r.readUnsignedByte(), 8);
    std::vector<int64_t> thresholds;
    thresholds.reserve(static_cast<size_t>(levels));
    for (int32_t i = 0; i < levels; ++i) thresholds.push_back(r.readLong());
    Controller::markStep("level names");
    const int32_t names = bounded::count(r, r.readUnsignedByte(), 2);
    rec.levelNames.reserve(static_cast<size_t>(names));
    for (int32_t i = 0; i < names; ++i) rec.levelNames.push_back(bounded::userText(r));
    // Everything is read: the tables first, the record's level is computed over them.
    GameScr::setPowerLevels(std::move(thresholds));
    Char::setHeadAvatarTable(std::move(heads), std::move(avatars));
    Char::me()->setOwnRecord(std::move(rec));
}

void ownSkills(Message& m) {
    DataReader& r = m.reader();
    const int8_t classIndex = r.readByte();
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 2);
    std::vector<std::shared_ptr<Skill>> learned;
    for (int32_t i = 0; i < n; ++i) {
        const int16_t id = r.readShort();
        if (auto s = SkillTable::getSkill(id)) learned.push_back(std::move(s));
        else GameUtil::debugLog("skill " + std::to_string(id) + " unknown, skipped");
    }
    const int16_t selected = r.readShort();
    Char::me()->setOwnSkills(GameScr::skillClassAt(classIndex), std::move(learned),
                             selected == -1 ? nullptr : SkillTable::getSkill(selected));
}

// 0: i16 taskId, i8 stepIndex, utf title, utf text, u8 n, n goal lines, n i16 counts, i16 current
// count, n step texts.
void task(Message& m) {
    DataReader& r = m.reader();
    const int16_t taskId = r.readShort();
    const int32_t stepIndex = r.readByte();
    const std::string title = bounded::userText(r);
    const std::string text = bounded::userText(r);
    const int32_t n = bounded::count(r, r.readUnsignedByte(), 6);
    std::vector<std::string> goals, texts;
    std::vector<int16_t> counts;
    for (int32_t i = 0; i < n; ++i) goals.push_back(bounded::userText(r));
    for (int32_t i = 0; i < n; ++i) counts.push_back(r.readShort());
    const int16_t current = r.readShort();
    for (int32_t i = 0; i < n; ++i) texts.push_back(bounded::userText(r));
    Char::me()->setTask(std::make_shared<TaskRecord>(taskId, stepIndex, title, text, std::move(goals), std::move(counts),
                                                     current, std::move(texts)));
}

// 1: i8 id, i16 count, i16 target, utf title, utf description, i8 template, i8 extra.
void taskGoal(Message& m) {
    DataReader& r = m.reader();
    auto goal = std::make_shared<TaskGoal>();
    goal->goalId = r.readByte();
    goal->count = r.readShort();
    goal->target = r.readShort();
    goal->title = bounded::userText(r);
    goal->description = bounded::userText(r);
    goal->mobTemplateId = r.readByte();
    goal->extra = r.readByte();
    Char::me()->addTaskGoal(std::move(goal));
}

// 2: i8 id, i16 count.
void taskGoalUpdate(Message& m) {
    DataReader& r = m.reader();
    const int32_t id = r.readByte();
    const int32_t count = r.readShort();
    Char::me()->updateTaskGoal(id, count);
}

// 3: i8 n (below 1 keeps the old rows), n x (utf title, utf description, i16 reward, bool
// completed, bool claimed).
void missions(Message& m) {
    DataReader& r = m.reader();
    const int8_t n = r.readByte();
    if (n < 1) return;
    bounded::count(r, n, 8);
    std::vector<std::shared_ptr<MissionEntry>> rows;
    for (int32_t i = 0; i < n; ++i) rows.push_back(RecordHandlers::readMission(r));
    Char::me()->setMissions(std::move(rows));
}

// -103 (2): i8 n, n x (i8 cflag, i16 IDimageFlag).
void flagImages(Message& m) {
    DataReader& r = m.reader();
    const int32_t n = bounded::count(r, r.readByte(), 3);
    std::vector<std::shared_ptr<FlagImage>> icons;
    for (int32_t i = 0; i < n; ++i) {
        auto f = std::make_shared<FlagImage>();
        f->cflag = r.readByte();
        f->IDimageFlag = r.readShort();
        icons.push_back(std::move(f));
    }
    GameScr::setFlagIcons(std::move(icons));
}

// 90: i8 worn index, i32 extraValue, i8 extraKind, then (i32 option id, u16 parameter) pairs to
// the end of the message.
void wornItemOptions(Message& m) {
    DataReader& r = m.reader();
    const int8_t index = r.readByte();
    const int32_t extraValue = r.readInt();
    const int32_t extraKind = r.readByte();
    std::vector<ItemOption> list;
    while (r.available() > 0) {
        const int32_t id = r.readInt();
        const int32_t param = r.readUnsignedShort();
        addOption(list, id, param);
    }
    const auto me = Char::me();
    Item& item = checkedRef(checkedAt(me->worn, index, "worn item index"), "worn item");
    item.setUpgradeOptions(extraValue, extraKind, std::move(list));
}

const std::vector<int8_t>& entry(const DataSets::DataSet& set, const char* key) {
    const std::vector<int8_t>* bytes = set.find(key);
    if (!bytes) throw ReadError(std::string("entry ") + key + " missing");
    return *bytes;
}

}  // namespace

void RecordHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::OWN_INFO, "OWN_INFO", ownInfo);
    stage1.add(Cmd::OWN_SKILLS, "OWN_SKILLS", ownSkills);
    stage1.addSub(Cmd::TASK, 0, "TASK", task);
    stage1.addSub(Cmd::TASK, 1, "TASK", taskGoal);
    stage1.addSub(Cmd::TASK, 2, "TASK", taskGoalUpdate);
    stage1.addSub(Cmd::TASK, 3, "TASK", missions);
    stage1.add(Cmd::WORN_ITEM_OPTIONS, "WORN_ITEM_OPTIONS", wornItemOptions);
    stage2.addSub(Cmd::FLAG, 2, "FLAG", flagImages);
}

void RecordHandlers::registerSetReaders() {
    if (readersRegistered) return;
    readersRegistered = true;
    DataSets::registerSetReader(DataSets::SKILL, readSkillSet);
    DataSets::registerSetReader(DataSets::ITEM, readItemSet);
}

// i8 kept, i8 n option templates (utf), i8 n classes; per class utf name, i8 n templates; per
// template i8 type, utf name, i8 maxLevel, i8 manaUseType, i8 useKind, i16 iconId, utf damageInfo,
// utf description, i8 n levels; per level i16 skillId, i8 level, i64 powerRequired, i16 manaCost,
// i32 cooldownMs, i16 rangeX, i16 rangeY, i8 maxTargets, i16 percent, i16 price, utf moreInfo.
void RecordHandlers::readSkillSet(const DataSets::DataSet& set) {
    DataReader r(entry(set, kSkillEntry));
    const int8_t kept = r.readByte();
    std::vector<std::shared_ptr<SkillOptionTemplate>> options;
    const int32_t optionCount = bounded::count(r, r.readByte(), 2);
    for (int32_t i = 0; i < optionCount; ++i) {
        auto o = std::make_shared<SkillOptionTemplate>();
        o->id = i;
        o->name = bounded::userText(r);
        options.push_back(std::move(o));
    }
    std::vector<std::shared_ptr<SkillClass>> classes;
    std::vector<std::shared_ptr<Skill>> skills;
    const int32_t classCount = bounded::count(r, r.readByte(), 3);
    for (int32_t c = 0; c < classCount; ++c) {
        auto sc = std::make_shared<SkillClass>();
        sc->classId = c;
        sc->name = bounded::userText(r);
        const int32_t templateCount = bounded::count(r, r.readByte(), kMinSkillTemplate);
        for (int32_t t = 0; t < templateCount; ++t) {
            auto st = std::make_shared<SkillTemplate>();
            st->type = r.readByte();
            st->name = bounded::userText(r);
            st->maxLevel = r.readByte();
            st->manaUseType = r.readByte();
            st->useKind = r.readByte();
            st->iconId = r.readShort();
            st->damageInfo = bounded::userText(r);
            st->description = SkillTemplate::splitDescription(bounded::userText(r));
            const int32_t levelCount = bounded::count(r, r.readByte(), kMinSkill);
            for (int32_t l = 0; l < levelCount; ++l) {
                auto s = std::make_shared<Skill>();
                s->template_ = st;
                s->skillId = r.readShort();
                s->level = r.readByte();
                s->powerRequired = r.readLong();
                s->manaCost = r.readShort();
                s->cooldownMs = r.readInt();
                s->rangeX = r.readShort();
                s->rangeY = r.readShort();
                s->maxTargets = r.readByte();
                s->percent = r.readShort();
                s->price = r.readShort();
                s->moreInfo = bounded::userText(r);
                st->levels.push_back(s);
                skills.push_back(std::move(s));
            }
            sc->templates.push_back(std::move(st));
        }
        classes.push_back(std::move(sc));
    }
    SkillTable::resetState();
    for (const auto& s : skills) SkillTable::addSkill(s);
    GameScr::setSkillData(kept, std::move(options), std::move(classes));
}

// "AMitem0": i16 n, n x (utf name, i8 type), ids by position. "AMitem1": i16 n templates, ids by
// position: i8 type, i8 gender, utf name, utf description, i8 level, i32 strengthRequired, i16
// iconId, i16 partId, bool isStackable. "AMitem2" (optional): u8 n rows, per row u8 n i16 head ids.
void RecordHandlers::readItemSet(const DataSets::DataSet& set) {
    DataReader ro(entry(set, kItemOptionEntry));
    std::vector<std::shared_ptr<ItemOptionTemplate>> options;
    const int32_t optionCount = bounded::count(ro, ro.readShort(), 3);
    options.reserve(static_cast<size_t>(optionCount));
    for (int32_t i = 0; i < optionCount; ++i) {
        std::string name = bounded::userText(ro);
        const int32_t type = ro.readByte();
        options.push_back(std::make_shared<ItemOptionTemplate>(i, std::move(name), type));
    }
    DataReader rt(entry(set, kItemTemplateEntry));
    std::vector<std::shared_ptr<ItemTemplate>> templates;
    const int32_t templateCount = bounded::count(rt, rt.readShort(), kMinItemTemplate);
    templates.reserve(static_cast<size_t>(templateCount));
    for (int32_t i = 0; i < templateCount; ++i) {
        const int8_t type = rt.readByte();
        const int8_t gender = rt.readByte();
        std::string name = bounded::userText(rt);
        std::string description = bounded::userText(rt);
        const int8_t level = rt.readByte();
        const int32_t strength = rt.readInt();
        const int16_t icon = rt.readShort();
        const int16_t part = rt.readShort();
        const bool stackable = rt.readBool();
        templates.push_back(std::make_shared<ItemTemplate>(static_cast<int16_t>(i), type, gender, std::move(name),
                                                           std::move(description), level, strength, icon, part,
                                                           stackable));
    }
    std::optional<std::vector<std::vector<int32_t>>> heads;
    if (const std::vector<int8_t>* bytes = set.find(kAnimatedHeadEntry)) {
        DataReader rh(*bytes);
        const int32_t rows = bounded::count(rh, rh.readUnsignedByte(), 1);
        heads.emplace();
        for (int32_t i = 0; i < rows; ++i) {
            const int32_t n = bounded::count(rh, rh.readUnsignedByte(), 2);
            std::vector<int32_t> row;
            for (int32_t k = 0; k < n; ++k) row.push_back(rh.readShort());
            if (!row.empty()) heads->push_back(std::move(row));
        }
    }
    GameScr::setItemOptionTemplates(std::move(options));
    ItemTemplateTable::clear();
    for (const auto& t : templates) ItemTemplateTable::addTemplate(t);
    if (heads) Char::setAnimatedHeads(std::move(*heads));
}
