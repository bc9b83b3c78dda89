#pragma once
// The quest, team and chat side boxes over the game screen. Completed later with the game screen;
// for now the two resets that switching the stick off asks for.
class HudSideBoxes {
public:
    static void resetQuestBox() {}
    static void resetChatBox() {}
};
