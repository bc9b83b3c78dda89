/*
 * Feeds, moves and paints the notice and chat bubbles. addInfo and addChat put texts into the
 * box's InfoMessageList, update eases the box toward its target and retires the head message, and
 * paint draws the list's bubble at the eased position. The game screen's two boxes exist once init
 * has run, and the chat box is told apart only by being the object held in GameScr::chatBox.
 * frozen links the parts: a new text clears it, while leave sets it so that the bubble can slide
 * away without being aimed at the character again.
 */
#include "game/InfoMessageBox.h"

#include <algorithm>

#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "base/Utf8.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/LuckyWheelScr.h"
#include "game/GameScr.h"
#include "game/TimedInvite.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "panel/TabPanel.h"
#include "world/Char.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Picks the row of the head table. The clamp keeps an unexpected race inside rows 0..2, and row 0
// serves while there is no own character.
int32_t ownClass() {
    const auto me = Char::me();
    return me ? std::clamp<int32_t>(me->race, 0, 2) : 0;
}

}  // namespace

InfoMessageBox& InfoMessageBox::getInstance() {
    if (!instance) instance = std::make_shared<InfoMessageBox>();
    return *instance;
}

void InfoMessageBox::init() {
    GameScr::infoBox = std::make_shared<InfoMessageBox>();
    GameScr::chatBox = std::make_shared<InfoMessageBox>();
}

// Drops only the box behind getInstance; the two boxes made by init stay in GameScr.
void InfoMessageBox::resetState() {
    instance = {};
    InfoMessageList::resetState();
}

bool InfoMessageBox::isChatBox() const { return GameScr::chatBox.get() == this; }

void InfoMessageBox::addInfo(const std::string& text, int32_t mode) {
    XmapChat::onInfoMessage(text);
    std::string shown = text;
    if (ModSettings::autoLuckyWheel) {
        const std::string lower = utf8::toLower(text);
        if (contains(lower, "hành trang đã đầy")) {
            ModSettings::autoLuckyWheel = false;
            shown = "Hành trang đầy, đã tắt Auto VQMM (1)";
        } else if (contains(lower, "rương") && contains(lower, "đã đầy")) {
            ModSettings::chestFull = true;
        }
    }
    auto& q = list->messages;
    // Compared after any replacement above, so repeats are judged by the text shown. A repeat
    // returns before frozen is cleared and does not stop a bubble that is leaving.
    if (q.size() > 0 && q.get(q.size() - 1) && q.get(q.size() - 1)->text == shown) return;
    // With 11 queued, the five oldest go and the new text makes 7.
    if (q.size() > 10)
        for (int k = 0; k < 5; ++k) q.removeAt(0);
    list->addMessage(shown, mode, nullptr, false);
    if (q.size() == 1) {
        y = 0;
        const auto me = Char::me();
        x = (me ? me->x + (me->facing == 1 ? -20 : 20) : 0) - GameScr::cameraX;
    }
    frozen = false;
}

void InfoMessageBox::addChat(const std::string& text, std::shared_ptr<Char> speaker, bool senderFlag) {
    if (!speaker) return;
    // Must be read before speaker is moved away below. It is set even if the list does not queue
    // the line.
    lastSpeakerId = speaker->charId;
    list->addMessage(text, 3, std::move(speaker), senderFlag);
    frozen = false;
}

void InfoMessageBox::ease() {
    if (targetY != y) {
        // Moves a quarter of the distance per tick, counted in sixteenths, and carries the rest so
        // that short distances still finish. From 0 to 3: 12/16 gives no move, then 12 + 12 = 24
        // gives one pixel and carries 8.
        const int32_t a = yRemainder + (targetY - y) * 4;
        yStep = (targetY - y) * 4;
        y += a >> 4;
        yRemainder = a & 15;
    }
    if (targetX != x) {
        const int32_t a = xRemainder + (targetX - x) * 4;
        xStep = (targetX - x) * 4;
        x += a >> 4;
        xRemainder = a & 15;
    }
    if (++blinkTicks >= 5) {
        blinkTicks = 0;
        blinkFrame = 1 - blinkFrame;
    }
}

void InfoMessageBox::empty() {
    list->shownTicks = 0;
    list->clear();
}

// The target is the hidden height; ease does the moving, so update has to keep running until the
// bubble is gone.
void InfoMessageBox::leave() {
    const auto me = Char::me();
    targetY = kHiddenY;
    frozen = true;
    targetX = (me ? me->x + (me->facing == 1 ? -20 : 20) : 0) - GameScr::cameraX;
}

void InfoMessageBox::update() {
    InfoMessageList& l = *list;
    if (l.messages.size() == 0 && y != kHiddenY) {
        if (--l.hideCountdown < 1) {
            y = kHiddenY;
            empty();
            l.hideCountdown = 200;
        }
    }
    // While an invite is open the chat box stands still and its message timers pause too.
    if (isChatBox() && GameScr::instance && GameScr::instance->timedInvite) return;
    if (!shown) return;
    ease();
    if (!l.current) return;
    const auto me = Char::me();
    if (!frozen && me) {
        if (openPanelCountdown > 0 && --openPanelCountdown == 0 && GameCanvas::panel) {
            GameCanvas::panel->openList8();
            GameCanvas::panel->show();
        }
        // Aims every third tick; ease smooths the steps in between.
        if (GameCanvas::gameTick % 3 == 0) {
            const int32_t W = GameCanvas::width, H = GameCanvas::height;
            targetX = me->x - GameScr::cameraX + (me->facing == 1 ? -20 : 20);
            if (targetX <= 24) targetX += l.bubbleWidth / 2;
            if (targetX >= W - 24) targetX -= l.bubbleWidth / 2;
            targetY = me->y - GameScr::cameraY - 40;
            // Keeps tall bubbles on screen: three lines need at least 58, and their frame starts
            // 59 above the anchor.
            if (!l.lines.empty()) targetY = std::max(targetY, 12 * int32_t(l.lines.size()) + 22);
            // Chat lines go to the right-hand side near the top instead of following the
            // character. With boxW 132 the first case needs a screen wider than 337.
            if (l.current->speaker) {
                const int32_t c = W - l.boxW / 2;
                if (l.boxW + 155 < W - 50) {
                    targetX = c - 60;
                    targetY = l.boxH + 10;
                } else if (H < W || W <= 219) {
                    targetX = W - l.boxW / 2 - 20;
                    targetY = l.boxH + 10;
                } else {
                    targetX = c - 20;
                    targetY = l.boxH + 45;
                }
            }
        }
        side = me->x - GameScr::cameraX < x ? -1 : 1;
    }
    const auto head = l.current;
    // With others waiting, the head is replaced at once, without sliding out. current and the
    // layout must change together, since paint reads both.
    if (l.messages.size() > 1) {
        bool removed = false;
        if (head->remaining != 0) {
            InfoMessageList::timeStep(*head);
            removed = head->remaining <= 0;
        } else if (++l.shownTicks >= head->duration) {
            removed = true;
            l.shownTicks = 0;
        }
        if (removed) {
            l.messages.removeAt(0);
            l.current = l.messages.get(0);
            l.layoutCurrent();
        }
        return;
    }
    if (head->remaining != 0) {
        InfoMessageList::timeStep(*head);
        if (head->remaining <= 0) {
            leave();
            empty();
            replyCommand.reset();
        }
        return;
    }
    ++l.shownTicks;
    if (l.shownTicks >= head->duration) frozen = true;
    // Equality makes leave run once. A lone message of duration 70 starts leaving at tick 70 and
    // is emptied at tick 90, which gives the slide 20 ticks.
    if (l.shownTicks == head->duration) leave();
    if (l.shownTicks >= head->duration + 20) {
        empty();
        l.hideCountdown = 200;
    }
}

void InfoMessageBox::paint(DrawContext& g) {
    const bool chat = isChatBox();
    const auto screen = GameScr::instance;
    if (chat && screen && screen->timedInvite) return;
    if (!GameScr::paintEnabled) return;
    const auto current = GameCanvas::currentScreen;
    const bool onGame = current && screen && current == screen;
    const bool onWheel = current && LuckyWheelScr::hasInstance() && current.get() == &LuckyWheelScr::getInstance();
    if (!onGame && !onWheel) return;
    if (ChatPopup::serverPopup || !shown || Char::isChangingMap) return;
    if (chat && GameCanvas::panel && GameCanvas::panel->isShown) return;
    GameScr::resetClip(g);
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
    list->paint(g, x, y, side);
    // The list draws no bubble in mode 1, so the head is left out as well.
    if (list->current && !list->current->speaker && !list->lines.empty() && list->lastMode != 1) {
        const int32_t id = headTable[size_t(ownClass())][size_t(blinkFrame)];
        ImageLoader::drawSmallImage(g, id, x, y + 3 + (GameCanvas::gameTick % 10 > 5 ? 1 : 0), side == 1 ? 0 : 2,
                                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
    GameScr::resetClip(g);
}
