#pragma once
// The added-stats popup of the classic panel. Completed later with the new interface.
class StatBonusPopup {
public:
    bool open = false;
};
