// The panel's other lists: the potential tab and the disciple's information, the quest tab, the
// clan tab, the text lists (functions, disciple orders, notices, zones, achievements) and the list
// painters of the small types (game information, planet map, messages, the actions on a
// character, friends, enemies, combine, travel, flags, settings, accounts, text lines).
#include <algorithm>
#include <array>
#include <cmath>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "dispatch/SkillClass.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/TextFlagRecord.h"
#include "panel/TabPanel.h"
#include "ui2/ScrollState.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/HitList.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"
#include "world/MissionEntry.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;
// Selected and plain shade, first for the row and then for its icon cell. The item painters in
// TabPanel_paintItems.cpp write the same four numbers out as literals, so a change here has to be
// made there too.
constexpr int32_t kSelected = 0xF9FF4A, kRow = 0xE7DFD2, kCellSelected = 0x919600, kCell = 0x987B55;

void fill(DrawContext& g, int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setColor(colour);
    g.fillRect(x, y, w, h);
}

// A missing font counts as height 0, so a text centred by this height is still given a place.
int32_t fontHeight(int32_t style) {
    FontStyle* f = TabPanel::colourFont(style);
    return f ? f->getHeight() : 0;
}

// The option's text appended ("#" replaced by the parameter).


// The third "|" field of a message row, the whole text when it has fewer.
std::string_view thirdField(std::string_view s) {
    // The result is a view into s and lasts no longer than the text behind it. In "a|b|c|d" the
    // bars are at 1, 3 and 5 and the result is "c"; "a|b" comes back whole.
    const size_t a = s.find('|');
    // npos is carried on by hand, since npos + 1 wraps to 0 and the search would start again at
    // the front.
    const size_t b = a == std::string_view::npos ? a : s.find('|', a + 1);
    if (b == std::string_view::npos) return s;
    const size_t c = s.find('|', b + 1);
    return s.substr(b + 1, c == std::string_view::npos ? std::string_view::npos : c - b - 1);
}

// The learned skill of the template, or none.
std::shared_ptr<Skill> learnedSkill(const Char& c, const std::shared_ptr<SkillTemplate>& t) {
    // Compares pointers to the template and not numbers, so both sides must come from the same
    // shared template objects. Empty skill slots are stepped over.
    for (const auto& s : c.skills)
        if (s && s->getTemplate() == t) return s;
    return nullptr;
}

}  // namespace

// A clip is given in the context's moved coordinates, so the shift made since the list origin is
// taken out again to keep the clip on the window. With zoom 2 and a list scrolled by 30,
// translateY is listOriginY - 60, and y = 40 becomes 70, which lands at 40 on the window.
void TabPanel::clipAtListOrigin(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setClip(x - (g.translateX - listOriginX) / DrawContext::zoom, y - (g.translateY - listOriginY) / DrawContext::zoom,
              w, h);
}

// ---------------------------------------------------------------- potential and pet information

void TabPanel::paintStatRows(DrawContext& g, const Char& c, int32_t& row) {
    // paintPotential and paintPetInfo both start with these five rows. row is the caller's
    // counter: it enters as 0 and leaves as 5, also when rows are out of view, so the caller goes
    // on with the row that follows.
    struct Stat {
        int32_t icon;
        const char* label;
        int64_t value;
        // Potential that the next raise by step costs, worked out from the current base value.
        int64_t cost;
        int32_t step;
    };
    // The order is the row number; row 4 gets a percent sign and a compact cost below. Defence is
    // widened before the product, which would overflow 32 bits from 21475 on; a defence of 3 costs
    // 800000. Critical is capped at 13 before the lookup, so higher values cost the same as 13.
    const Stat stats[5] = {
        {567, "HP gốc: ", c.baseHp, c.baseHp + 1000, c.hpStep},
        {569, "KI gốc: ", c.baseMp, c.baseMp + 1000, c.mpStep},
        {568, "Sức đánh gốc: ", c.baseDamage, c.baseDamage * 100, c.damageStep},
        {721, "Giáp gốc: ", c.baseDefence, int64_t(c.baseDefence) * 100000 + 500000, c.defenceStep},
        {719, "Chí mạng gốc: ", c.baseCritical, criticalCost(std::min(c.baseCritical, 13)), c.criticalStep},
    };
    for (; row < 5; ++row) {
        const int32_t y = listY + row * rowHeight;
        if (!rowVisible(y)) continue;
        const Stat& s = stats[row];
        fill(g, row == selectedRow ? kSelected : kRow, listX + 30, y, listW - 30, rowHeight - 1);
        g.drawImage(GameScr::imgSkillSlot, listX, y, 0);
        ImageLoader::drawSmallImage(g, s.icon, listX + 4, y + 4, 0, 0);
        // One buffer serves both lines of the row, so the first text has to be painted before
        // assign starts the second.
        std::string& line = lineText[0];
        line.assign(s.label);
        line += VargoUtil::dottedAmount(s.value);
        if (row == 4) line += "%";
        paintText(g, 2, line, listX + 35, y + 3, FontStyle::LEFT);
        line.assign(row == 4 ? GameUtil::compactAmountText(s.cost) : VargoUtil::dottedAmount(s.cost));
        line += " tiềm năng: tăng ";
        appendNumber(line, s.step);
        paintText(g, 12, line, listX + 35, y + 15, FontStyle::LEFT);
    }
}

// Rows 0 to 4 are the base values, row 5 is the special skill, and the skills of the class follow
// from row 6 on.
void TabPanel::paintPotential(DrawContext& g) {
    const auto me = Char::me();
    const auto* templates = me->charClass ? &me->charClass->templates : nullptr;
    // Without a class there are 6 rows, and the loop ends before the line that dereferences
    // templates; with 7 class skills there are 13.
    const int32_t rows = (templates ? int32_t(templates->size()) : 0) + 6;
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    int32_t r = 0;
    paintStatRows(g, *me, r);
    for (; r < rows; ++r) {
        const int32_t y = listY + r * rowHeight;
        if (!rowVisible(y)) continue;
        const bool selected = r == selectedRow;
        const bool special = r == 5;
        fill(g, special ? (selected ? 0xFFFB84 : 0xFFD084) : (selected ? kSelected : kRow), listX + 30, y, listW - 30,
             rowHeight - 1);
        g.drawImage(GameScr::imgSkillSlot, listX, y, 0);
        if (special) {
            // With no special skill the row keeps its background and slot frame and nothing else.
            if (specialSkillText.empty()) continue;
            ImageLoader::drawSmallImage(g, specialSkillIcon, listX + 4, y + 4, 0, 0);
            const auto& lines = wrappedLines(colourFont(10), specialSkillText, 120);
            for (size_t i = 0; i < lines.size(); ++i) paintText(g, 12, lines[i], listX + 35, y + 3 + 12 * int32_t(i), FontStyle::LEFT);
            continue;
        }
        const auto& t = (*templates)[size_t(r - 6)];
        if (!t) continue;
        ImageLoader::drawSmallImage(g, t->iconId, listX + 4, y + 4, 0, 0);
        std::string& line = lineText[0];
        if (const auto learned = learnedSkill(*me, t)) {
            paintText(g, 2, t->name, listX + 35, y + 3, FontStyle::LEFT);
            line.assign("Cấp: ");
            appendNumber(line, learned->level);
            paintText(g, 16, line, listX + listW - 5, y + 3, FontStyle::RIGHT);
            // The order of the branches matters: a skill at its top level shows the maximum text
            // even when it is of kind 4, and a skill of kind 4 shows its mastery bar instead of
            // the cost of the next level.
            if (learned->level == t->maxLevel) {
                paintText(g, 12, "Đã đạt cấp tối đa", listX + 35, y + 15, FontStyle::LEFT);
            } else if (t->isKind4()) {
                static constexpr std::string_view kMastery = "Thành thạo: ";
                paintText(g, 12, kMastery, listX + 35, y + 15, FontStyle::LEFT);
                line.assign("(");
                line += learned->percentText();
                line += ")";
                paintText(g, 12, line, listX + listW - 5, y + 15, FontStyle::RIGHT);
                FontStyle* f = colourFont(12);
                // The bar begins where the label ends, so the width is measured in style 12, the
                // one the label is painted with.
                const int32_t bx = listX + 35 + (f ? f->getWidth(kMastery) : 0);
                fill(g, 0x6D646E, bx, y + 19, 50, 5);
                // The bar is 50 pixels wide and a value of 1000 fills it: 640 / 20 = 32 pixels.
                // Values outside that range are held within the bar.
                fill(g, 0xB6FD36, bx, y + 19, std::clamp(learned->upgradePercent / 20, 0, 50), 5);
            } else if (learned->level >= 0 && size_t(learned->level) < t->levels.size() && t->levels[size_t(learned->level)]) {
                // levels counts from 0 and the learned level from 1, so the entry at the current
                // level describes the next one: at level 3, levels[3] holds what level 4 needs.
                line.assign("Cấp ");
                appendNumber(line, learned->level + 1);
                line += " cần ";
                line += GameUtil::compactAmountText(t->levels[size_t(learned->level)]->powerRequired);
                line += " tiềm năng";
                paintText(g, 12, line, listX + 35, y + 15, FontStyle::LEFT);
            }
            continue;
        }
        paintText(g, 7, t->name, listX + 35, y + 3, FontStyle::LEFT);
        // The first entry is what learning the skill needs; without it the row has no second line.
        if (t->levels.empty() || !t->levels[0]) continue;
        line.assign("Đủ ");
        line += GameUtil::compactAmountText(t->levels[0]->powerRequired);
        const bool master = t->type >= 24 && t->type <= 26;
        line += master ? " tiềm năng đến Ostrel học" : " tiềm năng đến Sư phụ để học";
        paintText(g, 12, line, listX + 35, y + 15, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

// Laid out like paintPotential but without the special row: five base values, then skill r - 5 in
// row r. The chosen disciple object must exist.
void TabPanel::paintPetInfo(DrawContext& g, bool second) {
    const auto pet = second ? Char::pet2() : Char::pet();
    const int32_t rows = pet->skills.size() + 5;
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    int32_t r = 0;
    paintStatRows(g, *pet, r);
    for (; r < rows; ++r) {
        const int32_t y = listY + r * rowHeight;
        if (!rowVisible(y)) continue;
        fill(g, r == selectedRow ? 0xFFFB84 : 0xFFD084, listX + 30, y, listW - 30, rowHeight - 1);
        g.drawImage(GameScr::imgSkillSlot, listX, y, 0);
        g.drawImage(GameScr::imgSkillSlot2, listX, y, 0);
        // The entry may be empty, or be there without a template. Both cases fall through to the
        // locked form below, where moreInfo is read just for the second.
        const auto skill = pet->skills.get(r - 5);
        const auto t = skill ? skill->getTemplate() : nullptr;
        std::string& line = lineText[0];
        if (t) {
            paintText(g, 16, t->name, listX + 35, y + 3, FontStyle::LEFT);
            line.assign("Cấp: ");
            appendNumber(line, skill->level);
            paintText(g, 12, line, listX + 35, y + 15, FontStyle::LEFT);
            ImageLoader::drawSmallImage(g, t->iconId, listX + 4, y + 4, 0, 0);
            continue;
        }
        // A locked slot: its text and the lock picture of the effect table.
        if (skill) paintText(g, 12, skill->moreInfo, listX + 35, y + 3, FontStyle::LEFT);
        paintText(g, 12, "Cấp: 0", listX + 35, y + 15, FontStyle::LEFT);
        const auto lock = GameScr::effectByNumber(98);
        if (lock && !lock->frames.empty()) ImageLoader::drawSmallImage(g, lock->frames[0].imageId, listX + 8, y + 7, 0, 0);
    }
    endList(g);
    paintScrollArrows(g);
}

// ---------------------------------------------------------------- the quest tab

void TabPanel::paintQuest(DrawContext& g) {
    // Height of the map button above the list's lower edge: 15 pixels on screens lower than 301,
    // otherwise 20. The same offset goes into the scroll height at the end.
    const int32_t f = GameCanvas::height < 301 ? -15 : -20;
    const int32_t cx = listX + listW / 2;
    // Painted before beginList, so the button does not scroll; the list is then opened 35 pixels
    // shorter to leave it room.
    if (mapFeature && !GameScr::isMapIn53To62() && !GameScr::isMapAbove62()) {
        g.drawImage(questButtonPressed != -1 ? GameScr::imgButtonL2 : GameScr::imgButtonLF, cx, listY + listH + f, kCentre);
        paintText(g, 5, "Bản đồ", cx, listY + listH + f - 5, FontStyle::CENTER);
    }
    questTextX = listX + 5;
    questTextY = questCursorY = listY + 14;
    beginList(g, listX, listY, listW, listH - 35, 0, 0);
    // questScroll is made at the end of the first paint that had something to show, so that paint
    // is unscrolled. The arrows are drawn before the translate and stay in the window: the upper
    // one while text is hidden above, the lower one while text is hidden below.
    if (questScroll) {
        if (questScroll->offsetY > 0) g.drawRegion(Mob::hpImage, 0, 0, 9, 6, 1, listX + listW - 12, listY + 3, 0);
        if (questScroll->offsetY < questScroll->maxY)
            g.drawRegion(Mob::hpImage, 0, 0, 9, 6, 0, listX + listW - 12, listY + listH - 45, 0);
        g.translate(0, -questScroll->offsetY);
    }
    questLineCount = 0;
    const int32_t x = questTextX + 5;
    // Moves the cursor first and paints after, so questCursorY is left on the last line painted. A
    // block that should begin at questTextY therefore starts with the cursor 12 pixels above it.
    const auto line = [&](int32_t style, std::string_view s, int32_t dx) {
        questCursorY += 12;
        paintText(g, style, s, x + dx, questCursorY, FontStyle::LEFT);
    };
    const auto me = Char::me();
    const int32_t tick = GameCanvas::gameTick;
    // Ticks 11 to 19 of each 20 move the current step by (tick % 4) / 2: tick 13 gives 0 and tick
    // 14 gives 1, so it trembles by one pixel and then rests.
    const int32_t shake = tick % 20 >= 11 ? (tick % 4) / 2 : 0;
    std::string& s = lineText[0];
    bool shown = true;
    if (questMode == 1) {
        questCursorY = questTextY - 12;
        for (const auto& goal : me->messages) {
            if (!goal) continue;
            line(18, goal->title, 0);
            // An unknown template number gives null, and the line then shows the counts without a
            // name.
            const auto mob = goal->mobTemplateId >= 0 && size_t(goal->mobTemplateId) < Mob::templates.size()
                                 ? Mob::templates[size_t(goal->mobTemplateId)]
                                 : nullptr;
            s.assign(goal->extra != 0 ? "Bắt tà thú " : "Tiêu diệt ");
            if (mob) s += mob->name;
            s += " (";
            appendNumber(s, goal->count);
            s += "/";
            appendNumber(s, goal->target);
            s += ")";
            line(goal->count == goal->target ? 18 : 16, s, 0);
            // Three lines stand for the title, the progress line and the gap after the goal. The
            // wrapped description is added below.
            questLineCount += 3;
            // paintWrappedText reports through members: the growth of paintedLines is taken as the
            // number of lines it made, and textY as the place from which the next goal goes on.
            const int32_t before = paintedLines;
            textY = questCursorY + 12;
            paintWrappedText(g, 14, goal->description, x, questCursorY + 12, FontStyle::LEFT);
            questLineCount += paintedLines - before;
            questCursorY = textY + 12;
        }
    } else if (const auto& task = me->task) {
        for (size_t i = 0; i < task->titleLines.size(); ++i) {
            paintText(g, 14, task->titleLines[i], cx, questCursorY - 5 + 12 * int32_t(i), FontStyle::CENTER);
            ++questLineCount;
        }
        // The next line call adds 12 itself, so the cursor moves by one line less than the title
        // has: three title lines move it by 24.
        if (!task->titleLines.empty()) questCursorY += 12 * (int32_t(task->titleLines.size()) - 1);
        // Set once the first unfinished step has been painted; the steps after it then show as
        // dots. With four steps, stepIndex 1 and 2 of 5 done, step 0 shows as finished, step 1
        // trembles and steps 2 and 3 are dots. At 5 of 5, step 1 shows as done and step 2 is the
        // one that trembles.
        bool shaking = false;
        std::string_view lastText;
        for (int32_t l = 0; l < int32_t(task->stepGoals.size()); ++l) {
            const std::string& goal = task->stepGoals[size_t(l)];
            // A step without its text shows the one before it.
            if (!goal.empty()) lastText = goal;
            // A step without an entry gets -1, which like a count of 1 is not shown as a fraction.
            const int32_t target = size_t(l) < task->stepCounts.size() ? task->stepCounts[size_t(l)] : -1;
            const bool counted = target != -1 && target != 1;
            s.assign("- ");
            s += lastText;
            ++questLineCount;
            if (l < task->stepIndex) {
                // currentCount belongs to the current step, so an earlier one is shown full from
                // its own target, such as (5/5).
                if (counted) {
                    s += " (";
                    appendNumber(s, target);
                    s += "/";
                    appendNumber(s, target);
                    s += ")";
                }
                line(18, s, 0);
                continue;
            }
            if (shaking) {
                line(14, "- ...", 0);
                continue;
            }
            if (l == task->stepIndex) {
                if (counted) {
                    s += " (";
                    appendNumber(s, task->currentCount);
                    s += "/";
                    appendNumber(s, target);
                    s += ")";
                }
                if (target != -1 && task->currentCount == target) {
                    line(10, s, 0);
                    continue;
                }
            } else if (counted) {
                s += " 0/";
                appendNumber(s, target);
            }
            shaking = true;
            line(16, s, shake);
        }
        questCursorY += 5;
        for (const auto& d : task->textLines) {
            line(12, d, 0);
            ++questLineCount;
        }
    } else if (me->stageCode == 9 && me->charClass && me->charClass->classId == 0) {
        const auto& lines = wrappedLines(colourFont(18), "Sau khi gia nhập vào lớp học, thì có thể nhận nhiệm vụ từ hiệu trưởng", 150);
        for (size_t i = 0; i < lines.size(); ++i) paintText(g, 18, lines[i], x, questTextY + 12 * int32_t(i), FontStyle::LEFT);
    } else {
        shown = false;
    }
    endList(g);
    // The line count is known only after painting, so the scroll area is made last. An existing
    // one is not configured again here and keeps its length until questScroll is emptied.
    if (shown && !questScroll) {
        questScroll = std::make_shared<ScrollState>();
        questScroll->configure(questLineCount, 12, listX, listY, listW, listH + f - 40, true, 1);
    }
}

// ---------------------------------------------------------------- the clan tab

void TabPanel::paintClan(DrawContext& g) {
    // Rows 0 and 1 are the buttons and the header; from row 2 on come clans, members or messages,
    // depending on the view. The list also moves sideways by slideOffset.
    beginList(g, listX, listY, listW, listH, -slideOffset, -scrollY);
    g.setColor(0);
    const int32_t cx = listX + listW / 2;
    // Two rows mean that nothing is listed under the header, so the notice takes the space. The
    // test uses the count from before this paint, as the message view sets rowCount afterwards.
    if (rowCount == 2) {
        paintText(g, 12, clanNotice, cx, listY + listH / 2 - fontHeight(10) / 2 + 24, FontStyle::CENTER);
        if (showPartyList && ownMemberList.size() == 1) {
            static constexpr const char* kAlone[5] = {"Hiện tại bang chỉ có", " 1 thành viên là bạn.",
                                                      " Xin chờ có người xin vào.", " Bạn có thể chọn vào nhân vật",
                                                      " khác để mời họ vào bang"};
            for (int32_t i = 0; i < 5; ++i) paintText(g, 5, kAlone[i], cx, listY + listH / 2 + 24 - 30 + 12 * i, FontStyle::CENTER);
        }
    }
    // The number of messages can change between paints, so the count is taken afresh, with two
    // added for the buttons and the header.
    if (showPartyList) rowCount = ClanMessage::messages.size() + 2;
    // memberAtSelectedRow makes the same choice. The two have to agree, or a selected row would
    // lead to a member of the other list.
    const auto& members = viewedClan ? memberList : ownMemberList;
    const int32_t d = listX + 29;
    for (int32_t i = 0; i < rowCount; ++i) {
        const int32_t y = listY + i * rowHeight, h = rowHeight - 1;
        if (!rowVisible(y)) continue;
        const bool selected = i == selectedRow;
        if (i == 0) {
            const int32_t n = int32_t(clanButtons.size());
            // Centres the group of buttons: three of width 50 start 75 pixels left of the middle.
            const int32_t x0 = cx - tabWidth * n / 2;
            for (int32_t l = 0; l < n; ++l) {
                const int32_t bx = x0 + l * tabWidth;
                fill(g, l == selectedColumn && selectedRow == 0 ? kSelected : 0xEFECE7, bx, y, tabWidth - 1, 23);
                const auto& label = clanButtons[size_t(l)];
                // A button has room for two lines, so further lines of a label are dropped.
                for (size_t k = 0; k < label.size() && k < 2; ++k)
                    paintText(g, 14, label[k], bx + tabWidth / 2, listY + 11 * int32_t(k), FontStyle::CENTER);
            }
            continue;
        }
        if (i == 1) {
            fill(g, selected ? kSelected : kRow, listX, y, listW, h);
            if (!clanHeader.empty()) paintText(g, 5, clanHeader, cx, y + 6, FontStyle::CENTER);
            continue;
        }
        const int32_t k = i - 2;
        std::string& s = lineText[0];
        // The views are tried in this order. An empty clan list falls through to the member or
        // message view if its flag is set.
        if (showClanList && clanList && !clanList->empty()) {
            // rowCount may be larger than the list, so rows past its end stay blank.
            const auto clan = k < int32_t(clanList->size()) ? (*clanList)[size_t(k)] : nullptr;
            if (!clan) continue;
            fill(g, selected ? kSelected : kRow, listX + 24, y, listW - 24, h);
            fill(g, selected ? kCellSelected : kCell, listX, y, 24, h);
            if (const auto icon = ClanIconTemplate::find(clan->iconId)) {
                if (icon->imageIds && !icon->imageIds->empty())
                    ImageLoader::drawSmallImage(g, (*icon->imageIds)[0], listX + 12, y + h / 2, 0, kCentre);
            } else {
                // Asked for once: the placeholder stays in the cache until the icon arrives.
                auto fresh = std::make_shared<ClanIconTemplate>();
                fresh->id = clan->iconId;
                ClanIconTemplate::add(std::move(fresh));
            }
            // Length and cut are counted in characters, as a Vietnamese letter can take up to
            // three bytes in UTF-8 and a cut by bytes could split one. A name of 24 characters
            // becomes 23 and three dots.
            if (utf8::length(clan->name) > 23) {
                s.assign(utf8::prefix(clan->name, 23));
                s += "...";
                paintText(g, 6, s, d, y, FontStyle::LEFT);
            } else {
                paintText(g, 6, clan->name, d, y, FontStyle::LEFT);
            }
            // Keeps a long slogan inside its row, 10 pixels short of the right edge. The list clip
            // has to come back right after it, or the member count and the later rows would be cut
            // too.
            g.setClip(listX + 24, y, listW - 34, h);
            paintText(g, 16, clan->slogan, d, y + 11, FontStyle::LEFT);
            clipAtListOrigin(g, listX, listY, listW, listH);
            s.clear();
            appendNumber(s, clan->memberCount);
            s += "/";
            appendNumber(s, clan->maxMembers);
            paintText(g, 12, s, listX + listW - 5, y, FontStyle::RIGHT);
        } else if (showMemberList) {
            const auto m = members.get(k);
            if (!m) continue;
            fill(g, selected ? kSelected : kRow, listX + 24, y, listW - 24, h);
            fill(g, selected ? kCellSelected : kCell, listX, y, 24, h);
            paintRowHead(g, m->avatarId, m->headId, listX, y, 3);
            clipAtListOrigin(g, listX, listY, listW, listH);
            const int32_t nameStyle = m->role == 2 ? 6 : m->role == 1 ? 7 : m->role == 0 ? 1 : 5;
            paintText(g, nameStyle, m->memberName, d, y, FontStyle::LEFT);
            s.assign("Sức mạnh: ");
            s += m->powerText;
            paintText(g, 16, s, d, y + 11, FontStyle::LEFT);
            ImageLoader::drawSmallImage(g, 7223, listX + listW - 7, y + 12, 0, kCentre);
            s.clear();
            appendNumber(s, m->contribution);
            paintText(g, 16, s, listX + listW - 15, y + 6, FontStyle::RIGHT);
        } else if (showPartyList) {
            const auto msg = ClanMessage::messages.get(k);
            if (!msg) continue;
            // A message with buttons is not lit as a row when selected; the chosen button changes
            // its look instead.
            const bool buttons = msg->commands && !msg->commands->empty();
            fill(g, selected && !buttons ? kSelected : kRow, listX, y, listW, h);
            msg->paint(g, listX, y);
            if (!buttons) continue;
            const int32_t count = int32_t(msg->commands->size());
            for (int32_t b = 0; b < count; ++b) {
                // Buttons are 40 apart and stand at the right: with two of them and listW 174 the
                // centres are at 112 and 152 from listX.
                const int32_t bx = listX + listW - 40 * count + 18 + 40 * b;
                const bool chosen = selected && b == selectedColumn;
                g.drawImage(chosen ? GameScr::imgButtonLF2 : GameScr::imgButtonL2, bx, y + h / 2, kCentre);
                paintText(g, chosen ? 6 : 5, (*msg->commands)[size_t(b)], bx, y + 6, FontStyle::CENTER);
            }
        }
    }
    endList(g);
    paintScrollArrows(g);
}

// Turns the selected row back into a member by taking off the two rows at the top, so row 2 is
// member 0. Rows 0 and 1 give null.
std::shared_ptr<MemberInfo> TabPanel::memberAtSelectedRow() const {
    if (selectedRow <= 1) return nullptr;
    return (viewedClan ? memberList : ownMemberList).get(selectedRow - 2);
}

// With three clans, rows 2 to 4 give a clan; other rows and a missing list give null. The size is
// turned to int before the sum so that the comparison stays signed.
std::shared_ptr<ClanRecord> TabPanel::clanAtSelectedRow() const {
    if (!clanList || selectedRow < 2 || selectedRow > int32_t(clanList->size()) + 1) return nullptr;
    return (*clanList)[size_t(selectedRow - 2)];
}

// ---------------------------------------------------------------- text lists

void TabPanel::paintPlainRows(DrawContext& g, const std::vector<std::string>& rows, bool bossBadge) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    const bool blink = GameCanvas::gameTick % 20 > 10;
    bool unread = false;
    // One unread notice is enough for the badge, so this is worked out once before the rows.
    for (const auto& n : bossNotices) unread = unread || (n && !n->read);
    for (int32_t i = 0; i < int32_t(rows.size()); ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!rowVisible(y)) continue;
        fill(g, i == selectedRow ? kSelected : kRow, listX, y, listW - 1, rowHeight - 1);
        paintText(g, 5, rows[size_t(i)], listX + listW / 2, y + 6, FontStyle::CENTER);
        // The row is found by its text, so the label in functionNames and the one here have to be
        // changed together.
        if (bossBadge && unread && blink && rows[size_t(i)] == "Thông báo Boss") g.drawImage(imgNew, listX + 10, y + 10, kCentre);
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintFunctions(DrawContext& g) { paintPlainRows(g, functionNames, true); }
void TabPanel::paintPetOrders(DrawContext& g) { paintPlainRows(g, petOrders, false); }

void TabPanel::paintBossNotices(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    const bool blink = GameCanvas::gameTick % 20 > 10;
    for (int32_t i = 0; i < bossNotices.size(); ++i) {
        const int32_t y = listY + i * rowHeight;
        // An empty entry leaves a gap and the rows after it do not move up, so selectedRow stays
        // an index into bossNotices.
        const auto n = bossNotices.get(i);
        if (!n || !rowVisible(y)) continue;
        fill(g, i == selectedRow ? kSelected : kRow, listX, y, listW - 1, rowHeight - 1);
        paintText(g, 5, n->title, listX + listW / 2, y + 6, FontStyle::CENTER);
        if (!n->read && blink) g.drawImage(imgNew, listX + 10, y + 10, kCentre);
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintNoticeLines(DrawContext& g, int32_t style) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    for (int32_t i = 0; i < int32_t(infoLines.size()); ++i) {
        const int32_t y = listY + 15 * i;
        if (y - scrollY < listY - rowHeight || y - scrollY > listY + listH) continue;
        paintText(g, style, infoLines[size_t(i)], listX + 5, listY + 6 + 15 * i, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

// This view and the text lines below both read infoLines, so it has to hold the text of the one
// being shown.
void TabPanel::paintBossNoticeText(DrawContext& g) { paintNoticeLines(g, 5); }
void TabPanel::paintTextLines(DrawContext& g) { paintNoticeLines(g, 5); }

void TabPanel::paintZones(DrawContext& g) {
    const auto& screen = GameScr::getInstance();
    // The zone data lies in parallel vectors that may differ in length. A missing entry reads as
    // the empty value of its type, so a short zonePlayers shows 0 instead of reading past its end.
    const auto at = [](const auto& v, int32_t i) {
        return i < int32_t(v.size()) ? v[size_t(i)] : typename std::decay_t<decltype(v)>::value_type{};
    };
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    std::string& s = lineText[0];
    for (int32_t i = 0; i < int32_t(screen.zoneIds.size()); ++i) {
        const int32_t y = listY + i * rowHeight, h = rowHeight - 1;
        if (!rowVisible(y)) continue;
        fill(g, i == selectedRow ? kSelected : kRow, listX + 36, y, listW - 36, h);
        // A load state outside the colour table leaves the box undrawn.
        const int32_t state = at(screen.zoneStates, i);
        if (state >= 0 && state < int32_t(zoneColours.size())) fill(g, zoneColours[size_t(state)], listX, y, 34, h);
        // A zone number of -1 leaves out the number and the player counts; the row itself and the
        // leaders are still painted.
        if (screen.zoneIds[size_t(i)] != -1) {
            s.clear();
            appendNumber(s, screen.zoneIds[size_t(i)]);
            paintText(g, state == 1 ? 14 : 13, s, listX + 17, y + 6, FontStyle::CENTER);
            s.clear();
            appendNumber(s, at(screen.zonePlayers, i));
            s += "/";
            appendNumber(s, at(screen.zoneMaxPlayers, i));
            paintText(g, 12, s, listX + 41, y + 6, FontStyle::LEFT);
        }
        // The first name decides about both lines: when it is empty, the second leader is not
        // shown either.
        if (i < int32_t(screen.zoneTopNameA.size()) && !screen.zoneTopNameA[size_t(i)].empty()) {
            s.assign(screen.zoneTopNameA[size_t(i)]);
            s += "(Top ";
            appendNumber(s, at(screen.zoneTopRankA, i));
            s += ")";
            paintText(g, 14, s, listX + listW - 2, y + 1, FontStyle::RIGHT);
            s.assign(i < int32_t(screen.zoneTopNameB.size()) ? screen.zoneTopNameB[size_t(i)] : std::string_view());
            s += "(Top ";
            appendNumber(s, at(screen.zoneTopRankB, i));
            s += ")";
            paintText(g, 14, s, listX + listW - 2, y + 11, FontStyle::RIGHT);
        }
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintAchievements(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    g.setColor(0);
    const int32_t R = listX + listW;
    if (rowCount == 0) {
        paintText(g, 12, "Không có nhiệm vụ", listX + listW / 2, listY + listH / 2 - fontHeight(10) / 2, FontStyle::CENTER);
        // There is no guarded block round this early exit, so the list must be closed here before
        // returning.
        endList(g);
        return;
    }
    const auto& missions = Char::me()->missions;
    std::string& s = lineText[0];
    // rowCount is not set here and may differ from the number of missions. While it does, no row
    // is painted, which also keeps the index inside the vector.
    if (int32_t(missions.size()) == rowCount) {
        for (int32_t i = 0; i < rowCount; ++i) {
            const auto& m = missions[size_t(i)];
            if (!m) continue;
            const int32_t y = listY + i * rowHeight, h = rowHeight - 1;
            const bool selected = i == selectedRow;
            fill(g, selected ? kSelected : kRow, listX, y, listW, h);
            paintText(g, 10, m->title, listX + 5, y, FontStyle::LEFT);
            // An unfinished mission shows its text and the reward, a claimed one its text and a
            // note that it was received. One that is finished but not claimed skips this block and
            // gets the reward sentence with a button.
            if (!m->completed || m->claimed) {
                paintText(g, 15, m->description, listX + 5, y + 11, FontStyle::LEFT);
                if (m->claimed && m->completed) {
                    paintText(g, 17, "Đã nhận", R - 5, y, FontStyle::RIGHT);
                } else {
                    s.clear();
                    appendNumber(s, m->rewardRubies);
                    s += " hồng ngọc";
                    paintText(g, 17, s, R - 5, y, FontStyle::RIGHT);
                }
                continue;
            }
            s.assign("Hoàn thành, thưởng ");
            appendNumber(s, m->rewardRubies);
            s += " hồng ngọc";
            paintText(g, 16, s, listX + 5, y + 11, FontStyle::LEFT);
            g.drawImage(selected ? GameScr::imgAnalog1 : GameScr::imgButtonLF2, R - 20, y + h / 2, kCentre);
            paintText(g, 5, "Nhận", R - 20, y + 6, FontStyle::CENTER);
        }
    }
    endList(g);
    paintScrollArrows(g);
}

// ---------------------------------------------------------------- list painters

void TabPanel::paintGameInfo(DrawContext& g) {
    const auto me = Char::me();
    // currentTab picks the page. An unknown page falls back to the static empty lists, which
    // outlive the references bound to them.
    const bool known = currentTab >= 0 && size_t(currentTab) < me->infoPages.size();
    static const std::vector<std::string> kNoTexts;
    static const std::vector<int16_t> kNoIcons;
    const auto& texts = known ? me->infoPages[size_t(currentTab)] : kNoTexts;
    const auto& icons =
        currentTab >= 0 && size_t(currentTab) < me->infoPageIcons.size() ? me->infoPageIcons[size_t(currentTab)] : kNoIcons;
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    // The visible rows are worked out from a height of 24, so this relies on rowHeight being 24.
    // With scrollY 100 and listH 150 the loop runs over rows 4 to 10.
    const int32_t first = std::min(scrollY / 24, rowCount - 1);
    // The larger of the two terms keeps a full window of rows when the list is pulled above its
    // top: with listH 150 and scrollY -60 the second gives 3 and the first 6.
    const int32_t last = std::min(rowCount, std::max(listH / 24, (scrollY + listH) / 24) + 1);
    for (int32_t i = std::max(0, first); i < last && i < int32_t(texts.size()); ++i) {
        const int32_t x = listX, y = listY + i * rowHeight, h = rowHeight - 1;
        const bool selected = i == selectedRow;
        fill(g, selected ? kCellSelected : kCell, x, y, 24, h);
        fill(g, selected ? kSelected : kRow, x + 24, y, listW - 24, h);
        if (size_t(i) < icons.size()) ImageLoader::drawSmallImage(g, icons[size_t(i)], x + 12, y + (rowHeight - 1) / 2, 0, kCentre);
        const auto& lines = wrappedLines(colourFont(14), texts[size_t(i)], 140);
        for (size_t k = 0; k < lines.size(); ++k) paintText(g, 14, lines[k], x + 29, y + 1 + 11 * int32_t(k), FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

// The map moves in both directions, so places are offsets from listX and listY, drawn through the
// view shift given to beginList. Own position, task map and pointed map are painted inside the
// list, the arrows toward the task map after it is closed.
void TabPanel::paintPlanetMap(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, -mapViewX, -mapViewY);
    g.drawImage(imgPlanetMap, listX, listY, 0);
    const auto me = Char::me();
    FontStyle* nameFont = colourFont(4);
    FontStyle* shadow = colourFont(14);
    // Near the left border a name runs to the right and near the right border to the left, so that
    // it stays on the picture; in between it is centred. The caller gives both limits.
    const auto placeName = [&](std::string_view name, int32_t x, int32_t y, int32_t leftBelow, int32_t rightAbove) {
        const int32_t align = x < leftBelow ? FontStyle::LEFT : x > rightAbove ? FontStyle::RIGHT : FontStyle::CENTER;
        if (nameFont && shadow) nameFont->drawStringShadowed(g, name, x, y, align, *shadow);
    };
    if (const auto part = GameScr::partById(me->headId); part && !part->images.empty())
        ImageLoader::drawSmallImage(g, part->images[0].imageId, ownMarkerX, ownMarkerY + 5, 0, kCentre);
    placeName(TileMap::mapName, ownMarkerX, ownMarkerY - 12, 41, 219);
    const int32_t planet = TileMap::planetId;
    // For an unknown planet ids stays empty. boxAt then finds nothing and b stays -1, which is
    // what keeps planetMapX and planetMapY from being indexed with a bad planet.
    const bool planetKnown = planet >= 0 && planet < int32_t(planetMapIds.size());
    static const std::vector<int32_t> kNone;
    const auto& ids = planetKnown ? planetMapIds[size_t(planet)] : kNone;
    const auto nameOf = [](int32_t mapId) -> std::string_view {
        const auto& names = TileMap::mapNames;
        return mapId >= 0 && size_t(mapId) < names.size() ? std::string_view(names[size_t(mapId)]) : std::string_view();
    };
    int32_t b = -1;
    const int32_t taskMap = GameScr::taskStepMapId();
    if (taskMap != -1 && !ids.empty()) {
        // With fewer than five maps the last one is taken instead: three give min(4, 2) = 2.
        const auto it = std::find(ids.begin(), ids.end(), taskMap);
        // A task on another planet marks this planet's fifth map.
        b = it == ids.end() ? std::min<int32_t>(4, int32_t(ids.size()) - 1) : int32_t(it - ids.begin());
        if (GameCanvas::gameTick % 4 > 0)
            g.drawImage(GroundItem::flareImage, listX + planetMapX[size_t(planet)][size_t(b)],
                        listY + planetMapY[size_t(planet)][size_t(b)], kCentre);
    }
    // Gives the first map whose square, 15 pixels to each side, contains the point, or -1.
    // planetMapX and planetMapY need an entry for each map number of the planet.
    const auto boxAt = [&](int32_t px, int32_t py) -> int32_t {
        for (size_t k = 0; k < ids.size(); ++k) {
            const int32_t c = listX + planetMapX[size_t(planet)][k], d = listY + planetMapY[size_t(planet)][k];
            if (px >= c - 15 && px <= c + 15 && py >= d - 15 && py <= d + 15) return int32_t(k);
        }
        return -1;
    };
    constexpr int32_t kTopRight = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;
    // Without touch the hand is drawn at the cursor, and a name appears when it is over a map. On
    // touch the hand is put on the tapped map, and is hidden during a drag.
    if (!GameCanvas::isTouch) {
        g.drawImage(imgHand, mapCursorX, mapCursorY, kTopRight);
        if (const int32_t k = boxAt(mapCursorX, mapCursorY); k >= 0) {
            const int32_t c = listX + planetMapX[size_t(planet)][size_t(k)], d = listY + planetMapY[size_t(planet)][size_t(k)];
            placeName(nameOf(ids[size_t(k)]), c, d - 12, 21, 219);
        }
    } else if (!mapDragging) {
        if (const int32_t k = boxAt(mapTapX, mapTapY); k >= 0) {
            const int32_t c = listX + planetMapX[size_t(planet)][size_t(k)], d = listY + planetMapY[size_t(planet)][size_t(k)];
            g.drawImage(imgHand, c, d, kTopRight);
            placeName(nameOf(ids[size_t(k)]), c, d - 12, 31, 219);
        }
    }
    endList(g);
    // The lookups below need a valid index, and b is -1 when there is no task map to point to. The
    // list is closed by now, so the arrows keep their place in the window while the map moves.
    if (b == -1) return;
    const int32_t mx = planetMapX[size_t(planet)][size_t(b)], my = planetMapY[size_t(planet)][size_t(b)];
    const auto& arrow = Mob::hpImage;
    const int32_t midY = listY + listH / 2 - 4;
    if (listX + mx < mapViewX) g.drawRegion(arrow, 0, 0, 9, 6, 5, listX + 5, midY, 0);
    if (mapViewX + listW < listX + mx) g.drawRegion(arrow, 0, 0, 9, 6, 6, listX + listW - 5, midY, kTopRight);
    if (my < mapViewY) g.drawRegion(arrow, 0, 0, 9, 6, 1, listX + listW / 2, listY + 5, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP);
    if (mapViewY + listH < my)
        g.drawRegion(arrow, 0, 0, 9, 6, 0, listX + listW / 2, listY + listH - 5, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM);
}

// Row 0 is the switch for the world chat, so message i - 1 stands in row i and the loop includes
// the size itself. The switch is painted also when there are no messages.
void TabPanel::paintMessages(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    if (messages.size() == 0)
        paintText(g, 12, "Không có tin nhắn", listX + listW / 2, listY + listH / 2 - fontHeight(10) / 2 + 24, FontStyle::CENTER);
    const bool header = selectedRow == 0;
    fill(g, kRow, listX, listY, listW, rowHeight - 1);
    g.drawImage(header ? GameScr::imgButtonLF2 : GameScr::imgButtonL2, listX + listW - 5, listY + 2,
                DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
    paintText(g, header ? 6 : 5, "Chọn", listX + listW - 22, listY + 7, FontStyle::CENTER);
    paintText(g, 14, viewChat ? "Chọn để ẩn chat thế giới" : "Chọn để hiện chat thế giới", listX + 5,
              listY + rowHeight / 2 - 4, FontStyle::LEFT);
    std::string& s = lineText[0];
    for (int32_t i = 1; i <= messages.size(); ++i) {
        const int32_t x = listX, y = listY + i * rowHeight, h = rowHeight - 1;
        const auto m = messages.get(i - 1);
        if (!m || !rowVisible(y)) continue;
        const bool selected = i == selectedRow;
        fill(g, selected ? kCellSelected : kCell, x, y, 24, h);
        fill(g, selected ? kSelected : kRow, x + 24, y, listW - 24, h);
        const auto& c = m->speaker;
        if (c) paintRowHead(g, c->avatarId(), c->headId, x, y, 0);
        clipAtListOrigin(g, listX, listY, listW, listH);
        const bool marked = c && (c->redTick || c->blueTick);
        // Six spaces keep the name clear of the tick that is painted at the start of the line.
        s.assign(marked ? "      " : "");
        if (c) s += c->name;
        paintText(g, 6, s, x + 29, y, FontStyle::LEFT);
        // The flag is the opposite of redTick, so a speaker with both marks gets the same tick as
        // one with red alone.
        if (marked) ModSettings::drawTick(g, !c->redTick, x + 28, y);
        paintText(g, m->senderFlag ? 15 : 16, thirdField(m->text), x + 29, y + 11, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

// Friends and enemies differ here in their list and empty text alone. There is no row above the
// persons, so row i is entry i.
void TabPanel::paintPersons(DrawContext& g, const ObjectList<std::shared_ptr<InfoMessage>>& list, const char* empty) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    if (list.size() == 0) {
        paintText(g, 12, empty, listX + listW / 2, listY + listH / 2 - fontHeight(10) / 2, FontStyle::CENTER);
        endList(g);
        return;
    }
    for (int32_t i = 0; i < list.size(); ++i) {
        const int32_t x = listX, y = listY + i * rowHeight, h = rowHeight - 1;
        const auto m = list.get(i);
        if (!m || !rowVisible(y)) continue;
        const bool selected = i == selectedRow;
        fill(g, selected ? kCellSelected : kCell, x, y, 24, h);
        fill(g, selected ? kSelected : kRow, x + 24, y, listW - 24, h);
        if (m->speaker) paintRowHead(g, m->speaker->avatarId(), m->speaker->headId, x, y, 3);
        clipAtListOrigin(g, listX, listY, listW, listH);
        // A person offline gets style 14 on both lines. An entry without a speaker still shows its
        // text, with an empty name.
        paintText(g, m->online ? 7 : 14, m->speaker ? std::string_view(m->speaker->name) : "", x + 29, y, FontStyle::LEFT);
        paintText(g, m->online ? 16 : 14, m->text, x + 29, y + 11, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintFriends(DrawContext& g) { paintPersons(g, friends, "Không có bạn bè"); }
void TabPanel::paintEnemies(DrawContext& g) { paintPersons(g, enemies, "Không có kẻ thù"); }

void TabPanel::paintCharActions(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    for (int32_t i = 0; i < actionCommands.size(); ++i) {
        const int32_t y = listY + i * rowHeight;
        const auto c = actionCommands.get(i);
        if (!c || !rowVisible(y)) continue;
        fill(g, i == selectedRow ? kSelected : kRow, listX, y, listW - 1, rowHeight - 1);
        const std::string_view caption(c->caption);
        const size_t cut = caption.find('\n');
        const int32_t cx = listX + listW / 2;
        // A caption that ends in its line break has nothing for a second line, so it is placed in
        // the middle like one without a break.
        if (cut == std::string_view::npos || cut + 1 == caption.size()) {
            paintText(g, 5, caption.substr(0, cut), cx, y + 6, FontStyle::CENTER);
        } else {
            paintText(g, 5, caption.substr(0, cut), cx, y + 1, FontStyle::CENTER);
            paintText(g, 5, caption.substr(cut + 1), cx, y + 11, FontStyle::CENTER);
        }
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintCombine(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    const int32_t n = combineItems.size();
    if (n == 0) {
        // Centres the hint lines, 14 pixels each, with a shift of 5 down: three lines start at the
        // middle - 21 + 5.
        const int32_t first = listY + listH / 2 - 14 * int32_t(combineHint.size()) / 2 + 5;
        for (size_t i = 0; i < combineHint.size(); ++i)
            paintText(g, 5, combineHint[i], listX + listW / 2, first + 14 * int32_t(i), FontStyle::CENTER);
        endList(g);
        return;
    }
    // Runs one past the items, since row n is the button. That row is dealt with before
    // combineItems is asked for an entry.
    for (int32_t i = 0; i <= n; ++i) {
        const int32_t x = listX, y = listY + i * rowHeight, h = rowHeight - 1;
        if (!rowVisible(y)) continue;
        const bool selected = i == selectedRow;
        if (i == n) {
            // On touch the button looks pressed when its row is selected and combinePressed is
            // set; without touch the selection is enough.
            const bool pressed = selected && (combinePressed != -1 || !GameCanvas::isTouch);
            if (!GameCanvas::isTouch && selected) fill(g, kSelected, listX, y, listW, rowHeight + 1);
            g.drawImage(pressed ? GameScr::imgButtonLF : GameScr::imgButtonL, listX + listW / 2, y + (rowHeight - 1) / 2 + 1, kCentre);
            paintText(g, pressed ? 6 : 5, "Nâng cấp", listX + listW / 2, y + (rowHeight - 1) / 2 - 4, FontStyle::CENTER);
            continue;
        }
        const auto item = combineItems.get(i);
        fill(g, selected ? kSelected : kRow, x + 36, y, listW - 36, h);
        const int32_t plain = selected ? kCellSelected : kCell;
        fill(g, item ? gradeCellColour(*item, plain) : plain, x, y, 34, h);
        if (!item || !item->template_) continue;
        if (FontStyle* f = nameFont(*item, colourFont(12))) f->drawString(g, itemName(*item, false), x + 41, y + 1, FontStyle::LEFT);
        paintText(g, worseThanWorn(*item) ? 15 : 16, optionLine(*item, item->options.size(), false), x + 41, y + 11,
                  FontStyle::LEFT);
        paintItemCell(g, *item, x, y, 34, h, true);
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintTravelList(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    for (int32_t i = 0; i < int32_t(travelNames.size()); ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!rowVisible(y)) continue;
        fill(g, i == selectedRow ? kSelected : kRow, listX, y, listW, rowHeight - 1);
        paintText(g, 2, travelNames[size_t(i)], 5, y + 1, FontStyle::LEFT);
        // There may be fewer descriptions than names; a row without one shows the name alone.
        if (size_t(i) < travelDescriptions.size()) paintText(g, 14, travelDescriptions[size_t(i)], 5, y + 11, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintFlagList(DrawContext& g) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    for (int32_t i = 0; i < list18.size(); ++i) {
        const int32_t x = listX, y = listY + i * rowHeight, h = rowHeight - 1;
        const auto item = list18.get(i);
        if (!rowVisible(y)) continue;
        const bool selected = i == selectedRow;
        // Both backgrounds are painted before the item is tested, so an empty entry still shows as
        // a row.
        fill(g, selected ? kCellSelected : kCell, x, y, 24, h);
        fill(g, selected ? kSelected : kRow, x + 26, y, listW - 26, h);
        if (!item || !item->template_) continue;
        paintText(g, 12, item->template_->name, x + 31, y + 1, FontStyle::LEFT);
        if (item->options.empty()) continue;
        paintText(g, 16, optionLine(*item, 1, false), x + 31, y + 11, FontStyle::LEFT);
        ImageLoader::drawSmallImage(g, item->template_->iconId, x + 12, y + (rowHeight - 1) / 2, 0, kCentre);
    }
    endList(g);
    paintScrollArrows(g);
}

// Serves the settings, aligned left, and the account names, centred. Rows are numbered like the
// vector, so selectedRow is the index of the text.
void TabPanel::paintOneCellRows(DrawContext& g, const std::vector<std::string>& rows, bool centred, int32_t style) {
    beginList(g, listX, listY, listW, listH, 0, -scrollY);
    for (int32_t i = 0; i < int32_t(rows.size()); ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!rowVisible(y)) continue;
        fill(g, i == selectedRow ? kSelected : kRow, listX, y, listW - 1, rowHeight - 1);
        if (centred) paintText(g, style, rows[size_t(i)], listX + listW / 2, y + 6, FontStyle::CENTER);
        else paintText(g, style, rows[size_t(i)], listX + 10, y + 6, FontStyle::LEFT);
    }
    endList(g);
    paintScrollArrows(g);
}

void TabPanel::paintSettings(DrawContext& g) { paintOneCellRows(g, settingsMenuTexts, false, 5); }
void TabPanel::paintAccounts(DrawContext& g) { paintOneCellRows(g, accountNames, true, 5); }
