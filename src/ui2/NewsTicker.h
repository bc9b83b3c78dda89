#pragma once
// The one-line news strip of the new interface, near the bottom of the screen: the bar opens, a
// text slides in from the right, pauses, slides out to the left, then the next queued text comes
// or the bar closes. It keeps at most ten waiting texts, High ones ahead of Normal ones, drops the
// oldest Normal one when full, and queues a text only once when it repeats the one shown or the
// last one queued. Everything counts update ticks, and nothing moves or shows while a dialog or
// the top notice box is open. Only in the new interface. Main thread.
#include <climits>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui2/TickerEntry.h"

class Char;
class DrawContext;
class Image;

class NewsTicker {
public:
    static constexpr int32_t kBarWidth = 210, kBarHeight = 15, kBarBottom = 57;
    static constexpr int32_t kOpenTicks = 20;
    static constexpr size_t kQueueLimit = 10, kWidthCacheLimit = 32;
    static constexpr int32_t kNoCharacter = INT32_MIN;
    inline static const std::string kGreeting = "Chúc bạn chơi game vui vẻ!";

    inline static std::shared_ptr<NewsTicker> instance;
    // "13.png", loaded on the first paint (tried again while it is missing).
    inline static std::shared_ptr<Image> barImage;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static NewsTicker& getInstance();
    static void resetState();

    std::list<TickerEntry> queue;
    std::unordered_map<std::string, int32_t> widthCache;
    std::optional<TickerEntry> current;
    TickerState state = TickerState::None;
    int32_t ticks = 0;
    int32_t textWidth = 0, textX = 0;
    int32_t startX = 0, stopX = 0, endX = 0;
    int32_t speed = 0, pauseTicks = 0;
    int32_t greetedCharId = kNoCharacter;
    std::string lastLoggedText;

    // Trimmed; ignored when empty, off the new interface, equal to the text shown or to the last
    // one queued.
    void enqueue(std::string_view text, TickerPriority priority);
    void enqueueNormal(std::string_view text) { enqueue(text, TickerPriority::Normal); }
    // The greeting, High, once per own character that enters (again after resetSession).
    void greet(const std::shared_ptr<Char>& character);
    // The game screen's tick with the own character: its greeting, then one step of the bar.
    void update(const std::shared_ptr<Char>& owner);
    // One step of the bar.
    void step();
    void paint(DrawContext& g);
    // The queue emptied, nothing shown, the bar closed; the widths and the greeted character stay.
    void clear();
    static void clearIfExists();
    // After a lost connection: clear, and the own character is greeted again.
    static void resetSession();

    // A dialog or the top notice box is open.
    static bool isBlocked();
    // 0 to 1: how far the bar is open.
    double barProgress() const;
    // The text's length in UTF-16 units, as the pause and the width count it.
    static int32_t utf16Length(std::string_view text);
    static const char* stateName(TickerState s);

private:
    void setState(TickerState next);
    void startNext();
    int32_t estimatedWidth(const std::string& text);
};
