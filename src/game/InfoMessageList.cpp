/*
 * Holds the message queue, lays its head out as a bubble and paints it. addMessage turns a mode
 * into durations and makes the first entry current; layoutCurrent then fills lines and the box
 * sizes that paint and InfoMessageBox read, so it has to run after each change of current. Two
 * drivers retire heads: update here counts ticks for untimed messages, while InfoMessageBox does
 * its own retiring and uses timeStep for timed chat lines.
 */
#include "game/InfoMessageList.h"

#include <algorithm>
#include <charconv>

#include "base/Checked.h"
#include "auto/ModSettings.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/FigurePainter.h"
#include "core/GameCanvas.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "media/DrawContext.h"
#include "media/FlashText.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/WorldPopup.h"

namespace {

// Keeps empty pieces, so "|1|Hi" gives "", "1" and "Hi". The pieces are views into the caller's
// text and must not outlive it.
std::vector<std::string_view> splitAtBars(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = s.find('|', start);
        if (bar == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, bar - start));
        start = bar + 1;
    }
}

// The whole piece has to be a number: "12a" and an overflowing value fail. out may already be
// written when "12a" fails, so use it only after true.
bool parseInt(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string InfoMessageList::chatHint() {
    // A full keyboard answers with its Y key, a phone keypad with #.
    return TextInput::hasFullKeyboard ? "Nhấn Y để chat" : "Nhấn # để chat";
}

// code is written only when a colour is accepted; otherwise it keeps the caller's value. "|2|7|Hi"
// gives 2 and "Hi", where the 7 must be a number but is not used. With two pieces ("|5") or more
// than four, the code is taken but the line comes back whole.
std::string InfoMessageList::stripColourCode(std::string_view line, int32_t& code) {
    if (line.empty() || line[0] != '|') return std::string(line);
    const auto parts = splitAtBars(line);
    int32_t f = 0;
    if (parts.size() < 2 || !parseInt(parts[1], f)) return std::string(line);
    if (parts.size() == 4) {
        int32_t ignored = 0;
        if (!parseInt(parts[2], ignored)) return std::string(line);
        code = f;
        return std::string(parts[3]);
    }
    code = f;
    if (parts.size() == 3) return std::string(parts[2]);
    return std::string(line);
}

int32_t InfoMessageList::styleOfCode(int32_t code) {
    switch (code) {
        case 0: return 5;
        case 1: return 7;
        case 2: return 2;
        case 3: return 15;
        case 4: return 17;
        case 5: return 16;
        case 7: return 1;
        default: return 10;
    }
}

void InfoMessageList::addMessage(const std::string& text, int32_t mode, std::shared_ptr<Char> speaker,
                                 bool senderFlag) {
    // Recorded even if the message is not queued below; paint goes by this latest mode, not by the
    // mode of the message on show.
    lastMode = mode;
    if (messages.size() > kMaxQueued) messages.removeAt(0);
    auto m = std::make_shared<InfoMessage>(text);
    if (mode == 0) m->duration = utf8::length(text);
    // Thirty characters in mode 0 last 70 ticks, 120 characters last 120. Mode 1 is set after
    // this.
    m->duration = std::max(m->duration, 70);
    if (mode == 3) {
        m->duration = 300;
        // totalSteps stays at 80 as the full length of the time bar while remaining counts down.
        m->remaining = m->totalSteps = 80;
        m->lastStepTime = SystemUtil::currentTimeMillis();
    }
    if (mode == 1) m->duration = 10000000;
    bool queue = true;
    if (speaker) {
        m->speaker = speaker;
        m->senderFlag = senderFlag;
        if (GameCanvas::panel) GameCanvas::panel->addMessage(m);
        if (GameCanvas::isTouch && TabPanel::viewChat && GameScr::chatBox)
            GameScr::chatBox->replyCommand = std::make_shared<Command>("Chat", this, 1000, std::any(m));
        // With the chat view off the line reaches only the panel, and the bubble on show is
        // untouched.
        queue = TabPanel::viewChat;
    }
    if (queue) messages.add(m);
    if (messages.size() == 1) {
        current = messages.get(0);
        layoutCurrent();
    }
    // Needs the boxW that layoutCurrent has just set. With a screen of 480 and boxW 132, the reply
    // button goes to x 298.
    if (speaker && GameCanvas::isTouch && TabPanel::viewChat && GameScr::chatBox && GameScr::chatBox->replyCommand &&
        boxW + 155 < GameCanvas::width - 50) {
        GameScr::chatBox->replyCommand->x = GameCanvas::width - boxW - 50;
        GameScr::chatBox->replyCommand->y = 35;
    }
}

// Takes the duration as given, without the 70 tick minimum, and does not set current. update does
// nothing until current is set.
void InfoMessageList::addStyled(const std::string& text, int32_t duration, Ref<FontStyle> font) {
    if (messages.size() > kMaxQueued) messages.removeAt(0);
    messages.add(std::make_shared<InfoMessage>(text, std::move(font), duration));
}

void InfoMessageList::update() {
    // Timed lines are skipped because they run on timeStep, not on ticks.
    if (messages.size() == 0 || !current || current->remaining != 0) return;
    if (++shownTicks < current->duration) return;
    shownTicks = 0;
    messages.removeAt(0);
    current = messages.get(0);
    if (current) layoutCurrent();
    else lines.clear();
}

void InfoMessageList::layoutCurrent() {
    bubbleWidth = GameCanvas::width == 128 ? 128 : 100;
    lineOffset = 7;
    if (!current) {
        lines.clear();
        return;
    }
    // Before the styles are made (a character may speak first) a text is one line.
    const auto wrap = [](const Ref<FontStyle>& font, const std::string& text, int32_t width) {
        return font ? font->splitToLineArray(text, width) : std::vector<std::string>{text};
    };
    int32_t n = 0;
    if (current->speaker) {
        // Chat text stays one entry so that paint draws the bar, figure and name once; n only
        // reserves height for the rows paint wraps itself.
        lines = {current->text};
        n = DrawContext::zoom == 1 ? 1 : int32_t(wrap(FontStyle::silverSmall, current->text, 120).size());
    } else {
        lines = wrap(FontStyle::blackSmall, current->text, bubbleWidth - 10);
        n = int32_t(lines.size());
    }
    // The box hangs above the anchor. A two-line notice has boxY -47 and boxH 37, so its frame
    // ends 10 above the anchor.
    boxX = -(bubbleWidth / 2) - 1;
    boxY = -12 * n - 23;
    boxW = bubbleWidth + (current->speaker ? 32 : 2);
    boxH = 12 * n + (current->speaker ? 18 : 13);
}

void InfoMessageList::paint(DrawContext& g, int32_t x, int32_t y, int32_t side) {
    if (messages.size() == 0) return;
    g.translate(x, y);
    // Undoes the translation on every way out, including the returns inside the loop below.
    struct Untranslate {
        DrawContext& g;
        int32_t x, y;
        ~Untranslate() { g.translate(-x, -y); }
    } undo{g, x, y};
    if (lines.empty() || lastMode == 1 || !current) return;
    const int32_t e = DrawContext::zoom == 1 ? 0 : 10;
    const auto& speaker = current->speaker;
    const int32_t n = int32_t(lines.size());
    if (speaker) {
        g.fillRectAlpha(boxX - 23, boxY - e / 2, boxW + 25, boxH + e + (GameCanvas::isTouch ? 0 : 14), 0x000000, 0.5f);
    } else {
        WorldPopup::paintFrame(g, boxX, boxY, boxW, boxH, 0xFFFFFF, false);
        if (imgTail)
            g.drawRegion(imgTail, 0, 0, 9, 8, side == 1 ? 0 : 2, side == 1 ? -18 : 17, 7 - 18,
                         DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP);
    }
    // Lives outside the loop so that a colour set by one wrapped line also holds for the lines
    // after it.
    int32_t code = -1;
    for (int32_t i = 0; i < n; ++i) {
        const std::string text = stripColourCode(lines[size_t(i)], code);
        FontStyle* style = TabPanel::colourFont(styleOfCode(code));
        if (!style) continue;
        FontStyle& font = *style;
        if (!speaker) {
            // For two lines the rows are at -41 and -29, inside the frame from -47 to -10.
            font.drawString(g, text, 0, 7 + (i - n) * 12 - 24, FontStyle::CENTER);
            continue;
        }
        // Timed chat line: the bar, the speaker's figure and name, the hint, the text.
        const int32_t y0 = boxY + e + boxH + (GameCanvas::isTouch ? 0 : 14) - e / 2;
        // y0 is the lower edge of the dark panel, and the width of 25 more than boxW matches that
        // panel. The blue part shrinks with remaining: 40 of 80 steps fill about half.
        const int32_t w = boxW + (SystemUtil::clientType == 1 ? 28 : 25);
        g.setColor(0x442211);
        g.fillRect(boxX - 23, y0, w, 2);
        g.setColor(0x00AAEE);
        g.fillRect(boxX - 23, y0, partOfWidth(current->remaining, current->totalSteps, w), 2);
        if (current->remaining == 0) return;
        FigurePainter::paint(g, speaker->headId, speaker->legId, speaker->bodyId, 0, boxX - 2, boxY + boxH + 2);
        const std::string name = speaker->blueTick ? "     " + speaker->name : speaker->name;
        FontStyle& nameFont = current->senderFlag ? *FontStyle::yellowSmall : *FontStyle::greenMedium;
        nameFont.drawString(g, name, boxX + 12, DrawContext::zoom == 1 ? boxY + 3 : boxY - 3, FontStyle::LEFT);
        if (speaker->redTick || speaker->blueTick)
            ModSettings::drawTick(g, !speaker->redTick, DrawContext::zoom == 1 ? boxX + 8 : boxX + 9,
                                  DrawContext::zoom == 1 ? boxY + 2 : boxY - 2);
        if (!GameCanvas::isTouch)
            FontStyle::darkGreenMedium->drawString(g, chatHint(), boxX + boxW / 2 + 10, boxY + boxH, FontStyle::CENTER);
        if (DrawContext::zoom == 1) {
            FlashText::paint(g, text, boxX + 14, boxY + boxH / 2 + 2, boxW - 16, boxH, *FontStyle::silverSmall);
        } else {
            // Must wrap with the same font and width as layoutCurrent, or the rows no longer fit
            // the height reserved there.
            const auto wrapped = FontStyle::silverSmall->splitToLineArray(text, 120);
            for (size_t k = 0; k < wrapped.size(); ++k)
                FontStyle::silverSmall->drawString(g, wrapped[k], boxX + 12, boxY + 9 + 12 * int32_t(k), FontStyle::LEFT);
            // The translation is subtracted so that the clip covers the whole screen again.
            g.setClip(-g.getTranslateX(), -g.getTranslateY(), GameCanvas::width, GameCanvas::height);
        }
    }
}

void InfoMessageList::onAction(int32_t actionId, const std::any& /*argument*/) {
    if (actionId != 1000 || !GameScr::instance) return;
    ChatTextField::getInstance().open(GameScr::instance.get(), "Chat player");
}

// Takes at most one step per call, so a stall of 500 ms costs one step and 80 steps last at least
// 8 seconds. It does not stop at 0; callers test remaining before and after.
void InfoMessageList::timeStep(InfoMessage& m) {
    const int64_t now = SystemUtil::currentTimeMillis();
    m.lastSeenTime = now;
    if (now - m.lastStepTime >= 100) {
        m.lastStepTime = now;
        --m.remaining;
    }
}
