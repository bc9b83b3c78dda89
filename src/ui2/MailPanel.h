#pragma once
// The mailbox of the new interface: a modal panel over the running, dimmed game screen with two
// side tabs. "Hòm Thư" lists the received and the sent mails, reads the selected one (body, items
// to claim) and claims and deletes mails; "Gửi Thư" is the send form: recipient, subject, body, up
// to 10 whole stacks of the own bag as attachments and the server's fee, sent after a
// confirmation. It talks to the server over command -48 sub-kind 6: untracked requests (the
// mailbox state, a mail read) and tracked ones (send, claim, delete, claim several) through one
// TrackedRequest. The mailbox state replaces both lists whole, and is applied only when it was
// read whole. Attachments are bag places, known by index and item signature, checked again before
// the dialog and on confirmation. A singleton made on first use; every entry point does nothing
// while the new interface is off. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/IntRect.h"
#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "ui2/ItemDetailPopup.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/MailDragArea.h"
#include "ui2/MailEntry.h"
#include "ui2/ScrollState.h"
#include "ui2/SendMailLayout.h"
#include "ui2/TrackedRequest.h"

class DataReader;
class DataWriter;
class DrawContext;
class Image;
class Item;
class Message;

class MailPanel : public ScreenBase, public ActionHandler {
public:
    inline static std::shared_ptr<MailPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static MailPanel& getInstance();
    // Drops the singleton (the process resets).
    static void resetState() { instance.reset(); }

    // ---- limits, request kinds and actions ----
    static constexpr int32_t kMaxMails = 50, kMaxItems = 10, kMaxEntries = 256, kAttachments = 10;
    static constexpr int32_t KIND_STATE = 0, KIND_READ = 4, KIND_SEND = 11, KIND_CLAIM = 12, KIND_DELETE = 13,
                             KIND_CLAIM_ALL = 15;
    static constexpr int32_t ACTION_TOGGLE = 2003, ACTION_CONFIRM = 2004, ACTION_CANCEL = 2005;
    static constexpr int64_t kDefaultFee = 20000000;
    static constexpr int32_t kRowHeight = 27, kSlot = 34, kSlotPitch = 37, kLineHeight = 10;
    static constexpr int32_t kRecipientMax = 20, kSubjectMax = 100, kBodyMax = 500;
    // Separates the parts of a form snapshot: a control character no input takes.
    static constexpr char kSnapshotSeparator = '\x1F';
    // The panel's size while "72.png" is missing.
    static constexpr int32_t kFallbackWidth = 450, kFallbackHeight = 260;

    inline static const std::array<std::string, 2> sideTabLabels = {"Hòm Thư", "Gửi Thư"};
    static constexpr std::array<int32_t, 2> sideTabIcons = {7239, 7240};
    inline static const std::array<std::string, 2> listTabLabels = {"Danh sách thư", "Thư đã gửi"};

    MailPanel();

    // ---- mailbox state ----
    // 0 "Hòm Thư", 1 "Gửi Thư"; 0 the received list, 1 the sent list.
    int32_t sideTab = 0, listTab = 0;
    std::vector<MailEntry> received, sent;
    // Index into the current list; -1 none.
    int32_t selectedMail = -1;
    // Tapped slot of the reading pane's item strip; -1 none.
    int32_t selectedItem = -1;
    bool selectAll = false;
    // A mailbox state was applied since the last reset.
    bool loaded = false;
    ScrollState listScroll, bodyScroll, stripScroll;
    // The reading pane's item detail (188 high).
    ItemDetailPopup itemPopup;

    // ---- layout (recomputed when the canvas centre moves) ----
    int32_t panelW = 0, panelH = 0, left = 0, top = 0;
    IntRect panelRect, listTabBar, mailListRect, paneRect, bodyRect, claimButton, deleteButton, checkAllBox,
        deleteCheckedButton, claimAllButton, closeRect;
    int32_t layoutCentreX = INT32_MIN, layoutCentreY = INT32_MIN;
    // The count the mail list scroll was last configured for.
    int32_t listedCount = -1;

    // ---- reading cache (rebuilt when one of its three keys changes) ----
    int32_t cachedMail = INT32_MIN, cachedTab = INT32_MIN, cachedItemCount = INT32_MIN;
    std::vector<std::string> bodyLines;
    std::string senderLine, subjectLine;

    // ---- drag tracking ----
    bool tracking = false, draggingArea = false;
    int32_t trackX = 0, trackY = 0;
    MailDragArea dragArea = MailDragArea::None;

    // ---- send form ----
    TextInput recipientInput, subjectInput, bodyInput;
    // Kept packed from slot 0: the item, its bag index (-1 empty) and its signature when attached.
    std::array<std::shared_ptr<Item>, kAttachments> attachments{};
    std::array<int32_t, kAttachments> attachmentIndex{};
    std::array<std::string, kAttachments> attachmentSignature{};
    int32_t selectedAttachment = -1;
    ScrollState attachmentScroll, bagScroll;
    IvraItemGrid::Layout bagLayout;
    int32_t tappedBagIndex = -1;
    // A tapped bag item with "Chọn" / "Bỏ chọn" (its first command), its bag index and the
    // signature it was shown with.
    ItemDetailPopup inventoryPopup;
    int32_t inventoryBagIndex = -1;
    std::string inventorySignature;
    // A tapped attachment with "Bỏ đính kèm" (its first command) and its slot.
    ItemDetailPopup attachmentPreview;
    int32_t previewSlot = -1;
    // Bag index -> signature of the item the server lets go by mail; an empty one: not sendable.
    std::map<int32_t, std::string> sendableItems;
    // Runs the confirmed send (the dialog's "Xác nhận").
    std::function<void()> pendingConfirmation;
    // Gold fee of one mail, replaced by each mailbox state.
    int64_t fee = kDefaultFee;
    SendMailLayout sendLayout;
    // The form column's x.
    int32_t formX = 0;
    bool stripConfigured = false;

    // ---- requests ----
    TrackedRequest request;
    // formSnapshot() when the pending request was built.
    std::string snapshotAtSend;

    // ---- entry points ----
    // New interface only: asks for the mailbox, becomes the current screen and shows.
    void open();
    // New interface only: no refresh request on leaving, a forced layout, then current.
    void show() override;
    // List tab and side tab 0, the send tab's popups closed, back to the game screen.
    void close();
    // Drops all state but the request counter and the fee (interface left, connection lost).
    void reset();
    void update() override;
    // Keys, pointer and drags (the Part's updateKeys).
    void updateKey() override;
    // To the first focused input of the send tab.
    void keyPress(int32_t keyCode) override;
    void paint(DrawContext& g) override;
    // The screen dimmed and the panel over it (paint's part after the game screen).
    void paintPanel(DrawContext& g);
    // 2004 confirm send, 2005 cancel it, 2003 toggle an attachment.
    void onAction(int32_t actionId, const std::any& argument) override;
    // The head of a reply of sub-kind 6 has been read; reads the rest.
    void onMailMessage(Message& message);
    // The own bag was reloaded or one of its places changed (-36): the inventory popup follows.
    void bagChanged();
    // The message dialog, unless the text is empty.
    static void notify(const std::string& text);
    std::vector<MailEntry>& currentList() { return listTab == 0 ? received : sent; }
    // A list tab's label with its count, composed again only when the count changed.
    const std::string& tabLabel(int32_t tab);
    const MailEntry* selectedEntry();

    // ---- layout, update and input ----
    void layout(bool force);
    IntRect stripRect() const;
    IntRect sideTabRect(int32_t tab) const;
    void resetListView();
    void updateListScroll();
    void trackDrag();
    MailDragArea dragAreaAt() const;
    void resetDrag();
    bool handleTap();
    bool tapSideTabs();
    // The strip slot under the pointer (slot i at x + 37i - offset, counted only where it overlaps
    // the strip), or -1.
    static int32_t stripSlotAt(const IntRect& strip, int32_t offset, int32_t count);
    bool hasTappableItems(const MailEntry& mail) const;
    void claimAll();
    void updateDetailCache(const MailEntry& mail);
    // The text, or its first count characters and "..." when wider than width in the current font.
    static std::string ellipsize(const std::string& text, int32_t width, int32_t count);
    // A tap for an open popup: false while it shows nothing; a tap on one of its commands performs
    // it; a tap inside it is used (insideUsed) or left to the next test; otherwise it closes,
    // onClose runs and the tap is used.
    bool tapPopup(ItemDetailPopup& popup, bool insideUsed, const std::function<void()>& onClose);
    void closeSendPopups();

    // ---- send form ----
    void makeTextInput(TextInput& input, int32_t maxLength, bool multiLine);
    void clearSendForm();
    void placeInputs();
    void layoutBagGrid();
    IntRect bagView() const;
    bool handleSendTap();
    void showInventoryItem(const std::shared_ptr<Item>& item, int32_t x, int32_t y, int32_t w, int32_t h);
    void showAttachmentPreview(int32_t slot, int32_t x, int32_t y);
    void makePopupCommand(ItemDetailPopup& popup, const std::string& caption, int32_t action, std::any argument,
                          int32_t w, int32_t h);
    void toggleAttachment(const std::any& argument);
    void removeAttachment(int32_t slot);
    bool isSendable(const std::shared_ptr<Item>& item) const;
    // The bag place holds an attachment: by its index and the signature it was attached with.
    bool isAttached(int32_t bagIndex, const std::shared_ptr<Item>& item) const;
    int32_t slotOfBagIndex(int32_t bagIndex) const;
    // Every attachment's bag place still holds the item it was attached with.
    bool attachmentsMatchBag() const;
    void confirmSend();
    // "templateId:quantity:True|False" then "|optionId:parameter" per option; empty when the item,
    // its template, an option or an option's template is missing.
    static std::string itemSignature(const Item* item);
    std::string formSnapshot() const;

    // ---- protocol ----
    // Kinds 0 and 4 untracked, 12 tracked; other kinds do nothing.
    void requestMail(int32_t kind, int32_t mailId);
    // A tracked request, refused while one is pending, before the first state or without a
    // connection.
    void sendRequest(int32_t kind, const TrackedRequest::Payload& payload);
    // Kinds 13 and 15 with 1 to 50 ids; otherwise nothing.
    void sendIdList(int32_t kind, const std::vector<int32_t>& ids);
    int32_t nextRequestId() { return request.nextId(); }
    static void readMailList(DataReader& r, std::vector<MailEntry>& list);
    // i16 template, i32 quantity, bool locked, u8 n, n x (i32 option, i32 parameter); an unknown
    // option is skipped.
    static std::shared_ptr<Item> readItem(DataReader& r);

private:
    void loadImages();
    void applyResult(DataReader& r);
    void applyState(DataReader& r);
    void tapMailRow();
    bool isCurrent() const;

    // ---- paint ----
    void paintSideTabs(DrawContext& g);
    void paintList(DrawContext& g);
    void paintDetail(DrawContext& g);
    void paintItemStrip(DrawContext& g, const IntRect& strip, int32_t offset,
                        std::span<const std::shared_ptr<Item>> items, int32_t selected);
    void paintBottomBar(DrawContext& g);
    void paintButton(DrawContext& g, int32_t x, int32_t y, int32_t w, std::string_view caption);
    void paintCommand(DrawContext& g, const ItemDetailPopup& popup);
    void paintSendTab(DrawContext& g);
    void paintCounter(DrawContext& g, const TextInput& input, int32_t y);
    void paintInventorySlot(DrawContext& g, const std::shared_ptr<Item>& item, int32_t x, int32_t y, int32_t w,
                            int32_t h, bool selected);
    static void paintScrollbar(DrawContext& g, bool vertical, int32_t x, int32_t y, int32_t length, int32_t content,
                               int32_t offset);

    bool imagesLoaded = false;
    std::shared_ptr<Image> imgPanel, imgClose, imgBox, imgRowSelected, imgTabSegment, imgSideTab, imgSideTabActive,
        imgCheck, imgChecked, imgUnread, imgPaneTop, imgPaneRule, imgInput, imgInputFocused;
    std::array<std::shared_ptr<Image>, 2> tabIcons{};
    std::array<std::string, 2> tabLabelText;
    std::array<int32_t, 2> tabLabelCount{-1, -1};
    std::string feeLine, countLine, counterText;
    int64_t feeLineValue = -1;
    int32_t countUsed = -1, countCapacity = -1;
};
