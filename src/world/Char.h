#pragma once
// A character on the map. Completed later with the characters; for now only the class-level flags
// and the own character that the canvas reads and resets.
#include <memory>

class ChatPopup;

class Char {
public:
    // A request is waiting for the server's answer; the canvas paints its waiting overlay meanwhile.
    inline static bool waitingForServer = false;
    // The two aura switches (stored "isPaintAura", "isPaintAura2").
    inline static bool showAuras = false;
    inline static bool showAuras2 = false;
    // The chat popup being spoken.
    inline static std::shared_ptr<ChatPopup> npcChatPopup;

    // The own character, or null before one exists.
    static std::shared_ptr<Char> me() { return ownChar; }
    // Forgets the own character.
    static void resetMe() { ownChar.reset(); }

    virtual ~Char() = default;

private:
    inline static std::shared_ptr<Char> ownChar;
};
