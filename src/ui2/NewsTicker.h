#pragma once
// The news ticker of the new interface. Completed later with the new interface; for now the
// singleton, the stops that leaving the new interface and a lost connection ask for, and the
// queue entry of the chat panel's short notices.
#include <memory>
#include <string>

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
    // Queues a text at normal priority. Completed later: nothing is shown yet.
    void enqueueNormal(const std::string& /*text*/) {}
    // The game screen's per-tick step with the own character. Completed later.
    void update(const std::shared_ptr<Char>& owner);
    // Stops the current item when the ticker exists. Completed later.
    static void clearIfExists() {}
    // Stops the current item and forgets the connection mark after a lost connection, with a log
    // line.
    static void resetSession();
};
