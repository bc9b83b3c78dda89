#pragma once
// One animation cut from one sprite sheet: the sheet, its piece table, the frames that place the
// pieces and the showing order. Monsters load their kind's data with it and draw it frame by
// frame. Completed later with the effects (the slot sequences' users, the effect cache).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/Image.h"
#include "world/EffectFrame.h"

class DataReader;
class DrawContext;

class EffectData {
public:
    static constexpr int kSlots = 16;

    // The sprite sheet; every painter skips data without one.
    std::shared_ptr<Image> image;
    std::vector<ImagePiece> pieces;
    std::vector<EffectFrame> frames;
    // The frame numbers in showing order, as read.
    std::vector<int16_t> sequence;
    std::array<std::optional<std::vector<int16_t>>, kSlots> sequenceSlots;
    int32_t id = 0;
    // The bounding box of frame 0; 0 when frame 0 is missing or empty.
    int32_t width = 0, height = 0;

    EffectData() = default;

    // The data resource at path in the plain or the sequenced layout; a missing resource leaves
    // the data as it was.
    void loadPlain(const std::string& path);
    void loadSequenced(const std::string& path);
    // The server's bytes: the sequenced layout, or the sized one with its format byte.
    void fromBytes(const std::vector<int8_t>& bytes);
    void fromBytesSized(const std::vector<int8_t>& bytes, int8_t format);
    // Each reader replaces what was there; short or broken data stops it, keeping what it read.
    void readPlain(DataReader& r);
    void readSequenced(DataReader& r);
    void readSized(DataReader& r, int8_t format);

    // The first piece whose id is this one, or null.
    const ImagePiece* findPiece(int8_t pieceId) const;
    const std::vector<int16_t>& getSequence() const { return sequence; }
    // Draws frame number frame with its anchor at map point (x, y); flip 0 plain, 1 mirrored,
    // 2 transform 7 centred, -1 plain without the layer's correction. A frame number outside the
    // frames draws nothing.
    void paintFrame(DrawContext& g, int32_t frame, int32_t x, int32_t y, int32_t flip, int32_t layer) const;

private:
    enum class Layout { Plain, Sequenced, Sized };
    void read(DataReader& r, Layout layout, int8_t format);
};
