#pragma once
// The base of the canvas's dialogs. Completed later with the dialogs; for now only the type that
// the canvas's open dialog has.
class DialogBase {
public:
    virtual ~DialogBase() = default;
};
