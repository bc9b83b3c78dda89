#pragma once
// The message bubbles of the game screen. Completed later with the game screen; for now what the
// canvas creates, paints and clears.
#include <cstdint>
#include <memory>

class Char;
class DrawContext;

class InfoMessageBox {
public:
    static InfoMessageBox& getInstance();
    // Gives each slot of the head table a fresh array. Completed later.
    void resetHeadTable() {}
    // Creates the game screen's message boxes.
    void init();

    bool shown = true;
    int32_t lastSpeakerId = -1;
    std::shared_ptr<Char> owner;

    void paint(DrawContext& /*g*/) {}
    void clear() {}

private:
    inline static std::shared_ptr<InfoMessageBox> instance;
};
