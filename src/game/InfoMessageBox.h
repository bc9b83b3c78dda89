#pragma once
// The two message boxes over the own character: the notice box (GameScr::infoBox), which every
// part of the client tells the player something through (addInfo), and the chat box
// (GameScr::chatBox), which shows other players' chat lines with the speaker's figure and a
// shrinking time bar. Each eases toward its place every tick and empties itself once its queue
// has run out. Main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/InfoMessageList.h"

class Char;
class Command;
class DrawContext;

class InfoMessageBox {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static InfoMessageBox& getInstance();
    // New zero rows for the head table.
    void resetHeadTable() { headTable = {}; }
    // Creates the game screen's message boxes.
    void init();

    // Hidden above the screen.
    static constexpr int32_t kHiddenY = -40;

    std::shared_ptr<InfoMessageList> list = std::make_shared<InfoMessageList>();
    // Small-image ids of the head beside a plain notice: row by the own character's class, column by
    // blink frame; column 2 is read as an NPC head. Nothing writes it, so the head is image 0.
    std::array<std::array<int32_t, 3>, 3> headTable{};
    int32_t x = 0, y = kHiddenY;
    int32_t targetX = 0, targetY = kHiddenY;
    int32_t xRemainder = 0, yRemainder = 0, xStep = 0, yStep = 0;
    int32_t side = 1;
    int32_t blinkFrame = 0, blinkTicks = 0;
    // The box has stopped following the own character (it is leaving).
    bool frozen = false;
    // False suspends the box's update and paint.
    bool shown = true;
    // Ticks until the classic panel's chat list opens; 0 = none.
    int32_t openPanelCountdown = 0;
    int32_t lastSpeakerId = -1;
    // "Chat" button of the last chat line (touch screens).
    std::shared_ptr<Command> replyCommand;
    std::shared_ptr<Char> owner;

    // The notice entry point: the automation's text hooks first, a repeat of the last queued text
    // is dropped, the five oldest go once more than 10 are queued.
    void addInfo(const std::string& text, int32_t mode);
    // Another player's chat line (mode 3, timed).
    void addChat(const std::string& text, std::shared_ptr<Char> speaker, bool senderFlag);
    void update();
    void paint(DrawContext& g);
    void clear() { list->clear(); }
    void setOpenPanelCountdown(int32_t ticks) { openPanelCountdown = ticks; }
    // A message is being shown.
    bool isShowing() const { return list->current != nullptr; }

private:
    bool isChatBox() const;
    void ease();
    // Empties the queue and its layout.
    void empty();
    // Where the box goes when it leaves: up beside the own character.
    void leave();
    inline static std::shared_ptr<InfoMessageBox> instance;
};
