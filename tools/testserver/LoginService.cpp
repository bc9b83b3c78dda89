#include "testserver/LoginService.h"

#include "testserver/TestServer.h"

namespace testserver {
namespace {

constexpr int kNotLogin = -29, kDeviceText = 126, kGuest = -101, kRequestData = -87, kResources = -74;
constexpr int kChallengeAnswer = -38, kServerAlert = -21;

// The resource download: two files and the resource version.
const char* const kResourceFiles[][2] = {{"AMres_logo", "0102030405"}, {"AMres_font", "0a0b0c"}};

}  // namespace

LoginService::LoginService(Peer& peer, Accounts& accounts, std::string challengeText, std::string worldName,
                           std::function<void(const std::string&)> log)
    : peer_(peer), accounts_(accounts), challenge_(std::move(challengeText)), log_(log),
      world_(peer, std::move(worldName), log) {}

void LoginService::run() {
    while (!peer_.ended()) {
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
        case kDeviceText: break;
        default:
            if (!inWorld_ || !world_.onFrame(f)) log_("< " + std::to_string(f.cmd) + " not served");
            break;
    }
}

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

// The client's kind and zoom level; the world draws its images for that zoom.
void LoginService::clientInfo(BodyReader& r) {
    const auto kind = r.sized(1, true);
    const auto zoom = r.sized(1, true);
    if (kind && zoom && *zoom >= 1 && *zoom <= 4) world_.session().zoom = int(*zoom);
    log_("client information: zoom " + std::to_string(zoom ? int(*zoom) : -1));
}

void LoginService::login(BodyReader& r) {
    const auto account = r.shifted();
    const auto password = r.shifted();
    const auto version = r.shifted();
    const auto guestFlag = r.sized(1, true);
    if (!account || !password || !version || !guestFlag) return;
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
    account_ = *account;
    answered_ = false;
    Body b;
    b.i8(0).i8(5).i8(1).i8(1).i8(1);
    peer_.sendFrame(kNotLogin, b.bytes);
    log_("login accepted");
}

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
    const int total = int(sizeof kResourceFiles / sizeof kResourceFiles[0]);
    std::string script = "send -74 b:1 s:" + std::to_string(total) + "\n";
    for (const auto& file : kResourceFiles) script += std::string("send -74 b:2 u:") + file[0] + " n:" + file[1] + "\n";
    script += "send -74 b:3 u:1\n";
    play(script);
}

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
        play(characterListScript());
        return;
    }
    const auto id = r.sized(4, true);
    if (!id) return;
    log_("character " + std::to_string(*id) + " selected");
    if (inWorld_) return;
    inWorld_ = true;
    world_.enter(account_, static_cast<int32_t>(*id));
}

}  // namespace testserver
