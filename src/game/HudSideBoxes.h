#pragma once
// The quest, team and chat side boxes over the game screen. Completed later with the game screen;
// for now the two resets that switching the stick off and the new interface's reset ask for.
#include <cstdint>

class DrawContext;

class HudSideBoxes {
public:
    // The new interface's quest and team box, and the chat box. Completed later with the boxes:
    // nothing is drawn yet.
    static void paintQuestBox(DrawContext& /*g*/) {}
    static void paintChatBox(DrawContext& /*g*/) {}
    // Opens the quest and team box on its quest tab at scroll 0. Completed later.
    static void resetQuestBox() {}
    // Closes the chat box and resets the new interface's chat store.
    static void resetChatBox();
    // ---- the pointer and keys the game screen offers the boxes (completed later with the boxes;
    // for now the boxes take nothing) ----
    static bool chatBoxKey(int32_t /*code*/) { return false; }
    static bool handleQuestBoxPointer() { return false; }
    static bool handleChatBoxScroll() { return false; }
    static bool handleChatBoxInput() { return false; }
    static void handleChatBoxTaps() {}
};
