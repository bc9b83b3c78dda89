// The information panel's skills tab: the figure with its potential points, the grids of the six
// potential entries and the class skills, the detail of the selected entry with its upgrade
// button, the skill menu, and the raising of potential points with its questions and menus.
#include <algorithm>
#include <limits>

#include "base/GameUtil.h"
#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/SkillClass.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/InfoBodyPanel.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Sums stick at the ends of the range instead of wrapping, so a huge cost cannot turn into a small
// or negative one that the player seems able to pay. Addition overflows only when both signs
// agree, so the sign of b picks the end.
int64_t add(int64_t a, int64_t b) {
    int64_t out = 0;
    return __builtin_add_overflow(a, b, &out) ? (b > 0 ? kMax : kMin) : out;
}
// Sticks at the limits like add. A factor of zero cannot overflow, so comparing the signs is
// enough to tell which limit was passed.
int64_t mul(int64_t a, int64_t b) {
    int64_t out = 0;
    return __builtin_mul_overflow(a, b, &out) ? ((a < 0) != (b < 0) ? kMin : kMax) : out;
}

const std::string& text(int32_t entry) { return TextTable::text(entry); }
// Entries of the text table.
const std::string& gainWord() { return text(363); }
const std::string& raiseWord() { return text(364); }
const std::string& potentialWord() { return text(389); }
const std::string& baseWord() { return text(337); }
const std::string& notLearned() { return text(391); }

// Changes size and colour on the font that ivraWhite hands out, so text should be drawn before a
// different size is asked for.
std::shared_ptr<IvraFont> textFont(int32_t size) {
    auto font = FontStyle::ivraWhite();
    font->setSize(size).setColor(InfoBodyPanel::TEXT_COLOUR);
    return font;
}

// Opens the clip to the whole screen; it does not bring back a clip that the caller had set
// earlier.
void resetClip(DrawContext& g) { g.setClip(0, 0, GameCanvas::width, GameCanvas::height); }

// The stat names of the potential entries 0 to 4, and the ends of their questions.
const std::string& statName(int32_t entry) {
    // Not a plain offset: entry 3 reads text 380, but entry 4 reads 382. Entries outside 0 to 4
    // are clamped to the nearest end.
    static const int32_t names[] = {377, 378, 379, 380, 382};
    return text(names[std::clamp(entry, 0, 4)]);
}
const std::string& questionEnd(int32_t entry) {
    static const int32_t ends[] = {369, 370, 371, 372, 373};
    return text(ends[std::clamp(entry, 0, 4)]);
}

// Everything beyond 3 falls to the critical step, so entry 5 must be sorted out beforehand, as
// paintPotentialDetail and openRaiseDialog do.
int32_t stepOf(const Char& me, int32_t entry) {
    switch (entry) {
        case 0: return me.hpStep;
        case 1: return me.mpStep;
        case 2: return me.damageStep;
        case 3: return me.defenceStep;
        default: return me.criticalStep;
    }
}

// The argument is kept with its exact type: an int32_t entry, a skill template or a skill level,
// depending on the action. The receiver has to any_cast to that same type.
std::shared_ptr<Command> panelCommand(InfoBodyPanel& panel, const std::string& caption, int32_t action,
                                      std::any argument = {}) {
    return std::make_shared<Command>(caption, &panel, action, std::move(argument));
}

// Null entries are left out, so callers can pass null for a choice that does not apply right now.
void showMenu(std::initializer_list<std::shared_ptr<Command>> entries) {
    ObjectList<std::shared_ptr<Command>> list;
    for (const auto& c : entries)
        if (c) list.add(c);
    GameCanvas::menu->show(std::move(list), 0);
}

}  // namespace

// ---------------------------------------------------------------- the class skills

int32_t InfoBodyPanel::classSkillCount() {
    // Zero without a class, so the loops over class skills do nothing then. The cap keeps the
    // count, and the row positions worked out from it, within int32_t.
    const auto& cls = Char::me()->charClass;
    return cls ? int32_t(std::min<size_t>(cls->templates.size(), 10000)) : 0;
}

// Null can mean no class, an index out of range or an empty entry in the list. Callers rely on
// this when they pass selectedEntry - 6, which is negative for a potential entry.
std::shared_ptr<SkillTemplate> InfoBodyPanel::classSkill(int32_t k) {
    const auto& cls = Char::me()->charClass;
    if (!cls || k < 0 || size_t(k) >= cls->templates.size()) return nullptr;
    return cls->templates[size_t(k)];
}

// ---------------------------------------------------------------- left area

void InfoBodyPanel::paintSkillsLeft(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    Char& me = *Char::me();
    // The figure stands 50 left of the middle to leave room for the skill grid along the right
    // edge.
    paintFigure(g, x + (w - 10) / 2 - 50, y + 150, me, true);
    IvraItemGrid::prepareFonts(8);
    FontStyle::ivraWhite()->drawStringShadow(g, "Điểm tiềm năng : " + VargoUtil::dottedAmount(me.potential), x + w / 2,
                                             y + 170, FontStyle::CENTER, FontStyle::ivraDark());
    paintSkillGrid(g, x, y, w, h);
}

// Uses the same offsets as paintEquipment, counted from the figure: fx is l + 5 there and fy is
// YStart + 145. The plate at fx - 34, fy - 140 is thus its l - 29, YStart + 5, and a shift in one
// place needs the same shift in the other.
void InfoBodyPanel::paintFigure(DrawContext& g, int32_t fx, int32_t fy, Char& character, bool showEmblem) {
    if (TileMap::shadowImage) g.drawImage(TileMap::shadowImage, fx + 1, fy + 2, kCentre);
    character.paintBody(g, fx, fy, 1, character.frame, showEmblem);
    const auto font = FontStyle::ivraWhite();
    const FigureTexts& texts = figureTexts(character);
    if (imgNamePlate) {
        paintNamePlate(g, fx - 34, fy - 140);
        font->setSize(9).setColor(TEXT_COLOUR);
        font->drawString(g, texts.name, fx + 1, fy - 141, FontStyle::CENTER);
        font->setSize(6);
        font->drawString(g, texts.power, fx + 1, fy - 131, FontStyle::CENTER);
    }
    if (imgRankMark) {
        IvraItemGrid::prepareFonts(7);
        font->drawStringShadow(g, texts.rank, fx + 2, fy - 151, FontStyle::CENTER, FontStyle::ivraDark());
    }
    if (imgFigureOverlay) g.drawImage(imgFigureOverlay, fx - 42, fy - 75, 0);
}

void InfoBodyPanel::paintSkillGrid(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t r = x + w;
    const int32_t offset = skillScroll.offsetY;
    // The clip is set before the translation, so the window stays put while its content scrolls.
    // The translation is undone by the same offset at the end, and the clip is opened again for
    // whatever is painted next.
    g.setClip(r - 122, y, 124, h - 20);
    g.translate(0, -offset);
    paintHeading(g, r - 60, y + 2, text(390));
    for (int32_t e = 0; e < 6; ++e) {
        // The classic panel holds no special-ability icon yet: that cell stays empty.
        const int32_t icon = e < 5 ? potentialIcons[size_t(e)] : 0;
        // Three columns, 36 apart: entry 4 is column 1 of row 1, at r - 74, y + 56. The columns
        // reach from r - 110 to r - 10, which puts the middle used by both headings at r - 60.
        paintSkillCell(g, r - 110 + 36 * (e % 3), y + 20 + 36 * (e / 3), 28, 28, icon, e == selectedEntry);
    }
    paintHeading(g, r - 60, y + 84, "Kỹ năng");
    // The 102 here, the 20 of the upper grid and the step of 28 + 8 = 36 appear again in
    // tapSkillEntry and must stay equal there.
    paintClassSkills(g, r - 110, y + 102, 28, 8);
    g.translate(0, offset);
    resetClip(g);
}

void InfoBodyPanel::paintClassSkills(DrawContext& g, int32_t x, int32_t y, int32_t size, int32_t gap) {
    const int32_t n = classSkillCount();
    for (int32_t k = 0; k < n; ++k) {
        const auto t = classSkill(k);
        // A missing template leaves its cell blank; the skills after it keep their places and
        // their entry numbers.
        if (!t) continue;
        // Selection uses one number for both grids: 0 to 5 are the potential entries, and class
        // skill k is 6 + k.
        paintSkillCell(g, x + (size + gap) * (k % 3), y + (size + gap) * (k / 3), size, size, t->iconId,
                       6 + k == selectedEntry);
    }
}

void InfoBodyPanel::paintSkillCell(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t icon,
                                   bool selected) {
    IvraItemGrid::drawSlotFrame(g, x, y, w, h, selected, false);
    // An icon of 0 leaves only the empty frame, which is how entry 5 is drawn.
    if (icon > 0) ImageLoader::drawSmallImage(g, icon, x + w / 2, y + h / 2, 0, kCentre);
}

void InfoBodyPanel::paintHeading(DrawContext& g, int32_t x, int32_t y, std::string_view caption) {
    IvraItemGrid::prepareFonts(8);
    FontStyle::ivraWhite()->drawStringShadow(g, caption, x, y, FontStyle::CENTER, FontStyle::ivraDark());
}

void InfoBodyPanel::configureSkillScroll() {
    const int32_t n = Char::me()->charClass ? classSkillCount() : 0;
    // The rows of class skills are rounded up: 7 skills give (7 + 2) / 3 = 3 rows, so the count is
    // 16.
    const int32_t count = Char::me()->charClass ? (n + 2) / 3 + 13 : 13;
    const std::array<int32_t, 5> wanted = {layout.RightX - 75, layout.RightY, 100, layout.RightH - 20, count};
    // The scroll is configured again only when its rectangle or count has changed. The flag covers
    // the first call, when the cache holds nothing meaningful yet.
    if (skillScrollSet && skillScrollCache == wanted) return;
    skillScroll.configure(count, 36, wanted[0], wanted[1], wanted[2], wanted[3], true, 3);
    skillScrollCache = wanted;
    skillScrollSet = true;
}

// Works on pressValid alone, whereas the upgrade button also wants the release. Cells are tested
// where they appear on screen, with the scroll offset taken off the layout position.
bool InfoBodyPanel::tapSkillEntry() {
    if (!GameCanvas::pressValid) return false;
    const int32_t a = layout.RightX - 75, s = skillScroll.offsetY;
    // Selects the entry and uses up the press, so it is not handled a second time.
    const auto take = [&](int32_t entry) {
        selectedEntry = entry;
        GameCanvas::pressValid = GameCanvas::releasePending = false;
        return true;
    };
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t c = 0; c < 3; ++c)
            if (GameCanvas::isPointerIn(a + 36 * c, layout.RightY + 36 * i - s + 20, 28, 28)) return take(3 * i + c);
    const int32_t n = classSkillCount();
    for (int32_t k = 0; k < n; ++k)
        if (GameCanvas::isPointerIn(a + 36 * (k % 3), layout.RightY + 36 * (k / 3) - s + 102, 28, 28)) return take(6 + k);
    // A press that hits no cell drops the selection, and with it the detail text. A press on the
    // upgrade button counts as such a miss too, so tapUpgradeButton has to get the tap beforehand.
    upgradeButton.reset();
    selectedEntry = -1;
    return false;
}

bool InfoBodyPanel::tapUpgradeButton() {
    if (selectedEntry < 0 || !upgradeButton) return false;
    // The copy keeps the command alive while it runs, even if its action resets or replaces
    // upgradeButton. The rectangle tested is the one stored by the last paint.
    const std::shared_ptr<Command> b = upgradeButton;
    if (!GameCanvas::pressValid || !GameCanvas::releasePending || !GameCanvas::isPointerIn(b->x, b->y, b->w, b->h))
        return false;
    GameCanvas::pressValid = GameCanvas::releasePending = false;
    b->perform();
    return true;
}

// ---------------------------------------------------------------- detail text

void InfoBodyPanel::paintEntryDetail(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (selectedEntry < 0) return;
    if (selectedEntry <= 5) {
        paintPotentialDetail(g, x, y, w);
        paintUpgradeButton(g, x, y, w, h, ACTION_RAISE_DIALOG);
        return;
    }
    const auto t = classSkill(selectedEntry - 6);
    if (!t) return;
    paintSkillDetail(g, x, y);
    const auto learned = Char::me()->findSkill(t);
    // A skill at its highest level gets no button. One that is not learned does, because the skill
    // menu is also where learning starts.
    if (!learned || learned->level < t->maxLevel) paintUpgradeButton(g, x, y, w, h, ACTION_SKILL_MENU);
}

void InfoBodyPanel::paintPotentialDetail(DrawContext& g, int32_t x, int32_t y, int32_t w) {
    const Char& me = *Char::me();
    const int32_t e = selectedEntry;
    std::string title, body;
    if (e == 5) {
        // Nor its text.
        title = "Đặc biệt ";
        body = "Không có thông tin";
    } else {
        // Shared ending of the cost line: how much a single raise adds to the stat.
        const std::string gain = " " + potentialWord() + ": " + gainWord() + " " + std::to_string(stepOf(me, e));
        std::string base, cost;
        switch (e) {
            case 0:
            case 1: {
                const int64_t b = e == 0 ? me.baseHp : me.baseMp;
                base = VargoUtil::dottedAmount(b);
                // These costs repeat the d1 of raiseCosts and have to change along with it. A base
                // of 2000 shows 3000.
                cost = VargoUtil::dottedAmount(add(b, 1000)) + gain + " " + statName(e);
                break;
            }
            case 2:
                base = VargoUtil::dottedAmount(me.baseDamage);
                cost = VargoUtil::dottedAmount(mul(100, me.baseDamage)) + gain + " " + statName(e);
                break;
            case 3:
                base = VargoUtil::dottedAmount(me.baseDefence);
                // The same amount as (level + 5) * 100000 in raiseCosts: a defence of 7 gives
                // 700000 + 500000 = 1200000.
                cost = VargoUtil::dottedAmount(add(mul(100000, me.baseDefence), 500000)) + gain + " " + statName(e);
                break;
            default:
                base = std::to_string(me.baseCritical) + "%";
                cost = GameUtil::compactAmountText(TabPanel::criticalCost(me.baseCritical)) + gain + "% " + statName(e);
                break;
        }
        title = statName(e) + " " + baseWord() + " " + base;
        body = "Yêu cầu: " + cost;
    }
    // The title is drawn before size 8 is requested, so the result is right even if both calls
    // return the same font object.
    textFont(10)->drawString(g, title, x + 40, y - 5, FontStyle::LEFT);
    const auto font = textFont(8);
    int32_t line = y + 11;
    for (const std::string& l : font->splitToWidth(body, w - 45)) {
        font->drawString(g, l, x + 40, line, FontStyle::LEFT);
        line += 12;
    }
}

// Uses the template without a null test; paintEntryDetail has already returned if there is none.
void InfoBodyPanel::paintSkillDetail(DrawContext& g, int32_t x, int32_t y) {
    const auto t = classSkill(selectedEntry - 6);
    const auto learned = Char::me()->findSkill(t);
    const auto effect = [&](const Skill& s) {
        // The text carries a # where the percentage of the given level belongs, so one template
        // text serves all its levels.
        return VargoUtil::replaceAll(t->damageInfo, "#", std::to_string(s.percent));
    };
    const auto mana = [&](const Skill& s) {
        return text(384) + std::to_string(s.manaCost) + (t->manaUseType == SkillTemplate::MANA_PERCENT ? "%" : "");
    };
    const auto cooldown = [&](const Skill& s) { return text(385) + ": " + s.cooldownText() + "s"; };
    const int32_t left = x + 40;
    textFont(10)->drawString(g, t->name + " " + (learned ? "- Cấp " + std::to_string(learned->level) : notLearned()),
                             left, y - 5, FontStyle::LEFT);
    const auto font = textFont(8);
    int32_t line = y + 11;
    for (const std::string& d : t->description) {
        // Empty description lines are not drawn but still take up their 12, which keeps the
        // spacing of the text.
        if (!d.empty()) font->drawString(g, d, left, line, FontStyle::LEFT);
        line += 12;
    }
    const auto put = [&](const std::string& s, int32_t at) { font->drawString(g, s, left, at, FontStyle::LEFT); };
    if (learned) {
        put(effect(*learned), line);
        put(mana(*learned), line + 12);
        put(cooldown(*learned), line + 24);
        // Index 0 holds the first level, so the learned level number is itself the index of the
        // next one: at level 3, levels[3] is level 4. The range test guards against a list shorter
        // than maxLevel.
        if (learned->level < t->maxLevel && learned->level >= 0 && size_t(learned->level) < t->levels.size()) {
            if (const auto& next = t->levels[size_t(learned->level)]) {
                // Skills of kind 4 have no line for the required power, so the next effect moves
                // up from line + 54 to line + 36.
                int32_t after = line + 36;
                if (!t->isKind4()) {
                    put(text(388) + GameUtil::bigAmountText(next->powerRequired) + " " + potentialWord(), line + 42);
                    after = line + 54;
                }
                put(effect(*next), after);
            }
        }
        return;
    }
    put("- " + notLearned(), line);
    // Without a first level there are no figures to show, and only the remark that the skill is
    // not learned remains.
    if (t->levels.empty() || !t->levels.front()) return;
    const Skill& first = *t->levels.front();
    put(text(392) + GameUtil::bigAmountText(first.powerRequired) + " " + potentialWord(), line + 18);
    put(effect(first), line + 30);
    put(mana(first), line + 42);
    put(cooldown(first), line + 54);
}

void InfoBodyPanel::paintUpgradeButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t actionId) {
    const int32_t bx = x + w - 65, by = y + h - 12;
    IvraItemGrid::drawButtonBar(g, bx, by, 60, 22);
    IvraItemGrid::prepareFonts(8);
    const auto font = FontStyle::ivraWhite();
    font->drawStringShadow(g, text(231), x + w - 35, by + (22 - font->getHeight()) / 2 - 6, FontStyle::CENTER,
                           FontStyle::ivraDark());
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // argument just leads to a new button.
    const int32_t* kept = upgradeButton ? std::any_cast<int32_t>(&upgradeButton->argument) : nullptr;
    // The command is rebuilt only when the action or the selected entry differs, so it stays the
    // same object from one paint to the next. The entry goes in as int32_t, the type the check
    // above looks for.
    if (!upgradeButton || upgradeButton->actionId != actionId || !kept || *kept != selectedEntry)
        upgradeButton = panelCommand(*this, text(231), actionId, selectedEntry);
    // Refreshed with each paint, because tapUpgradeButton tests this rectangle and the panel may
    // have moved or changed size.
    upgradeButton->x = bx;
    upgradeButton->y = by;
    upgradeButton->w = 60;
    upgradeButton->h = 22;
}

// ---------------------------------------------------------------- skill menu and requests

void InfoBodyPanel::openSkillMenu() {
    const Char& me = *Char::me();
    if (me.state == Char::STATE_DEAD) {
        GameCanvas::showOkDialog(TextTable::notWhileExhausted());
        return;
    }
    // For a potential entry the index is negative, classSkill returns null and no menu opens.
    const auto t = classSkill(selectedEntry - 6);
    if (!t) return;
    const auto learned = me.findSkill(t);
    const auto shortcut = panelCommand(*this, text(233), ACTION_SKILL_SHORTCUT, t);
    if (learned && learned->level >= t->maxLevel) {
        showMenu({shortcut, std::make_shared<Command>(TextTable::close(), 2)});
    } else if (learned) {
        // Stays null when the list has no next level, and showMenu then offers the shortcut alone.
        std::shared_ptr<Command> upgrade;
        // Passes the next level, not the learned one: the index equals the learned level because
        // the list starts with level 1.
        if (learned->level >= 0 && size_t(learned->level) < t->levels.size())
            upgrade = panelCommand(*this, text(231), ACTION_SKILL_UPGRADE, t->levels[size_t(learned->level)]);
        showMenu({upgrade, shortcut});
    } else if (!t->levels.empty()) {
        showMenu({panelCommand(*this, text(393), ACTION_SKILL_LEARN, t->levels.front())});
    }
}

// The index counts class skills from 0, without the 6 that selectedEntry adds. Levels outside 0 to
// 127 are not sent, so the signed byte never turns negative.
void InfoBodyPanel::sendSkillLevel(int32_t index, int32_t level) {
    const auto t = classSkill(index);
    if (!t) return;
    if (const auto b = indexByte(level, 127)) RequestSender::getInstance().requestSkillLevel(t->type, *b);
}

// ---------------------------------------------------------------- potential raising

std::optional<InfoBodyPanel::RaiseCosts> InfoBodyPanel::raiseCosts(int32_t entry, const Char& me) {
    RaiseCosts c;
    switch (entry) {
        case 0:
        case 1: {
            const int64_t base = entry == 0 ? me.baseHp : me.baseMp;
            c.c1 = add(base, 1000);
            // The price goes up by 20 with each raise, so ten cost 10 * c1 + 20 * (0 + ... + 9),
            // which is the 900; for a hundred it is 20 * 4950 = 99000. A base of 2000 gives 3000,
            // 30900 and 399000.
            c.c10 = add(mul(10, c.c1), 900);
            c.c100 = add(mul(100, c.c1), 99000);
            c.d1 = c.c1;
            return c;
        }
        case 2: {
            // The attack cost factor of the own record.
            const int64_t base = me.baseDamage, factor = me.potentialLimit;
            c.c1 = mul(base, factor);
            // Each raise lifts the base by 1, hence the 45 and the 4950 as sums of 0 to 9 and 0 to
            // 99. With base 50 and factor 100 the costs are 5000, 54500 and 995000.
            c.c10 = mul(add(mul(10, base), 45), factor);
            c.c100 = mul(add(mul(100, base), 4950), factor);
            c.d1 = mul(100, base);
            return c;
        }
        case 3: {
            const int64_t level = me.baseDefence;
            c.c1 = mul(add(level, 5), 100000);
            // Ten prices of (level + i + 5) * 100000 add up to (10 * level + 95) * 100000, written
            // here with 5 taken out. Level 3 gives 800000, then 12500000, then 575000000 for a
            // hundred.
            c.c10 = mul(add(mul(2, level), 19), 500000);
            c.c100 = mul(add(mul(2, level), 109), 5000000);
            c.d1 = c.c1;
            return c;
        }
        case 4:
            // Only a single raise is offered for this entry, so c10 and c100 keep their defaults
            // and must not be read.
            c.c1 = c.d1 = TabPanel::criticalCost(me.baseCritical);
            return c;
        default: return std::nullopt;
    }
}

void InfoBodyPanel::openRaiseDialog(int32_t entry) {
    const Char& me = *Char::me();
    if (me.state == Char::STATE_DEAD) {
        GameCanvas::showOkDialog(TextTable::notWhileExhausted());
        return;
    }
    // Entry 5 has no cost of its own here: it sends its request at once and never reaches
    // raiseCosts, which would return nothing for it.
    if (entry == 5) {
        RequestSender::getInstance().statAction(0);
        return;
    }
    const auto costs = raiseCosts(entry, me);
    if (!costs) return;
    const int64_t p = me.potential;
    const int32_t step = stepOf(me, entry);
    const auto shortage = [&](const std::string& have, const std::string& need) {
        GameCanvas::showOkDialog(text(365) + have + text(366) + need);
    };
    // Asks before a single raise. The confirm command carries no argument; sendPotentialRaise
    // takes the entry from selectedEntry, so the selection has to survive until the answer.
    const auto question = [&](const std::string& cost) {
        GameCanvas::showDialog(text(367) + cost + text(368) + std::to_string(step) + questionEnd(entry),
                               panelCommand(*this, raiseWord(), ACTION_RAISE_ONE),
                               panelCommand(*this, TextTable::cancel(), ACTION_CANCEL));
    };
    if (entry == 3) {
        if (p < costs->c1) {
            shortage(VargoUtil::dottedAmount(p), VargoUtil::dottedAmount(costs->c1));
            return;
        }
        const auto entryOf = [&](const char* n, int64_t cost, int32_t action) {
            return panelCommand(*this, raiseWord() + "\n" + n + " " + statName(3) + "\n" + GameUtil::compactAmountText(cost),
                                action);
        };
        showMenu({entryOf("1", costs->c1, ACTION_RAISE_ONE), entryOf("10", costs->c10, ACTION_RAISE_TEN),
                  entryOf("100", costs->c100, ACTION_RAISE_HUNDRED)});
        return;
    }
    if (entry == 4) {
        if (p < costs->c1) shortage(GameUtil::compactAmountText(p), GameUtil::compactAmountText(costs->c1));
        else question(GameUtil::bigAmountText(costs->c1));
        return;
    }
    const int64_t base = entry == 0 ? me.baseHp : entry == 1 ? me.baseMp : me.baseDamage;
    // The test uses c1 while the message shows d1; for entry 2 the two agree only when the factor
    // is 100.
    if (p < costs->c1) {
        shortage(std::to_string(p), std::to_string(costs->d1));
        return;
    }
    // Enough for one raise but not for ten: a plain question replaces the menu.
    if (p < costs->c10) {
        if (p > base) question(std::to_string(costs->d1));
        return;
    }
    const auto entryOf = [&](int32_t n, int64_t cost, int32_t action) {
        // Widened before multiplying, so a large step cannot overflow: 100 raises with a step of
        // 20 show 2000.
        const std::string gain = std::to_string(int64_t(n) * step);
        const std::string what = entry == 2 ? gain + "\n" + statName(2) : gain + statName(entry);
        return panelCommand(*this, raiseWord() + "\n" + what + "\n-" + GameUtil::compactAmountText(cost), action);
    };
    // At this point ten raises are known to be affordable. The hundred is passed as null when it
    // is not, and showMenu leaves it out.
    showMenu({entryOf(1, costs->d1, ACTION_RAISE_ONE), entryOf(10, costs->c10, ACTION_RAISE_TEN),
              p >= costs->c100 ? entryOf(100, costs->c100, ACTION_RAISE_HUNDRED) : nullptr});
}

void InfoBodyPanel::sendPotentialRaise(int32_t count) {
    // Lets through only the five entries that have points to raise; with nothing selected, or a
    // class skill, no request is sent and no wait notice appears.
    if (selectedEntry < 0 || selectedEntry > 4) return;
    RequestSender::getInstance().raisePotential(16, int8_t(selectedEntry), int16_t(count));
    GameCanvas::endDialog();
    NoticeBox::showWait();
}
