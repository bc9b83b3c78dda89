#pragma once
// The lucky wheel of the new interface, over the dimmed game screen that keeps running under it:
// 16 prizes round the border of a 5 x 5 grid, a spin of 1 or 20 for gems, a highlight that runs
// three laps and slows onto the prize the server chose, a scrolling result box and the reveal of
// the won items. The server decides everything (-48 sub-kind 7); one request at a time, tracked by
// an in-memory id and given up after 10 s of the injected monotonic clock. While a request or a
// spin runs the panel cannot be closed by the player. Not the classic wheel screen. Main thread.
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenBase.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/ScrollState.h"

class DataReader;
class DrawContext;
class IvraFont;
class Item;
class Message;

struct WheelReward {
    std::string text;
    bool noItem = false;
    std::shared_ptr<Item> item;
};

enum class WheelDragTarget : int32_t { None = 0, ResultList = 1 };

class LuckyWheelPanel : public ScreenBase {
public:
    static constexpr uint8_t ACTION_INFO = 0, ACTION_SPIN = 1, ACTION_REFUSED = 2, NONE = 255;
    static constexpr int32_t kCells = 25, kWheel = 16, kCentre = 12, kCell = 34, kPitch = 38;
    static constexpr int32_t kMaxOptions = 100, kMaxRows = 100, kLineHeight = 9, kBoxHeight = 120;
    static constexpr int32_t kSinglePrice = 100, kTwentyPrice = 2000;
    static constexpr int64_t kTimeoutMs = 10000;
    static constexpr const char* kBusyNotice = "Vòng quay đang xử lý, vui lòng chờ kết quả.";
    static constexpr const char* kTimeoutNotice = "Vòng quay không phản hồi, vui lòng thử lại.";
    // Grid cell of each wheel position: the border, clockwise from the top-left corner.
    static constexpr std::array<int32_t, kWheel> path = {0, 1, 2, 3, 4, 9, 14, 19, 24, 23, 22, 21, 20, 15, 10, 5};

    inline static std::shared_ptr<LuckyWheelPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static LuckyWheelPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    LuckyWheelPanel();

    bool visible = false;
    int32_t lastCentreX = INT32_MIN, lastCentreY = INT32_MIN;
    int32_t frameX = 0, frameY = 0, frameW = 0, frameH = 0;
    int32_t gridX = 0, gridY = 0;
    int32_t columnX = 0, columnY = 0, columnW = 0, columnH = 0;
    int32_t buttonY = 0, buttonW = 0, button1X = 0, button20X = 0;
    ItemDetailPopup detailPopup;
    std::array<std::shared_ptr<Item>, kCells> cells{};
    bool spinning = false;
    int32_t stepsDone = 0, totalSteps = 0, stepTicks = 0, stepDelay = 0;
    int32_t targetCell = -1, highlightedCell = -1, selectedCell = -1;
    std::vector<std::shared_ptr<Item>> rewards;
    std::vector<WheelReward> resultRows;
    ScrollState resultScroll;
    int32_t lineCount = -1;
    // The result rows wrapped to the box, made again when the rows or the box width change.
    std::vector<std::string> resultLines;
    int32_t resultRevision = 0, wrappedRevision = -1, wrappedWidth = -1;
    bool pointerDown = false, dragging = false;
    int32_t dragStartX = 0, dragStartY = 0;
    WheelDragTarget dragTarget = WheelDragTarget::None;
    bool pending = false;
    int32_t nextRequestId = 1;
    int32_t pendingId = 0;
    uint8_t pendingAction = NONE;
    int32_t pendingCount = 0;
    // Monotonic milliseconds when the request left; 0 = none.
    int64_t sendTime = 0;
    std::shared_ptr<IvraFont> font;

    // Opens over the game screen (new interface only) and asks for the prizes.
    void show() override;
    // Reads a -48 sub-kind 7 reply after its sub-kind: u8 action, i32 id, then the body.
    void onWheelReply(Message& message);
    // Forgets everything without changing the screen.
    void hide() override;
    // Forgets everything, closes the reveal and shows the game screen.
    void close();
    void requestInfo();
    // 1 or 20.
    void requestSpin(int32_t count);
    bool sendWheelRequest(uint8_t action, int32_t count);
    void clearPending();
    bool busy() const { return spinning || pending; }

    // Ticks a step lasts with r steps still to go.
    static int32_t delayFor(int32_t remaining);
    void startSpin(int32_t stop, std::vector<std::shared_ptr<Item>> won);
    void stepSpin();
    void finishSpin();
    void resetSpin();
    void resetAll();
    // Puts the 16 prizes round the border; the centre emptied.
    void setCells(const std::vector<std::shared_ptr<Item>>& items);
    void addResultLine(WheelReward row);
    // Wrapped lines of the result box; sets the scroll up again when their number changed.
    int32_t countLines();
    void updateLayout(bool forced);
    // Top-left of a grid cell.
    int32_t cellX(int32_t cell) const { return gridX + kPitch * (cell % 5); }
    int32_t cellY(int32_t cell) const { return gridY + kPitch * (cell / 5); }
    static bool isDrawnCell(int32_t cell);
    int32_t closeW() const;
    int32_t closeH() const;
    // The close button's top-left, kept on a screen narrower or lower than the frame.
    int32_t closeX() const;
    int32_t closeY() const;

    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;

private:
    void tryClose();
    void handleTap();
    bool tapCell();
    void paintPanel(DrawContext& g);
    void paintButton(DrawContext& g, const std::string& caption, int32_t x, int32_t y, int32_t w);
    static std::shared_ptr<Item> readWheelItem(DataReader& r);
};
