/*
 * Builds the fixed skill and item data sets and the own character's records, and sends the latter
 * when a character enters. dataSetEntries() hands out the data sets as named byte blocks, while
 * enter() sends the character, worn options, skills and task messages in that order. The two sides
 * are tied by ids: slots name item kinds and option kinds by their position in the item set, and
 * learned skills use the ids that skillData() computes. Every body is written field by field
 * without tags, so a changed order or width shifts all that follows it.
 */
#include "testserver/world/RecordsPart.h"

#include <array>
#include <iterator>

#include "testserver/world/ChatPart.h"
#include "testserver/world/PanelPart.h"
#include "testserver/world/TravelPart.h"

namespace testserver {
namespace {

constexpr int kOwnInfo = 38, kOwnSkills = 39, kTask = 47, kWornOptions = 90;

// The named item kinds; every other kind is a generated one.
struct NamedKind {
    // The table rows fill these fields by position, so moving or adding one means changing every
    // row.
    int id, type, gender;
    const char* name;
    const char* description;
    int level, strength, icon, part;
    bool stackable;
};
// Ids must be unique, as the first match wins, and below kItemKinds, or itemKinds() never reaches
// them. Gaps are allowed: 14 has no row and becomes a generated kind.
constexpr NamedKind kNamedKinds[] = {
    {0, 0, 0, "Áo Vải Mây", "Áo mặc hằng ngày của dân làng", 1, 0, 3101, 1, false},
    {1, 1, 0, "Quần Vải Mây", "Quần mặc hằng ngày của dân làng", 1, 0, 3202, 2, false},
    {2, 2, 3, "Găng Tay Đồng", "Đôi găng nặng tay", 2, 1000, 3300, -1, false},
    {3, 3, 3, "Giày Cỏ Lau", "Nhẹ như gió", 2, 0, 3301, -1, false},
    {4, 4, 3, "Kính Dò Tìm", "Thấy rõ sức mạnh đối thủ", 3, 5000, 3302, -1, false},
    {5, 6, 3, "Hạt Sương Lam", "Hồi đầy HP và KI", 1, 0, 3303, -1, true},
    {6, 8, 3, "Lá Thư Cũ", "Một lá thư chưa gửi", 1, 0, 3304, -1, true},
    {7, 9, 3, "Viên Đá Trăng", "Lấp lánh trong đêm", 1, 0, 3305, -1, true},
    {8, 12, 3, "Mảnh Sao Nhỏ", "Dùng để khảm sao", 1, 0, 3306, -1, true},
    {9, 11, 3, "Áo Choàng Gió", "Bay nhanh hơn", 4, 20000, 3307, -1, false},
    {10, 0, 1, "Giáp Vảy Xanh", "Áo của người Veltar", 1, 0, 3112, 12, false},
    {11, 1, 1, "Quần Vảy Xanh", "Quần của người Veltar", 1, 0, 3213, 13, false},
    {12, 0, 2, "Áo Da Thú", "Áo của người Korvan", 1, 0, 3107, 7, false},
    {13, 1, 2, "Quần Da Thú", "Quần của người Korvan", 1, 0, 3208, 8, false},
    {15, 22, 3, "Ngọc Sao Rơi", "Viên ngọc rơi từ trời, lấp lánh quanh mình", 1, 0, 3309, -1, false},
    {457, 12, 3, "Thỏi Vàng", "Dùng để quay vòng may mắn", 1, 0, 3308, -1, true},
};

const NamedKind* namedKind(int id) {
    for (const auto& k : kNamedKinds)
        if (k.id == id) return &k;
    // Null is the normal result for a generated kind, so callers test it before use.
    return nullptr;
}

// Option kinds by id: a few named ones, the upgrade-bound kinds 110 to 115 (types 2 to 7), and
// generated names for the rest.
std::string optionName(int id, int* type) {
    *type = id >= 110 && id <= 115 ? id - 108 : 0;
    // None of the cases lies within 110 to 115, so each option named here keeps type 0.
    switch (id) {
        case 0: return "Tấn công +#";
        case 1: return "HP +#";
        case 2: return "KI +#";
        case 3: return "Phòng thủ +#";
        case 4: return "Chí mạng +#%";
        case 6: return "Hút HP #%";
        case 7: return "Hút KI #%";
        case 30: return "$Không thể giao dịch";
        case 41: return "Màu tên #";
        case 50: return "Sức đánh +#%";
        case 77: return "HP +#%";
        case 103: return "KI +#%";
        case 106: return "$Chống lạnh";
        case 108: return "Né đòn +#%";
        case 116: return "$Kháng vô hiệu";
        case 72: return "Cấp nâng cấp #";
        case 87: return "$Bán bằng ngọc";
        case 102: return "Sao đã khảm #";
        case 107: return "Số ô sao #";
        default: break;
    }
    // Id 112 has type 4 and is named as tier 4; id 5 has type 0 and falls through to the generic
    // name with its id.
    if (*type != 0) return "Mở khóa bậc " + std::to_string(*type) + ": +#";
    return "Thuộc tính " + std::to_string(id) + ": +#";
}

// The class index picks the entry here and the row in kSkillNames, so both must list the classes
// in the same order. An entry left out would still compile and leave a null pointer.
constexpr std::array<const char*, RecordsPart::kClasses> kClassNames = {"Môn phái Mây Trắng", "Môn phái Sấm Tím",
                                                                       "Môn phái Đá Đỏ"};
constexpr std::array<std::array<const char*, RecordsPart::kTemplatesPerClass>, RecordsPart::kClasses> kSkillNames = {{
    {"Đòn Gió Xoáy", "Chưởng Mây Trắng", "Bước Chân Lướt", "Khiên Sương Mù", "Hồi Phục Lá Xanh", "Tia Sáng Chói"},
    {"Cú Đấm Sấm", "Luồng Điện Tím", "Phân Thân Mờ", "Giáp Tia Chớp", "Hồi Phục Đêm", "Mắt Bão"},
    {"Búa Đá Đỏ", "Mưa Thiên Thạch", "Thân Đá Tảng", "Gầm Núi Lửa", "Hồi Phục Dung Nham", "Dây Leo Trói"},
}};

}  // namespace

void RecordsPart::putSlots(Body& b, const std::vector<Slot>& slots) {
    b.i8(int(slots.size()));
    for (const Slot& s : slots) {
        b.i16(s.templateId);
        // An empty slot consists of its template id alone; writing the remaining fields would
        // misalign every slot after it.
        if (s.templateId == -1) continue;
        b.i8(int(s.options.size()));
        for (const auto& o : s.options) b.i32(o[0]).i32(o[1]);
        b.i32(s.quantity).flag(s.locked).i8(s.upgrade);
    }
}

std::vector<RecordsPart::Slot> RecordsPart::ownBag(const std::string& world) {
    // All 20 slots start empty through Slot's default template of -1, and the index is the place
    // in the bag. The capsule slots set below must stay under 20, since indexing doesn't check the
    // range.
    std::vector<Slot> bag(20);
    bag[0] = {5, {}, 5, false, 0};
    bag[2] = {6, {}, 1, true, 0};
    bag[3] = {7, {{0, 5}}, 12, false, 0};
    bag[7] = {457, {}, 3, false, 0};
    if (world == TravelPart::kWorld) {
        bag[TravelPart::kNormalCapsuleSlot] = {TravelPart::kNormalCapsule, {}, 5, false, 0};
        bag[TravelPart::kSpecialCapsuleSlot] = {TravelPart::kSpecialCapsule, {}, 5, false, 0};
    }
    return bag;
}

RecordsPart::OwnState RecordsPart::OwnState::world(const std::string& worldName) {
    OwnState o;
    o.bag = ownBag(worldName);
    o.box.resize(10);
    o.worn.resize(6);
    o.box[0] = {8, {}, 5, false, 0};
    o.box[2] = {8, {}, 5, true, 0};
    o.box[3] = {8, {}, 5, false, 0};
    // The first worn item has upgrade level 2 and option 107 with parameter 3; enter() sends that
    // same option again in its worn options message, so the two should change together.
    o.worn[0] = {0, {{3, 20}, {107, 3}}, 1, false, 2};
    o.worn[1] = {1, {{1, 150}}, 1, false, 0};
    o.worn[2] = {2, {{0, 15}}, 1, false, 0};
    o.worn[3] = {3, {}, 1, false, 0};
    if (worldName == ChatPart::kWorld) o.clanId = ChatPart::kClanId;
    if (worldName == PanelPart::kWorld) {
        // Replaces the whole bag built above, so none of the items from ownBag() remain in the
        // panel world.
        o.bag = PanelPart::slotList(PanelPart::kBagItems);
        o.potential = PanelPart::kPotential;
    }
    return o;
}

Body RecordsPart::ownInfo(int32_t charId, const std::string& name, int16_t head, const OwnState& o) {
    Body b;
    // An empty name falls back to ownName(), just as a negative head further down falls back to
    // 64; a head of 0 is kept.
    b.i32(charId).utf(name.empty() ? RecordsPart::ownName(charId) : name).i8(0).i32(o.clanId).i8(0).i8(0).i8(5);
    b.i64(o.hp).i64(o.hpFull).i64(o.mp).i64(o.mpFull);
    b.i64(o.power).i64(o.potential).i64(o.damage);
    b.i32(o.defence).i32(o.critical).i32(o.stamina).i16(o.staminaMax);
    b.i64(o.gold).i32(o.gems).i32(o.rubies).i32(10);  // gold, gems, rubies, locked gems
    b.i16(head >= 0 ? head : 64).i16(-1).i16(-1).i16(-1);  // head, body, leg (the worn items give them), clan icon
    putSlots(b, o.bag);
    putSlots(b, o.box);
    putSlots(b, o.worn);
    b.i8(0).i32(2).flag(o.hasPet).flag(false);  // clan role, task step, pets
    // Pairs of head and avatar; the first covers the fallback head 64.
    const int avatars[][2] = {{64, 3064}, {30, 3030}, {31, 3031}};
    b.i16(int(std::size(avatars)));
    for (const auto& a : avatars) b.i16(a[0]).i16(a[1]);
    // Thresholds rise and pair by index with the six level names below, though each list carries
    // its own count. The default power of 1500000 lies between the fifth and the sixth.
    const int64_t thresholds[] = {0, 1000, 10000, 100000, 1000000, 2000000};
    b.i8(int(std::size(thresholds)));
    for (int64_t t : thresholds) b.i64(t);
    const char* levels[] = {"Tân binh", "Học viên", "Chiến binh", "Chiến binh cấp 2", "Đấu sĩ cấp 3", "Đại sư"};
    b.i8(int(std::size(levels)));
    for (const char* l : levels) b.utf(l);
    b.i64(o.baseHp).i64(o.baseMp).i64(o.baseDamage).i32(o.baseDefence).i32(o.baseCritical);
    b.i8(o.hpStep).i8(o.mpStep).i8(o.damageStep).i8(o.defenceStep).i8(o.criticalStep);
    b.i16(o.attackCostFactor).i64(o.activityPoints);
    return b;
}

std::string RecordsPart::ownName(int32_t charId) { return charId == 102 ? "Hạ Phong" : "Mộc Lam"; }

ByteVec RecordsPart::skillData() {
    Body b;
    b.i8(7);
    const char* options[] = {"Sát thương +#%", "Hồi phục #%", "Tầm xa +#", "Thời gian #s", "Giảm KI #%"};
    b.i8(int(std::size(options)));
    for (const char* o : options) b.utf(o);
    b.i8(kClasses);
    for (int c = 0; c < kClasses; ++c) {
        b.utf(kClassNames[size_t(c)]).i8(kTemplatesPerClass);
        for (int t = 0; t < kTemplatesPerClass; ++t) {
            b.i8(t).utf(kSkillNames[size_t(c)][size_t(t)]).i8(kLevels).i8(t % 3).i8(1 + t % 4).i16(700 + c * 10 + t);
            b.utf("Sát thương: " + std::to_string(100 + 10 * t) + "%");
            b.utf("Kỹ năng thứ " + std::to_string(t + 1) + " của môn phái. Càng luyện càng mạnh.");
            b.i8(kLevels);
            for (int l = 1; l <= kLevels; ++l) {
                // The skill id packs class, template and level: class 0, template 2, level 3 gives
                // 23, one of the defaults of ownSkills(). Ids stay unique only while templates and
                // levels per class need a single digit. For the same skill the i64 after the level
                // is 3 * 1000 * 3 = 9000.
                b.i16(c * 100 + t * 10 + l).i8(l).i64(int64_t(l) * 1000 * (t + 1));
                b.i16(10 * l).i32(500 + 250 * l * (t + 1)).i16(100 + 10 * l).i16(60).i8(1 + l / 3);
                b.i16(100 + 20 * l).i16(5 * l).utf("Cấp " + std::to_string(l));
            }
        }
    }
    return b.bytes;
}

ByteVec RecordsPart::itemOptionKinds() {
    Body b;
    b.i16(kOptionKinds);
    // No id is written: an option's place in the list is its id, so every id up to the count needs
    // an entry, named or not.
    for (int id = 0; id < kOptionKinds; ++id) {
        int type = 0;
        const std::string name = optionName(id, &type);
        b.utf(name).i8(type);
    }
    return b.bytes;
}

namespace {
// Types that generated kinds cycle through. Types 8 and 22 are absent and occur only on named
// kinds.
constexpr int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 23, 24, 32, 34, 35};
}  // namespace

// Named kinds keep the type of their row; the others take one by remainder over the 17 types, so
// id 14 gets 32 and id 20 wraps to index 3, type 3.
int RecordsPart::kindType(int id) {
    if (const NamedKind* k = namedKind(id)) return k->type;
    return kTypes[size_t(id) % std::size(kTypes)];
}

// As with the options, the position is the id, so named and generated kinds must write the same
// fields in the same order.
ByteVec RecordsPart::itemKinds() {
    Body b;
    b.i16(kItemKinds);
    for (int id = 0; id < kItemKinds; ++id) {
        if (const NamedKind* k = namedKind(id)) {
            b.i8(k->type).i8(k->gender).utf(k->name).utf(k->description).i8(k->level).i32(k->strength);
            b.i16(k->icon).i16(k->part).flag(k->stackable);
            continue;
        }
        const int type = kindType(id);
        b.i8(type).i8(id % 4).utf("Vật phẩm số " + std::to_string(id)).utf("Mô tả của vật phẩm số " + std::to_string(id));
        // Kind 23 has type 6 and is therefore stackable; it gets level 4, strength 2300, icon 4023
        // and part 23.
        b.i8(1 + id % 10).i32(id * 100).i16(4000 + id).i16(id % 60).flag(type == 6 || type == 9 || type == 12);
    }
    return b.bytes;
}

ByteVec RecordsPart::animatedHeads() {
    Body b;
    // Two groups, each led by its own number of heads: 542 and 543, then 600 to 602.
    b.i8(2);
    b.i8(2).i16(542).i16(543);
    b.i8(3).i16(600).i16(601).i16(602);
    return b.bytes;
}

void RecordsPart::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    // Entries are appended to what the caller already has; for a set other than 2 and 3 nothing is
    // added.
    if (set == 2) {
        out.push_back({"AMskillData", skillData()});
    } else if (set == 3) {
        out.push_back({"AMitem0", itemOptionKinds()});
        out.push_back({"AMitem1", itemKinds()});
        out.push_back({"AMitem2", animatedHeads()});
    }
}

Body RecordsPart::ownSkills(const std::vector<int>& learned) {
    Body skills;
    skills.i8(0).i8(int(learned.size()));
    for (int id : learned) skills.i16(id);
    // With nothing learned the count is 0 and the selected id is -1, which keeps front() from
    // being called on an empty list.
    skills.i16(learned.empty() ? -1 : learned.front());
    return skills;
}

std::vector<Body> RecordsPart::taskMessages() {
    Body task;
    // The leading byte tells the four messages apart: 0 task, 1 goal, 2 goal update, 3 missions.
    task.i8(0).i16(3).i8(1).utf("Lá thư của trưởng làng").utf("Mang lá thư cũ đến cho ông lão bên bờ suối.");
    const char* goals[] = {"Nói chuyện với trưởng làng", "Tìm lá thư cũ", "Mang thư đến bờ suối"};
    const char* texts[] = {"#Cháu hãy giúp ta nhé!#", "Lá thư nằm trong rương gỗ.", "Ông lão đang chờ."};
    task.i8(int(std::size(goals)));
    for (const char* g : goals) task.utf(g);
    // Neither these numbers nor the texts below carry a count of their own; both rely on the one
    // written for the goals, so goals and texts must have equal length.
    for (size_t i = 0; i < std::size(goals); ++i) task.i16(1);
    task.i16(0);
    for (const char* t : texts) task.utf(t);
    Body goal;
    goal.i8(1).i8(1).i16(2).i16(10).utf("Hạ sói rừng").utf("Hạ 10 con sói rừng ở bìa làng").i8(5).i8(0);
    Body update;
    update.i8(2).i8(1).i16(4);
    Body missions;
    missions.i8(3).i8(2);
    missions.utf("Hạ 50 quái vật").utf("Hạ 50 quái vật bất kỳ").i16(20).flag(true).flag(false);
    missions.utf("Đăng nhập 3 ngày").utf("Vào trò chơi 3 ngày liền").i16(10).flag(false).flag(false);
    return {task, goal, update, missions};
}

void RecordsPart::enter(WorldSession& s) {
    // The world's name selects the state, so bag, clan and potential follow it, while name and
    // head come from the selected character.
    s.send(kOwnInfo, ownInfo(s.charId, s.charName, s.charHead, OwnState::world(s.world())));
    // The upgrade options of the first worn item (upgraded twice): one option, id 107, 3.
    s.send(kWornOptions, Body().i8(0).i32(2).i8(1).i32(107).i16(3));
    s.send(kOwnSkills, ownSkills());
    for (const Body& b : taskMessages()) s.send(kTask, b);
    s.log("> own character, skills and task of " + std::to_string(s.charId));
}

}  // namespace testserver
