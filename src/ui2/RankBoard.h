#pragma once
// The rank board of the new interface: a window over the dimmed game screen, which keeps running
// under it, with one tab per ranking on the left and its rows (at most 100) on the right: a medal
// for the first three ranks, the name (green for the own character), the value grouped with "."
// and the local time. Opening it sends the one request (-48 sub-kind 9 action 0); the reply may
// come while it is closed and fills the tabs for the next opening. A reply that fails anywhere
// keeps the previous tabs. Made once and reused; main thread.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenBase.h"
#include "ui2/RankTab.h"
#include "ui2/ScrollState.h"

class DrawContext;
class Image;
class IvraFont;
class Message;

class RankBoard : public ScreenBase {
public:
    static constexpr size_t kMaxTabs = 16;
    static constexpr int32_t kMaxRows = 100;
    static constexpr int32_t kRowPitch = 22, kRowHeight = 20, kTabPitch = 23, kTabWidth = 70;
    static constexpr int32_t kUnset = INT32_MIN;

    inline static std::shared_ptr<RankBoard> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use: the shared skin, its own images and the first layout.
    static RankBoard& getInstance();
    static void resetState() { instance.reset(); }

    RankBoard();

    std::vector<RankTab> tabs;
    int32_t selectedTab = 0;
    ScrollState scroll;
    // "56f.png" row, "134.png" to "136.png" the medals of ranks 1 to 3.
    std::shared_ptr<Image> rowImage;
    std::shared_ptr<Image> medals[3];
    std::shared_ptr<IvraFont> font;
    bool shown = false;
    bool dragging = false, moved = false;
    int32_t dragStartY = 0, dragStartOffset = 0;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    // The close button's 20 x 20 square at the panel's top right, kept on a screen smaller than the
    // panel.
    int32_t closeX = 0, closeY = 0;
    int32_t tabX = 0, tabY = 0, tabH = 0;
    int32_t contentX = 0, contentY = 0, contentW = 0;
    int32_t listY = 0, listH = 0;
    // What the layout and the list were made for; kUnset forces the next one.
    int32_t layoutWidth = kUnset, layoutHeight = kUnset, listTab = kUnset, listRows = kUnset;

    // The request (in the new interface only; a failed send is logged), then show.
    void open();
    // In the new interface only: shown, the layout and the list made afresh, current.
    void show() override;
    void close();
    // Forgets the tabs and the scroll; the board is no longer shown (the screen is not changed).
    void reset();
    // A reply after its sub-kind: i8 action (0, else ignored), u8 tabs (at most 16); per tab i32
    // id, utf title, utf value caption, i16 rows (0 to 100); per row i32 rank, utf name, i64
    // value, i64 time. All or nothing.
    void readReply(Message& message);

    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;

    void layout();
    // Sets the scroll up again when forced, or when the selected tab or its row count changed.
    void buildList(bool forced);
    // The selected tab, or none for an index outside the list.
    const RankTab* selected() const;
    // Left edges and widths of the rank, name, value and time columns.
    struct Column {
        int32_t x, w;
    };
    Column column(int32_t index) const;
    // "1.234.567"; the lowest 64-bit value too.
    static std::string groupedValue(int64_t value);
    // Local "HH:mm dd/MM", or "" for no time.
    static std::string timeText(int64_t ms);

private:
    void resetDrag();
    void handleTap();
    void paintBoard(DrawContext& g);
    void paintRow(DrawContext& g, const RankRow& row, int32_t y);
};
