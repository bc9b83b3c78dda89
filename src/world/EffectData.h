#pragma once
// One animation cut from one sprite sheet: the sheet, its table of rectangular pieces, the frames
// (each places some pieces at offsets from an anchor point) and the order of the frames, as one
// sequence or as up to 16 sequences chosen by a slot number.
//
// Byte layout (big-endian, no header): i8 piece count; per piece i8 id, u8 x, u8 y, u8 width,
// u8 height (the sized layout of the server's replies: x and y u8 for format 1, i16 for any other
// non-zero format); i16 frame count; per frame i8 n, then n x (i16 dx, i16 dy, i8 piece id);
// i16 sequence length, that many i16 values. In the sequenced layout of data whose id is above 200
// a negative value v closes the run read since the last one and names its slot |v + 500|.
//
// A reader that meets bad data (short, a negative count, a slot above 15) stops there and keeps
// what it has read. Painting checks every frame number and piece id from the data: what names
// nothing draws nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/Image.h"
#include "world/EffectFrame.h"

class DataReader;
class DrawContext;
class ResourceData;

class EffectData {
public:
    using Sequence = std::vector<int16_t>;
    using SequencePtr = std::shared_ptr<const Sequence>;
    static constexpr int32_t kSlots = 16;

    // The sprite sheet; null until loaded. Every painter skips data without one.
    std::shared_ptr<Image> image;
    std::vector<ImagePiece> pieces;
    std::vector<EffectFrame> frames;
    // The values exactly as read (markers included for the slot form).
    Sequence sequence;
    // Sequences by slot; unset until the slot form fills them.
    std::array<SequencePtr, kSlots> sequenceSlots{};
    // The effect id the data is cached under; above 200 the sequenced reader reads slots.
    int32_t id = 0;
    // The bounding box of frame 0 (0 when it is missing or empty).
    int32_t width = 0, height = 0;

    EffectData() = default;

    // The data resource at path (Main::res + path); a missing one leaves the data unchanged.
    // Returns whether the resource was found.
    bool loadPlain(const std::string& path);
    bool loadSequenced(const std::string& path);
    // The sequenced layout over the bytes.
    void fromBytes(const std::vector<int8_t>& bytes);
    // The sized layout over the bytes with the reply's format byte.
    void fromBytesSized(const std::vector<int8_t>& bytes, int32_t format);
    // Each replaces pieces, frames, box, sequence (and slots) with what it reads.
    void readPlain(DataReader& r);
    void readPlain(ResourceData& r);
    void readSequenced(DataReader& r);
    void readSequenced(ResourceData& r);
    void readSized(DataReader& r, int32_t format);

    // The first piece in table order with that id, or null.
    const ImagePiece* findPiece(int8_t pieceId) const;
    const Sequence& getSequence() const { return sequence; }
    // The slot's sequence (slot 0's for a slot outside 0..15); a one-element sequence of frame 0
    // when that slot is unset.
    SequencePtr getSequenceSlot(int32_t slot) const;

    // Frame number frame with its anchor at map point (x, y). flip 0: as drawn; 1: mirrored, each
    // piece at x - dx with its right edge there; 2: turned (transform 7), centred at x - dx; -1: as
    // drawn without the map's vertical correction, which layers 1 to 3 take. Any other flip, a
    // frame number outside the frames or a piece id naming no piece draws nothing.
    void paintFrame(DrawContext& g, int32_t frame, int32_t x, int32_t y, int32_t flip, int32_t layer) const;

    // Piece index by id (first in table order), -1 for none; rebuilt by every reader.
    std::array<int16_t, 256> pieceIndex = makeEmptyIndex();
    // Builds pieceIndex again from pieces (after pieces were set by other means than a reader).
    void indexPieces();

private:
    static constexpr std::array<int16_t, 256> makeEmptyIndex() {
        std::array<int16_t, 256> a{};
        a.fill(-1);
        return a;
    }
    enum class Layout { Plain, Sequenced, Sized };
    template <class Reader>
    void read(Reader& r, Layout layout, int32_t format);
    void clearAll();
};
