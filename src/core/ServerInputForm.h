#pragma once
// A form that the server asks the player to fill in, drawn over the running game screen: a title of
// one or more lines above a column of text fields, each with its own hint and input kind, "Đóng"
// and "OK". "OK" sends every field's text back in one request; "Đóng" returns to the game screen.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"

class DrawContext;

class ServerInputForm : public ScreenBase, public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static ServerInputForm& getInstance();
    static void clearInstance() { instance.reset(); }
    static bool hasInstance() { return instance != nullptr; }

    std::vector<std::unique_ptr<TextInput>> fields;
    int32_t fieldCount = 0;
    std::vector<std::string> titleLines;
    int32_t boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    int32_t focusIndex = 0;

    // fieldCount = count (a negative count gives no fields), the layout, then show.
    void open(int32_t count, const std::string& title);
    void layout(const std::string& title);
    void show() override;
    void update() override;
    void keyPress(int32_t key) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    inline static std::shared_ptr<ServerInputForm> instance;
    void focusField(size_t index);
};
