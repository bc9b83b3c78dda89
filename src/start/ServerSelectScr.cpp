/*
 * Runs the start menu, the server list behind it and the first download of game data. A list from
 * the store, the web or the server is parsed whole, then replaces the static lists, which
 * selectedServer indexes. connectSelected() only copies the chosen server's address and resets the
 * connection fields; update() opens the connection later and asks for another server when attempts
 * keep failing. dataReady decides between the menu and the download page, in painting as well as
 * in input. Menu entries, soft keys and dialogs all come back through onAction() by number.
 */
#include "start/ServerSelectScr.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/ActionChat.h"
#include "core/Command.h"
#include "core/CommandHolder.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/Midlet.h"
#include "core/NoticeBox.h"
#include "dispatch/LoginHandlers.h"
#include "game/GameScr.h"
#include "host/Codec.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Settings.h"
#include "host/Store.h"
#include "host/Tasks.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "net/WebIP.h"
#include "start/LoginScr.h"
#include "start/NewStartScr.h"
#include "start/RegionScreen.h"
#include "ui2/LoadingScr.h"
#include "world/Char.h"

namespace {

// updateKey() looks for "Máy chủ" in an entry's caption to keep it usable without a connection, so
// the wording here and there must stay in step.
constexpr const char* kServerCaption = "Máy chủ: ";
constexpr const char* kRestartText = "Xin khởi động lại game để cập nhật dữ liệu";

// The result is a view into the argument, so the text passed in must outlive it.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Accepts a number only when it fills the whole trimmed text: " +12 " gives 12, while "12a", an
// empty text or a value too large for T gives nullopt. The plus is removed by hand because
// from_chars does not take one.
template <class T>
std::optional<T> number(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The four vectors run in parallel: one index names the same server in all of them, so an entry is
// added to all or to none.
struct ServerList {
    std::vector<std::string> names, hosts;
    std::vector<int16_t> ports;
    std::vector<int8_t> groups;
    // Servers in groups 0, 1 and 2; a server of another group is listed but not counted here.
    std::array<int32_t, 3> counts{0, 0, 0};
    int8_t language = 0;
    int8_t defaultServer = 0;
};

// The whole text read before anything changes; nullopt when it holds no valid entry.
std::optional<ServerList> readServerList(std::string_view text) {
    const auto pieces = VargoUtil::split(trim(text), ",");
    if (pieces.size() < 3) return std::nullopt;
    // The last two pieces are the language and the default server, the ones before them
    // name:host:port:group. "A:h1:14445:0,B:h2:14446:1,0,1" holds two servers, language 0 and
    // default 1. Both numbers must fit int8_t, or the whole text is refused.
    const auto language = number<int32_t>(pieces[pieces.size() - 2]);
    const auto def = number<int32_t>(pieces[pieces.size() - 1]);
    if (!language || !def || *language < -128 || *language > 127 || *def < -128 || *def > 127) return std::nullopt;
    ServerList list;
    list.language = static_cast<int8_t>(*language);
    list.defaultServer = static_cast<int8_t>(*def);
    for (size_t i = 0; i + 2 < pieces.size() && list.names.size() < ServerSelectScr::kMaxServers; ++i) {
        const auto fields = VargoUtil::split(trim(pieces[i]), ":");
        // A malformed entry is skipped, not fatal, so the servers after it move up one index.
        if (fields.size() != 4) continue;
        // Names are shown on buttons: at most 64 characters are kept.
        const std::string name = utf8::prefix(host::normalizeNfc(trim(fields[0])), 64);
        const std::string_view hostName = trim(fields[1]);
        const auto port = number<int32_t>(fields[2]);
        const auto group = number<int32_t>(fields[3]);
        if (name.empty() || hostName.empty() || hostName.size() > 253 || !port || *port < 1 || *port > 65535 ||
            !group || *group < -128 || *group > 127)
            continue;
        list.names.push_back(name);
        list.hosts.emplace_back(hostName);
        // Ports above 32767 are stored as negative values: 40000 becomes -25536. Readers must cast
        // back to uint16_t, as connectSelected() does.
        list.ports.push_back(static_cast<int16_t>(static_cast<uint16_t>(*port)));
        list.groups.push_back(static_cast<int8_t>(*group));
        if (*group >= 0 && *group < 3) ++list.counts[size_t(*group)];
    }
    if (list.names.empty()) return std::nullopt;
    return list;
}

// Replaces all the lists together so that their indexes keep matching. selectedServer is not
// adjusted, so it may point past a shorter list; validServer() guards its uses here.
void applyServerList(ServerList list) {
    TextTable::setLanguage(list.language);
    ServerSelectScr::serverNames = std::move(list.names);
    ServerSelectScr::serverHosts = std::move(list.hosts);
    ServerSelectScr::serverPorts = std::move(list.ports);
    ServerSelectScr::serverGroups = std::move(list.groups);
    ServerSelectScr::groupCounts = list.counts;
    ServerSelectScr::defaultServer = list.defaultServer;
    ServerSelectScr::fallbackTried = std::vector<bool>(2, false);
}

bool validServer(int32_t i) { return i >= 0 && size_t(i) < ServerSelectScr::serverNames.size(); }

std::string selectedName() {
    return validServer(ServerSelectScr::selectedServer) ? ServerSelectScr::serverNames[size_t(ServerSelectScr::selectedServer)]
                                                        : std::string();
}

// Two similar fields of GameCanvas must be kept apart: loginScreen holds this start menu, loginScr
// the screen with the account fields. showMenu() drops loginScr, so actions that need it come
// through here.
std::shared_ptr<LoginScr> loginScreenMadeIfNeeded() {
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    return GameCanvas::loginScr;
}

// The text handed to listCommand is parsed as a server list.
class ListText final : public ActionChat {
public:
    void perform(const std::string& text) override { ServerSelectScr::onServerListText(text); }
};

int32_t reconnectFrames() { return ModSettings::autoLogin ? 120 : 30; }

// Moves the download on by one step a frame until it is no longer busy, so the game keeps drawing
// meanwhile.
host::Routine pollServerList() {
    WebIP& web = WebIP::getInstance();
    while (web.busy()) {
        web.update();
        co_await host::nextFrame();
    }
}

}  // namespace

ServerSelectScr::ServerSelectScr() {
    ModSettings::logBuiltInServer();
    buildMenu();
    GameScr::loadCamera(-1, -1);
    GameScr::cameraX = 100;
    listCommand = std::make_shared<Command>("", 0);
    listCommand->textAction = std::make_shared<ListText>();
}

// ---------------------------------------------------------------- the server list

void ServerSelectScr::parseServerList(const std::string& text) {
    // Checked before parsing, so an oversized text costs no work and leaves both the lists and the
    // stored copy as they were.
    if (text.size() > kMaxListBytes) {
        host::Log::warning("server list: " + std::to_string(text.size()) + " bytes, over the limit, the previous list is kept");
        return;
    }
    auto list = readServerList(text);
    if (!list) {
        host::Log::warning("server list: no valid entry, the previous list is kept");
        return;
    }
    applyServerList(std::move(*list));
    // What gets stored is rawServerList, not the text just parsed, so callers with a new text
    // assign it there first.
    storeServerList();
}

bool ServerSelectScr::storeListText(const std::string& text) {
    bool stored = false;
    try {
        // loadServerList() undoes the scrambling with the same key and the same record name; the
        // two calls have to change together.
        stored = Rms::saveText("AMlink2", ModSettings::scrambleText(text, ModSettings::textKey()));
    } catch (const std::exception& e) {
        host::Log::error(std::string("server list: ") + e.what());
    }
    // The stored copy is only a fallback for the next start: the list in use goes on regardless.
    if (!stored) host::Log::error("server list: not stored, the next start reads the previous copy");
    return stored;
}

void ServerSelectScr::storeServerList() {
    storeListText(rawServerList);
    LoadingScr::selectServer();
}

void ServerSelectScr::setServerList(const std::string& text) {
    if (text.size() > kMaxListBytes) {
        host::Log::warning("server list: " + std::to_string(text.size()) + " bytes, over the limit, the previous list is kept");
        return;
    }
    // Unlike parseServerList(), this stores the given text itself and leaves rawServerList
    // untouched. The text is stored even when no entry in it was valid; loadServerList() then
    // falls back to rawServerList.
    if (auto list = readServerList(text)) applyServerList(std::move(*list));
    storeListText(text);
    LoadingScr::selectServer();
}

void ServerSelectScr::loadServerList() {
    try {
        const auto stored = Rms::loadText("AMlink2");
        if (stored && !stored->empty()) {
            const std::string text = ModSettings::unscrambleText(*stored, ModSettings::textKey());
            if (auto list = readServerList(text)) {
                applyServerList(std::move(*list));
                LoadingScr::selectServer();
                // Returns without storing: the copy just read is the one in the store. Only the
                // fallback below writes it again, when rawServerList parses.
                return;
            }
        }
    } catch (const std::exception&) {
        // A stored list that cannot be read counts as none: the list held so far is parsed below.
    }
    parseServerList(rawServerList);
}

void ServerSelectScr::reparseServerList() {
    if (!GameCanvas::loginScreen) GameCanvas::loginScreen = std::make_shared<ServerSelectScr>();
    CommandHolder::setCurrent(rawServerList, listCommand);
}

void ServerSelectScr::onServerListText(const std::optional<std::string>& text) {
    if (text) parseServerList(*text);
}

void ServerSelectScr::downloadServerList() {
    WebIP& web = WebIP::getInstance();
    web.onServerList = [](const std::string& text) {
        // Assigned before parsing, because a successful parse stores rawServerList.
        rawServerList = text;
        parseServerList(text);
    };
    web.start(host::setting("server_list_url"));
    host::tasks().run(pollServerList());
}

void ServerSelectScr::onServerListFromServer(const std::string& text) {
    rawServerList = text;
    parseServerList(text);
    // Starts the timed sequence in update(): connect at frame 50, log in at frame 100. Resetting
    // the counter gives a sequence already running its full time again.
    autoRelogin = true;
    reloginFrames = 0;
}

// ---------------------------------------------------------------- connecting

void ServerSelectScr::connectSelected() {
    // Nothing is opened here. With the wait at 30, update() counts it down and calls connectMain()
    // on the 30th step, provided this screen is the current one and the data is ready. With
    // auto-login on the wait is 120.
    reconnectWait = reconnectFrames();
    if (GameCanvas::messageDialog) GameCanvas::showWaitDialog(TextTable::pleaseWait());
    // The old connection is closed before the address changes. With an index outside the list the
    // address stays as it was, but the connection fields below are still reset.
    GameSession::getInstance().close();
    if (validServer(selectedServer)) {
        const auto i = size_t(selectedServer);
        Midlet::serverHost = serverHosts[i];
        Midlet::serverPort = static_cast<uint16_t>(serverPorts[i]);
        Midlet::serverLanguage = serverGroups[i];
        // The key is among those isKeptOnDataClear() spares, so the choice survives
        // clearGameData().
        Rms::saveInt("svselect", selectedServer);
        if (serverGroups[i] != TextTable::language) TextTable::setLanguage(serverGroups[i]);
        LoginScr::serverName = serverNames[i];
    }
    // Rebuilt so that the server entry shows the new name, and the first entry the guest account
    // stored for this server.
    if (GameCanvas::loginScreen) GameCanvas::loginScreen->buildMenu();
    dataReady = true;
    connectionWatch = true;
    // -1 stands for no result yet and is painted as a blinking mark; 0 is a failed connection and
    // 2 an established one.
    connectionState = -1;
    watchCounter = 0;
}

bool ServerSelectScr::bothFallbacksTried() {
    // False while no list has been applied, since the optional is then empty.
    return fallbackTried && fallbackTried->size() >= 2 && (*fallbackTried)[0] && (*fallbackTried)[1];
}

// ---------------------------------------------------------------- the menu

std::string ServerSelectScr::playCaption(const std::string& account) {
    // A stored name containing a comma is shown as empty. Otherwise up to 23 characters appear
    // whole, and from 24 on the first 23 are followed by dots. Lengths are counted by the utf8
    // helpers, so a cut does not split a letter.
    std::string shown = account.find(',') == std::string::npos ? account : "";
    if (utf8::length(shown) >= 24) shown = utf8::prefix(shown, 23) + "...";
    return TextTable::text(441) + ": " + shown;
}

int32_t ServerSelectScr::paintCornerTexts(DrawContext& g, bool siteAtBottom) {
    auto& font = *FontStyle::whiteMedium;
    const int32_t W = GameCanvas::width;
    // A line drawn at y starts at y - lift; the corner starts lower where the top line would leave
    // the screen (the labels' upward shift at zoom 1).
    const int32_t lift = font.baselineOffset - FontStyle::verticalShift;
    // With a lift of 10 the line at y = 2 would begin at -8; the drop of 8 moves it to begin at 0.
    // The value is returned so that paint() can shift its own corner line by as much.
    const int32_t drop = std::max(0, lift - 2);
    font.drawString(g, "Phiên Bản " + Midlet::version, W - 2, 22 + drop, FontStyle::RIGHT);
    int32_t siteY = siteAtBottom ? GameCanvas::height - 15 : 2 + drop;
    for (const auto& line : FontStyle::splitBySeparator(siteText, "\n")) {
        font.drawString(g, std::string(trim(line)), W - 2, siteY, FontStyle::RIGHT);
        siteY += 10;
    }
    return drop;
}

void ServerSelectScr::openSite() { Midlet::openUrl(host::setting("site_url")); }

// Builds the entries from what is stored for the selected server, so it has to run again when the
// server or the accounts change. A named account goes before a guest one in the first entry. That
// entry has id 3 in each case, and onAction() looks at the stored accounts again to decide what to
// do.
void ServerSelectScr::buildMenu() {
    const std::string account = LoginScr::storedAccount();
    const auto guest = LoginScr::storedGuestAccount(selectedServer);
    const bool hasGuest = guest && !guest->empty();
    hasAccount = !account.empty() || hasGuest ? 1 : 0;
    menu.clear();
    std::string first;
    if (!account.empty()) first = playCaption(account);
    else first = hasGuest ? TextTable::text(20) : TextTable::text(440);
    menu.push_back(std::make_shared<Command>(first, this, 3));
    // Offered separately only when something is stored; without an account the first entry already
    // bears this caption.
    if (hasAccount) menu.push_back(std::make_shared<Command>(TextTable::text(440), this, 10100));
    menu.push_back(std::make_shared<Command>(TextTable::changeAccount(), this, 7));
    menu.push_back(std::make_shared<Command>(kServerCaption + selectedName(), this, 17));
    // The automation's server-address change, offered while its debug switch is on; it reads the
    // configured server only, so the command carries no login.
    if (ModSettings::debugMode)
        menu.push_back(std::make_shared<Command>(ModSettings::changeIpCaption, &ModSettings::getInstance(), 8));
    const auto n = static_cast<int32_t>(menu.size());
    // Entries stand 30 pixels apart around the middle, moved down by 28: at height 320 four
    // entries start at 160 - 60 + 28 = 128 and follow at 158, 188 and 218.
    int32_t y = GameCanvas::height / 2 - n * 15 + 28;
    for (auto& entry : menu) {
        entry->setType();
        entry->x = GameCanvas::width / 2 - entry->w / 2;
        entry->y = y;
        y += 30;
    }
    // The menu can shrink between two builds, so a focus past its end returns to the first entry.
    if (menuFocus >= n) menuFocus = 0;
}

// Looks for the id, since the entry's position depends on whether an account is stored.
std::shared_ptr<Command> ServerSelectScr::serverEntry() const {
    for (const auto& c : menu)
        if (c->actionId == 17) return c;
    return nullptr;
}

void ServerSelectScr::updateCenterCommand() {
    if (dataReady) {
        // With a focus outside the menu the previous centre command stays.
        if (menuFocus >= 0 && size_t(menuFocus) < menu.size())
            cmdCenter = std::make_shared<Command>("", this, menu[size_t(menuFocus)]->actionId);
    } else {
        cmdCenter = downloadCommand;
    }
}

void ServerSelectScr::setSoftKeysForMenu() {
    cmdLeft.reset();
    cmdRight.reset();
    updateCenterCommand();
}

void ServerSelectScr::makeClearDataCommand() {
    // Made once and kept; paint() takes its existence as the sign to draw the label.
    if (clearDataCommand) return;
    clearDataCommand = std::make_shared<Command>("", 14, GameCanvas::width - 78, GameCanvas::height - 26);
}

void ServerSelectScr::updateClearDataCommand() {
    if (!clearDataCommand || !clearDataCommand->isPressed()) return;
    GameCanvas::clearPointer();
    // The command was built without a target, so its id is handed to the start screen here. The
    // pointer is cleared first, so the same tap is not taken up again by what opens.
    if (auto screen = GameCanvas::loginScreen) screen->onAction(14, {});
}

void ServerSelectScr::show() {
    showMenu();
    Char::waitingForServer = false;
    ModSettings::itemsReady = false;
    ModSettings::itemsDelayStarted = false;
}

void ServerSelectScr::showMenu() {
    GameScr::cameraX = 0;
    buildMenu();
    inputHold = false;
    // Dropping the screen discards what was typed there; the next action that needs it makes a new
    // one.
    GameCanvas::loginScr.reset();
    const auto version = Rms::loadText("ResVersion");
    // A missing, unreadable or zero version leaves dataReady as it was. It is not set to false
    // here, and the cancel action relies on that.
    if (version && number<int64_t>(*version).value_or(0) > 0) {
        dataReady = true;
        GameCanvas::loadBackground(2);
    }
    downloadPageHidden = true;
    if (auto entry = serverEntry()) entry->caption = kServerCaption + selectedName();
    setSoftKeysForMenu();
    ScreenBase::show();
}

void ServerSelectScr::showDownloadPage() {
    GameScr::cameraX = 0;
    buildMenu();
    // Must be false before startDownload(), which returns at once when the data is ready;
    // downloading must be false too, or action 2 would send no requests.
    dataReady = false;
    downloadPageHidden = false;
    downloading = false;
    downloadPercent = 0;
    LoginHandlers::resourceTotal = 0;
    LoginHandlers::resourceDone = 0;
    downloadStatus = TextTable::pleaseWait();
    Char::waitingForServer = false;
    startDownload();
    ScreenBase::show();
}

void ServerSelectScr::startDownload() {
    if (dataReady) return;
    downloadCommand = std::make_shared<Command>(TextTable::text(437), this, 2);
    downloadCommand->x = GameCanvas::width / 2 - downloadCommand->w / 2;
    // Below the middle, but at least 26 pixels above the bottom edge: at height 320 it is 205, at
    // height 120 it is 94 instead of 105.
    downloadCommand->y = std::min(GameCanvas::height / 2 + 45, GameCanvas::height - 26);
    // Held in a local because running action 2 replaces downloadCommand with the cancel button.
    auto run = downloadCommand;
    run->perform();
}

void ServerSelectScr::onConnectFail() {
    LoginHandlers::resourceTotal = 0;
    LoginHandlers::resourceDone = 0;
    ignoreResourceMessages = true;
    showDownloadPage();
    // showDownloadPage() has set this through action 2. Clearing it afterwards makes paint() show
    // the text instead of the progress bar, and lets the next action 2 send its requests again.
    downloading = false;
    if (downloadCommand) downloadCommand->focused = true;
    cmdCenter = std::make_shared<Command>("", this, 2);
}

// ---------------------------------------------------------------- data deletion

bool ServerSelectScr::isKeptOnDataClear(std::string_view key) {
    // The rfind with position 0 is a prefix test, so "userAo3" is kept. Keys not named here go,
    // among them "ResVersion" and the stored server list "AMlink2".
    return key == "acc" || key == "pass" || key == "check" || key == "accManager" || key.rfind("userAo", 0) == 0 ||
           key == "NewInterface" || key == "svselect";
}

void ServerSelectScr::clearGameData() {
    try {
        host::Store& store = host::store();
        if (!store.folderExists()) return;
        for (const std::string& key : store.listFiles())
            if (!isKeptOnDataClear(key)) Rms::deleteFile(key);
        for (const std::string& folder : store.listFolders()) store.removeFolder(folder);
    } catch (const std::exception& e) {
        // An exception ends the clearing where it stands: what was deleted stays deleted, the rest
        // remains, and the menu goes on.
        host::Log::error(std::string("start menu: clearing the game data failed: ") + e.what());
    }
}

// ---------------------------------------------------------------- per frame

void ServerSelectScr::update() {
    if (ModSettings::getInstance().autoLoginStep()) return;
    if (autoRelogin) {
        ++reloginFrames;
        // Frame 50 sets up the connection and frame 100 logs in, which leaves 50 updates for the
        // connection to be made.
        if (reloginFrames == 50) connectSelected();
        if (reloginFrames == 100) {
            loginScreenMadeIfNeeded()->doLogin();
            RequestSender::getInstance().sendChallengeAnswer();
            autoRelogin = false;
            reloginFrames = 0;
        }
    }
    if (reconnectWait > 0) {
        const int32_t was = reconnectWait--;
        // The last step of the wait closes the open dialog, be it the wait dialog or the question
        // below; an established connection closes it early.
        if (was == 1) GameCanvas::endDialog();
        if (connectionState == 2) {
            reconnectWait = 0;
            GameCanvas::endDialog();
        }
    }
    // Counts only updates on which no wait is running. When each attempt fails within its wait,
    // counts 1 to 4 each start another attempt, and count 5 passes the "> 4" test below and brings
    // the question.
    if (reconnectWait < 1 && connectionWatch && ++watchCounter > 100000) watchCounter = 0;
    for (size_t i = 0; i < menu.size(); ++i) menu[i]->focused = static_cast<int32_t>(i) == menuFocus;
    if (++GameScr::cameraX > 3 * GameCanvas::width + 100) GameScr::cameraX = 100;
    if (!dataReady && (downloadPageHidden || downloadPercent == 100)) downloadCommand.reset();
    ScreenBase::update();
    if (Char::waitingForServer) return;
    const bool current = GameCanvas::currentScreen.get() == this;
    // Connecting is left to the visible menu: with another screen in front, data missing or the
    // watch turned off, nothing is opened or asked.
    if (!(dataReady && connectionWatch && current && connectionState != 2)) return;
    auto& session = GameSession::getInstance();
    if (session.isConnected()) {
        // Its connected event is served on the next update.
        if (reconnectWait <= 0) watchCounter = 0;
        return;
    }
    // The question comes only once a connection really failed or timed out (the failure events
    // set the state to 0); a connection the player left (a return to this menu) is made again
    // first, and an attempt under way is left to finish.
    if (connectionState == 0 && !ModSettings::autoLogin && watchCounter > 4) {
        if (reconnectWait <= 0) {
            auto yes = std::make_shared<Command>(TextTable::yesLabel(), this, 18);
            auto no = std::make_shared<Command>(TextTable::noLabel(), this, 19);
            GameCanvas::showDialog(TextTable::serverDown() + ". " + TextTable::confirmChangeServer(), yes, no);
            // The question runs on the same countdown, which closes it at the end and lets it come
            // up again if nothing changed.
            reconnectWait = reconnectFrames();
        }
    } else if (reconnectWait < 1 && !session.isConnecting()) {
        reconnectWait = reconnectFrames();
        GameCanvas::showWaitDialog(TextTable::pleaseWait());
        if (GameCanvas::instance) GameCanvas::instance->connectMain();
    }
}

void ServerSelectScr::updateKey() {
    if (GameCanvas::isNewInterface) {
        NewStartScr::update();
        return;
    }
    // Keeps this screen alive to the end of the method, since a command may replace it.
    auto self = weak_from_this().lock();
    updateClearDataCommand();
    if (!dataReady) {
        // Without data the menu entries are not looked at; the download or cancel button is the
        // only one handled here.
        if (auto cmd = downloadCommand; cmd && cmd->isPressed()) cmd->perform();
        ScreenBase::updateKey();
        return;
    }
    for (size_t i = 0; i < menu.size(); ++i) {
        // Held while it runs, which may rebuild the menu.
        const std::shared_ptr<Command> entry = menu[i];
        if (!entry->isPressed()) continue;
        const bool connected = connectionState != -1 && connectionState != 0;
        // Before a connection stands, presses are ignored except on the server entry, so the
        // player can still move away from a server that does not answer.
        if (connected || entry->caption.find("Máy chủ") != std::string::npos) {
            entry->perform();
            break;
        }
    }
    if (!inputHold) ScreenBase::updateKey();
}

void ServerSelectScr::paint(DrawContext& g) {
    if (GameCanvas::isNewInterface) {
        NewStartScr::paint(g);
        return;
    }
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    if (dataReady) {
        GameCanvas::paintBackground(g);
    } else {
        GameCanvas::resetDrawContext(g);
        g.setColor(0x000000);
        g.fillRect(0, 0, W, H);
    }
    auto& font = *FontStyle::whiteMedium;
    const bool downloadWithoutData = downloading && !dataReady;
    // The site text goes to the bottom corner only for client type 1 without touch, and not while
    // data is downloading.
    const int32_t drop =
        paintCornerTexts(g, SystemUtil::clientType == 1 && !GameCanvas::isTouch && !downloadWithoutData);
    if (SystemUtil::isDebug)
        font.drawString(g, selectedName() + (connectionState != 0 ? " connected" : " disconnect"), W - 2, 32 + drop,
                        FontStyle::RIGHT);
    if (clearDataCommand) font.drawString(g, TextTable::text(438), W - 2, H - 15, FontStyle::RIGHT);
    if (!GameCanvas::currentDialog) {
        if (dataReady) {
            const auto n = static_cast<int32_t>(menu.size());
            if (const auto& logo = ModSettings::logoImage) {
                // The logo is scaled by zoom / 4: an image 200 wide is drawn 100 wide at zoom 2.
                const int32_t w = logo->getWidth() * DrawContext::zoom / 4, h = logo->getHeight() * DrawContext::zoom / 4;
                // The logo sits above the first entry: at height 320 with four entries its centre
                // is 160 - 60 - 15 = 85, while the entries begin at 128. On low screens it is held
                // at 25.
                const int32_t cy = std::max(25, H / 2 - n * 15 - 15);
                g.drawImageStretched(logo, W / 2 - w / 2, cy - h / 2, w, h, 0);
            }
            for (const auto& entry : menu) entry->paint(g);
            if (auto entry = serverEntry()) {
                // The connection mark left of the server entry's caption: blinking while connecting.
                const int32_t textLeft = entry->x + entry->captionX - FontStyle::brownMedium->getWidth(entry->caption) / 2;
                const int32_t x = textLeft - 10 - 7;
                if (connectionState == -1) {
                    // Drawn on 9 of every 20 ticks, the remainders 11 to 19, which gives the
                    // blinking.
                    if (GameCanvas::gameTick % 20 >= 11) {
                        g.setColor(0xFFD23F);
                        g.fillRect(x, entry->y + 10, 7, 7);
                    }
                } else {
                    g.setColor(connectionState == 2 ? 0x35C759 : 0xE0352B);
                    g.fillRect(x, entry->y + 9, 7, 7);
                }
            }
        } else if (!downloadPageHidden) {
            g.setColor(0x1A1208);
            g.fillRect(0, 0, W, H);
            if (const auto& logo = ModSettings::logoImage)
                g.drawImage(logo, W / 2, H / 2 - 32, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
            if (downloading) {
                if (downloadCommand) downloadCommand->paint(g);
                const int32_t x = W / 2 - 50, y = H / 2 + 45;
                g.setColor(0x5A3A1A);
                g.fillRect(x, y, 100, 6);
                g.setColor(0xF2B33D);
                // The bar is 100 pixels wide, so the percentage is its width in pixels; clamping
                // keeps a value outside 0 to 100 within the frame.
                g.fillRect(x, y, std::clamp(downloadPercent, 0, 100), 6);
            } else {
                font.drawString(g, TextTable::text(435), W / 2, H / 2 + 24, FontStyle::CENTER);
                if (downloadCommand) downloadCommand->paint(g);
            }
        }
    }
    ScreenBase::paint(g);
}

// ---------------------------------------------------------------- actions

void ServerSelectScr::onAction(int32_t actionId, const std::any& /*argument*/) {
    // Several actions open another screen or replace this one, so it is held until the switch is
    // done.
    auto self = weak_from_this().lock();
    auto& requests = RequestSender::getInstance();
    switch (actionId) {
        case 1:
        case 4:
            // What already arrived for the cancelled download is dropped with the connection.
            GameSession::getInstance().close();
            GameSession::getInstance().clearReceived();
            // Set before show(), because clearGameData() deletes "ResVersion" and showMenu() would
            // then not set it; the player returns to the menu instead of the download page.
            dataReady = true;
            // With the watch off, update() does not reconnect by itself after a cancelled
            // download; choosing a server turns it on again.
            connectionWatch = false;
            watchCounter = 0;
            connectionState = 0;
            downloading = false;
            clearGameData();
            show();
            break;
        case 2: {
            ignoreResourceMessages = false;
            // The same button now cancels: it gets id 4 in place of 2, as does the centre key.
            auto cancel = std::make_shared<Command>(TextTable::text(436), this, 4);
            cancel->x = GameCanvas::width / 2 - cancel->w / 2;
            cancel->y = GameCanvas::height / 2 + 65;
            downloadCommand = cancel;
            cmdRight.reset();
            cmdCenter = std::make_shared<Command>("", this, 4);
            // Guards against asking twice when the action comes again during a download.
            if (!downloading) {
                requests.requestData();
                requests.requestResources(1, std::nullopt);
                downloading = true;
            }
            break;
        }
        case 3: {
            auto login = loginScreenMadeIfNeeded();
            login->show();
            const auto guest = LoginScr::storedGuestAccount(selectedServer);
            // Any stored login, named or guest, is used directly; only with neither is a new guest
            // game started, which needs a connection first.
            if (!LoginScr::storedAccount().empty() || (guest && !guest->empty())) {
                login->doLogin();
            } else {
                if (GameCanvas::instance) GameCanvas::instance->connectMain();
                login->playAsGuest();
                if (GameSession::getInstance().isConnected()) GameCanvas::startWaiting();
                else GameCanvas::showOkDialog(TextTable::serverDown());
            }
            LoginScr::serverName = selectedName();
            break;
        }
        case 5: {
            reparseServerList();
            if (serverNames.size() > 1) {
                ObjectList<std::shared_ptr<Command>> list;
                // All rows share id 6, and the next case reads the row from the menu. The rows
                // must therefore stay in list order, unfiltered, for a row to be a server index.
                for (const auto& name : serverNames) list.add(std::make_shared<Command>(name, this, 6));
                GameCanvas::menu->show(std::move(list), 0);
            }
            break;
        }
        case 6:
            selectedServer = GameCanvas::menu->selected;
            connectSelected();
            break;
        case 7: loginScreenMadeIfNeeded()->show(); break;
        case 8: {
            ObjectList<std::shared_ptr<Command>> list;
            list.add(std::make_shared<Command>(TextTable::text(28), this, 9));
            list.add(std::make_shared<Command>(TextTable::text(29), this, 10));
            GameCanvas::menu->show(std::move(list), 0);
            // Puts the cursor on the setting in force: a stored 1 selects row 0, whose id 9 saves
            // 1 again, and anything else row 1.
            GameCanvas::menu->selected = Rms::loadInt("lowGraphic") == 1 ? 0 : 1;
            break;
        }
        case 9:
        case 10:
            Rms::saveInt("lowGraphic", actionId == 9 ? 1 : 0);
            GameCanvas::showActionDialog(kRestartText, 8885, {});
            break;
        case 11: {
            auto login = loginScreenMadeIfNeeded();
            login->show();
            login->playAsGuest();
            GameCanvas::showWaitDialog(TextTable::pleaseWait());
            break;
        }
        case 12:
            if (Midlet::instance) Midlet::instance->exit();
            break;
        case 13:
            if (!(downloading && !dataReady) && SystemUtil::clientType == 4) openSite();
            break;
        case 14: {
            auto yes = std::make_shared<Command>(TextTable::yesLabel(), this, 15);
            auto no = std::make_shared<Command>(TextTable::noLabel(), this, 16);
            GameCanvas::showDialog(TextTable::text(439), yes, no);
            break;
        }
        case 15:
            // The watch goes off before the sessions are closed, or update() would connect again
            // while the stored data is being removed. Resource messages are ignored so that late
            // ones do not count towards a download.
            connectionWatch = false;
            downloading = false;
            ignoreResourceMessages = true;
            reconnectWait = 0;
            GameSession::getInstance().close();
            SecondSession::getInstance().close();
            Rms::clearAll(false);
            GameCanvas::showActionDialog(kRestartText, 8885, {});
            break;
        case 16:
            NoticeBox::close();
            GameCanvas::currentDialog.reset();
            break;
        case 18:
            // The "yes" to the connection question closes the question, then falls through to the
            // region screen like the menu's server entry.
            GameCanvas::endDialog();
            NoticeBox::close();
            [[fallthrough]];
        case 17:
            if (!GameCanvas::regionScreen) GameCanvas::regionScreen = std::make_shared<RegionScreen>();
            GameCanvas::regionScreen->show();
            break;
        case 19:
            if (SystemUtil::clientType == 1) {
                NoticeBox::close();
                GameCanvas::currentDialog.reset();
            } else {
                connectionWatch = true;
                connectionState = 0;
                // Back at 0, the count gives update() new attempts before the question can return,
                // as that needs a count above 4.
                watchCounter = 0;
            }
            break;
        case 1000:
            if (GameCanvas::instance) GameCanvas::instance->connectMain();
            break;
        case 10100:
            loginScreenMadeIfNeeded()->show();
            if (GameCanvas::instance) GameCanvas::instance->connectMain();
            requests.createGuestAccount("");
            GameCanvas::startWaiting();
            // The waiting overlay's watchdog gives the server its 30 seconds, as a login does.
            GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000;
            LoginScr::serverName = selectedName();
            break;
        default: break;
    }
}

// Resets the static state only: open sessions and stored files are not touched. The server lists
// end up empty, so loadServerList() or another source has to fill them before a server can be
// chosen.
void ServerSelectScr::resetState() {
    serverNames = {};
    serverHosts = {};
    serverPorts = {};
    serverGroups = {};
    groupCounts = {0, 0, 0};
    defaultServer = 0;
    selectedServer = 0;
    fallbackTried = {};
    rawServerList = {};
    listCommand = {};
    clearDataCommand = {};
    linkText = {};
    menuFocus = 0;
    inputHold = false;
    // These two do not start at zero: -1 means no result yet, and the watch is on, so update()
    // connects by itself once the data is ready.
    connectionState = -1;
    connectionWatch = true;
    watchCounter = 0;
    reconnectWait = 0;
    autoRelogin = false;
    reloginFrames = 0;
    dataReady = false;
    downloadPageHidden = false;
    downloading = false;
    downloadPercent = 0;
    downloadStatus = {};
    downloadCommand = {};
    ignoreResourceMessages = false;
    cameBack = false;
    showLogin = false;
    downloadFlag = false;
    loginStep = 0;
    busy = false;
    busy2 = false;
    idleTicks = 0;
}
