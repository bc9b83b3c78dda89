#pragma once
// The entry object that the engine host drives. Completed later with the application core; for now
// only what the foundation reads and the storage job it serves on the fixed tick.
#include <cstdint>
#include <string>

class Main {
public:
    // Prefix of packaged resource paths.
    inline static std::string res = "res";
    // The main thread's name once the start step has run ("Main"); other threads compare with it.
    inline static std::string mainThreadName;

    // ---- read by the text input. Completed later with the application core: the start step sets
    // them from the platform kind.
    // Desktop.
    inline static bool isPC = false;
    // Phone (touch, on-screen keyboard).
    inline static bool isIPhone = false;

    // One fixed tick: serves the pending storage job first, on every tick, also during the warm-up.
    // The rest of the tick is completed later with the application core.
    void onFixedTick();

private:
    int32_t tickCount = 0;
};
