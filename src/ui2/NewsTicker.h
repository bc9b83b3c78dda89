#pragma once
// The news ticker of the new interface. Completed later with the new interface; for now the
// singleton and the stops that leaving the new interface and a lost connection ask for.
#include <memory>

class Char;
class DrawContext;

class NewsTicker {
public:
    inline static std::shared_ptr<NewsTicker> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static NewsTicker& getInstance();
    static void resetState() { instance.reset(); }

    void paint(DrawContext& /*g*/) {}
    // The game screen's per-tick step with the own character. Completed later.
    void update(const std::shared_ptr<Char>& owner);
    // Stops the current item when the ticker exists. Completed later.
    static void clearIfExists() {}
    // Stops the current item and forgets the connection mark after a lost connection, with a log
    // line.
    static void resetSession();
};
