#pragma once
// The chat input line of the classic interface: a framed box near the bottom with a title, one text
// field and two soft keys, "OK" to send and a right key that reads "Đóng" while the line is empty
// and "Xóa" while it holds text. The game screen and the automation share one line (getInstance);
// the classic panel makes lines of its own. The line reads no keys itself: its owner passes it the
// typed characters, performs its soft keys, updates and paints it. What the player sends goes to
// the handler the line was opened with, at most once a second.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ActionHandler.h"
#include "core/TextInput.h"

class ChatInputHandler;
class Command;
class DrawContext;

class ChatTextField : public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static ChatTextField& getInstance() {
        if (!instance) instance = std::make_shared<ChatTextField>();
        return *instance;
    }

    TextInput field;
    bool showing = false;
    // Receives the results; not owned (the game screen, the panel, the automation outlive it).
    ChatInputHandler* handler = nullptr;
    int64_t lastSendTime = 0;
    std::shared_ptr<Command> sendCommand;
    std::shared_ptr<Command> closeCommand;
    std::shared_ptr<Command> centreCommand;
    int32_t boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    std::string target;
    std::string title = "Chat ";

    ChatTextField();
    ChatTextField(const ChatTextField&) = delete;
    ChatTextField& operator=(const ChatTextField&) = delete;

    // The commands and the frame; the owner sets handler and the field's y first.
    void setUpCommands();
    void open(ChatInputHandler* handler, const std::string& target);
    // Opens only when the key put text into the field.
    void openWithKey(int32_t key, ChatInputHandler* handler, const std::string& target);
    void keyPressed(int32_t code);
    void update();
    void paint(DrawContext& g);
    void setShowing(bool on);
    void close();
    // 8000 sends, 8001 closes an empty line or deletes one character.
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    inline static std::shared_ptr<ChatTextField> instance;
    void captionFollowsText();
};
