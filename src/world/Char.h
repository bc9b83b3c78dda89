#pragma once
// A character on the map. Completed later with the characters; for now the class-level flags, the
// own character and the members that the application core's screens read and call.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChatPopup;
class Item;
class SkillAnimation;

class Char {
public:
    // A request is waiting for the server's answer; the canvas paints its waiting overlay meanwhile.
    inline static bool waitingForServer = false;
    // The two aura switches (stored "isPaintAura", "isPaintAura2").
    inline static bool showAuras = false;
    inline static bool showAuras2 = false;
    // The chat popup being spoken.
    inline static std::shared_ptr<ChatPopup> npcChatPopup;

    // The own character, made on first use with isMe and cameraFollows set.
    static std::shared_ptr<Char> me();
    // Forgets the own character; the next me() makes a fresh one.
    static void resetMe() { ownChar.reset(); }

    virtual ~Char() = default;

    // ---- Members read by the application core's screens (completed later with the characters) ----
    static constexpr int32_t STATE_STAND = 1;
    static constexpr int32_t STATE_IDLE = 6;

    // Set while a paged or server chat popup is open.
    inline static bool inConversation = false;

    // Per frame 0..32 the slots head, leg, body and a fourth image, each {image index, dx, dy}.
    static constexpr int32_t kFrames = 33;
    using FrameSlot = std::array<int32_t, 3>;
    static const std::array<std::array<FrameSlot, 4>, kFrames> FRAME_TABLE;

    int32_t charId = 0;
    std::string name;
    bool isMe = false;
    bool cameraFollows = false;
    int32_t x = 24, y = 24;
    int32_t facing = 1;
    int32_t state = STATE_IDLE;
    int32_t frame = 0;
    int32_t headId = -1, bodyId = -1, legId = -1;
    int8_t clanRole = 0;
    int64_t gold = 0;
    int32_t gems = 0;
    int32_t rubies = 0;
    std::string goldText, gemText;
    // Bag slots; an empty slot is null.
    std::vector<std::shared_ptr<Item>> bag;
    std::shared_ptr<SkillAnimation> skillAnim;

    int32_t gemTotal() const { return gems + rubies; }
    // The avatar image of the head. Completed later with the head-to-avatar table: -1 for now.
    virtual int32_t avatarId() const { return -1; }
    // A new position from the server; mode 1 (or a far point) places the character at once and
    // empties its move queue. Completed later: every point is placed at once for now.
    void moveToServerPos(int32_t newX, int32_t newY, int32_t mode);
    // Starts a skill animation without the use checks. Completed later: only recorded for now.
    void setSkillAnim(std::shared_ptr<SkillAnimation> animation, bool inAir);

private:
    inline static std::shared_ptr<Char> ownChar;
};
