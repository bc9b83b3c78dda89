// The information panel's lines of figures (the own character's on tab 0, the disciple's on its
// first sub-tab) and the disciple tab: its sub-tab bar, skill list and modes.
#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "base/VargoUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"
#include "world/HitList.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

// Used both for painting the rows and as the item size of the two information scrolls, so that
// they move by the same row height.
constexpr int32_t kRowStep = 14;
// These two options are shown only as present or not; their values are not summed.
constexpr int32_t kOptionFlareResist = 116, kOptionColdResist = 106;
// The hit animation whose first frame's image stands for a skill without a template.
constexpr int32_t kFallbackIconAnimation = 98;

bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

// An addition can overflow only if both numbers have the same sign, so the sign of b tells which
// limit was passed: the maximum plus 5 stays the maximum, the minimum plus -1 the minimum.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// Size and colour are set on every call, so the result does not depend on what another user of the
// font chose before.
std::shared_ptr<IvraFont> textFont(int32_t size) {
    auto font = FontStyle::ivraWhite();
    font->setSize(size).setColor(InfoBodyPanel::TEXT_COLOUR);
    return font;
}

// The list painters narrow the clip to their area and must call this on every way out, or later
// drawing would be cut off.
void resetClip(DrawContext& g) { g.setClip(0, 0, GameCanvas::width, GameCanvas::height); }

// A scroll set up again only when its rectangle (and count) changed or it was never set up.
template <size_t N>
void configureCached(ScrollState& scroll, bool& set, std::array<int32_t, N>& cache,
                     const std::array<int32_t, N>& wanted, int32_t count, int32_t itemSize, int32_t columns) {
    // The first four values of wanted are the rectangle x, y, w, h, so N must be at least 4. A
    // fifth is not passed on from here; it only makes the comparison notice a changed count.
    // Without this return the scroll would be configured on every tick.
    if (set && cache == wanted) return;
    scroll.configure(count, itemSize, wanted[0], wanted[1], wanted[2], wanted[3], true, columns);
    cache = wanted;
    set = true;
}

}  // namespace

// ---------------------------------------------------------------- information lines

InfoBodyPanel::OptionSums InfoBodyPanel::optionSums(const std::vector<ItemPtr>& equipment) {
    OptionSums out;
    // Empty slots and options without a template are passed over. Equal options add up across
    // items and within one: option 77 with 5 on one item and 8 on another gives sums[0] = 13.
    for (const ItemPtr& item : equipment) {
        if (!item) continue;
        for (const ItemOption& o : item->options) {
            if (!o.optionTemplate) continue;
            const int32_t id = o.optionTemplate->optionId;
            if (id == kOptionFlareResist) out.resistFlare = true;
            if (id == kOptionColdResist) out.resistCold = true;
            // The position in optionIds is also the position in sums and in optionLabels, so the
            // three arrays must keep the same order and length.
            for (size_t k = 0; k < optionIds.size(); ++k)
                if (optionIds[k] == id) out.sums[k] = saturatingAdd(out.sums[k], o.param);
        }
    }
    return out;
}

// An index outside the table gives an empty text, so the row is still painted with its label
// alone.
std::string InfoBodyPanel::planetName(int32_t race) {
    const auto& names = TextTable::planetNames();
    return race >= 0 && size_t(race) < names.size() ? names[size_t(race)] : std::string();
}

std::string InfoBodyPanel::pair(int64_t a, int64_t b) { return VargoUtil::dottedAmount(a) + "/" + VargoUtil::dottedAmount(b); }

// y is moved on by one step for the caller, so rows follow each other simply by repeated calls.
void InfoBodyPanel::paintInfoRow(DrawContext& g, std::string_view label, std::string_view value, int32_t left,
                                 int32_t right, int32_t& y, int32_t step) {
    const auto font = textFont(9);
    font->drawString(g, label, left, y, FontStyle::LEFT);
    font->drawString(g, value, right, y, FontStyle::RIGHT);
    y += step;
}

void InfoBodyPanel::paintOptionRows(DrawContext& g, const FigureTexts& texts, int32_t left, int32_t right, int32_t& y) {
    // All seven sums get a row, also those that are zero; the resistance rows below appear only
    // when the option is worn, so the list has 7 to 9 rows.
    for (size_t k = 0; k < optionIds.size(); ++k) paintInfoRow(g, optionLabels[k], texts.sums[k], left, right, y, kRowStep);
    if (texts.resistFlare) paintInfoRow(g, "- Kháng", "Kháng VSKR", left, right, y, kRowStep);
    if (texts.resistCold) paintInfoRow(g, "- Kháng", "Chống Lạnh", left, right, y, kRowStep);
}

namespace {

// FNV-1a over the figures the texts are made of.
class KeyHash {
public:
    // Every number goes in as eight bytes, lowest first, whatever its own type, so a field of
    // another integer width gives the same key for the same value.
    KeyHash& add(int64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) mix(uint8_t(v));
        return *this;
    }
    // The length goes in ahead of the characters, so that neighbouring texts cannot run together:
    // "ab" then "c" gives other bytes than "a" then "bc".
    KeyHash& add(std::string_view text) {
        add(int64_t(text.size()));
        for (const char c : text) mix(uint8_t(c));
        return *this;
    }
    uint64_t value() const { return h_; }

private:
    // The product is meant to wrap around at 64 bits, which unsigned arithmetic does by
    // definition.
    void mix(uint8_t b) { h_ = (h_ ^ b) * 1099511628211ull; }
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

// The option sums and the key are worked out on every call, but the strings are built only when
// the key differs from the stored one. The result refers to a member of the panel, and a later
// call for the same character may overwrite its texts.
const InfoBodyPanel::FigureTexts& InfoBodyPanel::figureTexts(Char& c) {
    // Told apart by address: a character that is not the own one uses the disciple's record.
    const bool own = &c == Char::me().get();
    FigureTexts& t = own ? ownTexts : discipleTexts;
    const OptionSums sums = optionSums(equipmentOf(&c));
    KeyHash key;
    // Every figure that goes into a text below must also go into the key, or its text would stay
    // as it was when the figure changes. A new row therefore needs an entry in both places.
    key.add(c.name).add(c.race).add(c.power).add(c.powerLevel).add(c.levelProgress).add(c.potential);
    key.add(c.hp).add(c.hpFull).add(c.mp).add(c.mpFull).add(c.damage).add(c.critical).add(c.defence);
    key.add(c.stamina).add(c.staminaMax).add(c.activityPoints).add(c.serverRankText).add(c.petMode);
    // The rank is looked up among these names, so names that arrive or change later must alter the
    // key too.
    for (const std::string& n : c.levelNames) key.add(n);
    for (const int64_t v : sums.sums) key.add(v);
    key.add(sums.resistFlare).add(sums.resistCold);
    // The flag made covers the first call: without it, a key that happened to be 0 would match the
    // initial value and return empty texts.
    if (t.made && t.key == key.value()) return t;
    t.made = true;
    t.key = key.value();
    t.name = c.name;
    t.planet = planetName(c.race);
    t.mode = modeName(c.petMode);
    t.power = VargoUtil::dottedAmount(c.power);
    // The disciple's rank goes through discipleRank, which copes with a level that has no name.
    t.rank = own ? c.levelText() : discipleRank(c);
    t.potential = VargoUtil::dottedAmount(c.potential);
    t.hp = pair(c.hp, c.hpFull);
    t.mp = pair(c.mp, c.mpFull);
    t.damage = VargoUtil::dottedAmount(c.damage);
    t.critical = VargoUtil::dottedAmount(c.critical);
    t.armour = VargoUtil::dottedAmount(c.defence);
    t.stamina = pair(c.stamina, c.staminaMax);
    t.activity = VargoUtil::dottedAmount(c.activityPoints);
    // A sum of 13 becomes "13%", and a missing option "0%".
    for (size_t k = 0; k < sums.sums.size(); ++k) t.sums[k] = std::to_string(sums.sums[k]) + "%";
    t.resistFlare = sums.resistFlare;
    t.resistCold = sums.resistCold;
    return t;
}

namespace {

// The rows of the two lists: a label and the text of the figure it shows.
using Line = std::pair<const char*, std::string InfoBodyPanel::FigureTexts::*>;
using T = InfoBodyPanel::FigureTexts;
// Each row names a member of FigureTexts instead of holding a text, so one constant table serves
// whatever record is passed to paintLines. The order here is the order on the screen.
constexpr Line kOwnLines[] = {
    {"- Nhân vật", &T::name},     {"- Hành tinh", &T::planet},  {"- Sức mạnh", &T::power},
    {"- Cấp Bậc", &T::rank},      {"- Tiềm Năng", &T::potential}, {"- HP", &T::hp},
    {"- MP", &T::mp},             {"- Sức đánh", &T::damage},   {"- Chí mạng", &T::critical},
    {"- Giáp", &T::armour},       {"- Thể lực", &T::stamina},   {"- Năng động", &T::activity},
};
// Compared with the own list, this one adds the mode and leaves out potential and activity, which
// gives 11 rows instead of 12.
constexpr Line kDiscipleLines[] = {
    {"- Nhân vật", &T::name},    {"- Hành tinh", &T::planet}, {"- Trạng thái", &T::mode},
    {"- Sức mạnh", &T::power},   {"- Cấp Bậc", &T::rank},     {"- HP", &T::hp},
    {"- MP", &T::mp},            {"- Sức đánh", &T::damage},  {"- Chí mạng", &T::critical},
    {"- Giáp", &T::armour},      {"- Thể lực", &T::stamina},
};

}  // namespace

void InfoBodyPanel::paintLines(DrawContext& g, const FigureTexts& t, bool own, int32_t left, int32_t right,
                               int32_t y) {
    // The two tables differ in length and so in type; the spans give both branches of the choice
    // one common type.
    for (const auto& [label, text] : own ? std::span<const Line>(kOwnLines) : std::span<const Line>(kDiscipleLines))
        paintInfoRow(g, label, t.*text, left, right, y, kRowStep);
    // y is this method's own copy, moved on by the rows above, so the option rows start right
    // below the last figure.
    paintOptionRows(g, t, left, right, y);
}

void InfoBodyPanel::paintOwnInfo(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setClip(x + 5, y - 5, w - 10, h + 5);
    // The offset is subtracted, so scrolling by 28 moves the list up by two rows of 14; the clip
    // hides what leaves the area.
    paintLines(g, figureTexts(*Char::me()), true, x + 5, x + w - 5, y - infoScroll.offsetY - 5);
    resetClip(g);
}

void InfoBodyPanel::paintDiscipleInfo(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The caller passes the area below the sub-tab bar, so scrolled rows are cut off before they
    // reach the bar.
    g.setClip(x, y, w, h);
    paintLines(g, figureTexts(*Char::pet()), false, x + 5, x + w - 5, y - discipleInfoScroll.offsetY + 5);
    resetClip(g);
}

void InfoBodyPanel::configureInfoScroll() {
    // The rectangle is the right area drawn in by 5 on each side.
    configureCached(infoScroll, infoScrollSet, infoScrollCache,
                    {layout.RightX + 5, layout.RightY + 5, layout.RightW - 10, layout.RightH - 10}, 18, kRowStep, 1);
}

void InfoBodyPanel::configureDiscipleInfoScroll() {
    // The rectangle must match the one paintDiscipleTab hands to the painter: 25 lower and 25 less
    // high than the right area. The list has at most 11 + 7 + 2 = 20 rows, so a count of 22 leaves
    // two rows to spare at the end.
    configureCached(discipleInfoScroll, discipleInfoScrollSet, discipleInfoScrollCache,
                    {layout.RightX, layout.RightY + 25, layout.RightW, layout.RightH - 25}, 22, kRowStep, 1);
}

// ---------------------------------------------------------------- disciple tab

const std::vector<std::string>& InfoBodyPanel::modeList() {
    static std::vector<std::string> modes;
    // The list is filled again as long as its first text is empty, so a call made before the texts
    // are there does not fix empty names for good. The position in the list is the mode number
    // that is stored and sent to the server, so the order must not change.
    if (modes.empty() || modes[0].empty())
        modes = {TextTable::text(23), TextTable::text(22), TextTable::text(21), TextTable::text(25),
                 TextTable::text(445)};
    return modes;
}

std::string InfoBodyPanel::modeName(int32_t mode) {
    const auto& modes = modeList();
    // A mode outside the list, negative ones included, shows as "---".
    return mode >= 0 && size_t(mode) < modes.size() ? modes[size_t(mode)] : "---";
}

std::string InfoBodyPanel::discipleRank(Char& disciple) {
    if (!disciple.serverRankText.empty()) return disciple.serverRankText;
    // levelText is used only when the level has a name; level 12 with ten names gives "cấp 12"
    // instead.
    if (disciple.powerLevel >= 0 && size_t(disciple.powerLevel) < disciple.levelNames.size()) return disciple.levelText();
    return "cấp " + std::to_string(disciple.powerLevel);
}

void InfoBodyPanel::paintDiscipleTab(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The last third takes the remainder of the division: a width of 200 gives 66, 66 and 68, so
    // the bar is filled to its end.
    const int32_t f = w / 3;
    if (imgFrame) IvraImages::drawNineSlice(g, imgFrame, x, y, w, 22, 6, 0, false);
    // Only the highlight uses the clamped index; with an index out of range the switch below
    // paints no content.
    const int32_t s = std::clamp(discipleTab, 0, DISCIPLE_TAB_COUNT - 1);
    const int32_t third = s == 2 ? w - 2 * f : f;
    if (imgHighlight) IvraImages::drawNineSlice(g, imgHighlight, x + f * s + 1, y + 1, third - 2, 20, 6, 0, false);
    const auto font = textFont(9);
    for (int32_t i = 0; i < DISCIPLE_TAB_COUNT; ++i) {
        const int32_t width = i == 2 ? w - 2 * f : f;
        font->drawString(g, discipleTabCaptions[size_t(i)], x + f * i + width / 2, y + (22 - font->getHeight()) / 2 - 1,
                         FontStyle::CENTER);
    }
    // The bar is 22 high and a gap of 3 follows; an area too low for any content ends after the
    // bar.
    const int32_t cy = y + 25, ch = h - 25;
    if (ch < 1) return;
    if (imgFrame) IvraImages::drawNineSlice(g, imgFrame, x, cy, w, ch, 6, 0, false);
    switch (discipleTab) {
        case 0: paintDiscipleInfo(g, x, cy, w, ch); break;
        case 1: paintDiscipleSkills(g, x, cy, w, ch); break;
        case 2: paintDiscipleModes(g, x, cy, w, ch); break;
        default: break;
    }
}

bool InfoBodyPanel::hitDiscipleSubTab() {
    if (!tapped()) return false;
    // The thirds must be divided as in paintDiscipleTab, or taps would miss the captions they are
    // aimed at.
    const int32_t f = layout.RightW / 3;
    for (int32_t i = 0; i < DISCIPLE_TAB_COUNT; ++i) {
        const int32_t width = i == 2 ? layout.RightW - 2 * f : f;
        if (!GameCanvas::isPointerIn(layout.RightX + f * i, layout.RightY, width, 22)) continue;
        discipleTab = i;
        GameCanvas::pressValid = GameCanvas::releasePending = false;
        return true;
    }
    return false;
}

bool InfoBodyPanel::tapDiscipleMode() {
    // Off the mode sub-tab the tap is left untouched, so the caller can go on to the equipment.
    if (discipleTab != 2 || !tapped()) return false;
    const int32_t n = int32_t(modeList().size());
    for (int32_t i = 0; i < n; ++i) {
        // The rows match those of paintDiscipleModes: its area starts 25 below RightY and the
        // frame of row i another 2 + 28 * i lower, 24 high. Row 2 thus covers 83 to 107 below
        // RightY.
        if (!GameCanvas::isPointerIn(layout.RightX + 12, layout.RightY + 27 + 28 * i, layout.RightW - 24, 24)) continue;
        // The mode is set here at once, so the highlight moves with the tap and does not wait for
        // an answer from the server.
        Char::pet()->petMode = int8_t(i);
        RequestSender::getInstance().petOrder(int8_t(i));
        GameCanvas::pressValid = GameCanvas::releasePending = false;
        return true;
    }
    return false;
}

int32_t InfoBodyPanel::fallbackSkillIcon() {
    const auto animation = GameScr::effectByNumber(kFallbackIconAnimation);
    // Without the animation or its frames the result is 0, which the skill list takes as no icon.
    return animation && !animation->frames.empty() ? animation->frames.front().imageId : 0;
}

void InfoBodyPanel::paintDiscipleSkills(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    const auto& skills = Char::pet()->skills;
    const auto font = textFont(9);
    g.setClip(x, y, w, h);
    // With no skills a single centred line is shown, and the clip has to be restored here because
    // the normal end is not reached.
    if (skills.size() == 0) {
        font->drawString(g, "Chưa có kỹ năng", x + w / 2, y + h / 2 - font->getHeight() / 2, FontStyle::CENTER);
        resetClip(g);
        return;
    }
    // ry is the middle of a row, not its top: the first lies 17 below the area's edge and the next
    // ones 37 apart, and frame, icon and texts are placed around it.
    int32_t ry = y - discipleSkillScroll.offsetY + 17;
    for (int32_t k = 0; k < skills.size(); ++k, ry += 37) {
        // Rows lying wholly outside the area are skipped. The step is in the loop header, so a
        // skipped row still moves ry on.
        if (ry - 13 > y + h || ry + 13 < y) continue;
        const std::shared_ptr<Skill> skill = skills.get(k);
        IvraItemGrid::drawSlotFrame(g, x + 7, ry - 12, 24, 24, false, false);
        const auto t = skill ? skill->getTemplate() : nullptr;
        // A null entry and a skill without a template both get the fallback icon.
        const int32_t icon = t ? t->iconId : fallbackSkillIcon();
        if (icon > 0)
            ImageLoader::drawSmallImage(g, icon, x + 19, ry, 0, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        // A template exists only if the skill does, so reading the skill's level here needs no
        // test of its own.
        if (t) {
            font->drawString(g, t->name, x + 37, ry - 10, FontStyle::LEFT);
            font->drawString(g, TextTable::level() + ": " + std::to_string(skill->level), x + 37, ry + 1, FontStyle::LEFT);
        } else if (skill) {
            // A skill without a template has no name to show, so its moreInfo text stands in one
            // line at middle height; a null entry keeps just the frame and icon.
            font->drawString(g, skill->moreInfo, x + 37, ry + (26 - font->getHeight()) / 2 - 13, FontStyle::LEFT);
        }
    }
    resetClip(g);
}

void InfoBodyPanel::paintDiscipleModes(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setClip(x, y, w, h);
    const auto& modes = modeList();
    const int32_t current = Char::pet()->petMode;
    // The first row starts 3 below the edge and the next ones 28 apart; tapDiscipleMode repeats
    // these numbers and must change with them.
    int32_t t = y + 3;
    for (int32_t i = 0; i < int32_t(modes.size()); ++i, t += 28) {
        // The highlight takes the place of the frame on the current row. If the stored mode is not
        // in the list, no row is highlighted.
        if (i == current) {
            if (imgHighlight) IvraImages::drawNineSlice(g, imgHighlight, x + 3, t, w - 6, 22, 6, 0, false);
        } else if (imgFrame) {
            IvraImages::drawNineSlice(g, imgFrame, x + 2, t - 1, w - 4, 24, 6, 0, false);
        }
        const auto font = textFont(9);
        font->drawString(g, modes[size_t(i)], x + (w - 4) / 2 + 2, t + (24 - font->getHeight()) / 2 - 2,
                         FontStyle::CENTER);
    }
    resetClip(g);
}

void InfoBodyPanel::configureDiscipleSkillScroll() {
    // The count is part of the cached values, so a skill gained or lost sets the scroll up again
    // even though the rectangle stays the same. Two rows are added as spare: five skills give 7 *
    // 32 = 224, while the painted rows take 5 * 37 = 185.
    const int32_t count = Char::pet()->skills.size();
    configureCached(discipleSkillScroll, discipleSkillScrollSet, discipleSkillScrollCache,
                    {layout.RightX, layout.RightY + 25, layout.RightW, layout.RightH - 25, count}, count + 2, 32, 1);
}
