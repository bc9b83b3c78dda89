#pragma once
// The new interface's chat window and its chat store. The window is a 480 x 250 panel over the
// dimmed game screen (which runs on under it): six channel tabs on the left, the chosen channel's
// messages on the right with the sender names tappable on World and Private, a text input with a
// "Gửi" button, and a popup over a sender that offers a private chat or a friend request.
//
// The same object stores every channel's messages (at most 50 each, oldest first) and the line
// list of the game screen's chat box (at most 20), which the dispatcher fills from the first chat
// message on, shown or not; the chat box paints, scrolls and sends through the box operations
// below with the rectangle the side boxes give. The store lives for the process: no reset clears
// it. Senders are held weakly beside their id: a sender who left the map is shown by the stored
// name and looked up again by id. Everything is inert while the new interface is off, except the
// box lines of addBoxLine, addSystemLine and addServerLine, boxLines, scrollBoxToNewest,
// releaseInput and resetShared. One instance, made on first use; main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"
#include "ui2/ScrollState.h"

class Char;
class Command;
class DrawContext;
class IvraFont;

class ChatPanel : public ScreenBase, public ActionHandler {
public:
    // Channels, also the indexes of the message store.
    static constexpr int32_t SYSTEM = 0, AREA = 1, GUILD = 2, WORLD = 3, SERVER = 4, PRIVATE = 5;
    static constexpr int32_t kChannels = 6;
    // Kinds of the box lines: the channels' numbers, and Inbox for private messages.
    static constexpr int32_t INBOX = 5;
    static constexpr int32_t kWidth = 480, kHeight = 250;
    static constexpr size_t kMaxMessages = 50, kMaxBoxLines = 20;
    static constexpr int32_t kLineHeight = 14, kBoxLineHeight = 10;
    static constexpr int32_t ACTION_CHAT = 8001, ACTION_ADD_FRIEND = 8003;
    static constexpr std::array<const char*, kChannels> kTabTitles = {"Hệ thống", "Khu vực", "Bang Hội",
                                                                      "Thế Giới", "Server",  "Riêng Tư"};
    static constexpr const char* kPlaceholder = "Nhập tin nhắn...";

    // One stored message. Its lines are wrapped once for a width and zoom and kept.
    struct StoredMessage {
        std::string text, senderName;
        // Painted before the text: the sender name and ": ", "Tôi: " for an own private message,
        // "" without a name.
        std::string prefix;
        // The sender's clan role on Guild (0 leader, 1 deputy, 2 member).
        int32_t role = 0;
        std::weak_ptr<Char> sender;
        int32_t senderId = 0;
        mutable int32_t wrapWidth = -1, wrapZoom = 0, prefixWidth = 0;
        mutable std::vector<std::string> lines;
    };
    // One line of the game screen's chat box, wrapped likewise.
    struct ChatBoxLine {
        int32_t kind = SYSTEM;
        std::string senderName, text;
        // The name and ": " ("" without a name), painted after the label.
        mutable std::string namePart;
        mutable int32_t wrapWidth = -1, wrapZoom = 0, labelWidth = 0, nameWidth = 0;
        mutable std::vector<std::string> lines;
    };
    struct SenderPopup {
        bool isShow = false;
        std::weak_ptr<Char> senderChar;
        int32_t senderCharID = 0;
        std::string senderName, message;
        int32_t x = 0, y = 0, w = 0, h = 0;
        std::shared_ptr<Command> cmdChat, cmdAddFriend;
    };
    // Where a sender name was painted this frame.
    struct ClickRegion {
        int32_t x = 0, y = 0, w = 0, h = 0;
        int32_t messageIndex = 0;
    };
    // The panel's rectangles, from its top-left corner.
    struct LayoutInfo {
        int32_t ContentX = 0, ContentY = 0, ContentW = 0, ContentH = 0;
        int32_t ChatX = 0, ChatY = 0, ChatW = 0, ChatH = 0;
        int32_t InputX = 0, InputY = 0, InputW = 0, InputH = 0;
        int32_t SendBtnX = 0, SendBtnY = 0, SendBtnW = 0, SendBtnH = 0;
        int32_t TabBgX = 0, TabBgY = 0, RightBgX = 0;
        int32_t TabItemCenterX = 0, TabItemStartY = 0;
    };

    inline static std::shared_ptr<ChatPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static ChatPanel& getInstance();
    // Drops the singleton with its store.
    static void resetState() { instance.reset(); }

    int32_t panelX = 0, panelY = 0;
    int32_t channel = SYSTEM;
    std::array<std::deque<StoredMessage>, kChannels> store;
    std::deque<ChatBoxLine> boxLineList;
    ScrollState boxScroll, messageScroll;
    // Rows x 10 the box scroll was configured for, -1 when it must be configured again; the next
    // box paint shows the newest line while the flag is set.
    int32_t boxConfiguredCount = -1;
    bool boxScrollToNewestPending = false;
    // Cleared when the current channel receives a message.
    bool scrollRangeValid = false;
    // The message area and wrapped line count of the message scroll's last configuration.
    int32_t lastAreaX = INT32_MIN, lastAreaY = INT32_MIN, lastAreaW = INT32_MIN, lastAreaH = INT32_MIN,
            lastAreaLines = INT32_MIN;
    // Shared with the chat box: whichever lays it out last in a frame owns its place and placeholder.
    TextInput input;
    // The panel's own placeholder ("Nhập tin nhắn cho " + name + "..." while chatting privately).
    std::string panelPlaceholder = kPlaceholder;
    SenderPopup popup;
    // The player channel Private sends to (id 0: none).
    std::weak_ptr<Char> targetChar;
    std::string targetName;
    int32_t targetId = 0;
    std::vector<ClickRegion> clickRegions;
    LayoutInfo layout;
    bool relayoutPending = true;
    int32_t lastCentreX = INT32_MIN, lastCentreY = INT32_MIN;

    ChatPanel();

    // ---- the panel ----
    // New interface only: no refresh request on the way back, the classic panel closed, laid out
    // afresh, current.
    void show() override;
    // The focused input takes the key; else the default handling.
    void keyPress(int32_t keyCode) override;
    // The game screen under it, the layout, the input (Enter sends on desktop), the message scroll.
    void update() override;
    // The down key, then the taps: close button, tab, send button, popup, sender name.
    void updateKey() override;
    // The game screen, then the panel over it.
    void paint(DrawContext& g) override;
    // The dimmed screen, the frame, the tabs, the messages, the input and send button where one can
    // send, and the popup.
    void paintPanel(DrawContext& g);
    // 8001 chats privately with the popup's sender, 8003 asks for its friendship; a text argument only.
    void onAction(int32_t actionId, const std::any& argument) override;
    // reset, then the game screen.
    void close();
    // Channel System, message scroll at the top, input emptied and unfocused, no popup, no click
    // regions, no private target. The store and the box lines stay.
    void reset();
    // False on System and Server, and on Guild outside a clan.
    bool canSend() const;
    // The input's text, codes removed, on the current channel; World needs gems and Private a
    // target (each else shows a notice and keeps the text). A send empties the input and focuses it.
    void sendInput();
    // More than 4 blue gems or more than 4 rubies.
    static bool canChatWorld();
    // Each "|digits|" (also "||") removed, searching on where it was; a pipe pair with anything
    // else between stays and the search goes on after its second pipe.
    static std::string stripCodes(std::string_view text);
    // Recomputes the layout when the screen centre moved or a relayout is pending.
    void updateLayoutIfResized();
    // The input at its place in the panel, with the panel's placeholder and offsets.
    void placeInput();
    // Configures the message scroll when the area or the wrapped line count changed or the range
    // is stale.
    void updateScrollRange();
    // The popup for message i of the current channel; nothing for an index outside it, a message
    // without sender id or name, or one of the own character.
    void openSenderPopup(int32_t index);
    void closeSenderPopup();

    // ---- filling the store (the dispatcher and the panel) ----
    // Ignored outside 0..5 and for an empty text. Codes removed; the oldest goes at 50; id 0 takes
    // the sender's id. Area, Guild and World add a box line of their kind.
    void addMessage(int32_t channelIndex, std::string_view text, std::string_view senderName, int32_t role,
                    const std::shared_ptr<Char>& sender, int32_t senderId);
    // A character's area line.
    void addAreaMessage(std::string_view senderName, std::string_view text);
    // To Private with an Inbox box line; an own one is prefixed "Tôi: " and, while a private
    // target is set, followed by "(Chat với: " + target + ")".
    void addPrivateMessage(std::string_view text, int32_t senderId, std::string_view senderName,
                           const std::shared_ptr<Char>& sender, bool own);
    // Both interfaces. Ignored for an empty text; the oldest goes at 20; the box shows the newest.
    void addBoxLine(int32_t kind, std::string_view senderName, std::string_view text);
    // A box line of kind System or Server without a name (the dispatcher stores the message on the
    // System or Server channel itself: those channels add no box line).
    void addSystemLine(std::string_view text);
    void addServerLine(std::string_view text);

    // ---- the game screen's chat box (x, y, w, h: the box's text rectangle) ----
    // Filter 0 all lines, 1 Area, 2 Guild, 3 World.
    std::vector<ChatBoxLine> boxLines(int32_t filter) const;
    static bool lineMatches(const ChatBoxLine& line, int32_t filter) { return filter == 0 || line.kind == filter; }
    // The filtered lines, 10 pixels a row, each "(label) name: text" wrapped after label and name.
    void paintBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t filter);
    // The wheel (10 pixels a step) and drags over the box: true when the box used the input.
    bool updateBoxScroll(int32_t x, int32_t y, int32_t w, int32_t h);
    // The input over w - 39 and the "Gửi" button at its right end.
    void paintBoxInput(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h);
    // Channels 1 to 3: a tap on "Gửi", or Enter on desktop while focused, sends; else the input
    // takes the pointer. True when the box used the input.
    bool updateBoxInput(int32_t x, int32_t y, int32_t w, int32_t h, int32_t boxChannel);
    // The input's text on channel 1 to 3; World without gems and Guild outside a clan keep it.
    void sendBoxInput(int32_t boxChannel);
    // Focuses the input and types the key (8 and -8 delete).
    bool boxKeyPress(int32_t key);
    // The next box paint configures the box scroll again and shows the newest line.
    void scrollBoxToNewest();
    // Takes the focus from the input when the panel exists.
    static void releaseInput();
    // When the panel exists: reset, the box at its newest line, the input unfocused.
    static void resetShared();

    static const char* kindLabel(int32_t kind);
    static int32_t kindColour(int32_t kind);
    // The prefix colour: the clan role's on Guild, else gold.
    int32_t nameColour(const StoredMessage& m) const;
    // The sender while it is the own character or still on the map, else the map's character
    // with that id, else none.
    static std::shared_ptr<Char> liveSender(const std::weak_ptr<Char>& held, int32_t id);

private:
    // A release that was no drag is pending.
    static bool tapped();
    // Enter went down on desktop; cleared with the fire key.
    static bool enterPressed();
    static void clearEnter();
    // The shared white renderer at that size and colour.
    static IvraFont& font(int32_t size, int32_t rgb);
    void computeLayout();
    // The shared input on the chat box's row, with the box's placeholder and offsets.
    void placeBoxInput(int32_t x, int32_t y, int32_t w, int32_t h);
    // The message's lines for the current layout and zoom (kept on the message).
    const std::vector<std::string>& wrappedLines(const StoredMessage& m) const;
    const std::vector<std::string>& wrappedLines(const ChatBoxLine& l, int32_t w) const;
    bool tapCloseButton();
    bool tapTab();
    bool tapSendButton();
    bool tapSenderName();
    bool tapSenderPopup();
    static void consumeTap();
    static bool isCommandTapped(const std::shared_ptr<Command>& cmd);
    std::shared_ptr<Command> makePopupCommand(const std::string& caption, int32_t actionId, int32_t x);
    void paintTabs(DrawContext& g);
    void paintMessages(DrawContext& g);
    void paintMessage(DrawContext& g, int32_t index, int32_t top);
    void paintSendButton(DrawContext& g);
    void paintSenderPopup(DrawContext& g);
    // A three-piece button at (x, y), w wide, pressed while the pointer is down on (x, y, w, h),
    // its caption centred on captionX.
    static void paintButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t captionX,
                            std::string_view caption);
    // Sends the text on Area, Guild or World: false, nothing sent, without a clan on Guild or
    // without the gems on World (which shows its notice).
    static bool sendOnChannel(int32_t channelIndex, const std::string& text);
    // The news ticker's short notice.
    static void notice(const std::string& text);
    void appendMessage(int32_t channelIndex, StoredMessage m);
};
