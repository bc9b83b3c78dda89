#pragma once
// The auction of the new interface: players sell bag items to each other for gold bars (the bag item
// of template 457). The server owns the listings; the panel holds its last snapshot (listings,
// usable gold bars, fees and limits, which bag places may be offered), counts the listings' clocks
// down, asks for a new snapshot every 10 s while it is shown, and turns the player's confirmed
// actions (post, cancel, bid or buy out) into one tracked request at a time over command -48
// sub-kind 10, re-sent byte for byte every 15 s until its result arrives. A modal screen over the
// running, dimmed game screen: market tabs, the list of listings with their row buttons, the own
// listings, the post form. A singleton made on first use; it does nothing while the new interface
// is off. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/IntRect.h"
#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "ui2/ActionButtonLayout.h"
#include "ui2/AuctionListing.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/ScrollState.h"
#include "ui2/TrackedRequest.h"

class DataReader;
class DataWriter;
class DrawContext;
class Image;
class Item;
class Message;

class AuctionPanel : public ScreenBase, public ActionHandler {
public:
    inline static std::shared_ptr<AuctionPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static AuctionPanel& getInstance();
    // Drops the singleton (the process resets).
    static void resetState() { instance.reset(); }

    // ---- protocol ----
    static constexpr int32_t kGoldBar = 457;
    static constexpr int32_t ACTION_DATA = 0, ACTION_POST = 12, ACTION_CANCEL = 13, ACTION_BID = 14;
    static constexpr int32_t kMaxRules = 256;
    static constexpr int64_t kRefreshMs = 10000;
    // The listener's actions: the dialog's "Xác nhận" and "Hủy", an item of the post form's pick list.
    static constexpr int32_t PERFORM_CONFIRM = 20, PERFORM_CANCEL = 21, PERFORM_PICK = 22;
    // The window's size while "72.png" is missing.
    static constexpr int32_t kFallbackWidth = 370, kFallbackHeight = 180;
    static constexpr int32_t kRowHeight = 38, kRowPitch = 41;
    inline static const std::array<std::string, 3> tabCaptions = {"Bang hội", "Thế giới", "Sự kiện"};
    inline static const std::array<std::string, 3> tabIconNames = {"auction_tab_clan.png", "auction_tab_world.png",
                                                                   "auction_tab_event.png"};
    inline static const std::array<std::string, 5> postLabels = {"Số lượng", "Giá đầu (thỏi vàng)", "Bước giá",
                                                                 "Mua đứt (0 = tắt)", "Thời hạn (phút)"};

    AuctionPanel();

    // ---- the last snapshot ----
    int64_t usableGold = 0;
    int32_t listingFeePercent = 0, saleFeePercent = 0, minDurationMinutes = 0, maxDurationMinutes = 0,
            maxListings = 0;
    // Bag place -> why it may not be offered; empty: it may.
    std::map<int32_t, std::string> bagRules;
    // Bag place -> item signature when the snapshot arrived, and of the places offered in the pick list.
    std::map<int32_t, std::string> bagSignatures, offeredSignatures;
    std::vector<AuctionListing> listings;
    // A snapshot arrived and the server speaks this auction's protocol.
    bool dataReady = false;
    bool oldServerNoticeShown = false;

    // ---- requests and clocks (the injected monotonic clock, in ms) ----
    TrackedRequest request;
    int64_t lastRefreshMs = 0, lastTickMs = 0;

    // ---- the window ----
    bool shown = false;
    bool mineView = false, joinedFilter = false;
    AuctionTab currentTab = AuctionTab::BangHoi;
    // What "Xác nhận" in the open confirmation dialog runs, and the listing it was asked for (-1
    // none) with the figures the question was made from.
    std::function<void()> confirmAction;
    int32_t confirmListingId = -1;
    std::string confirmFigures;
    ItemDetailPopup detailPopup;
    // The listing whose item the popup shows.
    int32_t detailListingId = -1;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t contentX = 0, contentY = 0, contentW = 0, contentH = 0;
    bool tracking = false, dragging = false;
    int32_t pressX = 0, pressY = 0;
    int32_t lastCentreX = INT32_MIN, lastCentreY = INT32_MIN;

    // ---- the list ----
    ScrollState scroll;
    // Index in the filtered list of the row whose item was tapped last; -1 none.
    int32_t selectedRow = -1;
    // Count, row height, x, y, w, h last given to scroll; INT32_MIN: given again.
    std::array<int32_t, 6> scrollGeometry{};

    // ---- the post form ----
    bool postFormOpen = false;
    int32_t selectedBagIndex = -1;
    std::optional<std::string> selectedSignature;
    std::array<TextInput, 5> postInputs;

    // ---- entry points ----
    // New interface only: asks for a snapshot, becomes the current screen and shows.
    void openPanel();
    void show() override;
    void closePanel();
    // After a lost connection or when the interface is left: the request and the bag data are
    // forgotten, the listings emptied; the counter stays.
    void resetPanel();
    void update() override;
    void updateKey() override;
    void keyPress(int32_t keyCode) override;
    void paint(DrawContext& g) override;
    // The window alone, without the game screen under it.
    void paintPanel(DrawContext& g);
    void onAction(int32_t actionId, const std::any& argument) override;
    // A reply of sub-kind 10 (the sub-kind read).
    void onAuctionMessage(Message& message);

    // ---- data and requests ----
    // The untracked data request (action 0).
    void requestAuctionData();
    // A tracked request, refused with a notice while one is pending, before the first snapshot or
    // without a connection.
    void startAuctionRequest(int32_t action, const TrackedRequest::Payload& payload);
    void tickAuctionRequests();
    void tickListingClocks();
    void resetAuctionRequests();
    std::vector<const AuctionListing*> filterListings(AuctionTab tab) const;
    const AuctionListing* findListing(int32_t listingId) const;
    bool isPending() const { return request.isPending(); }
    // The message dialog while the panel is shown, else the game screen's notice box.
    void showAuctionNotice(const std::string& text) const;
    // Gold bars in decimal with "." between groups of three.
    static std::string priceText(int64_t value);
    // "45s", "2'", "1h", "1h1'".
    static std::string timeText(double seconds);
    // The sum of the own bag's gold-bar quantities.
    static int64_t countBagGoldBars();
    // The listing fee of a start price: the percentage rounded up, at least 1; none on overflow.
    static std::optional<int64_t> listingFeeFor(int64_t startPrice, int32_t percent);

    // ---- bidding, buy-out and cancelling ----
    void tryBid(const AuctionListing& listing, AuctionListingState state);
    void tryBuyout(const AuctionListing& listing);
    void confirmBid(const AuctionListing& listing, int64_t amount, bool isBuyout);
    void askCancel(const AuctionListing& listing);
    // Opens the two-button question unless a request is pending or no snapshot is there.
    void askConfirm(const std::string& text, std::function<void()> action, const AuctionListing* about = nullptr);

    // ---- layout and the list ----
    void layoutPanel(bool force);
    IntRect tabRect(int32_t tab) const;
    IntRect viewport() const;
    int32_t barY() const { return panelY + panelH - 40; }
    // How far the close button moves left so that it stays on a screen narrower than the window
    // (0 when the window fits).
    int32_t closeShift() const;
    // The close button's tap area: 20 x 20 in the list view, 24 x 24 in the post form.
    IntRect closeArea() const;
    ActionButtonLayout buttonLayout(const AuctionListing& listing, AuctionListingState state, int32_t rowY,
                                    int32_t rowH, int32_t columnX, int32_t columnW) const;
    void setScrollContent();
    void invalidateScroll();
    void scrollToTop();
    // The list's share of a tap; true when it was taken.
    bool onListTap();

    // ---- the post form ----
    void openPostForm();
    void closePostForm();
    void unfocusInputs();
    IntRect postInputRect(int32_t i) const;
    void updatePostInputs();
    void postFormInput();
    void openPickList();
    // The bag data's rule for a slot: none known asks for the data again, a refusal is shown;
    // true when the slot may be posted.
    bool bagRuleAllows(int32_t slot);
    void pickItem(int32_t slot);
    void submitPost();

private:
    void loadImages();
    bool isCurrent() const;
    void readResult(DataReader& r);
    void readSnapshot(DataReader& r);
    // After a snapshot: the popup and the question follow their listing by id, or close.
    void rematchListing();
    // What a question about the listing was made from.
    static std::string figuresOf(const AuctionListing& listing);
    void tapDispatch();
    void handleBackKey();

    // ---- paint ----
    void paintTabs(DrawContext& g);
    void paintBottomBar(DrawContext& g);
    void paintFooter(DrawContext& g);
    void paintList(DrawContext& g);
    void paintRow(DrawContext& g, const AuctionListing& listing, int32_t index, int32_t rowTop, const IntRect& view);
    void paintPostForm(DrawContext& g);
    void drawButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view caption,
                    bool disabled, bool overlaid);
    void drawBox(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h,
                 const char* name);
    void drawImage(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t anchor,
                   const char* name);

    // filterListings (currentTab) into a kept list, for the paint and the input of every frame.
    const std::vector<const AuctionListing*>& shownRows();
    void filterInto(AuctionTab tab, std::vector<const AuctionListing*>& out) const;
    std::vector<const AuctionListing*> rowsScratch;
    std::string lineScratch;

    bool imagesLoaded = false;
    std::shared_ptr<Image> imgPanel, imgClose, imgHeader, imgTabActive, imgTabInactive, imgOverlay, imgCheck,
        imgChecked, imgInput, imgInputFocused;
    std::array<std::shared_ptr<Image>, 3> tabIcons{};
};
