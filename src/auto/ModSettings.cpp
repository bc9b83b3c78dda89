/*
 * Keeps the automation's settings and the small actions built on them: menu switches, number
 * prompts, teleports, attacks, images, music and logs. The first getInstance call, and the first
 * after resetState, reads the stored settings. Ten values share one record, written by
 * settingsText and read back by position in loadSettings, while the grid switch and the two chat
 * texts have keys of their own. Most actions work on the current character and send their requests
 * through RequestSender. Text typed into a prompt goes through parseWhole before a setter takes
 * it.
 */
#include "auto/ModSettings.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <exception>
#include <optional>

#include "auto/AccountChoice.h"
#include "auto/BossNotice.h"
#include "auto/AutoPlay.h"
#include "auto/XmapController.h"
#include "auto/XmapData.h"
#include "base/Checked.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "core/TaskRunner.h"
#include "core/TextInput.h"
#include "dispatch/LoginHandlers.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clock.h"
#include "host/Config.h"
#include "host/Log.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "host/Settings.h"
#include "host/Store.h"
#include "host/Tasks.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "net/Message.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Skill.h"

namespace {

constexpr const char* kStoredKey = "ModSettings";
constexpr const char* kGridKey = "inventoryGrid";
constexpr const char* kChatKey = "ModAutoChat";
constexpr const char* kWorldChatKey = "ModAutoChatTG";
// What both chat texts become when the stored settings cannot be read.
constexpr const char* kCreditText = "Ambrel - chúc bạn chơi vui";
// The gold the character must hold before setting row 4 reacts.
constexpr int64_t kCrystallizeGold = 1000000000;
// Counted in characters, not bytes.
constexpr int32_t kLogLineLimit = 500;

// The field as Java's integer parsing reads it (an optional sign, decimal digits, nothing else).
std::optional<int32_t> parseInt(std::string_view text) {
    // std::from_chars takes a minus but no plus, so one plus is removed by hand: "+7" gives 7,
    // "++7" gives nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field has to be used up, so "20x" gives nothing, and neither does a number beyond
    // 32 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "host:port" with a plain host and a port of 1..65535.
std::optional<std::pair<std::string, int32_t>> parseHostPort(std::string_view text) {
    // The last colon separates the port. Another colon then stays in the host and makes the loop
    // below refuse the text.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    for (const char c : host) {
        const auto u = static_cast<unsigned char>(c);
        // The host later becomes part of a server entry whose fields are divided by colons and
        // commas, so neither may occur in it. Blanks, control characters and bytes beyond ASCII
        // are refused too.
        if (u <= ' ' || c == ':' || c == ',' || c == '|' || u >= 0x7F) return std::nullopt;
    }
    const auto port = parseInt(text.substr(colon + 1));
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    return std::make_pair(std::string(host), *port);
}

// Unlike restoreDefaults this turns the boss notices on and fills both chat texts. It does not
// touch the grid switch and writes nothing to the store.
void applyFallback() {
    ModSettings::debugMode = false;
    ModSettings::narrowAmounts = false;
    ModSettings::imageScramble = false;
    ModSettings::bossNotices = true;
    ModSettings::showZoneCharacters = true;
    ModSettings::shortcutButtons = true;
    ModSettings::mapButtons = true;
    ModSettings::highFrameRate = true;
    ModSettings::beanHpPercent = 20;
    ModSettings::beanMpPercent = 20;
    ModSettings::autoChatText = kCreditText;
    ModSettings::worldChatText = kCreditText;
}

// The name is taken by value: the coroutine keeps its own copy while it waits, when the caller's
// string is already gone.
host::Routine musicLoader(std::string name) {
    // The clip is read on a worker and decoded on the main thread; the load object goes with the
    // routine, also when the routine is stopped early.
    host::ClipLoadPtr load = host::audio().loadClipFromDataFile(name);
    co_await host::await(load);
    // A clip that fails is logged and left out, so a position in musicClips need not match the
    // number in the file name.
    if (load && load->clip()) ModSettings::musicClips.push_back(load->clip());
    else host::Log::error(load ? load->errorText() : "music clip " + name + " could not be requested");
}

}  // namespace

// ---------------------------------------------------------------- instance and stored form

ModSettings& ModSettings::storage() {
    // Kept apart from getInstance so that resetState can replace the object without starting a
    // load.
    static ModSettings made;
    return made;
}

ModSettings& ModSettings::getInstance() {
    ModSettings& made = storage();
    // The first use after the start (or after a reset) reads the stored settings.
    if (!instanceReady) {
        // Set before the load, so a call to getInstance made during it returns at once instead of
        // loading again.
        instanceReady = true;
        autoItems.clear();
        loadSettings();
        // The server switches the image scrambling (command -14); the switch is stored at once.
        LoginHandlers::onImageScramble = [](bool on) {
            imageScramble = on;
            saveSettings();
        };
    }
    return made;
}

void ModSettings::loadSettings() {
    try {
        if (const auto text = Rms::loadText(kStoredKey); text && !text->empty()) {
            // The positions are those of settingsText, so both must change together. A record with
            // more or fewer than ten fields is ignored and the current values stay.
            const auto f = VargoUtil::split(*text, ";");
            if (f.size() == 10) {
                const auto on = [&](size_t i) { return f[i] == "1"; };
                // A percentage that is not a number becomes 20.
                const auto percent = [&](size_t i) { return parseInt(f[i]).value_or(20); };
                highFrameRate = on(0);
                showZoneCharacters = on(1);
                shortcutButtons = on(2);
                mapButtons = on(3);
                beanHpPercent = percent(4);
                beanMpPercent = percent(5);
                bossNotices = on(6);
                narrowAmounts = on(7);
                imageScramble = on(8);
                debugMode = on(9);
            }
        }
        // These three are read even when the main record is missing or ignored. The grid is on
        // only for a stored 1, and a missing chat text becomes empty.
        gridInventory = Rms::loadInt(kGridKey) == 1;
        autoChatText = Rms::loadText(kChatKey).value_or("");
        worldChatText = Rms::loadText(kWorldChatKey).value_or("");
    } catch (const std::exception&) {
        // One exception replaces the values already read as well, so settings from the store and
        // from the fallback do not mix in the record's fields.
        applyFallback();
    }
    // Message has to be told of the switch, after a good load and after a failed one alike.
    // saveSettings tells it again on each save.
    Message::setNarrowAmounts(narrowAmounts);
}

// The values restoreDefaults sets give "1;1;1;1;20;20;0;0;0;0". A new field also needs the count
// and the positions in loadSettings changed.
std::string ModSettings::settingsText() {
    const auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    return b(highFrameRate) + ";" + b(showZoneCharacters) + ";" + b(shortcutButtons) + ";" + b(mapButtons) + ";" +
           std::to_string(beanHpPercent) + ";" + std::to_string(beanMpPercent) + ";" + b(bossNotices) + ";" +
           b(narrowAmounts) + ";" + b(imageScramble) + ";" + b(debugMode);
}

bool ModSettings::saveSettings() {
    // Takes effect even if the write below fails.
    Message::setNarrowAmounts(narrowAmounts);
    const bool saved = Rms::saveText(kStoredKey, settingsText());
    if (!saved) host::Log::error("the automation settings were not saved");
    return saved;
}

bool ModSettings::restoreDefaults() {
    highFrameRate = true;
    showZoneCharacters = true;
    shortcutButtons = true;
    mapButtons = true;
    beanHpPercent = 20;
    beanMpPercent = 20;
    bossNotices = false;
    narrowAmounts = false;
    imageScramble = false;
    debugMode = false;
    gridInventory = false;
    autoChatText.clear();
    worldChatText.clear();
    // Set directly, not through applyFrameRate, because saveAll stores the record anyway.
    host::loop().setTargetFrameRate(60);
    return saveAll();
}

void ModSettings::applyFrameRate() {
    host::loop().setTargetFrameRate(highFrameRate ? 60 : 30);
    saveSettings();
}

bool ModSettings::saveAll() {
    bool saved = saveSettings();
    // The save stands left of the && on purpose: the other way round, one failed write would skip
    // all those after it. The result is true only if every write succeeded.
    saved = Rms::saveInt(kGridKey, gridInventory ? 1 : 0) && saved;
    saved = Rms::saveText(kChatKey, autoChatText) && saved;
    saved = Rms::saveText(kWorldChatKey, worldChatText) && saved;
    return saved;
}

void ModSettings::toggleGridInventory() {
    gridInventory = !gridInventory;
    Rms::saveInt(kGridKey, gridInventory ? 1 : 0);
    // An open panel is refreshed at once so that its bag tab follows the new layout.
    if (GameCanvas::panel && GameCanvas::panel->isShown) GameCanvas::panel->refreshBagTab();
    notice("Hành trang lưới: " + stateMark(gridInventory));
}

// Rows 0, 2, 8, 9 and 10 store their new value here; the others change only the running state. The
// menu is rebuilt after any row, so its marks follow the switches.
void ModSettings::toggleSettingRow(int32_t row) {
    switch (row) {
        case 0:
            highFrameRate = !highFrameRate;
            applyFrameRate();
            break;
        case 1:
            autoZoneRefresh = !autoZoneRefresh;
            break;
        case 2:
            showZoneCharacters = !showZoneCharacters;
            saveSettings();
            break;
        case 3:
            petInfo = !petInfo;
            break;
        case 4:
            if (Char::me()->gold < kCrystallizeGold) {
                notice(notEnoughGoldNotice);
                break;
            }
            autoCrystallize = !autoCrystallize;
            // The worker is started only on the change to on.
            if (autoCrystallize) crystallizeWorker();
            break;
        case 5:
            // The panel is closed only when the wheel is about to be switched on, so the test has
            // to come before the flag changes.
            if (!autoLuckyWheel && GameCanvas::panel) GameCanvas::panel->close();
            autoLuckyWheel = !autoLuckyWheel;
            break;
        case 6:
            autoRevive = !autoRevive;
            break;
        case 7:
            if (autoLogin) {
                autoLogin = false;
                autoLoginChoice.reset();
            } else {
                autoLogin = true;
                std::string user;
                // The choice starts from what the login screen's account field holds now, and from
                // an empty name if there is no such screen.
                if (GameCanvas::loginScr) user = GameCanvas::loginScr->accountField.text;
                autoLoginChoice = std::make_shared<AccountChoice>(user, SystemUtil::currentTimeMillis());
            }
            break;
        case 8:
            shortcutButtons = !shortcutButtons;
            saveSettings();
            break;
        case 9:
            mapButtons = !mapButtons;
            saveSettings();
            break;
        case 10:
            toggleGridInventory();
            break;
        default:
            break;
    }
    GameSettings::getInstance().buildModMenu();
}

void ModSettings::startUp() {
    // The flag keeps a second start from loading the same clips twice.
    if (!musicLoaded) loadMusic();
    host::Loop& loop = host::loop();
    loop.setTimeScale(1.5f);
    autoItems.clear();
    applyFrameRate();
    loop.setTargetFrameRate(30);
    loop.setVSyncCount(0);
    loop.setAntiAliasing(0);
    loop.setShadows(false);
    loop.setAnisotropic(false);
}

// ---------------------------------------------------------------- actions

void ModSettings::changeServerAddress() {
    // A fixed server comes only from the deployment settings; nothing the player types is compared
    // or kept here.
    const std::string configured = host::setting("server_override");
    // An empty setting leaves the server list alone, and a malformed one does too, with a warning.
    // "host:3004" becomes the entry "IP:host:3004:0,0,0". The dialog below is shown in each case.
    if (!configured.empty()) {
        if (const auto server = parseHostPort(configured)) {
            host::Log::info("server list replaced by server_override " + server->first + ":" +
                            std::to_string(server->second));
            ServerSelectScr::setServerList("IP:" + server->first + ":" + std::to_string(server->second) + ":0,0,0");
        } else {
            host::Log::warning("server_override is not host:port, ignored");
        }
    }
    GameCanvas::showActionDialog(TextTable::errorRestart(), 8885, {});
}

// ---------------------------------------------------------------- small services

void ModSettings::teleportTo(int32_t x, int32_t y) {
    auto& me = *Char::me();
    auto& requests = RequestSender::getInstance();
    // sendMove takes no position, so the character's own fields are set before each call. Three
    // moves go out, the second one pixel lower: a teleport to y 200 sends 200, 201 and 200, and
    // the character ends exactly on the target.
    me.x = x;
    me.y = y;
    requests.sendMove();
    me.y = y + 1;
    requests.sendMove();
    me.y = y;
    requests.sendMove();
}

// Leaves AutoPlay's slaughter switches as they are.
void ModSettings::stopAutoFight() {
    focusBoss = false;
    autoAttack = false;
    keepFocus = false;
}

void ModSettings::sendRequest18(int32_t value) { RequestSender::getInstance().sendRequest18(value); }

void ModSettings::approachNpc(int32_t templateId) {
    const std::shared_ptr<Char> me = Char::me();
    for (const auto& npc : GameScr::npcs) {
        // An NPC less than 50 pixels away sideways is passed over, so standing beside the wanted
        // one causes no teleport and no new focus. A farther one with the same template is still
        // taken.
        if (!npc || npc->templateId != templateId || std::abs(npc->x - me->x) < 50) continue;
        teleportTo(npc->x, npc->y - 1);
        me->setFocus(npc);
        return;
    }
}

int32_t ModSettings::bagIndexOf(int32_t templateId) {
    // Empty bag places are null and skipped. The result is the item's own inventory index, which
    // bagItemAt takes, not its position in this list.
    for (const auto& item : Char::me()->bag)
        if (item && item->template_ && item->template_->templateId == templateId) return item->inventoryIndex;
    return -1;
}

std::shared_ptr<Item> ModSettings::bagItemAt(int32_t index) {
    for (const auto& item : Char::me()->bag)
        if (item && item->inventoryIndex == index) return item;
    return nullptr;
}

int32_t ModSettings::starCount(const std::shared_ptr<Item>& item) {
    if (!item) return 0;
    // The count is the parameter of the star option: a parameter of 7 means 7 stars. An item
    // without that option has 0, like a null item.
    for (const ItemOption& option : item->options)
        if (option.optionTemplate && option.optionTemplate->optionId == Item::OPTION_STAR_SLOTS) return option.param;
    return 0;
}

std::shared_ptr<Npc> ModSettings::npcByTemplate(int32_t templateId) { return GameScr::findNpcByTemplate(templateId); }

void ModSettings::attackMob(const std::shared_ptr<Mob>& mob) {
    try {
        const Mob& target = checkedRef(mob, "mob");
        // Monsters go in the first list and characters in the second; the last argument is 1 here
        // and 2 for a character. An exception ends as a debug line, so the caller simply goes on
        // without an attack.
        RequestSender::getInstance().attack({{target.mobId, target.isCompanion}}, {}, 1);
    } catch (const std::exception& e) {
        debugLog(std::string("attackMob: ") + e.what());
    }
}

void ModSettings::attackFocusedChar() {
    try {
        const Char& target = checkedRef(Char::me()->focusChar, "focused character");
        RequestSender::getInstance().attack({}, {target.charId}, 2);
    } catch (const std::exception& e) {
        debugLog(std::string("attackFocusedChar: ") + e.what());
    }
}

// Only notes the use locally, with the present time; no request is sent.
void ModSettings::markSkillUsed(const std::shared_ptr<Skill>& skill) {
    if (!skill) return;
    skill->used = true;
    skill->lastUseTime = SystemUtil::currentTimeMillis();
}

int32_t ModSettings::mapIndexByName(std::string_view name) {
    const std::string wanted = utf8::toLower(utf8::trim(name));
    const auto& names = XmapController::mapNames;
    // Searched from the end, so of several maps with the same name the highest index wins: the
    // same name at 3 and 7 gives 7. Case and outer blanks do not count.
    for (size_t i = names.size(); i-- > 0;)
        if (utf8::toLower(utf8::trim(names[i])) == wanted) return static_cast<int32_t>(i);
    return -1;
}

void ModSettings::approachTarget(const std::shared_ptr<MapObject>& target) {
    if (!target) return;
    const std::shared_ptr<Char> me = Char::me();
    GameScr& screen = GameScr::getInstance();
    // While the code pad marker is there, only the focused NPC may be approached.
    if (screen.codePadMarker && target != me->focusNpc) return;
    if (screen.isBlockedAbove(target)) return;
    screen.showFocusMarker(target, false);
    me->moveTarget.reset();
    screen.moveToPoint(target->getX(), target->getY());
}

void ModSettings::notice(const std::string& text) {
    // Without an info box the text is dropped silently.
    if (GameScr::infoBox) GameScr::infoBox->addInfo(text, 0);
}

std::string ModSettings::stateMark(bool on) { return on ? "[Bật]" : "[Tắt]"; }

std::optional<int32_t> ModSettings::parseWhole(const std::string& text) {
    // Eleven characters are enough for "-2147483648", and the limit also keeps the sum below far
    // from overflowing 64 bits.
    if (text.empty() || text.size() > 11) return std::nullopt;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // A sign alone is not a number.
    if (i == text.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    // "2147483648" passes the loop and is refused only here.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

// Takes whole speeds only, so the 1.5 set by startUp cannot be entered again here. A refused text
// leaves the speed as it was, and the speed is not stored.
void ModSettings::setGameSpeed(const std::string& text) {
    const auto v = parseWhole(text);
    if (!v || *v < 1 || *v > 10) {
        notice("Chỉ nhập số từ 1 đến 10");
        return;
    }
    host::loop().setTimeScale(float(*v));
    notice("Tốc độ game: " + std::to_string(*v));
}

// Serves both the HP and the MP prompt. A text outside 1 to 100 keeps the old threshold; a good
// one is stored at once.
void ModSettings::setBeanThreshold(const std::string& text, bool isMp) {
    const auto v = parseWhole(text);
    if (!v || *v < 1 || *v > 100) {
        notice("Chỉ nhập số từ 1 đến 100");
        return;
    }
    (isMp ? beanMpPercent : beanHpPercent) = *v;
    notice(std::string("Ăn đậu khi ") + (isMp ? "MP" : "HP") + " dưới " + std::to_string(*v) + "%");
    saveSettings();
}

void ModSettings::setStatTarget(const std::string& text) {
    const auto v = parseWhole(text);
    // startStatRaise has to choose the row first, since after a reset statIndex is -1 and any
    // number is refused. The test for a negative index must come before the cast, which would turn
    // it into a huge one.
    if (!v || *v <= 0 || statIndex < 0 || size_t(statIndex) >= statNames.size()) {
        notice("Có lỗi xảy ra (100)");
        return;
    }
    statTarget = *v;
    notice("Tự động tăng " + statNames[size_t(statIndex)] + " đến " + std::to_string(*v));
}

void ModSettings::startStatRaise(const std::any& argument) {
    // "row-code": the stat row of the potential menu and the sub-command of its requests.
    const auto* text = std::any_cast<std::string>(&argument);
    // The pointer form of any_cast gives null for an argument that is not a string, and that is
    // treated like a missing dash: nothing starts. "2-16" gives row 2 and sub-command 16.
    const size_t dash = text ? text->find('-') : std::string::npos;
    const auto row = dash == std::string::npos ? std::nullopt : parseWhole(text->substr(0, dash));
    const auto code = dash == std::string::npos ? std::nullopt : parseWhole(text->substr(dash + 1));
    if (!row || !code) return;
    statIndex = *row;
    statSubCommand = *code;
    // The old target is cleared before the prompt opens, so it cannot be applied to the newly
    // chosen row. setStatTarget fills in the new one.
    statTarget = 0;
    if (GameCanvas::panel) GameCanvas::panel->hide();
    openNumberPrompt("Tăng đến mức", "VD: 220000");
}

void ModSettings::openNumberPrompt(const std::string& caption, const std::string& hint, ChatTextField* field) {
    ChatTextField& line = field ? *field : ChatTextField::getInstance();
    // Only the shared line gets the game screen as its handler; a field passed in keeps its own.
    if (!field && GameScr::instance) line.handler = GameScr::instance.get();
    line.title = caption;
    line.field.placeholder = hint;
    line.field.clearText();
    line.field.setInputMode(TextInput::INPUT_NUMBER);
    // Ten digits hold the largest 32-bit number. A larger one such as 9999999999 still fits the
    // field but is refused by parseWhole.
    line.field.maxLength = 10;
    line.setShowing(true);
    line.field.setFocus(true);
}

// ---------------------------------------------------------------- scrambled texts

void ModSettings::logBuiltInServer() {
    // Built at the first call and kept until resetState empties it. The log receives the result of
    // scrambleText, not the entry itself.
    if (builtInServerEntry.empty())
        builtInServerEntry = "Orvante:" + host::setting("builtin_server_host") + ":3004:0,0,0";
    host::Log::info(scrambleText(builtInServerEntry, textKey()));
}

// ---------------------------------------------------------------- images

void ModSettings::loadAutomationImages() {
    // Emptied first, so a second call replaces the images instead of adding to them.
    logoImages.clear();
    for (int32_t i = 0; i < kLogoCount; ++i) logoImages.push_back(GameCanvas::loadImageX4("/logo/" + std::to_string(i)));
    logoBackground = GameCanvas::loadImageX4("/logo/bg-" + std::to_string(0) + ".png");
    logoImage = GameCanvas::loadImageX4("/logo/logo.png");
    // The order fixes the indexes in buttonImages: each plain picture is followed by its F
    // variant, so btnZone is 4 and btnZoneF 5. A new pair in the middle would shift those behind
    // it.
    static const char* const kButtons[] = {"btnCapsule", "btnCapsuleF", "btnPorata",  "btnPorataF",
                                           "btnZone",    "btnZoneF",    "btnNextMap", "btnNextMapF",
                                           "btnMidMap",  "btnMidMapF",  "btnPreMap",  "btnPreMapF"};
    buttonImages.clear();
    for (const char* name : kButtons)
        buttonImages.push_back(GameCanvas::loadImageX4("/mainimage/" + std::string(name) + ".png"));
    // The first button's width serves as the size, so the list must be filled before this.
    buttonSize = Image::getWidth(buttonImages.front());
}

void ModSettings::loadTickImages() {
    blueTicks.clear();
    redTicks.clear();
    // The 20 frames match the cycle length in drawTick.
    for (int32_t i = 0; i < 20; ++i) {
        blueTicks.push_back(GameCanvas::loadImageX4("/blue_ticks/tick_" + std::to_string(i)));
        redTicks.push_back(GameCanvas::loadImageX4("/red_ticks/tick_" + std::to_string(i)));
    }
}

// ---------------------------------------------------------------- music

void ModSettings::loadMusic() {
    // Set before the files are looked at, so missing or broken clips are not tried again at the
    // next start.
    musicLoaded = true;
    // A negative stored number counts as no music.
    musicCount = std::max(0, Rms::loadInt("musicSize"));
    for (int32_t i = 0; i < musicCount; ++i) {
        const std::string name = "music_" + std::to_string(i) + ".ogg";
        try {
            // The try block is inside the loop, so one bad file does not keep the others from
            // loading.
            if (host::store().exists(name)) TaskRunner::getInstance()->run(musicLoader(name));
            else host::Log::warning("File does not exist: " + (Rms::storageFolder() / name).string());
        } catch (const std::exception& e) {
            host::Log::error(std::string("music ") + name + ": " + e.what());
        }
    }
}

// ---------------------------------------------------------------- logs

void ModSettings::debugLog(std::string_view text) {
    if (debugMode) host::Log::info(text);
}

std::string ModSettings::logFileName() {
    // The name holds the local day, so a new file begins at local midnight.
    return "log_" + host::clock().formatLocal(SystemUtil::currentTimeMillis(), host::LocalFormat::yyyyMMdd) + ".txt";
}

void ModSettings::fileLog(std::string_view text) {
    if (!debugMode) return;
    try {
        // One entry is one line: a text cannot start lines of its own.
        std::string line;
        int32_t count = 0;
        for (const char c : text) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "ạ"
            // counts as one though it has three bytes. The cut falls only in front of a new
            // character and never splits one.
            const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (lead && count == kLogLineLimit) break;
            if (lead) ++count;
            line += (c == '\n' || c == '\r') ? ' ' : c;
        }
        const int64_t now = SystemUtil::currentTimeMillis();
        const std::string entry = host::clock().formatLocal(now, host::LocalFormat::HH_mm_ss) + ": " + line;
        // Reported through debugLog, not fileLog, so a failing file cannot call itself over and
        // over.
        if (!host::logs().appendLine(logFileName(), entry)) debugLog("the log file could not be written");
    } catch (const std::exception& e) {
        debugLog(e.what());
    }
}

void ModSettings::drawTick(DrawContext& g, bool blue, int32_t x, int32_t y) {
    const auto& ticks = blue ? blueTicks : redTicks;
    if (ticks.empty()) return;
    // A frame lasts four game ticks and a round 80: tick 50 shows frame 12. The last modulo keeps
    // the index inside a shorter list and relies on the empty check above.
    const auto& img = ticks[size_t((GameCanvas::gameTick / 4) % 20) % ticks.size()];
    if (img) g.drawImage(img, x, y, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
}

void ModSettings::resetState() {
    // Sets the fields in memory only and saves nothing, so the stored settings are still there for
    // the next load. The music fields are left to resetProcessStart.
    resetRoutines();
    goBackCheckTime = 0;
    highFrameRate = true;
    showZoneCharacters = true;
    shortcutButtons = true;
    mapButtons = true;
    beanHpPercent = 20;
    statIndex = -1;
    statTarget = 0;
    statSubCommand = 16;
    crystallizeTarget.reset();
    targetStars = currentStars = -1;
    innerPowerOption.clear();
    innerPowerTarget = -1;
    buyItem.reset();
    beanMpPercent = 20;
    bossNotices = false;
    bossNoticeList.clear();
    narrowAmounts = false;
    debugMode = false;
    gridInventory = false;
    autoChatText = {};
    worldChatText = {};
    autoChat = false;
    autoWorldChat = false;
    autoBean = false;
    petBean = false;
    petInfo = false;
    autoCrystallize = false;
    autoLuckyWheel = false;
    chestFull = false;
    autoLogin = false;
    keepFocus = false;
    accountListShown = false;
    petPanelRefreshPending = false;
    autoItems = {};
    clipboardText = {};
    downloadText = "Tải Game Tại\n Orvante";
    autoLoginChoice = {};
    logoImage = {};
    logoBackground = {};
    logoImages = {};
    buttonImages = {};
    buttonSize = 0;
    redTicks = {};
    blueTicks = {};
    menuButtonShown = false;
    menuButtonWidth = 0;
    menuButtonHeight = 0;
    builtInServerEntry = {};
    savedAccounts = {};
    accountListCommand = {};
    closeAccountListCommand = {};
    itemsReady = false;
    // The instance's switches as made, its settings read again at the next use.
    instanceReady = false;
    // Goes through storage, because getInstance would read the stored settings right away.
    storage() = ModSettings();
}

// With musicLoaded off again, the next startUp reads the clips anew; the list is emptied here so
// that they do not appear twice.
void ModSettings::resetProcessStart() {
    musicCount = 0;
    musicLoaded = false;
    musicOn = false;
    musicClips = {};
}
