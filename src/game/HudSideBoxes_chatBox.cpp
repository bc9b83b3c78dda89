// The new interface's chat box at the bottom centre of the game screen: its place, frame, toggle
// and filter tabs, and the routing of the game screen's pointer and keys to the chat panel, which
// holds the lines and the input line.
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/IvraFont.h"
#include "media/TransformCodes.h"
#include "ui2/ChatPanel.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"

namespace {

// Half-open: x in [x0, x0 + w), y in [y0, y0 + h).
bool within(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    return x0 <= x && x < x0 + w && y0 <= y && y < y0 + h;
}

// Tabs stand 39 apart and are 36 wide, leaving gaps of 3. At a half width of 160 they start at 72,
// 111, 150 and 189, and the last ends at 225, inside the box's right edge of 227.
int32_t tabX(int32_t i) { return GameCanvas::halfWidth - 88 + 39 * i; }

// The chat box has its own condition: unlike the quest box it does not ask sideBoxesAllowed.
bool boxShown() { return GameCanvas::isNewInterface && GameScr::joystickOn; }

}  // namespace

int32_t HudSideBoxes::chatBoxTop(int32_t height) {
    const bool bannerUp = GameScr::bannerQueue.size() > 0 && GameScr::serverNoticesOn;
    // On a screen 240 high the collapsed box starts at 200, or at 185 while a banner is up.
    return GameCanvas::height - height - (bannerUp ? 15 : 0);
}

IntRect HudSideBoxes::chatBoxRect() {
    const int32_t h = chatBoxOpen ? 80 : 40;
    return IntRect(GameCanvas::halfWidth - 77 - 10, chatBoxTop(h), kChatBoxWidth, h);
}

bool HudSideBoxes::chatChannelTakesInput(int32_t channel) {
    // The range test comes first, so the character is looked up for channel 2 alone.
    return channel >= 1 && channel <= 3 && (channel != 2 || Char::me()->clan != nullptr);
}

bool HudSideBoxes::chatInputShown() { return chatBoxOpen && chatChannelTakesInput(chatBoxChannel); }

// Painting and hit testing both take the size from here, so the touch area matches the icon, and
// stays 16 wide without an image.
int32_t HudSideBoxes::chatToggleWidth() { return imgChatToggle ? imgChatToggle->getWidth() : 16; }

int32_t HudSideBoxes::chatToggleHeight() { return imgChatToggle ? imgChatToggle->getHeight() : 16; }

void HudSideBoxes::loadChatBoxImages() {
    imgChatBoxBg = IvraImages::getImage("171.png");
    imgChatToggle = IvraImages::getImage("arrow_icon.png");
    imgChannelTabOn = IvraImages::getImage("666.png");
    imgChannelTabOff = IvraImages::getImage("666f.png");
}

// Besides drawing, this stores the box and toggle positions that the pointer routines read later.
// Until it has run once the stored width is 0 and they refuse.
void HudSideBoxes::paintChatBox(DrawContext& g) {
    if (!boxShown()) return;
    if (!imgChatBoxBg) loadChatBoxImages();
    const IntRect r = chatBoxRect();
    chatBoxX = r.x, chatBoxY = r.y, chatBoxWidth = r.w, chatBoxHeight = r.h;
    if (imgChatBoxBg) IvraImages::drawNineSlice(g, imgChatBoxBg, r.x, r.y, r.w, r.h, 6, 0, false);
    const bool inputShown = chatInputShown();
    ChatPanel& chat = ChatPanel::getInstance();
    // The lines get 50 of the expanded 80 when the input line is shown, 60 when it is not, and the
    // full 40 when collapsed. The input line then takes 61 to 79, one short of the bottom edge.
    chat.paintBox(g, r.x + 3, r.y, r.w - 6, inputShown ? 50 : (chatBoxOpen ? 60 : 40), chatBoxChannel);
    if (inputShown) chat.paintBoxInput(g, r.x + 3, r.y + r.h - 19, r.w - 6, 18);

    const int32_t iw = chatToggleWidth(), ih = chatToggleHeight();
    chatToggleX = r.x + r.w - iw - 5;
    chatToggleY = r.y + 5;
    if (imgChatToggle)
        g.drawRegion(imgChatToggle, 0, 0, iw, ih,
                     chatBoxOpen ? TransformCodes::TRANSFORM_FLIP_VERTICAL : TransformCodes::TRANSFORM_NONE,
                     chatToggleX + iw / 2, chatToggleY + ih / 2, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);

    IvraFont& text = *FontStyle::ivraWhite();
    IvraFont& outline = *FontStyle::ivraDark();
    text.setSize(7).setColor(0xFFFFFF);
    outline.setSize(7).setColor(0x303030);
    // Reads the height after the size is set above, since the renderers are shared and may hold
    // another size.
    const int32_t labelY = r.y - 19 + (kChatTabHeight - text.getHeight()) / 2;
    for (int32_t i = 0; i < 4; ++i) {
        // The tabs are 18 high but start 15 above the box, so they overlap its top by 3 and must
        // be painted after the frame.
        const int32_t x = tabX(i), y = r.y - 15;
        const bool on = i == chatBoxChannel ||
                        (GameCanvas::pointerDown && GameCanvas::isPointerIn(x, y, kChatTabWidth, kChatTabHeight));
        if (const auto& img = on ? imgChannelTabOn : imgChannelTabOff) g.drawImage(img, x, y, 0);
        text.drawStringShadow(g, kChatTabs[i], x + 19, labelY, FontStyle::CENTER, &outline);
    }
}

bool HudSideBoxes::handleChatBoxScroll() {
    if (!boxShown() || !chatBoxOpen || chatBoxWidth <= 0 || chatBoxHeight <= 0) return false;
    // The toggle's taps are handleChatBoxTaps'.
    if (GameCanvas::isPointerIn(chatToggleX, chatToggleY, chatToggleWidth(), chatToggleHeight())) return false;
    // These heights must match the ones paintChatBox gives to paintBox, or scrolling would work on
    // a different area from the one the lines fill.
    const int32_t h = chatChannelTakesInput(chatBoxChannel) ? 50 : 60;
    return ChatPanel::getInstance().updateBoxScroll(chatBoxX + 3, chatBoxY, chatBoxWidth - 6, h);
}

int32_t HudSideBoxes::chatControlAtPress() {
    // The press position decides, so sliding onto a tab before letting go does not select it. A
    // press in the gap between two tabs gives -1.
    const int32_t px = GameCanvas::pressX, py = GameCanvas::pressY;
    if (within(px, py, chatToggleX, chatToggleY, chatToggleWidth(), chatToggleHeight())) return kChatToggle;
    const int32_t boxY = chatBoxTop(chatBoxOpen ? 80 : 40);
    for (int32_t i = 0; i < 4; ++i)
        if (within(px, py, tabX(i), boxY - 15, kChatTabWidth, kChatTabHeight)) return i;
    return -1;
}

// Works on the strip where paintChatBox drew the input line, with the same offsets; change both
// together.
bool HudSideBoxes::handleChatBoxInput() {
    // The toggle's and the tabs' taps keep or take the input line's focus by their own rules.
    if (!boxShown() || !chatInputShown() || chatBoxWidth <= 0 || chatControlAtPress() >= 0) return false;
    return ChatPanel::getInstance().updateBoxInput(chatBoxX + 3, chatBoxY + chatBoxHeight - 19, chatBoxWidth - 6, 18,
                                                   chatBoxChannel);
}

bool HudSideBoxes::isPointerOnChatBox() {
    if (!boxShown() || chatBoxWidth <= 0) return false;
    // The tab strip starts one pixel left of the box and stands 15 above it.
    return GameCanvas::isPointerIn(chatBoxX - 1, chatBoxY - 15, chatBoxWidth + 1, chatBoxHeight + 15);
}

// Without a visible input line the key is refused and stays with the game screen.
bool HudSideBoxes::chatBoxKey(int32_t code) {
    if (!boxShown() || !chatInputShown()) return false;
    return ChatPanel::getInstance().boxKeyPress(code);
}

void HudSideBoxes::handleChatBoxTaps() {
    // Before the box's first paint its toggle has no place.
    if (!boxShown() || !GameCanvas::pressValid || !GameCanvas::releasePending || chatBoxWidth <= 0) return;
    const int32_t hit = chatControlAtPress();
    if (hit < 0) return;
    ChatPanel& chat = ChatPanel::getInstance();
    if (hit == kChatToggle) {
        // The collapsed box has no input line, so closing it gives up the focus; opening does not
        // take it.
        const bool wasOpen = chatBoxOpen;
        chatBoxOpen = !chatBoxOpen;
        if (wasOpen) ChatPanel::releaseInput();
    } else {
        chatBoxChannel = hit;
        // "Tất Cả", and Guild without a clan, accept no writing, so the input line must not keep
        // the focus there. This mirrors chatChannelTakesInput.
        if (hit == 0 || (hit == 2 && !Char::me()->clan)) ChatPanel::releaseInput();
    }
    // Either tap changes the visible height or the filter, so the old scroll position no longer
    // fits.
    chat.scrollBoxToNewest();
    GameCanvas::clearPointer();
}

void HudSideBoxes::clearChatBox() {
    chatBoxOpen = false;
    chatBoxChannel = 0;
    // The zero width makes the pointer routines refuse until the next paint stores a place.
    chatBoxX = chatBoxY = chatBoxWidth = chatBoxHeight = 0;
    chatToggleX = chatToggleY = 0;
}

// Use this when the chat panel must start over too; resetState calls clearChatBox alone.
void HudSideBoxes::resetChatBox() {
    clearChatBox();
    ChatPanel::resetShared();
}
