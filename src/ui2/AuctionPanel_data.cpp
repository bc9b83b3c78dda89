// The auction's messages, its tracked request and its clocks.
//
// Requests: u8 10, u8 action, then for the tracked actions an i32 request id; payloads: 12 post (u8
// bag place, i32 quantity, i64 start price, i64 step, i64 buy-out, u8 market, i32 minutes, i16
// template, i32 stack quantity, u8 n, n x (i32 option, i32 parameter), u8 listing fee %, u8 sale
// fee %); 13 cancel (i32 listing id); 14 bid (i32 listing id, i64 amount, i64 own bid held).
// Replies (after the sub-kind): u8 kind; 0 an old server; 1 a result (i32 request id, u8 action,
// bool success, i32 ignored, utf text); 2 a snapshot (i16 currency 457, i64 usable gold bars, u8
// listing fee %, u8 sale fee %, i32 shortest and i32 longest minutes, u8 listing limit, u16 n rules
// up to 256 (u8 bag place, utf reason), u8 n listings, each: i32 id, the item, i64 start, step,
// buy-out and current price, i64 ms to start, i64 ms to end, i8 buy-out mode, i8 market, bool
// settled, utf note, bool leading, bool joined, utf seller, bool mine, bool cancellable, i64 fee
// paid, u8 ignored, bool awaiting mail, i64 ms to removal). Other kinds are ignored.
#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Checked.h"
#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/AuctionPanel.h"
#include "ui2/MailPanel.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

int64_t nowMs() { return host::clock().monotonicMillis(); }

// The smallest listing record: every fixed field and three empty texts.
constexpr int32_t kListingBytes = 89;
// The smallest rule: the place and an empty reason.
constexpr int32_t kRuleBytes = 3;

}  // namespace

void AuctionPanel::requestAuctionData() {
    lastRefreshMs = nowMs();
    if (!GameCanvas::isNewInterface) return;
    try {
        Message m(Cmd::PANEL);
        m.writer().writeUnsignedByte(Cmd::Panel::AUCTION);
        m.writer().writeUnsignedByte(ACTION_DATA);
        GameSession::getInstance().sendMessage(m);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Auction request: ") + e.what());
        showAuctionNotice("Chưa gửi được yêu cầu đấu giá. Đang kiểm tra kết nối và thử lại.");
    }
}

void AuctionPanel::startAuctionRequest(int32_t action, const TrackedRequest::Payload& payload) {
    if (!GameCanvas::isNewInterface) return;
    if (request.isPending() || !dataReady) {
        showAuctionNotice("Đang chờ kết quả hoặc dữ liệu đấu giá.");
        return;
    }
    if (!GameSession::getInstance().isConnected()) {
        showAuctionNotice("Mất kết nối máy chủ. Hãy đăng nhập lại.");
        return;
    }
    if (request.start(Cmd::Panel::AUCTION, action, payload))
        GameCanvas::showWaitDialog("Đang gửi yêu cầu đấu giá, vui lòng chờ kết quả...");
}

void AuctionPanel::tickAuctionRequests() {
    request.check();
    if (nowMs() - lastRefreshMs >= kRefreshMs) requestAuctionData();
}

void AuctionPanel::tickListingClocks() {
    const int64_t now = nowMs();
    const double delta = double(std::max<int64_t>(0, now - lastTickMs)) / 1000.0;
    lastTickMs = now;
    const auto down = [delta](double& v) { v = std::max(0.0, v - delta); };
    for (auto it = listings.begin(); it != listings.end();) {
        if (it->secondsToStart > 0) down(it->secondsToStart);
        if (it->secondsToEnd > 0) down(it->secondsToEnd);
        if (it->isRemoving && it->removeCountdown > 0) {
            down(it->removeCountdown);
            if (it->removeCountdown <= 0) {
                it = listings.erase(it);
                invalidateScroll();
                continue;
            }
        }
        ++it;
    }
}

void AuctionPanel::resetAuctionRequests() {
    request.reset();
    confirmAction = nullptr;
    confirmListingId = -1;
    oldServerNoticeShown = false;
    dataReady = false;
    bagRules.clear();
    bagSignatures.clear();
    offeredSignatures.clear();
    mineView = false;
}

std::vector<const AuctionListing*> AuctionPanel::filterListings(AuctionTab tab) const {
    std::vector<const AuctionListing*> out;
    filterInto(tab, out);
    return out;
}

const std::vector<const AuctionListing*>& AuctionPanel::shownRows() {
    rowsScratch.clear();
    filterInto(currentTab, rowsScratch);
    return rowsScratch;
}

void AuctionPanel::filterInto(AuctionTab tab, std::vector<const AuctionListing*>& out) const {
    for (const AuctionListing& l : listings) {
        if (mineView ? !l.isMine : l.market != tab) continue;
        if (joinedFilter && !l.hasJoined) continue;
        out.push_back(&l);
    }
}

const AuctionListing* AuctionPanel::findListing(int32_t listingId) const {
    for (const AuctionListing& l : listings)
        if (l.listingId == listingId) return &l;
    return nullptr;
}

void AuctionPanel::showAuctionNotice(const std::string& text) const {
    if (shown && GameCanvas::isNewInterface) {
        GameCanvas::showOkDialog(text);
    } else if (GameScr::infoBox) {
        GameScr::infoBox->addInfo(text, 0);
    }
}

std::string AuctionPanel::priceText(int64_t value) {
    // The magnitude in unsigned arithmetic, so the smallest value has one too.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

std::string AuctionPanel::timeText(double seconds) {
    if (!(seconds >= 1)) return "0s";
    const auto t = int64_t(std::min(seconds, 9.0e15));
    if (t < 60) return std::to_string(t) + "s";
    if (t < 3600) return std::to_string(t / 60) + "'";
    const int64_t minutes = t % 3600 / 60;
    return std::to_string(t / 3600) + "h" + (minutes ? std::to_string(minutes) + "'" : "");
}

int64_t AuctionPanel::countBagGoldBars() {
    const std::shared_ptr<Char> me = Char::me();
    if (!me) return 0;
    int64_t sum = 0;
    for (const auto& item : me->bag)
        if (item && item->template_ && item->template_->templateId == kGoldBar) sum += item->quantity;
    return sum;
}

std::optional<int64_t> AuctionPanel::listingFeeFor(int64_t startPrice, int32_t percent) {
    int64_t product = 0, rounded = 0;
    if (__builtin_mul_overflow(startPrice, int64_t(percent), &product) ||
        __builtin_add_overflow(product, int64_t(99), &rounded))
        return std::nullopt;
    return std::max<int64_t>(1, rounded / 100);
}

// ---- replies ----------------------------------------------------------------------------------------

void AuctionPanel::onAuctionMessage(Message& message) {
    try {
        DataReader& r = message.reader();
        const int32_t kind = r.readUnsignedByte();
        if (kind == 0) {
            dataReady = false;
            if (!oldServerNoticeShown)
                showAuctionNotice("Server đang chạy bản đấu giá ngọc cũ. Cần chạy JAR mới hỗ trợ thỏi vàng.");
            oldServerNoticeShown = true;
        } else if (kind == 1) {
            readResult(r);
        } else if (kind == 2) {
            readSnapshot(r);
        }
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Read auction: ") + e.what());
    }
}

void AuctionPanel::readResult(DataReader& r) {
    const int32_t id = r.readInt();
    const int32_t action = r.readUnsignedByte();
    const bool success = r.readBool();
    r.readInt();
    const std::string text = bounded::userText(r);
    // Another request's result, or one already answered: dropped without a trace.
    if (!request.finish(id, action)) return;
    if (isCurrent()) GameCanvas::endDialog();
    if (action == ACTION_POST && success) {
        closePostForm();
        joinedFilter = false;
        mineView = true;
        invalidateScroll();
        scrollToTop();
    }
    if (!text.empty()) showAuctionNotice(text);
    requestAuctionData();
}

void AuctionPanel::readSnapshot(DataReader& r) {
    // Everything is read into new values first: a snapshot that fails anywhere changes nothing.
    if (r.readShort() != kGoldBar) throw CheckError("Wrong auction currency");
    const int64_t gold = r.readLong();
    const int32_t listingFee = r.readUnsignedByte(), saleFee = r.readUnsignedByte();
    const int32_t minMinutes = r.readInt(), maxMinutes = r.readInt();
    const int32_t limit = r.readUnsignedByte();
    const int32_t ruleCount = r.readUnsignedShort();
    if (ruleCount > kMaxRules) throw CheckError("Invalid auction bag count");
    bounded::count(r, ruleCount, kRuleBytes);
    std::map<int32_t, std::string> rules;
    for (int32_t i = 0; i < ruleCount; ++i) {
        const int32_t slot = r.readUnsignedByte();
        if (!rules.emplace(slot, bounded::userText(r)).second)
            throw CheckError("Bag place " + std::to_string(slot) + " listed twice");
    }
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kListingBytes);
    std::vector<AuctionListing> read;
    read.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        AuctionListing l;
        l.listingId = r.readInt();
        l.item = MailPanel::readItem(r);
        l.itemName = l.item->template_ ? l.item->template_->name : "Vật phẩm";
        l.startPrice = r.readLong();
        l.bidStep = r.readLong();
        l.buyoutPrice = r.readLong();
        l.currentPrice = r.readLong();
        l.secondsToStart = double(r.readLong()) / 1000.0;
        l.secondsToEnd = double(std::max<int64_t>(0, r.readLong())) / 1000.0;
        l.buyoutMode = r.readByte();
        l.marketCode = r.readByte();
        l.isSettled = r.readBool();
        bounded::userText(r);
        l.isLeading = r.readBool();
        l.hasJoined = r.readBool();
        l.sellerName = bounded::userText(r);
        l.isMine = r.readBool();
        l.canCancel = r.readBool();
        l.listingFee = r.readLong();
        r.readUnsignedByte();
        l.awaitingMail = r.readBool();
        const int64_t removalMs = r.readLong();
        l.hasBids = l.currentPrice > 0;
        if (l.isSettled) {
            l.isWon = l.isLeading;
            l.isRemoving = !l.awaitingMail;
            l.removeCountdown = l.awaitingMail ? 0 : std::max(0.01, double(removalMs) / 1000.0);
        }
        l.market = l.marketCode >= 1 && l.marketCode <= 3 ? AuctionTab(l.marketCode - 1) : AuctionTab::TheGioi;
        read.push_back(std::move(l));
    }

    listings = std::move(read);
    bagRules = std::move(rules);
    usableGold = gold;
    listingFeePercent = listingFee;
    saleFeePercent = saleFee;
    minDurationMinutes = minMinutes;
    maxDurationMinutes = maxMinutes;
    maxListings = limit;
    bagSignatures.clear();
    if (const std::shared_ptr<Char> me = Char::me()) {
        for (size_t slot = 0; slot < me->bag.size() && slot < 256; ++slot) {
            std::string signature = MailPanel::itemSignature(me->bag[slot].get());
            if (!signature.empty()) bagSignatures[int32_t(slot)] = std::move(signature);
        }
    }
    dataReady = true;
    oldServerNoticeShown = false;
    selectedRow = -1;
    lastTickMs = nowMs();
    invalidateScroll();
    rematchListing();
}
