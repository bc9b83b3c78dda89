#pragma once
// The "Chọn biểu tượng bang" popup: the clan icon templates with their prices, a preview of the own
// character wearing the chosen icon, and "Chọn" that sends the choice with the clan request (-46:
// action 2 creates the clan named clanName, action 4 changes the own clan's icon). It slides in from
// the left and out to the left. Its owner (the classic panel's clan prompts, the clan panel) keeps
// at most one, opens it, calls update, updateKeys and paint every frame while isOpen, and drops it
// once isOpen is cleared. Main thread.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"
#include "core/ActionHandler.h"

class ClanIconTemplate;
class Command;
class DrawContext;
class ScrollState;

class ClanIconPicker : public ActionHandler {
public:
    static constexpr int32_t kWidth = 170, kRowHeight = 24, kListTop = 50;
    static constexpr int32_t kChoose = 1, kClose = 2;

    // Shared by every picker, made anew at each layout.
    inline static std::shared_ptr<ScrollState> listScroll;
    static void resetState() { listScroll.reset(); }

    ClanIconPicker();

    int32_t x = 0, y = 0, w = kWidth, h = 0;
    std::shared_ptr<Command> chooseCommand, closeCommand, centreCommand;
    int32_t rowHeight = kRowHeight, rowCount = 0, listTop = kListTop;
    int32_t slideTarget = 0, slideOffset = 0, slideStep = 0, slideCarry = 0;
    bool isOpen = false;
    bool compact = false;
    // The name of the clan to create; set by the owner before opening.
    std::string clanName;
    bool ownListMode = false;
    ObjectList<std::any> ownList;
    int32_t presetValue = 0;
    int32_t keyRow = 0;
    int32_t selectedRow = 0;

    void open(bool compactForm);
    void openWithList(int32_t value);
    // Starts the slide-out.
    void close();
    void layout();
    void update();
    void updateKeys();
    void paint(DrawContext& g);
    void onAction(int32_t actionId, const std::any& argument) override;
    // A row's price: the gold price + " vàng" when above 0, else the gem price + " ngọc" when above
    // 0, else empty.
    static std::string priceText(const ClanIconTemplate& t);
};
