/*
 * Turns received clan message fields into entries of one shared board and paints each as two rows.
 * receive fills in what the message's kind needs, then addToList replaces the entry with the same
 * id or adds a new one. updateAge has to run before paint for a current age, because paint only
 * formats the stored value.
 */
#include "core/ClanMessage.h"

#include <algorithm>

#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "panel/TabPanel.h"
#include "world/Char.h"

void ClanMessage::addToList(std::shared_ptr<ClanMessage> message, int32_t position, bool moveToTop) {
    if (!message) return;
    for (int32_t i = 0; i < messages.size();) {
        const auto entry = messages.get(i);
        if (entry && entry->messageId == message->messageId) {
            messages.removeAt(i);
            messages.insert(message, moveToTop ? 0 : i);
            return;
        }
        // A filled request, such as 5 of 5, leaves the board here; needed 0 does not count as
        // filled. The index stays put because the next entry slides into it. The walk ends at a
        // matching id, so filled requests behind it wait for a later call.
        if (entry && entry->kind == 1 && entry->needed != 0 && entry->needed == entry->received) {
            messages.removeAt(i);
            continue;
        }
        ++i;
    }
    if (position == -1) messages.add(message);
    else messages.insert(message, 0);
    // One call adds at most one entry, so one removal restores the limit.
    if (messages.size() > kBoardSize) messages.removeAt(messages.size() - 1);
}

void ClanMessage::receive(const Controller::ClanMessageFields& f, int32_t position) {
    auto m = std::make_shared<ClanMessage>();
    m->kind = f.kind;
    m->messageId = f.messageId;
    m->senderId = f.senderId;
    m->senderName = f.senderName;
    m->senderRole = f.senderRole;
    m->time = f.time;
    const auto me = Char::me();
    if (f.kind == 0) {
        // With panelWidth 180, a text up to 120 wide stays whole and a wider one is wrapped at
        // 110.
        const int32_t width = TabPanel::panelWidth - 60;
        if (FontStyle::blackSmall->getWidth(f.text) > width)
            m->lines = FontStyle::blackSmall->splitToLineArray(f.text, width - 10);
        else
            m->lines = {f.text};
        m->highlight = f.highlight;
    } else if (f.kind == 1) {
        m->received = f.received;
        m->needed = f.needed;
        if (f.senderId != me->charId && f.received < f.needed) m->commands = std::vector<std::string>{"Cho"};
    } else if (f.kind == 2) {
        if (me->clanRole == 0) m->commands = std::vector<std::string>{"Hủy", "Nhận"};
    }
    // moveToTop matters only when a kind 1 message replaces one already on the board; position is
    // used only for a new id.
    addToList(std::move(m), position, f.kind == 1 && f.moveToTop);
}

void ClanMessage::updateAge() {
    if (time == 0) return;
    const int64_t nowSeconds = SystemUtil::currentTimeMillis() / 1000;
    // Only the low 32 bits count, read as signed: 2147483648 becomes -2147483648, and at
    // 1700000000 seconds the age of 3847483648 is clamped to 2147483647.
    const int64_t low = int32_t(uint32_t(uint64_t(time) & 0xFFFFFFFFu));
    ageSeconds = int32_t(std::clamp<int64_t>(nowSeconds - low, INT32_MIN, INT32_MAX));
}

void ClanMessage::paint(DrawContext& g, int32_t x, int32_t y) {
    auto& nameFont = senderRole == 0   ? FontStyle::redMedium
                     : senderRole == 1 ? FontStyle::greenMedium
                     : senderRole == 2 ? FontStyle::darkGreenMedium
                                       : FontStyle::brownMedium;
    const std::string ago = VargoUtil::durationText(ageSeconds) + " " + TextTable::text(299);
    if (kind == 0) {
        nameFont->drawString(g, senderName, x + 3, y + 1, FontStyle::LEFT);
        if (!lines.empty()) {
            auto& font = highlight != 0 ? FontStyle::pinkSmall : FontStyle::greySmall;
            // The dots mark a text that was wrapped, of which only the first line is drawn.
            font->drawString(g, lines.size() > 1 ? lines[0] + "..." : lines[0], x + 3, y + 11, FontStyle::LEFT);
        }
        const int32_t listW = GameCanvas::panel ? GameCanvas::panel->listW : 0;
        FontStyle::greySmall->drawString(g, ago, x + listW - 3, y + 1, FontStyle::RIGHT);
    } else if (kind == 1) {
        nameFont->drawString(g, senderName + " (" + std::to_string(received) + "/" + std::to_string(needed) + ")", x + 3,
                             y + 1, FontStyle::LEFT);
        FontStyle::blueSmall->drawString(g, TextTable::text(258) + " " + ago, x + 3, y + 11, FontStyle::LEFT);
    } else if (kind == 2) {
        nameFont->drawString(g, senderName, x + 3, y + 1, FontStyle::LEFT);
        FontStyle::blueSmall->drawString(g, TextTable::text(290), x + 3, y + 11, FontStyle::LEFT);
    }
}

void ClanMessage::resetState() {
    messages = {};
}
