#pragma once
// The log-in road played by the test server after the key exchange (the "serve" step): login and
// registration against the accounts file, guest accounts, the data sets, the resource download,
// the challenge answer and the account's characters: their list, or the creation screen (2) for an
// account without one, whose new character (-28 (2)) is stored and listed. Runs on the connection's
// thread until the client leaves. Refusals come as server texts (-21): an unknown account, a wrong
// password, a missing or wrong client token, a name that is taken, a character that cannot be made
// or selected.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testserver/Accounts.h"
#include "testserver/Characters.h"
#include "testserver/HostileStream.h"
#include "testserver/Script.h"
#include "testserver/World.h"

namespace testserver {

class LoginService {
public:
    static constexpr const char* kUnknownAccount = "Tài khoản không tồn tại";
    static constexpr const char* kWrongPassword = "Mật khẩu không chính xác";
    static constexpr const char* kBadToken = "Phiên bản không hợp lệ, vui lòng tải lại trò chơi";
    static constexpr const char* kNameTaken = "Tài khoản đã tồn tại";
    static constexpr const char* kBadFields = "Tài khoản hoặc mật khẩu không hợp lệ";
    static constexpr const char* kRegistered = "Đăng ký thành công";

    // worldName chooses the world played after the character selection ("" = the default one).
    static constexpr const char* kUnknownCharacter = "Nhân vật không tồn tại";

    LoginService(Peer& peer, Accounts& accounts, Characters& characters, std::string challengeText, std::string worldName,
                 std::function<void(const std::string&)> log);
    // After the world entry: count mutated copies of the messages the world sent while entering
    // (HostileStream), a batch every kHostileBatchMs, then the server text kHostileEnd and the log
    // line "hostile: <count> mutated messages sent".
    void setHostile(uint64_t seed, int count);
    void run();

    static constexpr int kHostileBatch = 16, kHostileBatchMs = 20;
    static constexpr const char* kHostileEnd = "Máy chủ đã gửi hết các tin nhắn hỏng";

private:
    void onFrame(const ClientFrame& f);
    void notLogin(const ClientFrame& f);
    void login(BodyReader& r);
    void registration(BodyReader& r);
    // The client-information request and the device text, logged in decoded form.
    void clientInfo(BodyReader& r);
    void deviceText(const ClientFrame& f);
    void guest(const ClientFrame& f);
    void resources(const ClientFrame& f);
    void answer(const ClientFrame& f);
    void account(const ClientFrame& f);
    // The account's characters (0), or the creation screen (2) when it has none.
    void sendCharacters();
    void alert(const std::string& text);
    void play(const std::string& script);
    void sendHostileBatch();

    // The world's sends pass here, so that the hostile stream can copy them.
    class WorldPeer final : public ForwardingPeer {
    public:
        using ForwardingPeer::ForwardingPeer;
        bool sendFrame(int cmd, const ByteVec& body) override {
            if (keeping) kept.push_back({cmd, body});
            return ForwardingPeer::sendFrame(cmd, body);
        }
        bool keeping = false;
        std::vector<ClientFrame> kept;
    };

    Peer& peer_;
    Accounts& accounts_;
    Characters& characters_;
    std::string challenge_;
    std::function<void(const std::string&)> log_;
    std::string account_;
    bool answered_ = false;
    bool inWorld_ = false;
    bool smallImagesAnnounced_ = false;
    WorldPeer worldPeer_;
    std::optional<std::pair<uint64_t, int>> hostile_;
    std::optional<HostileStream> hostileStream_;
    World world_;
};

}  // namespace testserver
