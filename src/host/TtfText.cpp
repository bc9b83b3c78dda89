#include "host/TtfText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "host/Backends.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "host/Thread.h"

namespace host {
namespace {

constexpr int kMaxPixelSize = 512;   // bigger labels are refused rather than rasterised
constexpr int kBaseSize = 12;        // the instance that validates a font and answers hasGlyph
constexpr int kKeepFrames = 60;      // a line not drawn for this many frames is dropped
constexpr size_t kMaxLabels = 1024;  // and never more lines or texels than these
constexpr size_t kMaxTexels = size_t(8) << 20;

// Keeps the library initialised while any font made under it lives.
struct TtfLibrary {
    bool ok;
    TtfLibrary() : ok(TTF_Init() == 0) {
        if (!ok) Log::error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
    ~TtfLibrary() {
        if (ok) TTF_Quit();
    }
};

std::atomic<uint64_t> nextFontId{1};

class TtfFont final : public Font {
public:
    TtfFont(std::string name, std::filesystem::path file, std::shared_ptr<TtfLibrary> lib)
        : name_(std::move(name)), file_(std::move(file)), lib_(std::move(lib)), id_(nextFontId++) {}
    ~TtfFont() override {
        for (auto& [size, f] : sizes_) {
            if (f) TTF_CloseFont(f);
        }
    }
    std::string name() const override { return name_; }
    uint64_t id() const { return id_; }

    // One TTF_Font per pixel size, each reading the file as it needs: the font library copies
    // what it keeps of it, so the file's bytes are never held in memory whole.
    TTF_Font* at(int size) {
        if (size <= 0 || size > kMaxPixelSize) return nullptr;
        auto it = sizes_.find(size);
        if (it != sizes_.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb");
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (f) TTF_SetFontKerning(f, 1);
        sizes_.emplace(size, f);  // a failure is remembered too
        return f;
    }

    // Line height: the height of "Adg".
    int lineHeight(int size) {
        auto it = heights_.find(size);
        if (it != heights_.end()) return it->second;
        int w = 0, h = 0;
        TTF_Font* f = at(size);
        if (!f || TTF_SizeUTF8(f, "Adg", &w, &h) != 0) h = 0;
        heights_.emplace(size, h);
        return h;
    }

private:
    std::string name_;
    std::filesystem::path file_;
    std::shared_ptr<TtfLibrary> lib_;
    uint64_t id_;
    std::map<int, TTF_Font*> sizes_;
    std::map<int, int> heights_;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

std::string lastSegment(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// How a line's texels look. colour: 0 for the white glyphs, tinted when drawn; else an opaque
// colour's bytes R, G, B, 255 packed, the glyphs already in it. border (packed the same way, 0 for
// none) and width: the line drawn in that colour toward its eight neighbours under the glyphs.
struct Look {
    uint32_t colour = 0, border = 0;
    int width = 0;
    auto operator<=>(const Look&) const = default;
};
uint32_t packed(Rgba8 c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; }
Rgba8 unpacked(uint32_t c) { return {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}; }
constexpr int kMaxBorder = 16;  // wider borders are drawn as nine labels

// Cache key of one rendered line.
using KeyView = std::tuple<const void*, uint64_t, int, Look, std::string_view>;
struct LabelKey {
    const void* surface;
    uint64_t font;
    int size;
    Look look;
    std::string text;
    KeyView view() const { return {surface, font, size, look, text}; }
};

// The glyphs' coverage (the white line's alpha, w x h) as the line looks: in its colour, and with
// its border composed under it as the nine draws of a bordered label would leave it over what was
// below, so that one plain copy gives their picture.
void colourIn(const std::vector<Rgba8>& white, int w, int h, const Look& look, PixelBuffer& out) {
    const Rgba8 c = unpacked(look.colour);
    if (look.border == 0) {
        for (size_t i = 0; i < white.size(); ++i) out.px[i] = {c.r, c.g, c.b, white[i].a};
        return;
    }
    const Rgba8 b = unpacked(look.border);
    const int bw = look.width;
    const auto cover = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.f : float(white[size_t(y) * size_t(w) + size_t(x)].a) / 255.f;
    };
    const auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            // Eight copies of one colour leave it with 1 - the product of what each lets through.
            float through = 1;
            for (const auto& d : kBorderOffsets) through *= 1 - cover(x - bw - d[0] * bw, y - bw - d[1] * bw);
            const float under = 1 - through, top = cover(x - bw, y - bw);
            const float a = top + under * (1 - top);
            Rgba8& t = out.at(x, y);
            if (a <= 0) {
                t = {c.r, c.g, c.b, 0};
                continue;
            }
            const float wt = top / a, wb = under * (1 - top) / a;
            t = {byte((c.r * wt + b.r * wb) / 255.f), byte((c.g * wt + b.g * wb) / 255.f), byte((c.b * wt + b.b * wb) / 255.f),
                 byte(a)};
        }
    }
}
struct KeyLess {
    using is_transparent = void;
    bool operator()(const LabelKey& a, const LabelKey& b) const { return a.view() < b.view(); }
    bool operator()(const LabelKey& a, const KeyView& b) const { return a.view() < b; }
    bool operator()(const KeyView& a, const LabelKey& b) const { return a < b.view(); }
};

struct Label {
    TexturePtr tex;  // null when the line could not be rendered (nothing is drawn)
    int advance = 0;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
};

bool onMain(const char* op) {
    if (Thread::isMainThread()) return true;
    Log::error(std::string(op) + " called off the main thread; ignored");
    return false;
}

}  // namespace

struct TtfText::Impl {
    std::shared_ptr<TtfLibrary> lib = std::make_shared<TtfLibrary>();
    std::map<std::string, std::shared_ptr<TtfFont>> fonts;  // by lower-case resource name
    std::map<LabelKey, Label, KeyLess> labels;
    // The label last looked up: a bordered or outlined text asks for the same line up to nine times
    // running.
    std::map<LabelKey, Label, KeyLess>::iterator lastLabel = labels.end();
    // Advances of measured lines by font, size and text (no surface): names and numbers are
    // measured again every frame, and shaping a line costs more than drawing it.
    std::map<LabelKey, int, KeyLess> advances;
    static constexpr size_t kMaxAdvances = 4096;
    size_t texels = 0;
    int64_t frame = 0;
    std::string scratch;  // NUL-terminated copy of one line for SDL_ttf
    std::vector<Rgba8> whiteLine;  // the line being made, in white

    TtfFont* fontOf(const TextStyle& style) const {
        if (style.pixelSize <= 0 || style.pixelSize > kMaxPixelSize) return nullptr;
        return dynamic_cast<TtfFont*>(style.font.get());
    }

    const char* cstr(std::string_view s) {
        scratch.assign(s.data(), s.size());
        return scratch.c_str();
    }

    int advance(TTF_Font* f, std::string_view line) {
        if (line.empty()) return 0;
        int w = 0, h = 0;
        return TTF_SizeUTF8(f, cstr(line), &w, &h) == 0 ? w : 0;
    }

    int measuredAdvance(TtfFont& font, TTF_Font* f, int size, std::string_view line) {
        if (auto it = advances.find(KeyView{nullptr, font.id(), size, Look{}, line}); it != advances.end()) return it->second;
        const int w = advance(f, line);
        if (advances.size() >= kMaxAdvances) advances.clear();
        advances.emplace(LabelKey{nullptr, font.id(), size, Look{}, std::string(line)}, w);
        return w;
    }

    void drop(std::map<LabelKey, Label, KeyLess>::iterator it) {
        texels -= size_t(it->second.w) * size_t(it->second.h);
        if (it == lastLabel) lastLabel = labels.end();
        labels.erase(it);
    }

    // One line's label. In an opaque colour the texels are the white glyphs already tinted as the
    // renderer would tint them (and bordered, see colourIn), so the label is drawn as one plain
    // copy: the software renderer's tinted copy costs about ten times as much a pixel, and names,
    // figures and their borders are drawn every frame.
    Label& line(Surface& surface, TtfFont& font, TTF_Font* f, int size, const Look& look, std::string_view text) {
        const KeyView key{&surface, font.id(), size, look, text};
        auto it = lastLabel != labels.end() && lastLabel->first.view() == key ? lastLabel : labels.find(key);
        if (it != labels.end() && (!it->second.tex || it->second.tex->isAlive())) {
            it->second.lastUsed = frame;
            lastLabel = it;
            return it->second;
        }
        if (it != labels.end()) drop(it);  // its surface went away
        Label label;
        label.lastUsed = frame;
        label.advance = advance(f, text);
        if (SDL_Surface* white = TTF_RenderUTF8_Blended(f, cstr(text), SDL_Color{255, 255, 255, 255})) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_RGBA32, 0)) {
                const int margin = look.border != 0 ? look.width : 0;
                if (TexturePtr tex = surface.createTexture(rgba->w + 2 * margin, rgba->h + 2 * margin)) {
                    SDL_LockSurface(rgba);
                    std::vector<Rgba8>& glyphs = whiteLine;
                    glyphs.resize(size_t(rgba->w) * size_t(rgba->h));
                    for (int y = 0; y < rgba->h; ++y) {
                        std::memcpy(&glyphs[size_t(y) * size_t(rgba->w)],
                                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                                    size_t(rgba->w) * sizeof(Rgba8));
                    }
                    SDL_UnlockSurface(rgba);
                    PixelBuffer& px = tex->pixels();
                    if (look.colour == 0) std::copy(glyphs.begin(), glyphs.end(), px.px.begin());
                    else colourIn(glyphs, rgba->w, rgba->h, look, px);
                    tex->commit();
                    label.tex = std::move(tex);
                    label.w = rgba->w + 2 * margin;
                    label.h = rgba->h + 2 * margin;
                }
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(white);
        }
        texels += size_t(label.w) * size_t(label.h);
        // Bounded even when nobody calls endFrame(): past twice the budget, the oldest go now.
        if (labels.size() >= 2 * kMaxLabels || texels > 2 * kMaxTexels) trim();
        lastLabel = labels.emplace(LabelKey{&surface, font.id(), size, look, std::string(text)}, std::move(label)).first;
        return lastLabel->second;
    }

    void trim() {
        for (auto it = labels.begin(); it != labels.end();) {
            auto next = std::next(it);
            if (frame - it->second.lastUsed > kKeepFrames) drop(it);
            it = next;
        }
        if (labels.size() <= kMaxLabels && texels <= kMaxTexels) return;
        std::vector<std::pair<int64_t, std::map<LabelKey, Label, KeyLess>::iterator>> byAge;
        byAge.reserve(labels.size());
        for (auto it = labels.begin(); it != labels.end(); ++it) byAge.emplace_back(it->second.lastUsed, it);
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [age, it] : byAge) {
            if (labels.size() <= kMaxLabels && texels <= kMaxTexels) break;
            drop(it);
        }
    }
};

TtfText::TtfText() : impl_(std::make_unique<Impl>()) {}
TtfText::~TtfText() = default;

FontPtr TtfText::load(std::string_view resourceName) {
    if (!onMain("Fonts::load") || !impl_->lib->ok || resourceName.empty()) return nullptr;
    const std::string key = lower(resourceName);
    if (auto it = impl_->fonts.find(key); it != impl_->fonts.end()) return it->second;
    std::string path(resourceName);
    if (key.size() < 4 || key.compare(key.size() - 4, 4, ".ttf") != 0) path += ".ttf";
    const auto file = resources().locate(path);
    if (!file) return nullptr;
    std::string name = lastSegment(resourceName);
    if (name.size() > 4 && lower(name).ends_with(".ttf")) name.resize(name.size() - 4);
    auto font = std::make_shared<TtfFont>(std::move(name), *file, impl_->lib);
    if (!font->at(kBaseSize)) {
        Log::warning("not a font: " + path);
        return nullptr;
    }
    impl_->fonts.emplace(key, font);
    return font;
}

Vec2 TtfText::measure(const TextStyle& style, std::string_view utf8) {
    TtfFont* font = impl_->fontOf(style);
    if (!font || !onMain("Text::measure")) return {0, 0};
    TTF_Font* f = font->at(style.pixelSize);
    if (!f) return {0, 0};
    int widest = 0, lines = 0;
    size_t pos = 0;
    while (true) {
        const size_t end = std::min(utf8.find('\n', pos), utf8.size());
        widest = std::max(widest, impl_->measuredAdvance(*font, f, style.pixelSize, utf8.substr(pos, end - pos)));
        ++lines;
        if (end == utf8.size()) break;
        pos = end + 1;
    }
    return {float(widest), float(lines * font->lineHeight(style.pixelSize))};
}

bool TtfText::hasGlyph(const FontPtr& font, char32_t codePoint) {
    auto* f = dynamic_cast<TtfFont*>(font.get());
    if (!f || !onMain("Fonts::hasGlyph")) return false;
    TTF_Font* base = f->at(kBaseSize);
    return base && TTF_GlyphIsProvided32(base, Uint32(codePoint)) != 0;
}

void TtfText::drawLabel(Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style) {
    TtfFont* font = impl_->fontOf(style);
    if (!font || !onMain("drawLabel")) return;
    TTF_Font* f = font->at(style.pixelSize);
    if (!f) return;
    const Rgba8 c = toRgba8(style.colour), border = toRgba8(style.border);
    const int bw = style.borderWidth;
    Look look;
    if (bw > 0 && border.a > 0) {
        if (c.a != 255 || border.a != 255 || bw > kMaxBorder) {
            drawBorderedAsNine(*this, surface, rect, utf8, style);  // translucent, or too wide to compose
            return;
        }
        look = {packed(c), packed(border), bw};
    } else {
        if (c.a == 0) return;
        // An opaque colour is in the label's texels: drawn untinted. White and translucent colours
        // (fading texts change theirs every frame) tint the white label.
        if (c.a == 255 && c != Rgba8{255, 255, 255, 255}) look.colour = packed(c);
    }
    const Rgba tint = look.colour != 0 ? Rgba{1, 1, 1, 1} : style.colour;
    const float margin = float(look.border != 0 ? look.width : 0);
    const float lineHeight = float(font->lineHeight(style.pixelSize));
    float y = rect.y;
    size_t pos = 0;
    while (true) {
        const size_t end = std::min(utf8.find('\n', pos), utf8.size());
        const std::string_view text = utf8.substr(pos, end - pos);
        if (!text.empty()) {
            const Label& label = impl_->line(surface, *font, f, style.pixelSize, look, text);
            if (label.tex) {
                float x = rect.x;
                if (style.align == Align::UpperCenter) x = rect.x + (rect.w - float(label.advance)) / 2;
                if (style.align == Align::UpperRight) x = rect.x + rect.w - float(label.advance);
                surface.drawTexture(label.tex, {std::round(x) - margin, y - margin, float(label.w), float(label.h)}, tint);
            }
        }
        if (end == utf8.size()) break;
        pos = end + 1;
        y += lineHeight;
    }
}

void TtfText::endFrame() {
    ++impl_->frame;
    impl_->trim();
}

void TtfText::releaseUnused() {
    for (auto it = impl_->fonts.begin(); it != impl_->fonts.end();) {
        if (it->second.use_count() > 1) {
            ++it;
            continue;
        }
        const uint64_t id = it->second->id();
        for (auto l = impl_->labels.begin(); l != impl_->labels.end();) {
            auto next = std::next(l);
            if (l->first.font == id) impl_->drop(l);
            l = next;
        }
        it = impl_->fonts.erase(it);
    }
}

size_t TtfText::cachedLabels() const { return impl_->labels.size(); }

std::shared_ptr<TextService> makeTtfText() { return std::make_shared<TtfText>(); }

}  // namespace host
