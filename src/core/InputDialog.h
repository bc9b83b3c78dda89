#pragma once
// The dialog that asks for one line of text. Completed later with the dialogs; for now only its
// field, the one text field that may take the focus while a dialog is open.
#include "core/DialogBase.h"
#include "media/TextInput.h"

class InputDialog : public DialogBase {
public:
    TextInput field;
};
