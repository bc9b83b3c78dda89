#pragma once
// A monster the map message flags as big: its template's animation data with the frame rows the
// server sends for its kind. It walks to the points the server names, attacks lists of characters
// with the server's damage, waits or stops on order, and shows its own big shadow and a
// double-width HP bar. Until its frame table is there it does nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/BigKindMob.h"

class BigMob : public BigKindMob {
public:
    using Rows = std::vector<std::vector<int32_t>>;
    static constexpr int32_t kMinRows = 17;
    static constexpr int32_t kAttackKinds = 10;
    static constexpr int32_t ROW_STAND = 0, ROW_WALK = 1, ROW_DYING = 13, ROW_HIT_FRAME = 15, ROW_HIT_EFFECT = 16;
    // Within this distance of its previous anchor a monster walks to a new point; farther, it jumps.
    static constexpr int32_t kJumpDistance = 100;
    static constexpr int32_t kStepShift = 33;

    BigMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t attribute);

    int32_t anchorX = 0, anchorY = 0;
    int32_t edgeLeft = -1, edgeRight = -1, lastY = -1;
    // The kind's frame rows (this monster's copy); null until a usable table is stored.
    std::shared_ptr<const Rows> frameTable;

    // The stored table of the kind, when it has at least 17 rows and rows 15 and 16 name all ten
    // attack kinds; then the size from the kind's data.
    void loadFrameTable();
    // y -1: only the anchor's x, walking. Otherwise the anchor; more than 100 pixels from the old
    // anchor the monster is put there at once, standing.
    void moveTo(int32_t x, int32_t y);
    // Kind 1 to 10; the facing is the server's.
    void setAttack(std::vector<std::shared_ptr<Char>> targets, std::vector<int32_t> damages, int8_t kind,
                   int32_t facing);
    void setWaiting() { status = MOB_REST; }
    void hide() { status = MOB_GONE; }

    void update() override;
    void paint(DrawContext& g) override;

private:
    const std::vector<int32_t>& row(int32_t index) const;
    void updateShadowPoint();
    void updateDying();
    void updateAttackKind();
    void updateWalkToAnchor();
    void paintBigShadow(DrawContext& g);
};
