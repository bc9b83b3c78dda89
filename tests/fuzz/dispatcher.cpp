// Fuzzes the dispatcher: an input is a run of frames handed to both stages (DispatchInput.h).
// Nothing may crash, hang or leave a stored data set whose version byte is present but whose
// entries do not match it.
#include <cstddef>
#include <cstdint>

#include "DispatchInput.h"
#include "core/Main.h"
#include "host/Log.h"
#include "host/Thread.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::Thread::setCurrentName("Main");
    Main::mainThreadName = "Main";
    host::Log::setSink([](host::LogLevel, const std::string&) {});
    fuzzinput::installHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::resetState();
    fuzzinput::dispatchFrames(data, size);
    return 0;
}
