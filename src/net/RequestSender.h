#pragma once
// The request builder: each operation builds one message (command byte, then its fields
// big-endian; texts as shifted text records) and hands it to the session it belongs to. A request
// whose building fails (a text too long, a count too large for its field) is not sent; the failure
// is logged with the operation's name and swallowed. No field is ever logged (passwords, tokens).
// Main thread.
//
// Sessions: every request goes to the game session except the scenery-image and image-source
// requests, which use the second session while it is connected (otherwise the game session, and
// usesMainSessionOnly is set), and the explicit ...Second variants.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataWriter;
class Message;
class Session;
template <class T>
class ObjectList;

class RequestSender {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // What the client-information request reports beside the client type (the stored "clienttype"
    // when present, else SystemUtil.clientType). Filled by the subsystems that own each value
    // through clientInfoSource; until they install it the least values below are sent.
    struct ClientInfo {
        int8_t zoom = 1;            // the drawing zoom
        int16_t logicalWidth = 0;   // logical screen size
        int16_t logicalHeight = 0;
        bool isTouch = false;       // GameCanvas.isTouch
        bool hasFullKeyboard = true;  // TextInput.hasFullKeyboard
        std::string platformText = "Pc platform xxx";  // GameCanvas.platformText()
        std::string version = "3.1.9";                 // Midlet.version
        std::vector<int8_t> info;   // the packaged "/info" resource (empty when missing)
    };

    // The own character as the requests that carry its position, facing, state or clan read it.
    // The character module installs ownStateSource; until then these defaults are used.
    struct OwnState {
        int16_t x = 0;
        int16_t y = 0;
        int8_t facing = 1;
        int32_t state = 0;    // Char state; 14 blocks useItem
        bool inClan = false;  // the own character belongs to a clan (clanChatText)
    };
    // The own character's move report: what sendMove writes.
    struct MoveReport {
        bool flying = false;  // the tile cell under the position has no type bits
        int16_t x = 0;
        int16_t y = 0;
    };
    // A monster target of an attack: its map index, or a companion/special monster by id.
    struct MobTarget {
        int32_t id = 0;
        bool companion = false;
    };

    static constexpr int32_t kOwnStateUnableToUseItems = 14;

    static RequestSender& getInstance();

    // Set when a request meant for the second session went over the main one.
    inline static std::atomic<bool> usesMainSessionOnly{false};
    inline static std::function<ClientInfo()> clientInfoSource;
    // The system utility's stored device text; nullopt (or an empty text) when there is none.
    inline static std::function<std::optional<std::string>()> deviceTextSource;
    inline static std::function<OwnState()> ownStateSource;
    // The character module: applies its move rules (locked, in transport, report suppressed,
    // unchanged position; the flying cost, lastSent*, the game screen's move counter) and gives
    // the report to send, or nullopt when nothing is to be sent.
    inline static std::function<std::optional<MoveReport>()> moveSource;

    // -29 with the client token first (when there is one), then the sub-command byte.
    Message newNotLoginMessage(int8_t sub);

    // Requests that end with the challenge's proof byte.
    static bool carriesProof(int8_t cmd);

    // --- Log-in road, account and canvas dialogs (RequestSender_login.cpp) ---
    void login(const std::string& account, const std::string& password, const std::string& version, bool guest);
    // True when sent: only while the game session is ready and the client token is not empty.
    // ("register" itself is a reserved word.)
    bool register_(const std::string& account, const std::string& password);
    void sendClientInfo();
    void sendClientInfoSecond();
    void sendDeviceText();
    void sendDeviceTextSecond();
    void createGuestAccount(const std::string& text);
    void sendChallengeAnswer();
    void selectCharacter(int32_t charId);
    void requestData();
    void requestResources(int8_t action, const std::optional<std::vector<std::string>>& list = std::nullopt);
    void createCharacter(const std::string& name, int8_t planet, int8_t head);
    void cardTopUp(const std::string& serial, const std::string& code);
    void sendSub18(const std::string& text, int32_t value);
    void sendSub39(int32_t value);
    void setProtectionPassword(int32_t code);
    void cancelProtection(int32_t code);
    void setProtectionCode(int32_t code);
    void deleteAccount();
    void sendForm(const std::vector<std::string>& fields);
    void menu(int16_t npcId, int8_t menuId, int8_t optionId);
    void send53(const std::string& text);
    void send76(int32_t value);
    void send77(int32_t value);
    void send17(const std::string& text);
    void send37(int32_t value);
    void send50();
    void send13(const std::vector<int16_t>& itemIds);
    void send88(int16_t value, const std::string& text);
    void send27(int16_t value);
    void luckyWheel(int8_t first, int8_t second);
    void sendRequest18(int32_t value);

    // --- Chat and social (RequestSender_social.cpp) ---
    void chat(const std::string& text);
    void chatWorld(const std::string& text);
    void chatPlayer(const std::string& text, int32_t playerId);
    void friendAction(int8_t action, int32_t id);
    void enemyAction(int8_t action, int32_t id);
    void trade(int8_t action, int32_t playerId, int8_t index, int32_t amount);
    void requestPlayerCommand(int8_t action, int8_t kind, int32_t charId);
    void sendChallenge(int32_t playerId);
    void topListAction(const std::string& name, int8_t index);
    void clanInvite(int8_t a, int32_t b, int32_t c, int32_t d);
    void clanInfo(int8_t action, int8_t iconId, const std::string& text);
    void clanSearch(const std::string& name);
    void clanJoinAnswer(int32_t messageId, int8_t answer);
    void clanMembers(int32_t clanId);
    void clanChat(int8_t kind, const std::string& text, int32_t id);
    void clanChatText(const std::string& text);
    void clanGiveBeans(int32_t messageId);
    void clanLeave();
    void clanMemberCommand(int32_t memberId, int8_t code);

    // --- Items, shop, upgrade, character data, disciples (RequestSender_items.cpp) ---
    void useItem(int8_t kind, int8_t place, int8_t index, int16_t templateId);
    void moveItem(int8_t kind, int8_t index);
    void buyItem(int8_t kind, int16_t id, int16_t count);
    void sellItem(int8_t step, int8_t place, int16_t index);
    void sortContainer(int8_t container);
    // Action 1 sends the bag indices, one byte each: an index outside 0..255 sends nothing.
    void combine(int8_t action, const std::vector<int32_t>& bagIndices);
    void consign(int8_t action, int16_t id, int8_t currency, int32_t price, int32_t count);
    void claimMission(int8_t index);
    void radarAction(int8_t action, int16_t cardId);
    void statAction(int8_t value);
    void raisePotential(int8_t sub, int8_t stat, int16_t amount);
    void requestSkillLevel(int16_t templateId, int8_t level);
    void requestCharDetail(int32_t charId);
    void requestCharDetailKind(int32_t charId, int16_t kind);
    void requestCharInfo(int32_t charId);
    void fusion(int8_t kind);
    void requestPetInfo();
    void petOrder(int8_t order);
    void requestPet2Info();
    void pet2Order(int8_t order);

    // --- Map, movement, NPCs (RequestSender_map.cpp) ---
    void sendMove();
    void changeMap();
    void leaveHome();
    void sendMapReady();
    void requestZoneList();
    void requestChangeZone(int8_t zone, int32_t unused);
    void chooseMapTransfer(int8_t entry);
    void requestReturnHome();
    void requestReviveWithGem();
    void speedUpJourney();
    void openNpc(int16_t templateId);
    void npcMenuChoice(int16_t templateId, int8_t index);
    void magicTreeRequest(int8_t action);
    void pickUpItem(int32_t id);

    // --- Combat and skills (RequestSender_combat.cpp) ---
    void attack(const std::vector<MobTarget>& mobs, const std::vector<int32_t>& chars, int32_t kind);
    void skillAction(int8_t code);
    void skillTarget(int8_t kind, int8_t facing, int16_t tx, int16_t ty);
    void sendSkillChoice(int16_t templateId);
    void sendSkillLayout(const std::array<uint8_t, 10>& slots);
    void requestBeans();
    void sendCodeKey(char c);
    void changeFlag(int8_t action, int8_t flag);
    void requestBossNotices();

    // --- Resources (RequestSender_data.cpp) ---
    void requestMonsterData(int8_t id);
    void requestEffectData(int16_t id);
    void requestSceneryImage(int32_t imageId);

    // ---- image requests of the image stores (RequestSender_resources.cpp) ----
    // 66: the name as a shifted text record, over the main session.
    void requestImageByName(const std::string& name);
    // -67: the small-image number as a signed 32-bit int.
    void requestSmallImage(int32_t id);
    // -111: a signed 16-bit count, then each source's ID as a shifted text record; over the second
    // session when it is connected, else the main one.
    void requestImageSources(const std::vector<std::string>& ids);
    // The same for a list of sources with an ID (the image stores' ImageSource list); a missing
    // source sends the empty ID.
    template <class SourceList>
    void requestImageSources(const SourceList& list) {
        std::vector<std::string> ids;
        ids.reserve(static_cast<size_t>(list.size()));
        for (const auto& source : list) ids.push_back(source ? source->ID : std::string());
        requestImageSources(ids);
    }
    // -62: the clan icon template id as one signed byte.
    void requestClanIcon(int32_t id);
    // ---- end of the image requests ----

private:
    using Fill = std::function<void(DataWriter&)>;

    RequestSender() = default;
    void buildClientInfo(DataWriter& w);
    void sendDeviceTextOn(Session& session);
    void sendOn(Session& session, const Message& m);
    // The second session when it is connected, else the main one (setting usesMainSessionOnly).
    void sendSecondOrMain(const Message& m);
    void appendProof(Message& m);
    static OwnState ownState();

    // Builds one request (the proof byte appended when the command carries it) and sends it on
    // the game session, or on the second one when it is connected (secondOrMain); a failure while
    // building logs the operation and sends nothing. True when handed to a session.
    bool build(const char* operation, int8_t cmd, const Fill& fill, bool secondOrMain = false);
    // The same for the -29 family: the token and the sub-command byte come first; sent on the game
    // session, or on the one given.
    bool buildNotLogin(const char* operation, int8_t sub, const Fill& fill, Session* on = nullptr);
};
