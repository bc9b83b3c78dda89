// The post form: a bag item the server allows, five numeric inputs (quantity, start price, step,
// buy-out, minutes), the market, the fees; checked against the last snapshot, asked as a question
// and sent as the tracked post request. The bag is compared with item signatures at each step, so a
// stack that changed under the form is never posted.
#include <charconv>
#include <limits>

#include "base/DataWriter.h"
#include "base/ObjectList.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/IvraFont.h"
#include "ui2/AuctionPanel.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/MailPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

// A whole number from 0 to 2147483647, or none.
std::optional<int64_t> wholeNumber(const std::string& s) {
    int64_t v = 0;
    // from_chars takes no leading blanks or plus sign and stops at the first character that does
    // not fit, hence the check that it reached the end. "12a" and "" give none, and so do "-1" and
    // "2147483648", which parse but fall outside the range.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return v;
}

std::shared_ptr<Item> bagAt(int32_t slot) {
    const std::shared_ptr<Char> me = Char::me();
    // The index -1, meaning nothing is chosen, ends here as null, so callers can pass
    // selectedBagIndex unchecked. An empty slot may also give null.
    if (!me || slot < 0 || size_t(slot) >= me->bag.size()) return nullptr;
    return me->bag[size_t(slot)];
}

}  // namespace

void AuctionPanel::openPostForm() {
    joinedFilter = false;
    postFormOpen = true;
    // In the order of postInputs: quantity 1, start price 10, step 1, buy-out 0 (off) and 60
    // minutes.
    static constexpr std::array<const char*, 5> starts = {"1", "10", "1", "0", "60"};
    for (size_t i = 0; i < postInputs.size(); ++i) postInputs[i].setText(starts[i]);
    // While the form is open currentTab doubles as the chosen market, and SuKien is not one of the
    // two that can be posted to.
    if (currentTab == AuctionTab::SuKien) currentTab = AuctionTab::TheGioi;
}

// The index and its signature are dropped together, as they are only meaningful as a pair. The
// offers go too, so a pick from an old menu no longer matches.
void AuctionPanel::closePostForm() {
    selectedSignature.reset();
    selectedBagIndex = -1;
    postFormOpen = false;
    offeredSignatures.clear();
    unfocusInputs();
}

void AuctionPanel::unfocusInputs() {
    for (TextInput& input : postInputs)
        if (input.focused) input.setFocus(false);
    // Runs over all inputs, including those that did not report focus in the first loop.
    for (TextInput& input : postInputs) input.setFocused(false);
}

IntRect AuctionPanel::postInputRect(int32_t i) const {
    // Three columns with gaps of 5, rows 40 apart. With contentW = 372 an input is 100 wide, and
    // input 4 lies at contentX + 153, contentY + 83. The five inputs leave the sixth cell free,
    // which holds the market button.
    const int32_t w = (contentW - 72) / 3;
    return IntRect(contentX + 48 + (i % 3) * (w + 5), contentY + 43 + (i / 3) * 40, w, 22);
}

// The rectangles are refreshed first, even when a dialog or menu is showing, so the inputs follow
// the panel while their updating is paused.
void AuctionPanel::updatePostInputs() {
    for (size_t i = 0; i < postInputs.size(); ++i) {
        const IntRect r = postInputRect(int32_t(i));
        postInputs[i].x = r.x;
        postInputs[i].y = r.y;
        postInputs[i].w = r.w;
        postInputs[i].h = r.h;
    }
    if (GameCanvas::currentDialog || GameCanvas::menu->showing) return;
    // The form gives the focus: an input never takes a tap by itself.
    const bool press = GameCanvas::pressValid, release = GameCanvas::releasePending;
    // The tap flags are hidden during the updates and put back afterwards, because postFormInput
    // still needs them to recognise the tap.
    GameCanvas::pressValid = GameCanvas::releasePending = false;
    for (TextInput& input : postInputs) input.update();
    GameCanvas::pressValid = press;
    GameCanvas::releasePending = release;
}

void AuctionPanel::postFormInput() {
    // Acts only on a finished tap, with both a valid press and its release; until then only the
    // pressed keys are cleared.
    if (!(GameCanvas::pressValid && GameCanvas::releasePending)) {
        GameCanvas::clearKeysPressed();
        return;
    }
    const auto in = [](int32_t x, int32_t y, int32_t w, int32_t h) { return GameCanvas::isPointerIn(x, y, w, h); };
    const int32_t bar = barY();
    if (const IntRect close = closeArea(); in(close.x, close.y, close.w, close.h)) {
        closePanel();
    } else if (in(panelX + panelW - 150, bar, 65, 18)) {
        // Closing the panel and going back are tested before isPending, so the player can leave
        // the form during a request. Everything else waits for it to end.
        closePostForm();
    } else if (!isPending()) {
        int32_t focus = -1;
        for (int32_t i = 0; i < int32_t(postInputs.size()); ++i) {
            const IntRect r = postInputRect(i);
            if (in(r.x, r.y, r.w, r.h)) focus = i;
        }
        // Focus is taken from all inputs before one receives it, so at most one is focused, and a
        // tap beside them just removes the focus.
        unfocusInputs();
        if (focus >= 0) postInputs[size_t(focus)].setFocus(true);
        const IntRect market = postInputRect(2);
        // These rectangles are the ones paintPostForm draws its buttons at; the two must be kept
        // equal.
        if (in(panelX + panelW - 80, bar, 65, 18)) {
            submitPost();
        } else if (in(panelX + panelW - 92, contentY + 1, 75, 18)) {
            openPickList();
        } else if (in(market.x, postInputRect(3).y, market.w, 22)) {
            // Switches between the clan's market and the world's by changing the current tab
            // itself.
            currentTab = currentTab == AuctionTab::BangHoi ? AuctionTab::TheGioi : AuctionTab::BangHoi;
        }
    }
    // The tap is used up even if it hit nothing, so it cannot be handled a second time.
    GameCanvas::clearPointer();
    GameCanvas::clearKeysPressed();
}

void AuctionPanel::openPickList() {
    // Old offers are dropped first, so only entries of the menu built below can be picked.
    offeredSignatures.clear();
    const std::shared_ptr<Char> me = Char::me();
    if (!me) {
        showAuctionNotice("Hành trang chưa sẵn sàng.");
        return;
    }
    bool changed = false;
    ObjectList<std::shared_ptr<Command>> commands;
    bool any = false;
    // submitPost sends the slot as one unsigned byte, so slots above 255 are not offered.
    for (size_t s = 0; s < me->bag.size() && s < 256; ++s) {
        const std::shared_ptr<Item>& item = me->bag[s];
        const auto slot = int32_t(s);
        if (!item || !item->template_ || item->quantity <= 0) continue;
        const auto rule = bagRules.find(slot);
        // An empty rule text means the slot may be posted; any other text is the reason for
        // refusal. A slot without a rule is left out as well.
        if (rule == bagRules.end() || !rule->second.empty()) continue;
        std::string signature = MailPanel::itemSignature(item.get());
        if (signature.empty()) continue;
        const auto known = bagSignatures.find(slot);
        // The bag no longer matches the last snapshot in this slot, so the rule found for it may
        // belong to another item. The slot is left out and fresh data is requested after the loop.
        if (known == bagSignatures.end() || known->second != signature) {
            changed = true;
            continue;
        }
        // Remembers exactly what the menu entry stands for, so that pickItem can tell whether the
        // slot changed while the menu was open.
        offeredSignatures[slot] = std::move(signature);
        commands.add(std::make_shared<Command>(item->template_->name + " x" + std::to_string(item->quantity), this,
                                               PERFORM_PICK, slot));
        any = true;
    }
    // Asked for even when other items can still be offered; the menu then opens with the unchanged
    // ones.
    if (changed) requestAuctionData();
    if (any) {
        unfocusInputs();
        GameCanvas::menu->show(std::move(commands), 0);
    } else {
        showAuctionNotice(changed ? "Hành trang đã thay đổi. Đang làm mới, hãy chọn đồ lại."
                                  : "Hành trang không có vật phẩm được phép đăng đấu giá.");
    }
}

bool AuctionPanel::bagRuleAllows(int32_t slot) {
    const auto rule = bagRules.find(slot);
    // No rule means the snapshot does not cover this slot, so new data is requested. A rule with
    // text is a definite refusal, shown as it is, without a refresh.
    if (rule == bagRules.end()) {
        showAuctionNotice("Hãy làm mới danh sách vật phẩm.");
        requestAuctionData();
        return false;
    }
    if (!rule->second.empty()) {
        showAuctionNotice(rule->second);
        return false;
    }
    return true;
}

void AuctionPanel::pickItem(int32_t slot) {
    if (isPending()) return;
    if (!bagRuleAllows(slot)) return;
    const auto offered = offeredSignatures.find(slot);
    const std::shared_ptr<Item> item = bagAt(slot);
    // The slot must still hold what the menu showed. A slot that was never offered, or an empty
    // signature, does not pass.
    if (offered != offeredSignatures.end() && !offered->second.empty() &&
        offered->second == MailPanel::itemSignature(item.get())) {
        selectedBagIndex = slot;
        selectedSignature = offered->second;
        // The quantity typed for the previous item might exceed the new stack.
        postInputs[0].setText("1");
        return;
    }
    showAuctionNotice("Hành trang đã thay đổi, hãy mở lại danh sách chọn đồ.");
    // With the offers gone, further picks fail until the list is opened again.
    offeredSignatures.clear();
    requestAuctionData();
}

// The checks run from the item to its rule, the numbers, the clan, the fee and the options. The
// first that fails shows its notice and leaves the form open with its inputs. Nothing is sent
// before the player confirms.
void AuctionPanel::submitPost() {
    const std::shared_ptr<Item> item = bagAt(selectedBagIndex);
    if (!item || !selectedSignature || MailPanel::itemSignature(item.get()) != *selectedSignature) {
        showAuctionNotice("Vật phẩm đã thay đổi, hãy chọn lại.");
        return;
    }
    if (!bagRuleAllows(selectedBagIndex)) return;
    std::array<int64_t, 5> v{};
    for (size_t i = 0; i < postInputs.size(); ++i) {
        const std::optional<int64_t> n = wholeNumber(postInputs[i].text);
        if (!n) {
            // The label of the first input that is not a whole number is named in the notice;
            // later ones are not looked at.
            showAuctionNotice("Kiểm tra lại " + postLabels[i] + ".");
            return;
        }
        v[i] = *n;
    }
    const int64_t quantity = v[0], start = v[1], step = v[2], buyout = v[3], minutes = v[4];
    // The quantity is limited by the stack as it is now. A buy-out of 0 switches it off; otherwise
    // it must reach the start price, so with a start of 10, 9 is refused and 10 accepted. Both
    // duration limits are inclusive.
    if (quantity < 1 || quantity > item->quantity || start < 1 || step < 1 || (buyout != 0 && buyout < start) ||
        minutes < minDurationMinutes || minutes > maxDurationMinutes) {
        showAuctionNotice("Số lượng, giá hoặc thời hạn không hợp lệ.");
        return;
    }
    const std::shared_ptr<Char> me = Char::me();
    // The clan's market needs a clan.
    if (currentTab == AuctionTab::BangHoi && (!me || !me->clan)) {
        showAuctionNotice("Bạn chưa có bang hội.");
        return;
    }
    const int32_t marketCode = currentTab == AuctionTab::BangHoi ? 1 : 2;
    // Start prices fit 31 bits and percentages 8: the fee cannot overflow here.
    const int64_t fee = listingFeeFor(start, listingFeePercent).value_or(1);
    // Gold bars being posted cannot also pay the fee: with 100 usable bars and 98 of them for
    // sale, 2 remain, and a fee of 3 is refused.
    const int64_t available = usableGold - (item->template_->templateId == kGoldBar ? quantity : 0);
    if (available < fee) {
        showAuctionNotice("Cần " + priceText(fee) + " thỏi vàng hợp lệ để trả phí đăng bán. Phí không hoàn lại.");
        return;
    }
    // The number of options is sent as one byte, so 255 is the most that fits.
    if (item->options.size() >= 256) {
        showAuctionNotice("Vật phẩm có quá nhiều thuộc tính.");
        return;
    }
    std::vector<std::pair<int32_t, int32_t>> options;
    // Copied as plain pairs, so the request does not need the item to stay alive; an option
    // without a template is sent with id 0.
    for (const ItemOption& o : item->options)
        options.emplace_back(o.optionTemplate ? o.optionTemplate->optionId : 0, o.param);
    unfocusInputs();
    const std::string text = "Đăng " + std::to_string(quantity) + " x " + item->template_->name + " tại " +
                             (marketCode == 1 ? "Bang hội" : "Thế giới") + "?\nGiá đầu " + priceText(start) +
                             "; bước " + priceText(step) + "; mua đứt " + (buyout ? priceText(buyout) : "tắt") +
                             " thỏi vàng.\nThời hạn " + std::to_string(minutes) + " phút. Phí đăng " +
                             priceText(fee) + " thỏi vàng không hoàn; phí bán " + std::to_string(saleFeePercent) +
                             "% (làm tròn lên).";
    // Fixed when the question is asked. The members and the item can change while it is open, and
    // the request should carry the values the player was shown.
    const int32_t slot = selectedBagIndex, templateId = item->template_->templateId, stack = item->quantity;
    const int32_t listingPercent = listingFeePercent, salePercent = saleFeePercent;
    const std::string signature = *selectedSignature;
    askConfirm(text, [=, this] {
        // Compared once more at the moment of confirming, since the bag can change while the
        // question is open. The slot is read anew instead of using the item from before.
        if (MailPanel::itemSignature(bagAt(slot).get()) != signature) {
            showAuctionNotice("Vật phẩm đã thay đổi, hãy chọn lại.");
            return;
        }
        startAuctionRequest(ACTION_POST, [=](DataWriter& w) {
            // The order and widths of these writes are the request's format and must match what
            // the receiver reads. The prices go as 64-bit values; quantity and minutes passed the
            // 31-bit check, so the casts lose nothing.
            w.writeUnsignedByte(slot);
            w.writeInt(int32_t(quantity));
            w.writeLong(start);
            w.writeLong(step);
            w.writeLong(buyout);
            w.writeUnsignedByte(marketCode);
            w.writeInt(int32_t(minutes));
            // The template, the stack size and the options describe the item the player saw, not
            // only the slot it lies in.
            w.writeShort(templateId);
            w.writeInt(stack);
            w.writeUnsignedByte(int32_t(options.size()));
            for (const auto& [id, param] : options) {
                w.writeInt(id);
                w.writeInt(param);
            }
            // The fee percentages quoted in the question go along with the post.
            w.writeUnsignedByte(listingPercent);
            w.writeUnsignedByte(salePercent);
        });
    });
}

void AuctionPanel::paintPostForm(DrawContext& g) {
    IvraItemGrid::prepareFonts(8);
    IvraFont& f = *FontStyle::ivraWhite();
    f.setColor(0xFFFFFF);
    // Read from the bag on each frame, so the name and count follow the slot's present content.
    // The signature is not compared here but in submitPost.
    const std::shared_ptr<Item> item = bagAt(selectedBagIndex);
    const std::string chosen = item && item->template_ ? item->template_->name + " x" + std::to_string(item->quantity)
                                                       : "Chọn vật phẩm trong hành trang";
    f.drawStringShadow(g, chosen, contentX + 48, contentY + 1, FontStyle::LEFT, FontStyle::ivraDark());
    const bool pending = isPending();
    drawButton(g, panelX + panelW - 92, contentY + 1, 75, 18, "Chọn đồ", pending, pending);
    for (size_t i = 0; i < postInputs.size(); ++i) {
        const IntRect r = postInputRect(int32_t(i));
        // Set again for each label, because painting the previous input may have left the shared
        // font in another state.
        IvraItemGrid::prepareFonts(7);
        FontStyle::ivraWhite()->setColor(0xFFFFFF);
        FontStyle::ivraWhite()->drawStringShadow(g, postLabels[i], r.x, r.y - 13, FontStyle::LEFT,
                                                 FontStyle::ivraDark());
        drawBox(g, postInputs[i].focused ? imgInputFocused : imgInput, r.x, r.y, r.w, r.h, "auctionInput");
        postInputs[i].paint(g);
    }
    const IntRect market = postInputRect(2);
    // Fills the free sixth cell, in the column of input 2 and the row of input 3. Any tab other
    // than BangHoi reads as the world's market, the same rule submitPost uses for its market code.
    drawButton(g, market.x, postInputRect(3).y, market.w, 22, currentTab != AuctionTab::BangHoi ? "Thế giới" : "Bang hội",
               pending, pending);
    IvraItemGrid::prepareFonts(7);
    IvraFont& info = *FontStyle::ivraWhite();
    // Must come after drawButton, which sets the shared style to white.
    info.setColor(0xFFE5A8);
    info.drawStringShadow(g,
                          "Phí đăng " + std::to_string(listingFeePercent) + "% (không hoàn); phí bán " +
                              std::to_string(saleFeePercent) + "%. Tối đa " + std::to_string(maxListings) + " phiên.",
                          contentX + 48, contentY + 132, FontStyle::LEFT, FontStyle::ivraDark());
    info.drawStringShadow(g,
                          "Thời hạn " + std::to_string(minDurationMinutes) + " - " +
                              std::to_string(maxDurationMinutes) + " phút. Dùng được: " + priceText(usableGold) +
                              " thỏi vàng.",
                          contentX + 48, contentY + 145, FontStyle::LEFT, FontStyle::ivraDark());
    const int32_t bar = barY();
    // Drawn enabled during a request too, as postFormInput accepts it then; "Đăng bán" is overlaid
    // until the request ends.
    drawButton(g, panelX + panelW - 150, bar, 65, 18, "Quay lại", false, false);
    drawButton(g, panelX + panelW - 80, bar, 65, 18, "Đăng bán", pending, pending);
}
