// The saved accounts of the login screen ("Q.L.T.K"), kept sealed in "accManager", and the
// automatic login with the remembered choice.
//
// Stored form: the sealed entry starts with kMarker and holds name "$" password pairs joined by
// "|", each field percent-encoded so that "|", "$" and "%" in a name or password survive. Older
// entries (plain, or sealed without the marker) are read by splitting at "|" and the first "$"
// and are written in the marked form at the next save.
#include "auto/AccountChoice.h"
#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "host/Log.h"
#include "net/GameSession.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"

namespace {

// Applied in rememberAccount only; loadAccounts takes as many pairs as the entry holds, so a
// longer list shrinks at the next remembered login.
constexpr size_t kMaxSavedAccounts = 5;
const char* const kAccountsKey = "accManager";
constexpr std::string_view kMarker = "acc2:";

// Strips bars at both ends and keeps those between pairs: "|a$1|b$2|" becomes "a$1|b$2". A text of
// nothing but bars gives an empty string, which loadAccounts takes as no accounts.
std::string trimBars(std::string s) {
    const size_t first = s.find_first_not_of('|');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of('|') - first + 1);
}

// Escapes the two separators and the escape sign itself, so "a|b" becomes "a%7Cb" and "%7C" typed
// by a user becomes "%257C". Other bytes, including those of accented letters, pass through
// unchanged.
std::string encodeField(const std::string& s) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        if (c == '%' || c == '|' || c == '$') {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string decodeField(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape is taken only when two hex digits follow within the field; any other "%" is
        // copied as it stands, so "50%" stays "50%". For "%7C" the sum is 7 * 16 + 12 = 124, which
        // is "|".
        if (s[i] == '%' && i + 2 < s.size() + 0 && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // Together with the loop's own step this passes the whole escape, so decoded output is
            // not scanned again: "%257C" ends as "%7C", not as "|".
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// Rebuilds savedAccounts and the two command lists in the same order, one command of each kind per
// account. When nothing can be read, or only bars remain, it returns before the clearing, so the
// lists keep what they held.
void ModSettings::loadAccounts() {
    std::string text;
    bool encoded = false;
    if (auto sealed = Rms::loadProtectedText(kAccountsKey)) {
        text = std::move(*sealed);
        if (text.rfind(kMarker, 0) == 0) {
            encoded = true;
            text.erase(0, kMarker.size());
        }
    } else if (auto plain = Rms::loadText(kAccountsKey); plain && plain->rfind("v1:", 0) != 0) {
        // An entry of an older client in the plain form: read it, and seal it at the next save.
        text = std::move(*plain);
    } else {
        return;
    }
    const std::string all = trimBars(text);
    if (all.empty()) return;
    savedAccounts.clear();
    accountCommands.clear();
    deleteCommands.clear();
    size_t start = 0;
    // Splitting comes before decoding, because a decoded field may itself contain a separator. The
    // last part sets start to size + 1, which ends the loop.
    while (start <= all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos) end = all.size();
        const std::string part = all.substr(start, end - start);
        start = end + 1;
        // The first "$" divides the pair, so in an older entry "user$a$b" gives the name "user"
        // and the password "a$b". A part without "$" is skipped.
        const size_t dollar = part.find('$');
        if (dollar == std::string::npos) continue;
        Account a = encoded ? Account(decodeField(std::string_view(part).substr(0, dollar)),
                                      decodeField(std::string_view(part).substr(dollar + 1)))
                            : Account(part.substr(0, dollar), part.substr(dollar + 1));
        accountCommands.push_back(std::make_shared<Command>(a.username, this, 102, a));
        auto remove = std::make_shared<Command>("Xoá", this, 103, a);
        remove->setNarrow();
        deleteCommands.push_back(std::move(remove));
        // The move comes last because both commands above are built from this account.
        savedAccounts.push_back(std::move(a));
    }
}

bool ModSettings::saveAccounts() {
    std::string text;
    for (const Account& a : savedAccounts) {
        // Each pair adds at least its "$", so the text is non-empty after the first account and no
        // bar is lost even when both fields are empty.
        if (!text.empty()) text += "|";
        text += encodeField(a.username) + "$" + encodeField(a.password);
    }
    if (Rms::saveProtectedText(kAccountsKey, std::string(kMarker) + text)) return true;
    host::Log::error("the saved accounts were not stored");
    return false;
}

bool ModSettings::rememberAccount(const std::string& username, const std::string& password) {
    const Account account(username, password);
    // Removing the equal entry before inserting at the front moves a known account up instead of
    // listing it twice. With five others saved, the insert makes six and the resize drops the
    // last.
    std::erase_if(savedAccounts, [&](const Account& a) { return a == account; });
    savedAccounts.insert(savedAccounts.begin(), account);
    if (savedAccounts.size() > kMaxSavedAccounts) savedAccounts.resize(kMaxSavedAccounts);
    return saveAccounts();
}

void ModSettings::accountAction(int32_t actionId, const std::any& argument) {
    // The pointer form of any_cast gives null for an empty or differently typed argument, so 102
    // without an account just closes the list and 103 does nothing.
    const Account* a = std::any_cast<Account>(&argument);
    switch (actionId) {
        case 101: accountListShown = true; break;
        case 102:
            if (a) {
                const Account chosen = *a;
                if (!LoginScr::storeLogin(chosen.username, chosen.password))
                    GameCanvas::showOkDialog(LoginScr::saveFailedText);
                // The fields are refilled only when the login screen is the one in view.
                if (auto screen = GameCanvas::loginScr; screen && GameCanvas::currentScreen == screen)
                    screen->loadSavedFields();
            }
            accountListShown = false;
            break;
        case 103:
            if (a) {
                const Account gone = *a;
                for (size_t i = 0; i < savedAccounts.size(); ++i) {
                    if (!(savedAccounts[i] == gone)) continue;
                    const auto at = static_cast<std::ptrdiff_t>(i);
                    savedAccounts.erase(savedAccounts.begin() + at);
                    // The commands sit at the same index as their account, so they go with it; the
                    // size checks keep the erase within a shorter list. The account list stays
                    // open after a removal.
                    if (i < accountCommands.size()) accountCommands.erase(accountCommands.begin() + at);
                    if (i < deleteCommands.size()) deleteCommands.erase(deleteCommands.begin() + at);
                    break;
                }
                if (!saveAccounts()) GameCanvas::showOkDialog(LoginScr::saveFailedText);
            }
            break;
        case 104: accountListShown = false; break;
        default: break;
    }
}

// Returns true while a login started here is under way and false when the screen should run its
// own frame. chosenAt holds the time of the last attempt or screen change, and steps are more than
// 1000 units of now() apart.
bool ModSettings::autoLoginStep() {
    const auto choice = autoLoginChoice;
    if (!choice) return false;
    const int64_t t = now();
    if (choice->done) {
        // An accepted login waits for the screen's own step that answers the server's challenge.
        if (LoginScr::answerPending) return false;
        // A login whose connection failed or dropped without an alert: the screen takes its frames
        // again and the next step logs in once more.
        const auto& session = GameSession::getInstance();
        // A login sent at 5000 is left alone up to 6000. At 6001, with no connection open or
        // opening, done is cleared and the clock restarts, so the next attempt comes at 6002 + 999
        // = 7001 at the earliest plus one, that is 7002.
        if (t - choice->chosenAt <= 1000 || session.isConnected() || session.isConnecting()) return true;
        choice->done = false;
        choice->chosenAt = t;
        return false;
    }
    if (t - choice->chosenAt <= 1000) return false;
    if (ServerSelectScr::connectionState == 2) {
        if (GameCanvas::loginScr && GameCanvas::currentScreen == GameCanvas::loginScr) {
            // stored is set only once an account is found, so a retry does not write the login
            // again, while a choice without a match is looked up at each attempt. doLogin runs
            // either way, with the fields as they are.
            if (!choice->stored) {
                const Account found = choice->findIn(savedAccounts);
                if (!found.username.empty()) {
                    LoginScr::storeLogin(found.username, found.password);
                    GameCanvas::loginScr->loadSavedFields();
                    choice->stored = true;
                }
            }
            choice->chosenAt = t;
            GameCanvas::loginScr->doLogin();
            choice->done = true;
            return true;
        }
        // Showing the screen ends this step; the login follows in a later one, after the wait has
        // passed and the login screen is current.
        if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
        GameCanvas::loginScr->show();
    } else {
        if (!GameCanvas::loginScreen) GameCanvas::loginScreen = std::make_shared<ServerSelectScr>();
        if (GameCanvas::currentScreen != GameCanvas::loginScreen) GameCanvas::loginScreen->show();
    }
    choice->chosenAt = t;
    return false;
}
