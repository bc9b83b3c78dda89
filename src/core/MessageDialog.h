#pragma once
// A wrapped message over the bottom of the screen with up to three commands, optionally with the
// waiting spinner and a time at which it closes itself.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DialogBase.h"

class MessageDialog : public DialogBase {
public:
    std::vector<std::string> lines;
    bool showSpinner = false;
    int32_t boxHeight = 0;
    int32_t margin = 35;
    // Milliseconds; -1 never.
    int64_t closeTime = -1;

    MessageDialog();
    void setMessage(const std::string& text, std::shared_ptr<Command> left, std::shared_ptr<Command> centre,
                    std::shared_ptr<Command> right);
    void setText(const std::string& text);
    // "Xin chờ" without commands, closing itself after 5 seconds.
    void showWait();
    void show() override;
    void update() override;
    void paint(DrawContext& g) override;

private:
    void wrap(const std::string& text);
};
