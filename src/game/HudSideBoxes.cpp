// The quest and team box of the new interface, and the small text and tab painters it uses.
#include "game/HudSideBoxes.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TransformCodes.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"
#include "world/TaskGoal.h"
#include "world/TaskRecord.h"

namespace {

constexpr int32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kGrey = 0x808080, kShadow = 0x303030;

// The text renderer with its outline renderer at one size.
struct Pens {
    // The renderers come from FontStyle and are not private copies: the size and colour set here
    // stay on them, and wrapped() later reads that size back from FontStyle::ivraWhite(). Build a
    // Pens right before measuring or drawing with it.
    std::shared_ptr<IvraFont> text = FontStyle::ivraWhite(), outline = FontStyle::ivraDark();
    Pens(int32_t size, int32_t rgb, int32_t outlineRgb = kShadow) {
        text->setSize(size).setColor(rgb);
        outline->setSize(size).setColor(outlineRgb);
    }
    void draw(DrawContext& g, std::string_view s, int32_t x, int32_t y, bool outlined,
              int32_t align = FontStyle::LEFT) const {
        if (outlined) text->drawStringShadow(g, s, x, y, align, outline.get());
        else text->drawString(g, s, x, y, align);
    }
};

// A tap counts on release, once a valid press has ended.
bool tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

bool pointerIn(const IntRect& r) { return GameCanvas::isPointerIn(r.x, r.y, r.w, r.h); }

// A desktop wheel turns under the mouse, which need not be pressed.
bool wheelOver(const IntRect& r) { return Main::isPC ? GameCanvas::isMouseIn(r.x, r.y, r.w, r.h) : pointerIn(r); }

// layoutQuestBox calls this while the body image is null, so the body image alone decides whether
// the set is requested again.
void loadQuestBoxImages() {
    HudSideBoxes::imgQuestBoxBg = IvraImages::getImage("171.png");
    HudSideBoxes::imgQuestToggle = IvraImages::getImage("20.png");
    HudSideBoxes::imgTabOnLeft = IvraImages::getImage("102T.png");
    HudSideBoxes::imgTabOnMiddle = IvraImages::getImage("102G.png");
    HudSideBoxes::imgTabOnRight = IvraImages::getImage("102F.png");
    HudSideBoxes::imgTabOffLeft = IvraImages::getImage("43F.png");
    HudSideBoxes::imgTabOffMiddle = IvraImages::getImage("43G.png");
    HudSideBoxes::imgTabOffRight = IvraImages::getImage("43T.png");
}

}  // namespace

// Both painting and pointer handling ask this first, so a hidden box takes no input. The instance
// is tested for null before the screen comparison and the overlay query use it.
bool HudSideBoxes::sideBoxesAllowed() {
    if (!GameCanvas::isNewInterface || !GameScr::paintEnabled || !GameScr::instance) return false;
    if (GameCanvas::currentScreen.get() != GameScr::instance.get()) return false;
    if (GameCanvas::currentDialog || ChatPopup::current || ChatPopup::serverPopup) return false;
    if (GameCanvas::menu && GameCanvas::menu->showing) return false;
    if (GameCanvas::panel && GameCanvas::panel->isShown) return false;
    if (NoticeBox::showing || ChatTextField::getInstance().showing) return false;
    return !GameScr::instance->isOverlayOpen();
}

int32_t HudSideBoxes::questBoxTopY() {
    // Two different lists count here: GameScr's gives the rows, with at least one reserved, and
    // Char's decides the 20 taken off. Three rows without Char buffs give 81 + 36 - 20 = 97; no
    // rows and no buffs give 73.
    const int32_t rows = std::max<int32_t>(1, int32_t(GameScr::timedBuffs.size()));
    return 81 + 12 * rows - (Char::timedBuffs.size() == 0 ? 20 : 0);
}

void HudSideBoxes::layoutQuestBox() {
    // With the new interface off nothing is loaded, and the sizes below fall back to 18 for the
    // tab height and 14 by 14 for the icon.
    if (GameCanvas::isNewInterface && !imgQuestBoxBg) loadQuestBoxImages();
    questBoxTop = questBoxTopY();
    questTabHeight = imgTabOnMiddle ? imgTabOnMiddle->getHeight() : 18;
    questToggleWidth = imgQuestToggle ? imgQuestToggle->getWidth() : 14;
    questToggleHeight = imgQuestToggle ? imgQuestToggle->getHeight() : 14;
    questToggleX = questBoxX - 1;
    // Centres the icon on the tab row: an icon 14 high beside tabs 18 high sits 2 lower than their
    // top.
    questToggleY = questBoxTop + (questTabHeight - questToggleHeight) / 2;
    questTabX = questBoxX + questToggleWidth;
    // 37 is the tab width of 35 plus a gap of 2. With an icon 14 wide the tabs start at 19 and 56,
    // and the second ends at 91, the right edge of the body (5 + 86).
    teamTabX = questTabX + 37;
}

IntRect HudSideBoxes::questBodyRect() {
    return IntRect(questBoxX, questBoxTop + questTabHeight + 2, questBoxWidth, questBoxHeight);
}

// The measured height already includes 6, and 8 more are added here. A height of 100 allows a
// scroll of 50; at 50 or less there is nothing to scroll.
int32_t HudSideBoxes::questBoxMaxScroll() { return std::max(0, questBoxContentHeight - questBoxHeight + 8); }

// questBoxMaxScroll is at least 0, which std::clamp needs: its lower bound must not exceed the
// upper one.
void HudSideBoxes::clampQuestBoxScroll() { questBoxScroll = std::clamp(questBoxScroll, 0, questBoxMaxScroll()); }

void HudSideBoxes::resetQuestBox() {
    questBoxDragging = false;
    questBoxScroll = 0;
    questBoxContentHeight = 0;
    questBoxOpen = true;
    questBoxTab = 0;
}

void HudSideBoxes::paintQuestBox(DrawContext& g) {
    if (!sideBoxesAllowed()) {
        // A drag left on would resume from an old questBoxDragY when the box comes back, and the
        // content would jump.
        questBoxDragging = false;
        return;
    }
    // Must run before anything below reads the geometry fields; it also loads the images on the
    // first paint.
    layoutQuestBox();
    // Drawn by its centre, so the mirrored icon of the open box covers the same place as the plain
    // one.
    if (imgQuestToggle)
        g.drawRegion(imgQuestToggle, 0, 0, questToggleWidth, questToggleHeight,
                     questBoxOpen ? TransformCodes::TRANSFORM_MIRROR : TransformCodes::TRANSFORM_NONE,
                     questToggleX + questToggleWidth / 2, questToggleY + questToggleHeight / 2,
                     DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    // Collapsed, the box keeps its tab, scroll and measured height, so opening it again shows the
    // same place.
    if (!questBoxOpen) return;
    const IntRect body = questBodyRect();
    if (imgQuestBoxBg) IvraImages::drawNineSlice(g, imgQuestBoxBg, body.x, body.y, body.w, body.h, 6, 0, false);
    else g.fillRectAlpha(body.x, body.y, body.w, body.h, 0x3B3029, 0.58f);
    paintTabButton(g, questTabX, questBoxTop, questTabWidth, questTabHeight, "Nhiệm vụ", questBoxTab == 0);
    paintTabButton(g, teamTabX, questBoxTop, questTabWidth, questTabHeight, "Tổ đội", questBoxTab == 1);
    // Lines scrolled past the body are cut off here. The tabs stand above the body, so they are
    // painted before the clip is set.
    g.setClip(body.x, body.y, body.w, body.h);
    // The text starts 3 below the body's top edge, moved up by the scroll.
    const int32_t y0 = questBoxTop + questTabHeight + 5 - questBoxScroll;
    const Char& me = *Char::me();
    const int32_t x = questBoxX + 5, w = questBoxWidth - 10;
    const int32_t end = questBoxTab != 0 ? paintTeamContent(g, me, x, y0, w) : paintQuestContent(g, me, x, y0, w);
    // Both ends carry the same scroll offset, so the difference is the content height at whatever
    // scroll it was painted.
    questBoxContentHeight = end - y0 + 6;
    // When the content has shrunk, for example after a task change, the corrected scroll takes
    // effect from the next paint.
    clampQuestBoxScroll();
    // Gives the whole screen back to whatever is painted after the box.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

// The order of the tests matters: the wheel first, then a drag under way, then a new press in the
// body, and last the finished taps. A press in the body starts a drag at once, so its release is
// normally used up by the drag branch and not by the tap tests.
bool HudSideBoxes::handleQuestBoxPointer() {
    if (!sideBoxesAllowed()) {
        questBoxDragging = false;
        return false;
    }
    layoutQuestBox();
    const IntRect body = questBodyRect();
    const bool inBody = questBoxOpen && pointerIn(body);
    if (questBoxOpen && GameCanvas::scrollDelta != 0 && wheelOver(body)) {
        // A positive delta moves back toward the start, 12 per wheel step. The delta is zeroed
        // below so that the same turn is not applied twice.
        questBoxScroll -= 12 * GameCanvas::scrollDelta;
        clampQuestBoxScroll();
        GameCanvas::scrollDelta = 0;
        return true;
    }
    if (questBoxDragging) {
        if (GameCanvas::pointerDown) {
            // The content follows the pointer: moving up from 120 to 110 adds 10 to the scroll.
            // The anchor advances even when the clamp stops the content, so turning back moves it
            // at once.
            questBoxScroll += questBoxDragY - GameCanvas::pointerY;
            questBoxDragY = GameCanvas::pointerY;
            clampQuestBoxScroll();
            GameCanvas::pressPending = false;
            return true;
        }
        questBoxDragging = false;
        // The release that ends a drag is used up here; without a pending release the tests below
        // still run.
        if (GameCanvas::releasePending) {
            GameCanvas::clearPointer();
            return true;
        }
    }
    if (GameCanvas::pressPending && inBody) {
        questBoxDragging = true;
        GameCanvas::pressPending = false;
        questBoxDragY = GameCanvas::pointerY;
        return true;
    }
    if (!tapped()) return false;
    // The touch area is wider than the icon: with an icon 14 wide it spans 4 to 20 while the first
    // tab starts at 19. Being tested first, the icon wins the shared strip.
    if (pointerIn(IntRect(questToggleX, questBoxTop, questToggleWidth + 2, questTabHeight))) {
        questBoxDragging = false;
        questBoxOpen = !questBoxOpen;
        GameCanvas::clearPointer();
        return true;
    }
    // A collapsed box reacts to its icon alone; taps where the tabs or body would be pass on to
    // the caller.
    if (!questBoxOpen) return false;
    for (const auto& [tabX, tab] : {std::pair{questTabX, 0}, std::pair{teamTabX, 1}}) {
        if (!pointerIn(IntRect(tabX, questBoxTop, questTabWidth, questTabHeight))) continue;
        // Tapping the tab already selected also returns its content to the top.
        questBoxScroll = 0;
        questBoxTab = tab;
        GameCanvas::clearPointer();
        return true;
    }
    if (!inBody) return false;
    // Uses up a tap on the body, so it is reported as handled although nothing changes.
    GameCanvas::clearPointer();
    return true;
}

void HudSideBoxes::paintTabButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& label,
                                  bool selected) {
    // A tab lights up as soon as the pointer is held on it; questBoxTab changes later, on release.
    const bool on = selected || (GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, w, h));
    const auto& left = on ? imgTabOnLeft : imgTabOffLeft;
    const auto& middle = on ? imgTabOnMiddle : imgTabOffMiddle;
    const auto& right = on ? imgTabOnRight : imgTabOffRight;
    if (left && middle && right) IvraImages::drawBar(left, middle, right, x, y, w, g);
    else g.fillRectAlpha(x, y, w, h, on ? 0xA8662C : 0x4B3325, 0.92f);
    const Pens pens(6, kWhite, 0x302016);
    pens.draw(g, label, x + w / 2, y + (h - pens.text->getHeight()) / 2 - 1, true, FontStyle::CENTER);
}

// The result refers into wrapCache and holds until the next call, which may grow or clear the
// vector. Callers finish drawing the lines before wrapping another text.
const std::vector<std::string>& HudSideBoxes::wrapped(std::string_view text, int32_t width) {
    // The size is part of the key and comes from the renderer's present state, so the caller must
    // have set it, as building a Pens does.
    const auto& font = *FontStyle::ivraWhite();
    for (const WrappedText& w : wrapCache)
        if (w.width == width && w.size == font.size && w.zoom == DrawContext::zoom && w.text == text) return w.lines;
    // Changing counters such as "(3/10)" and "(4/10)" make new entries, so the cache is emptied at
    // 32 to stay bounded.
    if (wrapCache.size() >= 32) wrapCache.clear();
    // The text is copied into the entry because it may be a view of composed, which the next
    // compose overwrites.
    wrapCache.push_back({std::string(text), width, font.size, DrawContext::zoom, font.splitToWidth(text, width)});
    return wrapCache.back().lines;
}

void HudSideBoxes::appendNumber(int64_t value) {
    // A 64-bit value needs at most 20 characters with its sign, so the conversion fits. to_chars
    // writes no terminating zero, hence the append by range.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    composed.append(digits, end);
}

// The view returned points into the shared buffer: use it before the next compose or appendNumber.
// The parts must not point into composed, which is cleared first.
std::string_view HudSideBoxes::compose(std::initializer_list<std::string_view> parts) {
    composed.clear();
    for (const std::string_view p : parts) composed += p;
    return composed;
}

int32_t HudSideBoxes::paintWrappedText(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t width,
                                       int32_t size, int32_t rgb, bool outlined) {
    if (text.empty()) return y;
    // Must precede wrapped(), which splits the text by the size set here.
    const Pens pens(size, rgb);
    const int32_t step = std::max(9, pens.text->getHeight());
    for (const std::string& line : wrapped(text, width)) {
        pens.draw(g, line, x, y, outlined);
        y += step;
    }
    return y;
}

int32_t HudSideBoxes::paintEmptyNote(DrawContext& g, const std::string& title, const std::string& hint, int32_t x,
                                     int32_t y, int32_t width) {
    // The title may wrap to several lines; the hint starts at the y below the last of them.
    y = paintWrappedText(g, title, x, y, width, 7, kYellow, true);
    return hint.empty() ? y : paintWrappedText(g, hint, x, y, width, 6, kGrey, false);
}

int32_t HudSideBoxes::paintQuestStep(DrawContext& g, std::string_view text, int32_t progress, int32_t target,
                                     int32_t x, int32_t y, int32_t width, bool active) {
    if (text.empty()) return y;
    compose({"- ", text});
    // A step "Kill" with progress 3 and target 10 becomes "- Kill (3/10)"; with target 1 or -1 it
    // stays "- Kill".
    if (target != -1 && target != 1) {
        composed += " (";
        appendNumber(std::max(0, progress));
        composed += '/';
        appendNumber(target);
        composed += ')';
    }
    const Pens pens(6, active ? kWhite : kGrey);
    for (const std::string& l : wrapped(composed, width)) {
        // Searched line by line after wrapping, so a counter split over two lines is not coloured.
        // In "- Kill (3/10)" the brackets are at 7 and 12, and the 6 characters from 7 turn green.
        // Brackets in the step's own text match too.
        const size_t open = l.rfind('('), close = l.rfind(')');
        if (active && open != std::string::npos && close != std::string::npos && open < close) {
            const std::string_view before = std::string_view(l).substr(0, open);
            pens.draw(g, before, x, y, true);
            pens.text->setColor(0x00FF00);
            pens.draw(g, std::string_view(l).substr(open, close - open + 1), x + pens.text->getWidth(before), y, true);
            // The same pens draw the following lines, which must start white again.
            pens.text->setColor(kWhite);
        } else {
            pens.draw(g, l, x, y, active);
        }
        y += 10;
    }
    return y;
}

std::string_view HudSideBoxes::stripNumberSuffix(std::string_view text) {
    if (text.empty() || text.back() != ']') return text;
    const size_t i = text.rfind('[');
    // Text that is nothing but a bracket pair, or has empty brackets, is kept: "[12]" and "Task
    // []" come back unchanged, while "Task [12]" gives "Task".
    if (i == std::string_view::npos || i == 0 || i + 2 >= text.size()) return text;
    for (size_t k = i + 1; k + 1 < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return text;
    // The cast matters for UTF-8 text: std::isspace is undefined for negative char values. The
    // result is a view into the caller's string and lives no longer than it.
    size_t end = i;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(0, end);
}

int32_t HudSideBoxes::paintQuestContent(DrawContext& g, const Char& c, int32_t x, int32_t y, int32_t width) {
    const TaskRecord* task = c.task.get();
    if (!task && c.messages.size() == 0)
        return paintEmptyNote(g, "Chưa có nhiệm vụ", "Nhận nhiệm vụ để bắt đầu", x, y, width);
    if (task) {
        if (!task->titleLines.empty())
            y = paintWrappedText(g, stripNumberSuffix(task->titleLines[0]), x, y, width, 7, kYellow, true);
        const auto& steps = task->stepGoals;
        // A step without an entry in stepCounts gets -1, which paintQuestStep shows without a
        // counter.
        const auto target = [&](size_t i) { return i < task->stepCounts.size() ? int32_t(task->stepCounts[i]) : -1; };
        // The negative test comes before the cast, which would turn -1 into a huge index. With the
        // index outside the steps, the title alone is shown.
        if (task->stepIndex < 0 || size_t(task->stepIndex) >= steps.size()) return y;
        const size_t current = size_t(task->stepIndex);
        y = paintQuestStep(g, steps[current], task->currentCount, target(current), x, y, width, true);
        // Finished steps are left out; later ones are grey, and a counted one reads as 0 of its
        // target.
        for (size_t i = current + 1; i < steps.size(); ++i) y = paintQuestStep(g, steps[i], 0, target(i), x, y, width, false);
        return y;
    }
    // Without a task, the side goals are the daily quests.
    y = paintWrappedText(g, "Nhiệm vụ hằng ngày", x, y, width, 7, kYellow, true);
    // Null entries are skipped. The daily goals have no order, so they are painted as active, with
    // their own counts.
    for (const auto& goal : c.messages)
        if (goal) y = paintQuestStep(g, goal->title, goal->count, goal->target, x, y, width, true);
    return y;
}

int32_t HudSideBoxes::paintTeamContent(DrawContext& g, const Char& c, int32_t x, int32_t y, int32_t width) {
    const ClanRecord* clan = c.clan.get();
    if (!clan) return paintEmptyNote(g, "Chưa tham gia tổ đội", "Vào bang hội để gặp đồng đội", x, y, width);
    y = paintWrappedText(g, clan->name, x, y, width, 7, kYellow, true);
    y = paintWrappedText(g, clan->slogan, x, y, width, 6, kWhite, true);
    // The lines from here on share the composed buffer, so each is painted before the next
    // compose. An empty name or slogan above takes no height.
    compose({"Thành viên: "});
    appendNumber(clan->memberCount);
    composed += '/';
    appendNumber(clan->maxMembers);
    y = paintWrappedText(g, composed, x, y, width, 6, 0x00FF00, false);
    compose({"Level: "});
    appendNumber(clan->level);
    y = paintWrappedText(g, composed, x, y, width, 6, 0xFFA500, false);
    // The clan's points are the text the clan record carries for them.
    return paintWrappedText(g, compose({"Điểm: ", clan->powerText}), x, y, width, 6, 0x00BFFF, false);
}

// Restores the starting values declared in the header. Dropping the images makes the next layout
// or paint in the new interface load them again. The chat panel's shared state is left alone;
// resetChatBox is the routine that resets it.
void HudSideBoxes::resetState() {
    resetQuestBox();
    questBoxDragY = 0;
    questBoxTop = questTabX = teamTabX = questToggleY = 0;
    questTabHeight = 18;
    questToggleX = questBoxX - 1;
    questToggleWidth = questToggleHeight = 14;
    imgQuestBoxBg = imgQuestToggle = nullptr;
    imgTabOnLeft = imgTabOnMiddle = imgTabOnRight = nullptr;
    imgTabOffLeft = imgTabOffMiddle = imgTabOffRight = nullptr;
    wrapCache.clear();
    composed.clear();
    clearChatBox();
    imgChatBoxBg = imgChatToggle = imgChannelTabOn = imgChannelTabOff = nullptr;
}
