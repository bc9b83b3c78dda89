#pragma once
// The added-stats popup that the classic panel can hold; the canvas's reset clears its open flag.
class StatBonusPopup {
public:
    bool open = false;
};
