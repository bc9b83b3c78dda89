#pragma once
// The welfare panel of the new interface: four tabs of rewards the server owns (gift packages to
// buy, online minutes, a weekly check-in, top-up milestones). It keeps one snapshot of the server's
// state, asks for a fresh one on each opening and replaces it with the full state every reply
// carries (-48 sub-kind 8). One request at a time, tracked by an in-memory id and given up after
// 10 s of the injected monotonic clock. A reply is read whole before anything is applied. Main
// thread only.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenBase.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/PhucLoiState.h"
#include "ui2/ScrollState.h"

class DataReader;
class DrawContext;
class Image;
class Message;

class PhucLoiPanel : public ScreenBase {
public:
    // Tab order; the wire category of a claim is the value minus one.
    enum class Category : int32_t { GoiQua = 0, Online = 1, DiemDanh = 2, MocNap = 3 };
    enum class RewardState : int32_t { Locked = 0, Claimable = 1, Claimed = 2 };
    static constexpr uint8_t ACTION_SYNC = 0, ACTION_CLAIM = 1, ACTION_PURCHASE = 2, NONE = 255;
    static constexpr int64_t kTimeoutMs = 10000;
    static constexpr int32_t kMaxOptions = 100;
    static constexpr const char* kTimeoutNotice = "Phúc lợi không phản hồi, vui lòng thử lại.";
    static const std::array<std::string, 7> dayNames;
    static const std::array<std::string, 4> tabTitles;
    static constexpr std::array<int32_t, 4> tabIconIds = {7260, 7257, 7258, 7259};
    static constexpr int32_t kRowPitch = 54, kRowHeight = 50, kSlot = 34, kSlotPitch = 36;
    static constexpr const char* kNotYet = "Chưa đủ điều kiện nhận quà này.";
    static constexpr const char* kBoughtAlready = "Bạn đã mua gói quà này rồi.";

    inline static std::shared_ptr<PhucLoiPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static PhucLoiPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    PhucLoiPanel();

    // ---- the snapshot
    std::array<RewardRow, 6> onlineRows;
    std::array<RewardRow, 7> checkInRows;
    std::array<RewardRow, 6> topUpRows;
    std::vector<GiftPackage> packages;
    std::vector<std::string> subTabNames{"Gói tân thủ", "Gói tháng", "Gói đặc biệt"};
    int32_t subTab = 0;
    std::vector<std::vector<int32_t>> packagesBySubTab;
    PhucLoiState state;
    int32_t todayIndex = -1;
    bool synced = false;

    // ---- the request in flight
    int32_t nextRequestId = 1;
    int32_t pendingRequestId = 0;
    uint8_t pendingAction = NONE;
    uint8_t pendingCategoryCode = NONE;
    int32_t pendingIndex = -1;
    bool claimedAtSend = false, boughtAtSend = false;
    // Monotonic milliseconds when it left; 0 = none.
    int64_t requestTime = 0;

    // ---- the screen
    bool isOpen = false;
    Category category = Category::GoiQua;
    ItemDetailPopup itemPopup;
    ScrollState listScroll;
    int32_t selectedRow = -1, selectedRowItem = -1, selectedPackage = -1, selectedPackageItem = -1;
    int32_t frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
    int32_t contentX = 0, contentY = 0, contentWidth = 0, contentHeight = 0;
    int32_t layoutCentreX = INT32_MIN, layoutCentreY = INT32_MIN;
    // x, y, width, height, count and item size last given to listScroll.
    std::array<int32_t, 6> listGeometry{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    bool pressed = false, dragged = false;
    int32_t pressX = 0, pressY = 0;
    // The row or package whose strip was under the press, -1 none.
    int32_t pressTarget = -1;
    // -1 undecided, -2 the list, 0 or more that row's or package's strip.
    int32_t dragTarget = -1;

    void requestSync();
    void requestClaim(uint8_t categoryCode, int32_t index);
    void requestPurchase(int32_t index);
    // The gate: the new interface on, the panel open, nothing pending. Takes the next id.
    bool beginRequest(uint8_t action, uint8_t categoryCode, int32_t index);
    void clearPending();
    // Gives up the request after 10 s with a notice; run by update.
    void checkTimeout();

    // A reply after its sub-kind: i32 id, i8 action, i8 result, then the whole state.
    void onWelfareReply(Message& message);

    static uint8_t categoryCode(Category c) { return uint8_t(int32_t(c) - 1); }
    // The claim flags and rows of a wire category: 0 online, 1 check-in, any other top-up.
    bool* claimFlagsByCode(uint8_t code, size_t& count);
    RewardRow* rowByCode(uint8_t code, int32_t index);
    bool isClaimedByCode(uint8_t code, int32_t index) const;
    bool isClaimableByCode(uint8_t code, int32_t index) const;
    RewardState rowStateByCode(uint8_t code, int32_t index) const;
    // The same for the selected category.
    bool isClaimed(int32_t index) const { return isClaimedByCode(categoryCode(category), index); }
    bool isClaimable(int32_t index) const { return isClaimableByCode(categoryCode(category), index); }
    RewardState rowState(int32_t index) const { return rowStateByCode(categoryCode(category), index); }

    bool isBought(int32_t index) const;
    // A purchase of it is in flight.
    bool isBuying(int32_t index) const;
    // The nearest earlier package of the same sub-tab, or -1.
    int32_t prerequisiteOf(int32_t index) const;
    bool canBuy(int32_t index) const;
    const std::vector<int32_t>& packagesOfSubTab(int32_t index) const;
    // "1.234.567"; the minus sign before the first group.
    static std::string formatAmount(int64_t value);

    // Opens over the game screen (new interface only) and asks for the state.
    void show() override;
    // Closes and shows the game screen.
    void close();
    // Forgets the request and closes without changing the screen.
    void reset();
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void keyPress(int32_t) override {}

    // ---- the view
    struct Rect {
        int32_t x, y, w, h;
    };
    void layout(bool force);
    Rect tabRect(int32_t index) const;
    // The close box's 20 x 20 square, kept on a screen narrower or lower than the frame.
    Rect closeRect() const;
    void configureListScroll(int32_t count, int32_t itemSize, int32_t x, int32_t y, int32_t width, int32_t height);
    void markListGeometry() { listGeometry[4] = INT32_MIN; }
    void resetPress();
    // The rows of the selected category (none for the gift tab).
    RewardRow* rowsOf(Category c, size_t& count);
    int32_t listX() const { return contentX + 42; }
    int32_t listWidth() const { return contentWidth - 58; }
    int32_t rowTop(int32_t i) const { return contentY + 4 + kRowPitch * i - listScroll.offsetY; }
    int32_t cardWidth() const { return (contentWidth - 62) / 2; }
    int32_t cardX(int32_t k) const { return k % 2 == 0 ? listX() : listX() + cardWidth() + 4; }
    int32_t cardTop(int32_t k) const { return contentY + 27 + kRowPitch * (k / 2) - listScroll.offsetY; }
    int32_t stripWidthOfRow() const { return std::min(listWidth() - 62, 178); }
    // The title of a row of the selected category; the online and top-up ones are made when a reply
    // is applied.
    const std::string& rowTitle(int32_t index) const;
    std::array<std::string, 6> onlineTitles, topUpTitles;
    void buildTitles();
    int32_t hitStrip() const;
    // The first item slot of a strip under the pointer, or -1.
    static int32_t hitItem(const std::vector<std::shared_ptr<Item>>& items, const ScrollState& strip, int32_t x, int32_t y);
    // Sets the strip up again when its geometry or item count changed, else only moves its y.
    template <class Owner>
    static void configureStrip(Owner& owner, int32_t x, int32_t y, int32_t width, int32_t height, int32_t count);
    void onTap();
    void onRowTap();
    void onGiftTap();

private:
    void send(uint8_t action, uint8_t categoryCode, int32_t index, const char* logPrefix);
    void rebuildSubTabs();
    void revealItems(const std::vector<std::shared_ptr<Item>>& items);
    void trackPress();
    void paintPanel(DrawContext& g);
    void paintRowList(DrawContext& g);
    void paintRow(DrawContext& g, RewardRow& row, int32_t i);
    void paintGiftView(DrawContext& g);
    void paintSubTabs(DrawContext& g, int32_t x, int32_t y, int32_t width);
    void paintGiftCard(DrawContext& g, GiftPackage& package, int32_t index, int32_t x, int32_t top, int32_t c);
    void paintItemStrip(DrawContext& g, const std::vector<std::shared_ptr<Item>>& items, const ScrollState& strip,
                        int32_t x, int32_t y, int32_t width, const Rect& area, int32_t highlighted);
    void paintButton(DrawContext& g, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& label,
                     bool disabled, bool dimmed, bool noPress);
    static void drawStretchButton(DrawContext& g, const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                                  const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t width);
    static void clipToIntersection(DrawContext& g, const Rect& a, const Rect& b);
    static void warnMissing(const char* role);
};
