#pragma once
// The message bubbles of the game screen. Completed later with the game screen; for now what the
// canvas creates, paints and clears, and the notice entry point with its queue.
#include <cstdint>
#include <memory>
#include <string>

#include "game/InfoMessageList.h"

class Char;
class DrawContext;

class InfoMessageBox {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static InfoMessageBox& getInstance();
    // Gives each slot of the head table a fresh array. Completed later.
    void resetHeadTable() {}
    // Creates the game screen's message boxes.
    void init();

    // False suspends the box's update and paint.
    bool shown = true;
    int32_t lastSpeakerId = -1;
    std::shared_ptr<Char> owner;
    std::shared_ptr<InfoMessageList> list = std::make_shared<InfoMessageList>();

    void paint(DrawContext& /*g*/) {}
    void clear() { list->clear(); }
    // One tick of the box. Completed later with the message bubbles.
    void update();

    // ---- Added with the chat popup and the lucky wheel (completed later with the bubbles) ----
    // The notice entry point.
    void addInfo(const std::string& text, int32_t mode) { list->addMessage(text, mode); }
    // A message is being shown.
    bool isShowing() const { return list->current != nullptr; }

private:
    inline static std::shared_ptr<InfoMessageBox> instance;
};
