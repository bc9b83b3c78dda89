#include "support/ProcessState.h"

#include "core/FloorHooks.h"
#include "core/StateReset.h"
#include "host/Thread.h"

namespace test {

void resetProcessState() {
    StateReset::resetAllState();
    StateReset::resetProcessStart();
    FloorHooks::install();
    // The test thread plays the main thread, as the loop's thread does in the program.
    host::Thread::setCurrentName("Main");
}

}  // namespace test
