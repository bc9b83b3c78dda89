/*
 * Opens, lays out and closes the auction window and turns pointer, wheel and key input into its
 * actions. update() does the layout first, then the game underneath, the request and listing
 * clocks and the scroll motion. updateKey() hands input to the post form, then the item popup,
 * then the list, where tapDispatch() and onListTap() turn a tap into a view change, a request or a
 * question. The answer to a question comes back through onAction(), which runs the stored
 * confirmAction. Changes of view or layout reset scrollGeometry, so that setScrollContent()
 * configures the scroller again.
 */
#include "ui2/AuctionPanel.h"

#include <algorithm>
#include <cstdlib>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "game/GameScr.h"
#include "host/Clock.h"
#include "host/Services.h"
#include "media/Image.h"
#include "net/GameSession.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/IvraSkin.h"

AuctionPanel& AuctionPanel::getInstance() {
    if (!instance) instance = std::make_shared<AuctionPanel>();
    return *instance;
}

AuctionPanel::AuctionPanel()
    : request({.storageKey = "IvraAuctionRequest",
               .match = TrackedRequest::Match::IdAndKind,
               .restart = TrackedRequest::Restart::Missing,
               .maySend = [] { return GameCanvas::isNewInterface; },
               .afterResend = {},
               .buildFailurePrefix = "Auction request: ",
               .sendFailurePrefix = "Auction request: "}) {
    // No real geometry holds INT32_MIN, so the first setScrollContent() sees a difference and
    // configures the scroller.
    scrollGeometry.fill(INT32_MIN);
    for (TextInput& input : postInputs) {
        input.setInputMode(TextInput::INPUT_NUMBER);
        input.maxLength = 10;
        input.skinned = true;
        input.title.clear();
        input.placeholder.clear();
        input.backdropImage = nullptr;
        input.textColour = input.caretColour = 0x4A2C19;
        input.fontSize = 8;
        input.marginLeft = 5;
        input.textOffsetY = -2;
    }
}

bool AuctionPanel::isCurrent() const { return GameCanvas::currentScreen.get() == this; }

void AuctionPanel::loadImages() {
    if (imagesLoaded) return;
    // Set before loading, so the images are asked for once; layoutPanel() and tabRect() use
    // fallback sizes where one is null.
    imagesLoaded = true;
    IvraSkin::ensureLoaded();
    imgPanel = IvraImages::getImage("72.png");
    imgClose = IvraImages::getImage("65.png");
    imgHeader = IvraImages::getImage("46f.png");
    imgTabActive = IvraImages::getImage("75.png");
    imgTabInactive = IvraImages::getImage("74.png");
    imgOverlay = IvraImages::getImage("13.png");
    imgCheck = IvraImages::getImage("bgcheckbox.png");
    imgChecked = IvraImages::getImage("bgcheckboxchecked.png");
    imgInput = IvraImages::getImage("input.png");
    imgInputFocused = IvraImages::getImage("input-f.png");
    for (size_t i = 0; i < tabIcons.size(); ++i) tabIcons[i] = IvraImages::getImage(tabIconNames[i]);
}

// ---- lifecycle ------------------------------------------------------------------------------------

void AuctionPanel::openPanel() {
    if (!GameCanvas::isNewInterface) return;
    requestAuctionData();
    GameCanvas::currentScreen = shared_from_this();
    show();
}

void AuctionPanel::show() {
    if (!GameCanvas::isNewInterface) return;
    loadImages();
    shown = true;
    // Restarts the clock base, so the time the panel was closed is not taken off the listings in
    // one jump on the first tick.
    lastTickMs = host::clock().monotonicMillis();
    GameScr::isLoadingMap = true;
    detailPopup.close();
    detailListingId = -1;
    // Forced because the images may have just loaded: the window size can differ although the
    // screen centre has not moved.
    layoutPanel(true);
    ScreenBase::show();
}

// Resets the view but keeps the listings, dataReady and a pending request; resetPanel() is the one
// that drops those. Showing the game screen comes last, once the panel's own state is cleared.
void AuctionPanel::closePanel() {
    confirmAction = nullptr;
    confirmListingId = -1;
    shown = false;
    closePostForm();
    mineView = false;
    detailPopup.close();
    detailListingId = -1;
    invalidateScroll();
    selectedRow = -1;
    joinedFilter = false;
    scrollToTop();
    GameScr::getInstance().show();
}

void AuctionPanel::resetPanel() {
    shown = false;
    resetAuctionRequests();
    closePostForm();
    joinedFilter = false;
    selectedRow = -1;
    listings.clear();
    scrollToTop();
    invalidateScroll();
    detailPopup.close();
    detailListingId = -1;
}

// Runs after readSnapshot() has replaced the listings, so popup and question are looked up again
// by id, not by row or pointer. Once an answer was taken, confirmListingId is already -1 and the
// early return leaves a wait dialog alone.
void AuctionPanel::rematchListing() {
    if (detailPopup.isOpen() && !findListing(detailListingId)) {
        detailPopup.close();
        detailListingId = -1;
    }
    if (confirmListingId < 0) return;
    // The question holds the figures it was asked with: a listing that left or changed them is not
    // acted on.
    const AuctionListing* now = findListing(confirmListingId);
    // Equal figures keep the question open. If another player's bid moves the current price from 8
    // to 10, the text and the captured amount are stale and the question is withdrawn.
    if (now && confirmAction && figuresOf(*now) == confirmFigures)
        return;
    const bool asking = confirmAction != nullptr;
    confirmAction = nullptr;
    confirmListingId = -1;
    if (asking && GameCanvas::currentDialog) {
        GameCanvas::endDialog();
        showAuctionNotice("Phiên đấu giá đã thay đổi, hãy xem lại.");
    }
}

// ---- layout ---------------------------------------------------------------------------------------

void AuctionPanel::layoutPanel(bool force) {
    const int32_t cx = GameCanvas::halfWidth, cy = GameCanvas::halfHeight;
    if (!force && cx == lastCentreX && cy == lastCentreY) return;
    lastCentreX = cx;
    lastCentreY = cy;
    panelW = imgPanel ? imgPanel->getWidth() : kFallbackWidth;
    panelH = imgPanel ? imgPanel->getHeight() : kFallbackHeight;
    // With the fallback size 370 x 180 and the centre at (240, 160), the content is 352 x 141 at
    // (74, 91), the panel origin is (65, 62) and viewport() gives 294 x 81 at (116, 117).
    contentH = panelH - 39;
    contentW = panelW - 18;
    contentY = cy - panelH / 2 + 21;
    contentX = cx - panelW / 2 + 19;
    panelX = cx - panelW / 2 + 10;
    panelY = cy - panelH / 2 - 8;
    invalidateScroll();
}

IntRect AuctionPanel::tabRect(int32_t tab) const {
    const int32_t activeW = imgTabActive ? imgTabActive->getWidth() : 82;
    const int32_t activeH = imgTabActive ? imgTabActive->getHeight() : 34;
    const bool active = tab == int32_t(currentTab);
    const int32_t w = active ? activeW : imgTabInactive ? imgTabInactive->getWidth() : 38;
    const int32_t h = active ? activeH : imgTabInactive ? imgTabInactive->getHeight() : 34;
    // The right edge stays at panelX + 40 whatever the width, so the active tab grows to the left.
    // The step uses the active height for each tab, so switching tabs does not move the others:
    // with height 34 the tops lie 44 apart.
    return IntRect(panelX - w + 40, panelY + 55 + tab * (activeH + 10), w, h);
}

// Zero or negative: a window whose right edge is at 365 on a screen 360 wide gives -5.
int32_t AuctionPanel::closeShift() const { return std::min(0, GameCanvas::width - (panelX + panelW)); }

IntRect AuctionPanel::closeArea() const {
    const int32_t right = panelX + panelW + closeShift();
    return postFormOpen ? IntRect(right - 24, panelY - 2, 24, 24) : IntRect(right - 22, panelY - 2, 20, 20);
}

IntRect AuctionPanel::viewport() const { return IntRect(contentX + 42, contentY + 26, contentW - 58, contentH - 60); }

void AuctionPanel::invalidateScroll() { scrollGeometry.fill(INT32_MIN); }

void AuctionPanel::scrollToTop() {
    scroll.targetY = scroll.offsetY = 0;
    scroll.fling = 0;
}

void AuctionPanel::setScrollContent() {
    const IntRect v = viewport();
    const std::array<int32_t, 6> now = {int32_t(shownRows().size()), kRowHeight, v.x, v.y, v.w, v.h};
    if (now == scrollGeometry) return;
    scrollGeometry = now;
    scroll.configure(now[0], kRowPitch, v.x, v.y, v.w, v.h, true, 1);
    // The new list may be shorter than the old one, so a target past its end is pulled back into
    // range.
    scroll.targetY = std::clamp(scroll.targetY, 0, scroll.maxY);
}

ActionButtonLayout AuctionPanel::buttonLayout(const AuctionListing& listing, AuctionListingState state, int32_t rowY,
                                              int32_t rowH, int32_t columnX, int32_t columnW) const {
    ActionButtonLayout b;
    b.buttonX = columnX + (columnW - 40) / 2;
    // The second button needs a running auction of another player that has a buy-out price. In a
    // row of 38 the buttons then start 3 and 22 below the row top; a single button starts at 12.
    if (!listing.isMine && listing.hasBuyout() && state == AuctionListingState::Bidding) {
        const int32_t top = rowY + (rowH - 35) / 2;
        b.hasBuyout = true;
        b.button1Y = top + 2;
        b.button2Y = top + 21;
    } else {
        b.button1Y = rowY + (rowH - 16) / 2 + 1;
    }
    return b;
}

// ---- update and input -----------------------------------------------------------------------------

void AuctionPanel::update() {
    guard::run("-upd-daugia", [&] {
        if (!GameCanvas::isNewInterface) {
            closePanel();
            return;
        }
        layoutPanel(false);
        // The game goes on under the window, so its update is driven from here while this screen
        // is current.
        GameScr::getInstance().update();
        tickAuctionRequests();
        if (postFormOpen) updatePostInputs();
        tickListingClocks();
        scroll.updateMotion();
    });
}

void AuctionPanel::keyPress(int32_t keyCode) {
    if (!GameCanvas::isNewInterface || !shown || !postFormOpen) return;
    for (TextInput& input : postInputs) {
        if (input.focused) {
            input.keyPressed(keyCode);
            return;
        }
    }
}

// Closes one layer per press: the post form, else the popup, else the whole panel. The keys are
// cleared first so that the same press does not close the next layer too.
void AuctionPanel::handleBackKey() {
    const size_t select = Main::isPC ? 25 : 5;
    GameCanvas::keysPressed[select] = false;
    GameCanvas::keysPressed[4] = false;
    if (postFormOpen) {
        closePostForm();
    } else if (detailPopup.isOpen()) {
        detailPopup.close();
        detailListingId = -1;
    } else {
        closePanel();
    }
}

void AuctionPanel::updateKey() {
    if (!GameCanvas::isNewInterface) {
        GameCanvas::clearPointer();
        GameCanvas::clearKeysPressed();
        return;
    }
    // An open dialog or menu comes first; the keys and the pointer are left uncleared for it.
    if (!shown || GameCanvas::currentDialog || GameCanvas::menu->showing) return;
    const bool done = guard::run("-key-daugia", [&] {
        const size_t select = Main::isPC ? 25 : 5;
        if (GameCanvas::keysPressed[select] || GameCanvas::keysPressed[4]) {
            handleBackKey();
            return;
        }
        if (postFormOpen) {
            postFormInput();
            return;
        }
        // A pointer event the popup does not take falls through, so that tapDispatch() can close
        // the popup on a tap outside it.
        if (detailPopup.isOpen() && detailPopup.handlePointer()) {
            tracking = dragging = false;
            if (GameCanvas::pressValid) GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
            return;
        }
        // Remembers where the press began. More than 4 pixels of vertical movement make it a drag:
        // from y 100, 104 is still a tap and 105 is not. Sideways movement does not count.
        if (GameCanvas::pointerDown) {
            if (!tracking) {
                tracking = true;
                pressX = GameCanvas::pointerX;
                pressY = GameCanvas::pointerY;
            } else if (!dragging && std::abs(GameCanvas::pointerY - pressY) > 4) {
                dragging = true;
            }
        }
        setScrollContent();
        const IntRect v = viewport();
        IvraItemGrid::handleWheel(&scroll, v.x, v.y, v.w, v.h);
        // The list follows the pointer; the tap stays for the dispatch below.
        const bool release = GameCanvas::releasePending;
        scroll.handlePointer();
        GameCanvas::releasePending = release;
        if (GameCanvas::pressValid && GameCanvas::releasePending) {
            if (!dragging) tapDispatch();
            tracking = dragging = false;
            GameCanvas::clearPointer();
        }
        // Also ends a press that was released without a valid tap, so the next press starts from
        // its own position.
        if (!GameCanvas::pointerDown) tracking = dragging = false;
        GameCanvas::clearKeysPressed();
    });
    // The keys are cleared here as well when the guarded body did not complete, so they do not
    // stay set for the next call.
    if (!done) GameCanvas::clearKeysPressed();
}

void AuctionPanel::tapDispatch() {
    const auto in = [](const IntRect& r) { return GameCanvas::isPointerIn(r.x, r.y, r.w, r.h); };
    if (detailPopup.isOpen()) {
        if (!in(IntRect(detailPopup.x, detailPopup.y, detailPopup.width, detailPopup.height))) {
            detailPopup.close();
            detailListingId = -1;
            GameCanvas::clearPointer();
            GameCanvas::clearKeysPressed();
        }
        return;
    }
    if (in(closeArea())) {
        closePanel();
        return;
    }
    const int32_t bar = barY();
    // The bar's buttons from right to left: refresh, post, own listings. Refresh is untracked and
    // may be sent while a request is pending; the post form needs a snapshot and no pending
    // request.
    if (in(IntRect(panelX + panelW - 72, bar, 58, 18))) {
        requestAuctionData();
        return;
    }
    if (in(IntRect(panelX + panelW - 137, bar, 60, 18))) {
        if (!isPending() && dataReady) openPostForm();
        return;
    }
    if (in(IntRect(panelX + panelW - 207, bar, 65, 18))) {
        // The own listings start unfiltered, because filterInto() would otherwise apply the joined
        // filter to them as well.
        joinedFilter = false;
        mineView = !mineView;
        scrollToTop();
        invalidateScroll();
        return;
    }
    if (in(IntRect(panelX + 50, panelY + panelH - 44, 90, 20))) {
        joinedFilter = !joinedFilter;
        invalidateScroll();
        scrollToTop();
        return;
    }
    for (int32_t tab = 0; tab < 3; ++tab) {
        if (!in(tabRect(tab))) continue;
        currentTab = AuctionTab(tab);
        mineView = false;
        invalidateScroll();
        scrollToTop();
        return;
    }
    onListTap();
}

bool AuctionPanel::onListTap() {
    const IntRect v = viewport();
    if (!GameCanvas::isPointerIn(v.x, v.y, v.w, v.h)) return false;
    // The pointers lead into listings and are valid until that vector changes, hence the copies
    // made before an action runs.
    const std::vector<const AuctionListing*> rows = filterListings(currentTab);
    const int32_t right = v.x + v.w;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 0 has its top at contentY + 26, the top of the viewport. Unscrolled, row 2 has its
        // bottom at contentY + 146 and its top at contentY + 108.
        const int32_t bottom = contentY + 64 + kRowPitch * int32_t(i) - scroll.offsetY;
        const int32_t top = bottom - kRowHeight;
        if (top >= v.y + v.h || bottom < v.y) continue;
        const AuctionListing& l = *rows[i];
        // A row that is counting down to its removal takes no taps.
        if (l.isRemoving) continue;
        const AuctionListingState state = l.state();
        const ActionButtonLayout b = buttonLayout(l, state, top, kRowHeight, right - 46, 44);
        if (GameCanvas::isPointerIn(b.buttonX, b.button1Y, 40, 16)) {
            // Copied: the action may replace the listings.
            const AuctionListing chosen = l;
            if (chosen.isMine) askCancel(chosen);
            else tryBid(chosen, state);
            return true;
        }
        if (b.hasBuyout && GameCanvas::isPointerIn(b.buttonX, b.button2Y, 40, 16)) {
            const AuctionListing chosen = l;
            tryBuyout(chosen);
            return true;
        }
        if (GameCanvas::isPointerIn(v.x + 4, top + 2, 34, 34)) {
            selectedRow = int32_t(i);
            // The id is kept besides the row index because a new snapshot or filter can reorder
            // the rows; rematchListing() follows the id.
            detailListingId = l.listingId;
            detailPopup.show(l.item, v.x + 4, top + 2, 34, 34);
            return true;
        }
    }
    return false;
}

void AuctionPanel::onAction(int32_t actionId, const std::any& argument) {
    if (!GameCanvas::isNewInterface || !shown) return;
    switch (actionId) {
        case PERFORM_CONFIRM: {
            // Moved out and cleared before it runs, so the action can set up a new question
            // without having it wiped afterwards.
            std::function<void()> taken = std::move(confirmAction);
            confirmAction = nullptr;
            confirmListingId = -1;
            GameCanvas::endDialog();
            // Runs after endDialog(), since the action may open the wait dialog, which would
            // otherwise be closed at once.
            if (taken && !isPending()) taken();
            break;
        }
        case PERFORM_CANCEL:
            confirmAction = nullptr;
            confirmListingId = -1;
            GameCanvas::endDialog();
            break;
        case PERFORM_PICK:
            // The pointer form of any_cast gives null for an argument of another type, which is
            // then ignored instead of throwing.
            if (const auto* slot = std::any_cast<int32_t>(&argument)) pickItem(*slot);
            break;
        default: break;
    }
}
