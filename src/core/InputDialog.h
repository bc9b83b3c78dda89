#pragma once
// Asks for one line of text: a framed prompt, the field and the commands close, ok and delete.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogBase.h"
#include "core/TextInput.h"


class InputDialog : public DialogBase {
public:
    std::vector<std::string> promptLines;
    TextInput field;
    int32_t margin = 40;

    InputDialog();
    // Empties the field, sets its input mode, the prompt and the commands, and shows the dialog.
    // The field's maximum length set before the call stays (setting the mode resets it to 500).
    void open(const std::string& prompt, std::shared_ptr<Command> ok, int32_t inputMode);
    void show() override;
    void paint(DrawContext& g) override;
    void keyPress(int32_t keyCode) override;
    void update() override;
};
