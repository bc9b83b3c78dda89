// The detail texts beside the list: an item, a clan member, a clan message, a clan, a top-list
// entry, a skill, a friend or a message, each a block of styled lines ("|style|" or
// "|style|alignment|" before a line, "--" a separator) in a new popup placed above the command menu.
#include <algorithm>
#include <limits>
#include <string>

#include "base/Checked.h"
#include "base/GameUtil.h"
#include "base/VargoUtil.h"
#include "core/ChatPopup.h"
#include "core/ClanMessage.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "game/InfoMessage.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/FontStyle.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/MemberInfo.h"
#include "world/RankEntry.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace {

// Text wraps 10 short of the popup's width, and each line counts 12 towards its height.
constexpr int32_t kPopupWidth = 180, kTextWidth = 170, kLineHeight = 12;
constexpr int32_t kNoIcon = 0;
constexpr std::array<int32_t, 3> kNoLook{-1, -1, -1};
// The popup's font and the styles of the detail lines.
constexpr int32_t kPopupFont = 15;

// Without the popup font there is nothing to measure with, so the text is split at its line breaks
// only and the width is ignored.
std::vector<std::string> wrap(const std::string& text, int32_t width) {
    if (const FontStyle* font = TabPanel::colourFont(kPopupFont)) return font->splitToLineArray(text, width);
    return VargoUtil::split(text, "\n");
}

// A member's place in the clan names the line's style.
std::string roleLine(int32_t role) {
    // Each prefix starts with a line break, so the result can be appended straight to a text
    // already begun.
    const char* style = role == 0 ? "\n|7|1|" : role == 1 ? "\n|1|1|" : role == 2 ? "\n|0|1|" : "\n|2|1|";
    return style + MemberInfo::roleTitle(role);
}

std::string capsuleAndBeanLines(const MemberInfo& m) {
    return "\n|5|Capsule cho bang: " + std::to_string(m.contribution) + "\n|5|Capsule cá nhân: " + std::to_string(m.points) +
           "\n|4|Cho đậu: " + std::to_string(m.value1) + " lần" + "\n|4|Nhận đậu: " + std::to_string(m.value2) + " lần";
}

// The cost is a plain amount, or a share marked with "%" when the template says so: 20 becomes
// "20" or "20%".
std::string kiCost(const SkillTemplate& t, const Skill& s) {
    return std::to_string(s.manaCost) + (t.manaUseType == SkillTemplate::MANA_PERCENT ? "%" : "");
}

// The level's value takes the place of each "#" in the description shared by all levels of the
// skill.
std::string effect(const SkillTemplate& t, const Skill& s) {
    return GameUtil::replaceAll(t.damageInfo, "#", std::to_string(s.percent));
}

// The line ends with a break so that the name following it starts on its own line. Other values
// give no line at all.
std::string raceLine(int32_t race) {
    switch (race) {
        case 0: return "\n|7|1|Dành cho Trái Đất\n";
        case 1: return "\n|7|1|Dành cho Veltar\n";
        case 2: return "\n|7|1|Dành cho Korvan\n";
        default: return {};
    }
}

}  // namespace

// Wraps the text, then sets size and position from the line count. The command menu must already
// be open, because the popup stands on its upper edge.
void TabPanel::layoutDetailPopup(ChatPopup& popup, const std::string& text) {
    popup.w = kPopupWidth;
    popup.scrollable = false;
    // Beside a left-hand panel; left of a right-hand one.
    popup.x = panelX == 0 ? panelX + 3 : panelX - std::abs(kPopupWidth - panelW) - 8 + 3;
    popup.lines = wrap(text, kTextWidth);
    popup.lifetime = 10'000'000;
    popup.textShift = 7;
    // The text stands 10 higher than the separators, so a "--" line falls between two lines.
    popup.bottomShift = 10;
    const int32_t lines = int32_t(popup.lines.size());
    popup.height = lines * kLineHeight + 18;
    // The popup leaves at least 80 of the screen's height free. On a screen 320 high, 25 lines
    // would need 25 * 12 + 18 = 318, so the height becomes 240, scrolling is turned on and
    // maxScroll is 300 - 240 + 17 = 77.
    if (popup.height > GameCanvas::height - 80) {
        popup.height = GameCanvas::height - 80;
        popup.scrollable = true;
        popup.maxScroll = std::max(0, lines * kLineHeight - popup.height + 17);
        // The scroll position is shared by all popups, so a long text has to be put back to its
        // top here.
        ChatPopup::scrollY = 0;
    }
    auto& menu = *GameCanvas::menu;
    popup.y = menu.topY - popup.height;
    // Kept on the screen: the menu below moves down with it.
    if (popup.y < 10) {
        // Both move by the same amount and stay joined: with topY 200 and height 240 the popup
        // would start at -40, so it goes to 10 and the menu to 250.
        menu.topY += 10 - popup.y;
        popup.y = 10;
    }
}

// Puts up a new popup with its portrait parts and icon. It clears detailChar, so a caller that
// wants a character there sets it afterwards.
void TabPanel::showDetail(const std::string& text, std::array<int32_t, 3> look, int32_t icon) {
    auto popup = std::make_shared<ChatPopup>();
    detailPopup = popup;
    layoutDetailPopup(*popup, text);
    detailLook = look;
    detailIcon = icon;
    detailChar.reset();
}

// Gives the first option's value less that of the worn item of the same type: positive is better,
// negative worse. No item or no options gives -1, and something that is not equipment gives 0.
int32_t TabPanel::compareWithWorn(const Item* item) {
    if (!item) return -1;
    if (!item->template_ || !item->isEquipment()) return 0;
    if (item->options.empty()) return -1;
    // Kinds 22 and 23 count as 6 and 7 in thousands, on both sides and on copies: the items stay as
    // they came.
    const auto firstValue = [](const ItemOption& o) {
        const int32_t id = o.optionTemplate ? o.optionTemplate->optionId : -1;
        // The values are widened before multiplying, so a large param can't overflow. Kind 22 with
        // param 3 against a worn plain 2500 gives 3000 - 2500 = 500.
        return id == 22 || id == 23 ? int64_t(o.param) * 1000 : int64_t(o.param);
    };
    const int64_t value = firstValue(item->options.front());
    // With nothing comparable worn, the item's whole value stays as the result.
    int64_t result = value;
    for (const auto& worn : Char::me()->worn)
        if (worn && worn->template_ && !worn->options.empty() && worn->template_->type == item->template_->type) {
            result = value - firstValue(worn->options.front());
            break;
        }
    // The difference is held within the 32-bit range, so a huge one keeps its sign instead of
    // wrapping round.
    return int32_t(std::clamp<int64_t>(result, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Builds the text in reading order: race, name, options, required power, description and extra
// text. The popup is made first because the star counts are put on it while the options are read.
void TabPanel::showItemDetail(const std::shared_ptr<Item>& item) {
    auto popup = std::make_shared<ChatPopup>();
    detailPopup = popup;
    try {
        const ItemTemplate& t = checkedRef(checkedRef(item, "item").template_, "item template");
        std::string text;
        // The race is named only when it differs from the player's own, and raceLine() adds
        // nothing for values outside 0 to 2.
        if (t.gender != Char::me()->race) text += raceLine(t.gender);
        // The upgrade level is shown as part of the name, so a param of 7 gives the name followed
        // by " [+7]".
        std::string suffix;
        for (const auto& o : item->options)
            if (o.optionTemplate && o.optionTemplate->optionId == Item::OPTION_UPGRADE_LEVEL)
                suffix = " [+" + std::to_string(o.param) + "]";
        const std::string name = t.name + suffix;
        bool coloured = false;
        for (const auto& o : item->options) {
            if (!o.optionTemplate || o.optionTemplate->optionId != Item::OPTION_NAME_COLOUR) continue;
            coloured = true;
            // Params 1 to 4 pick the style of the name, so 3 takes the third entry, "|8|1|".
            static constexpr const char* kStyles[] = {"|0|1|", "|2|1|", "|8|1|", "|7|1|"};
            if (o.param >= 1 && o.param <= 4) text += kStyles[o.param - 1] + name;
        }
        if (!coloured) text += "|0|1|" + name;
        for (const auto& o : item->options) {
            if (!o.optionTemplate) continue;
            const std::string& kind = o.optionTemplate->name;
            // An option whose template name begins with "$" is a switch: its param chooses between
            // the styles for 1 and 0, and any other value adds no line.
            if (kind.rfind("$", 0) == 0) {
                if (o.param == 1) text += "\n|1|1|" + o.flagText();
                else if (o.param == 0) text += "\n|0|1|" + o.flagText();
                continue;
            }
            if (o.text().empty()) continue;
            const int32_t id = o.optionTemplate->optionId;
            // The level already stands behind the name and is not listed again.
            if (id == Item::OPTION_UPGRADE_LEVEL) continue;
            // Star options fill the popup's counters instead of adding a line of text.
            if (id == Item::OPTION_STARS_FILLED || id == Item::OPTION_STAR_SLOTS) {
                (id == Item::OPTION_STARS_FILLED ? popup->starsFilled : popup->starSlots) = int8_t(o.param);
                GameUtil::debugLog("STAR SLOT= " + std::to_string(o.param));
                continue;
            }
            text += "\n|1|1|" + o.text();
        }
        const auto me = Char::me();
        if (t.strengthRequired > 1) {
            const std::string required = "Sức mạnh yêu cầu: " + std::to_string(t.strengthRequired);
            // A player who is too weak sees the requirement and his own power in style 3;
            // otherwise the requirement alone is shown in style 6.
            if (me->power < t.strengthRequired)
                text += "\n|3|1|" + required + "\n|3|1|Sức mạnh của bạn: " + std::to_string(me->power);
            else text += "\n|6|1|" + required;
        } else {
            text += "\n|6|1|";
        }
        // The comparison is stored on the item itself and worked out again each time its detail is
        // shown, so it follows changes in what is worn.
        item->compareState = compareWithWorn(item.get());
        text += "\n--\n|6|" + t.description;
        if (!item->infoText.empty()) {
            // The second separator is left out when the description is empty, so two separators
            // don't follow each other.
            if (!t.description.empty()) text += "\n--";
            text += "\n|2|" + item->infoText;
        }
        // Room for the row of stars.
        if (popup->starSlots > 0) text += "\n\n";
        // Layout comes last because the height depends on the finished text, including the lines
        // added for the stars.
        layoutDetailPopup(*popup, text);
        detailIcon = t.iconId;
        detailLook = kNoLook;
        detailChar.reset();
    } catch (const std::exception& e) {
        GameUtil::debugLog(std::string("ex ") + e.what());
    }
}

void TabPanel::showMemberDetail(const MemberInfo& m) {
    const std::string text = "|0|1|" + m.memberName + roleLine(m.role) + "\n|2|1|Sức mạnh: " + m.powerText + "\n--" +
                             capsuleAndBeanLines(m) + "\n|6|Ngày gia nhập: " + m.joinedText;
    // No item is on show any more, so the selection is dropped; the other details that are not
    // items do the same.
    selectedItem.reset();
    showDetail(text, {m.headId, m.bodyId, m.legId}, kNoIcon);
}

void TabPanel::showClanMessageDetail(const ClanMessage& entry) {
    std::string text = "|0|" + entry.senderName + "\n|1|" + MemberInfo::roleTitle(entry.senderRole);
    std::array<int32_t, 3> look = kNoLook;
    // The sender's contribution and portrait come from the player's own member list. A sender not
    // found there, for example one who has left, is shown by name and title only.
    for (const auto& m : ownMemberList)
        if (m && m->charId == entry.senderId) {
            text += capsuleAndBeanLines(*m);
            look = {m->headId, m->bodyId, m->legId};
            break;
        }
    text += "\n--";
    for (const auto& line : entry.lines) text += "\n" + line;
    // A request for beans shows how far it got.
    if (entry.kind == 1) text += "\n|6|Đã nhận " + std::to_string(entry.received) + "/" + std::to_string(entry.needed);
    selectedItem.reset();
    showDetail(text, look, kNoIcon);
}

void TabPanel::showClanDetail(const ClanRecord& clan) {
    try {
        std::string text = "|0|" + clan.name;
        // The slogan is wrapped here first because each of its lines needs its own style prefix.
        for (const auto& line : wrap(clan.slogan, listW - 60)) text += "\n|2|" + line;
        text += "\n--\n|7|Bang chủ: " + clan.leaderName + "\n|1|Điểm sức mạnh: " + clan.powerText +
                "\n|4|Thành viên: " + std::to_string(clan.memberCount) + "/" + std::to_string(clan.maxMembers) +
                "\n|4|Cấp: " + std::to_string(clan.level) + "\n|4|Ngày thành lập: " + VargoUtil::dateHourText(clan.founded);
        // The clan's icon is the first image of its template; a missing template or an empty image
        // list leaves the detail without one.
        int32_t icon = kNoIcon;
        if (const auto t = ClanIconTemplate::find(clan.iconId); t && t->imageIds && !t->imageIds->empty())
            icon = t->imageIds->front();
        selectedItem.reset();
        showDetail(text, kNoLook, icon);
    } catch (const std::exception& e) {
        GameUtil::debugLog(std::string("Throw  exception ") + e.what());
    }
}

void TabPanel::showTopDetail(const RankEntry& entry) {
    selectedItem.reset();
    showDetail(entry.detailText(), {entry.headId, entry.bodyId, entry.legId}, kNoIcon);
}

// Without a current level the skill is shown as not learned, with next as the level to learn.
// Otherwise the current level comes first, then either the note that it is the highest or a
// preview of next.
void TabPanel::showSkillDetail(const SkillTemplate& skill, const Skill* current, const Skill* next) {
    std::string text = "|0|" + skill.name;
    for (const auto& line : skill.description) text += "\n|4|" + line;
    text += "\n--";
    const auto need = [](const Skill& s) { return GameUtil::bigAmountText(s.powerRequired) + " tiềm năng"; };
    if (current) {
        text += "\n|2|Cấp độ: " + std::to_string(current->level) + "\n|5|" + effect(skill, *current) + "\n|5|KI tiêu hao: " +
                kiCost(skill, *current) + "\n|5|Hồi chiêu: " + current->cooldownText() + "s\n--";
        // The maximum is tested before next, so a skill at its top level shows no preview even if
        // a next level is passed in.
        if (current->level >= skill.maxLevel) {
            text += "\n|0|Đã đạt cấp tối đa";
        } else if (next) {
            // Skills of type 4 show the next effect but no required amount.
            if (skill.type != 4) text += "\n|1|Cấp kế cần " + need(*next);
            text += "\n|4|" + effect(skill, *next);
        }
    } else {
        text += "\n|2|Chưa học";
        if (next)
            text += "\n|1|Để học cần " + need(*next) + "\n|4|" + effect(skill, *next) + "\n|4|KI tiêu hao: " +
                    kiCost(skill, *next) + "\n|4|Hồi chiêu: " + next->cooldownText() + "s";
    }
    selectedItem.reset();
    showDetail(text, kNoLook, kNoIcon);
}

void TabPanel::showFriendInfo(const InfoMessage& entry) {
    // An entry without a speaker is shown with an empty name.
    const std::string name = entry.speaker ? entry.speaker->name : std::string();
    const std::string text = "|0|1|" + name + "\n" + (entry.online ? "|4|1|Đang online" : "|3|1|Đang offline") +
                             "\n--\n|5|Sức mạnh: " + entry.text;
    selectedItem.reset();
    showDetail(text, kNoLook, kNoIcon);
    // Set after showDetail(), which clears it.
    detailChar = entry.speaker;
}

void TabPanel::showMessageInfo(const InfoMessage& entry) {
    const std::string name = entry.speaker ? entry.speaker->name : std::string();
    // The message's text is its third "|" field; a text without one shows none.
    const auto parts = VargoUtil::split(entry.text, "|");
    // For "a|b|c" the text shown is "c"; with only two fields nothing follows the separator.
    const std::string text = "|0|1|" + name + "\n\n--\n|5|" + (parts.size() >= 3 ? parts[2] : std::string());
    selectedItem.reset();
    showDetail(text, kNoLook, kNoIcon);
    // As in showFriendInfo(), the speaker is stored once showDetail() has cleared the old one.
    detailChar = entry.speaker;
}
