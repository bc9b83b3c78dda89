#pragma once
// The mailboxes of the new interface's mail panel (command -48, sub-kind 6), in every world. Each
// account keeps, for the life of the server process: its received mails (with their items), its
// sent mails, the fee of one mail and the own bag the mails take from and give to. A new mailbox
// holds one notice of the server's; in the world "mail" the scripted player (PlayersPart's
// "Lạc Vân") sends the own character a mail with two items once the map is entered (the first time
// for each account), and a connection that enters the world gets the kept bag (-36 0).
//
// Requests (client to server), each logged "< MAIL <kind> ..." with its request id:
//   u8 6, u8 kind; 0 the mailbox state; 4 i32 mail id (marked read, no answer);
//   tracked kinds: i32 request id, then 11 shifted recipient, subject, body, u8 n, n x (u8 bag
//   index, shifted signature) (the items leave the bag into a sent mail); 12 i32 mail id (its items
//   into the bag); 13 u8 n, n x i32 mail id (deleted); 15 u8 n, n x i32 mail id (all their items
//   into the bag). A tracked request gets a result; a request id answered before gets the same
//   result again and changes nothing. A change of the bag is followed by -36 (0).
// Item signature: "template:quantity:True|False" and "|option:parameter" per option.
//
// Field orders (the client reads them in the same order):
// result: u8 6, u8 1, i32 request id, u8 kind, bool success, utf text.
// state: u8 6, u8 2, i64 fee, received list, sent list, u16 n entries, n x (u8 bag index, utf
//   refusal ("" when the place may be sent), utf signature).
// list: u8 n mails; mail: utf subject, utf summary, bool read, i32 id, utf sender, utf content,
//   bool claimed, utf note, u8 n items; item: i16 template, i32 quantity, bool locked, u8 n, n x
//   (i32 option, i32 parameter).
// -36: i8 0, then the bag's slots (RecordsPart.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testserver/World.h"
#include "testserver/world/RecordsPart.h"

namespace testserver {

class MailPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "mail";
    static constexpr int64_t kFee = 25000;
    static constexpr const char* kNoticeSubject = "Chào mừng đến làng";
    static constexpr const char* kGiftSubject = "Quà gặp mặt";
    // The scripted mail's items: three dew drops and a falling-star gem with an attack option.
    static constexpr int kGiftKinds[2] = {5, 15};
    static constexpr int kGiftQuantities[2] = {3, 1};

    struct Mail {
        int32_t id = 0;
        std::string subject, summary, sender, content, note;
        bool read = false, claimed = false;
        std::vector<RecordsPart::Slot> items;
    };

    const char* name() const override { return "mail"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static std::string signature(const RecordsPart::Slot& slot);
    // Another part's mail into the account's received list (its id given here).
    static void deliver(const std::string& account, const std::string& world, Mail mail);
    // Changes the account's kept bag under the mailboxes' lock; when change reports a change, the
    // bag message (-36) to send.
    static std::optional<Body> changeBag(const std::string& account, const std::string& world,
                                         const std::function<bool(std::vector<RecordsPart::Slot>&)>& change);
    // The mailbox state of the account (made with its notice on first use).
    static Body state(const std::string& account, const std::string& world);
};

}  // namespace testserver
