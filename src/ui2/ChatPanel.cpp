// The chat panel: its layout, input, taps, popup and painting. The store and the chat box's
// operations are in ChatPanel_store.cpp.
#include "ui2/ChatPanel.h"

#include <algorithm>

#include "base/Guard.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"
#include "ui2/NewsTicker.h"
#include "world/Char.h"

namespace {

constexpr int32_t kBrown = 0x7B5438, kGold = 0xF3C33C, kWhite = 0xFFFFFF, kGrey = 0x888888;
constexpr int32_t kPopupW = 180, kPopupH = 150, kCommandW = 40, kCommandH = 25;

// Light texts carry the dark renderer's shadow, so they read on the light boxes too.
std::shared_ptr<IvraFont> shadow() { return FontStyle::ivraDark(); }

// Fallback for a missing skin image. Without a uiPainter it paints nothing, so callers need no
// check of their own.
void plainBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(x, y, w, h, g);
}

}  // namespace

// Both flags must be set; consumeTap clears both, so a release serves one handler only.
bool ChatPanel::tapped() { return GameCanvas::pressValid && GameCanvas::releasePending; }

bool ChatPanel::enterPressed() { return Main::isPC && GameCanvas::keysPressed[25]; }

void ChatPanel::clearEnter() { GameCanvas::keysPressed[25] = GameCanvas::keysPressed[15] = false; }

// The returned renderer is shared and changed in place: a later call alters the size and colour of
// a reference already held. Fetch it right before measuring or drawing, and again after calling
// anything that uses it.
IvraFont& ChatPanel::font(int32_t size, int32_t rgb) {
    IvraFont& f = *FontStyle::ivraWhite();
    f.setSize(size).setColor(rgb);
    return f;
}

ChatPanel& ChatPanel::getInstance() {
    if (!instance) instance = std::make_shared<ChatPanel>();
    return *instance;
}

ChatPanel::ChatPanel() {
    input.title = "chat";
    input.setInputMode(TextInput::INPUT_TEXT);
    input.maxLength = 100;
    input.h = 32;
    input.skinned = true;
    input.edgeWidth = 5;
    input.placeholder = kPlaceholder;
    // relayoutPending starts true, so this first call computes the layout whatever the screen
    // centre is.
    updateLayoutIfResized();
}

// ---- layout ----

void ChatPanel::updateLayoutIfResized() {
    // Called from both update and paint; while the centre stands still and nothing is pending it
    // costs two comparisons. The INT32_MIN start values match no real centre.
    if (!relayoutPending && lastCentreX == GameCanvas::halfWidth && lastCentreY == GameCanvas::halfHeight) return;
    lastCentreX = GameCanvas::halfWidth;
    lastCentreY = GameCanvas::halfHeight;
    // Centred, then moved 10 right and 8 up.
    panelX = lastCentreX - 230;
    panelY = lastCentreY - 133;
    computeLayout();
    placeInput();
    relayoutPending = false;
}

// Everything hangs on panelX and panelY. With the panel at 170, 107 the message area spans x 307
// to 585 and y 146 to 308, and the input row starts at 308, directly below it. TabItemCenterX is
// the middle of the 70 wide tab box: 59 + 35 = 94. Painting and tap tests both read these values,
// so a change here moves both.
void ChatPanel::computeLayout() {
    const int32_t x = panelX, y = panelY;
    layout = LayoutInfo{};
    layout.ContentX = x + 9, layout.ContentY = y + 9, layout.ContentW = 462, layout.ContentH = 232;
    layout.ChatX = x + 137, layout.ChatY = y + 39, layout.ChatW = 278, layout.ChatH = 162;
    layout.InputX = x + 157, layout.InputY = y + 201, layout.InputW = 188, layout.InputH = 32;
    layout.SendBtnX = x + 355, layout.SendBtnY = y + 202, layout.SendBtnW = 40, layout.SendBtnH = 25;
    layout.TabBgX = x + 59, layout.TabBgY = y + 34, layout.RightBgX = x + 137;
    layout.TabItemCenterX = x + 94, layout.TabItemStartY = y + 37;
}

// The input sits 2 pixels inside its layout slot, hence the width 188 - 4 = 184. All values are
// set again on each call, because the chat box uses the same input with its own place, placeholder
// and offsets.
void ChatPanel::placeInput() {
    input.x = layout.InputX + 2;
    input.y = layout.InputY + 2;
    input.w = 184;
    input.h = 32;
    input.placeholder = panelPlaceholder;
    input.textOffsetY = -9;
    input.placeholderOffsetY = -9;
    input.caretOffsetY = -2;
}

// ---- screen operations ----

void ChatPanel::show() {
    if (!GameCanvas::isNewInterface) return;
    GameScr::isLoadingMap = true;
    if (GameCanvas::panel) GameCanvas::panel->isShown = false;
    // Forces a full layout even when the centre is unchanged, which also takes the input back from
    // wherever the chat box put it.
    relayoutPending = true;
    updateLayoutIfResized();
    ScreenBase::show();
}

void ChatPanel::close() {
    // Runs before the game screen is shown and drops the private target too, so a private chat has
    // to be chosen again after the panel was closed.
    reset();
    GameScr::getInstance().show();
}

void ChatPanel::reset() {
    channel = SYSTEM;
    messageScroll.offsetY = messageScroll.targetY = 0;
    input.clearText();
    input.setFocus(false);
    panelPlaceholder = kPlaceholder;
    input.placeholder = panelPlaceholder;
    closeSenderPopup();
    // The regions carry indexes into the list of the channel just left, so they go together with
    // the channel.
    clickRegions.clear();
    targetChar.reset();
    targetName.clear();
    targetId = 0;
}

void ChatPanel::keyPress(int32_t keyCode) {
    if (!GameCanvas::isNewInterface) return;
    if (input.focused) input.keyPressed(keyCode);
    else ScreenBase::keyPress(keyCode);
}

void ChatPanel::update() {
    if (!GameCanvas::isNewInterface) {
        // If the new interface is switched off while the panel is current, nothing else here
        // reacts any more, so update hands over to the game screen.
        if (GameCanvas::currentScreen.get() == this) GameScr::getInstance().show();
        return;
    }
    // Each return inside the lambda ends only this guarded step. The order matters: the game
    // screen first, then layout and input placement, so that the input and the pointer tests below
    // work on the panel's rectangles.
    guard::run("-upd-tinnhan", [this] {
        GameScr::getInstance().update();
        updateLayoutIfResized();
        placeInput();
        messageScroll.updateMotion();
        input.update();
        if (enterPressed() && input.focused) {
            // Cleared before sending, so one press sends once. It is also cleared when sendInput
            // refuses, in which case the text stays in the input.
            clearEnter();
            sendInput();
        }
        // Comes after the send, which may have added an own private line, and before the pointer
        // handling, which needs the current range.
        updateScrollRange();
        const LayoutInfo& l = layout;
        // The popup lies over the message area and takes its own taps.
        if (popup.isShow) return;
        if (!GameCanvas::isPointerIn(l.ChatX, l.ChatY, l.ChatW, l.ChatH) && !messageScroll.dragging) return;
        // A sender's name takes its tap (updateKey); a drag that goes on outside stays the scroll's.
        if ((channel == WORLD || channel == PRIVATE) && !messageScroll.dragging)
            for (const ClickRegion& r : clickRegions)
                if (GameCanvas::isPointerIn(r.x, r.y, r.w, r.h)) return;
        messageScroll.handlePointer();
    });
}

void ChatPanel::updateKey() {
    if (!GameCanvas::isNewInterface) return;
    auto& keys = GameCanvas::keysPressed;
    const size_t down = Main::isPC ? 22 : 8;
    // While the input has focus the method ends in this block. On desktop the down key only drops
    // the focus, and a second press closes the panel. Elsewhere it closes the panel at once if the
    // input is empty; with text in it the press is used up without effect.
    if (input.focused) {
        if (keys[down]) {
            keys[down] = false;
            if (Main::isPC) {
                input.setFocus(false);
            } else if (input.text.empty()) {
                input.setFocus(false);
                close();
            }
        }
        return;
    }
    if (keys[down]) {
        keys[down] = false;
        close();
        return;
    }
    // The popup over the message area takes its taps before the names under it.
    if (tapCloseButton() || tapTab() || tapSendButton() || tapSenderPopup() || tapSenderName()) return;
    // Reached only when no handler took a tap; drops the key presses left over from this frame.
    GameCanvas::clearKeysPressed();
}

// Handlers call this before they act. Otherwise the release would still be pending for the screen
// that close brings up, or for another handler.
void ChatPanel::consumeTap() {
    GameCanvas::pressValid = false;
    GameCanvas::releasePending = false;
}

bool ChatPanel::tapCloseButton() {
    // The 20 x 20 square is centred on panelX + 443, panelY + 11, the point where paintPanel
    // centres the image. Without the image there is nothing to tap.
    if (!tapped() || !IvraSkin::closeButton || !GameCanvas::isPointerIn(panelX + 433, panelY + 1, 20, 20)) return false;
    consumeTap();
    close();
    return true;
}

bool ChatPanel::tapTab() {
    if (!tapped()) return false;
    for (int32_t i = 0; i < kChannels; ++i) {
        // The same 64 x 15 rows as in paintTabs. With TabItemStartY at 144, a tap at y 180 is 36
        // down and falls in row 2 (30 to 45), the Guild channel.
        if (!GameCanvas::isPointerIn(layout.TabItemCenterX - 32, layout.TabItemStartY + 15 * i, 64, 15)) continue;
        consumeTap();
        // The scroll position carries over to the new channel; updateScrollRange cuts it back if
        // that channel is shorter.
        channel = i;
        return true;
    }
    return false;
}

bool ChatPanel::tapSendButton() {
    const LayoutInfo& l = layout;
    // canSend is tested here as in paintPanel, so the button reacts only on channels where it is
    // painted.
    if (!tapped() || !canSend() || !GameCanvas::isPointerIn(l.SendBtnX, l.SendBtnY, l.SendBtnW, l.SendBtnH)) return false;
    consumeTap();
    sendInput();
    return true;
}

bool ChatPanel::tapSenderName() {
    if (!tapped() || (channel != WORLD && channel != PRIVATE)) return false;
    // The regions come from the last paint, with the scroll position of that moment.
    for (const ClickRegion& r : clickRegions) {
        if (!GameCanvas::isPointerIn(r.x, r.y, r.w, r.h)) continue;
        consumeTap();
        // The popup may refuse, as for an own line on World; the tap is used up all the same.
        openSenderPopup(r.messageIndex);
        return true;
    }
    return false;
}

bool ChatPanel::isCommandTapped(const std::shared_ptr<Command>& cmd) {
    return cmd && GameCanvas::isPointerIn(cmd->x, cmd->y, cmd->w, cmd->h);
}

bool ChatPanel::tapSenderPopup() {
    if (!popup.isShow || !tapped()) return false;
    // The braces copy both shared pointers, which keeps the tapped command alive while perform
    // runs, even though onAction closes the popup and drops the popup's own pointers.
    for (const auto& cmd : {popup.cmdChat, popup.cmdAddFriend}) {
        if (!isCommandTapped(cmd)) continue;
        consumeTap();
        cmd->perform();
        return true;
    }
    if (GameCanvas::isPointerIn(popup.x, popup.y, popup.w, popup.h)) return false;
    // A tap outside the popup that gets this far only closes it; being consumed, it does not also
    // open the popup of a name it landed on.
    consumeTap();
    closeSenderPopup();
    return true;
}

// ---- sending ----

bool ChatPanel::canChatWorld() {
    const auto me = Char::me();
    // Five of either kind is enough and the two are not added up: 4 gems and 4 rubies fail, 5 gems
    // and no rubies pass.
    return me->gems > 4 || me->rubies > 4;
}

bool ChatPanel::canSend() const {
    if (channel == SYSTEM || channel == SERVER) return false;
    // Private passes without a target and World without gems. Those cases are left to the send
    // itself, which can tell the player why it was refused.
    return channel != GUILD || Char::me()->clan != nullptr;
}

void ChatPanel::notice(const std::string& text) { NewsTicker::getInstance().enqueueNormal(text); }

void ChatPanel::sendInput() {
    if (input.text.empty() || !canSend()) return;
    const std::string text = stripCodes(input.text);
    if (channel == PRIVATE) {
        if (targetId == 0 || targetName.empty()) {
            notice("Vui lòng chọn người để chat riêng tư");
            return;
        }
        RequestSender::getInstance().chatPlayer(text, targetId);
        const auto me = Char::me();
        // The own line is stored right after the request, without waiting for a reply.
        addPrivateMessage(text, me->charId, me->name, me, true);
    } else if (!sendOnChannel(channel, text)) {
        return;
    }
    input.clearText();
    input.setFocus(true);
}

std::string ChatPanel::stripCodes(std::string_view text) {
    std::string s(text);
    size_t from = 0;
    for (;;) {
        // Each round either shortens the string or moves the start forward, so the loop ends.
        // "a|12|b" has pipes at 1 and 4, loses four characters and becomes "ab".
        const size_t open = s.find('|', from);
        if (open == std::string::npos) break;
        const size_t close = s.find('|', open + 1);
        if (close == std::string::npos) break;
        // On an empty range all_of is true, which is why "||" is removed as well.
        const bool digits = std::all_of(s.begin() + std::ptrdiff_t(open) + 1, s.begin() + std::ptrdiff_t(close),
                                        [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            // The search resumes at the join, so adjacent codes both go: "|1||2|" becomes "|2|"
            // and then "".
            s.erase(open, close - open + 1);
            from = open;
        } else {
            // The second pipe is used up and cannot open a code: in "a|x|5|" the search resumes at
            // the 5, finds a single pipe and leaves the text unchanged.
            from = close + 1;
        }
    }
    return s;
}

// ---- the sender popup ----

std::shared_ptr<Command> ChatPanel::makePopupCommand(const std::string& caption, int32_t actionId, int32_t x) {
    // popup.senderName must be set before this call, since it is copied into the command here. It
    // has to be stored as a std::string, the one type onAction accepts.
    auto c = std::make_shared<Command>(caption, this, actionId, std::any(popup.senderName));
    c->x = x;
    // The popup's lower edge is 75 below the centre, so a button 25 high ends exactly on it.
    c->y = GameCanvas::halfHeight + 50;
    c->w = kCommandW;
    c->h = kCommandH;
    return c;
}

void ChatPanel::openSenderPopup(int32_t index) {
    const auto& list = store[size_t(channel)];
    // The index was recorded when the name was painted, so it is checked against the list as it is
    // now.
    if (index < 0 || size_t(index) >= list.size()) return;
    const StoredMessage& m = list[size_t(index)];
    // The own lines offer no chat with, nor friendship of, oneself.
    if (m.senderId == 0 || m.senderName.empty() || m.senderId == Char::me()->charId) return;
    popup = SenderPopup{};
    popup.isShow = true;
    popup.senderChar = m.sender;
    popup.senderCharID = m.senderId;
    popup.senderName = m.senderName;
    popup.message = m.text;
    popup.x = GameCanvas::halfWidth - kPopupW / 2;
    popup.y = GameCanvas::halfHeight - kPopupH / 2;
    popup.w = kPopupW;
    popup.h = kPopupH;
    // The buttons are placed from the right edge. With halfWidth 400 the popup spans 310 to 490,
    // Chat 395 to 435 and the friend request 440 to 480.
    const int32_t right = popup.x + popup.w;
    popup.cmdChat = makePopupCommand(TextTable::chat(), ACTION_CHAT, right - 95);
    popup.cmdAddFriend = makePopupCommand(TextTable::addFriend(), ACTION_ADD_FRIEND, right - 50);
}

void ChatPanel::closeSenderPopup() { popup = SenderPopup{}; }

void ChatPanel::onAction(int32_t actionId, const std::any& argument) {
    if (!GameCanvas::isNewInterface) return;
    // The pointer form of any_cast gives null for any other type, a const char* included, and the
    // action is then ignored.
    const auto* name = std::any_cast<std::string>(&argument);
    if (!name) return;
    // A copy, so that the name does not depend on the command, whose pointers closeSenderPopup
    // releases below.
    const std::string who = *name;
    if (actionId == ACTION_ADD_FRIEND) {
        RequestSender::getInstance().send53(who);
        notice("Đã gửi yêu cầu kết bạn đến " + who);
        closeSenderPopup();
    } else if (actionId == ACTION_CHAT && popup.senderCharID != 0) {
        // The target is taken over before closeSenderPopup, which empties the popup's character
        // and id.
        targetChar = popup.senderChar;
        targetId = popup.senderCharID;
        targetName = who;
        closeSenderPopup();
        channel = PRIVATE;
        panelPlaceholder = "Nhập tin nhắn cho " + who + "...";
        placeInput();
        input.setFocus(true);
        notice("Đang chat với " + who);
    }
}

// ---- the message area ----

const std::vector<std::string>& ChatPanel::wrappedLines(const StoredMessage& m) const {
    const int32_t zoom = IvraFont::zoomLevel();
    // The cache depends on zoom and width only, so text and prefix must not change once a message
    // has been wrapped. wrapWidth starts at -1, which makes the first call wrap.
    if (m.wrapZoom != zoom || m.wrapWidth != layout.ChatW) {
        IvraFont& f = font(8, kWhite);
        m.prefixWidth = f.getWidth(m.prefix);
        // The text is measured with the size 8 that paintMessage draws with. With the area 278
        // wide and a prefix of 40, each line gets 278 - 20 - 40 = 218, including the later ones
        // that are painted without the prefix.
        m.lines = f.splitToWidth(m.text, layout.ChatW - 20 - m.prefixWidth);
        // Keeps at least one row, so that the height is never zero and the prefix has a line to
        // stand on.
        if (m.lines.empty()) m.lines.emplace_back();
        m.wrapZoom = zoom;
        m.wrapWidth = layout.ChatW;
    }
    return m.lines;
}

void ChatPanel::updateScrollRange() {
    int32_t lines = 0;
    // Wraps every message of the channel on first sight; after that the lines kept on the messages
    // are only counted.
    for (const StoredMessage& m : store[size_t(channel)]) lines += int32_t(wrappedLines(m).size());
    const LayoutInfo& l = layout;
    // A channel switch needs no flag of its own: the range depends on area and line count alone,
    // so a channel with the same count can use the old one.
    if (scrollRangeValid && lastAreaX == l.ChatX && lastAreaY == l.ChatY && lastAreaW == l.ChatW &&
        lastAreaH == l.ChatH && lastAreaLines == lines)
        return;
    messageScroll.configure(lines, kLineHeight, l.ChatX, l.ChatY, l.ChatW, l.ChatH, true, 1);
    // A channel with fewer lines than the last one is not left scrolled past its end.
    messageScroll.targetY = std::min(messageScroll.targetY, messageScroll.maxY);
    messageScroll.offsetY = std::min(messageScroll.offsetY, messageScroll.maxY);
    lastAreaX = l.ChatX, lastAreaY = l.ChatY, lastAreaW = l.ChatW, lastAreaH = l.ChatH, lastAreaLines = lines;
    scrollRangeValid = true;
}

int32_t ChatPanel::nameColour(const StoredMessage& m) const {
    // The range test also protects the table index. Role 1, for example, takes colourTable[7]; any
    // other role, and every other channel, gets gold.
    if (channel == GUILD && m.role >= 0 && m.role <= 2) {
        static constexpr int32_t kRoleColour[3] = {1, 7, 6};
        return FontStyle::colourTable[size_t(kRoleColour[m.role])];
    }
    return kGold;
}

// ---- painting ----

void ChatPanel::paint(DrawContext& g) {
    if (!GameCanvas::isNewInterface) return;
    guard::run("-pnt-tinnhan", [&] {
        GameScr::getInstance().paint(g);
        GameCanvas::resetDrawContext(g);
        paintPanel(g);
    });
}

void ChatPanel::paintPanel(DrawContext& g) {
    IvraSkin::ensureLoaded();
    input.backdropImage = IvraSkin::moneyBox;
    // Repeated here so that a size change since the last update already applies to this frame.
    updateLayoutIfResized();
    g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
    if (IvraSkin::panelBackground) g.drawImage(IvraSkin::panelBackground, panelX, panelY, 0);
    else plainBox(g, panelX, panelY, kWidth, kHeight);
    if (IvraSkin::closeButton)
        g.drawImage(IvraSkin::closeButton, panelX + 443, panelY + 11,
                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    paintTabs(g);
    paintMessages(g);
    if (canSend()) {
        // The chat box under the panel may have placed the shared input.
        placeInput();
        input.paint(g);
        paintSendButton(g);
    }
    if (popup.isShow) paintSenderPopup(g);
}

void ChatPanel::paintTabs(DrawContext& g) {
    const LayoutInfo& l = layout;
    g.setClip(l.ContentX, l.ContentY, l.ContentW, l.ContentH);
    IvraImages::drawNineSlice(g, IvraSkin::boxFrame, l.TabBgX, l.TabBgY, 70, 195, 6, 0, false);
    IvraImages::drawNineSlice(g, IvraSkin::boxFrame, l.RightBgX, l.TabBgY, 278, 195, 6, 0, false);
    IvraFont& f = font(8, kBrown);
    const int32_t lh = f.getHeight();
    for (int32_t i = 0; i < kChannels; ++i) {
        const int32_t top = l.TabItemStartY + 15 * i;
        if (i == channel)
            IvraImages::drawNineSlice(g, IvraSkin::tabSegment, l.TabItemCenterX - 32, top, 64, 15, 6, 0, false);
        // Centres the title in its 15 pixel row: a text height of 11 leaves 4, so it starts 2
        // down.
        f.drawString(g, kTabTitles[size_t(i)], l.TabItemCenterX, top + (15 - lh) / 2, FontStyle::CENTER);
    }
    // The six rows end at 6 x 15 = 90, so the heading at 95 clears them by 5. The name gets two
    // lines of 60 pixels at most; the rest is not shown.
    if (channel == PRIVATE && targetId != 0) {
        font(7, kGold).drawStringShadow(g, "Đang chat:", l.TabItemCenterX, l.TabItemStartY + 95, FontStyle::CENTER, shadow());
        IvraFont& name = font(7, kWhite);
        const std::vector<std::string> lines = name.splitToWidth(targetName, 60);
        for (size_t k = 0; k < lines.size() && k < 2; ++k)
            name.drawStringShadow(g, lines[k], l.TabItemCenterX, l.TabItemStartY + 105 + 10 * int32_t(k), FontStyle::CENTER,
                                  shadow());
    }
    // The clip is widened to the whole screen again, or it would cut what is painted next, such as
    // the popup.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void ChatPanel::paintMessages(DrawContext& g) {
    // Comes before the early return, so an empty channel keeps no regions of the one shown before.
    clickRegions.clear();
    const LayoutInfo& l = layout;
    const auto& list = store[size_t(channel)];
    if (list.empty()) {
        const char* text = channel == PRIVATE && targetId == 0 ? "Chọn người để bắt đầu chat" : "Chưa có tin nhắn";
        font(8, kGrey).drawString(g, text, l.RightBgX + 139, l.TabBgY + 97, FontStyle::CENTER);
        return;
    }
    g.setClip(l.ChatX, l.ChatY, l.ChatW, l.ChatH);
    int32_t top = l.ChatY - messageScroll.offsetY;
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t h = kLineHeight * int32_t(wrappedLines(list[i]).size());
        // Messages wholly outside are skipped but still add their height. With ChatY 146 and
        // offset 30, a two-line message from 116 to 144 is skipped, and the next one, from 144 to
        // 158, is painted with its top 2 pixels clipped.
        if (top + h > l.ChatY && top < l.ChatY + l.ChatH) paintMessage(g, int32_t(i), top);
        top += h;
    }
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

void ChatPanel::paintMessage(DrawContext& g, int32_t index, int32_t top) {
    const LayoutInfo& l = layout;
    const StoredMessage& m = store[size_t(channel)][size_t(index)];
    // Fetched before the prefix colour is set: wrapping switches the shared renderer to white and
    // would turn a gold name white.
    const std::vector<std::string>& lines = wrappedLines(m);
    const int32_t x = l.ChatX + 5;
    if (!m.prefix.empty()) {
        IvraFont& f = font(8, nameColour(m));
        f.drawStringShadow(g, m.prefix, x, top, FontStyle::LEFT, shadow());
        // The name is tappable where it is painted (an own private line shows "Tôi: " instead).
        if ((channel == WORLD || channel == PRIVATE) && !m.senderName.empty() && m.prefix.rfind(m.senderName, 0) == 0)
            clickRegions.push_back({x, top, f.getWidth(m.senderName), kLineHeight, index});
    }
    IvraFont& f = font(8, kWhite);
    // Only the first line is moved right by the prefix width. Within a long message, lines outside
    // the area are skipped one by one.
    for (size_t k = 0; k < lines.size(); ++k) {
        const int32_t y = top + kLineHeight * int32_t(k);
        if (y + kLineHeight <= l.ChatY || y >= l.ChatY + l.ChatH) continue;
        f.drawStringShadow(g, lines[k], k == 0 ? x + m.prefixWidth : x, y, FontStyle::LEFT, shadow());
    }
}

void ChatPanel::paintButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t captionX,
                            std::string_view caption) {
    const bool pressed = GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, w, h);
    if (pressed) IvraImages::drawBar(IvraSkin::pressedLeft, IvraSkin::pressedMiddle, IvraSkin::pressedRight, x, y, w, g);
    else IvraImages::drawBar(IvraSkin::buttonLeft, IvraSkin::buttonMiddle, IvraSkin::buttonRight, x, y, w, g);
    // The bar's height comes from its middle image, so the caption is centred on that rather than
    // on the tap height h, which serves only when the image is missing.
    const int32_t barH = IvraSkin::buttonMiddle ? IvraSkin::buttonMiddle->getHeight() : h;
    IvraFont& f = font(8, kWhite);
    f.drawStringShadow(g, caption, captionX, y + (barH - f.getHeight()) / 2, FontStyle::CENTER, shadow());
}

void ChatPanel::paintSendButton(DrawContext& g) {
    const LayoutInfo& l = layout;
    paintButton(g, l.SendBtnX, l.SendBtnY, l.SendBtnW, l.SendBtnH, l.SendBtnX + l.SendBtnW / 2, "Gửi");
}

void ChatPanel::paintSenderPopup(DrawContext& g) {
    const SenderPopup& p = popup;
    if (IvraSkin::popupBackground) IvraImages::drawNineSlice(g, IvraSkin::popupBackground, p.x, p.y, p.w, p.h, 18, 0, false);
    else plainBox(g, p.x, p.y, p.w, p.h);
    // Looked up on each paint, so the figure gives way to an empty box as soon as the sender can
    // no longer be found.
    if (const auto sender = liveSender(p.senderChar, p.senderCharID)) sender->paintBody(g, p.x + 35, p.y + 55, 1, 0, false);
    else plainBox(g, p.x + 10, p.y + 10, 50, 50);
    font(10, kBrown).drawString(g, p.senderName, p.x + 73, p.y + 15, FontStyle::LEFT);
    IvraImages::drawNineSlice(g, IvraSkin::boxFrame, p.x + 13, p.y + 60, p.w - 26, 55, 6, 0, false);
    IvraFont& f = font(8, kWhite);
    const std::vector<std::string> lines = f.splitToWidth(p.message, p.w - 36);
    for (size_t k = 0; k < lines.size() && k < 4; ++k)
        f.drawStringShadow(g, lines[k], p.x + 18, p.y + 65 + 12 * int32_t(k), FontStyle::LEFT, shadow());
    for (const auto& cmd : {p.cmdChat, p.cmdAddFriend})
        if (cmd) paintButton(g, cmd->x, cmd->y, cmd->w, cmd->h, cmd->x + cmd->w / 2, cmd->caption);
}

std::shared_ptr<Char> ChatPanel::liveSender(const std::weak_ptr<Char>& held, int32_t id) {
    const auto me = Char::me();
    // A pointer that still locks is not enough, since something else may keep a character that has
    // left the map. It counts only if it is the own character or the very object the map returns
    // for its id.
    if (const auto c = held.lock(); c && (c == me || GameScr::findPlayer(c->charId) == c)) return c;
    // Id 0 marks a message without a known sender, so there is nothing to look up.
    if (id == 0) return nullptr;
    if (me && me->charId == id) return me;
    return GameScr::findPlayer(id);
}
