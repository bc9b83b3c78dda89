/*
 * Builds, places, drives and paints speech popups in two flows that share create. Paged text lives
 * in current, advances through action 8000 and, after its last page, gives way to a queued text; a
 * server message lives in serverPopup with its own scroll state and ends through action 1001, or
 * 1000 when it carries a link. create registers each popup in the world list and as the current
 * speech popup, and update takes it off the lists when its time is up or a newer one has replaced
 * it. The input delay and countdown times are shared by all popups.
 */
#include "core/ChatPopup.h"

#include <algorithm>
#include <charconv>

#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "core/ScreenBase.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/TextTable.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/WorldPopup.h"

namespace {

// A whole decimal number, or nothing: a malformed markup number from the server leaves the line's
// style and alignment as they were instead of failing the whole frame's paint.
std::optional<int32_t> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be consumed: "12a" stops early and "9999999999" does not fit 32 bits,
    // so both give nothing, as an empty text does.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Unlisted codes, among them 6 and the -1 that drawLines starts with, give the small black font.
Ref<FontStyle> popupStyle(int32_t c) {
    switch (c) {
        case 0: return FontStyle::brownMedium;
        case 1: return FontStyle::greenMedium;
        case 2: return FontStyle::blueMedium;
        case 3: return FontStyle::pinkSmall;
        case 4: return FontStyle::limeSmall;
        case 5: return FontStyle::blueSmall;
        case 7: return FontStyle::redMedium;
        case 8: return FontStyle::orangeMedium;
        default: return FontStyle::blackSmall;
    }
}

// The codes do not mean the same as in popupStyle: 2 is red here and blue there. Unlisted ones
// give the small silver font.
Ref<FontStyle> panelStyle(int32_t c) {
    switch (c) {
        case 0: return FontStyle::whiteMedium;
        case 1: return FontStyle::greenMedium;
        case 2: return FontStyle::redMedium;
        default: return FontStyle::silverSmall;
    }
}

// These tests and the slot functions below must name the same keys, since updateKey tests with one
// and clears with the other.
bool nextPressed() { return GameCanvas::keysPressed[Main::isPC ? 22 : 8]; }
bool previousPressed() { return GameCanvas::keysPressed[Main::isPC ? 21 : 2]; }
size_t nextSlot() { return Main::isPC ? 22 : 8; }
size_t previousSlot() { return Main::isPC ? 21 : 2; }
size_t fireSlot() { return Main::isPC ? 25 : 5; }

constexpr int32_t kCentred = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

}  // namespace

// ---------------------------------------------------------------- making popups

std::shared_ptr<ChatPopup> ChatPopup::create(const std::string& text, int32_t lifetime, std::shared_ptr<Npc> speaker) {
    // Action 8000 is ignored until update has counted this down to 0, so a key pressed in the
    // first ten updates does not skip the page.
    inputDelay = 10;
    auto p = std::make_shared<ChatPopup>();
    const auto& menu = GameCanvas::menu;
    const int32_t mx = menu && menu->showing ? menu->leftX : 0;
    const int32_t W = GameCanvas::width;
    // A canvas with at least 350 free beside the open menu gets 320, a smaller one the free width
    // less 30: 240 without a menu gives 210. Texts under ten characters then get 64, and a canvas
    // 128 wide overrides both.
    p->w = int64_t(W) - mx >= 350 ? 320 : W - mx - 30;
    if (utf8::length(text) < 10) p->w = 64;
    if (W == 128) p->w = 128;
    p->lines = FontStyle::pinkSmall->splitToLineArray(text, p->w - 10);
    p->speaker = speaker;
    p->lifetime = lifetime;
    // Replacing this pointer retires the previous popup: if it has a speaker, its next update
    // finds another popup here and leaves the lists.
    Char::npcChatPopup = p;
    // Twelve pixels a line plus 25, at most the canvas height less 80: four lines give 73. The
    // line count is capped before the multiplication so that it cannot overflow.
    p->height = std::min<int32_t>(int32_t(std::min<size_t>(p->lines.size(), 100000)) * 12 + 25, GameCanvas::height - 80);
    PopupBase::worldPopups.add(p);
    // Overwritten by each new popup, so when a conversation closes it describes the speaker of the
    // latest one.
    specialNpc = speaker && speaker->charId == 5;
    if (specialNpc && GameScr::infoBox) GameScr::infoBox->addInfo("", 1);
    // Restarts the countdown's clock, so that a number in the new text stays a full second before
    // its first step.
    countdownNow = countdownTick = SystemUtil::currentTimeMillis();
    return p;
}

std::shared_ptr<ChatPopup> ChatPopup::createWithIcon(const std::string& text, int32_t lifetime,
                                                     std::shared_ptr<Npc> speaker, int32_t iconId) {
    auto p = create(text, lifetime, std::move(speaker));
    p->iconId = iconId;
    // Room for the icon, which paint centres 15 pixels above the lower edge. It is added after
    // create has capped the height, so such a popup can be 15 taller than others.
    p->height += 15;
    return p;
}

void ChatPopup::showPaged(const std::string& text, int32_t lifetime, std::shared_ptr<Npc> speaker) {
    std::vector<std::string> all = VargoUtil::split(text, "\n");
    if (all.empty()) all.push_back("");
    Char::inConversation = true;
    current = create(all[0], lifetime, std::move(speaker));
    current->page = 0;
    // Just the first page is laid out now; the whole list travels with the popup so that action
    // 8000 can build the next one.
    current->pages = all;
    const std::string& caption = all.size() == 1 ? TextTable::close() : TextTable::continueLabel();
    current->nextCommand = std::make_shared<Command>(caption, current.get(), 8000, std::any{}, GameCanvas::width / 2 - 35,
                                                     GameCanvas::height - 35);
    GameSettings::getInstance().playOpenDialog();
}

void ChatPopup::queue(const std::string& text, std::shared_ptr<Npc> speaker) {
    // There is one waiting slot: a second text queued while a popup is open replaces the first.
    queuedText = text;
    queuedNpc = std::move(speaker);
    if (!current) {
        // The slot is copied and emptied before showing, or the same text would come up again when
        // this popup closes.
        const std::string t = *queuedText;
        auto npc = queuedNpc;
        queuedText.reset();
        queuedNpc.reset();
        showPaged(t, 100000, npc);
    }
}

void ChatPopup::showServer(const std::string& text, int32_t lifetime, std::shared_ptr<Npc> speaker) {
    if (!(speaker && speaker->charId == 5) && GameScr::infoBox && GameScr::infoBox->isShowing())
        GameScr::infoBox->shown = false;
    Char::inConversation = true;
    serverPopup = create(text, lifetime, std::move(speaker));
    auto& p = *serverPopup;
    // The same place that update gives a popup with soft keys and no menu. It is needed already
    // here, because the scroll area below is set up from x and y.
    p.bottomShift = 5;
    p.x = GameCanvas::width / 2 - p.w / 2 - 1;
    p.y = GameCanvas::height - p.height - 20;
    p.page = 0;
    // The text stays one page whatever line breaks it has, unlike in showPaged; long messages
    // scroll instead.
    p.pages = {text};
    // A new scroll state for each message, so that it does not inherit the offset of the one
    // before. The row height of 12 has to match the line step in drawLines.
    serverScroll = std::make_shared<ScrollState>();
    serverScroll->configure(int32_t(std::min<size_t>(p.lines.size(), 100000)), 12, p.x, p.y - 5 + 12, p.w + 2,
                            p.height - 25, true, 1);
    GameSettings::getInstance().playOpenDialog();
}

// Needs an open server popup and does nothing without one, so it comes after showServer. The
// address travels as the command's argument to action 1000. A close command moves aside for the
// link if it exists by now; one added later keeps its own position.
void ChatPopup::attachServerLink(const std::string& caption, const std::string& address) {
    const auto popup = serverPopup;
    if (!popup) return;
    const int32_t y = GameCanvas::height - 35;
    popup->linkCommand =
        std::make_shared<Command>(caption, popup.get(), 1000, std::any(address), GameCanvas::width / 2 - 75, y);
    if (popup->closeCommand) {
        popup->closeCommand->x = GameCanvas::width / 2 + 11;
        popup->closeCommand->y = y;
    }
}

// ---------------------------------------------------------------- update and keys

void ChatPopup::update() {
    // The notice box is hidden again on each update while a server message is open, and shown
    // again on the first update after it has closed.
    if (serverScroll) {
        if (GameScr::infoBox) GameScr::infoBox->shown = false;
        serverScroll->updateMotion();
    } else if (GameScr::infoBox) {
        GameScr::infoBox->shown = true;
    }
    // Position is worked out anew on each update, so the popup follows a menu that opens or
    // closes. It stands on top of an open menu; otherwise it ends 5 pixels above the bottom, or 20
    // when soft keys need the room, and then its text is raised by 5.
    bottomShift = 0;
    x = GameCanvas::width / 2 - w / 2 - 1;
    const auto& menu = GameCanvas::menu;
    if (menu && menu->showing) {
        y = menu->topY - height;
    } else {
        y = GameCanvas::height - height - 5;
        const auto& game = GameScr::instance;
        const bool gameKeys = game && (game->cmdLeft || game->cmdCenter || game->cmdRight);
        if (gameKeys || nextCommand || closeCommand) {
            bottomShift = 5;
            y = GameCanvas::height - height - 20;
        }
    }
    // Lifetime counts updates, not milliseconds.
    if (lifetime > 0) --lifetime;
    if (inputDelay < 1) {
        // While a popup speaks, the notice bubbles clear.
        if (GameScr::infoBox) {
            auto& list = *GameScr::infoBox->list;
            list.shownTicks = 0;
            for (const auto& m : list.messages)
                if (m && m->duration != 70) m->duration = 10;
        }
    } else {
        --inputDelay;
    }
    if (textShift > 1) --textShift;
    // A popup without a speaker is not ousted by a newer one and goes when its lifetime ends.
    // Leaving the lists does not clear current or serverPopup.
    if ((speaker && Char::npcChatPopup.get() != this) || lifetime < 1) removeFromLists();
}

void ChatPopup::removeFromLists() {
    // Keeps this popup alive until the end of the call that removed it.
    auto self = shared_from_this();
    PopupBase::frontPopups.remove(self);
    PopupBase::worldPopups.remove(self);
}

// A negative maxScroll is raised to 0, because std::clamp is undefined when the lower bound
// exceeds the upper.
void ChatPopup::scrollBy(int32_t rows) { scrollY = std::clamp<int32_t>(scrollY + rows * 12, 0, std::max(0, maxScroll)); }

void ChatPopup::updateKey() {
    auto& kp = GameCanvas::keysPressed;
    if (scrollable) {
        if (nextPressed()) {
            // Clearing the slot makes one press move one row.
            kp[nextSlot()] = false;
            scrollBy(1);
        } else if (previousPressed()) {
            kp[previousSlot()] = false;
            scrollBy(-1);
        }
        if (GameCanvas::isPointerIn(x, 0, w + 2, height)) {
            if (GameCanvas::dragging) {
                // A dragLastY of 0 means that no drag is under way, so its first frame just sets
                // the starting point. Moving the pointer from 100 up to 90 then scrolls 10 pixels
                // further down the text.
                if (dragLastY == 0) dragLastY = GameCanvas::pointerY;
                dragDelta = dragLastY - GameCanvas::pointerY;
                if (dragDelta != 0) {
                    scrollY += dragDelta;
                    dragLastY = GameCanvas::pointerY;
                }
                scrollY = std::clamp(scrollY, 0, std::max(0, maxScroll));
            } else {
                dragLastY = 0;
            }
        }
    }
    if (serverScroll) {
        if (GameCanvas::isTouch) serverScroll->handlePointer();
        // Held keys move the target by one row per call, within 0 and maxY; updateMotion then
        // moves the view.
        if (GameCanvas::keysHeld[previousSlot()]) serverScroll->targetY = std::max(0, serverScroll->targetY - 12);
        if (GameCanvas::keysHeld[nextSlot()]) {
            kp[nextSlot()] = false;
            serverScroll->targetY = std::min(serverScroll->maxY, serverScroll->targetY + 12);
        }
    }
    const auto& screen = GameCanvas::currentScreen;
    if (kp[fireSlot()] || (screen && ScreenBase::isSoftKeyHit(screen->cmdCenter))) {
        // Cleared before the command runs, because the close check below tests the same slot and
        // would otherwise run the close command a second time.
        kp[fireSlot()] = false;
        ScreenBase::focusedSoftKey = -1;
        if (nextCommand) nextCommand->perform();
        else if (closeCommand) closeCommand->perform();
        else if (linkCommand) linkCommand->perform();
    }
    // A drag of the message must not count as a tap on a command, so both soft key checks are
    // skipped during it.
    if (serverScroll && serverScroll->dragging) return;
    if (closeCommand && (kp[12] || kp[fireSlot()] || ScreenBase::isSoftKeyHit(closeCommand))) {
        kp[12] = false;
        kp[fireSlot()] = false;
        // The tap is used up before the command runs, so that whatever the close brings up does
        // not react to it as well.
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
        closeCommand->perform();
        ScreenBase::focusedSoftKey = -1;
    }
    if (linkCommand && (kp[13] || ScreenBase::isSoftKeyHit(linkCommand))) {
        kp[13] = false;
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
        linkCommand->perform();
        ScreenBase::focusedSoftKey = -1;
    }
}

// ---------------------------------------------------------------- actions

void ChatPopup::afterClose() {
    // Shared end of both flows: it undoes the hidden notice box and the conversation flag set when
    // the popup was opened.
    if (GameScr::infoBox) GameScr::infoBox->shown = true;
    Char::inConversation = false;
}

void ChatPopup::onAction(int32_t actionId, const std::any& argument) {
    // The popup may be dropped by what follows; it stays alive until the action is done.
    auto self = shared_from_this();
    switch (actionId) {
        case 1000: {
            // The dialog goes first, so that a refusal's notice stays.
            GameCanvas::endDialog();
            // The pointer form of any_cast gives null for another type, so an argument that is not
            // a text opens nothing, and the action carries on.
            if (const auto* url = std::any_cast<std::string>(&argument)) Midlet::openUrl(*url);
            // On a PC the popup closes like action 1001 after the link is opened. Elsewhere the
            // midlet is asked to quit and the popup's state is left as it is.
            if (!Main::isPC) {
                if (Midlet::instance) Midlet::instance->quit();
                return;
            }
        }
            [[fallthrough]];
        case 1001: {
            serverScroll.reset();
            Char::npcChatPopup.reset();
            // Kept in a local, since serverPopup is cleared before the popup is taken off the
            // lists.
            auto closed = serverPopup;
            serverPopup.reset();
            afterClose();
            if (specialNpc && GameScr::infoBox) {
                auto& list = *GameScr::infoBox->list;
                list.shownTicks = 0;
                if (list.current) list.current->duration = 10;
            }
            // A closed box is not painted again while its lifetime would still run.
            if (closed) closed->removeFromLists();
            break;
        }
        case 8000: {
            if (inputDelay > 0) return;
            auto open = current;
            if (!open) return;
            // With three pages, page 0 leads to 1 and 1 to 2; from page 2 the next would be 3,
            // which is not below the size, so the conversation closes.
            const size_t nextPage = size_t(std::max(0, open->page)) + 1;
            if (nextPage < open->pages.size()) {
                // The new page gets the lifetime that is left, not a full one, while create starts
                // the input delay again.
                current = create(open->pages[nextPage], open->lifetime, open->speaker);
                current->page = int32_t(nextPage);
                current->pages = open->pages;
                current->nextCommand = open->nextCommand;
                // The soft key now belongs to the new page.
                if (current->nextCommand) current->nextCommand->handler = current.get();
                // The command is shared by both popups at this point; the old page gives it up so
                // that it can neither draw nor run it.
                open->nextCommand.reset();
                open->removeFromLists();
                return;
            }
            Char::npcChatPopup.reset();
            // Both pointers are cleared before a queued text is shown, because showPaged sets them
            // for the new popup.
            current.reset();
            open->removeFromLists();
            afterClose();
            // Comes after afterClose, which clears the conversation flag; showPaged raises it
            // again for the queued text. In the other order the new popup would be open with the
            // flag cleared.
            if (queuedText) {
                const std::string text = *queuedText;
                auto npc = queuedNpc;
                queuedText.reset();
                queuedNpc.reset();
                showPaged(text, 100000, npc);
            } else if (specialNpc && GameScr::infoBox) {
                auto& list = *GameScr::infoBox->list;
                list.shownTicks = 0;
                for (const auto& m : list.messages)
                    if (m && m->duration == 10000000) m->duration = 10;
            }
            break;
        }
        default: break;
    }
}

// ---------------------------------------------------------------- paint

void ChatPopup::drawLines(DrawContext& g, int32_t firstBase, bool panelLook) {
    // A colour set by one line's markup holds for the lines after it until another markup line
    // changes it. Alignment, by contrast, starts again as centred on each line.
    int32_t c = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int32_t base = firstBase + 12 * int32_t(i);
        if (line.rfind("--", 0) == 0) {
            // The separators do not move with the text's bottom shift: a shifted text has its rule
            // between two lines.
            const int32_t ruleY = base + bottomShift - 6;
            if (panelLook) {
                g.setColor(0xFFFFFF);
                g.fillRect(x + 10, ruleY, w - 20, 1);
            } else {
                g.setColor(0x000000);
                g.fillRect(x + 10, ruleY, w - 18, 1);
            }
            continue;
        }
        std::string text = line;
        int32_t align = 2;
        if (line.rfind("|", 0) == 0) {
            // Four parts hold colour, alignment and text at 1 to 3; with three there is no
            // alignment and the line stays centred. In a popup "|7|1|Hi" is red and ends at the
            // right edge. Any other count is drawn as written, bars included.
            const auto parts = FontStyle::splitBySeparator(line, "|");
            if (parts.size() == 4 || parts.size() == 3) {
                text = parts.size() == 4 ? parts[3] : parts[2];
                if (parts.size() == 4) align = number(parts[2]).value_or(2);
                c = number(parts[1]).value_or(c);
            }
        } else if (line.rfind("<", 0) == 0) {
            const size_t close = line.find('>');
            if (close != std::string::npos) {
                const int32_t n = number(std::string_view(line).substr(1, close - 1)).value_or(0);
                // A countdown of 0 is loaded from the markup, so "<30>s" first reads "30 s". After
                // that it drops by one when more than 999 ms have passed since the last step.
                // Painting drives it, at most one step for each such line, so a late frame does
                // not skip numbers.
                if (countdown == 0) {
                    countdown = n;
                } else {
                    const int64_t now = SystemUtil::currentTimeMillis();
                    countdownNow = now;
                    if (now - countdownTick > 999) {
                        countdownTick = now;
                        --countdown;
                    }
                }
                text = std::to_string(countdown) + " " + line.substr(close + 1);
                align = 2;
            }
        }
        auto font = panelLook ? panelStyle(c) : popupStyle(c);
        if (align == 1) font->drawString(g, text, x + w - 5, base, FontStyle::RIGHT);
        else if (align == 2) font->drawString(g, text, x + w / 2, base, FontStyle::CENTER);
    }
}

void ChatPopup::paint(DrawContext& g) {
    const auto& game = GameScr::instance;
    if (game && game->dragonActive && game->dragonFlashPending) return;
    GameCanvas::resetDrawContext(g);
    const bool panelShown = GameCanvas::panel && GameCanvas::panel->isShown;
    if ((x < 1 || y <= 0) && !panelShown) return;
    WorldPopup::paintFrame(g, x, y, w + 2, height, 0xFFFFFF, false);
    // Lowers the avatar and the icon by one pixel during three of every ten ticks.
    const int32_t bob = GameCanvas::gameTick % 10 < 3 ? 1 : 0;
    if (speaker)
        ImageLoader::drawSmallImage(g, speaker->avatarId(), x + 14, y + bob, 0,
                                    DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_BOTTOM);
    if (iconId != 0) ImageLoader::drawSmallImage(g, iconId, x + (w + 2) / 2, y + bob + height - 15, 0, kCentred);
    const int32_t savedX = g.translateX, savedY = g.translateY;
    if (serverScroll) {
        // The clip is set before the translation, so it is given in the box's own coordinates and
        // stays put while the text moves under it.
        g.setClip(x, y, w + 2, height - 16);
        g.translate(0, -serverScroll->offsetY);
    }
    if (scrollable) {
        g.setClip(x, y + 1, w + 2, height - 17);
        g.translate(0, -scrollY);
    }
    // The first line starts 12 pixels plus textShift below the box's top, less the shift that
    // makes room for soft keys.
    drawLines(g, 12 + textShift + y - bottomShift, false);
    if (scrollable) {
        g.translateX = savedX;
        g.translateY = savedY;
    }
    paintStars(g);
    paintCommands(g);
}

void ChatPopup::paintStars(DrawContext& g) {
    const int32_t slots = starSlots;
    if (slots <= 0) return;
    const int32_t cx = x + (w + 2) / 2;
    const auto drawStar = [&](const std::shared_ptr<Image>& image, int32_t i, int32_t rowCount, int32_t rowY) {
        starImage = image;
        // Stars are 20 apart and the row is centred for an image 10 wide: four of them land at
        // -30, -10, 10 and 30 from the middle.
        const int32_t sw = DrawContext::imageWidth(image);
        g.drawImage(image, cx + 20 * i + sw - rowCount * 10, rowY, kCentred);
    };
    const int32_t filled = std::max<int32_t>(0, starsFilled);
    if (slots > 4) {
        // An odd star goes to the upper row: seven slots give four above and three below.
        upperStars = (slots + 1) / 2;
        lowerStars = slots - upperStars;
        const int32_t upperY = y + height - 17, lowerY = y + height - 8;
        for (int32_t i = 0; i < upperStars; ++i) drawStar(TabPanel::imgStarEmpty, i, upperStars, upperY);
        for (int32_t i = 0; i < lowerStars; ++i) drawStar(TabPanel::imgStarEmpty, i, lowerStars, lowerY);
        // Filled stars are painted over the empty ones. Six filled of seven cover all four above
        // and two below; the lower count is capped at its row, so a larger number draws no extra
        // stars.
        if (filled >= upperStars) {
            for (int32_t i = 0; i < upperStars; ++i) drawStar(TabPanel::imgStar, i, upperStars, upperY);
            filledLower = std::min(filled - upperStars, lowerStars);
            for (int32_t i = 0; i < filledLower; ++i) {
                // Counts on from the upper row, starting at 1. With nine slots the lower row holds
                // numbers 6 to 9, and at a starLimit of 7 the last two use the other image.
                const int32_t numberCounted = upperStars + i + 1;
                drawStar(numberCounted > starLimit ? TabPanel::imgStar8 : TabPanel::imgStar, i, lowerStars, lowerY);
            }
        } else {
            filledLower = 0;
            for (int32_t i = 0; i < filled; ++i) drawStar(TabPanel::imgStar, i, upperStars, upperY);
        }
    } else {
        upperStars = slots;
        lowerStars = filledLower = 0;
        const int32_t rowY = y + height - 13;
        for (int32_t i = 0; i < slots; ++i) drawStar(TabPanel::imgStarEmpty, i, slots, rowY);
        // Capped at the slots, since starsFilled may be larger.
        for (int32_t i = 0; i < std::min(filled, slots); ++i) drawStar(TabPanel::imgStar, i, slots, rowY);
    }
}

void ChatPopup::paintCommands(DrawContext& g) {
    // The soft keys have fixed places on the canvas, so the context is reset after the text, which
    // may have been scrolled.
    GameCanvas::resetDrawContext(g);
    const auto& painter = GameCanvas::uiPainter;
    if (!painter) return;
    if (nextCommand) painter->paintSoftKeys(g, nullptr, nextCommand, nullptr);
    if (closeCommand) painter->paintSoftKeys(g, closeCommand, nullptr, linkCommand);
}

// Draws the bare text in the panel's fonts, moved up by the caller's scroll amount: no frame,
// avatar, stars or commands. The caller's translation is put back at the end, so painting can go
// on in its coordinates.
void ChatPopup::paintLines(DrawContext& g, int32_t scroll) {
    const bool panelShown = GameCanvas::panel && GameCanvas::panel->isShown;
    if ((x < 1 || y <= 0) && !panelShown) return;
    const int32_t savedX = g.translateX, savedY = g.translateY;
    g.translate(0, -scroll);
    drawLines(g, textShift + y - bottomShift, true);
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.translateX = savedX;
    g.translateY = savedY;
}

void ChatPopup::resetState() {
    countdownNow = 0;
    countdownTick = 0;
    current = {};
    serverPopup = {};
    queuedText = {};
    queuedNpc = {};
    serverScroll = {};
    specialNpc = false;
    inputDelay = 0;
    // Starts at 7, not 0: with 0 every filled star of the lower row would use the image for
    // numbers above the limit.
    starLimit = 7;
    scrollY = 0;
}
