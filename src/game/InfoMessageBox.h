#pragma once
// The message bubbles of the game screen. Completed later with the game screen; for now what the
// canvas creates, paints and clears.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"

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

    // ---- notices (completed later with the game screen) ----
    // The queued texts, oldest first.
    ObjectList<std::string> list;
    // Queues a notice: a repeat of the last text is ignored, the 5 oldest go above 10. The mode
    // (0 ordinary, 1 lasting) is used by the painting that comes later.
    void addInfo(const std::string& text, int32_t mode);

    void paint(DrawContext& /*g*/) {}
    void clear() {}

private:
    inline static std::shared_ptr<InfoMessageBox> instance;
};
