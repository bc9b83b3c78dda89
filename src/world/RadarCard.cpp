/*
 * Holds one collection card's data and draws it. setup, setLevel and setInUse each rebuild the
 * description popup, because its text depends on the options, the level and the in-use flag;
 * progress is not part of the text, so setProgress leaves the popup alone. The paint methods also
 * carry animation state: paintLook steps the look's frames and loads monster data on demand, and
 * paintSparkles creates, steps and removes the sparkles of a completed card.
 */
#include "world/RadarCard.h"

#include <algorithm>

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "start/RadarScreen.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/ItemOption.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/PointMark.h"

namespace {

constexpr int32_t kUseText = 10, kUnlockText = 11;  // "Sử dụng", "Mở khóa"
constexpr int64_t kDataRetryMs = 1500;

}  // namespace

// Two frames, each held for five calls of paintLook, which moves on by one entry per call.
RadarCard::RadarCard() : animFrames{0, 0, 0, 0, 0, 1, 1, 1, 1, 1} {}

void RadarCard::setup(int32_t id, int32_t pos, int32_t value, int8_t rarityByte, int8_t charLookFlag,
                      int32_t mobTemplate, std::string name, std::string text, std::shared_ptr<Char> look,
                      std::vector<std::shared_ptr<ItemOption>> cardOptions) {
    cardId = id;
    position = pos;
    cardValue = value;
    rarity = rarityByte;
    isCharLook = charLookFlag;
    cardName = std::move(name);
    description = std::move(text);
    charLook = std::move(look);
    options = std::move(cardOptions);
    if (mobTemplate != -1) {
        mobLook = std::make_shared<Mob>();
        mobLook->templateId = mobTemplate;
    }
    buildPopup();
}

void RadarCard::setProgress(int8_t value, int8_t needed) {
    progress = value;
    progressNeeded = needed;
}

void RadarCard::setLevel(int8_t value) {
    level = value;
    buildPopup();
}

void RadarCard::setInUse(int8_t flag) {
    isInUse = flag;
    buildPopup();
}

std::shared_ptr<Char> RadarCard::makeCharLook(int32_t head, int32_t body, int32_t leg, int32_t clanIcon) {
    auto c = std::make_shared<Char>();
    c->headId = head;
    c->bodyId = body;
    c->legId = leg;
    c->clanIconId = clanIcon;
    return c;
}

std::shared_ptr<RadarCard> RadarCard::findCard(const ObjectList<std::shared_ptr<RadarCard>>* list, int32_t id) {
    if (!list) return nullptr;
    for (const auto& c : *list)
        if (c && c->cardId == id) return c;
    return nullptr;
}

std::string RadarCard::popupTextOf(const std::string& text, int8_t cardLevel, int8_t inUse,
                                   const std::vector<std::shared_ptr<ItemOption>>& opts) {
    std::string out = "\n|6|" + text + "\n--";
    // Groups the options by card level from 0 up and stops at the first level without a non-empty
    // option: with options at 0, 1 and 3, those of level 3 are not listed.
    for (int32_t n = 0;; ++n) {
        bool any = false;
        std::string block;
        for (const auto& o : opts) {
            if (!o || o->cardLevel != n) continue;
            const std::string optionText = o->text();
            if (optionText.empty()) continue;
            any = true;
            std::string style = "2";
            // A level 2 card in use gets style 1 for groups 0, 1 and 2 and style 2 for group 3;
            // when it is not in use, only group 0 keeps style 1.
            if (cardLevel > 0) style = n == 0 || (inUse == 1 && cardLevel >= n) ? "1" : "2";
            block += "\n|" + style + "|1|" + optionText;
        }
        if (!any) break;
        out += n == 0 ? "\n|6|2|--" + TextTable::text(kUnlockText) + "--"
                      : "\n|6|2|--" + TextTable::text(kUseText) + " Lv." + std::to_string(n) + "--";
        out += block;
    }
    return out;
}

void RadarCard::buildPopup() {
    popupText = popupTextOf(description, level, isInUse, options);
    auto p = std::make_shared<ChatPopup>();
    const int32_t w = RadarScreen::popupWidth;
    p->w = w;
    p->x = RadarScreen::popupX;
    p->y = RadarScreen::popupY;
    if (FontStyle::pinkSmall) p->lines = FontStyle::pinkSmall->splitToLineArray(popupText, w - 8);
    p->height = 12 * int32_t(p->lines.size());
    // At 12 pixels a line, 20 lines make 240; with 100 visible the popup can scroll by 140. Text
    // that fits gives 0.
    p->maxScroll = std::max(0, p->height - RadarScreen::visibleHeight);
    p->lifetime = 10000000;
    p->textShift = 10;
    popup = std::move(p);
}

void RadarCard::paintLook(DrawContext& g, int32_t x, int32_t y) {
    if (++animIndex > 9) animIndex = 0;
    const int32_t frame = animFrames[size_t(animIndex)];
    if (isCharLook == 1) {
        if (charLook) charLook->paintBody(g, x, y, 1, frame, false);
        return;
    }
    if (!mobLook) return;
    const auto tmpl = mobLook->getTemplate();
    if (tmpl && tmpl->data) {
        tmpl->data->paintFrame(g, frame, x, y, 0, 0);
        return;
    }
    const int64_t now = SystemUtil::currentTimeMillis();
    // The first try comes at once, since nextDataTry starts at 0; after that, missing data is
    // asked for at most once in 1500 ms, however often the card is painted.
    if (now >= nextDataTry) {
        nextDataTry = now + kDataRetryMs;
        mobLook->loadTemplateData();
    }
}

void RadarCard::paintSparkles(DrawContext& g, int32_t x, int32_t y) {
    const int32_t frames = RadarScreen::sparkleFrames();
    // A new batch starts only when the last one is gone. Its first sparkle has index 0 and so no
    // delay.
    if (progress == progressNeeded && sparkles.size() == 0) {
        const int32_t n = GameUtil::randomBetween(1, 5);
        for (int32_t i = 0; i < n; ++i) {
            auto s = std::make_shared<PointMark>();
            s->x = GameUtil::randomBetween(5, 25);
            s->y = GameUtil::randomBetween(5, 25);
            s->delay = i * GameUtil::randomBetween(0, 8);
            sparkles.add(std::move(s));
        }
    }
    // Runs backwards so that removing an entry does not shift one still to be visited.
    for (int32_t i = sparkles.size() - 1; i >= 0; --i) {
        const auto s = sparkles.get(i);
        if (!s) continue;
        if (s->delay > 0) {
            --s->delay;
            continue;
        }
        // The phase comes from the game clock, not from the sparkle's own start. One phase beyond
        // the images ends it: with 3 images, phases 0 to 2 are drawn and phase 3 removes the
        // sparkle.
        s->frame = (GameCanvas::gameTick / 3) % (frames + 1);
        if (s->frame == frames) {
            sparkles.removeAt(i);
            continue;
        }
        g.drawRegion(RadarScreen::sparkleImage, 0, 11 * s->frame, 11, 11, 0, x + s->x, y + s->y,
                     DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
}
