#pragma once
// The one guard of the steps the game guards per tick, per frame and per job ("caught, logged,
// goes on"): runs a step; on a failure it logs the step and the reason the first time that step
// fails with that reason (a broken step fails every frame, the log must not fill with it) and
// returns false, so the caller goes on as the step's rule says.
#include <exception>
#include <string_view>

namespace guard {

// Logs "<step> failed: <what>" unless this step already failed with this reason.
void report(std::string_view step, std::string_view what);
// Forgets the failures reported so far (class-level state: part of the resets).
void resetState();

template <class F>
bool run(std::string_view step, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report(step, e.what());
    } catch (...) {
        report(step, "unknown failure");
    }
    return false;
}

}  // namespace guard
