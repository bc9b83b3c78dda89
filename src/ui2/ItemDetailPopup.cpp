/*
 * Shows a floating box beside an anchor rectangle, filled either with an item's details or with
 * plain text. Opening it turns the content into wrapped, coloured lines, then places the box and
 * limits the scroll; pointer handling and painting repeat the last two steps, so both follow a
 * changed canvas size. The lines and their colours are parallel lists that share one index. Star
 * images are cached in IvraItemGrid, outside the popup, and so outlive a closed box.
 */
#include "ui2/ItemDetailPopup.h"

#include <algorithm>
#include <cstdlib>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "core/UiPainter.h"
#include "media/IvraFont.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

// Entries of the text table: the race lines (220 + race), the required and the own power.
constexpr int32_t kRaceLine = 220;
constexpr int32_t kPowerRequired = 224;
constexpr int32_t kOwnPower = 225;

// The wheel turns without a press, so on a PC the mouse position is tested rather than the
// pointer.
bool over(const host::IntRect& r) {
    return Main::isPC ? GameCanvas::isMouseIn(r.x, r.y, r.w, r.h) : GameCanvas::isPointerIn(r.x, r.y, r.w, r.h);
}

}  // namespace

// An empty string counts as no text, so without an item it leaves the popup closed.
bool ItemDetailPopup::isOpen() const { return item || (text && !text->empty()); }

void ItemDetailPopup::show(const std::shared_ptr<Item>& shown, int32_t ax, int32_t ay, int32_t aw, int32_t ah) {
    showItemOrText(shown, ax, ay, aw, ah, std::nullopt);
}

void ItemDetailPopup::showItemOrText(const std::shared_ptr<Item>& shown, int32_t ax, int32_t ay, int32_t aw, int32_t ah,
                                     std::optional<std::string> plainText) {
    // The commands belong to the item shown: showing the same item again keeps them, another item
    // drops them.
    if (shown != item) {
        firstCommand.reset();
        secondCommand.reset();
    }
    item = shown;
    text = std::move(plainText);
    if (!isOpen()) {
        close();
        return;
    }
    tag.reset();
    ownerFlag = false;
    anchorX = ax;
    anchorY = ay;
    anchorWidth = aw;
    anchorHeight = ah;
    // The order matters: clampScroll needs the line count from buildLines and the text height from
    // layout.
    buildLines();
    layout();
    clampScroll();
}

void ItemDetailPopup::showTagged(const std::shared_ptr<Item>& shown, int32_t ax, int32_t ay, int32_t aw, int32_t ah,
                                 std::any ownerTag, bool preview) {
    show(shown, ax, ay, aw, ah);
    // Set after show, which clears the tag on its way; a preview replaces the owner's tag with the
    // fixed string.
    tag = preview ? std::any(std::string("Preview")) : std::move(ownerTag);
}

void ItemDetailPopup::close() {
    item.reset();
    text.reset();
    title.clear();
    lines.clear();
    lineColours.clear();
    firstCommand.reset();
    secondCommand.reset();
    ownerFlag = false;
    tag.reset();
    dragging = moved = false;
    scroll = maxScroll = 0;
    gradeStars = starCount = 0;
}

void ItemDetailPopup::buildLines() {
    title.clear();
    lines.clear();
    lineColours.clear();
    gradeStars = starCount = 0;
    // Equals the textWidth that layout sets, and the font size below is the one paint uses for the
    // lines, so the wrapping fits what is drawn.
    const int32_t wrap = width - 24;
    FontStyle::ivraWhite()->setSize(8);
    const auto add = [&](const std::string& line, int32_t colour) {
        IvraItemGrid::addWrapped(lines, lineColours, line, colour, wrap);
    };
    if (!item) {
        if (text) add(*text, IvraItemGrid::BROWN);
    } else {
        const std::shared_ptr<ItemTemplate> kind = item->template_;
        const std::shared_ptr<Char> me = Char::me();
        title = kind && !kind->name.empty() ? kind->name : "Vật phẩm";
        // The first upgrade option goes into the title, as in "name [+7]" for a param of 7; the
        // loop further down skips that id so it isn't listed again.
        for (const ItemOption& o : item->options) {
            if (o.optionTemplate && o.optionTemplate->optionId == Item::OPTION_UPGRADE_LEVEL) {
                title += " [+" + std::to_string(o.param) + "]";
                break;
            }
        }
        // Only 0 to 2 name a race here; any other value means no restriction. An item of race 1
        // held by a character of race 0 adds text entry 221 in red.
        if (kind && me && kind->gender >= 0 && kind->gender <= 2 && kind->gender != me->race)
            add(TextTable::text(kRaceLine + kind->gender), IvraItemGrid::RED);
        for (const ItemOption& o : item->options) {
            if (!o.optionTemplate) continue;
            const int32_t id = o.optionTemplate->optionId;
            if (id == Item::OPTION_UPGRADE_LEVEL) continue;
            // The two star options produce no text line; their params are kept for drawStars.
            if (id == Item::OPTION_STAR_SLOTS) {
                starCount = o.param;
            } else if (id == Item::OPTION_STARS_FILLED) {
                gradeStars = o.param;
            } else if (o.optionTemplate->name.starts_with("$")) {
                add(o.flagText(), o.param == 1 ? IvraItemGrid::GREEN : IvraItemGrid::BROWN);
            } else {
                add(o.text(), IvraItemGrid::GREEN);
            }
        }
        // A requirement of 0 or 1 adds no line. The character's own power is listed only when it
        // falls short.
        if (kind && me && kind->strengthRequired > 1) {
            const std::string required = TextTable::text(kPowerRequired) + ": " + std::to_string(kind->strengthRequired);
            if (me->power < kind->strengthRequired) {
                add(required, IvraItemGrid::RED);
                add(TextTable::text(kOwnPower) + ": " + std::to_string(me->power), IvraItemGrid::RED);
            } else {
                add(required, IvraItemGrid::BROWN);
            }
        }
        if (kind) add(kind->description, IvraItemGrid::BROWN);
        add(item->note, IvraItemGrid::BLUE);
    }
    scroll = 0;
    dragging = moved = false;
}

void ItemDetailPopup::layout() {
    const int32_t screenW = GameCanvas::width, screenH = GameCanvas::height;
    // The box goes right of the anchor if it fits, else left of it. On a canvas 400 wide, an
    // anchor at 300 with width 30 and a box 150 wide would end at 480, so x becomes 150. The
    // 64-bit sum can't overflow.
    const bool fitsRight = int64_t(anchorX) + anchorWidth + width <= screenW;
    x = fitsRight ? anchorX + anchorWidth : anchorX - width;
    // The max with 0 keeps the range valid when the box is larger than the canvas; it then starts
    // at 0.
    x = IvraItemGrid::clamp(x, 0, std::max(0, screenW - width));
    y = IvraItemGrid::clamp(anchorY + anchorHeight, 0, std::max(0, screenH - height));
    textX = x + 12;
    textTop = y + 43;
    textWidth = width - 24;
    textHeight = height - 66;
}

void ItemDetailPopup::clampScroll() {
    // Each line takes 10 pixels, the same step paint uses. Plain text of 12 lines in a box 96 high
    // has 120 of content and 80 visible, so maxScroll is 40.
    const int64_t content = int64_t(lines.size()) * 10;
    const int32_t visible = item ? textHeight : height - 16;
    maxScroll = int32_t(std::clamp<int64_t>(content - visible, 0, INT32_MAX / 2));
    // Allows 22 pixels of overscroll at both ends for a drag; handlePointer pulls it back on
    // release.
    scroll = IvraItemGrid::clamp(scroll, -22, maxScroll + 22);
}

host::IntRect ItemDetailPopup::textArea() const {
    if (item) return {textX, textTop + 4, textWidth, textHeight - 4};
    return {x + 9, y + 8, width - 18, height - 16};
}

// Returns true when the popup used the input, so the caller can tell whether to handle it itself.
// The layout is refreshed first because the hit tests depend on it.
bool ItemDetailPopup::handlePointer() {
    if (!isOpen()) return false;
    layout();
    clampScroll();
    const host::IntRect area = textArea();
    if (maxScroll > 0 && GameCanvas::scrollDelta != 0 && over(area)) {
        // One wheel step moves 20 pixels, or two lines, and unlike a drag stops exactly at the
        // ends. The sum is made in 64 bits and narrowed before the final clamp.
        scroll = IvraItemGrid::clamp(int32_t(std::clamp<int64_t>(int64_t(scroll) - int64_t(GameCanvas::scrollDelta) * 20,
                                                                 INT32_MIN, INT32_MAX)),
                                     0, maxScroll);
        // Clearing the delta marks the wheel movement as used, so it isn't applied again.
        GameCanvas::scrollDelta = 0;
        return true;
    }
    if (GameCanvas::pointerDown) {
        if (dragging) {
            if (GameCanvas::pointerY == lastPointerY) return true;
            // The text follows the pointer: from 100 to 94 with scroll 10 gives 16.
            scroll = IvraItemGrid::clamp(lastPointerY + scroll - GameCanvas::pointerY, -22, maxScroll + 22);
            lastPointerY = GameCanvas::pointerY;
            // Measured from the press position, not the last one, so slow movement adds up. Once
            // set, it holds until release even if the pointer comes back.
            if (std::abs(GameCanvas::pointerY - GameCanvas::pressY) >= 3) moved = true;
            return true;
        }
        if (maxScroll >= 1 && GameCanvas::isPointerIn(area.x, area.y, area.w, area.h)) {
            dragging = true;
            moved = false;
            lastPointerY = GameCanvas::pointerY;
            return true;
        }
        return false;
    }
    if (dragging) {
        dragging = false;
        scroll = IvraItemGrid::clamp(scroll, 0, maxScroll);
        const bool used = moved;
        moved = false;
        // A press that never moved 3 pixels returns false on release, leaving it to the caller as
        // a plain tap.
        return used;
    }
    return false;
}

std::shared_ptr<Image> ItemDetailPopup::starImage(int32_t count) {
    const int32_t group = count <= 2 ? 0 : count <= 4 ? 1 : count <= 6 ? 2 : count <= 8 ? 3 : 4;
    auto& image = IvraItemGrid::starImages[size_t(group)];
    auto& tried = IvraItemGrid::starTried[size_t(group)];
    // The flag is set whatever the outcome, so a missing image is requested once and not on every
    // paint.
    if (!tried) {
        tried = true;
        // Counts up to 2 use effect 11, then each pair has its own: 3-4 gives 132, 5-6 gives 133,
        // 7-8 gives 134, and 9 or more gives 135.
        image = IvraImages::getEffect(group == 0 ? 11 : 131 + group);
    }
    return image;
}

void ItemDetailPopup::drawStars(DrawContext& g, int32_t sx, int32_t sy, int32_t rowWidth) {
    int32_t n = std::max(starCount, gradeStars);
    if (!IvraItemGrid::plainStarTried) {
        IvraItemGrid::plainStarTried = true;
        IvraItemGrid::plainStar = IvraImages::getEffect(12);
    }
    const std::shared_ptr<Image>& plain = IvraItemGrid::plainStar;
    if (n < 1 || !plain) return;
    const std::shared_ptr<Image> coloured = starImage(starCount >= 1 ? starCount : gradeStars);
    // Stars beyond the row are dropped: a width of 88 holds 8. At least one is drawn even in a
    // narrower row.
    n = std::min(n, std::max(1, rowWidth / 11));
    for (int32_t i = 0; i < n; ++i) {
        const std::shared_ptr<Image>& star = coloured && i < gradeStars ? coloured : plain;
        g.drawImage(star, sx + i * 11 + star->getWidth(), sy, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
}

void ItemDetailPopup::paint(DrawContext& g) {
    if (!isOpen()) return;
    layout();
    clampScroll();
    IvraItemGrid::loadImages();
    if (IvraItemGrid::popupImage) {
        IvraImages::drawNineSlice(g, IvraItemGrid::popupImage, x, y, width, height, 18, 0, false);
    } else if (GameCanvas::uiPainter) {
        GameCanvas::uiPainter->paintBox(x, y, width, height, g);
    }
    const auto font = FontStyle::ivraWhite();
    if (item) {
        IvraItemGrid::drawSlot(g, item, x + 11, y + 10, 39, 39, false, false);
        font->setSize(10).setColor(IvraItemGrid::nameColor(item.get()));
        font->drawString(g, title, x + 54, y + 11, FontStyle::LEFT);
        drawStars(g, x + 50, y + 35, width - 62);
    }
    const host::IntRect area = textArea();
    const int32_t top = item ? textTop + 4 : y + 8;
    g.setClip(area.x, area.y, area.w, area.h);
    // The clip is set first, in unshifted coordinates, and only the lines move with the scroll.
    g.translate(0, -scroll);
    font->setSize(8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t ly = top + 10 * int32_t(i);
        const int32_t shown = ly - scroll;
        // Skips lines wholly outside the area; the 10 pixels of margin above keep a partly visible
        // first line.
        if (shown < area.y - 10 || shown > area.y + area.h) continue;
        font->setColor(lineColours[i]);
        font->drawString(g, lines[i], area.x, ly, FontStyle::LEFT);
    }
    // Undoes the shift before the clip is widened to the whole canvas, so later drawing isn't
    // displaced. A clip set by the caller is not restored.
    g.translate(0, scroll);
    g.setClip(0, 0, GameCanvas::width, GameCanvas::height);
}
