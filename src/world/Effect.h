#pragma once
// One running animation of effect data placed in the world: at a fixed map point, or attached to a
// character whose position (and for kind 5 facing and state) it follows. It advances one sequence
// step per tick, repeats its passes a given number of times and then ends.
//
// The effect data is shared through a cache of at most ten entries (map 130 excepted), looked up
// by effect id on every update and paint. Data the cache dropped is loaded again when an update or
// paint finds it missing (at most once per data id every kReloadIntervalMs), and a data id the
// resources lack is asked of the server once until its reply comes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "world/EffectData.h"

class Char;
class DrawContext;

class Effect {
public:
    // Kinds: 0 loops between loopFrom and loopTo until the own character comes near; 1 plays its
    // passes; 2 restarts at once, choosing its flip every passesPerLoop ticks; 3 like 1, hidden for
    // the tick that ends each pass; 4 follows its owner; 5 follows its owner with facing and the
    // sequence slot of the owner's state.
    int32_t id = 0;
    int32_t kind = 1;
    int32_t loopFrom = -1, loopTo = -1;
    bool skipToEnd = false;
    // The character followed (kinds 4 and 5); the character holds its effects, so not owned.
    std::weak_ptr<Char> owner;
    int32_t cursor = 0;
    int32_t frame = 0;
    int32_t x = 0, y = 0;
    // Groups of passes still to play; -1 plays forever.
    int32_t loops = 0;
    // Passes that make one loop; -1 takes the effect out of the effect list at the end of every pass.
    int32_t passesPerLoop = 0;
    int32_t passCount = 0;
    bool visible = true;
    // 1 to 3: the world layers of the game screen; 4: the screen layer; 0 and below: the background
    // layer -layer.
    int32_t layer = 0;
    // In a character's list: drawn in every state of the owner, not only in states 1 and 6.
    bool paintInAnyState = false;
    int32_t flip = -1;
    bool started = false;
    // The sequence of the current tick (the data's, or the slot of the owner's state).
    EffectData::SequencePtr currentSequence;
    int32_t offsetX = 0, offsetY = 0;

    // A point effect at map point (x, y): kind 1 (5 for id 78).
    Effect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops, int32_t passesPerLoop);
    // An effect following owner: kind 4 (5 for id 78); x and y stay 0 until the first update.
    Effect(int32_t id, const std::shared_ptr<Char>& owner, int32_t layer, int32_t loops, int32_t passesPerLoop,
           int8_t paintInAnyState);
    Effect(int32_t id, const std::shared_ptr<Char>& owner, int32_t layer, int32_t loops, int32_t passesPerLoop,
           int8_t paintInAnyState, int32_t offsetX, int32_t offsetY);

    // One tick. A failing tick (an owner-following effect without its owner, say) takes the effect
    // out of the effect list.
    void update();
    // The current frame at (x + offsetX, y + offsetY) while visible and the data has its image.
    void paint(DrawContext& g);
    // The current frame at (dx + x, dy + y), without offsets; failures reach the caller.
    void paintAt(DrawContext& g, int32_t dx, int32_t dy);
    // The update of ids 42 to 46: one step of the blink table.
    void advanceBlink();

    // ---- the effect-data cache ----
    inline static ObjectList<std::shared_ptr<EffectData>> dataCache;
    // Ids (decimal texts) whose data point effects loaded, oldest first; at most 21 are kept.
    inline static ObjectList<std::string> pointDataIds;
    static constexpr int32_t kCacheLimit = 10;
    static constexpr int32_t kPointDataLimit = 20;
    static constexpr int64_t kReloadIntervalMs = 3000;

    // The data id of an effect id: 106 for the blinkers 42 to 46, else the id itself.
    static int32_t dataIdOf(int32_t effectId) { return effectId >= 42 && effectId <= 46 ? 106 : effectId; }
    // Loads the data of an effect id unless it is cached: from the resources "/x<zoom>/effectdata/
    // <data id>/data" (plain layout for data ids 101 to 199, else sequenced) with the image
    // "/effectdata/<data id>/img.png", else asked of the server. True when new data was cached.
    static bool loadData(int32_t effectId);
    static std::shared_ptr<EffectData> findData(int32_t effectId);
    // Appends; outside map 130 a cache of 11 or more then loses its five oldest entries.
    static void cacheData(std::shared_ptr<EffectData> data);
    static void evictData(int32_t effectId);
    // The server's effect data (-66): fills every cache entry waiting for that data id, creating
    // the ones the cache dropped meanwhile, or one entry under the id when none waits.
    static void receiveData(int32_t dataId, const std::vector<int8_t>& bytes, int32_t format,
                            const std::vector<int8_t>& imageBytes);
    // Whether the server was asked for that data id and has not answered yet.
    static bool isRequestPending(int32_t dataId);
    // Class-level state back to its starting values.
    static void resetState();

private:
    // The data of this effect, loaded again (within the interval) when the cache dropped it.
    std::shared_ptr<EffectData> dataOrReload() const;
    void step();
    void advance(int32_t length) {
        if (cursor < length) ++cursor;
    }
    static void requestData(int32_t dataId, int32_t effectId);

    struct PendingRequest {
        int32_t dataId;
        std::vector<int32_t> effectIds;
    };
    struct ReloadMark {
        int32_t dataId;
        int64_t at;
    };
    // Bounded: the oldest mark or request is forgotten first.
    static constexpr size_t kTracked = 64;
    inline static std::vector<PendingRequest> pendingRequests;
    inline static std::vector<ReloadMark> reloadMarks;
};
