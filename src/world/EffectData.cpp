/*
 * Parses effect bytes into pieces, frames and sequences, and draws single frames from them. Every
 * entry point wraps its reader in a small view and ends in the one template read, which clears the
 * old contents and fills the members in stream order. Exceptions raised while reading stop at the
 * entry points, so the members may be only partly filled afterwards. Painting therefore checks the
 * frame number, and looks each piece up through the id index that read builds right after the
 * piece table.
 */
#include "world/EffectData.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "base/ResourceData.h"
#include "media/ResourceLoader.h"
#include "media/TransformCodes.h"

namespace {

// The sequence handed out for an unset slot: frame 0 alone, shared so that no call allocates.
const EffectData::SequencePtr& frameZeroOnly() {
    static const EffectData::SequencePtr s = std::make_shared<const EffectData::Sequence>(EffectData::Sequence{0});
    return s;
}

// Positions from the map's entries may lie anywhere in 32 bits: offsets never wrap them.
int32_t clampToInt(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A count from the data: negative ones stop the reader.
int32_t checkedCount(int32_t n) {
    if (n < 0) throw ReadError("negative count in effect data");
    return n;
}

}  // namespace

// The image and the id survive. The id has to be set before a sequenced read, because read
// compares it with 200 to decide whether negative values are slot markers.
void EffectData::clearAll() {
    pieces.clear();
    frames.clear();
    sequence.clear();
    sequenceSlots.fill(nullptr);
    pieceIndex = makeEmptyIndex();
    width = height = 0;
}

template <class Reader>
void EffectData::read(Reader& r, Layout layout, int32_t format) {
    clearAll();
    // Pieces.
    const int32_t pieceCount = checkedCount(r.readByte());
    if (layout == Layout::Plain) GameUtil::debugLog("size IMG==========" + std::to_string(pieceCount));
    pieces.reserve(size_t(pieceCount));
    for (int32_t i = 0; i < pieceCount; ++i) {
        ImagePiece p;
        p.id = r.readByte();
        if (layout == Layout::Sized && format != 1) {
            p.x = r.readShort();
            p.y = r.readShort();
        } else {
            p.x = r.readUnsignedByte();
            p.y = r.readUnsignedByte();
        }
        p.w = r.readUnsignedByte();
        p.h = r.readUnsignedByte();
        pieces.push_back(p);
    }
    // Indexing comes before the frames so that a break further on still leaves every piece
    // findable. A break inside the piece table itself leaves the index empty, and then no piece id
    // resolves.
    indexPieces();

    // Frames; frame 0 gives the bounding box. A frame joins the list once it is read whole.
    const int32_t frameCount = checkedCount(r.readShort());
    // Every frame takes at least its count byte: never reserve beyond what the data can hold.
    frames.reserve(size_t(std::min(frameCount, r.remainingBytes())));
    for (int32_t f = 0; f < frameCount; ++f) {
        EffectFrame frame;
        const int32_t n = checkedCount(r.readByte());
        frame.dx.resize(size_t(n));
        frame.dy.resize(size_t(n));
        frame.pieceIds.resize(size_t(n));
        // The box starts at the anchor point, so it always contains (0, 0). A single piece with dx
        // 5 and width 10 gives minX 0, maxX 15 and width 15; with dx -8 and width 20 it gives -8,
        // 12 and width 20.
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (int32_t k = 0; k < n; ++k) {
            frame.dx[size_t(k)] = r.readShort();
            frame.dy[size_t(k)] = r.readShort();
            frame.pieceIds[size_t(k)] = r.readByte();
            if (f != 0) continue;
            // The box takes the piece at the table position the id gives; an id outside the table
            // adds nothing.
            const int32_t at = frame.pieceIds[size_t(k)];
            if (at < 0 || size_t(at) >= pieces.size()) continue;
            const ImagePiece& p = pieces[size_t(at)];
            const int32_t dx = frame.dx[size_t(k)], dy = frame.dy[size_t(k)];
            minX = std::min(minX, dx);
            minY = std::min(minY, dy);
            maxX = std::max(maxX, dx + p.w);
            maxY = std::max(maxY, dy + p.h);
            // Stored after each piece rather than after the loop, so data that breaks off inside
            // frame 0 keeps the box of the pieces read so far.
            width = maxX - minX;
            height = maxY - minY;
        }
        frames.push_back(std::move(frame));
    }

    // The sequence, and for the slot form its named runs.
    const int32_t length = checkedCount(r.readShort());
    // Each value takes two bytes, so half the remaining bytes is the most that can follow,
    // whatever length the data claims.
    sequence.reserve(size_t(std::min(length, r.remainingBytes() / 2)));
    const bool slots = layout == Layout::Sequenced && id > 200;
    Sequence run;
    bool frameSeen = false;
    for (int32_t i = 0; i < length; ++i) {
        const int16_t v = r.readShort();
        sequence.push_back(v);
        if (!slots) continue;
        if (v >= 0) {
            run.push_back(v);
            frameSeen = true;
            continue;
        }
        // The values 0, 1, 2, -500, 3, 4, -498 put {0, 1, 2} in slot 0 and {3, 4} in slot 2, since
        // |-498 + 500| = 2. A slot named twice keeps the later run, and values after the last
        // marker reach only the plain sequence.
        const int32_t s = std::abs(int32_t(v) + 500);
        // -515 still names slot 15, while -516 gives 16 and ends the read. Slots stored earlier
        // stay, but the filling of unset slots below is then skipped.
        if (s >= kSlots) throw ReadError("effect sequence names a slot above 15");
        sequenceSlots[size_t(s)] = std::make_shared<const Sequence>(run);
        run.clear();
    }
    if (!slots) return;
    if (frameSeen) {
        // Slot 2 is the fallback for every slot the data did not name. They share one immutable
        // sequence, so filling them copies pointers only. Without a slot 2 they stay unset and
        // getSequenceSlot answers with frame 0 alone.
        const SequencePtr second = sequenceSlots[2];
        if (second)
            for (auto& slot : sequenceSlots)
                if (!slot) slot = second;
    } else {
        // With no frame number in the data, slot 0 gets an empty sequence instead of staying
        // unset, so asking for it yields no frames rather than the frame 0 stand-by.
        sequenceSlots[0] = std::make_shared<const Sequence>();
    }
}

namespace {

// The readers over packaged data and over message bytes share one body; these give it the bytes
// left in either form.
struct DataReaderView {
    DataReader& r;
    int8_t readByte() { return r.readByte(); }
    int32_t readUnsignedByte() { return r.readUnsignedByte(); }
    int16_t readShort() { return r.readShort(); }
    int32_t remainingBytes() const { return r.available(); }
};
struct ResourceDataView {
    ResourceData& r;
    int8_t readByte() { return r.readByte(); }
    int32_t readUnsignedByte() { return r.readUnsignedByte(); }
    int16_t readShort() { return r.readShort(); }
    int32_t remainingBytes() const { return r.remaining(); }
};

}  // namespace

void EffectData::readPlain(DataReader& r) {
    DataReaderView v{r};
    try {
        read(v, Layout::Plain, 0);
    } catch (const std::exception&) {
        GameUtil::debugLog("1");
    }
}

void EffectData::readPlain(ResourceData& r) {
    ResourceDataView v{r};
    try {
        read(v, Layout::Plain, 0);
    } catch (const std::exception&) {
        GameUtil::debugLog("1");
    }
}

void EffectData::readSequenced(DataReader& r) {
    DataReaderView v{r};
    // Broken data keeps what was read before the break; this layout logs nothing.
    guard::run("Effect data read", [&] { read(v, Layout::Sequenced, 0); });
}

void EffectData::readSequenced(ResourceData& r) {
    ResourceDataView v{r};
    guard::run("Effect data read", [&] { read(v, Layout::Sequenced, 0); });
}

void EffectData::readSized(DataReader& r, int32_t format) {
    DataReaderView v{r};
    guard::run("Effect data read", [&] { read(v, Layout::Sized, format); });
}

// The result tells only whether the resource was found: data that breaks off while being read
// still returns true.
bool EffectData::loadPlain(const std::string& path) {
    auto data = ResourceLoader::load(path);
    if (!data) return false;
    readPlain(*data);
    return true;
}

bool EffectData::loadSequenced(const std::string& path) {
    auto data = ResourceLoader::load(path);
    if (!data) return false;
    readSequenced(*data);
    return true;
}

void EffectData::fromBytes(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    readSequenced(r);
}

void EffectData::fromBytesSized(const std::vector<int8_t>& bytes, int32_t format) {
    DataReader r(bytes);
    readSized(r, format);
}

void EffectData::indexPieces() {
    pieceIndex = makeEmptyIndex();
    // The bound keeps every position within int16_t. Ids are turned into 0..255 by way of uint8_t,
    // so id -1 lands at 255, and findPiece must convert the same way. With ids 3, 7, 3 the entry
    // for 3 stays at position 0.
    for (size_t i = 0; i < pieces.size() && i < size_t(INT16_MAX); ++i) {
        int16_t& slot = pieceIndex[uint8_t(int8_t(pieces[i].id))];
        if (slot < 0) slot = int16_t(i);
    }
}

const ImagePiece* EffectData::findPiece(int8_t pieceId) const {
    const int16_t at = pieceIndex[uint8_t(pieceId)];
    // The size is checked again because pieces is public and may have shrunk since the index was
    // built.
    return at < 0 || size_t(at) >= pieces.size() ? nullptr : &pieces[size_t(at)];
}

// Returns a shared pointer, so a caller can keep using the sequence after the data is read again
// or dropped.
EffectData::SequencePtr EffectData::getSequenceSlot(int32_t slot) const {
    const SequencePtr& s = sequenceSlots[slot >= 0 && slot < kSlots ? size_t(slot) : 0];
    return s ? s : frameZeroOnly();
}

void EffectData::paintFrame(DrawContext& g, int32_t frame, int32_t x, int32_t y, int32_t flip, int32_t layer) const {
    if (!image || frame < 0 || size_t(frame) >= frames.size()) return;
    int32_t transform = 0, anchor = 0, side = 1;
    const int32_t c = layer >= 1 && layer <= 3 ? GameCanvas::mapOffsetY : 0;
    int32_t lift = c;
    switch (flip) {
        case 0:
            anchor = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
            break;
        case 1:
            transform = TransformCodes::TRANSFORM_MIRROR;
            // Mirroring turns around the anchor: the offset changes sign and the piece hangs from
            // its right edge. At x 100, a piece with dx 5 and width 20 covers 105 to 125 as drawn
            // and 75 to 95 mirrored.
            anchor = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;
            side = -1;
            break;
        case 2:
            transform = TransformCodes::TRANSFORM_MIRROR_ROTATE_90;
            anchor = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
            side = -1;
            break;
        case -1:
            anchor = DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP;
            lift = 0;
            break;
        default:
            return;
    }
    const EffectFrame& f = frames[size_t(frame)];
    const size_t n = std::min({f.dx.size(), f.dy.size(), f.pieceIds.size()});
    for (size_t i = 0; i < n; ++i) {
        const ImagePiece* p = findPiece(f.pieceIds[i]);
        if (!p) continue;
        const int32_t px = clampToInt(int64_t(x) + side * f.dx[i]), py = clampToInt(int64_t(y) + f.dy[i] - lift);
        // The guard is inside the loop, so one piece that fails to draw does not cost the frame
        // its other pieces.
        guard::run("Effect piece paint", [&] { g.drawRegion(image, p->x, p->y, p->w, p->h, transform, px, py, anchor); });
    }
}
