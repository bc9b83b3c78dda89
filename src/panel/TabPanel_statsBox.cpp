// The "THÔNG TIN" box beside the figure bag: fifteen lines of the own character's figures and the
// sums of its worn items' options, scrolled slowly up and back so the last lines show too.
#include <algorithm>
#include <limits>
#include <string>

#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"

namespace {

constexpr int32_t kTitleStyle = 4, kLabelStyle = 13, kBrightStyle = 12, kDimStyle = 18;
// Fifteen lines of 10 pixels need 150, which is 16 more than the window of 134. Another line, or a
// different step, therefore also calls for a new scroll distance in paintCharInfoBox().
constexpr int32_t kMinWidth = 108, kMaxWidth = 136, kBoxHeight = 156, kWindow = 134, kLineStep = 10;
constexpr const char* kTitle = "THÔNG TIN";

int32_t widthOf(int32_t style, const std::string& text) {
    // A style without a font measures 0, matching draw(), which then paints nothing.
    const FontStyle* font = TabPanel::colourFont(style);
    return font ? font->getWidth(text) : 0;
}

void draw(DrawContext& g, int32_t style, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (FontStyle* font = TabPanel::colourFont(style)) font->drawString(g, text, x, y, align);
}

// Sums the parameters of the worn items' options that match.
template <class Match>
int32_t sumWornOptions(Match&& match) {
    int64_t sum = 0;
    for (const auto& item : Char::me()->worn) {
        if (!item) continue;
        for (const auto& o : item->options)
            if (o.optionTemplate && match(*o.optionTemplate)) sum += o.param;
    }
    // The sum is kept in 64 bits and limited only here: two options of 2,000,000,000 give
    // 2,147,483,647 instead of wrapping to a negative number.
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string grouped(int64_t v) { return VargoUtil::groupDigits(std::to_string(v)); }

struct InfoLine {
    const char* label;
    std::string value;
    bool bright;
};

std::vector<InfoLine> statsLines() {
    const Char& me = *Char::me();
    const auto percent = [](const char* label, int32_t v) { return InfoLine{label, std::to_string(v) + "%", v > 0}; };
    const auto flag = [](const char* label, int32_t sum) { return InfoLine{label, sum > 0 ? "Có" : "Không", sum > 0}; };
    int32_t potential = TabPanel::sumOptionByWords({"tnsm"});
    // The second wording is tried only when the first sums to 0, so the two sums are never added
    // together.
    if (potential == 0) potential = TabPanel::sumOptionByWords({"tiềm năng"});
    return {
        {"HP:", grouped(me.hpFull), true},
        {"KI:", grouped(me.mpFull), true},
        {"Sức đánh:", grouped(me.damage), true},
        percent("Chí mạng:", me.critical),
        {"Giáp:", grouped(me.defence), me.defence > 0},
        percent("Giảm ST:", TabPanel::sumOptionByWords({"giảm", "sát thương"})),
        percent("ST Chuẩn:", TabPanel::sumOptionByWords({"sát thương", "chuẩn"})),
        percent("ST Boss:", TabPanel::sumOptionByWords({"sát thương", "boss"})),
        percent("Né đòn:", TabPanel::sumOptionByWords({"né"})),
        percent("Hút máu:", TabPanel::sumOptionById(95)),
        percent("Hút KI:", TabPanel::sumOptionById(96)),
        percent("TNSM:", potential),
        percent("Vàng rơi:", TabPanel::sumOptionByWords({"vàng"})),
        flag("Kháng choáng:", TabPanel::sumOptionById(116)),
        flag("Chống lạnh:", TabPanel::sumOptionById(106)),
    };
}

}  // namespace

int32_t TabPanel::sumOptionById(int32_t id) {
    return sumWornOptions([id](const ItemOptionTemplate& t) { return t.optionId == id; });
}

// An option counts when its name contains all the words, in any order and any letter case. For
// "giảm" and "sát thương", a name like "Giảm sát thương" matches and "Sát thương chuẩn" does not.
// One option can thus count in several lines of the box.
int32_t TabPanel::sumOptionByWords(const std::vector<std::string>& words) {
    std::vector<std::string> lower;
    for (const auto& w : words) lower.push_back(utf8::toLower(w));
    return sumWornOptions([&lower](const ItemOptionTemplate& t) {
        const std::string name = utf8::toLower(t.name);
        return std::all_of(lower.begin(), lower.end(), [&name](const std::string& w) { return name.find(w) != std::string::npos; });
    });
}

void TabPanel::paintInfoRow(DrawContext& g, const std::string& label, const std::string& value, int32_t x, int32_t y,
                            bool bright) {
    draw(g, kLabelStyle, label, x, y, FontStyle::LEFT);
    // The value starts at a fixed 70 pixels from the label's left edge, so the values line up in a
    // column.
    draw(g, bright ? kBrightStyle : kDimStyle, value, x + 70, y, FontStyle::LEFT);
}

int32_t TabPanel::infoRowWidth(const std::string& label, const std::string& value) {
    return widthOf(kLabelStyle, label) + widthOf(kDimStyle, value) + 8;
}

void TabPanel::paintCharInfoBox(DrawContext& g) {
    const auto lines = statsLines();
    int32_t width = widthOf(kTitleStyle, kTitle) + 18;
    for (const auto& line : lines) width = std::max(width, infoRowWidth(line.label, line.value) + 12);
    // Keeps the box between 108 and 136 wide: a measured 95 becomes 108, and 150 becomes 136.
    const int32_t boxW = std::max(kMinWidth, std::min(kMaxWidth, width));
    // Right of the panel, else left of it, else against the right edge.
    int32_t x = panelX + panelW + 8;
    // With panelX 0, panelW 176 and a box of 120, x is 184. A screen 320 wide has room, since 304
    // is within 316; one 240 wide does not, the left side gives -124, and the box ends at 240 -
    // 124 = 116.
    if (x + boxW > GameCanvas::width - 4) {
        x = panelX - boxW - 4;
        if (x <= 3) x = std::max(4, GameCanvas::width - boxW - 4);
    }
    // 211 is the offset of 55 plus the box height of 156. If that bottom edge comes closer than 5
    // pixels to the screen's, the box moves up to height - 161, but not above 4.
    const int32_t y = panelY + 211 > GameCanvas::height - 5 ? std::max(4, GameCanvas::height - 161) : panelY + 55;
    g.fillRectAlpha(x, y, boxW, kBoxHeight, 0x000000, 0.78f);
    g.fillRectAlpha(x + 1, y + 1, boxW - 2, kBoxHeight - 2, 0x5C482D, 0.18f);
    draw(g, kTitleStyle, kTitle, x + boxW / 2, y + 4, FontStyle::CENTER);
    // Up by 16 pixels and back once every 244 ticks, so the last line comes into the window.
    const int32_t phase = (GameCanvas::gameTick / 2) % 122;
    // The phase advances every second tick: rest up to 20, rise to 35, hold at 16 up to 60, fall
    // to 77, then rest. Tick 60 is phase 30 and gives 10; tick 130 is phase 65 and gives 12.
    const int32_t offset = phase <= 20 ? 0 : phase <= 35 ? phase - 20 : phase <= 60 ? 16 : phase <= 77 ? 77 - phase : 0;
    // The clip keeps scrolled lines off the title and the border. It has to be lifted by the reset
    // at the end, or later drawing would be cut to this window.
    g.setClip(x + 5, y + 17, boxW - 10, kWindow);
    for (size_t i = 0; i < lines.size(); ++i)
        paintInfoRow(g, lines[i].label, lines[i].value, x + 5, y + 17 - offset + kLineStep * int32_t(i), lines[i].bright);
    GameCanvas::resetDrawContext(g);
}
