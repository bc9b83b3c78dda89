/*
 * Keeps a mailbox for each account in a process-wide map and serves the mail panel from it. Mails
 * and bag sit in the same Mailbox, so an attachment moves between them under one lock, boxesMutex,
 * which is taken before each call of boxOf and held while its reference is in use. onFrame reads a
 * request, lets send, claim or remove change the mailbox, stores the result under the request id
 * and sends it after unlocking. deliver, changeBag and state give other parts access to the same
 * mailboxes.
 */
#include "testserver/world/MailPart.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "testserver/world/PlayersPart.h"

namespace testserver {
namespace {

constexpr int kPanel = -48, kBag = -36, kMail = 6;
constexpr int kState = 0, kRead = 4, kSend = 11, kClaim = 12, kDelete = 13, kClaimAll = 15;
// The most mail ids one delete or claim-all request may name.
constexpr size_t kMaxIds = 50;

struct Mailbox {
    std::vector<MailPart::Mail> received, sent;
    std::vector<RecordsPart::Slot> bag;
    int64_t fee = MailPart::kFee;
    // One counter serves received and sent mails, so an id names a single mail across both lists;
    // remove relies on this.
    int32_t nextId = 9001;
    bool giftSent = false;
    // The result of every tracked request carried out, by request id.
    std::map<int64_t, Body> answered;
};

// Mailboxes outlive the connections: a client that logs in again finds its mails.
std::mutex boxesMutex;
// A std::map keeps its elements in place when others are added, so a Mailbox reference survives
// new accounts.
std::map<std::string, Mailbox> boxes;

// The caller must hold boxesMutex. The world matters only on the account's first call, where it
// picks the starting bag; later calls get the same mailbox whatever world they name.
Mailbox& boxOf(const std::string& account, const std::string& world) {
    auto [it, made] = boxes.try_emplace(account);
    Mailbox& box = it->second;
    if (made) {
        box.bag = RecordsPart::ownBag(world);
        MailPart::Mail notice;
        notice.id = box.nextId++;
        notice.subject = MailPart::kNoticeSubject;
        notice.summary = "Thư của làng";
        notice.sender = "Trưởng làng";
        notice.content = "Hòm thư giữ tối đa 50 thư. Thư có vật phẩm đính kèm: bấm \"Nhận thư\" để nhận vào hành trang.";
        box.received.push_back(std::move(notice));
    }
    return box;
}

void putItem(Body& b, const RecordsPart::Slot& item) {
    b.i16(item.templateId).i32(item.quantity).flag(item.locked).i8(int(item.options.size()));
    for (const auto& o : item.options) b.i32(o[0]).i32(o[1]);
}

void putList(Body& b, const std::vector<MailPart::Mail>& list) {
    b.i8(int(list.size()));
    for (const MailPart::Mail& m : list) {
        b.utf(m.subject).utf(m.summary).flag(m.read).i32(m.id).utf(m.sender).utf(m.content).flag(m.claimed).utf(m.note);
        b.i8(int(m.items.size()));
        for (const auto& item : m.items) putItem(b, item);
    }
}

// Copies the bag into a message, so that it can be built under the lock and sent after it.
Body bagMessage(const Mailbox& box) {
    Body b;
    b.i8(0);
    RecordsPart::putSlots(b, box.bag);
    return b;
}

Body result(int64_t requestId, int kind, bool ok, const std::string& text) {
    return Body().i8(kMail).i8(1).i32(requestId).i8(kind).flag(ok).utf(text);
}

// All or nothing: a count of 0 or above 50, or a body that ends before the last id, gives nullopt
// rather than a shorter list.
std::optional<std::vector<int32_t>> readIds(BodyReader& r) {
    const auto n = r.sized(1, false);
    if (!n || *n < 1 || size_t(*n) > kMaxIds) return std::nullopt;
    std::vector<int32_t> ids;
    for (int64_t i = 0; i < *n; ++i) {
        const auto id = r.sized(4, true);
        if (!id) return std::nullopt;
        ids.push_back(int32_t(*id));
    }
    return ids;
}

// The items into the bag's empty places; false (nothing moved) when they do not fit.
bool intoBag(Mailbox& box, const std::vector<RecordsPart::Slot>& items) {
    // Counting first keeps the bag untouched on refusal and guarantees that each search below
    // finds a place.
    const auto free = size_t(std::count_if(box.bag.begin(), box.bag.end(),
                                           [](const RecordsPart::Slot& s) { return s.templateId == -1; }));
    if (free < items.size()) return false;
    auto place = box.bag.begin();
    for (const auto& item : items) {
        // The search resumes at the place just filled, which is no longer empty. With places 4, 7
        // and 9 empty, two items go to 4 and 7.
        place = std::find_if(place, box.bag.end(), [](const RecordsPart::Slot& s) { return s.templateId == -1; });
        *place = item;
    }
    return true;
}

struct Outcome {
    bool ok = false;
    std::string text;
    bool bagChanged = false;
};

// Checks the whole request before touching the mailbox, so a refusal takes no item and uses up no
// mail id. The attachments are checked before the recipient and the text, so a changed bag is the
// refusal reported first.
Outcome send(Mailbox& box, BodyReader& r, const WorldSession& s) {
    // The declarators are evaluated from left to right, so the reads follow the order of the
    // fields in the body.
    const auto recipient = r.shifted(), subject = r.shifted(), body = r.shifted();
    const auto n = r.sized(1, false);
    if (!recipient || !subject || !body || !n) return {false, "Thư không đọc được.", false};
    std::vector<int> places;
    for (int64_t i = 0; i < *n; ++i) {
        const auto index = r.sized(1, false);
        const auto sig = r.shifted();
        if (!index || !sig) return {false, "Thư không đọc được.", false};
        const auto at = size_t(*index);
        // The bounds test must come first, as the later ones index the bag. The signature shows
        // whether the place still holds what the client saw: a stack sent as "5:3:False" that has
        // shrunk to two is now "5:2:False" and is refused. The count refuses a place named twice,
        // which would attach its item twice.
        if (at >= box.bag.size() || box.bag[at].templateId == -1 || box.bag[at].locked ||
            MailPart::signature(box.bag[at]) != *sig || std::count(places.begin(), places.end(), int(at)))
            return {false, "Hành trang đã thay đổi, hãy chọn lại vật phẩm.", false};
        places.push_back(int(at));
    }
    // The scripted player is the one recipient accepted; the mail is kept in the sender's sent
    // list.
    if (*recipient != PlayersPart::kPlayerName) return {false, "Không tìm thấy người nhận " + *recipient + ".", false};
    if (subject->empty() || body->empty()) return {false, "Thư thiếu chủ đề hoặc nội dung.", false};
    MailPart::Mail mail;
    mail.id = box.nextId++;
    mail.subject = *subject;
    mail.summary = "Gửi " + *recipient;
    mail.sender = s.charName.empty() ? "Bạn" : s.charName;
    mail.content = *body;
    mail.read = true;
    for (const int at : places) {
        mail.items.push_back(box.bag[size_t(at)]);
        box.bag[size_t(at)] = RecordsPart::Slot{};
    }
    box.sent.insert(box.sent.begin(), std::move(mail));
    return {true, "Đã gửi thư cho " + *recipient + ".", !places.empty()};
}

// Serves both the single claim and the claim of a list. It walks the mails rather than the ids, so
// an id given twice counts once, and mails that are unknown, already claimed or without items are
// passed over.
Outcome claim(Mailbox& box, const std::vector<int32_t>& ids) {
    std::vector<RecordsPart::Slot> items;
    std::vector<MailPart::Mail*> mails;
    for (MailPart::Mail& m : box.received) {
        if (std::find(ids.begin(), ids.end(), m.id) == ids.end() || m.claimed || m.items.empty()) continue;
        items.insert(items.end(), m.items.begin(), m.items.end());
        // The pointers stay valid because nothing is added to or removed from the received list
        // before they are used.
        mails.push_back(&m);
    }
    if (mails.empty()) return {false, "Không có vật phẩm để nhận.", false};
    // The items of all chosen mails must fit together: two mails with two items each and three
    // empty places claim nothing.
    if (!intoBag(box, items)) return {false, "Hành trang không đủ chỗ trống.", false};
    for (MailPart::Mail* m : mails) {
        // The items stay listed in the mail; this flag is what stops a second claim.
        m->claimed = true;
        m->read = true;
    }
    return {true, "Đã nhận " + std::to_string(items.size()) + " vật phẩm.", true};
}

Outcome remove(Mailbox& box, const std::vector<int32_t>& ids) {
    size_t n = 0;
    for (auto* list : {&box.received, &box.sent}) {
        const size_t before = list->size();
        std::erase_if(*list, [&](const MailPart::Mail& m) { return std::find(ids.begin(), ids.end(), m.id) != ids.end(); });
        // Adds up what really went from both lists, so three ids of which one is unknown report 2.
        n += before - list->size();
    }
    if (n == 0) return {false, "Không tìm thấy thư.", false};
    return {true, "Đã xoá " + std::to_string(n) + " thư.", false};
}

}  // namespace

// The client sends this text back and send compares it exactly, so the format and the order of the
// options matter. The gift's gem gives "15:1:False|0:20".
std::string MailPart::signature(const RecordsPart::Slot& slot) {
    if (slot.templateId == -1) return "";
    std::string s = std::to_string(slot.templateId) + ":" + std::to_string(slot.quantity) + ":" +
                    (slot.locked ? "True" : "False");
    for (const auto& o : slot.options) s += "|" + std::to_string(o[0]) + ":" + std::to_string(o[1]);
    return s;
}

void MailPart::deliver(const std::string& account, const std::string& world, Mail mail) {
    std::lock_guard lock(boxesMutex);
    Mailbox& box = boxOf(account, world);
    // Replaces an id set by the caller, as ids are counted per mailbox. No message goes out here;
    // the client sees the mail when it next asks for the state.
    mail.id = box.nextId++;
    box.received.insert(box.received.begin(), std::move(mail));
}

std::optional<Body> MailPart::changeBag(const std::string& account, const std::string& world,
                                        const std::function<bool(std::vector<RecordsPart::Slot>&)>& change) {
    std::lock_guard lock(boxesMutex);
    Mailbox& box = boxOf(account, world);
    // change runs with boxesMutex held, so it must not call deliver, state or changeBag, which
    // lock it again. It must leave the bag as it was when it returns false, since no message is
    // made then.
    if (!change(box.bag)) return std::nullopt;
    return bagMessage(box);
}

Body MailPart::state(const std::string& account, const std::string& world) {
    std::lock_guard lock(boxesMutex);
    const Mailbox& box = boxOf(account, world);
    Body b;
    b.i8(kMail).i8(2).i64(box.fee);
    putList(b, box.received);
    putList(b, box.sent);
    // The count goes before the entries, so the filled places are counted in a pass of their own.
    // Items in places 0 and 3 give a count of 2 and keep 0 and 3 as their indices.
    int entries = 0;
    for (const auto& slot : box.bag) entries += slot.templateId != -1;
    b.i16(entries);
    for (size_t i = 0; i < box.bag.size(); ++i) {
        const RecordsPart::Slot& slot = box.bag[i];
        if (slot.templateId == -1) continue;
        b.i8(int(i)).utf(slot.locked ? "Vật phẩm đã khoá" : "").utf(signature(slot));
    }
    return b;
}

void MailPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    Body bag;
    {
        // The lock covers just the copy, so that other sessions do not wait for the send.
        std::lock_guard lock(boxesMutex);
        bag = bagMessage(boxOf(s.account, s.world()));
    }
    if (s.send(kBag, bag)) s.log("> BAG kept by the mailbox");
    s.after(600, [&s] {
        // Runs later, outside the lock taken above, so it locks and looks up the mailbox afresh.
        // Testing giftSent here and not in enter leaves one gift even when two connections of an
        // account both have this callback waiting.
        std::lock_guard lock(boxesMutex);
        Mailbox& box = boxOf(s.account, s.world());
        if (box.giftSent) return;
        box.giftSent = true;
        Mail gift;
        gift.id = box.nextId++;
        gift.subject = kGiftSubject;
        gift.summary = std::string(PlayersPart::kPlayerName) + " gửi bạn 2 vật phẩm";
        gift.sender = PlayersPart::kPlayerName;
        gift.content = "Chào bạn mới đến làng!\nMình gửi chút quà để bạn lên đường. Hạt sương giúp hồi sức, còn viên "
                       "ngọc thì giữ bên mình cho may mắn.\nNhớ ghé suối phía đông nhé.";
        gift.note = "Hạn nhận: 7 ngày";
        gift.items.push_back({kGiftKinds[0], {}, kGiftQuantities[0], false, 0});
        gift.items.push_back({kGiftKinds[1], {{0, 20}}, kGiftQuantities[1], false, 0});
        box.received.insert(box.received.begin(), std::move(gift));
        s.log(std::string("> MAIL from ") + PlayersPart::kPlayerName + " with 2 items");
    });
}

bool MailPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kPanel || f.body.empty() || f.body[0] != kMail) return false;
    BodyReader r(f.body);
    r.sized(1, false);
    const auto kind = r.sized(1, false);
    if (!kind) {
        s.log("< MAIL without its kind");
        return true;
    }
    // Handled before the lock below, because state takes the same mutex and a std::mutex must not
    // be locked twice by one thread.
    if (*kind == kState) {
        s.log("< MAIL 0 state");
        if (s.send(kPanel, state(s.account, s.world()))) s.log("> MAIL state");
        return true;
    }
    // A unique_lock, so that it can be released before sending.
    std::unique_lock lock(boxesMutex);
    Mailbox& box = boxOf(s.account, s.world());
    if (*kind == kRead) {
        const auto id = r.sized(4, true);
        s.log("< MAIL 4 read " + std::to_string(id.value_or(-1)));
        // Only received mails are searched; an unknown or missing id marks nothing, and the client
        // gets no answer either way.
        for (Mail& m : box.received)
            if (id && m.id == *id) m.read = true;
        return true;
    }
    const auto requestId = r.sized(4, true);
    if (!requestId || (*kind != kSend && *kind != kClaim && *kind != kDelete && *kind != kClaimAll)) {
        s.log("< MAIL " + std::to_string(*kind) + " not understood");
        return true;
    }
    s.log("< MAIL " + std::to_string(*kind) + " request " + std::to_string(*requestId));
    // A repeated request stops here, before it is carried out, so a resent mail does not take its
    // items from the bag a second time.
    if (const auto it = box.answered.find(*requestId); it != box.answered.end()) {
        // Copied because the stored result may not be touched once the lock is released.
        const Body again = it->second;
        lock.unlock();
        if (s.send(kPanel, again)) s.log("> MAIL result again for request " + std::to_string(*requestId));
        return true;
    }
    Outcome out;
    if (*kind == kSend) {
        out = send(box, r, s);
    } else if (*kind == kClaim) {
        const auto id = r.sized(4, true);
        out = id ? claim(box, {int32_t(*id)}) : Outcome{false, "Thư không đọc được.", false};
    } else {
        const auto ids = readIds(r);
        if (!ids) out = {false, "Danh sách thư không đọc được.", false};
        else out = *kind == kDelete ? remove(box, *ids) : claim(box, *ids);
    }
    const Body answer = result(*requestId, int(*kind), out.ok, out.text);
    // Refusals are kept too, so trying again after one needs a new request id. Storing under the
    // same lock as the change leaves no gap in which a repeat could run twice.
    box.answered[*requestId] = answer;
    const Body bag = bagMessage(box);
    lock.unlock();
    // The new bag goes out before the result that reports the change.
    if (out.bagChanged && s.send(kBag, bag)) s.log("> BAG after the mail");
    if (s.send(kPanel, answer))
        s.log("> MAIL result " + std::string(out.ok ? "ok" : "refused") + " for request " + std::to_string(*requestId) +
              ": " + out.text);
    return true;
}

}  // namespace testserver
