#pragma once
// The text styles of the classic interface: an engine font at a size that follows the zoom, a
// colour from a fixed table and a small baseline correction. The 32 shared styles are made once at
// start-up; every screen measures, wraps and draws its texts through them. Large styles (ids 25
// and up) always draw their text outlined. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Checked.h"
#include "base/ObjectList.h"
#include "host/Text.h"
#include "host/Types.h"

class DrawContext;
class IvraFont;

class FontStyle {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int32_t LEFT = 0;
    static constexpr int32_t RIGHT = 1;
    static constexpr int32_t CENTER = 2;

    // 0xRRGGBB by style id or colour id.
    static constexpr std::array<int32_t, 35> colourTable = {
        0x000000, 0xFF0000, 0x637DFF, 0xFFFFFF, 0xFFAA00, 0x532905, 0x005325, 0x00CC00, 0x70B474,
        0xFFEACC, 0x000000, 0x00FFFF, 0x005325, 0xFFFF00, 0x555555, 0xFF7777, 0x0080FF, 0x84C729,
        0xEFEBEF, 0x7A1125, 0xFFDF2F, 0xE44A55, 0x3EF0E3, 0x474747, 0xF59C38, 0xFF0000, 0xFFAA00,
        0x00CC00, 0xFFFFFF, 0x637DFF, 0xF59C38, 0x000000, 0x0000FF, 0xFF8C00, 0x00FF00};

    // Added to the y of every label: 1, or -3 when the styles were made at zoom 1.
    inline static int32_t verticalShift = 1;

    // The shared styles by id (0 to 31), made by loadStyles.
    inline static Ref<FontStyle> blackPlain, redMedium, blueMedium, whiteMedium, orangeMedium, brownMedium,
        darkGreenMedium, greenMedium, paleGreenMedium, creamMedium, blackSmall, cyanSmall, darkGreenSmall,
        yellowSmall, greySmall, pinkSmall, blueSmall, limeSmall, silverSmall, maroonMedium, goldSmall,
        crimsonSmall, turquoiseSmall, darkGreySmall, orangeSmall, redLarge, yellowLarge, greenLarge,
        whiteLarge, blueLarge, orangeLarge, blackMedium;

    // Line height in device pixels; 0 until first measured.
    int32_t cachedHeight = 0;
    // Width of "o" in logical units, measured when the style is made.
    int32_t charWidth = 0;
    // Colour of the next label draw.
    host::Rgba colour;
    int8_t styleId = 0;
    // Subtracted from y at every draw.
    int32_t baselineOffset = 0;
    // Absent when the font resource is missing or not a font.
    host::FontPtr font;

    explicit FontStyle(int32_t id);

    // Makes the 32 shared styles and sets verticalShift from the current zoom.
    static void loadStyles();
    // The two new-interface text renderers (size 8; white and 0x303030), made on first request.
    static std::shared_ptr<IvraFont> ivraWhite();
    static std::shared_ptr<IvraFont> ivraDark();
    // Forgets the two new-interface renderers: the next request makes them again (their font
    // belongs to the text service of the run that made them).
    static void resetIvraFonts();
    // The parts of text between the occurrences of separator; empty parts stay.
    static std::vector<std::string> splitBySeparator(std::string_view text, std::string_view separator);
    // True when one character of text equals oneChar.
    static bool containsChar(std::string_view text, std::string_view oneChar);

    static host::Rgba tableColour(int32_t index);
    // The fill colour of a large style, ids 25 to 34.
    static host::Rgba largeStyleColour(int32_t id);
    // 0xRRGGBB with every byte divided by 256, alpha 1.
    static host::Rgba colourOfRgb(int32_t rgb);
    void applyTableColour(int32_t index);

    // Pixel size at the current zoom.
    int32_t getFontSize() const;
    // Width in logical units; measuring failures fall back to estimateWidth.
    int32_t measureWidth(std::string_view text) const;
    int32_t getWidth(std::string_view text) const { return measureWidth(text); }
    // charWidth times the number of characters.
    int32_t estimateWidth(std::string_view text) const;
    // Line height in logical units.
    int32_t getHeight();

    // Text in the style's own colour; x and y logical, alignment LEFT, RIGHT or CENTER. Centred
    // text centres on x - 1 and right-aligned text ends at x - 1.
    void drawString(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align);
    void drawText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align) {
        drawString(g, text, x, y, align);
    }
    // Below id 25 a colour id of 1 or more draws in that table colour.
    void drawStringColoured(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                            int32_t colourId);
    // A one-unit border in the table colour of borderStyle.
    void drawStringBordered(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                            const FontStyle& borderStyle);
    void drawBorder(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                    const FontStyle& borderStyle) {
        drawStringBordered(g, text, x, y, align, borderStyle);
    }
    // A shadow one unit below in the table colour of shadowStyle.
    void drawStringShadowed(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                            const FontStyle& shadowStyle);
    // One label at (x, y + verticalShift): the step every draw ends in.
    // border: drawn under the text one unit toward each neighbour when visible.
    void drawLabel(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                   host::Rgba border = {0, 0, 0, 0});

    // Lines no wider than maxWidth, measured with the font: breaks at newlines (and code 8), else at
    // the last space, else inside a word; a trailing line of white space is dropped.
    ObjectList<std::string> splitToLines(std::string_view text, int32_t maxWidth) const;
    std::vector<std::string> splitToLineArray(std::string_view text, int32_t maxWidth) const;
    // The same by estimateWidth, with cuts after the last word.
    ObjectList<std::string> splitByEstimate(std::string_view text, int32_t maxWidth) const;
    std::vector<std::string> splitByEstimateArray(std::string_view text, int32_t maxWidth) const;
    // The first letters of all words but the last, each followed by "-", then the last word.
    std::string abbreviate(std::string_view text) const;

private:
    host::TextStyle engineStyle(host::Align align) const;
    void estimateLines(std::string_view text, int32_t maxWidth, ObjectList<std::string>& out) const;
};
