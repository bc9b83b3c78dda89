// The chat store (the channels' messages and the box lines) and the operations with which the game
// screen's chat box paints, scrolls, types and sends through the panel.
#include <algorithm>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TextTable.h"
#include "net/RequestSender.h"
#include "ui2/ChatPanel.h"
#include "ui2/IvraSkin.h"
#include "world/Char.h"

namespace {

constexpr int32_t kWhite = 0xFFFFFF, kNameColour = 0x66CCFF;

}  // namespace

// ---- filling ----

void ChatPanel::appendMessage(int32_t channelIndex, StoredMessage m) {
    // The oldest message goes before the new one is added, so a channel never holds more than
    // kMaxMessages.
    auto& list = store[size_t(channelIndex)];
    if (list.size() >= kMaxMessages) list.pop_front();
    // An id of 0 counts as not known and is read from the character while that still exists. The
    // list holds the sender weakly, so once the character is gone the stored id is what remains.
    if (m.senderId == 0)
        if (const auto c = m.sender.lock()) m.senderId = c->charId;
    list.push_back(std::move(m));
    // Only a message for the channel on display makes the scroll range stale.
    if (channelIndex == channel) scrollRangeValid = false;
}

// Under the classic interface, or with an empty text, nothing is stored. The range check on
// channelIndex matters because appendMessage indexes the store with it unchecked.
void ChatPanel::addMessage(int32_t channelIndex, std::string_view text, std::string_view senderName, int32_t role,
                           const std::shared_ptr<Char>& sender, int32_t senderId) {
    if (!GameCanvas::isNewInterface || channelIndex < 0 || channelIndex >= kChannels || text.empty()) return;
    StoredMessage m;
    m.text = stripCodes(text);
    m.senderName = std::string(senderName);
    if (!senderName.empty()) m.prefix = m.senderName + ": ";
    m.role = role;
    m.sender = sender;
    m.senderId = senderId;
    // Copied before the move below, after which m.text can no longer be relied on.
    const std::string line = m.text;
    appendMessage(channelIndex, std::move(m));
    // PRIVATE is left out here because addPrivateMessage writes its own box line, under the kind
    // INBOX.
    if (channelIndex == AREA || channelIndex == GUILD || channelIndex == WORLD) addBoxLine(channelIndex, senderName, line);
}

void ChatPanel::addAreaMessage(std::string_view senderName, std::string_view text) {
    addMessage(AREA, text, senderName, 0, nullptr, 0);
}

// An own message is stored with the prefix "Tôi: ", but its box line still carries senderName.
void ChatPanel::addPrivateMessage(std::string_view text, int32_t senderId, std::string_view senderName,
                                  const std::shared_ptr<Char>& sender, bool own) {
    if (!GameCanvas::isNewInterface || text.empty()) return;
    StoredMessage m;
    m.text = stripCodes(text);
    // The receiver becomes part of the text itself, so the box line shows it too: "hi" sent to the
    // target "An" is kept as "hi(Chat với: An)".
    if (own && targetId != 0 && !targetName.empty()) m.text += "(Chat với: " + targetName + ")";
    m.senderName = std::string(senderName);
    if (own) m.prefix = "Tôi: ";
    else if (!senderName.empty()) m.prefix = m.senderName + ": ";
    m.sender = sender;
    m.senderId = senderId;
    const std::string line = m.text;
    appendMessage(PRIVATE, std::move(m));
    addBoxLine(INBOX, senderName, line);
}

// There is no interface check here, so system and server lines are gathered under the classic
// interface as well. Each added line also sends the box back to its end, even when the player had
// scrolled up.
void ChatPanel::addBoxLine(int32_t kind, std::string_view senderName, std::string_view text) {
    if (text.empty()) return;
    if (boxLineList.size() >= kMaxBoxLines) boxLineList.pop_front();
    ChatBoxLine l;
    l.kind = kind;
    l.senderName = std::string(senderName);
    l.text = std::string(text);
    boxLineList.push_back(std::move(l));
    scrollBoxToNewest();
}

void ChatPanel::addSystemLine(std::string_view text) { addBoxLine(SYSTEM, "", text); }

void ChatPanel::addServerLine(std::string_view text) { addBoxLine(SERVER, "", text); }

// ---- the chat box ----

const char* ChatPanel::kindLabel(int32_t kind) {
    switch (kind) {
        case SYSTEM: return "(Hệ thống) ";
        case AREA: return "(Khu vực) ";
        case GUILD: return "(Bang Hội) ";
        case WORLD: return "(Thế giới) ";
        case SERVER: return "(Server) ";
        default: return "(Inbox) ";
    }
}

int32_t ChatPanel::kindColour(int32_t kind) {
    switch (kind) {
        case AREA: return 0xFFFF00;
        case GUILD: return 0xFFA500;
        case WORLD: return 0x00FF00;
        case SERVER: return 0xFF0000;
        default: return kWhite;
    }
}

// Gives copies in stored order, oldest first, so the caller may keep them while the box goes on
// filling.
std::vector<ChatPanel::ChatBoxLine> ChatPanel::boxLines(int32_t filter) const {
    std::vector<ChatBoxLine> out;
    for (const ChatBoxLine& l : boxLineList)
        if (lineMatches(l, filter)) out.push_back(l);
    return out;
}

// Wraps a line once and keeps the result in the line itself. Width and font zoom are the cache
// key, and a change of either measures everything again. The call also fills namePart, labelWidth
// and nameWidth, so paintBox has to make it before reading them. The returned reference points
// into the line and is good only until that line is wrapped again or dropped.
const std::vector<std::string>& ChatPanel::wrappedLines(const ChatBoxLine& l, int32_t w) const {
    const int32_t zoom = IvraFont::zoomLevel();
    if (l.wrapWidth == w && l.wrapZoom == zoom) return l.lines;
    IvraFont& f = font(8, kWhite);
    l.namePart = l.senderName.empty() ? std::string() : l.senderName + ": ";
    l.labelWidth = f.getWidth(kindLabel(l.kind));
    l.nameWidth = f.getWidth(l.namePart);
    // The text gets what label and name leave over: with w 200, a label of 50 and a name of 40,
    // 102 pixels remain. A long name can use up the whole width, and then 12 pixels are used.
    int32_t room = w - 8 - l.labelWidth - l.nameWidth;
    if (room < 13) room = 12;
    if (f.getWidth(l.text) > room) l.lines = f.splitToWidth(l.text, room);
    else l.lines.assign(1, l.text);
    // paintBox reads lines[0] without asking, so there must be at least one row.
    if (l.lines.empty()) l.lines.emplace_back();
    l.wrapWidth = w;
    l.wrapZoom = zoom;
    return l.lines;
}

void ChatPanel::paintBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t filter) {
    if (!GameCanvas::isNewInterface) return;
    int32_t rows = 0;
    for (const ChatBoxLine& l : boxLineList)
        if (lineMatches(l, filter)) rows += int32_t(wrappedLines(l, w).size());
    ScrollState& s = boxScroll;
    // The scroll range is set up again only when the row total or the view changed.
    // boxConfiguredCount holds the text height in pixels, which is never negative, so the -1 from
    // scrollBoxToNewest always forces this branch.
    if (boxConfiguredCount != rows * kBoxLineHeight || s.viewX != x || s.viewY != y || s.viewWidth != w ||
        s.viewHeight != h) {
        s.configure(rows + 1, kBoxLineHeight, x, y, w, h, true, 1);
        // A filter with fewer lines shortens the range; without the clamp the box could stay
        // scrolled past its end.
        s.targetY = std::min(s.targetY, s.maxY);
        s.offsetY = std::min(s.offsetY, s.maxY);
        // The jump to the newest line waits until here because the new maxY is known only after
        // configure.
        if (boxScrollToNewestPending) {
            s.targetY = s.offsetY = s.maxY - 5;
            boxScrollToNewestPending = false;
        }
        boxConfiguredCount = rows * kBoxLineHeight;
    }
    IvraFont& f = font(8, kWhite);
    const auto& shadow = FontStyle::ivraDark();
    const int32_t lh = f.getHeight();
    // Tells whether a row overlaps the view. Rows outside are not drawn but still count in row,
    // which keeps the later ones in place.
    const auto touches = [&](int32_t top) { return top < y + h && top + lh + 1 > y; };
    g.setClip(x, y, w, h);
    int32_t row = 0;
    for (const ChatBoxLine& l : boxLineList) {
        if (!lineMatches(l, filter)) continue;
        const std::vector<std::string>& lines = wrappedLines(l, w);
        const int32_t top = y + kBoxLineHeight * row - s.offsetY;
        if (touches(top)) {
            f.setColor(kindColour(l.kind)).drawStringShadow(g, kindLabel(l.kind), x + 3, top, FontStyle::LEFT, shadow);
            if (!l.namePart.empty())
                f.setColor(kNameColour).drawStringShadow(g, l.namePart, x + 3 + l.labelWidth, top, FontStyle::LEFT, shadow);
            f.setColor(kWhite).drawStringShadow(g, lines[0], x + 3 + l.labelWidth + l.nameWidth, top, FontStyle::LEFT,
                                                shadow);
        }
        f.setColor(kWhite);
        // Continuation rows start at the left edge, under the label, not under the first row's
        // text.
        for (size_t k = 1; k < lines.size(); ++k) {
            const int32_t t = top + kBoxLineHeight * int32_t(k);
            if (touches(t)) f.drawStringShadow(g, lines[k], x + 3, t, FontStyle::LEFT, shadow);
        }
        row += int32_t(lines.size());
    }
    // The clip goes back to the whole canvas, otherwise whatever is painted next would be cut to
    // the box.
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}

// Returns true when the wheel or a drag was used, including the frame in which a drag ends, so the
// caller can keep that input from other handlers.
bool ChatPanel::updateBoxScroll(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!GameCanvas::isNewInterface) return false;
    const bool inside = GameCanvas::isPointerIn(x, y, w, h);
    const bool wasDragging = boxScroll.dragging;
    bool wheel = false;
    if (inside && GameCanvas::scrollDelta != 0) {
        // Computed in 64 bits so that a large wheel step cannot overflow before it is clamped to
        // 0..maxY.
        const int64_t t = int64_t(boxScroll.targetY) - int64_t(GameCanvas::scrollDelta) * kBoxLineHeight;
        boxScroll.targetY = int32_t(std::clamp<int64_t>(t, 0, std::max(0, boxScroll.maxY)));
        GameCanvas::scrollDelta = 0;
        wheel = true;
    }
    boxScroll.updateMotion();
    // A drag that began in the box is followed outside it too, so its release is not missed.
    if (inside || wasDragging) boxScroll.handlePointer();
    return wheel || wasDragging || boxScroll.dragging;
}

// Used by both painting and input, so the picture and the touch area agree. With w 200 the field
// takes 0 to 161 and the 34 wide send button starts at 166, leaving a gap of 5.
void ChatPanel::placeBoxInput(int32_t x, int32_t y, int32_t w, int32_t h) {
    input.x = x;
    input.y = y;
    input.w = w - 39;
    input.h = h;
    input.placeholder = kPlaceholder;
    input.textOffsetY = -2;
    input.placeholderOffsetY = -2;
    input.caretOffsetY = 3;
}

void ChatPanel::paintBoxInput(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!GameCanvas::isNewInterface) return;
    IvraSkin::ensureLoaded();
    input.backdropImage = IvraSkin::moneyBox;
    placeBoxInput(x, y, w, h);
    input.paint(g);
    const int32_t barH = IvraSkin::buttonMiddle ? IvraSkin::buttonMiddle->getHeight() : h;
    paintButton(g, x + w - 34, y + (h - barH) / 2, 34, h, x + w - 16, "Gửi");
}

bool ChatPanel::updateBoxInput(int32_t x, int32_t y, int32_t w, int32_t h, int32_t boxChannel) {
    if (!GameCanvas::isNewInterface || boxChannel < AREA || boxChannel > WORLD) return false;
    const bool fieldHit = GameCanvas::isPointerIn(x, y, w - 39, h);
    const bool sendHit = GameCanvas::isPointerIn(x + w - 34, y, 34, h);
    placeBoxInput(x, y, w, h);
    // A tap on the send button skips the field's own update. Otherwise the field is updated first,
    // and only Enter with the focus in it goes on to send.
    if (!(sendHit && tapped())) {
        input.update();
        if (!(enterPressed() && input.focused)) return fieldHit || sendHit || input.focused;
    }
    if (Main::isPC) clearEnter();
    sendBoxInput(boxChannel);
    GameCanvas::clearPointer();
    return true;
}

// Returns true only when a request went out; sendBoxInput relies on this to decide whether the
// typed text may be cleared.
bool ChatPanel::sendOnChannel(int32_t channelIndex, const std::string& text) {
    auto& rs = RequestSender::getInstance();
    switch (channelIndex) {
        case AREA: rs.chat(text); return true;
        case GUILD:
            if (!Char::me()->clan) return false;
            rs.clanChatText(text);
            return true;
        case WORLD:
            if (!canChatWorld()) {
                notice("Cần " + TextTable::worldChat() + " để chat thế giới");
                return false;
            }
            rs.chatWorld(text);
            return true;
        default: return false;
    }
}

void ChatPanel::sendBoxInput(int32_t boxChannel) {
    // A refused text stays in the field, so the player can send it later without typing it again.
    if (input.text.empty() || !sendOnChannel(boxChannel, stripCodes(input.text))) return;
    input.clearText();
    input.setFocus(true);
}

bool ChatPanel::boxKeyPress(int32_t key) {
    if (!GameCanvas::isNewInterface) return false;
    // Typing works without tapping the field first.
    if (!input.focused) input.setFocus(true);
    if (key == 8 || key == -8) input.deleteBeforeCaret();
    else input.keyPressed(key);
    return true;
}

void ChatPanel::scrollBoxToNewest() {
    // maxY still belongs to the old range here, so the two lines below make the next paintBox
    // measure again and repeat the jump.
    boxScroll.targetY = boxScroll.offsetY = boxScroll.maxY;
    boxConfiguredCount = -1;
    boxScrollToNewestPending = true;
}

void ChatPanel::releaseInput() {
    // Uses only an existing panel and does not create one just to drop its focus.
    if (instance) instance->input.setFocus(false);
}

void ChatPanel::resetShared() {
    if (!instance) return;
    instance->reset();
    instance->scrollBoxToNewest();
    instance->input.setFocus(false);
}
