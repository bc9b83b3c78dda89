// The answers of the panel's text line. The line carries no purpose of its own: the title the
// panel gave it says what was asked, trailing blanks included ("Bán bằng vàng" asks the price of
// one item, "Bán bằng vàng " the price after a typed quantity). Typed quantities and prices must be
// above 0, a trade amount 0 or more; whatever does not read as such sends nothing.
#include <charconv>
#include <iterator>
#include <optional>
#include <string>

#include "auto/ModSettings.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "core/TextInput.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "game/InfoMessageBox.h"
#include "media/ClanRecord.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/ClanIconPicker.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

// Titles are compared whole, so a blank more or less is another question: "Nhập số lượng " with
// one blank at its end takes a quantity for a gold price, with two blanks one for a gem price. The
// two constants are the titles update() opens its follow-up prompt with; the table shares them so
// both sides cannot drift apart.
const std::array<TabPanel::PromptTitle, 17> TabPanel::kPromptTitles = {{
    {"Nhập chỉ số mong muốn", Prompt::DesiredStat},
    {"Nhập số sao cần đập", Prompt::StarCount},
    {"Nhập tên bang", Prompt::ClanSearch},
    {"Chat bang", Prompt::ClanChat},
    {"Nhập tên bang cần tạo", Prompt::NewClanName},
    {"Nhập khẩu hiệu bang", Prompt::ClanSlogan},
    {"Nhập mã bảo vệ", Prompt::ProtectionCode},
    {"Chat kênh thế giới", Prompt::WorldChat},
    {"Chat player", Prompt::PlayerChat},
    {"Nhập số lượng muốn giao dịch", Prompt::TradeQuantity},
    {"Nhập số tiền muốn giao dịch", Prompt::TradeMoney},
    {"Nhập số lượng ", Prompt::GoldQuantity},
    {"Nhập số lượng  ", Prompt::GemQuantity},
    {"Bán bằng vàng", Prompt::GoldPrice},
    {kGoldPriceAfterQuantity, Prompt::GoldPriceAfterQuantity},
    {"Bán bằng ngọc", Prompt::GemPrice},
    {kGemPriceAfterQuantity, Prompt::GemPriceAfterQuantity},
}};

namespace {

constexpr const char* kWrongQuantity = "Nhập sai số lượng, vui lòng nhập lại";
constexpr const char* kWrongAmount = "Nhập sai số tiền, vui lòng nhập lại";

RequestSender& requests() { return RequestSender::getInstance(); }

// The whole text as a 32-bit signed number: an optional sign and digits only.
std::optional<int32_t> wholeNumber(const std::string& text) {
    // from_chars takes a leading minus but no plus, so a plus is stepped over by hand: "+12" gives
    // 12.
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    int32_t value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // An empty text or a lone "+" leaves nothing to read, "12a" stops before the end and
    // "2147483648" is out of range; each gives nullopt rather than a partial number.
    if (begin == end || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Without an info box the text is dropped silently.
void bubble(const std::string& text) {
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
}

// Hides the line; plain also puts its field back to text input, which the next prompt on the same
// line would otherwise inherit.
void closeLine(ChatTextField& line, bool plain) {
    line.setShowing(false);
    if (plain) line.field.setInputMode(TextInput::INPUT_TEXT);
}

}  // namespace

std::optional<TabPanel::Prompt> TabPanel::promptOf(const std::string& title) {
    for (const auto& entry : kPromptTitles)
        if (title == entry.title) return entry.prompt;
    return std::nullopt;
}

namespace {

// The lines whose answers reach this panel: its own and the canvas panels' lines it handles.
template <class Each>
void forLinesOf(TabPanel& p, Each&& each) {
    // The own line comes first. A canvas panel that is this very panel is skipped so its line is
    // not visited twice, and a line whose handler is another panel is left alone.
    TabPanel* const owners[] = {&p, GameCanvas::panel.get(), GameCanvas::panel2.get()};
    for (size_t i = 0; i < std::size(owners); ++i) {
        TabPanel* owner = owners[i];
        if (!owner || (i > 0 && owner == &p) || !owner->inputField || owner->inputField->handler != &p) continue;
        each(*owner->inputField);
    }
}

// The open line whose answer this is; none when no line of this panel is open.
ChatTextField* answeringLine(TabPanel& p) {
    // The first showing line wins, so the panel's own line goes before a canvas panel's.
    ChatTextField* found = nullptr;
    forLinesOf(p, [&found](ChatTextField& line) {
        if (!found && line.showing) found = &line;
    });
    return found;
}

}  // namespace

void TabPanel::onChatCancelled() {
    // Resets each line this panel handles, showing or not, so no number mode outlasts a cancelled
    // prompt.
    forLinesOf(*this, [](ChatTextField& line) { line.field.setInputMode(TextInput::INPUT_TEXT); });
}

void TabPanel::onChatSubmitted(const std::string& text, const std::string& /*target*/) {
    ChatTextField* found = answeringLine(*this);
    if (!found) return;
    ChatTextField& line = *found;
    const auto prompt = promptOf(line.title);
    if (!prompt) return;
    // A copy, so the cases below can close the line first and still use what was typed.
    const std::string field = line.field.text;
    const auto me = Char::me();
    auto& rs = requests();
    // These two are answered before the switch: they need only a filled field, read the number
    // from the submitted text, and close the line whether or not it was valid.
    if (*prompt == Prompt::DesiredStat || *prompt == Prompt::StarCount) {
        if (field.empty()) return;
        const auto number = wholeNumber(text);
        if (*prompt == Prompt::DesiredStat) {
            if (number) ModSettings::setInnerPowerTarget(*number);
            else bubble("Chỉ số đã nhập không hợp lệ");
        } else if (number && *number >= 1) {
            // Without a chosen item the name stays empty in the notice, but the star target is set
            // all the same.
            const auto& target = ModSettings::crystallizeTarget;
            const std::string name = target && target->template_ ? target->template_->name : std::string();
            bubble("Đập " + name + " đến " + std::to_string(*number) + " sao");
            ModSettings::targetStars = *number;
        } else {
            bubble("Số sao đã nhập không đúng");
        }
        closeLine(line, false);
        return;
    }
    if (field.empty() || text.empty()) return;
    // Read once for all cases; those that send plain text ignore an empty result.
    const auto number = wholeNumber(field);
    switch (*prompt) {
        case Prompt::ClanSearch:
        case Prompt::ClanChat:
            NoticeBox::showWait();
            closeLine(line, false);
            if (*prompt == Prompt::ClanSearch) rs.clanSearch(text);
            else rs.clanChat(0, text, -1);
            break;
        case Prompt::NewClanName:
            // Nothing is sent here: the name travels in the picker, which is created on demand
            // because update() drops it once it is no longer open.
            if (!clanIconPicker) clanIconPicker = std::make_shared<ClanIconPicker>();
            clanIconPicker->clanName = field;
            clanIconPicker->open(false);
            closeLine(line, false);
            break;
        case Prompt::ClanSlogan:
            // A player without a clan sends -1 as the icon id.
            rs.clanInfo(4, int8_t(me->clan ? me->clan->iconId : -1), field);
            closeLine(line, false);
            break;
        case Prompt::ProtectionCode:
            // The line stays for a correction; an answer that reads closes the panel.
            if (!number) {
                GameCanvas::showOkDialog("Mật khẩu bảo vệ chỉ cho nhập số.");
                break;
            }
            closeLine(line, true);
            close();
            // The length is that of the typed text, not of the number: "000123" counts as six and
            // goes out as 123.
            if (field.size() != 6) GameCanvas::showOkDialog("Mã bảo vệ phải có độ dài là 6 số.");
            else rs.setProtectionCode(*number);
            break;
        case Prompt::WorldChat:
            rs.chatWorld(field);
            closeLine(line, false);
            break;
        case Prompt::PlayerChat: {
            closeLine(line, false);
            const auto& list = panelType == FRIENDS ? friends : messages;
            // Other panel types fall to the messages list above, but get no entry here and so send
            // nothing.
            const auto entry = panelType == FRIENDS || panelType == MESSAGES ? list.get(entryIndex) : nullptr;
            // Never to the own character (a message it sent itself).
            if (entry && entry->speaker && entry->speaker->charId != me->charId)
                rs.chatPlayer(text, entry->speaker->charId);
            break;
        }
        case Prompt::TradeQuantity: {
            closeLine(line, true);
            // With a stack of 20 the answers 1 to 20 pass. The line is already closed, so a
            // refused quantity has to be asked for anew.
            if (!number || *number <= 0 || !selectedItem || *number > selectedItem->quantity) {
                GameCanvas::showOkDialog(kWrongQuantity);
                break;
            }
            selectedItem->panelMark = true;
            // The offer is an item of its own because it carries the typed quantity: offering 5 of
            // 20 leaves the selected stack's quantity at 20.
            auto offer = std::make_shared<Item>();
            offer->template_ = selectedItem->template_;
            offer->inventoryIndex = selectedItem->inventoryIndex;
            offer->options = selectedItem->options;
            offer->quantity = *number;
            // Own offers are kept on the canvas's first panel whichever panel took the answer;
            // this panel stands in only when there is none.
            auto& first = GameCanvas::panel ? *GameCanvas::panel : *this;
            first.tradeOwnItems.add(offer);
            rs.trade(2, -1, int8_t(offer->inventoryIndex), *number);
            break;
        }
        case Prompt::TradeMoney:
            closeLine(line, true);
            // Nothing offered is a valid offer.
            if (!number || *number < 0) GameCanvas::showOkDialog(kWrongAmount);
            else if (me->gold < *number) GameCanvas::showOkDialog("Bạn không đủ tiền, vui lòng nhập lại");
            else {
                (GameCanvas::panel ? *GameCanvas::panel : *this).tradeOwnGold = *number;
                // The same request as for an item, with -1 where the inventory index would be and
                // the gold as the amount.
                rs.trade(2, -1, -1, *number);
            }
            break;
        case Prompt::GoldPrice:
        case Prompt::GoldPriceAfterQuantity:
            closeLine(line, false);
            if (!number || *number <= 0 || !selectedItem) {
                GameCanvas::showOkDialog(kWrongAmount);
                break;
            }
            // A price asked directly sells one piece; a price asked after a quantity uses the
            // requestedQuantity that the quantity prompt stored on the item.
            rs.consign(0, int16_t(selectedItem->itemId), 0, *number,
                       *prompt == Prompt::GoldPrice ? 1 : selectedItem->requestedQuantity);
            break;
        case Prompt::GemPrice:
        case Prompt::GemPriceAfterQuantity:
            // Must run before the line is closed: it looks the open line up again to read the
            // price, and with none showing it would report a wrong amount.
            confirmGemConsign(*prompt == Prompt::GemPriceAfterQuantity);
            closeLine(line, false);
            break;
        case Prompt::GoldQuantity:
        case Prompt::GemQuantity:
            // The line stays for a correction.
            if (!number || *number <= 0 || !selectedItem || *number > selectedItem->quantity) {
                GameCanvas::showOkDialog(kWrongQuantity);
                break;
            }
            // The quantity waits on the item while update() counts ten ticks and then opens the
            // price prompt. The flag picks the gold or gem title, and the count restarts at 0 so
            // an earlier wait does not shorten this one. update() starts counting only once this
            // line is hidden.
            selectedItem->requestedQuantity = *number;
            (*prompt == Prompt::GoldQuantity ? goldPricePending : gemPricePending) = true;
            pricePromptTicks = 0;
            closeLine(line, false);
            break;
        default: break;
    }
}

// Sends no request: the price is parked in the item's panelValue2 and a dialog asks first. The
// answer comes back to this panel as a command, 11000 for a direct price, 11001 for one after a
// quantity, 11002 for no.
void TabPanel::confirmGemConsign(bool afterQuantity) {
    const ChatTextField* line = answeringLine(*this);
    const auto price = line ? wholeNumber(line->field.text) : std::nullopt;
    if (!price || *price <= 0 || !selectedItem) {
        GameCanvas::showOkDialog(kWrongAmount);
        if (auto* open = answeringLine(*this)) closeLine(*open, false);
        return;
    }
    selectedItem->panelValue2 = *price;
    GameCanvas::showDialog("Khi bán thành công sẽ nhận lại Hồng Ngọc không phải Ngọc, bạn có muốn tiếp tục kí gửi?",
                           std::make_shared<Command>("Có", this, afterQuantity ? 11001 : 11000),
                           std::make_shared<Command>("Không", this, 11002));
}

void TabPanel::setReceivedLine(int32_t received, int32_t total) {
    if (!detailPopup || detailPopup->lines.empty()) return;
    // Overwrites the last line instead of adding one, so repeated calls do not lengthen the popup;
    // 3 of 10 reads "Đã nhận 3/10". The popup's last line must therefore be the one meant for this
    // count.
    detailPopup->lines.back() = "Đã nhận " + std::to_string(received) + "/" + std::to_string(total);
}
