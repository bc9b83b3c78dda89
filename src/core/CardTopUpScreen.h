#pragma once
// Tops the account up with a prepaid phone or game card: a framed box over the running game screen
// with a header, a field for the card's serial ("Số seri") and one for its code ("Mã thẻ"). "Nạp
// thẻ" sends both; "Đóng" returns to the game screen. Either command drops the singleton, so the
// next opening starts with empty fields.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"

class DrawContext;

class CardTopUpScreen : public ScreenBase, public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static CardTopUpScreen& getInstance();
    static void clearInstance() { instance.reset(); }
    static bool hasInstance() { return instance != nullptr; }

    std::unique_ptr<TextInput> serialField;
    std::unique_ptr<TextInput> codeField;
    std::vector<std::string> headerLines;
    int32_t boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    // 0 the serial field, 1 the code field.
    int32_t focusIndex = 0;

    CardTopUpScreen();
    ~CardTopUpScreen() override;

    void show() override;
    void update() override;
    void keyPress(int32_t key) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

private:
    inline static std::shared_ptr<CardTopUpScreen> instance;
    void focus(int32_t index);
    static void leave();
};
