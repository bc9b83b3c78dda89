/*
 * Handles what the server sends around login: acceptance, registration, guest accounts, resource
 * downloads, server lists and stored music. Handlers read their fields, write to storage where
 * needed, and report through the public hooks of LoginHandlers, each tested before it is called
 * because it may be empty. A download runs as start, files, done, sharing resourceTotal and
 * resourceDone; a file before a positive total is refused. Refused input throws ReadError.
 * resetState empties the hooks and counters, while the registrations in the tables stay.
 */
#include "dispatch/LoginHandlers.h"

#include "base/Checked.h"
#include "base/DataReader.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Store.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"

namespace {

constexpr int32_t kMaxMusicFiles = 127;  // "musicSize" is one signed byte

// Accepts one to ten digits with no sign or spaces: "1234567890" passes, while an empty text, "-5"
// and eleven digits fail.
bool allDigits(const std::string& s) {
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A music file's name becomes part of a storage key: plain file-name characters only.
bool plainName(const std::string& s) {
    // Refusing a leading dot rules out names such as ".."; a slash fails the character test below.
    if (s.empty() || s.size() > 64 || s[0] == '.') return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Without the hook nothing is ignored. When it says yes, the three resource handlers return before
// reading or storing anything.
bool ignoringResources() { return LoginHandlers::resourcesIgnored && LoginHandlers::resourcesIgnored(); }

void handleLoginAccepted(Message& m) {
    DataReader& r = m.reader();
    Controller::markStep("versions");
    // All four versions are read before any state changes, so a message that fails to read leaves
    // the login unmarked.
    const int8_t data = r.readByte();
    const int8_t map = r.readByte();
    const int8_t skill = r.readByte();
    const int8_t item = r.readByte();
    LoginScr::markLoginAccepted();
    Controller::markStep("saving the credentials");
    if (LoginHandlers::onLoginAccepted) LoginHandlers::onLoginAccepted();
    Controller::markStep("comparing the data versions");
    DataSets::onLoginAccepted(data, map, skill, item);
}

void handleRegistrationResult(Message& m) {
    DataReader& r = m.reader();
    const bool success = r.readBool();
    const std::string text = bounded::userText(r);
    if (LoginHandlers::onRegistrationResult) LoginHandlers::onRegistrationResult(success, text);
}

void handleGuestAccount(Message& m) {
    const std::string account = m.reader().readUTF();
    if (LoginHandlers::onGuestAccount) LoginHandlers::onGuestAccount(account);
}

void handleResourceStart(Message& m) {
    if (ignoringResources()) return;
    const int16_t total = m.reader().readShort();
    if (total < 0) throw ReadError("negative file count");
    // Zero is accepted here, but handleResourceFile then refuses every file. Resetting the done
    // count lets a second start begin afresh.
    LoginHandlers::resourceTotal = total;
    LoginHandlers::resourceDone = 0;
    if (LoginHandlers::onResourceProgress) LoginHandlers::onResourceProgress(0);
}

void handleResourceFile(Message& m) {
    if (ignoringResources()) return;
    DataReader& r = m.reader();
    Controller::markStep("resource file");
    const std::string key = r.readUTF();
    std::vector<int8_t> bytes = bounded::bytes32(r);
    // Checked before the key is released or written, so a key that isServerKey refuses never
    // reaches storage.
    if (!DataSets::isServerKey(key)) throw ReadError("resource file with a key that may not be written");
    if (LoginHandlers::resourceTotal <= 0) throw ReadError("resource file before the file count");
    Controller::markStep("storing the resource file");
    DataSets::releaseKey(key);
    Rms::saveBytes(key, bytes);
    ++LoginHandlers::resourceDone;
    if (LoginHandlers::onResourceProgress)
        LoginHandlers::onResourceProgress(partOfWidth(LoginHandlers::resourceDone, LoginHandlers::resourceTotal, 100));
}

void handleResourceDone(Message& m) {
    if (ignoringResources()) return;
    const std::string version = m.reader().readUTF();
    if (!allDigits(version)) throw ReadError("resource version is not a number");
    Controller::markStep("storing the resource version");
    // A failed save throws, so onResourcesReady is called only when the version is stored.
    if (!Rms::saveText("ResVersion", version)) throw ReadError("resource version not stored");
    if (LoginHandlers::onResourcesReady) LoginHandlers::onResourcesReady();
}

void handleLoginWait(Message& m) { LoginScr::setRetrySeconds(m.reader().readShort()); }

void handleServerList(Message& m) {
    const std::string list = m.reader().readUTF();
    if (LoginHandlers::onServerList) LoginHandlers::onServerList(list);
}

void handleServerLink(Message& m) {
    DataReader& r = m.reader();
    const std::string caption = bounded::userText(r);
    const std::string address = r.readUTF();
    // Opened only as an http or https address (SystemUtil.openLink).
    ServerSelectScr::setLinkText(address);
    SystemUtil::afterServerLinkHook();
    if (LoginHandlers::onServerLink) LoginHandlers::onServerLink(caption, address);
}

void handleRelogin(Message&) {
    if (LoginHandlers::onRelogin) LoginHandlers::onRelogin();
}

void handleClearStorage(Message&) {
    Rms::clearAll(true);
    // The stored data sets went with it.
    GameScr::clearDataVersions();
}

void handleRestartRequired(Message&) { Controller::requireRestart(); }

void handleImageScramble(Message& m) {
    const bool on = m.reader().readBool();
    if (LoginHandlers::onImageScramble) LoginHandlers::onImageScramble(on);
}

void handleMusicFile(Message& m) {
    DataReader& r = m.reader();
    const std::string name = r.readUTF();
    std::vector<int8_t> bytes = bounded::bytes32(r);
    if (!plainName(name)) throw ReadError("music file name is not a plain file name");
    const std::string key = "music_" + name;
    Controller::markStep("storing the music file");
    // Must be asked before saving, since afterwards the key would be there either way. With a
    // count of 5 a new name makes it 6, and sending that name again leaves it at 6.
    const bool isNew = !host::store().exists(key);
    // A negative stored value counts as 0.
    const int32_t count = std::max(0, Rms::loadInt("musicSize"));
    // At 127 files a new name is refused, but a file already stored can still be replaced.
    if (isNew && count >= kMaxMusicFiles) throw ReadError("too many music files");
    Rms::saveBytes(key, bytes);
    if (isNew) Rms::saveInt("musicSize", count + 1);
}

void handleOldRegistration(Message& m) {
    // The dialog closes even when no hook is set.
    GameCanvas::endDialog();
    const int8_t mode = m.reader().readByte();
    if (LoginHandlers::onOldRegistration) LoginHandlers::onOldRegistration(mode);
}

void handleAdId(Message& m) {
    // Stored before the hook runs, so the hook can already find the new id.
    LoginHandlers::adId = m.reader().readUTF();
    SystemUtil::showAdHook();
}

}  // namespace

void LoginHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    // Registering by sub-command leaves the other NOT_LOGIN codes free, so other subsystems can
    // add theirs to the same table.
    stage1.addSub(Cmd::NOT_LOGIN, Cmd::NotLogin::LOGIN, "LOGIN_ACCEPTED", handleLoginAccepted);
    stage1.addSub(Cmd::NOT_LOGIN, Cmd::NotLogin::REGISTER, "REGISTER_RESULT", handleRegistrationResult);
    stage1.add(Cmd::CREATE_GUEST, "GUEST_ACCOUNT", handleGuestAccount);
    stage1.add(Cmd::DATA_SET, "DATA_SET", [](Message& m) { DataSets::onDataSet(m); });
    stage1.addSub(Cmd::RESOURCES, Cmd::Resources::START, "RESOURCES", handleResourceStart);
    stage1.addSub(Cmd::RESOURCES, Cmd::Resources::FILE, "RESOURCES", handleResourceFile);
    stage1.addSub(Cmd::RESOURCES, Cmd::Resources::DONE, "RESOURCES", handleResourceDone);
    stage1.add(Cmd::LOGIN_WAIT, "LOGIN_WAIT", handleLoginWait);
    stage1.add(Cmd::SERVER_LIST, "SERVER_LIST", handleServerList);
    stage1.add(Cmd::SERVER_LINK, "SERVER_LINK", handleServerLink);
    stage1.add(Cmd::RELOGIN, "RELOGIN", handleRelogin);
    stage1.add(Cmd::CLEAR_STORAGE, "CLEAR_STORAGE", handleClearStorage);
    stage1.add(Cmd::RESTART_REQUIRED, "RESTART_REQUIRED", handleRestartRequired);
    stage1.add(Cmd::IMAGE_SCRAMBLE, "IMAGE_SCRAMBLE", handleImageScramble);
    stage1.add(Cmd::MUSIC_FILE, "MUSIC_FILE", handleMusicFile);
    stage2.add(Cmd::AD_ID, "AD_ID", handleAdId);
    stage2.add(Cmd::LOGIN_REGISTER, "LOGIN_REGISTER", handleOldRegistration);
}

void LoginHandlers::resetState() {
    // An empty hook makes its handler skip the call, so messages arriving before the hooks are set
    // again are handled without being reported.
    onLoginAccepted = {};
    onRegistrationResult = {};
    onGuestAccount = {};
    onServerAlert = {};
    onServerList = {};
    onServerLink = {};
    onRelogin = {};
    onImageScramble = {};
    resourcesIgnored = {};
    onResourceProgress = {};
    onResourcesReady = {};
    onOldRegistration = {};
    adId = {};
    // With the total at 0, resource files are refused until the next start message.
    resourceTotal = 0;
    resourceDone = 0;
}
