#pragma once
// The test thread plays the client's main thread, as the start step names it.
#include "core/Main.h"
#include "host/Thread.h"

inline void playMainThread() {
    host::Thread::setCurrentName("Main");
    Main::mainThreadName = "Main";
}
