/*
 * Converts pictures, bytes and text between their encoded and in-memory forms. Picture input is
 * measured from its header first, and only an accepted size reaches SDL_image; from there the work
 * is done on RGBA32 surfaces, often wrapped directly around a PixelBuffer's memory. Most text
 * functions share decodeOne and appendUtf8, which turn UTF-8 into code points and back, while
 * normalisation asks isNfc first so that unchanged text skips utf8proc_map. The state kept between
 * calls is the SDL_image set-up and the NfcTable, each initialised once even with several threads.
 */
#include "host/Codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <openssl/evp.h>
#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace host {
namespace {

// 67108864 bytes, which also keeps the later cast of the size to int in range.
constexpr size_t kMaxImageInput = 64u << 20;
constexpr uint32_t kMaxImageSide = 4096;

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

enum class ImageKind { Png, Jpeg };

// Reads the pixel size from the PNG or JPEG header without decoding.
bool headerSize(std::span<const uint8_t> b, uint32_t& w, uint32_t& h, ImageKind& kind) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes cover the 8-byte signature, the chunk's 4-byte length and 4-byte type, then the
    // big-endian width at 16 and height at 20.
    if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        w = be32(b.data() + 16);
        h = be32(b.data() + 20);
        kind = ImageKind::Png;
        return true;
    }
    kind = ImageKind::Jpeg;
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        // Keeps the furthest read, b[i + 8], inside the input; running out of bytes before a frame
        // header ends in false.
        while (i + 9 < b.size()) {
            if (b[i] != 0xFF) return false;
            const uint8_t marker = b[i + 1];
            // Extra 0xFF fill bytes may precede a marker, so step by one and try the next byte.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone without a length field; reading one would take the
            // following bytes for a segment size.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            const size_t len = (size_t(b[i + 2]) << 8) | b[i + 3];
            // The length counts its own two bytes but not the marker, hence the step of 2 + len
            // below: a segment at 2 with length 16 puts the next marker at 20.
            if (len < 2) return false;
            // C0 to CF are frame headers except C4, C8 and CC, which share the range but carry no
            // picture size.
            const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                // Byte i + 4 is the sample precision; height comes before width, the reverse of
                // PNG.
                h = (uint32_t(b[i + 5]) << 8) | b[i + 6];
                w = (uint32_t(b[i + 7]) << 8) | b[i + 8];
                return true;
            }
            i += 2 + len;
        }
    }
    return false;
}

void initImage() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

// w and h are written only on success, so the caller's values survive a refusal.
bool imageSize(std::span<const uint8_t> bytes, int& w, int& h) {
    if (bytes.empty() || bytes.size() > kMaxImageInput) return false;
    uint32_t uw = 0, uh = 0;
    ImageKind kind;
    if (!headerSize(bytes, uw, uh, kind) || uw == 0 || uh == 0 || uw > kMaxImageSide || uh > kMaxImageSide) return false;
    w = int(uw);
    h = int(uh);
    return true;
}

namespace {

// The decoded picture as RGBA8, converted only when the decoder gave another layout.
SDL_Surface* decodeSurface(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxImageInput) return nullptr;
    uint32_t w = 0, h = 0;
    ImageKind kind;
    // Checked before the decoder allocates: 4096 x 4096 at 4 bytes a pixel is already 64 MiB.
    if (!headerSize(bytes, w, h, kind) || w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) return nullptr;
    initImage();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // Only the decoder the header named: IMG_Load_RW would try every format it knows (SVG, XCF, ...).
    SDL_Surface* loaded = kind == ImageKind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = loaded;
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, the same layout the
    // PixelBuffer wrappers use.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return nullptr;
    }
    // The header was parsed separately from the decoder, so the size actually produced is checked
    // again.
    if (rgba->w <= 0 || rgba->h <= 0 || uint32_t(rgba->w) > kMaxImageSide || uint32_t(rgba->h) > kMaxImageSide) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // The caller owns the surface and must release it with SDL_FreeSurface.
    return rgba;
}

bool scalableSize(int w, int h) { return w >= 1 && h >= 1 && uint32_t(w) <= kMaxImageSide && uint32_t(h) <= kMaxImageSide; }

// Stretches a surface into a new buffer of w x h (both RGBA8): no copy of the source is made.
std::optional<PixelBuffer> stretchInto(SDL_Surface* from, int w, int h) {
    PixelBuffer out(w, h);
    // Wraps out's own pixels, so the stretch writes straight into the result, and freeing the
    // surface leaves that memory alone. out must not be resized while the surface exists.
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!to) return std::nullopt;
    // Null rectangles mean the whole of both surfaces. The linear stretch needs 32-bit surfaces of
    // one format, which decodeSurface's conversion guarantees.
    const int rc = SDL_SoftStretchLinear(from, nullptr, to, nullptr);
    SDL_FreeSurface(to);
    if (rc != 0) return std::nullopt;
    return out;
}

}  // namespace

std::optional<PixelBuffer> decodeImage(std::span<const uint8_t> bytes) {
    SDL_Surface* rgba = decodeSurface(bytes);
    if (!rgba) return std::nullopt;
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the surface's pitch may be larger than the w * 4 bytes of a
        // picture row.
        std::memcpy(&out.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

std::optional<PixelBuffer> decodeImageScaled(std::span<const uint8_t> bytes, int w, int h) {
    if (!scalableSize(w, h)) return std::nullopt;
    SDL_Surface* rgba = decodeSurface(bytes);
    if (!rgba) return std::nullopt;
    std::optional<PixelBuffer> out = stretchInto(rgba, w, h);
    SDL_FreeSurface(rgba);
    return out;
}

std::optional<PixelBuffer> scalePixels(const PixelBuffer& in, int w, int h) {
    // The pixel count must agree with the dimensions, since the surface below reads w * h pixels
    // from borrowed memory.
    if (!scalableSize(w, h) || !scalableSize(in.w, in.h) || in.px.size() != size_t(in.w) * size_t(in.h)) return std::nullopt;
    // SDL reads the source through a non-const pointer; the stretch only reads it.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(in.px.data()), in.w, in.h, 32, in.w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!from) return std::nullopt;
    std::optional<PixelBuffer> out = stretchInto(from, w, h);
    SDL_FreeSurface(from);
    return out;
}

namespace {

// Target of the in-memory stream that encodePng hands to SDL_image. After a seek, pos may stand
// past the end of data; the next write then extends it.
struct GrowBuffer {
    Bytes data;
    size_t pos = 0;
};

// Overwrites from pos and grows only by what does not fit: with 10 bytes held and pos 8, writing 4
// resizes to 12. Returns the number of items, not bytes, as SDL_RWops expects.
size_t growWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* buf = static_cast<GrowBuffer*>(ctx->hidden.unknown.data1);
    const size_t n = size * num;
    if (buf->pos + n > buf->data.size()) buf->data.resize(buf->pos + n);
    std::memcpy(buf->data.data() + buf->pos, ptr, n);
    buf->pos += n;
    return num;
}

// A whence other than SET or CUR counts from the end. A target before the start gives -1 and
// leaves pos unchanged.
Sint64 growSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
    auto* buf = static_cast<GrowBuffer*>(ctx->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(buf->pos) : Sint64(buf->data.size());
    const Sint64 p = base + offset;
    if (p < 0) return -1;
    buf->pos = size_t(p);
    return p;
}

Sint64 growSize(SDL_RWops* ctx) { return Sint64(static_cast<GrowBuffer*>(ctx->hidden.unknown.data1)->data.size()); }
size_t growRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the SDL_RWops; the GrowBuffer lives on encodePng's stack.
int growClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

std::optional<Bytes> encodePng(const PixelBuffer& pixels) {
    if (pixels.w <= 0 || pixels.h <= 0 || pixels.px.size() != size_t(pixels.w) * pixels.h) return std::nullopt;
    initImage();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels.px.data()), pixels.w, pixels.h, 32,
                                                        pixels.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return std::nullopt;
    GrowBuffer buf;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &buf;
    rw->write = growWrite;
    rw->seek = growSeek;
    rw->size = growSize;
    rw->read = growRead;
    rw->close = growClose;
    // The last argument makes SDL_image close rw, which runs growClose, so rw must not be used or
    // closed again here.
    const int rc = IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0 || buf.data.empty()) return std::nullopt;
    return std::move(buf.data);
}

std::string base64Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after them, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (alpha) {
            if (pad) return std::nullopt;  // data after padding
            continue;
        }
        // Padding may stand only in the last two places, so "A=BC" fails here, while "AB=C" fails
        // at the check above.
        if (c == '=' && i >= text.size() - 2) {
            ++pad;
            continue;
        }
        return std::nullopt;
    }
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0 || size_t(n) < pad) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives n = 3 and pad = 2, leaving the
    // single byte "M".
    out.resize(size_t(n) - pad);
    return out;
}

namespace {

// Decodes one code point at i; lone surrogates (ED A0..BF xx) come back as themselves when
// keepSurrogates, else as U+FFFD. Advances i by at least one byte.
char32_t decodeOne(std::string_view s, size_t& i, bool keepSurrogates) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    // The bounds test comes first, so a sequence cut off at the end of the text is not read past
    // it.
    auto cont = [&](size_t k) { return k < s.size() && (static_cast<uint8_t>(s[k]) & 0xC0) == 0x80; };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // C0 and C1 could only start overlong forms of ASCII, so they fall through to the replacement.
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(i + 1)) {
        char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<uint8_t>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(i + 1) && cont(i + 2)) {
        char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<uint8_t>(s[i + 1]) & 0x3F) << 6) |
                      (static_cast<uint8_t>(s[i + 2]) & 0x3F);
        // Overlong form: only the lead byte is consumed, and the continuation bytes left behind
        // are then replaced one by one, so E0 80 80 becomes three U+FFFD.
        if (cp < 0x800) {
            ++i;
            return 0xFFFD;
        }
        i += 3;
        // i has already passed all three bytes, so a refused surrogate yields one U+FFFD, not
        // three.
        if (cp >= 0xD800 && cp <= 0xDFFF && !keepSurrogates) return 0xFFFD;
        return cp;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        char32_t cp = ((b0 & 0x07) << 18) | ((static_cast<uint8_t>(s[i + 1]) & 0x3F) << 12) |
                      ((static_cast<uint8_t>(s[i + 2]) & 0x3F) << 6) | (static_cast<uint8_t>(s[i + 3]) & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF) {
            ++i;
            return 0xFFFD;
        }
        i += 4;
        return cp;
    }
    ++i;
    return 0xFFFD;
}

// Surrogates are not filtered here but written as three bytes, which utf16ToUtf8 relies on.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = decodeOne(utf8, i, true);
        if (cp >= 0x10000) {
            // For U+1F600, v is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            const char32_t v = cp - 0x10000;
            out += char16_t(0xD800 + (v >> 10));
            out += char16_t(0xDC00 + (v & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // Only a high unit directly followed by a low one is a pair. Two adjacent surrogates that
        // utf8ToUtf16 read from separate 3-byte sequences therefore leave as one 4-byte sequence.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, u);  // lone surrogates as 3-byte sequences
        }
    }
    return out;
}

namespace {

// Code points that may not stand as they are in a text that normalizeNfc leaves unchanged, read
// off utf8proc's own data once: combining marks (their order and what they compose with depend on
// their neighbours), every code point that is the second part of a canonical decomposition (it may
// compose with what precedes it), and every decomposable one that does not compose back to itself.
// Everything else is unchanged by NFC whatever stands around it. Two levels: 256-code-point blocks,
// all the blocks without a marked code point sharing the first (empty) one.
class NfcTable {
public:
    static const NfcTable& get() {
        static const NfcTable table;
        return table;
    }
    // cp must be below 0x110000. The high bits pick the block and the low 8 a bit in its four
    // words: U+0301 reads block index_[3], word 0, bit 1.
    bool mayChange(char32_t cp) const {
        const Block& b = blocks_[index_[cp >> 8]];
        const unsigned low = cp & 0xFF;
        return (b[low >> 6] >> (low & 63)) & 1;
    }

private:
    static constexpr char32_t kEnd = 0x110000;
    using Block = std::array<uint64_t, 4>;

    // Marks code points in a flat list first, then packs it into blocks. The tail pass needs every
    // decomposition collected, so it cannot run inside the first loop.
    NfcTable() {
        std::vector<bool> marked(kEnd);
        std::vector<std::vector<utf8proc_int32_t>> decompositions;  // each with its code point last
        for (char32_t cp = 0; cp < kEnd; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                marked[cp] = true;  // never valid UTF-8
                continue;
            }
            const auto c = static_cast<utf8proc_int32_t>(cp);
            const utf8proc_property_t* p = utf8proc_get_property(c);
            if (p->combining_class != 0) marked[cp] = true;
            if (p->decomp_seqindex == UINT16_MAX) continue;
            utf8proc_int32_t d[32];
            utf8proc_int32_t boundary = 0;
            const utf8proc_ssize_t n = utf8proc_decompose_char(c, d, 32, UTF8PROC_DECOMPOSE, &boundary);
            if (n <= 0 || n > 32 || (n == 1 && d[0] == c)) continue;  // a compatibility form only
            // Index 0 is left out, as the first part only starts a composition: U+00E9 gives 0065
            // 0301 and marks 0301, not the letter e.
            for (utf8proc_ssize_t k = 1; k < n; ++k) marked[static_cast<char32_t>(d[k])] = true;
            // Copied before the compose call below, which rewrites d in place.
            std::vector<utf8proc_int32_t> full(d, d + n);
            full.push_back(c);
            decompositions.push_back(std::move(full));
            const utf8proc_ssize_t m =
                utf8proc_normalize_utf32(d, n, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
            // U+00E9 composes back to itself and is not marked here; U+212B decomposes to 0041
            // 030A but composes to U+00C5, so it is marked.
            if (m != 1 || d[0] != c) marked[cp] = true;
        }
        // A decomposable code point that is the tail of another's decomposition may compose too.
        std::set<std::vector<utf8proc_int32_t>> tails;
        // The last element is the code point itself and stays out of the tails. U+01D7 is 0055
        // 0308 0301, and its tail 0308 0301 is also the whole decomposition of U+0344.
        for (const auto& d : decompositions)
            for (size_t k = 1; k + 1 < d.size(); ++k) tails.emplace(d.begin() + std::ptrdiff_t(k), d.end() - 1);
        for (const auto& d : decompositions)
            if (tails.count(std::vector<utf8proc_int32_t>(d.begin(), d.end() - 1))) marked[static_cast<char32_t>(d.back())] = true;
        // Hangul vowels and finals compose with the syllable before them by rule, not by table.
        for (char32_t cp = 0x1161; cp <= 0x1175; ++cp) marked[cp] = true;
        // With both ranges marked, the sequence 1112 1161 11AB is passed on to utf8proc, which
        // joins it into U+D55C.
        for (char32_t cp = 0x11A8; cp <= 0x11C2; ++cp) marked[cp] = true;

        // Must come first: index_ starts as all zeros, so blocks without marks refer to this one.
        blocks_.push_back(Block{});
        index_.assign(kEnd >> 8, 0);
        for (char32_t block = 0; block < (kEnd >> 8); ++block) {
            Block b{};
            bool any = false;
            for (unsigned low = 0; low < 256; ++low) {
                if (!marked[(block << 8) | low]) continue;
                b[low >> 6] |= uint64_t(1) << (low & 63);
                any = true;
            }
            if (!any) continue;
            // Taken before push_back, so it is the position the new block will get. At most 0x1100
            // blocks plus the empty one exist, which fits 16 bits.
            index_[block] = static_cast<uint16_t>(blocks_.size());
            blocks_.push_back(b);
        }
    }

    std::vector<uint16_t> index_;
    std::vector<Block> blocks_;
};

// Decodes one well-formed UTF-8 sequence at i (what decodeOne keeps as it is); false on anything
// decodeOne would replace.
bool decodeStrict(std::string_view s, size_t& i, char32_t& cp) {
    // ASCII is left to the caller: a byte below 0x80 gives false. i may have moved even when the
    // result is false, so the caller has to stop there.
    const size_t n = s.size();
    const auto b0 = static_cast<uint8_t>(s[i]);
    auto cont = [&](size_t k) { return k < n && (static_cast<uint8_t>(s[k]) & 0xC0) == 0x80; };
    auto at = [&](size_t k) { return char32_t(static_cast<uint8_t>(s[k]) & 0x3F); };
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(i + 1)) {
        cp = (char32_t(b0 & 0x1F) << 6) | at(i + 1);
        i += 2;
        return true;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(i + 1) && cont(i + 2)) {
        cp = (char32_t(b0 & 0x0F) << 12) | (at(i + 1) << 6) | at(i + 2);
        i += 3;
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        cp = (char32_t(b0 & 0x07) << 18) | (at(i + 1) << 12) | (at(i + 2) << 6) | at(i + 3);
        i += 4;
        return cp >= 0x10000 && cp <= 0x10FFFF;
    }
    return false;
}

}  // namespace

bool isNfc(std::string_view utf8) {
    const size_t n = utf8.size();
    size_t i = 0;
    const NfcTable* table = nullptr;
    while (i < n) {
        // Eight ASCII bytes at a time.
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, utf8.data() + i, 8);
            // A set high bit in one of the bytes means non-ASCII, whatever the byte order; the
            // bytes before it are then taken singly.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<uint8_t>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        if (!decodeStrict(utf8, i, cp)) return false;
        // Fetched at the first non-ASCII letter, so plain ASCII text never triggers building the
        // table.
        if (!table) table = &NfcTable::get();
        if (table->mayChange(cp)) return false;
    }
    return true;
}

void normalizeNfcInPlace(std::string& text) {
    if (!isNfc(text)) text = normalizeNfc(text);
}

std::string normalizeNfc(std::string_view utf8) {
    if (isNfc(utf8)) return std::string(utf8);
    std::string clean;
    // Only a starting guess, since a bad byte grows to the three bytes of U+FFFD.
    clean.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) appendUtf8(clean, decodeOne(utf8, i, false));
    // An explicit length, not utf8proc_NFC's NUL-terminated form, so a NUL does not cut the text.
    utf8proc_uint8_t* nfc = nullptr;
    // utf8proc_map rejects invalid UTF-8, which is why clean was rebuilt first. It allocates the
    // result with malloc, hence std::free.
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(clean.data()), static_cast<utf8proc_ssize_t>(clean.size()),
                     &nfc, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // On failure the text comes back repaired but not composed.
    if (n < 0 || !nfc) {
        std::free(nfc);
        return clean;
    }
    std::string out(reinterpret_cast<const char*>(nfc), static_cast<size_t>(n));
    std::free(nfc);
    return out;
}

// Neighbours are not considered, and the byte length can change: U+212A takes three bytes and
// becomes the one-byte "k".
std::string lowerCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) appendUtf8(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(decodeOne(utf8, i, false)))));
    return out;
}

}  // namespace host
