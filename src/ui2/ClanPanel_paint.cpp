// The clan panel's painters shared by every view (shadowed texts, buttons, boxes, rows, icons), the
// frame with its mode buttons, the clan list and the creation form. Row texts are composed when the
// list changes, so a frame allocates nothing once they are cached.
#include <algorithm>
#include <string>

#include "base/Guard.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/IvraFont.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/NewsTicker.h"

namespace {

// Used as the anchor for pictures placed by their middle point, such as the close mark and the
// clan icons. Pictures placed by their top left corner pass 0 instead.
constexpr int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// Size and colour are set on the font object that FontStyle hands out, so they last only until the
// next call. Measure and draw with the returned reference before asking for another size or
// colour.
IvraFont& font(int32_t size, int32_t colour) {
    IvraFont& f = *FontStyle::ivraWhite();
    f.setSize(size).setColor(colour);
    return f;
}

}  // namespace

// The set is filled on the first call and kept in images_, so the lookups by name happen once and
// later frames only read pointers. A picture can be null, which is why the painters test each one
// before drawing it.
const ClanPanel::Images& ClanPanel::images() {
    if (images_) return *images_;
    images_ = std::make_unique<Images>();
    Images& i = *images_;
    const auto get = [](const char* name) { return IvraImages::getImage(name); };
    i.background = get("72.png");
    i.close = get("65.png");
    i.modeCurrent = get("75.png");
    i.modeOther = get("74.png");
    i.row = get("row.png");
    i.rowSelected = get("row-f.png");
    i.box = get("46f.png");
    i.tabHighlight = get("50f.png");
    i.input = get("input.png");
    i.inputFocused = get("input-f.png");
    i.chestBox = get("100.png");
    i.popup = get("140.png");
    i.sentMark = get("13.png");
    i.normal = {get("54.png"), get("55.png"), get("56.png")};
    i.normalHeld = {get("14.png"), get("15.png"), get("16.png")};
    i.alternate = {get("102T.png"), get("102G.png"), get("102F.png")};
    i.alternateHeld = {get("43F.png"), get("43G.png"), get("43T.png")};
    i.modeIcons = {get("clan_icon_7264"), get("clan_icon_7265")};
    return i;
}

// ---- shared drawing -------------------------------------------------------------------------------

void ClanPanel::drawShadowText(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t size,
                               int32_t colour, int32_t align) {
    font(size, colour).drawStringShadowColor(g, text, x, y, align, kShadow);
}

// Returns the x just past the text, so that a caller can continue the same line in another colour.
// A run that starts at x 10 and measures 42 gives 52. The shadow is not part of the measured
// width.
int32_t ClanPanel::drawTextRun(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t size,
                               int32_t colour) {
    IvraFont& f = font(size, colour);
    f.drawStringShadowColor(g, text, x, y, FontStyle::LEFT, kShadow);
    return x + f.getWidth(text);
}

// The pressed look comes from testing the same rectangle that is drawn, so no button state is
// stored. When any of the three pieces is missing, a normal button falls back to a flat rectangle
// and keeps its caption, while an alternate one draws nothing at all.
void ClanPanel::drawButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& caption,
                           bool alternate, int32_t size, int32_t yOffset) {
    const Images& im = images();
    const bool held = isHeld(x, y, w, h);
    const auto& pieces = alternate ? (held ? im.alternateHeld : im.alternate) : (held ? im.normalHeld : im.normal);
    if (pieces[0] && pieces[1] && pieces[2]) {
        IvraImages::drawBar(pieces[0], pieces[1], pieces[2], x, y, w, g);
    } else if (!alternate) {
        g.setColor(held ? 0xB85010 : 0xE06020);
        g.fillRect(x, y, w, h);
    } else {
        return;
    }
    IvraFont& f = font(size, 0xFFFFFF);
    // The caption is centred by the font's height and then moved by yOffset. In a button 16 high,
    // a font 10 high would start 3 below the top, and a yOffset of -3 brings it level with the top
    // edge.
    f.drawString(g, caption, x + w / 2 + 1, y + yOffset + (h - f.getHeight()) / 2, FontStyle::CENTER);
}

// Differs from drawButton in that it has only the alternate pieces, no flat fallback, and a
// caption shadowed with the dark font. The size goes to prepareFonts before the height is read,
// because the centring below depends on that height.
void ClanPanel::drawActionButton(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                 const std::string& caption, int32_t size, int32_t yOffset) {
    const Images& im = images();
    const auto& pieces = isHeld(x, y, w, h) ? im.alternateHeld : im.alternate;
    if (!pieces[0] || !pieces[1] || !pieces[2]) return;
    IvraImages::drawBar(pieces[0], pieces[1], pieces[2], x, y, w, g);
    IvraItemGrid::prepareFonts(size);
    const auto white = FontStyle::ivraWhite();
    white->drawStringShadow(g, caption, x + w / 2, y + yOffset + (h - white->getHeight()) / 2, FontStyle::CENTER,
                            FontStyle::ivraDark());
}

// Drawing also stores the rectangle in the command, and isCommandTapped reads it back. The touch
// area is therefore wherever the command was last drawn, and a command that is no longer drawn
// keeps its old area until someone moves it.
void ClanPanel::drawCommand(DrawContext& g, Command& c, int32_t x, int32_t y, int32_t w, int32_t h) {
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    drawActionButton(g, x, y, w, h, c.caption, 8, -4);
}

// A null command counts as not tapped, so callers can pass the result of a lookup directly.
bool ClanPanel::isCommandTapped(const std::shared_ptr<Command>& c) { return c && isHeld(c->x, c->y, c->w, c->h); }

void ClanPanel::drawBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (const auto& box = images().box) {
        IvraImages::drawNineSlice(g, box, x, y, w, h, 6, 0, false);
    } else {
        g.setColor(0xD4C4A8);
        g.fillRect(x, y, w, h);
    }
}

void ClanPanel::drawEmptyText(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text) {
    // The text sits 30 above the middle of the area: with y 100 and h 200 it is drawn at 170.
    font(7, kEmptyText).drawString(g, text, x + w / 2, y + h / 2 - 30, FontStyle::CENTER);
}

void ClanPanel::drawRowBox(DrawContext& g, int32_t x, int32_t y, int32_t w, bool selected) {
    const Images& im = images();
    if (const auto& image = selected ? im.rowSelected : im.row) IvraImages::drawNineSlice(g, image, x, y, w, kRowHeight, 6, 0, false);
}

// The two icons of the mode buttons come from the loaded set, which saves composing a name for
// them. Any other number is looked up by name, so 7286 becomes "clan_icon_7286", and an icon that
// is not found is skipped.
void ClanPanel::drawClanIcon(DrawContext& g, int32_t number, int32_t cx, int32_t cy) {
    const Images& im = images();
    std::shared_ptr<Image> image;
    if (number == 7264) image = im.modeIcons[0];
    else if (number == 7265) image = im.modeIcons[1];
    else image = IvraImages::getImage("clan_icon_" + std::to_string(number));
    if (image) g.drawImage(image, cx, cy, kCentre);
}

void ClanPanel::drawClanListIcon(DrawContext& g, int32_t iconId, int32_t cx, int32_t cy) {
    const auto t = ClanIconTemplate::find(iconId);
    if (!t) {
        // A placeholder keeps the template from being asked again.
        auto placeholder = std::make_shared<ClanIconTemplate>();
        placeholder->id = iconId;
        ClanIconTemplate::templates.add(placeholder);
        RequestSender::getInstance().requestClanIcon(iconId);
        return;
    }
    // A template with no image ids draws nothing, which covers one whose answer has not come yet.
    // Only the first id is used.
    if (t->imageIds && !t->imageIds->empty()) ImageLoader::drawSmallImage(g, t->imageIds->front(), cx, cy, 0, kCentre);
}

// Paints the frame alone. Callers place the field first and paint its text afterwards, so that the
// text lies on top of the box.
void ClanPanel::drawInputBox(DrawContext& g, const TextInput& field) {
    const Images& im = images();
    const bool lit = field.focused || isHeld(field.x, field.y, field.w, field.h);
    if (const auto& image = lit ? im.inputFocused : im.input)
        IvraImages::drawNineSlice(g, image, field.x, field.y, field.w, field.h, 6, 0, false);
}

// The limit applies to characters as utf8 counts them, not bytes, so an accented letter is not cut
// in half. The dots come on top of the limit: a name of 25 characters with n 19 gives 19
// characters and "...", 22 in all.
std::string ClanPanel::shorten(const std::string& text, int32_t n) {
    if (utf8::length(text) <= n) return text;
    return utf8::prefix(text, n) + "...";
}

// ---- the frame ------------------------------------------------------------------------------------

void ClanPanel::paint(DrawContext& g) {
    guard::run("-pnt-bang", [&] {
        if (!shown || !GameCanvas::isNewInterface) return;
        // The game screen is painted first because the panel dims it and is drawn over it.
        GameScr::getInstance().paint(g);
        paintPanel(g);
    });
}

// The order of the calls is the order of the layers: dimmed game, frame, current view, money row,
// member popup, item detail, news ticker and finally the icon picker. Moving a call changes what
// covers what.
void ClanPanel::paintPanel(DrawContext& g) {
    {
        GameScr::resetClip(g);
        g.fillRectAlpha(0, 0, GameCanvas::width, GameCanvas::height, 0x000000, 0.45f);
        // Runs before anything reads the panel and content coordinates used below.
        layout(false);
        const Images& im = images();
        if (im.background) g.drawImage(im.background, panelX, panelY, 0);
        if (im.close) g.drawImage(im.close, panelX + panelW - 9, panelY + 11, kCentre);
        paintModeButtons(g);
        // The list view is the same for everyone. In the other mode, a player with a clan gets its
        // pages and a player without one gets the creation form.
        if (mode == ClanPanelMode::DanhSach) paintClanList(g);
        else if (hasClan()) paintOwnClan(g);
        else paintCreate(g);
        if (const auto money = IvraItemGrid::moneyBox())
            IvraItemGrid::drawMoneyRow(g, panelX + (panelW - 3 * money->getWidth() - 16) / 2, panelY + panelH - 8, 8);
        paintMemberPopup(g);
        if (itemDetail.item) {
            itemDetail.paint(g);
            paintItemDetailCommands(g);
        }
        NewsTicker::getInstance().paint(g);
        if (picker && picker->isOpen) picker->paint(g);
        GameScr::resetClip(g);
    }
}

void ClanPanel::paintModeButtons(DrawContext& g) {
    const Images& im = images();
    static const std::array<std::string, 2> labels = {"Bang Hội", "Danh sách"};
    for (int32_t a = 0; a < 2; ++a) {
        const Rect r = modeButtonRect(a);
        // The mode's numeric value is compared with the button index, so the enum, the labels and
        // the icons must keep the same order.
        const bool current = a == int32_t(mode);
        if (const auto& image = current ? im.modeCurrent : im.modeOther) g.drawImage(image, r.x, r.y, 0);
        else if (GameCanvas::uiPainter) GameCanvas::uiPainter->paintBox(r.x, r.y, r.w, r.h, g);
        // The current mode shows its name, the other one only its icon.
        if (current) {
            IvraFont& f = font(9, kTitle);
            f.drawString(g, labels[size_t(a)], r.x + r.w / 2, r.y + (r.h - f.getHeight()) / 2, FontStyle::CENTER);
        } else {
            drawClanIcon(g, a == 0 ? 7264 : 7265, r.x + r.w / 2, r.y + r.h / 2);
        }
    }
}

// ---- the clan list --------------------------------------------------------------------------------

void ClanPanel::paintClanList(DrawContext& g) {
    // The field must be placed first, since both buttons are positioned from its right edge. The
    // first covers 5 to 61 past that edge and the second starts at 66, which leaves a gap of 5.
    placeSearchField();
    drawInputBox(g, searchField);
    searchField.paint(g);
    const int32_t fx = searchField.x + searchField.w, fy = searchField.y, bh = buttonHeight();
    static const std::string search = "Tìm kiếm", refresh = "Làm mới";
    drawButton(g, fx + 5, fy, 56, bh, search, false, 7, -2);
    drawButton(g, fx + 66, fy, 56, bh, refresh, false, 7, -2);
    const Rect r = clanListRect();
    const auto* list = clanList();
    if (!list || list->empty()) {
        // Without a panel the status is empty and the searching text is shown. The conditional
        // yields a temporary string, which the reference keeps alive to the end of the block.
        const std::string& status = GameCanvas::panel ? GameCanvas::panel->clanText : std::string();
        static const std::string searching = "Đang tìm bang hội...";
        drawEmptyText(g, r.x, r.y, r.w, r.h, status.empty() ? searching : status);
        return;
    }
    layoutClanList();
    // The row texts follow the list and the own clan (the founding date moves when it changes).
    const bool own = hasClan();
    // These three values alone decide whether the texts are composed again: the address of the
    // list's storage, its length and whether the player has a clan. Otherwise the rows keep the
    // texts made from the records at the last rebuild.
    if (clanRowSource != list->data() || clanRowCount != list->size() || clanRowOwn != own) {
        clanRowTexts.clear();
        for (const auto& clan : *list) {
            ClanRowText t;
            // A null record still gets an empty entry, so that index i means the same clan in the
            // list and in the texts.
            if (clan) {
                t.title = shorten(clan->name, 19) + " (" + std::to_string(clan->memberCount) + "/" +
                          std::to_string(clan->maxMembers) + ")";
                t.leader = "Bang chủ: " + clan->leaderName;
                t.founded = "Thành lập: " + VargoUtil::dateHourText(clan->founded);
            }
            clanRowTexts.push_back(std::move(t));
        }
        clanRowSource = list->data();
        clanRowCount = list->size();
        clanRowOwn = own;
    }
    g.setClip(r.x, r.y, r.w, r.h);
    for (size_t i = 0; i < list->size(); ++i) {
        const int32_t y = r.y + kRowPitch * int32_t(i) - clanScroll.offsetY;
        // Rows wholly outside the area are skipped. A row that is partly inside is drawn in full
        // and cut by the clip set above.
        if (y > r.y + r.h || y + kRowHeight < r.y) continue;
        if ((*list)[i]) paintClanRow(g, *(*list)[i], i, r.x, y, r.w, int32_t(i) == selectedClan);
    }
    GameScr::resetClip(g);
}

void ClanPanel::paintClanRow(DrawContext& g, const ClanRecord& clan, size_t at, int32_t x, int32_t y, int32_t w,
                             bool selected) {
    drawRowBox(g, x, y, w, selected);
    drawClanListIcon(g, clan.iconId, x + 23, y + 15);
    // Without a matching text entry the row shows only its box and icon.
    if (at >= clanRowTexts.size()) return;
    const ClanRowText& t = clanRowTexts[at];
    drawShadowText(g, t.title, x + 45, y, 8, 0xFFFFFF, FontStyle::LEFT);
    drawShadowText(g, t.leader, x + 45, y + 13, 8, 0xFFFFFF, FontStyle::LEFT);
    // A player who has a clan cannot ask to join, so the date takes the right edge. Otherwise it
    // ends 70 from that edge, clear of the button that starts 45 from it.
    if (hasClan()) {
        drawShadowText(g, t.founded, x + w - 5, y + 12, 8, 0xFFFFFF, FontStyle::RIGHT);
        return;
    }
    drawShadowText(g, t.founded, x + w - 70, y + 12, 8, 0xFFFFFF, FontStyle::RIGHT);
    static const std::string join = "Xin vào", sent = "Đã gửi";
    // One flag serves the whole list, so during the cooldown the button of each visible row shows
    // the sent caption, not just the row that was tapped.
    drawButton(g, x + w - 45, y + 8, 40, 16, joinCooldown ? sent : join, true, 7, -3);
    if (joinCooldown && images().sentMark)
        IvraImages::drawNineSlice(g, images().sentMark, x + w - 45, y + 8, 40, 13, 6, 0, false);
}

// ---- the creation form ----------------------------------------------------------------------------

void ClanPanel::paintCreate(DrawContext& g) {
    static const std::string title = "Tạo bang hội", confirm = "Xác nhận";
    font(15, kTitle).drawString(g, title, contentX + contentW / 2, contentY + 10, FontStyle::CENTER);
    placeNameField();
    drawInputBox(g, nameField);
    nameField.paint(g);
    // The button hangs below the name field, so placeNameField has to run before this line. In a
    // content area 300 wide it starts 120 from the left, and the -9 lifts the caption above the
    // middle.
    drawButton(g, contentX + (contentW - 60) / 2, nameField.y + buttonHeight() + 20, 60, 30, confirm, false, 8, -9);
}
