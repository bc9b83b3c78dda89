/*
 * Serves one connection from the login to the world. run() feeds onFrame(), first with frames that
 * the world put aside and then with new ones, and runs the due timers in between. The handlers
 * share the progress of the client: login() sets account_, the right challenge answer sets
 * answered_, and the first selection of a character sets inWorld_. Steps that come too early are
 * refused or ignored by these three. After the entry, commands not handled here go to the world.
 */
#include "testserver/LoginService.h"

#include <algorithm>

#include "testserver/TestServer.h"
#include "testserver/world/AutoPart.h"
#include "testserver/world/FightPart.h"

namespace testserver {
namespace {

constexpr int kNotLogin = -29, kDeviceText = 126, kGuest = -101, kRequestData = -87, kResources = -74;
constexpr int kChallengeAnswer = -38, kServerAlert = -21, kAccount = -28, kCharacterList = 0, kCreateScreen = 2,
              kSmallImageCount = -10;
constexpr int kCreateCharacter = 2;

// The resource download: two files and the resource version.
const char* const kResourceFiles[][2] = {{"AMres_logo", "0102030405"}, {"AMres_font", "0a0b0c"}};

}  // namespace

// worldPeer_ is declared before world_, so it exists when world_ is built on it and is destroyed
// after it. log is copied into log_, not moved, because world_ is initialised from it later.
LoginService::LoginService(Peer& peer, Accounts& accounts, Characters& characters, std::string challengeText,
                           std::string worldName, std::function<void(const std::string&)> log)
    : peer_(peer), accounts_(accounts), characters_(characters), challenge_(std::move(challengeText)), log_(log),
      worldPeer_(peer), world_(worldPeer_, std::move(worldName), log) {}

// This just stores the values. answer() reads them at the world entry, so a later call has no
// effect.
void LoginService::setHostile(uint64_t seed, int count) { hostile_ = {seed, count}; }

// Sends one batch and sets a timer for the next, so that run() can read the client's frames in
// between. A count of 40 goes out as 16, 16 and 8 copies, the third batch ending with the closing
// text; a count of 32 needs a third batch for the text alone.
void LoginService::sendHostileBatch() {
    for (int i = 0; i < kHostileBatch; ++i) {
        const auto f = hostileStream_->next();
        if (!f) {
            // A whole message last: once the client shows it, it has been through every copy.
            alert(kHostileEnd);
            log_("hostile: " + std::to_string(hostileStream_->made()) + " mutated messages sent");
            return;
        }
        // A failed send ends the stream: no timer is set again and no closing text follows.
        if (!peer_.sendFrame(f->cmd, f->body)) return;
    }
    world_.session().after(kHostileBatchMs, [this] { sendHostileBatch(); });
}

void LoginService::run() {
    while (!peer_.ended()) {
        // Frames the world's scripts passed over come first, in their order.
        while (auto deferred = world_.session().takeDeferred()) onFrame(*deferred);
        // The wait depends on the session's next timer, so a silent client doesn't hold up timed
        // work; the timers below run whether or not a frame came.
        const auto f = peer_.nextFrame(world_.session().msUntilNextTimer(500));
        if (f) onFrame(*f);
        world_.session().runDueTimers();
    }
}

void LoginService::alert(const std::string& text) {
    Body b;
    b.utf(text);
    peer_.sendFrame(kServerAlert, b.bytes);
    log_("> SERVER_ALERT " + text);
}

// A text that doesn't parse sends nothing. The scripts played here consist of send steps, so the
// timeout of 1000 ms, which is meant for expect and await, plays no part.
void LoginService::play(const std::string& script) {
    if (const auto steps = parseScript(script, nullptr)) runScript(*steps, peer_, 1000, log_);
}

void LoginService::onFrame(const ClientFrame& f) {
    switch (f.cmd) {
        case kNotLogin: notLogin(f); break;
        case kGuest: guest(f); break;
        case kRequestData: play(dataSetScript()); break;
        case kResources: resources(f); break;
        case kChallengeAnswer: answer(f); break;
        case kDeviceText: deviceText(f); break;
        case kAccount: account(f); break;
        default:
            // Before the world entry such a command is just logged; afterwards the world gets it
            // first, and it is logged if the world declines it.
            if (!inWorld_ || !world_.onFrame(f)) log_("< " + std::to_string(f.cmd) + " not served");
            break;
    }
}

// The token comes before the sub-command, so a client with a wrong one is refused before anything
// else is read. The reader is then handed on just past the sub-command byte, where the fields of
// the chosen handler begin.
void LoginService::notLogin(const ClientFrame& f) {
    BodyReader r(f.body);
    const auto token = r.shifted();
    if (!token || *token != TestServer::kToken) {
        alert(kBadToken);
        return;
    }
    const auto sub = r.sized(1, true);
    if (!sub) return;
    if (*sub == 0) login(r);
    else if (*sub == 1) registration(r);
    else if (*sub == 2) clientInfo(r);
}

void LoginService::clientInfo(BodyReader& r) {
    const auto type = r.sized(1, true);
    const auto zoom = r.sized(1, true);
    const auto width = r.sized(2, true);
    const auto height = r.sized(2, true);
    const auto touch = r.sized(1, true);
    const auto keyboard = r.sized(1, true);
    const auto platform = r.shifted();
    const auto info = r.bytes32();
    // A body that is too short leaves one of the fields empty, and one that is too long leaves
    // bytes over; both count as malformed, and the session's zoom stays as it was.
    if (!type || !zoom || !width || !height || !touch || !keyboard || !platform || !info || r.left() != 0) {
        log_("client info malformed");
        return;
    }
    // The world draws its effect images for the client's zoom.
    if (*zoom >= 1 && *zoom <= 4) world_.session().zoom = int(*zoom);
    log_("client info: type " + std::to_string(*type) + ", zoom " + std::to_string(*zoom) + ", " +
         std::to_string(*width) + "x" + std::to_string(*height) + ", touch " + std::to_string(*touch) +
         ", full keyboard " + std::to_string(*keyboard) + ", \"" + *platform + "\", info " + std::to_string(info->size()) +
         " bytes");
}

void LoginService::deviceText(const ClientFrame& f) {
    BodyReader r(f.body);
    const auto text = r.shifted();
    if (!text || r.left() != 0) {
        log_("device text malformed");
        return;
    }
    log_("device text: \"" + *text + "\"");
}

void LoginService::login(BodyReader& r) {
    const auto account = r.shifted();
    const auto password = r.shifted();
    const auto version = r.shifted();
    const auto guestFlag = r.sized(1, true);
    if (!account || !password || !version || !guestFlag) return;
    // The flag alone doesn't skip the password: a name that is no guest account goes through
    // check() even when the flag is set.
    const bool guest = *guestFlag == 1;
    // Log-in fields are secrets: only the outcome is logged.
    if (guest && accounts_.isGuest(*account)) {
        // A guest account logs in by its name alone.
    } else {
        switch (accounts_.check(*account, *password)) {
            case Accounts::Check::Unknown: alert(kUnknownAccount); return;
            case Accounts::Check::WrongPassword: alert(kWrongPassword); return;
            case Accounts::Check::Ok: break;
        }
    }
    // The automation's world refuses the first login after its dropped connection.
    if (world_.session().world() == AutoPart::kWorld && AutoPart::takeRefusal(*account)) {
        alert(AutoPart::kRefusal);
        return;
    }
    account_ = *account;
    // A new login asks for the challenge answer again before characters are listed, made or
    // selected.
    answered_ = false;
    Body b;
    // Sub-command 0 is followed by the versions of the four data sets. They repeat kVersions in
    // dataSetScript() and have to change with it.
    b.i8(0).i8(5).i8(1).i8(1).i8(1);
    peer_.sendFrame(kNotLogin, b.bytes);
    log_("login accepted");
}

// The reply is sub-command 1, a success flag and a text. The fields are checked before add() runs,
// so an invalid name doesn't reach the accounts, and a false result from add() is reported as a
// taken name. Registering doesn't log in: account_ stays unchanged.
void LoginService::registration(BodyReader& r) {
    const auto account = r.shifted();
    const auto password = r.shifted();
    if (!account || !password) return;
    Body b;
    b.i8(1);
    if (!Accounts::validName(*account) || !Accounts::validPassword(*password)) {
        b.flag(false).utf(kBadFields);
    } else if (!accounts_.add(*account, *password)) {
        b.flag(false).utf(kNameTaken);
    } else {
        b.flag(true).utf(kRegistered);
    }
    peer_.sendFrame(kNotLogin, b.bytes);
    log_("registration answered");
}

void LoginService::guest(const ClientFrame& f) {
    BodyReader r(f.body);
    const auto token = r.shifted();
    if (!token || *token != TestServer::kToken) {
        alert(kBadToken);
        return;
    }
    // The client is just told the new name. It still has to send a login with the guest flag,
    // which login() accepts without a password.
    const std::string name = accounts_.addGuest();
    if (name.empty()) return;
    Body b;
    b.utf(name);
    peer_.sendFrame(kGuest, b.bytes);
    log_("guest account made");
}

void LoginService::resources(const ClientFrame& f) {
    BodyReader r(f.body);
    const auto action = r.sized(1, true);
    if (!action || *action != 1) return;
    // The total is derived from the table, here 2, so a new row is both announced in the first
    // message and sent in one of its own.
    const int total = int(sizeof kResourceFiles / sizeof kResourceFiles[0]);
    std::string script = "send -74 b:1 s:" + std::to_string(total) + "\n";
    for (const auto& file : kResourceFiles) script += std::string("send -74 b:2 u:") + file[0] + " n:" + file[1] + "\n";
    script += "send -74 b:3 u:1\n";
    play(script);
}

// One command carries two requests. Until answered_ is set, the body is a zero byte and the
// challenge text; after that it is a four-byte character id. A wrong text leaves answered_ false,
// so the client may try again.
void LoginService::answer(const ClientFrame& f) {
    if (account_.empty()) return;
    BodyReader r(f.body);
    if (!answered_) {
        const auto zero = r.sized(1, true);
        const auto text = r.shifted();
        if (!zero || *zero != 0 || !text || *text != challenge_) {
            alert("Sai mã xác thực");
            return;
        }
        answered_ = true;
        sendCharacters();
        return;
    }
    const auto id = r.sized(4, true);
    if (!id) return;
    // The id is sought among the characters of the logged-in account, so one that is not in its
    // list is refused, even if it exists elsewhere.
    const auto owned = characters_.of(account_);
    const auto selected = std::find_if(owned.begin(), owned.end(), [&](const Character& c) { return c.id == *id; });
    if (selected == owned.end()) {
        alert(kUnknownCharacter);
        return;
    }
    log_("character " + std::to_string(*id) + " selected");
    // Selecting again is logged but does not enter the world a second time.
    if (inWorld_) return;
    inWorld_ = true;
    world_.session().challengeText = challenge_;
    world_.session().charName = selected->name;
    world_.session().charHead = selected->head;
    // Messages are kept just while enter() runs, so the hostile stream copies those of the entry
    // and none sent later. The mutated copies go out through peer_ directly and are not collected
    // either.
    worldPeer_.keeping = hostile_.has_value();
    world_.enter(account_, static_cast<int32_t>(*id));
    if (!hostile_) return;
    worldPeer_.keeping = false;
    log_("hostile: " + std::to_string(hostile_->second) + " mutated copies of " + std::to_string(worldPeer_.kept.size()) +
         " world messages follow");
    hostileStream_.emplace(hostile_->first, hostile_->second, std::move(worldPeer_.kept));
    sendHostileBatch();
}

void LoginService::sendCharacters() {
    // The creation and selection screens draw the figures from small images, which the client
    // draws only once their count is announced.
    if (!smallImagesAnnounced_) {
        // The announcement holds one byte for each image after the count. The flag limits it to
        // once per connection, since this method runs again after a character is made.
        Body count;
        count.i16(FightPart::kSmallImages);
        for (int i = 0; i < FightPart::kSmallImages; ++i) count.i8(0);
        peer_.sendFrame(kSmallImageCount, count.bytes);
        smallImagesAnnounced_ = true;
    }
    const auto list = characters_.of(account_);
    if (list.empty()) {
        peer_.sendFrame(kCreateScreen, {});
        log_("> the creation screen: the account has no character");
        return;
    }
    Body b;
    b.i8(int(list.size()));
    for (const auto& c : list) b.i32(c.id).utf(c.name).i16(c.head).i16(c.body).i16(c.leg).i64(c.power);
    peer_.sendFrame(kCharacterList, b.bytes);
    log_("> the character list: " + std::to_string(list.size()) + " characters");
}

void LoginService::account(const ClientFrame& f) {
    BodyReader r(f.body);
    const auto sub = r.sized(1, true);
    // The command is shared with the world. Once the client is in, all its forms go there,
    // creation included; before that, creation is the one form served.
    if (!sub || *sub != kCreateCharacter || inWorld_) {
        if (!inWorld_ || !world_.onFrame(f)) log_("< -28 not served");
        return;
    }
    const auto name = r.shifted();
    const auto planet = r.sized(1, true);
    const auto head = r.sized(1, true);
    // Without a login and a right challenge answer, the request is dropped without a reply.
    if (!name || !planet || !head || !answered_ || account_.empty()) return;
    const auto made = characters_.create(account_, *name, int(*planet), int(*head));
    if (made != Characters::Made::Ok) {
        alert(Characters::refusalText(made));
        return;
    }
    log_("character made");
    // The list is read anew here, so it contains the new character, which answer() will now
    // accept.
    sendCharacters();
}

}  // namespace testserver
