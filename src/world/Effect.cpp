/*
 * Plays frame animations placed at a point or attached to a character, and manages the frame data
 * they share. Each tick, update moves a cursor through the data's sequence, and the frame it picks
 * is what paint draws. Data sits in a shared cache keyed by effect id: loadData fills an entry
 * from local resources or asks the server, and receiveData completes it when the reply comes.
 * Until an entry has its image the effect neither advances nor paints. An effect ends by leaving
 * EffectList or, when attached, by being removed from its owner.
 */
#include "world/Effect.h"

#include <algorithm>
#include <array>
#include <limits>

#include "auto/ModSettings.h"
#include "base/Checked.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "net/RequestSender.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/TileMap.h"

namespace {

// The blink tables of ids 42 to 46: ten steps each, one per tick.
constexpr std::array<std::array<int8_t, 10>, 5> kBlink{{
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 3, 3, 3, 3, 3},
    {4, 4, 4, 4, 4, 5, 5, 5, 5, 5},
    {6, 6, 6, 6, 6, 7, 7, 7, 7, 7},
    {8, 8, 8, 8, 8, 9, 9, 9, 9, 9},
}};

constexpr bool isBlinker(int32_t id) { return id >= 42 && id <= 46; }

// Map entries may place an effect anywhere in 32 bits: an offset never wraps the point.
int32_t saturated(int64_t v) {
    // The sum arrives in 64 bits and is cut to the 32-bit range: 2147483647 + 10 stays at
    // 2147483647.
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------- construction

Effect::Effect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops, int32_t passesPerLoop)
    : id(id), kind(id == 78 ? 5 : 1), x(x), y(y), loops(loops), passesPerLoop(passesPerLoop), layer(layer) {
    // False means the data was already cached, so an id is listed only when its data is newly
    // loaded.
    if (!loadData(id)) return;
    // Point effects keep the data of their 21 most recent ids.
    if (pointDataIds.size() > kPointDataLimit) {
        // The oldest id gives up its data before the new one is added.
        evictData(std::stoi(pointDataIds.get(0)));
        pointDataIds.removeAt(0);
    }
    pointDataIds.add(std::to_string(id));
}

Effect::Effect(int32_t id, const std::shared_ptr<Char>& owner, int32_t layer, int32_t loops, int32_t passesPerLoop,
               int8_t paintInAnyState)
    : Effect(id, owner, layer, loops, passesPerLoop, paintInAnyState, 0, 0) {}

Effect::Effect(int32_t id, const std::shared_ptr<Char>& owner, int32_t layer, int32_t loops, int32_t passesPerLoop,
               int8_t paintInAnyState, int32_t offsetX, int32_t offsetY)
    : id(id), kind(id == 78 ? 5 : 4), owner(owner), loops(loops), passesPerLoop(passesPerLoop), layer(layer),
      paintInAnyState(paintInAnyState != 0), offsetX(offsetX), offsetY(offsetY) {
    loadData(id);
}

// ---------------------------------------------------------------- the tick

void Effect::advanceBlink() {
    if (cursor < 0 || cursor >= 10) cursor = 0;
    // The id must be 42 to 46, which update checks through isBlinker. Id 43 shows frame 2 for five
    // ticks, then frame 3 for five.
    frame = kBlink[size_t(id - 42)][size_t(cursor)];
    if (++cursor >= 10) cursor = 0;
}

void Effect::update() {
    if (isBlinker(id)) {
        // Blinkers need no data to advance and have no end of pass, so nothing here removes them.
        advanceBlink();
        return;
    }
    // A step that fails, such as one whose owner is gone, takes the effect out of the list rather
    // than failing again on every tick.
    if (!guard::run("Effect update", [&] { step(); })) EffectList::remove(this);
}

void Effect::step() {
    const auto data = dataOrReload();
    // Waiting for the image leaves started unset, so the animation begins at its start once the
    // data is there.
    if (!data || !data->image) return;
    std::shared_ptr<Char> follower;
    if (kind == 4 || kind == 5) {
        follower = owner.lock();
        if (!follower) throw CheckError("effect owner gone");
    }
    // Kind 5 takes the sequence for its owner's present state, so it can change from one tick to
    // the next. The others use the one common sequence, through a pointer that keeps the data
    // alive.
    currentSequence = kind == 5 ? data->getSequenceSlot(follower->state) : EffectData::SequencePtr(data, &data->sequence);
    const EffectData::Sequence& seq = *currentSequence;
    const int32_t length = int32_t(seq.size());

    if (!started) {
        started = true;
        // A random start keeps effects of the same id from moving in step. Kind 1 is left out and
        // plays from its beginning.
        if (length >= 2 && kind != 1) cursor = GameUtil::randomBetween(0, length - 1);
        if (kind == 0) cursor = GameUtil::randomBetween(loopFrom, loopTo);
    }

    switch (kind) {
        case 0: {
            const auto me = Char::me();
            // Widening to 64 bits keeps the 50-pixel margin from overflowing at extreme
            // coordinates.
            const bool near = me->x >= int64_t(x) - 50 && me->x <= int64_t(x) + 50 && me->y >= int64_t(y) - 50 &&
                              me->y <= int64_t(y) + 50;
            // Kind 0 circles until the own character comes near, then jumps to loopTo and plays
            // out the rest. With loopFrom 2 and loopTo 5 the waiting cursor runs 2, 3, 4 and back
            // to 2.
            if (near && loopFrom < cursor && cursor < loopTo) {
                skipToEnd = true;
                cursor = loopTo;
            }
            if (skipToEnd) {
                advance(length);
            } else if (++cursor == loopTo) {
                cursor = loopFrom;
            }
            break;
        }
        case 1:
        case 3:
            advance(length);
            break;
        case 2:
            advance(length);
            // For this kind passCount rises on each tick, not on each pass, so the mirror side is
            // drawn anew every passesPerLoop ticks.
            if (++passCount == passesPerLoop) {
                passCount = 0;
                flip = GameUtil::random(2);
            }
            break;
        case 4:
            x = follower->x;
            y = follower->y;
            advance(length);
            break;
        case 5: {
            const bool right = follower->facing == 1;
            flip = right ? 0 : 1;
            // The effect stays 15 pixels behind the owner's back and sits 10 pixels higher while a
            // form is on.
            x = saturated(int64_t(follower->x) + (right ? -15 : 15));
            y = saturated(int64_t(follower->y) - (follower->formType != 0 ? 35 : 25));
            advance(length);
            break;
        }
        default:
            break;
    }

    if (id >= 62 && id <= 65 && cursor == length / 2)
        GameSettings::getInstance().playEffectSound(x, y, 30, GameSettings::effectVolume);
    // The bounds also cover an empty sequence: its length - 1 is -1, so the frame stays as it was.
    if (cursor >= 0 && cursor <= length - 1) frame = seq[size_t(cursor)];
    if (cursor < length - 1) {
        visible = true;
        return;
    }

    // The end of a pass.
    if (kind == 0 || kind == 3) visible = false;
    if (passesPerLoop == -1) EffectList::remove(this);
    if (kind == 4 || kind == 5) {
        if (loops == -1) {
            cursor = 0;
            return;
        }
        // With loops 3 and one pass per loop, the third pass brings loops to 0 and the owner drops
        // the effect. A loops value of -1 has already returned above and repeats.
        if (++passCount == passesPerLoop) {
            --loops;
            passCount = 0;
            cursor = 0;
            if (loops == 0) follower->removeEffect(0, id);
        }
        return;
    }
    if (kind == 2) {
        cursor = 0;
        return;
    }
    // The last loop hides the effect as its pass ends.
    if (kind == 1 && loops == 1) visible = false;
    ++passCount;
    skipToEnd = false;
    cursor = 0;
    if (loops == -1) {
        if (passCount == passesPerLoop) {
            passCount = 0;
            if (passesPerLoop >= 2) flip = GameUtil::random(2);
        }
    } else if (passCount == passesPerLoop) {
        // Loops count whole groups of passes: 2 loops of 3 passes play six times before the effect
        // is removed.
        --loops;
        passCount = 0;
        if (loops == 0) EffectList::remove(this);
    }
}

// ---------------------------------------------------------------- painting

void Effect::paint(DrawContext& g) {
    if (!visible) return;
    const auto data = dataOrReload();
    if (!data || !data->image) return;
    guard::run("Effect paint", [&] {
        data->paintFrame(g, frame, saturated(int64_t(x) + offsetX), saturated(int64_t(y) + offsetY), flip, layer);
    });
}

void Effect::paintAt(DrawContext& g, int32_t dx, int32_t dy) {
    if (!visible) return;
    const auto data = dataOrReload();
    if (!data || !data->image) return;
    // The given shift is added to the effect's own point. offsetX and offsetY play no part here,
    // unlike in paint.
    data->paintFrame(g, frame, saturated(int64_t(dx) + x), saturated(int64_t(dy) + y), flip, layer);
}

// ---------------------------------------------------------------- the data cache

std::shared_ptr<EffectData> Effect::dataOrReload() const {
    if (auto data = findData(id)) return data;
    // Dropped by the cache: load it again, once per data id within the interval, so a permanent
    // effect on a busy map comes back instead of staying frozen.
    const int32_t dataId = dataIdOf(id);
    const int64_t now = SystemUtil::currentTimeMillis();
    for (auto& mark : reloadMarks) {
        if (mark.dataId != dataId) continue;
        // The second test lets a reload through when the clock has been set back. Otherwise the
        // old mark could block it for a long time.
        if (now - mark.at < kReloadIntervalMs && now >= mark.at) return nullptr;
        mark.at = now;
        loadData(id);
        return findData(id);
    }
    if (reloadMarks.size() >= kTracked) reloadMarks.erase(reloadMarks.begin());
    reloadMarks.push_back({dataId, now});
    loadData(id);
    return findData(id);
}

bool Effect::loadData(int32_t effectId) {
    // True means a new entry was made, even one still waiting for the server's data.
    if (findData(effectId)) return false;
    auto data = std::make_shared<EffectData>();
    data->id = effectId;
    const int32_t dataId = dataIdOf(effectId);
    const std::string folder = "/effectdata/" + std::to_string(dataId);
    const std::string path = "/x" + std::to_string(DrawContext::zoom) + folder + "/data";
    const bool found = dataId >= 101 && dataId <= 199 ? data->loadPlain(path) : data->loadSequenced(path);
    if (found) data->image = GameCanvas::loadImageX4(folder + "/img.png");
    else requestData(dataId, effectId);
    // The entry is cached even when empty. Later lookups then find it, and the effect does not ask
    // again on each tick.
    cacheData(std::move(data));
    return true;
}

void Effect::requestData(int32_t dataId, int32_t effectId) {
    for (auto& p : pendingRequests) {
        if (p.dataId != dataId) continue;
        // Asked already: the reply fills this entry too.
        for (int32_t e : p.effectIds)
            if (e == effectId) return;
        p.effectIds.push_back(effectId);
        return;
    }
    // The request carries a 16-bit id: an id beyond it names nothing the server could send.
    if (dataId < std::numeric_limits<int16_t>::min() || dataId > std::numeric_limits<int16_t>::max()) return;
    if (pendingRequests.size() >= kTracked) pendingRequests.erase(pendingRequests.begin());
    pendingRequests.push_back({dataId, {effectId}});
    // One request goes out per data id. Further effect ids that need it join the pending entry
    // above.
    RequestSender::getInstance().requestEffectData(int16_t(dataId));
}

bool Effect::isRequestPending(int32_t dataId) {
    for (const auto& p : pendingRequests)
        if (p.dataId == dataId) return true;
    return false;
}

std::shared_ptr<EffectData> Effect::findData(int32_t effectId) {
    for (const auto& d : dataCache)
        if (d && d->id == effectId) return d;
    return nullptr;
}

void Effect::cacheData(std::shared_ptr<EffectData> data) {
    dataCache.add(std::move(data));
    // Passing the limit drops the five oldest entries together, so the next few loads need no
    // removal. Map 130 keeps everything.
    if (TileMap::mapId != 130 && dataCache.size() > kCacheLimit)
        for (int i = 0; i < 5; ++i) dataCache.removeAt(0);
}

void Effect::evictData(int32_t effectId) {
    for (int32_t i = 0; i < dataCache.size(); ++i) {
        const auto d = dataCache.get(i);
        if (d && d->id == effectId) {
            dataCache.removeAt(i);
            return;
        }
    }
}

void Effect::receiveData(int32_t dataId, const std::vector<int8_t>& bytes, int32_t format,
                         const std::vector<int8_t>& imageBytes) {
    // The effect ids waiting for this data: those that asked, and any cached entry of that data id.
    std::vector<int32_t> ids;
    for (size_t i = 0; i < pendingRequests.size(); ++i) {
        if (pendingRequests[i].dataId != dataId) continue;
        // The pending entry is taken out before the data is filled in, so the same id can be
        // requested again later.
        ids = std::move(pendingRequests[i].effectIds);
        pendingRequests.erase(pendingRequests.begin() + std::ptrdiff_t(i));
        break;
    }
    for (const auto& d : dataCache) {
        if (!d || dataIdOf(d->id) != dataId) continue;
        bool listed = false;
        for (int32_t e : ids) listed = listed || e == d->id;
        if (!listed) ids.push_back(d->id);
    }
    // A reply that nobody waits for is stored under its data id as effect id.
    if (ids.empty()) ids.push_back(dataId);

    std::shared_ptr<Image> image;
    if (!imageBytes.empty()) {
        // The image is decoded once and shared by all the entries filled below.
        const auto restored = ModSettings::restoreImageBytes(imageBytes);
        image = Image::createImage(std::span<const int8_t>(restored), 0, int32_t(restored.size()));
    }
    for (int32_t effectId : ids) {
        auto data = findData(effectId);
        if (!data) {
            // Dropped while the reply was on its way: the entry comes back with the reply.
            data = std::make_shared<EffectData>();
            data->id = effectId;
            cacheData(data);
        }
        if (format != 0) data->fromBytesSized(bytes, format);
        else data->fromBytes(bytes);
        data->image = image;
    }
}

void Effect::resetState() {
    // The lists are cleared together because they depend on each other: a leftover pending entry
    // would stop requestData from asking again, and a leftover mark would delay a reload.
    dataCache.clear();
    pointDataIds.clear();
    pendingRequests.clear();
    reloadMarks.clear();
}
