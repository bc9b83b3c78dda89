#pragma once
// How the new interface shows items: a square slot with its frame, a glow in the colour of the
// item's star grade, the icon, the quantity and a lock mark; scrolling grids of slots with their
// hit test and wheel; the own character's bag box with its count line and sort button; the money
// row; amounts in short ("150K") and grouped ("1,234,567") form. A grid paints only the rows it
// shows; glow frames load at most one per frame, only for grades seen. On desktop a grid's offset
// is smoothed (GridScrollCache). All static; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui2/GridScrollCache.h"
#include "ui2/ScrollHit.h"

class DrawContext;
class Image;
class Item;
class ScrollState;

class IvraItemGrid {
public:
    using ImagePtr = std::shared_ptr<Image>;
    using ItemPtr = std::shared_ptr<Item>;
    // The item of slot n, or none.
    using ItemAt = std::function<ItemPtr(int32_t)>;
    // (context, item or none, x, y, width 34, height 34, selected, picked)
    using SlotPainter = std::function<void(DrawContext&, const ItemPtr&, int32_t, int32_t, int32_t, int32_t, bool, bool)>;

    // Five layout values a grid's owner keeps between frames; count -1 = never laid out.
    struct Layout {
        int32_t count = -1, x = 0, y = 0, w = 0, h = 0;
    };

    static constexpr int32_t CELL = 36;
    static constexpr int32_t SLOT = 34;
    static constexpr int32_t FRAME = 33;
    static constexpr int32_t FRAME_SELECTED = 37;
    // Slots start this far below the view's top.
    static constexpr int32_t TOP = 5;
    static constexpr int32_t BAG_COLUMNS = 5;
    static constexpr int32_t BAG_MIN_SLOTS = 30;
    static constexpr int32_t GLOW_FIRST_EFFECT = 11231;
    // Glow colour of each grade group (grades 1-2, 3-4, 5-6, 7-8, 9 and more).
    static constexpr std::array<int32_t, 5> glowColours = {0x7F49C0, 0x346200, 0x003B6E, 0x600035, 0x500060};

    static constexpr int32_t GREEN = 0x2C8F42, BLUE = 0x245DA8, ORANGE = 0xD58A18, RED = 0xC74032, BROWN = 0x6A4B2F;

    // ---- images ----
    inline static ImagePtr slotFrameImage, selectedFrameImage, pickedFrameImage, disabledImage, lockImage,
        moneyBoxImage, popupImage;
    inline static std::array<ImagePtr, 40> glowFrames{};
    inline static std::array<bool, 5> glowNeeded{};
    inline static int32_t glowCursor = 0;
    inline static int32_t glowLoadFrame = -1;
    // The detail popup's coloured stars by group, and the plain star (effect 12).
    inline static std::array<ImagePtr, 5> starImages{};
    inline static ImagePtr plainStar;
    // Each star is tried once; a missing one stays out.
    inline static std::array<bool, 5> starTried{};
    inline static bool plainStarTried = false;
    // The money row's gold, gem and ruby icons.
    inline static ImagePtr goldIcon, gemIcon, rubyIcon;
    inline static bool moneyIconsTried = false;

    // Loads the seven slot images; nothing more once "99.png" has loaded.
    static void loadImages();
    static ImagePtr slotFrame();
    static ImagePtr slotFrameSelected();
    static ImagePtr slotFrameFocus();
    static ImagePtr slotDisabled();
    static ImagePtr moneyBox();

    // ---- slots ----
    static void drawBox(DrawContext& g, const ImagePtr& image, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t corner, int32_t fillColour, bool fill);
    // The frame of an empty cell: "103.png" 37 x 37 when selected, else "99.png" (or "99F.png" when
    // picked) 33 x 33, centred, corner 6, filled 0x7B5228 / 0x9B704B unless picked.
    static void drawSlotFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, bool selected, bool picked);
    // Frame, glow, icon, quantity and lock mark for the cell; no item paints the empty frame.
    static void drawSlot(DrawContext& g, const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h, bool selected,
                         bool picked);
    // The parts of a slot: the glow of the item's grade, its icon centred at (cx, cy), its quantity
    // (above 1) at the frame's bottom right, and the lock mark with its top left at (x, y).
    static void drawGlow(DrawContext& g, const Item* item, int32_t x, int32_t y, int32_t w, int32_t h, bool selected);
    static void drawIcon(DrawContext& g, const Item* item, int32_t cx, int32_t cy);
    static void drawQuantity(DrawContext& g, const Item* item, int32_t x, int32_t y, int32_t w, int32_t h, bool exact);
    static void drawLock(DrawContext& g, const Item* item, int32_t x, int32_t y);
    static void defaultSlotPainter(DrawContext& g, const ItemPtr& item, int32_t x, int32_t y, int32_t w, int32_t h,
                                   bool selected, bool picked);
    // The parameter of the item's first option 102, or 0 for no grade.
    static int32_t gradeOf(const Item* item);
    // 0 to 4 for a grade of 1 or more, -1 for none.
    static int32_t gradeGroup(int32_t grade);
    // The item's picked flag (placed into an upgrade, trade or mail list) and its lock.
    static bool isPicked(const Item* item);
    static bool isLockedItem(const Item* item);
    // At most one glow frame per frame number: the next needed one not loaded yet, from the cursor.
    static void loadNextGlowFrame();
    // Marks the grades of the own character's worn items, bag and box, then loads one glow frame.
    static void preloadGlows();
    // The shared white (0xFFFFFF) and dark (0x303030) fonts at that size.
    static void prepareFonts(int32_t size);
    // By the item's first option 41: 2 blue, 3 orange, 4 red, else brown.
    static int32_t nameColor(const Item* item);
    static int32_t clamp(int32_t value, int32_t low, int32_t high);
    // Wraps text with the shared white font and appends each line with the colour; an empty text
    // adds nothing.
    static void addWrapped(std::vector<std::string>& lines, std::vector<int32_t>& colours, std::string_view text,
                           int32_t colour, int32_t width);

    // ---- amounts ----
    // Decimal when exact, negative or below 100,000; else whole thousands "K", millions "M",
    // thousand-millions "B" (truncated).
    static std::string formatShort(int64_t value, bool exact = false);
    // "," before every third digit from the right, "-" in front of a negative value.
    static std::string formatGrouped(int64_t value);
    static void drawMoneyBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const ImagePtr& icon,
                             std::string_view text);
    // The own character's gold, gems and rubies in three money boxes, spacing apart.
    static void drawMoneyRow(DrawContext& g, int32_t x, int32_t y, int32_t spacing);

    // ---- grids ----
    static int32_t gridHeight(int32_t rows);
    static int32_t gridLeft(int32_t x, int32_t width, int32_t columns);
    static int32_t bagGridWidth();
    static int32_t bagCapacity();
    static int32_t bagSlotCount();
    static ItemPtr bagItem(int32_t index);
    static int32_t bagUsedCount();
    // Sets the scroll up for count slots in columns when the count or rectangle changed (and drops
    // its smoothing); the offsets are kept within the maximum on every call.
    static void layoutGrid(ScrollState* scroll, int32_t count, int32_t x, int32_t y, int32_t w, int32_t h,
                           Layout& remembered, int32_t columns);
    // The visible rows of slots only, clipped to (x, y, w, h) and the view widened by margin.
    static void paintGrid(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, ScrollState* scroll,
                          int32_t itemCount, int32_t slotCount, const ItemAt& itemAt, const SlotPainter& painter,
                          int32_t selected, int32_t margin, int32_t columns);
    // Runs the scroll's pointer test; the slot a completed choice falls on, or -1 (a gap, outside
    // the columns or the count).
    static int32_t hitTest(ScrollState* scroll, int32_t count, int32_t left, int32_t columns);
    // One wheel step scrolls one row when the pointer is over the rectangle.
    static bool handleWheel(ScrollState* scroll, int32_t x, int32_t y, int32_t w, int32_t h);
    static int32_t paintOffset(ScrollState* scroll);
    static int32_t hitOffset(ScrollState* scroll);
    static void settleScroll(ScrollState* scroll, const ScrollHit& hit);
    static void resetScroll(ScrollState* scroll);
    static void forgetScroll(const ScrollState* scroll);
    // The bag box: frame, grid of at least 30 slots, "Số lượng used/capacity" and the sort button,
    // whose tap (when enabled) sends the sort request of sortKind.
    static void paintBag(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const ImagePtr& frame,
                         ScrollState* scroll, Layout& remembered, int32_t& selected, int32_t margin, int32_t sortKind,
                         bool sortEnabled);
    static void drawSortButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t fontSize);
    // A button's three pieces over the rectangle: the pressed ones while the pointer is down in it.
    // Nothing unless all three pieces loaded.
    static void drawButtonBar(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);

    static void resetState();

private:
    inline static std::unordered_map<const ScrollState*, GridScrollCache> smoothing;
    // The last count line and the numbers it was made for.
    inline static std::string countLine;
    inline static int32_t countUsed = -1, countCapacity = -1;
};
