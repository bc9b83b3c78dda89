#pragma once
// The chest panel of the new interface: the own character's chest ("Rương đồ", tab 0) and bag
// ("Hành trang", tab 1) as grids of six columns over the dimmed game world. A tapped item opens
// its popup with the button that moves it to the other container ("Lấy ra" from the chest, "Cất
// vào" from the bag); "Sắp xếp" asks the server to sort the open container; the currency bar sits
// at the bottom edge. The panel only sends requests: the server's new contents arrive through the
// dispatcher, which stores them and refreshes the panel. One instance, made on first use; the
// open tab is kept while it is closed. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui2/IvraItemPanel.h"

class Image;

class IvraChest : public IvraItemPanel {
public:
    using Items = std::vector<std::shared_ptr<Item>>;

    // The argument of the popup's button: the tab and slot of the item, and the item itself, so
    // that nothing moves once another item stands in that slot.
    struct MoveArgs {
        int32_t tabIndex = 0;
        int32_t slotIndex = -1;
        std::shared_ptr<Item> item;
    };

    static constexpr int32_t COLUMNS = 6;
    static constexpr int32_t ACTION_MOVE = 3001, ACTION_CLOSE = 3002;
    // The move request names a slot in one byte, 255 being none.
    static constexpr int32_t LAST_MOVABLE_SLOT = 254;
    static constexpr std::array<std::string_view, 2> tabNames = {"Rương đồ", "Hành trang"};
    // The icons of the tabs while they are not selected.
    static constexpr std::array<int32_t, 2> tabIconIds = {7243, 7244};

    inline static std::shared_ptr<IvraChest> instance;
    // 0 the chest, 1 the bag.
    inline static int32_t selectedTab = 0;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static IvraChest& getInstance();
    // Drops the singleton, back to the chest tab.
    static void resetState();
    // The own character's chest (tab 0) or bag (tab 1); none without a character or for another
    // tab.
    static const Items* containerOf(int32_t tab);

    // "155f.png", "47.png".
    std::shared_ptr<Image> frameImage, titleImage;
    // The tabs' icons, looked up once.
    std::array<std::shared_ptr<Image>, 2> tabIcons;
    bool tabIconsTried = false;
    int32_t panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    int32_t gridX = 0, gridY = 0, gridW = 0, gridH = 0;
    int32_t titleX = 0, titleY = 0;

    // Closed, no selection, back to the chest tab.
    void resetChestPanel();
    // The chest or the whole bag was stored anew: the popup closed, the grid laid out again (from
    // the top while shown). Only in the new interface.
    void refreshChestPanel();
    // The server opens the chest: shown, or refreshed when it already is.
    void openChestPanel();
    // One bag slot's quantity changed: the popup of that slot on the bag tab closes.
    void bagSlotChanged(int32_t slot);

    void show() override;
    void hide() override;
    void update() override;
    void updateKey() override;
    void paint(DrawContext& g) override;
    // 3001 with MoveArgs moves that item to the other container, 3002 closes the panel.
    void onAction(int32_t actionId, const std::any& argument) override;
    // Hidden and, when current, the game screen shown again.
    void close();

    // Sizes the panel for the screen: forced, or when its size changed.
    void layout(bool force);
    // The grid laid out for the open container; a selection past its end dropped.
    void layoutGrid();
    // Tab 0 or 1: the selected one in the skin's selected-tab image, the other in the plain one.
    host::IntRect tabRect(int32_t tab) const;
    host::IntRect closeButtonRect() const;
    host::IntRect sortButtonRect() const;
    // The popup's "Lấy ra" / "Cất vào" button.
    host::IntRect moveButtonRect() const { return popupButtonRect(20, 24); }
    // The open container's cells: at least 30.
    int32_t cellCount() const;
    // The open container's slots that hold an item with a kind and a quantity above 0.
    int32_t usedCount() const;
    // The panel itself, without the world under it.
    void paintPanel(DrawContext& g);

private:
    void loadImages();
    // The grid laid out anew from the top.
    void resetGrid();
    void clearSelection();
    void selectTab(int32_t tab);
    void handleInput();
    void tapGrid();
    void paintTabs(DrawContext& g);
    void paintGridBox(DrawContext& g);

    // The count line and the numbers it was made for.
    std::string countLine;
    int32_t countUsed = -1, countLength = -1;
};
