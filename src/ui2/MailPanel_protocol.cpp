// The mail panel's requests of command -48 sub-kind 6 and the reader of its replies.
//
// Requests: u8 6, u8 kind, then for the tracked kinds an i32 request id; payloads: 4 and 12 i32 mail
// id; 13 and 15 u8 n (1 to 50), n x i32 mail id; 11 shifted texts recipient, subject, body, u8 n,
// n x (u8 bag index, shifted text signature).
// Replies (after the sub-kind): u8 type; 1 a result: i32 request id, u8 kind, bool success, utf
// text; 2 the mailbox state: i64 fee, the received and the sent list (u8 n up to 50, per mail utf
// subject, utf summary, bool read, i32 id, utf sender, utf content, bool claimed, utf note, u8 n up
// to 10 items: i16 template, i32 quantity, bool locked, u8 n, n x (i32 option, i32 parameter)),
// u16 n entries up to 256 (u8 bag index, utf refusal, utf signature); another type: the client and
// the server disagree on the version.
#include <algorithm>
#include <exception>
#include <set>
#include <string>

#include "base/Checked.h"
#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Log.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "ui2/MailPanel.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplateTable.h"

namespace {

// The smallest option record (i32 id, i32 parameter).
constexpr int32_t kOptionBytes = 8;

}  // namespace

std::shared_ptr<Item> MailPanel::readItem(DataReader& r) {
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplateTable::getTemplate(r.readShort());
    item->quantity = r.readInt();
    item->isLocked = r.readBool();
    const int32_t n = bounded::count(r, r.readUnsignedByte(), kOptionBytes);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = r.readInt(), param = r.readInt();
        try {
            item->options.emplace_back(id, param);
        } catch (const CheckError&) {
            GameUtil::debugLog("item option " + std::to_string(id) + " unknown, skipped");
        }
    }
    return item;
}

void MailPanel::requestMail(int32_t kind, int32_t mailId) {
    if (!GameCanvas::isNewInterface) return;
    if (kind == KIND_CLAIM) {
        sendRequest(kind, [mailId](DataWriter& w) { w.writeInt(mailId); });
        return;
    }
    if (kind != KIND_STATE && kind != KIND_READ) return;
    try {
        Message m(Cmd::PANEL);
        m.writer().writeUnsignedByte(Cmd::Panel::MAIL);
        m.writer().writeUnsignedByte(kind);
        if (kind == KIND_READ) m.writer().writeInt(mailId);
        GameSession::getInstance().sendMessage(m);
    } catch (const std::exception& e) {
        host::Log::warning(std::string("Mail request: ") + e.what());
    }
}

void MailPanel::sendRequest(int32_t kind, const TrackedRequest::Payload& payload) {
    if (!GameCanvas::isNewInterface || request.isPending() || !loaded) {
        notify("Đang chờ kết quả hoặc dữ liệu thư.");
        return;
    }
    if (!GameSession::getInstance().isConnected()) {
        notify("Mất kết nối. Hãy đăng nhập lại để tải hòm thư.");
        return;
    }
    std::string snapshot = formSnapshot();
    if (request.start(Cmd::Panel::MAIL, kind, payload)) snapshotAtSend = std::move(snapshot);
}

void MailPanel::sendIdList(int32_t kind, const std::vector<int32_t>& ids) {
    if (ids.empty() || ids.size() > size_t(kMaxMails)) return;
    sendRequest(kind, [ids](DataWriter& w) {
        w.writeUnsignedByte(int32_t(ids.size()));
        for (const int32_t id : ids) w.writeInt(id);
    });
}

void MailPanel::onMailMessage(Message& message) {
    try {
        DataReader& r = message.reader();
        const int32_t type = r.readUnsignedByte();
        if (type == 1) {
            applyResult(r);
        } else if (type == 2) {
            applyState(r);
        } else {
            loaded = false;
            notify("Hãy cập nhật client và server hòm thư cùng phiên bản.");
        }
    } catch (const std::exception& e) {
        host::Log::warning(std::string("ReadServerMail: ") + e.what());
    }
}

void MailPanel::applyResult(DataReader& r) {
    const int32_t id = r.readInt();
    const int32_t kind = r.readUnsignedByte();
    const bool success = r.readBool();
    const std::string text = bounded::userText(r);
    // Another request's result, or one already answered: the pending request keeps being retried.
    if (!request.finish(id, kind)) return;
    if (success && kind == KIND_SEND && formSnapshot() == snapshotAtSend) clearSendForm();
    snapshotAtSend.clear();
    if (!text.empty()) {
        if (isCurrent()) GameCanvas::showOkDialog(text);
        else if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
    }
    requestMail(KIND_STATE, 0);
}

void MailPanel::readMailList(DataReader& r, std::vector<MailEntry>& list) {
    const int32_t n = r.readUnsignedByte();
    if (n > kMaxMails) throw CheckError("Too many mails");
    for (int32_t i = 0; i < n; ++i) {
        MailEntry mail;
        mail.subject = bounded::userText(r);
        mail.summary = bounded::userText(r);
        mail.read = r.readBool();
        mail.id = r.readInt();
        mail.sender = bounded::userText(r);
        mail.content = bounded::userText(r);
        mail.claimed = r.readBool();
        mail.note = bounded::userText(r);
        const int32_t items = r.readUnsignedByte();
        if (items > kMaxItems) throw CheckError("Too many attachments");
        for (int32_t k = 0; k < items; ++k) mail.items.push_back(readItem(r));
        list.push_back(std::move(mail));
    }
}

void MailPanel::applyState(DataReader& r) {
    // Everything is read into new values first: a state that fails anywhere changes nothing.
    const int64_t newFee = r.readLong();
    std::vector<MailEntry> newReceived, newSent;
    readMailList(r, newReceived);
    readMailList(r, newSent);
    const int32_t entries = r.readUnsignedShort();
    if (newFee < 0 || entries > kMaxEntries) throw CheckError("Invalid mailbox state");
    std::map<int32_t, std::string> sendable;
    for (int32_t i = 0; i < entries; ++i) {
        const int32_t index = r.readUnsignedByte();
        std::string refusal = bounded::userText(r);
        std::string signature = bounded::userText(r);
        if (!sendable.emplace(index, refusal.empty() ? std::move(signature) : std::string()).second)
            throw CheckError("Bag index " + std::to_string(index) + " listed twice");
    }

    const MailEntry* selected = selectedEntry();
    const int32_t selectedId = selected ? selected->id : -1;
    const bool hadSelection = selected != nullptr;
    std::set<int32_t> checkedIds;
    for (const MailEntry& m : currentList())
        if (m.checked) checkedIds.insert(m.id);

    received = std::move(newReceived);
    sent = std::move(newSent);
    sendableItems = std::move(sendable);
    fee = newFee;
    loaded = true;

    std::vector<MailEntry>& list = currentList();
    selectedMail = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].checked = checkedIds.contains(list[i].id);
        if (hadSelection && list[i].id == selectedId && selectedMail < 0) selectedMail = int32_t(i);
    }
    if (selectedMail < 0 && !list.empty()) selectedMail = 0;
    itemPopup.close();
    selectedItem = -1;
    listedCount = -1;
    cachedMail = cachedTab = cachedItemCount = INT32_MIN;
    selectAll = !list.empty() && std::all_of(list.begin(), list.end(), [](const MailEntry& m) { return m.checked; });
}
