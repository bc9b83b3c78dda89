/*
 * Sends a confirmed mail only while the panel still matches what the player was asked about, and
 * writes it from the panel's live inputs rather than from the snapshot.
 */
#include "ui2/MailSendRequest.h"

#include "base/DataWriter.h"
#include "base/Utf8.h"
#include "ui2/MailPanel.h"

void MailSendRequest::confirm() const {
    if (panel.formSnapshot() != snapshot) {
        MailPanel::notify("Nội dung hoặc vật phẩm đã đổi, hãy xác nhận lại.");
        return;
    }
    if (!panel.attachmentsMatchBag()) {
        MailPanel::notify("Hành trang đã đổi, hãy chọn lại vật phẩm.");
        return;
    }
    // The callback captures a copy, so it needs only the panel to outlive it, not this object.
    const MailSendRequest request = *this;
    panel.sendRequest(MailPanel::KIND_SEND, [request](DataWriter& w) { request.writePayload(w); });
}

void MailSendRequest::writePayload(DataWriter& w) const {
    w.writeShiftedText(utf8::trim(panel.recipientInput.text));
    w.writeShiftedText(utf8::trim(panel.subjectInput.text));
    w.writeShiftedText(utf8::trim(panel.bodyInput.text));
    // A negative index marks an empty slot. The count must skip the same slots as the loop below:
    // {4, -1, 9} writes 2, then two pairs.
    int32_t n = 0;
    for (const int32_t index : panel.attachmentIndex) n += index >= 0;
    w.writeUnsignedByte(n);
    for (size_t i = 0; i < panel.attachmentIndex.size(); ++i) {
        if (panel.attachmentIndex[i] < 0) continue;
        w.writeUnsignedByte(panel.attachmentIndex[i]);
        w.writeShiftedText(panel.attachmentSignature[i]);
    }
}
