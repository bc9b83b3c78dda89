#pragma once
// The screen on which a player makes a new character: a name, one of three planets (each a race)
// and one of three looks (head styles) for it. The figure is drawn from its body parts in the
// middle of a framed form over the planet's scenery. "Tạo mới" sends the character to the server;
// "Đóng" goes back to the login screen. A singleton, dropped by the first map load after the
// character was made.
#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "base/Checked.h"
#include "core/ActionHandler.h"
#include "core/ScreenBase.h"
#include "core/TextInput.h"

class DrawContext;
class FontStyle;

class CreateChar : public ScreenBase, public ActionHandler {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static CreateChar& getInstance();
    static void clearInstance() { instance.reset(); }
    static bool hasInstance() { return instance != nullptr; }

    // Set when the server opens the screen; the game screen clears it on the home cliff maps.
    inline static bool creationPending = false;
    inline static std::unique_ptr<TextInput> nameField;
    inline static int32_t planetIndex = 1;
    inline static int32_t lookIndex = 0;
    // 0 the name field, 1 the planet row, 2 the look row.
    inline static int32_t focusRow = 0;
    // Head part id by planet and look; leg and body part ids by planet.
    static constexpr std::array<std::array<int32_t, 3>, 3> headTable{{{64, 30, 31}, {9, 29, 32}, {6, 27, 28}}};
    static constexpr std::array<int32_t, 3> legTable{2, 13, 8};
    static constexpr std::array<int32_t, 3> bodyTable{1, 12, 7};
    // The map whose scenery is each planet's backdrop.
    static constexpr std::array<int8_t, 3> backdropMaps{39, 40, 41};

    int32_t formX = 0, formY = 0;
    // 220, less where the canvas is too short for it.
    int32_t frameHeight = 220;
    int32_t figureX = 0, figureY = 0;
    int32_t figureLift = 45;
    int32_t nameFieldY = 0;
    int32_t tick = 0;
    int32_t animFrame = 0;
    Ref<FontStyle> planetFont;

    CreateChar();
    ~CreateChar() override;

    void show() override;
    void update() override;
    void keyPress(int32_t key) override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    void onAction(int32_t actionId, const std::any& argument) override;

    static int32_t headOf(int32_t planet, int32_t look);

private:
    inline static std::shared_ptr<CreateChar> instance;
    static void loadBackdrops();
    static void loadBackdrop(size_t planet);
    void paintFigure(DrawContext& g);
    void placeNameField();
};
