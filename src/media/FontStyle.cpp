/*
 * Turns a numeric style id into a font, a size and a colour, and uses them to measure, draw and
 * wrap text. The text service works in device pixels, so widths and heights are divided by the
 * zoom before they go back to callers. Drawing funnels into one label routine that copies the
 * style's current colour, so the colour is working state that a draw call sets just before each
 * label. Wrapping comes in two kinds: one measures real text, the other multiplies a character
 * count by the width of "o". The shared styles have to be loaded after the zoom is chosen, because
 * construction already measures with it.
 */
#include "media/FontStyle.h"

#include <cmath>
#include <exception>
#include <limits>
#include <typeinfo>

#include "base/DebugLog.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "media/CanvasBase.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/IvraFont.h"

namespace {

// The fill colours of the large styles, ids 25 to 34.
const std::array<host::Rgba, 10> kLargeFill = {{{1, 0, 0, 1},
                                                {1, 0.92156863f, 0.01568628f, 1},
                                                {0, 1, 0, 1},
                                                {1, 1, 1, 1},
                                                {0.38671875f, 0.48828125f, 0.99609375f, 1},
                                                {0.95703125f, 0.609375f, 0.21875f, 1},
                                                {0, 0, 0, 1},
                                                {0, 0, 0.99609375f, 1},
                                                {0.99609375f, 0.546875f, 0, 1},
                                                {0, 0.99609375f, 0, 1}}};

// The outline colours of the large styles, ids 25 to 30. Style 31 is never drawn outlined by any
// caller; it gets black.
const std::array<host::Rgba, 6> kLargeOutline = {{{0.359375f, 0, 0, 1},
                                                  {0.42578125f, 0.390625f, 0.00390625f, 1},
                                                  {0, 0.1171875f, 0, 1},
                                                  {0, 0, 0, 1},
                                                  {0, 0.140625f, 0.1875f, 1},
                                                  {0.359375f, 0, 0, 1}}};

// Ids outside 25 to 30 get opaque black, so the six-entry table is never indexed out of range.
host::Rgba largeOutline(int32_t id) {
    if (id >= 25 && id <= 30) return kLargeOutline[static_cast<size_t>(id - 25)];
    return {0, 0, 0, 1};
}

// baselineOffset is subtracted from y when the text is drawn, so a larger value puts the text
// higher.
struct FontChoice {
    const char* name;
    int32_t baselineOffset;
};

// Ids not caught by the three tests, such as 0 and 20 to 24, take the last line: chelthm, not
// raised.
FontChoice fontFor(int32_t id) {
    if ((id >= 1 && id <= 9) || id == 19 || id == 31) return {"barmeneb", 1};
    if (id >= 10 && id <= 18) return {"chelthm", 2};
    if (id >= 25 && id <= 30) return {"staccato", 0};
    return {"chelthm", 0};
}

// Compares a whole character, so only these six ASCII characters count as blank; a no-break space
// does not.
bool isWhite(const std::string& c) {
    return c == " " || c == "\t" || c == "\n" || c == "\r" || c == "\f" || c == "\v";
}

// Joins the half-open range from..to. An end past the list is cut to its size, and from >= to
// gives an empty string.
std::string joined(const std::vector<std::string>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return out;
}

// Returns the slot by reference, so callers can fill it or empty it in place.
std::shared_ptr<IvraFont>& ivraWhiteSlot() {
    static std::shared_ptr<IvraFont> font;
    return font;
}

std::shared_ptr<IvraFont>& ivraDarkSlot() {
    static std::shared_ptr<IvraFont> font;
    return font;
}

// Used as a divisor, so a zoom of zero or less counts as 1.
int32_t zoomFactor() { return DrawContext::zoom > 0 ? DrawContext::zoom : 1; }

}  // namespace

// The order matters: measureWidth needs the font, and the size it asks for depends on the zoom.
// charWidth therefore stays tied to the zoom in force at construction.
FontStyle::FontStyle(int32_t id) {
    const FontChoice choice = fontFor(id);
    baselineOffset = choice.baselineOffset;
    styleId = static_cast<int8_t>(id);
    font = host::Fonts::load(std::string("FontSys/") + choice.name);
    colour = id < 25 ? tableColour(id) : largeStyleColour(id);
    charWidth = measureWidth("o");
}

// The position in the array is the style id, so moving an entry gives that shared style another
// font and colour. Calling this again replaces all 32 styles.
void FontStyle::loadStyles() {
    Ref<FontStyle>* shared[32] = {
        &blackPlain,   &redMedium,   &blueMedium,     &whiteMedium,   &orangeMedium, &brownMedium,
        &darkGreenMedium, &greenMedium, &paleGreenMedium, &creamMedium, &blackSmall,   &cyanSmall,
        &darkGreenSmall, &yellowSmall, &greySmall,     &pinkSmall,     &blueSmall,    &limeSmall,
        &silverSmall,  &maroonMedium, &goldSmall,     &crimsonSmall,  &turquoiseSmall, &darkGreySmall,
        &orangeSmall,  &redLarge,    &yellowLarge,    &greenLarge,    &whiteLarge,   &blueLarge,
        &orangeLarge,  &blackMedium};
    for (int32_t id = 0; id < 32; ++id) *shared[id] = Ref<FontStyle>(std::make_shared<FontStyle>(id));
    // drawLabel adds this to y: text moves up by 3 at zoom 1 and down by 1 at any other zoom.
    verticalShift = DrawContext::zoom == 1 ? -3 : 1;
}

// Made on the first call and then shared. If the slot is empty, after a reset for example, the
// next call creates the font again.
std::shared_ptr<IvraFont> FontStyle::ivraWhite() {
    auto& slot = ivraWhiteSlot();
    if (!slot) slot = IvraFont::create(8, 0xFFFFFF);
    return slot;
}

std::shared_ptr<IvraFont> FontStyle::ivraDark() {
    auto& slot = ivraDarkSlot();
    if (!slot) slot = IvraFont::create(8, 0x303030);
    return slot;
}

void FontStyle::resetIvraFonts() {
    ivraWhiteSlot().reset();
    ivraDarkSlot().reset();
}

std::vector<std::string> FontStyle::splitBySeparator(std::string_view text, std::string_view separator) {
    return VargoUtil::split(text, separator);
}

// Matches one whole character, so a search string of two characters is never found.
bool FontStyle::containsChar(std::string_view text, std::string_view oneChar) {
    for (const std::string& c : utf8::chars(text))
        if (c == oneChar) return true;
    return false;
}

// An index outside the table gives the colour of rgb 0 instead of reading past the end.
host::Rgba FontStyle::tableColour(int32_t index) {
    if (index < 0 || index >= int32_t(colourTable.size())) return colourOfRgb(0);
    return colourOfRgb(colourTable[static_cast<size_t>(index)]);
}

host::Rgba FontStyle::largeStyleColour(int32_t id) {
    if (id < 25 || id > 34) return colourOfRgb(0);
    return kLargeFill[static_cast<size_t>(id - 25)];
}

host::Rgba FontStyle::colourOfRgb(int32_t rgb) { return Image::colourOf(rgb); }

// Changes the style object itself; the colour holds for later labels until another call sets it.
void FontStyle::applyTableColour(int32_t index) { colour = tableColour(index); }

// Size in device pixels, a quarter of code times the zoom: barmeneb gives 9 at zoom 1 and 18 at
// zoom 2, staccato 11 and 22. Without a font the name is empty and the default 32 applies.
int32_t FontStyle::getFontSize() const {
    const std::string name = font ? font->name() : std::string();
    int32_t code = 32;
    if (name == "barmeneb") code = 36;
    else if (name == "chelthm") code = 32;
    else if (name == "staccato") code = 44;
    return DrawContext::zoom * code / 4;
}

// Takes the colour as it is now, so a draw call must set it before asking for the style.
host::TextStyle FontStyle::engineStyle(host::Align align) const {
    host::TextStyle style;
    style.font = font;
    style.pixelSize = getFontSize();
    style.colour = colour;
    style.align = align;
    return style;
}

// Logical width, rounded down twice: 37.8 device pixels become 37, and at zoom 2 the result is 18.
// Any standard exception is logged and answered with the estimate.
int32_t FontStyle::measureWidth(std::string_view text) const {
    try {
        // Thrown inside the try so that a missing font takes the same fallback as a failed
        // measurement.
        if (!font) throw std::runtime_error("no font");
        const float px = host::Text::measure(engineStyle(host::Align::UpperLeft), text).x;
        // An infinite or unrepresentable width becomes the smallest int, as a float-to-int cast would.
        const int32_t width = (std::isfinite(px) && px < 2147483520.f && px > -2147483520.f)
                                  ? static_cast<int32_t>(px)
                                  : std::numeric_limits<int32_t>::min();
        return width / zoomFactor();
    } catch (const std::exception& e) {
        DebugLog::logError(std::string("GET FONT WIDTH FAILED.\n") + typeid(e).name() + "\n" + e.what());
        return estimateWidth(text);
    }
}

int32_t FontStyle::estimateWidth(std::string_view text) const { return charWidth * utf8::length(text); }

// The cache holds device pixels and is filled once, at the zoom of the first successful or failed
// call. A measured height of 20.7 is stored as 22 and returned as 11 at zoom 2. A failure stores
// 20, so it is not tried again.
int32_t FontStyle::getHeight() {
    if (cachedHeight < 1) {
        try {
            if (!font) throw std::runtime_error("no font");
            cachedHeight = static_cast<int32_t>(host::Text::measure(engineStyle(host::Align::UpperLeft), "Adg").y) + 2;
        } catch (const std::exception& e) {
            DebugLog::logError(std::string("FAIL GET HEIGHT ") + e.what());
            cachedHeight = 20;
        }
    }
    return cachedHeight / zoomFactor();
}

// Any align value other than CENTER, 3 or RIGHT draws from x to the right. A border with alpha 0
// means no border.
void FontStyle::drawLabel(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align, host::Rgba border) {
    host::Align anchor = host::Align::UpperLeft;
    // The label's rectangle is as wide as the screen, so it is shifted until its middle or right
    // edge sits on x. With a width of 320 and x = 100, a centred label's rectangle starts at -60
    // and its middle is at 100.
    if (align == CENTER || align == 3) {
        anchor = host::Align::UpperCenter;
        x -= CanvasBase::width / 2;
    } else if (align == RIGHT) {
        anchor = host::Align::UpperRight;
        x -= CanvasBase::width;
    }
    host::TextStyle style = engineStyle(anchor);
    if (border.a > 0) {
        style.border = border;
        style.borderWidth = DrawContext::zoom;
    }
    g.drawTextLabel(text, x, y + verticalShift, style);
}

void FontStyle::drawString(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align) {
    drawStringColoured(g, text, x, y, align, 0);
}

// For ids below 25, a colourId of 1 or more picks a table colour, while 0 means the style's own.
// The large styles ignore colourId.
void FontStyle::drawStringColoured(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                                   int32_t colourId) {
    if (styleId < 25) {
        applyTableColour(colourId >= 1 ? colourId : styleId);
    } else {
        colour = largeOutline(styleId);
        // These are the eight neighbours of (x - 1, y), because the fill below is drawn at x - 1:
        // {0, 0} is its right side and {-2, 0} its left.
        static constexpr int32_t kOutline[8][2] = {{0, 0},  {-2, 0}, {-1, -1}, {-1, 1},
                                                   {0, 1},  {0, -1}, {-2, -1}, {-2, 1}};
        for (const auto& d : kOutline) drawLabel(g, text, x + d[0], y + d[1], align);
        // The fill colour is set after the outline labels and drawn last, otherwise the outline
        // would cover the letters.
        colour = largeStyleColour(styleId);
    }
    drawLabel(g, text, x - 1, y - baselineOffset, align);
}

void FontStyle::drawStringBordered(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                                   const FontStyle& borderStyle) {
    if (styleId >= 25) {  // the large styles draw their own outline under each of the nine
        for (const auto& d : host::kBorderOffsets) drawStringColoured(g, text, x + d[0], y + d[1], align, borderStyle.styleId);
        drawStringColoured(g, text, x, y, align, 0);
        return;
    }
    // One label with its border, one unit (zoom device px) toward each neighbour: the text service
    // draws the nine at the cost of one.
    applyTableColour(styleId);
    // A border style with id 0 gives the border this style's own colour, the same meaning 0 has in
    // drawStringColoured.
    drawLabel(g, text, x - 1, y - baselineOffset, align, tableColour(borderStyle.styleId >= 1 ? borderStyle.styleId : styleId));
}

// The shadow goes first, one pixel lower, so that the text lies on top. In a large style both
// passes use the same colours, since the id passed on has no effect there.
void FontStyle::drawStringShadowed(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                                   const FontStyle& shadowStyle) {
    drawStringColoured(g, text, x, y + 1, align, shadowStyle.styleId);
    drawStringColoured(g, text, x, y, align, 0);
}

// Greedy wrapping by measured width. With one unit per character and maxWidth 4, "ab cd" overflows
// at "d", goes back to the space, stores "ab" and resumes at "c", giving "ab" and "cd". Empty text
// gives no lines.
ObjectList<std::string> FontStyle::splitToLines(std::string_view text, int32_t maxWidth) const {
    ObjectList<std::string> lines;
    const std::vector<std::string> chars = utf8::chars(text);
    const size_t n = chars.size();
    size_t start = 0;  // first character of the current line
    size_t i = 0;
    while (i < n) {
        const std::string& c = chars[i];
        size_t next = i + 1;
        // The break character is dropped, and two in a row produce an empty line.
        if (c == "\n" || c == "\b") {
            lines.add(joined(chars, start, i));
            start = i + 1;
        } else {
            const std::string line = joined(chars, start, i + 1);
            if (measureWidth(line) > maxWidth) {
                size_t space = n;
                // Searches backwards from the character that overflowed, so the line keeps as many
                // whole words as fit. n stands for no space found.
                for (size_t k = i + 1; k-- > start;) {
                    if (chars[k] == " ") {
                        space = k;
                        break;
                    }
                }
                if (space != n) {
                    lines.add(joined(chars, start, space));
                    // This can lie before i: the characters after the space are then measured
                    // again as part of the new line.
                    next = space + 1;
                } else if (i > start) {
                    lines.add(joined(chars, start, i));
                    next = i;  // the last character starts the next line
                } else {
                    // A single character wider than maxWidth is stored alone. Without this case
                    // the loop would never move past it.
                    lines.add(line);
                }
                start = next;
            }
        }
        // The last character, unless it starts a line of its own: the line left over is kept
        // unless it is nothing but white space.
        if (i == n - 1 && next > i) {
            // After a final break start equals n, so the loop does not run, blank stays true and
            // no empty last line is added.
            bool blank = true;
            for (size_t k = start; k < n && blank; ++k) blank = isWhite(chars[k]);
            if (!blank) lines.add(joined(chars, start, n));
        }
        i = next;
    }
    return lines;
}

std::vector<std::string> FontStyle::splitToLineArray(std::string_view text, int32_t maxWidth) const {
    const ObjectList<std::string> lines = splitToLines(text, maxWidth);
    return std::vector<std::string>(lines.begin(), lines.end());
}

// Appends to out without clearing it. With charWidth 5 and maxWidth 30, "abc defgh" reaches 30
// after six characters, is cut back to the space, and yields "abc" and "defgh".
void FontStyle::estimateLines(std::string_view text, int32_t maxWidth, ObjectList<std::string>& out) const {
    const std::vector<std::string> chars = utf8::chars(text);
    const size_t n = chars.size();
    size_t pos = 0;
    while (pos < n) {
        size_t end = pos;
        bool overflow = false;
        while (end < n) {
            ++end;
            // Reaching maxWidth exactly already ends the line, whereas splitToLines allows it. If
            // the text ends here too, nothing overflows and the line stays whole.
            if (estimateWidth(joined(chars, pos, end)) >= maxWidth) {
                overflow = end < n;
                break;
            }
            if (end < n && chars[end] == "\n") break;
        }
        size_t cut = end;
        if (overflow) {
            // Looks for a space that follows a non-space, so a run of spaces is cut at its first
            // one. If there is none, cut stays at end and the word is split.
            for (size_t k = end - 1; k > pos; --k) {
                if (chars[k] == " " && chars[k - 1] != " ") {
                    cut = k;
                    break;
                }
            }
        }
        size_t from = pos, to = cut;
        // A line stops before a newline, which then becomes the first character of the next line
        // and is removed here. A newline standing alone leaves an empty line.
        if (from < to && chars[from] == "\n") ++from;
        if (from < to && chars[to - 1] == "\n") --to;
        out.add(joined(chars, from, to));
        // cut is always past pos, so each round advances. Spaces at the cut are skipped and do not
        // indent the next line.
        pos = cut;
        while (pos < n && chars[pos] == " ") ++pos;
    }
}

ObjectList<std::string> FontStyle::splitByEstimate(std::string_view text, int32_t maxWidth) const {
    ObjectList<std::string> lines;
    // Text this short is returned unsplit whatever its width, so empty text gives one empty line
    // here.
    if (utf8::length(text) < 5) {
        lines.add(std::string(text));
        return lines;
    }
    try {
        estimateLines(text, maxWidth, lines);
    } catch (const std::exception& e) {
        DebugLog::logWarning("EXCEPTION WHEN REAL SPLIT " + std::string(text) + "\nend=" +
                             std::to_string(lines.size()) + "\n" + e.what());
        // Lines stored before the failure stay in the list, and the full text follows them.
        lines.add(std::string(text));
    }
    return lines;
}

std::vector<std::string> FontStyle::splitByEstimateArray(std::string_view text, int32_t maxWidth) const {
    const ObjectList<std::string> lines = splitByEstimate(text, maxWidth);
    return std::vector<std::string>(lines.begin(), lines.end());
}

// Shortens every word but the last to its first character and a dash: "ab cd ef" becomes "a-c-ef".
// Text without a space comes back unchanged.
std::string FontStyle::abbreviate(std::string_view text) const {
    const std::vector<std::string> chars = utf8::chars(text);
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i != 0 && chars[i - 1] != " ") continue;
        bool spaceFollows = false;
        // Starts at i itself, so a second space in a row counts as a word: "a  b" gives "a- -b".
        for (size_t k = i; k < chars.size() && !spaceFollows; ++k) spaceFollows = chars[k] == " ";
        if (!spaceFollows) {
            out += joined(chars, i, chars.size());
            break;
        }
        out += chars[i];
        out += "-";
    }
    return out;
}

// Empties the shared styles, so loadStyles has to run again before they are used; it also sets
// verticalShift anew from the zoom.
void FontStyle::resetState() {
    verticalShift = 1;
    blackPlain = {};
    redMedium = {};
    blueMedium = {};
    whiteMedium = {};
    orangeMedium = {};
    brownMedium = {};
    darkGreenMedium = {};
    greenMedium = {};
    paleGreenMedium = {};
    creamMedium = {};
    blackSmall = {};
    cyanSmall = {};
    darkGreenSmall = {};
    yellowSmall = {};
    greySmall = {};
    pinkSmall = {};
    blueSmall = {};
    limeSmall = {};
    silverSmall = {};
    maroonMedium = {};
    goldSmall = {};
    crimsonSmall = {};
    turquoiseSmall = {};
    darkGreySmall = {};
    orangeSmall = {};
    redLarge = {};
    yellowLarge = {};
    greenLarge = {};
    whiteLarge = {};
    blueLarge = {};
    orangeLarge = {};
    blackMedium = {};
    ivraWhiteSlot().reset();
    ivraDarkSlot().reset();
}
