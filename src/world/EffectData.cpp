#include "world/EffectData.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "media/DrawContext.h"
#include "media/ResourceLoader.h"
#include "media/TransformCodes.h"

namespace {

constexpr int32_t kPieceBytes = 5;
constexpr int32_t kFrameBytes = 1;
constexpr int32_t kEntryBytes = 5;

// The rest of a resource's bytes, for the readers that work on a data reader.
std::vector<int8_t> remainingBytes(ResourceData& res) {
    std::vector<int8_t> bytes(size_t(std::max(0, res.remaining())));
    res.readFully(bytes);
    return bytes;
}

}  // namespace

void EffectData::loadPlain(const std::string& path) {
    if (auto res = ResourceLoader::load(path)) {
        DataReader r(remainingBytes(*res));
        readPlain(r);
    }
}

void EffectData::loadSequenced(const std::string& path) {
    if (auto res = ResourceLoader::load(path)) {
        DataReader r(remainingBytes(*res));
        readSequenced(r);
    }
}

void EffectData::fromBytes(const std::vector<int8_t>& bytes) {
    DataReader r(bytes);
    readSequenced(r);
}

void EffectData::fromBytesSized(const std::vector<int8_t>& bytes, int8_t format) {
    DataReader r(bytes);
    readSized(r, format);
}

void EffectData::readPlain(DataReader& r) { read(r, Layout::Plain, 0); }
void EffectData::readSequenced(DataReader& r) { read(r, Layout::Sequenced, 0); }
void EffectData::readSized(DataReader& r, int8_t format) { read(r, Layout::Sized, format); }

void EffectData::read(DataReader& r, Layout layout, int8_t format) {
    pieces.clear();
    frames.clear();
    sequence.clear();
    width = height = 0;
    try {
        const int32_t pieceCount = bounded::count(r, r.readByte(), kPieceBytes);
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
        const int32_t frameCount = bounded::count(r, r.readShort(), kFrameBytes);
        frames.reserve(size_t(frameCount));
        for (int32_t f = 0; f < frameCount; ++f) {
            EffectFrame frame;
            const int32_t n = bounded::count(r, r.readByte(), kEntryBytes);
            frame.dx.resize(size_t(n));
            frame.dy.resize(size_t(n));
            frame.pieceIds.resize(size_t(n));
            int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
            for (int32_t i = 0; i < n; ++i) {
                frame.dx[size_t(i)] = r.readShort();
                frame.dy[size_t(i)] = r.readShort();
                frame.pieceIds[size_t(i)] = r.readByte();
                if (f != 0) continue;
                // The bounding box takes the piece at the entry's position in the table; a
                // position outside it adds nothing.
                const int32_t at = frame.pieceIds[size_t(i)];
                const int32_t pw = at >= 0 && size_t(at) < pieces.size() ? pieces[size_t(at)].w : 0;
                const int32_t ph = at >= 0 && size_t(at) < pieces.size() ? pieces[size_t(at)].h : 0;
                minX = std::min(minX, int32_t(frame.dx[size_t(i)]));
                minY = std::min(minY, int32_t(frame.dy[size_t(i)]));
                maxX = std::max(maxX, frame.dx[size_t(i)] + pw);
                maxY = std::max(maxY, frame.dy[size_t(i)] + ph);
                width = maxX - minX;
                height = maxY - minY;
            }
            frames.push_back(std::move(frame));
        }
        const int32_t n = bounded::count(r, r.readShort(), 2);
        sequence.reserve(size_t(n));
        const bool slots = layout == Layout::Sequenced && id > 200;
        std::vector<int16_t> run;
        bool frameSeen = false;
        for (int32_t i = 0; i < n; ++i) {
            const int16_t v = r.readShort();
            sequence.push_back(v);
            if (!slots) continue;
            if (v >= 0) {
                run.push_back(v);
                frameSeen = true;
                continue;
            }
            const int32_t slot = std::abs(v + 500);
            if (slot >= kSlots) throw ReadError("sequence marker names slot " + std::to_string(slot));
            sequenceSlots[size_t(slot)] = run;
            run.clear();
        }
        if (slots) {
            if (frameSeen) {
                for (auto& s : sequenceSlots)
                    if (!s && sequenceSlots[2]) s = sequenceSlots[2];
            } else {
                sequenceSlots[0] = std::vector<int16_t>();
            }
        }
    } catch (const std::exception&) {
        // Short or broken data keeps what was read; only the plain layout says so.
        if (layout == Layout::Plain) GameUtil::debugLog("1");
    }
}

const ImagePiece* EffectData::findPiece(int8_t pieceId) const {
    for (const auto& p : pieces)
        if (p.id == pieceId) return &p;
    return nullptr;
}

void EffectData::paintFrame(DrawContext& g, int32_t frame, int32_t x, int32_t y, int32_t flip, int32_t layer) const {
    if (frame < 0 || size_t(frame) >= frames.size()) return;
    const EffectFrame& f = frames[size_t(frame)];
    const int32_t c = layer >= 1 && layer <= 3 ? GameCanvas::mapOffsetY : 0;
    for (size_t i = 0; i < f.pieceIds.size(); ++i) {
        const ImagePiece* p = findPiece(f.pieceIds[i]);
        if (!p) continue;
        switch (flip) {
            case 0:
                g.drawRegion(image, p->x, p->y, p->w, p->h, TransformCodes::TRANSFORM_NONE, x + f.dx[i], y + f.dy[i] - c,
                             DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
                break;
            case 1:
                g.drawRegion(image, p->x, p->y, p->w, p->h, TransformCodes::TRANSFORM_MIRROR, x - f.dx[i], y + f.dy[i] - c,
                             DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
                break;
            case 2:
                g.drawRegion(image, p->x, p->y, p->w, p->h, TransformCodes::TRANSFORM_MIRROR_ROTATE_90, x - f.dx[i],
                             y + f.dy[i] - c, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
                break;
            case -1:
                g.drawRegion(image, p->x, p->y, p->w, p->h, TransformCodes::TRANSFORM_NONE, x + f.dx[i], y + f.dy[i],
                             DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
                break;
            default: return;
        }
    }
}
