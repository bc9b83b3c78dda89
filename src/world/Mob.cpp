/*
 * Builds a monster and keeps its kind's data, its HP and its return to life. Picture data hangs on
 * the shared MobTemplate, so one load or one server answer serves every monster of that kind.
 * loadTemplateData creates the data object, then fills it from the resources or asks the server;
 * receiveTemplateData fills it later, and dataArrived hands the new size to the monsters. Two
 * cache bounds may drop data while monsters still use the kind, and reloadDroppedData brings it
 * back.
 */
#include "world/Mob.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "media/Image.h"
#include "media/ResourceLoader.h"
#include "net/RequestSender.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/EffectData.h"
#include "world/EffectMob.h"
#include "world/LeapMob.h"
#include "world/MapEffect.h"

namespace {

const Mob::FrameSequences kGroupA{Mob::STAND_FRAMES_A, Mob::MOVE_FRAMES_BIG_A, Mob::MOVE_FRAMES_SMALL_A,
                                  Mob::NEAR_ATTACK_FRAMES_A, Mob::FAR_ATTACK_FRAMES_A};
// A repeated number holds its picture for that many calls of nextFrame: the stand row shows frame
// 0 for eight calls, then frame 1 for four.
const Mob::FrameSequences kGroupB{{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                                  {2, 2, 3, 3, 2, 2, 4, 4, 2, 2, 3, 3, 2, 2, 4, 4},
                                  {2, 2, 3, 3, 2, 2, 4, 4},
                                  {5, 6, 7, 8, 9, 10, 11, 12},
                                  {5, 12, 13, 14}};
const Mob::FrameSequences kGroupC{{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
                                  {1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 3, 3, 3, 3},
                                  {1, 1, 2, 2, 1, 1, 3, 3},
                                  {4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6},
                                  {7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9}};
const std::vector<int32_t> kStandD{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
const std::vector<int32_t> kNearD{3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
// The stand row also serves both moves, and the near attack row also serves the far attack.
const Mob::FrameSequences kGroupD{kStandD, kStandD, kStandD, kNearD, kNearD};

}  // namespace

// ---------------------------------------------------------------- class-level state

void Mob::resetState() {
    // Request and reload times live in the templates, so clearing the table forgets them too.
    templates.clear();
    loadedTemplates.clear();
    mapTemplates.clear();
    hpImage.reset();
    bigShadowImage.reset();
}

void Mob::loadImages() { hpImage = GameCanvas::loadImageX4("/mainImage/myTexture2dmobHP.png"); }

int32_t Mob::frameGroup(int32_t templateId) {
    // 76 lies inside the range tested next, so it has to be picked out first.
    if (templateId == 76) return FRAME_GROUP_D;
    if (templateId >= 73) return FRAME_GROUP_C;
    if ((templateId >= 58 && templateId <= 65) || templateId == 67 || templateId == 68) return FRAME_GROUP_B;
    return FRAME_GROUP_A;
}

const Mob::FrameSequences& Mob::sequencesOf(int32_t group) {
    switch (group) {
        case FRAME_GROUP_B: return kGroupB;
        case FRAME_GROUP_C: return kGroupC;
        case FRAME_GROUP_D: return kGroupD;
        default: return kGroupA;
    }
}

// ---------------------------------------------------------------- construction

Mob::Mob(int32_t mobId, bool flagA, bool isRooted, bool flagB, bool isFrozen, bool isBound, int32_t templateId,
         int32_t attribute, int64_t hp, int8_t level, int64_t maxHp, int16_t x, int16_t y, int8_t status,
         int8_t eliteLevel)
    : hp(hp),
      x(x),
      y(y),
      status(status),
      homeX(x),
      homeY(y),
      mobId(mobId),
      flagA(flagA),
      isRooted(isRooted),
      flagB(flagB),
      isFrozen(isFrozen),
      isBound(isBound),
      templateId(templateId),
      attribute(attribute),
      level(level) {
    if (templateId != BIG_BOSS_TEMPLATE) {
        // Trimming comes before loading, or it could drop the data this monster has just loaded.
        trimTemplateData();
        loadTemplateData();
    }
    const std::string idText = std::to_string(templateId);
    if (!isMapTemplate(idText)) mapTemplates.add(idText);
    this->eliteLevel = eliteLevel;
    this->maxHp = maxHp;
    updateHpBar();
    shadowX = x;
    shadowY = y;
    isSettled = false;
    // updateHpBar moves the shown value only at 100 percent or more. A monster that arrives with
    // 40 of 100 HP would otherwise start with 100 shown.
    shownHpPercent = percentOf(hp, maxHp);
    const FrameSequences& s = sequencesOf(group());
    standFrames = s.stand;
    moveFramesBig = s.moveBig;
    moveFramesSmall = s.moveSmall;
    nearAttackFrames = s.nearAttack;
    farAttackFrames = s.farAttack;
}

void Mob::initBigKind(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp) {
    this->mobId = mobId;
    this->templateId = templateId;
    this->hp = hp;
    this->maxHp = maxHp;
    this->x = homeX = x + 20;
    this->y = homeY = y;
    shadowX = this->x;
    shadowY = this->y;
    updateHpBar();
    status = MOB_STAND;
}

// ---------------------------------------------------------------- the kind and its data

std::shared_ptr<MobTemplate> Mob::getTemplate() const {
    // An empty slot inside the table gives null as well, so callers test the result.
    if (templateId < 0 || static_cast<size_t>(templateId) >= templates.size()) return nullptr;
    return templates[static_cast<size_t>(templateId)];
}

void Mob::loadTemplateData() {
    const auto t = getTemplate();
    // A kind the table lacks has no data to load: the monster stays without it.
    if (!t) return;
    // An object still waiting for the server's bytes also returns here, with whatever size it
    // holds; dataArrived corrects the size later.
    if (t->data) {
        width = t->data->width;
        height = t->data->height;
        return;
    }
    // The object is created before its content is known, so isActive already holds while the
    // answer is on its way.
    t->data = std::make_shared<EffectData>();
    const std::string path = "/Mob/" + std::to_string(templateId);
    if (ResourceLoader::load(path + "/data")) {
        t->data->loadSequenced(path + "/data");
        t->data->image = GameCanvas::loadImageX4(path + "/img.png");
        t->dataFormat = 0;
        width = t->data->width;
        height = t->data->height;
    } else {
        // One request per kind until its answer comes (or it is long overdue).
        const int64_t now = SystemUtil::currentTimeMillis();
        if (t->requestTime == 0 || now - t->requestTime > kRequestTimeoutMs) {
            // 0 means that no request is outstanding, so a clock reading of 0 is stored as 1.
            t->requestTime = now == 0 ? 1 : now;
            RequestSender::getInstance().requestMonsterData(int8_t(templateId));
        }
    }
    const std::string idText = std::to_string(templateId);
    // A kind loaded again moves to the young end instead of taking a second place.
    loadedTemplates.remove(idText);
    // With sixteen other ids listed, the first goes and the add below makes it sixteen again. Just
    // the data is dropped; the template stays in the table.
    if (loadedTemplates.size() > 15) {
        const std::string oldest = loadedTemplates.get(0);
        loadedTemplates.removeAt(0);
        int32_t id = -1;
        const auto [end, ec] = std::from_chars(oldest.data(), oldest.data() + oldest.size(), id);
        // The table may have been replaced since the id was noted, so the id is checked against
        // the present one.
        if (ec == std::errc() && id >= 0 && size_t(id) < templates.size() && templates[size_t(id)])
            templates[size_t(id)]->data.reset();
    }
    loadedTemplates.add(idText);
}

void Mob::reloadDroppedData() {
    if (templateId == BIG_BOSS_TEMPLATE || status == MOB_GONE) return;
    const auto t = getTemplate();
    if (!t || t->data) return;
    const int64_t now = SystemUtil::currentTimeMillis();
    // The time sits on the template, so all monsters of a kind share one wait. Without it, a map
    // with more kinds than the cache holds could have them evict and reload each other on every
    // tick.
    if (t->reloadTime != 0 && now - t->reloadTime < kReloadIntervalMs) return;
    t->reloadTime = now == 0 ? 1 : now;
    loadTemplateData();
}

void Mob::trimTemplateData() {
    int32_t holding = 0;
    for (const auto& t : templates)
        if (t && t->data) ++holding;
    // Objects still waiting for their bytes count too. loadedTemplates is left alone, so an id
    // listed there does not prove that its kind has data.
    if (holding < 10) return;
    for (const auto& t : templates)
        if (t) t->data.reset();
}

bool Mob::isMapTemplate(const std::string& idText) { return mapTemplates.contains(idText); }

bool Mob::hasFrameTableFormat() const {
    const auto t = getTemplate();
    // dataFormat outlives a drop of the data, so the data itself is tested as well.
    return t && t->data && t->dataFormat == 2;
}

void Mob::applyFrameTable() {
    if (!frameTablePending || !hasFrameTableFormat()) return;
    // Cleared before the lookup, so a missing or short table is final for this monster. The table
    // must therefore be in Controller::frameTables by the first call that finds format 2.
    frameTablePending = false;
    const auto table = Controller::frameTables.get(std::to_string(templateId));
    // Without a table of six rows the default sequences stay; so does each empty row.
    if (!table || table->size() < 6) return;
    frameTable.assign(table->size(), {});
    for (size_t r = 0; r < table->size(); ++r) frameTable[r].assign((*table)[r].begin(), (*table)[r].end());
    // The row order is fixed by this list; rows past the sixth stay in frameTable alone.
    std::vector<int32_t>* rows[6] = {&standFrames, &moveFramesBig, &moveFramesSmall,
                                     &nearAttackFrames, &farAttackFrames, &hurtFrames};
    for (size_t r = 0; r < 6; ++r)
        if (!frameTable[r].empty()) *rows[r] = frameTable[r];
}

bool Mob::isActive() const {
    const auto t = getTemplate();
    return t && t->data && status != MOB_GONE;
}

void Mob::nextFrame(const std::vector<int32_t>& seq) {
    if (seq.empty()) return;
    // Sequences of different lengths share one index. At index 10 of a stand row, a switch to the
    // attack row 4, 5, 6 restarts at 0 and shows frame 4.
    if (frameIndex < 0 || size_t(frameIndex) >= seq.size()) frameIndex = 0;
    frame = seq[size_t(frameIndex)];
    ++frameIndex;
}

void Mob::dataArrived(int32_t templateId) {
    if (templateId < 0 || size_t(templateId) >= templates.size() || !templates[size_t(templateId)]) return;
    const auto& t = templates[size_t(templateId)];
    // Cleared even when the data has been dropped meanwhile, so the kind can be asked for again at
    // once.
    t->requestTime = 0;
    if (!t->data) return;
    for (const auto& m : GameScr::mobs) {
        if (!m || m->templateId != templateId) continue;
        m->width = t->data->width;
        m->height = t->data->height;
    }
}

bool Mob::receiveTemplateData(int32_t templateId, const std::vector<int8_t>& bytes, int8_t format,
                              const std::vector<int8_t>& imageBytes) {
    if (templateId < 0 || size_t(templateId) >= templates.size() || !templates[size_t(templateId)]) return false;
    const auto& t = templates[size_t(templateId)];
    // Data dropped while the answer was on its way is made again.
    if (!t->data) t->data = std::make_shared<EffectData>();
    if (format == 0) t->data->fromBytes(bytes);
    else t->data->fromBytesSized(bytes, format);
    t->data->image = Image::createImage(imageBytes, 0, int32_t(imageBytes.size()));
    t->dataFormat = format;
    // Comes last because it copies the width and height that the parsing above has just set.
    dataArrived(templateId);
    return true;
}

// ---------------------------------------------------------------- HP

int32_t Mob::percentOf(int64_t hp, int64_t maxHp) {
    if (maxHp <= 0) return hp > 0 ? 100 : 0;
    // The product is formed in 128 bits because a large HP times 100 can exceed 64. The quotient
    // is truncated, so 299 of 1000 gives 29, and it is clamped because hp may be far above maxHp.
    const __int128 p = __int128(hp) * 100 / maxHp;
    return int32_t(std::clamp<__int128>(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Mob::updateHpBar() {
    const int32_t percent = percentOf(hp, maxHp);
    hpPercent = percent;
    hpBarStep = 0;
    // Below 100 the shown value keeps its old level: a fall from 100 to 45 leaves hpPercent at 45
    // and shownHpPercent at 100, with the yellow bar.
    if (percent > 99) shownHpPercent = percent;
    if (percent <= 29) hpBarImage = GameScr::imgMarkRed;
    else if (percent <= 59) hpBarImage = GameScr::imgMarkYellow;
    else hpBarImage = GameScr::imgMarkBlue;
}

void Mob::setHp(int64_t newHp, std::optional<int64_t> newMaxHp) {
    const int64_t before = hp;
    hp = newHp;
    if (newMaxHp) maxHp = *newMaxHp;
    // Runs after both amounts are stored, or the percentage would mix old and new values. For the
    // injury test below, 100 to 99 starts nothing, 100 to 98 does, and healing gives a negative
    // difference.
    updateHpBar();
    // The difference in 128 bits: two amounts from the server may lie far apart.
    if (__int128(before) - newHp >= 2) startInjure();
}

bool Mob::respawn(int32_t newAttribute, int8_t newEliteLevel, int64_t newHp) {
    // A monster in any other status is left wholly unchanged.
    if (status != MOB_GONE && status != MOB_DYING) return false;
    attribute = newAttribute;
    eliteLevel = newEliteLevel;
    if (eliteLevel != 0) auraKind = GameUtil::random(3);
    isKilled = false;
    status = MOB_WALK;
    x = homeX;
    y = homeY;
    // Both amounts are equal before the bar is updated, so a positive HP gives 100 percent and the
    // shown value snaps to full, with nothing left from the last life.
    hp = maxHp = newHp;
    updateHpBar();
    return true;
}

void Mob::startParalysis(int32_t seconds) {
    isParalysed = true;
    // A second call replaces the seconds that remain instead of adding to them, and counts from
    // the present moment.
    paralysisSeconds = seconds;
    paralysisStepTime = SystemUtil::currentTimeMillis();
}

// ---------------------------------------------------------------- kinds and finders

bool Mob::isSpecialKind() const {
    // Goes by the object's class, not by templateId, so a further big class counts only once it is
    // added here.
    return dynamic_cast<const EffectMob*>(this) || dynamic_cast<const LeapMob*>(this) ||
           dynamic_cast<const BigBoss*>(this) || dynamic_cast<const BigMob*>(this);
}

namespace {
template <class K>
std::shared_ptr<Mob> firstOf() {
    for (const auto& m : GameScr::mobs)
        if (dynamic_cast<K*>(m.get())) return m;
    return nullptr;
}
}  // namespace

std::shared_ptr<Mob> Mob::findBigBoss() { return firstOf<BigBoss>(); }
std::shared_ptr<Mob> Mob::findLeapMob() { return firstOf<LeapMob>(); }
std::shared_ptr<Mob> Mob::findEffectMob() { return firstOf<EffectMob>(); }

std::shared_ptr<Mob> Mob::bigMobAt(int32_t index) {
    // The index counts all entries of GameScr::mobs, not just the BigMob ones; an entry of another
    // class gives null.
    auto m = GameScr::mobs.get(index);
    return dynamic_cast<BigMob*>(m.get()) ? m : nullptr;
}
