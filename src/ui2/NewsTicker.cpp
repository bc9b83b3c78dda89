/*
 * Runs the news strip as a small state machine that advances one step per update and is only read
 * by paint. Texts enter through enqueue, startNext moves the front one into current and computes
 * its path and timing, and step then walks it through the slide and pause states. Except in clear,
 * state changes go through setState, which also restarts the tick counter shared by the opening,
 * pause and closing phases. Because the queue is kept sorted on insertion, startNext can simply
 * take its front.
 */
#include "ui2/NewsTicker.h"

#include <algorithm>
#include <cmath>

#include "base/GameUtil.h"
#include "base/Utf8.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"

namespace {

const char* priorityName(TickerPriority p) { return p == TickerPriority::High ? "High" : "Normal"; }

}  // namespace

NewsTicker& NewsTicker::getInstance() {
    if (!instance) instance = std::make_shared<NewsTicker>();
    return *instance;
}

// References obtained from getInstance must not be used after this.
void NewsTicker::resetState() {
    instance.reset();
    barImage.reset();
}

const char* NewsTicker::stateName(TickerState s) {
    switch (s) {
        case TickerState::None: return "None";
        case TickerState::Expanding: return "Expanding";
        case TickerState::SlideIn: return "SlideIn";
        case TickerState::Pause: return "Pause";
        case TickerState::SlideOut: return "SlideOut";
        case TickerState::Collapsing: return "Collapsing";
    }
    return "?";
}

// Code points above 0xFFFF need a surrogate pair and count as two, so "a" followed by one emoji
// gives 3.
int32_t NewsTicker::utf16Length(std::string_view text) {
    int32_t n = 0;
    for (const char32_t c : utf8::codePoints(text)) n += c > 0xFFFF ? 2 : 1;
    return n;
}

bool NewsTicker::isBlocked() { return GameCanvas::currentDialog != nullptr || NoticeBox::showing; }

void NewsTicker::enqueue(std::string_view text, TickerPriority priority) {
    if (!GameCanvas::isNewInterface) return;
    std::string trimmed = GameUtil::plainText(utf8::trim(text));
    if (trimmed.empty()) return;
    // Repeats are judged by text alone, so a High copy of the last queued Normal text is dropped,
    // not promoted.
    if (current && current->text == trimmed) return;
    if (!queue.empty() && queue.back().text == trimmed) return;
    if (queue.size() >= kQueueLimit) {
        // The first Normal entry is the oldest one. With only High entries waiting, the oldest of
        // those goes instead.
        const auto normal = std::find_if(queue.begin(), queue.end(),
                                         [](const TickerEntry& e) { return e.priority == TickerPriority::Normal; });
        queue.erase(normal != queue.end() ? normal : queue.begin());
    }
    // High goes before the first Normal but behind earlier High ones: H1 N1 N2 plus H2 becomes H1
    // H2 N1 N2. The position is looked up after the erase, which could have invalidated it.
    auto at = queue.end();
    if (priority == TickerPriority::High)
        at = std::find_if(queue.begin(), queue.end(),
                          [](const TickerEntry& e) { return e.priority == TickerPriority::Normal; });
    host::Log::info(std::string("[IvraTicker] Enqueued ") + priorityName(priority) + ": " + trimmed);
    queue.insert(at, TickerEntry{std::move(trimmed), priority});
}

void NewsTicker::greet(const std::shared_ptr<Char>& character) {
    // A character without a positive id or a name is not marked as greeted, so a later tick can
    // still greet it.
    if (!GameCanvas::isNewInterface || !character || character->charId <= 0 || character->name.empty()) return;
    if (character->charId == greetedCharId) return;
    greetedCharId = character->charId;
    enqueue(kGreeting, TickerPriority::High);
}

void NewsTicker::update(const std::shared_ptr<Char>& owner) {
    greet(owner);
    step();
}

void NewsTicker::setState(TickerState next) {
    if (next != state)
        host::Log::info(std::string("[IvraTicker] ") + stateName(state) + " -> " + stateName(next));
    state = next;
    ticks = 0;
}

void NewsTicker::step() {
    if (!GameCanvas::isNewInterface) {
        clearIfExists();
        return;
    }
    // Returning before the switch freezes both ticks and textX, so the strip resumes exactly where
    // it stopped.
    if (isBlocked()) return;
    switch (state) {
        case TickerState::None:
            if (!queue.empty()) setState(TickerState::Expanding);
            break;
        case TickerState::Expanding:
            if (++ticks >= kOpenTicks) {
                if (queue.empty()) setState(TickerState::Collapsing);
                else startNext();
            }
            break;
        case TickerState::SlideIn:
            // The clamp lands the text exactly on stopX even when the remaining distance is no
            // multiple of speed.
            textX = std::max(stopX, textX - speed);
            if (textX <= stopX) setState(TickerState::Pause);
            break;
        case TickerState::Pause:
            if (++ticks >= pauseTicks) setState(TickerState::SlideOut);
            break;
        case TickerState::SlideOut:
            textX = std::max(endX, textX - speed);
            if (textX <= endX) {
                // The bar stays open between two texts.
                if (!queue.empty()) {
                    startNext();
                } else {
                    current.reset();
                    setState(TickerState::Collapsing);
                }
            }
            break;
        case TickerState::Collapsing:
            // A text queued while the bar closes waits until it is fully closed; None then opens
            // it again.
            if (++ticks >= kOpenTicks) setState(TickerState::None);
            break;
    }
}

// An estimate of 6 per UTF-16 unit, not a font measurement. A full cache is emptied before the new
// width goes in, so that width survives.
int32_t NewsTicker::estimatedWidth(const std::string& text) {
    if (const auto it = widthCache.find(text); it != widthCache.end()) return it->second;
    const int32_t w = std::max(1, utf16Length(text) * 6);
    if (widthCache.size() >= kWidthCacheLimit) widthCache.clear();
    widthCache.emplace(text, w);
    return w;
}

void NewsTicker::startNext() {
    if (queue.empty()) {
        current.reset();
        setState(TickerState::Collapsing);
        return;
    }
    current = std::move(queue.front());
    queue.pop_front();
    textWidth = estimatedWidth(current->text);
    const int32_t cx = GameCanvas::halfWidth;
    // The bar spans cx - 105 to cx + 105, so the text starts 10 inside its right end and stops 10
    // inside its left end.
    startX = cx + 95;
    stopX = cx - 95;
    // The text's right end at the bar's left end.
    endX = cx - textWidth - 105;
    speed = std::clamp((std::max(textWidth + 10, 190) + 23) / 24, 2, 6);
    // Longer texts pause longer, within 30 to 90 ticks: 10 units give 29, raised to 30; 20 give
    // 57; 32 give 91, cut to 90.
    pauseTicks = std::clamp(int32_t(std::nearbyint(utf16Length(current->text) / 0.35)), 30, 90);
    textX = startX;
    setState(TickerState::SlideIn);
}

// Five of the 20 ticks give 0.25 while opening and 0.75 while closing.
double NewsTicker::barProgress() const {
    switch (state) {
        case TickerState::SlideIn:
        case TickerState::Pause:
        case TickerState::SlideOut: return 1;
        case TickerState::Expanding: return std::clamp(ticks / double(kOpenTicks), 0.0, 1.0);
        case TickerState::Collapsing: return std::clamp(1 - ticks / double(kOpenTicks), 0.0, 1.0);
        case TickerState::None: return 0;
    }
    return 0;
}

void NewsTicker::paint(DrawContext& g) {
    if (!GameCanvas::isNewInterface || state == TickerState::None || !GameScr::paintEnabled || isBlocked()) return;
    if (!barImage) barImage = IvraImages::getImage("13.png");
    GameCanvas::resetDrawContext(g);
    const int32_t w = int32_t(std::nearbyint(barProgress() * kBarWidth));
    if (w < 1) return;
    // Centring on the current width makes the bar grow from its middle; half open it is 105 wide.
    const int32_t x = GameCanvas::halfWidth - w / 2, y = GameCanvas::height - kBarBottom;
    if (barImage) IvraImages::drawNineSlice(g, barImage, x, y, w, kBarHeight, 2, 0, false);
    const bool moving =
        state == TickerState::SlideIn || state == TickerState::Pause || state == TickerState::SlideOut;
    if (!current || !moving) return;
    const auto font = FontStyle::ivraWhite();
    font->setSize(7).setColor(0xFFFFFF);
    // Logs once per change of text instead of on every frame.
    if (current->text != lastLoggedText) {
        lastLoggedText = current->text;
        host::Log::info("[IvraTicker] paint text='" + current->text + "' state=" + stateName(state) + " bg=" +
                        std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "x" +
                        std::to_string(kBarHeight) + " textX=" + std::to_string(textX) +
                        " fontH=" + std::to_string(font->getHeight()) +
                        " yAdd=" + std::to_string(FontStyle::verticalShift));
    }
    // Cuts the sliding text at the bar's ends. The full-screen clip is put back afterwards so that
    // later painting is not cut too.
    g.setClip(x, y, w, kBarHeight);
    font->drawStringShadowColor(g, current->text, textX, y + (kBarHeight - font->getHeight()) / 2 - FontStyle::verticalShift,
                                FontStyle::LEFT, 0x1F1F1F);
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void NewsTicker::clear() {
    queue.clear();
    current.reset();
    state = TickerState::None;
    ticks = 0;
}

void NewsTicker::clearIfExists() {
    if (instance) instance->clear();
}

void NewsTicker::resetSession() {
    if (!instance) return;
    instance->clear();
    // Forgetting the id lets greet queue the greeting for the same character again.
    instance->greetedCharId = kNoCharacter;
    host::Log::info("[IvraTicker] Session reset after connection loss.");
}
