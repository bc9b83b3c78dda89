#pragma once
// Connects the lower floors (base/, net/, media/) to the folders above them, which they may not
// name: the image stores' requests go to the request sender, the small images learn whether the
// game screen is current, the main session's connect marks the start menu's connection state, and
// the loop reports a failing scene object's step through the one guard (base/Guard.h).
// The entry object installs them at its start step; the test support installs them too. Installing
// twice is harmless.
class FloorHooks {
public:
    static void install();
};
